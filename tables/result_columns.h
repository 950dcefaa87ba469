#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "report/run.h"
#include "tables/number_format.h"

namespace rigel::tables {

// One column of the outputs: its name in the CSV header, and its title (in
// Russian, with the unit where it has one) and number format in the
// workbook's. A new column says all three: the workbook reads them here.
struct ColumnName {
  std::string_view name;
  std::string_view title;
  NumberFormat format;
};

// The table's input columns, in its order; the batch heads the inputs it
// designs with the same titles.
inline constexpr std::array<ColumnName, 4> kInputColumns = {{
    {"length_cm", "Пролет, см", kWhole},
    {"load_kn", "Нагрузка, кН/м", kWhole},
    {"grade", "Марка бетона", kWhole},
    {"rows", "Рядов", kWhole},
}};

// The result columns after them, in the order of ValuesOf (and of the
// table's rows, which write the same values in place). The decimals are the
// report's: what an engineer reads of each figure.
inline constexpr std::array<ColumnName, 12> kResultColumns = {{
    {"rejected_trials", "Отклонено попыток", kWhole},
    {"height", "Высота h, м", Fixed(2)},
    {"width", "Ширина b, м", Fixed(2)},
    {"volume", "Объем бетона, м³", Fixed(2)},
    {"moment", "Момент M, кН·м", Fixed(2)},
    {"steel_area", "Арматура As, мм²", Fixed(3)},
    {"bar_diameter", "Диаметр стержней, мм", kWhole},
    {"shear", "Поперечная сила Q, кН", Fixed(2)},
    {"stirrup_step", "Шаг хомутов у опор, м", Fixed(2)},
    {"step_force", "Усилие в хомутах qsw, кН/м", Fixed(2)},
    {"shear_rest", "Q − Qb, кН", Fixed(2)},
    {"step_force_req", "Требуемое qsw, кН/м", Fixed(2)},
}};

// The batch's last column.
inline constexpr ColumnName kErrorColumn = {"error", "Ошибка", kGeneral};

// Whether a folded header name is one of the columns this command writes
// itself (results and the error), so an earlier output's copy is dropped.
bool IsResultColumnName(std::string_view folded);

// One result cell: a number, written as an integer or the shortest double
// that reads back to the same bits, or nothing (no bar row covers As).
struct ResultValue {
  double value = 0;
  bool integer = false;
  bool empty = false;
};
using ResultValues = std::array<ResultValue, kResultColumns.size()>;

ResultValues ValuesOf(const RunResult& r);

// The cell's text as the table writes it, with `decimal` for the point.
void AppendValue(std::string& out, const ResultValue& v, char decimal);

// Every column of the table, in order: the inputs, the results and, with
// the checks, the check columns, then those of SP 63.13330.2018. The CSV, the Excel CSV and the
// workbook all head it so.
std::vector<ColumnName> TableColumns(bool withChecks, bool withSp63 = false);

// The CSV's first line of those names.
std::string TableHeader(bool withChecks, bool withSp63 = false);

} // namespace rigel::tables
