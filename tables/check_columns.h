#pragma once

#include <array>
#include <string_view>

#include "report/run.h"
#include "section/exposure.h"
#include "tables/result_columns.h"

namespace rigel::tables {

// The detailing columns of `table --with-checks`, after the result columns.
// In the order of ChecksOf.
inline constexpr std::array<ColumnName, 5> kCheckColumns = {{
    {"bars_fit", "Стержни помещаются", kYesNo},
    {"rows_needed", "Рядов нужно", kWhole},
    {"centroid_depth_needed", "Глубина до центра арматуры, м", Fixed(4)},
    {"reinforcement_ratio", "Коэффициент армирования μ, %", Percent(3)},
    {"stirrups_ok", "Шаг хомутов допустим", kYesNo},
}};

using CheckValues = std::array<ResultValue, kCheckColumns.size()>;

// The section's findings for a designed row: 1/0 for a verdict, nothing for
// a row count that no layout reaches.
CheckValues ChecksOf(const RunResult& result, bool twoRows, section::Exposure where);

} // namespace rigel::tables
