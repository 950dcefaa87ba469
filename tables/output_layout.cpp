#include "tables/output_layout.h"

#include "engine/grades.h"
#include "tables/result_columns.h"

namespace rigel::tables {

namespace {

using Kind = OutputColumn::Kind;

constexpr std::string_view kLengthTitle = "Пролет, см";
constexpr std::string_view kLoadTitle = "Нагрузка, кН/м";
constexpr std::string_view kGradeTitle = "Марка бетона";
constexpr std::string_view kRowsTitle = "Рядов";

Kind KindOf(Role role) {
  switch (role) {
  case Role::Length:
    return Kind::Length;
  case Role::Load:
    return Kind::Load;
  case Role::Grade:
    return Kind::Grade;
  case Role::Rows:
    return Kind::Rows;
  default:
    return Kind::Carried;
  }
}

std::string_view TitleOf(Kind kind) {
  switch (kind) {
  case Kind::Length:
    return kLengthTitle;
  case Kind::Load:
    return kLoadTitle;
  case Kind::Grade:
    return kGradeTitle;
  case Kind::Rows:
    return kRowsTitle;
  default:
    return {};
  }
}

} // namespace

std::vector<OutputColumn> OutputLayout(const InputTable& input) {
  std::vector<OutputColumn> layout;
  for (std::size_t i = 0; i < input.header.size(); ++i) {
    const Role role = input.columns.roles[i];
    if (role == Role::Result)
      continue;
    const Kind kind = KindOf(role);
    const std::string_view title = TitleOf(kind);
    layout.push_back(
        {kind, i, input.header[i], title.empty() ? input.header[i] : std::string(title)});
  }
  if (!input.columns.grade)
    layout.push_back({Kind::Grade, 0, "grade", std::string(kGradeTitle), true});
  if (!input.columns.rows)
    layout.push_back({Kind::Rows, 0, "rows", std::string(kRowsTitle), true});
  for (std::size_t i = 0; i < kResultColumns.size(); ++i)
    layout.push_back(
        {Kind::Result, i, std::string(kResultColumns[i]), std::string(kResultTitles[i])});
  for (std::size_t i = 0; i < kCheckColumns.size(); ++i)
    layout.push_back(
        {Kind::Check, i, std::string(kCheckColumns[i]), std::string(kCheckTitles[i])});
  layout.push_back({Kind::Error, 0, std::string(kErrorColumn), std::string(kErrorTitle)});
  return layout;
}

std::string CellText(const OutputColumn& column, const CsvRecord& record,
                     const RowDesign& row) {
  const std::string raw =
      column.index < record.fields.size() && !column.added ? record.fields[column.index] : "";
  // A designed row shows what it was designed with; a failed one what it said.
  const bool asRead = row.Ok() || column.added;
  switch (column.kind) {
  case Kind::Carried:
    return raw;
  case Kind::Length:
    return row.Ok() ? std::to_string(row.lengthCm) : raw;
  case Kind::Load:
    return row.Ok() ? std::to_string(row.loadKn) : raw;
  case Kind::Grade:
    return asRead && row.gradeIndex >= 0
               ? std::string(kGradeItems[static_cast<std::size_t>(row.gradeIndex)])
               : raw;
  case Kind::Rows:
    return asRead ? std::to_string(row.rows) : raw;
  case Kind::Result:
  case Kind::Check:
    return {};
  case Kind::Error:
    return row.error;
  }
  return {};
}

} // namespace rigel::tables
