#pragma once

#include <array>
#include <string_view>

#include "report/run.h"
#include "section/exposure.h"
#include "tables/result_columns.h"

namespace rigel::tables {

// The detailing columns of `table --with-checks`, after the result columns.
inline constexpr std::array<std::string_view, 5> kCheckColumns = {
    "bars_fit", "rows_needed", "centroid_depth_needed", "reinforcement_ratio", "stirrups_ok"};

inline constexpr std::array<std::string_view, 5> kCheckTitles = {
    "Стержни помещаются (1/0)", "Рядов нужно", "Глубина до центра арматуры, м",
    "Коэффициент армирования", "Шаг хомутов допустим (1/0)"};

using CheckValues = std::array<ResultValue, kCheckColumns.size()>;

// The section's findings for a designed row: 1/0 for a verdict, nothing for
// a row count that no layout reaches.
CheckValues ChecksOf(const RunResult& result, bool twoRows, section::Exposure where);

} // namespace rigel::tables
