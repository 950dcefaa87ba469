#pragma once

#include <nlohmann/json.hpp>

#include "codecheck/check.h"
#include "codecheck/given_section.h"

namespace rigel::cli {

// The section's bars (count, diameter, per row) and stirrups (legs,
// diameter, step), in that order, as check and design write them.
void AppendReinforcementKeys(nlohmann::ordered_json& j, const codecheck::GivenSection& section,
                             const codecheck::CheckFigures& figures);

// The loads table and its totals: the form, each load's characteristic
// value, factor, design value and long-term part, gamma_n, q_d, q_n, q_l.
nlohmann::ordered_json LoadsJson(const codecheck::LoadInput& in, const codecheck::Loads& q);

// The check of one section as JSON: the options, the section and its bars,
// the figures, the verdict, the findings and the basis; for check --json,
// report --json's "sp63" and whatever else shows a check.
nlohmann::ordered_json CheckJson(const codecheck::GivenSection& section,
                                 const codecheck::SectionCheck& check);

} // namespace rigel::cli
