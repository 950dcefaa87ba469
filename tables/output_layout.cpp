#include "tables/output_layout.h"

#include <algorithm>
#include <optional>

#include "engine/grades.h"
#include "tables/numbers.h"
#include "tables/result_columns.h"

namespace rigel::tables {

namespace {

using Kind = OutputColumn::Kind;

constexpr const ColumnName& kLength = kInputColumns[0];
constexpr const ColumnName& kLoad = kInputColumns[1];
constexpr const ColumnName& kGrade = kInputColumns[2];
constexpr const ColumnName& kRows = kInputColumns[3];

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

const ColumnName* ListedAs(Kind kind) {
  switch (kind) {
  case Kind::Length:
    return &kLength;
  case Kind::Load:
    return &kLoad;
  case Kind::Grade:
    return &kGrade;
  case Kind::Rows:
    return &kRows;
  default:
    return nullptr;
  }
}

} // namespace

CarriedFormats::CarriedFormats(std::size_t columns) : columns_(columns) {}

void CarriedFormats::Add(const CsvRecord& record) {
  for (std::size_t i = 0; i < columns_.size() && i < record.fields.size(); ++i) {
    Column& c = columns_[i];
    if (c.text || TrimCell(record.fields[i]).empty())
      continue;
    const std::optional<SheetNumber> n = ReadSheetNumber(record.fields[i]);
    if (!n) {
      c.text = true;
      continue;
    }
    c.any = true;
    c.decimals = std::max(c.decimals, n->decimals);
  }
}

NumberFormat CarriedFormats::Of(std::size_t field) const {
  const Column& c = columns_[field];
  return c.any && !c.text ? Fixed(c.decimals) : kGeneral;
}

std::vector<OutputColumn> OutputLayout(const InputTable& input, bool withSp63, bool byCode) {
  CarriedFormats formats(input.header.size());
  for (const CsvRecord& record : input.rows)
    formats.Add(record);
  return OutputLayout(input, formats, withSp63, byCode);
}

std::vector<OutputColumn> OutputLayout(const TableHead& input, const CarriedFormats& formats,
                                       bool withSp63, bool byCode) {
  std::vector<OutputColumn> layout;
  for (std::size_t i = 0; i < input.header.size(); ++i) {
    const Role role = input.columns.roles[i];
    if (role == Role::Result)
      continue;
    const Kind kind = KindOf(role);
    const ColumnName* listed = ListedAs(kind);
    if (listed != nullptr)
      layout.push_back(
          {kind, i, input.header[i], std::string(listed->title), false, listed->format});
    else
      layout.push_back({kind, i, input.header[i], input.header[i], false, formats.Of(i)});
  }
  const auto add = [&layout](Kind kind, std::size_t index, const ColumnName& c, bool added) {
    layout.push_back({kind, index, std::string(c.name), std::string(c.title), added, c.format});
  };
  if (!input.columns.grade)
    add(Kind::Grade, 0, kGrade, true);
  if (!input.columns.rows)
    add(Kind::Rows, 0, kRows, true);
  if (byCode) {
    for (std::size_t i = 0; i < kCodeDesignColumns.size(); ++i)
      add(Kind::Code, i, kCodeDesignColumns[i], false);
    if (withSp63)
      for (std::size_t i = 0; i + 1 < kSp63Columns.size(); ++i)
        add(Kind::Sp63, i, kSp63Columns[i], false);
  } else {
    for (std::size_t i = 0; i < kResultColumns.size(); ++i)
      add(Kind::Result, i, kResultColumns[i], false);
    for (std::size_t i = 0; i < kCheckColumns.size(); ++i)
      add(Kind::Check, i, kCheckColumns[i], false);
    if (withSp63)
      for (std::size_t i = 0; i < kSp63Columns.size(); ++i)
        add(Kind::Sp63, i, kSp63Columns[i], false);
  }
  add(Kind::Error, 0, kErrorColumn, false);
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
    return row.Ok() ? std::to_string(row.input.LengthCm) : raw;
  case Kind::Load:
    return row.Ok() && !row.SplitLoad() ? std::to_string(row.input.LoadKn) : raw;
  case Kind::Grade:
    return asRead && row.input.GradeIndex >= 0
               ? std::string(kGradeItems[static_cast<std::size_t>(row.input.GradeIndex)])
               : raw;
  case Kind::Rows:
    return asRead ? std::to_string(row.twoRows ? 2 : 1) : raw;
  case Kind::Result:
  case Kind::Check:
  case Kind::Sp63:
  case Kind::Code:
    return {};
  case Kind::Error:
    return row.Ok() ? row.note : row.error;
  }
  return {};
}

} // namespace rigel::tables
