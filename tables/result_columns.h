#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "report/run.h"

namespace rigel::tables {

// One column of the outputs: its name in the CSV header and its title, in
// Russian with units, in the workbook's.
struct ColumnName {
  std::string_view name;
  std::string_view title;
};

// The table's input columns, in its order; the batch heads the inputs it
// designs with the same titles.
inline constexpr std::array<ColumnName, 4> kInputColumns = {{
    {"length_cm", "Пролет, см"},
    {"load_kn", "Нагрузка, кН/м"},
    {"grade", "Марка бетона"},
    {"rows", "Рядов"},
}};

// The result columns after them, in the order of ValuesOf (and of the
// table's rows, which write the same values in place).
inline constexpr std::array<ColumnName, 12> kResultColumns = {{
    {"rejected_trials", "Отклонено попыток"},
    {"height", "Высота h, м"},
    {"width", "Ширина b, м"},
    {"volume", "Объем бетона, м³"},
    {"moment", "Момент M, кН·м"},
    {"steel_area", "Арматура As, мм²"},
    {"bar_diameter", "Диаметр стержней, мм"},
    {"shear", "Поперечная сила Q, кН"},
    {"stirrup_step", "Шаг хомутов у опор, м"},
    {"step_force", "Усилие в хомутах qsw, кН/м"},
    {"shear_rest", "Q − Qb, кН"},
    {"step_force_req", "Требуемое qsw, кН/м"},
}};

// The batch's last column.
inline constexpr ColumnName kErrorColumn = {"error", "Ошибка"};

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
