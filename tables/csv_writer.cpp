#include "tables/csv_writer.h"

#include "tables/result_columns.h"

namespace rigel::tables {

bool LooksLikeFormula(std::string_view field) {
  if (field.empty() || std::string_view("=+-@\t\r").find(field[0]) == std::string_view::npos)
    return false;
  if (field[0] != '+' && field[0] != '-')
    return true;
  std::size_t i = 1, digits = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
    ++digits;
  if (i < field.size() && (field[i] == ',' || field[i] == '.'))
    for (++i; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
      ++digits;
  return digits == 0 || i != field.size();
}

void AppendField(std::string& out, std::string_view field, const CsvStyle& style) {
  std::string neutral;
  if (style.neutraliseFormulas && LooksLikeFormula(field)) {
    neutral.reserve(field.size() + 1);
    neutral += '\'';
    neutral += field;
    field = neutral;
  }
  if (field.find_first_of(std::string{style.delimiter, '"', '\r', '\n'}) ==
      std::string_view::npos) {
    out.append(field);
    return;
  }
  out += '"';
  for (const char c : field) {
    if (c == '"')
      out += '"';
    out += c;
  }
  out += '"';
}

void AppendSchedule(std::string& out, const ListSchedule& schedule, const CsvStyle& style) {
  out += style.lineEnd;
  for (std::size_t c = 0; c < kScheduleColumns.size(); ++c) {
    if (c > 0)
      out += style.delimiter;
    out += kScheduleColumns[c].name;
  }
  out += style.lineEnd;
  const std::string_view decimal(&style.decimal, 1);
  for (const ScheduleLine& line : ScheduleLines(schedule)) {
    AppendField(out, line.material, style);
    out += style.delimiter;
    if (line.steelTotal)
      AppendField(out, kScheduleTotal, style);
    else if (line.diameterMm > 0)
      out += std::to_string(line.diameterMm);
    out += style.delimiter;
    out += drawings::DecimalText(line.units, line.decimals, decimal);
    out += style.delimiter;
    AppendField(out, line.unit, style);
    out += style.lineEnd;
  }
}

void AppendCsvHeader(std::string& out, const std::vector<OutputColumn>& layout,
                     const CsvStyle& style) {
  if (style.bom)
    out += "\xEF\xBB\xBF";
  for (std::size_t c = 0; c < layout.size(); ++c) {
    if (c > 0)
      out += style.delimiter;
    AppendField(out, layout[c].name, style);
  }
  out += style.lineEnd;
}

void AppendCsvRow(std::string& out, const CsvRecord& record, const RowDesign& row,
                  const std::vector<OutputColumn>& layout, const CsvStyle& style) {
  const ResultValues values = row.Ok() ? ValuesOf(row.result) : ResultValues{};
  for (std::size_t c = 0; c < layout.size(); ++c) {
    if (c > 0)
      out += style.delimiter;
    const OutputColumn& column = layout[c];
    if (column.kind == OutputColumn::Kind::Result) {
      if (row.Ok())
        AppendValue(out, values[column.index], style.decimal);
    } else if (column.kind == OutputColumn::Kind::Check) {
      if (row.Ok())
        AppendValue(out, row.checks[column.index], style.decimal);
    } else if (column.kind == OutputColumn::Kind::Sp63) {
      if (row.Ok())
        AppendValue(out, row.sp63[column.index], style.decimal);
    } else if (column.kind == OutputColumn::Kind::Code) {
      if (row.byCode)
        AppendValue(out, row.byCode->values[column.index], style.decimal);
    } else {
      AppendField(out, CellText(column, record, row), style);
    }
  }
  out += style.lineEnd;
}

std::string WriteCsv(const InputTable& input, const std::vector<RowDesign>& rows,
                     const std::vector<OutputColumn>& layout, const CsvStyle& style,
                     const ListSchedule* schedule) {
  std::string out;
  out.reserve(256 * (rows.size() + 1));
  AppendCsvHeader(out, layout, style);
  for (std::size_t r = 0; r < rows.size(); ++r)
    AppendCsvRow(out, input.rows[r], rows[r], layout, style);
  if (schedule)
    AppendSchedule(out, *schedule, style);
  return out;
}

} // namespace rigel::tables
