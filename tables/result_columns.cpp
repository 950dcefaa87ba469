#include "tables/result_columns.h"

#include "tables/check_columns.h"
#include "tables/code_design_columns.h"
#include "tables/sp63_columns.h"

#include <charconv>
#include <cstdint>

#include "engine/bars.h"
#include "engine/shortest_chars.h"

namespace rigel::tables {

bool IsResultColumnName(std::string_view folded) {
  if (folded == kErrorColumn.name)
    return true;
  for (const ColumnName& c : kResultColumns)
    if (folded == c.name)
      return true;
  for (const ColumnName& c : kCheckColumns)
    if (folded == c.name)
      return true;
  for (const ColumnName& c : kSp63Columns)
    if (folded == c.name)
      return true;
  for (const ColumnName& c : kCodeDesignColumns)
    if (folded == c.name)
      return true;
  return false;
}

ResultValues ValuesOf(const RunResult& r) {
  const auto number = [](double v) { return ResultValue{v, false, false}; };
  const auto whole = [](double v) { return ResultValue{v, true, false}; };
  ResultValue bar{0, true, true};
  if (r.BarRow >= 0)
    bar = whole(kBarAssortment[static_cast<std::size_t>(r.BarRow)].DiameterMm);
  return {whole(r.RejectedTrials),
          number(r.Height),
          number(r.Width),
          number(r.Volume),
          number(r.Moment),
          number(r.SteelArea),
          bar,
          number(r.Shear),
          number(r.Step),
          number(r.StepForce),
          number(r.ShearRest),
          number(r.StepForceReq)};
}

void AppendValue(std::string& out, const ResultValue& v, char decimal) {
  if (v.empty)
    return;
  char buf[40];
  char* end = v.integer
                  ? std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(v.value)).ptr
                  : ShortestChars(buf, v.value);
  for (char* p = buf; p < end; ++p)
    if (*p == '.')
      *p = decimal;
  out.append(buf, end);
}

std::vector<ColumnName> TableColumns(bool withChecks, bool withSp63) {
  std::vector<ColumnName> columns(kInputColumns.begin(), kInputColumns.end());
  columns.insert(columns.end(), kResultColumns.begin(), kResultColumns.end());
  if (withChecks)
    columns.insert(columns.end(), kCheckColumns.begin(), kCheckColumns.end());
  if (withSp63)
    columns.insert(columns.end(), kSp63Columns.begin(), kSp63Columns.end());
  return columns;
}

std::string TableHeader(bool withChecks, bool withSp63) {
  std::string header;
  for (const ColumnName& c : TableColumns(withChecks, withSp63)) {
    if (!header.empty())
      header += ',';
    header += c.name;
  }
  return header + '\n';
}

} // namespace rigel::tables
