#include "tables/xlsx_writer.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "engine/grades.h"
#include "tables/result_columns.h"
#include "tables/xlsx_book.h"

namespace rigel::tables {

namespace {

double InputNumber(OutputColumn::Kind kind, const RowDesign& row) {
  switch (kind) {
  case OutputColumn::Kind::Length:
    return row.input.LengthCm;
  case OutputColumn::Kind::Load:
    return row.input.LoadKn;
  case OutputColumn::Kind::Rows:
    return row.twoRows ? 2 : 1;
  default: { // the grade: its list item's text is a number of kgf/cm2
    const std::string_view item = kGradeItems[static_cast<std::size_t>(row.input.GradeIndex)];
    int grade = 0;
    std::from_chars(item.data(), item.data() + item.size(), grade);
    return grade;
  }
  }
}

void WriteSchedule(XlsxBook& book, const ListSchedule& schedule) {
  std::vector<std::string> titles;
  for (const ColumnName& c : kScheduleColumns)
    titles.emplace_back(c.title);
  book.NextSheet(kScheduleSheet, titles);
  std::uint32_t at = 1;
  for (const ScheduleLine& line : ScheduleLines(schedule)) {
    book.Text(at, 0, line.material);
    if (line.steelTotal)
      book.Text(at, 1, kScheduleTotal);
    else if (line.diameterMm > 0)
      book.Number(at, 1, line.diameterMm);
    // Tenths or hundredths as the double nearest them: what the CSV shows.
    double scale = 1;
    for (int i = 0; i < line.decimals; ++i)
      scale *= 10;
    book.Number(at, 2, static_cast<double>(line.units) / scale);
    book.Text(at, 3, line.unit);
    ++at;
  }
}

} // namespace

void WriteXlsx(const std::string& path, const InputTable& input,
               const std::vector<RowDesign>& rows, const std::vector<OutputColumn>& layout,
               const ListSchedule* schedule) {
  using Kind = OutputColumn::Kind;
  std::vector<std::string> titles;
  for (const OutputColumn& c : layout)
    titles.push_back(c.title);
  XlsxBook book(path, "Ригели", titles);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const RowDesign& row = rows[r];
    const auto at = static_cast<std::uint32_t>(r + 1);
    const ResultValues values = row.Ok() ? ValuesOf(row.result) : ResultValues{};
    for (std::size_t c = 0; c < layout.size(); ++c) {
      const OutputColumn& column = layout[c];
      const auto col = static_cast<std::uint16_t>(c);
      // A designed row's own inputs are numbers like its results.
      const bool numericInput = (row.Ok() || column.added) &&
                                (column.kind == Kind::Length || column.kind == Kind::Load ||
                                 column.kind == Kind::Rows ||
                                 (column.kind == Kind::Grade && row.input.GradeIndex >= 0));
      if (column.kind == Kind::Result) {
        if (row.Ok() && !values[column.index].empty)
          book.Number(at, col, values[column.index].value);
      } else if (column.kind == Kind::Check) {
        if (row.Ok() && !row.checks[column.index].empty)
          book.Number(at, col, row.checks[column.index].value);
      } else if (column.kind == Kind::Sp63) {
        if (row.Ok() && !row.sp63[column.index].empty)
          book.Number(at, col, row.sp63[column.index].value);
      } else if (column.kind == Kind::Code) {
        if (row.byCode && !row.byCode->values[column.index].empty)
          book.Number(at, col, row.byCode->values[column.index].value);
      } else if (numericInput) {
        book.Number(at, col, InputNumber(column.kind, row));
      } else {
        book.Text(at, col, CellText(column, input.rows[r], row));
      }
    }
  }
  // The design by the code ends with the whole list's concrete and steel.
  CodeTotals totals;
  bool byCode = false;
  for (const RowDesign& row : rows)
    if (row.byCode)
      totals.Add(*row.byCode);
  const auto last = static_cast<std::uint32_t>(rows.size() + 1);
  for (std::size_t c = 0; c < layout.size(); ++c) {
    if (layout[c].kind != Kind::Code)
      continue;
    byCode = true;
    const auto col = static_cast<std::uint16_t>(c);
    if (layout[c].index == kCodeConcreteColumn)
      book.Number(last, col, totals.concreteM3);
    else if (layout[c].index == kCodeSteelColumn)
      book.Number(last, col, totals.steelKg);
  }
  if (byCode)
    book.Text(last, 0, kTotalsTitle);
  if (schedule)
    WriteSchedule(book, *schedule);
  book.Commit();
}

} // namespace rigel::tables
