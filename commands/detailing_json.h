#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/records.h"
#include "report/run.h"
#include "section/exposure.h"
#include "section/findings.h"

namespace rigel::cli {

// Findings in their order, each {rule, clause, value, limit, ok, text}.
nlohmann::ordered_json FindingsJson(const std::vector<section::Finding>& findings);

// The "detailing" object of report --json: the layout's figures, the
// findings in reading order and the basis lines.
nlohmann::ordered_json DetailingJson(const TRigelInput& input, const RunResult& result,
                                     bool twoRows, section::Exposure where,
                                     std::string_view separator);

} // namespace rigel::cli
