#include "tables/xlsx_writer.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/grades.h"
#include "tables/numbers.h"
#include "tables/result_columns.h"
#include "tables/xlsx_book.h"

namespace rigel::tables {

namespace {

using Kind = OutputColumn::Kind;

double InputNumber(Kind kind, const RowDesign& row) {
  switch (kind) {
  case Kind::Length:
    return row.input.LengthCm;
  case Kind::Load:
    return row.input.LoadKn;
  case Kind::Rows:
    return row.twoRows ? 2 : 1;
  default: { // the grade: its list item's text is a number of kgf/cm2
    const std::string_view item = kGradeItems[static_cast<std::size_t>(row.input.GradeIndex)];
    int grade = 0;
    std::from_chars(item.data(), item.data() + item.size(), grade);
    return grade;
  }
  }
}

bool IsInput(Kind kind) {
  return kind == Kind::Length || kind == Kind::Load || kind == Kind::Grade ||
         kind == Kind::Rows;
}

// A figure of one of the row's columns after the inputs, when it has one.
const ResultValue* Computed(const OutputColumn& column, const RowDesign& row,
                            const ResultValues& values) {
  if (column.kind == Kind::Code)
    return row.byCode && !row.byCode->values[column.index].empty
               ? &row.byCode->values[column.index]
               : nullptr;
  if (!row.Ok())
    return nullptr;
  const ResultValue* v = column.kind == Kind::Result  ? &values[column.index]
                         : column.kind == Kind::Check ? &row.checks[column.index]
                         : column.kind == Kind::Sp63  ? &row.sp63[column.index]
                                                      : nullptr;
  return v != nullptr && !v->empty ? v : nullptr;
}

void WriteSchedule(XlsxBook& book, const ListSchedule& schedule) {
  std::vector<XlsxColumn> columns;
  for (const ColumnName& c : kScheduleColumns)
    columns.push_back({std::string(c.title), c.format});
  book.NextSheet(kScheduleSheet, columns);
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
    book.Number(at, 2, static_cast<double>(line.units) / scale, Fixed(line.decimals));
    book.Text(at, 3, line.unit);
    ++at;
  }
}

} // namespace

std::vector<XlsxColumn> XlsxColumns(const std::vector<OutputColumn>& layout) {
  std::vector<XlsxColumn> columns;
  for (const OutputColumn& c : layout)
    columns.push_back({c.title, c.format});
  return columns;
}

void WriteXlsxRow(XlsxBook& book, std::uint32_t at, const CsvRecord& record,
                  const RowDesign& row, const std::vector<OutputColumn>& layout) {
  const ResultValues values = row.Ok() ? ValuesOf(row.result) : ResultValues{};
  for (std::size_t c = 0; c < layout.size(); ++c) {
    const OutputColumn& column = layout[c];
    const auto col = static_cast<std::uint16_t>(c);
    if (column.kind == Kind::Result || column.kind == Kind::Check ||
        column.kind == Kind::Sp63 || column.kind == Kind::Code) {
      if (const ResultValue* v = Computed(column, row, values))
        book.Number(at, col, v->value);
      continue;
    }
    // A designed row's own inputs are numbers like its results.
    if (IsInput(column.kind) && (row.Ok() || column.added) &&
        (column.kind != Kind::Grade || row.input.GradeIndex >= 0)) {
      book.Number(at, col, InputNumber(column.kind, row));
      continue;
    }
    const std::string text = CellText(column, record, row);
    const std::optional<SheetNumber> n = IsInput(column.kind) || column.format != kGeneral
                                             ? ReadSheetNumber(text)
                                             : std::nullopt;
    if (!n)
      book.Text(at, col, text);
    else if (column.kind == Kind::Carried)
      book.Number(at, col, n->value);
    else // a failed row's input, shown as it was written ("720,5" is not 721)
      book.Number(at, col, n->value, Fixed(n->decimals));
  }
}

void WriteXlsxEnd(XlsxBook& book, std::size_t rows, const std::vector<OutputColumn>& layout,
                  const CodeTotals& totals, const ListSchedule* schedule) {
  // The design by the code ends with the whole list's concrete and steel.
  bool byCode = false;
  const auto last = static_cast<std::uint32_t>(rows + 1);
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
}

void WriteXlsx(const std::string& path, const InputTable& input,
               const std::vector<RowDesign>& rows, const std::vector<OutputColumn>& layout,
               const ListSchedule* schedule) {
  XlsxBook book(path, kXlsxSheetName, XlsxColumns(layout));
  CodeTotals totals;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    WriteXlsxRow(book, static_cast<std::uint32_t>(r + 1), input.rows[r], rows[r], layout);
    if (rows[r].byCode)
      totals.Add(*rows[r].byCode);
  }
  WriteXlsxEnd(book, rows.size(), layout, totals, schedule);
  book.Commit();
}

} // namespace rigel::tables
