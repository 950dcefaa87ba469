#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "codecheck/loads.h"

// The loads table (сбор нагрузок) as every output shows it.
namespace rigel::codecheck {

// "one_figure", "split", "collected": the form's name for machines.
std::string_view LoadFormKey(LoadForm form);

// "собственный вес", "постоянная с перекрытия 4,5 кПа × 3 м", ...
std::string LoadRowTitle(const LoadRow& row, const LoadInput& in, std::string_view separator);

// "КС-2"
std::string ConsequenceClassName(int consequenceClass);

// The table in plain lines: a head, a line a load, the totals with gamma_n,
// and a line for each default the loads took (the one figure's factor and
// long-term part, the live load's long-term share, the light slab's factor).
std::vector<std::string> LoadTableLines(const LoadInput& in, const Loads& q,
                                        std::string_view separator);

} // namespace rigel::codecheck
