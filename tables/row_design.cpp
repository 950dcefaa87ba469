#include "tables/row_design.h"

#include <string_view>
#include <vector>

#include "codecheck/design_parse.h"
#include "codecheck/parse.h"
#include "engine/grades.h"
#include "engine/records.h"
#include "io/usage_error.h"
#include "tables/numbers.h"

namespace rigel::tables {

namespace {

struct Quantity {
  std::string_view name; // as the message names it
  std::string_view unit;
  int lo, hi;
  bool roundsUp; // a fraction is taken up to the next whole number, with a note
};

// The original method works in whole kN/m: a fractional load taken up is on
// the safe side. A length taken up or down would be another beam.
constexpr Quantity kLength{"длина", "см", kMinLengthCm, kMaxLengthCm, false};
constexpr Quantity kLoad{"нагрузка", "кН/м", kMinLoadKn, kMaxLoadKn, true};

std::string Quoted(std::string_view s) { return "«" + std::string(s) + "»"; }

// The cell as a whole number inside the quantity's range, or a problem.
bool ReadQuantity(std::string_view cell, const Quantity& q, std::int32_t& value,
                  std::vector<std::string>& problems, std::string& note) {
  const WholeNumber n = ReadWholeNumber(cell);
  const std::string what = std::string(q.name) + " " + Quoted(TrimCell(cell));
  const std::string range = "вне пределов " + std::to_string(q.lo) + "…" + std::to_string(q.hi);
  switch (n.status) {
  case WholeNumber::Status::Empty:
    problems.push_back("не задана " + std::string(q.name) + ", " + std::string(q.unit));
    return false;
  case WholeNumber::Status::NotNumber:
    problems.push_back(what + " — не число");
    return false;
  case WholeNumber::Status::NotWhole:
    if (q.roundsUp) {
      if (n.value < q.lo || n.value > q.hi) {
        problems.push_back(std::string(q.name) + " " + std::string(TrimCell(cell)) + " " +
                           std::string(q.unit) + " — " + range);
        return false;
      }
      note = std::string(q.name) + " " + std::string(TrimCell(cell)) + " округлена вверх до " +
             std::to_string(n.value) + " " + std::string(q.unit);
      value = static_cast<std::int32_t>(n.value);
      return true;
    }
    problems.push_back(what + " " + std::string(q.unit) +
                       " — не целое число (расчет ведется в целых)");
    return false;
  case WholeNumber::Status::Huge:
    problems.push_back(what + " " + std::string(q.unit) + " — " + range);
    return false;
  case WholeNumber::Status::Ok:
    break;
  }
  if (n.value < q.lo || n.value > q.hi) {
    problems.push_back(std::string(q.name) + " " + std::to_string(n.value) + " " +
                       std::string(q.unit) + " — " + range);
    return false;
  }
  value = static_cast<std::int32_t>(n.value);
  return true;
}

std::string Joined(std::size_t line, const std::vector<std::string>& problems) {
  std::string text = "строка " + std::to_string(line) + ": ";
  for (std::size_t i = 0; i < problems.size(); ++i)
    text += (i > 0 ? "; " : "") + problems[i];
  return text;
}

bool AllEmpty(const std::vector<std::string>& fields) {
  for (const std::string& f : fields)
    if (!TrimCell(f).empty())
      return false;
  return true;
}

} // namespace

RowDesign DesignRow(const CsvRecord& record, const ColumnMap& columns, std::size_t headerSize,
                    const RowDefaults& defaults) {
  RowDesign d;
  d.line = record.line;
  d.input.GradeIndex = defaults.gradeIndex;
  d.twoRows = defaults.rows == 2;
  const std::vector<std::string>& f = record.fields;
  std::vector<std::string> problems;
  if (record.strayQuote) {
    problems.push_back("лишняя или незакрытая кавычка");
  } else if (AllEmpty(f)) {
    problems.push_back("пустая строка");
  } else if (f.size() < headerSize) {
    problems.push_back("полей " + std::to_string(f.size()) + ", а в заголовке " +
                       std::to_string(headerSize));
  } else if (f.size() > headerSize) {
    bool extra = false;
    for (std::size_t i = headerSize; i < f.size(); ++i)
      extra = extra || !TrimCell(f[i]).empty();
    if (extra)
      problems.push_back("полей " + std::to_string(f.size()) + ", а в заголовке " +
                         std::to_string(headerSize));
  }
  if (!record.fault.empty())
    problems.push_back(record.fault);
  if (!problems.empty()) {
    d.error = Joined(d.line, problems);
    return d;
  }

  const auto cell = [&f](std::optional<std::size_t> column) -> std::optional<std::string> {
    if (!column || TrimCell(f[*column]).empty())
      return std::nullopt;
    return std::string(TrimCell(f[*column]));
  };
  d.loadCells.Permanent = cell(columns.permanent);
  d.loadCells.Live = cell(columns.live);
  d.loadCells.SlabPermanent = cell(columns.slabPermanent);
  d.loadCells.SlabLive = cell(columns.slabLive);
  d.loadCells.Tributary = cell(columns.tributary);
  d.loadCells.ConsequenceClass = cell(columns.consequenceClass);
  d.slabCells.Thickness = cell(columns.slabThickness);
  d.slabCells.FlangeWidth = cell(columns.flangeWidth);
  d.slabCells.CrossbarSpacing = cell(columns.crossbarSpacing);
  d.topBarsCell = cell(columns.topBars);

  ReadQuantity(f[*columns.length], kLength, d.input.LengthCm, problems, d.note);
  if (!d.SplitLoad())
    ReadQuantity(f[*columns.load], kLoad, d.input.LoadKn, problems, d.note);
  else if (!defaults.splitLoads)
    problems.push_back("нагрузка раздельно и с перекрытия — только для подбора по СП 63 "
                       "(--by-code): сечение по исходной методике подбирается по одной "
                       "нагрузке");
  else if (const std::optional<std::string> load = cell(columns.load))
    problems.push_back("нагрузка " + Quoted(*load) +
                       " — задается либо одной величиной, либо раздельно: постоянная и "
                       "временная");
  if (columns.grade) {
    const std::string_view grade = TrimCell(f[*columns.grade]);
    if (!grade.empty()) {
      d.input.GradeIndex = MarkedGradeItemIndex(grade);
      if (d.input.GradeIndex < 0)
        problems.push_back("марка бетона " + Quoted(grade) + " — нет в списке (" +
                           io::GradeListText() + ")");
    }
  }
  if (columns.rows) {
    const WholeNumber rows = ReadWholeNumber(f[*columns.rows]);
    if (rows.status == WholeNumber::Status::Ok && (rows.value == 1 || rows.value == 2))
      d.twoRows = rows.value == 2;
    else if (rows.status != WholeNumber::Status::Empty)
      problems.push_back("рядов " + Quoted(TrimCell(f[*columns.rows])) +
                         " — допустимо только 1 или 2");
  }
  if (columns.concreteClass) {
    const std::string_view text = TrimCell(f[*columns.concreteClass]);
    if (!text.empty()) {
      const auto c = codecheck::ParseClass("класс бетона", text);
      if (c)
        d.concreteClass = *c;
      else
        problems.push_back(c.Error);
    }
  }
  // The design by the code's constraints of the row, by their Russian names.
  const auto readSize = [&](std::optional<std::size_t> column, std::string_view name,
                            auto parse, std::optional<int>& value) {
    if (!defaults.byCode || !column)
      return;
    const std::string_view text = TrimCell(f[*column]);
    if (text.empty())
      return;
    const codecheck::Parsed<int> v = parse(name, text);
    if (v)
      value = *v;
    else
      problems.push_back(v.Error);
  };
  readSize(columns.width, "ширина", codecheck::ParseFixedWidth, d.widthMm);
  readSize(columns.maxHeight, "наибольшая высота", codecheck::ParseHeightCap, d.maxHeightMm);
  if (!problems.empty()) {
    d.note.clear();
    d.error = Joined(d.line, problems);
    return d;
  }

  // The bisecting search: the window's result, bit for bit, without its
  // trial-by-trial walk.
  d.input.GradeText = kGradeItems[static_cast<std::size_t>(d.input.GradeIndex)];
  if (d.SplitLoad())
    return d; // designed by the code alone
  d.result = CalculateDesign(d.input.LoadKn, d.input.LengthCm, d.input.GradeIndex, d.twoRows);
  if (!d.result.Ok()) {
    d.note.clear();
    d.error = Joined(d.line, {d.result.ErrorText});
  }
  return d;
}

} // namespace rigel::tables
