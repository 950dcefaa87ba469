#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "report/run.h"

namespace rigel::tables {

// The table's result columns, in its order, after its four input columns.
inline constexpr std::array<std::string_view, 12> kResultColumns = {
    "rejected_trials", "height", "width",        "volume",     "moment",     "steel_area",
    "bar_diameter",    "shear",  "stirrup_step", "step_force", "shear_rest", "step_force_req"};

// The same headed for a reader, with units, for the workbook.
inline constexpr std::array<std::string_view, 12> kResultTitles = {"Отклонено попыток",
                                                                   "Высота h, м",
                                                                   "Ширина b, м",
                                                                   "Объем бетона, м³",
                                                                   "Момент M, кН·м",
                                                                   "Арматура As, мм²",
                                                                   "Диаметр стержней, мм",
                                                                   "Поперечная сила Q, кН",
                                                                   "Шаг хомутов у опор, м",
                                                                   "Усилие в хомутах qsw, кН/м",
                                                                   "Q − Qb, кН",
                                                                   "Требуемое qsw, кН/м"};

inline constexpr std::string_view kErrorColumn = "error";
inline constexpr std::string_view kErrorTitle = "Ошибка";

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

} // namespace rigel::tables
