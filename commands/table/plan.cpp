/*
 * Turns the table command's text options into a TablePlan. The plan holds integer ranges for
 * lengths and loads, grade indexes with their strengths, row counts with their rebar offsets, the
 * exposure, and the check options. Every invalid value throws UsageError, so the caller gets
 * either a complete plan or a usage error. ThreadCount reads --threads separately and defaults to
 * the hardware's thread count.
 */
#include "commands/table/plan.h"

#include <algorithm>
#include <thread>

#include "engine/grades.h"
#include "engine/records.h"
#include "engine/spin_text.h"
#include "io/usage_error.h"
#include "report/run.h"

namespace rigel::cli {

using namespace io;
using namespace tables;

namespace {

constexpr int kMaxThreads = 256;

} // namespace

std::vector<std::int32_t> ParseRange(std::string_view option, const std::string& text, int lo,
                                     int hi) {
  // A lambda, so each failure point throws a fresh error that carries the option name and the text
  // as given.
  const auto malformed = [&] {
    return UsageError(std::string(option) + ": «" + text +
                      "» — нужен диапазон ОТ:ДО[:ШАГ] из целых чисел, ОТ ≤ ДО, ШАГ ≥ 1");
  };
  std::vector<std::int32_t> parts;
  std::string_view rest = text;
  for (;;) {
    const std::size_t colon = rest.find(':');
    const auto value = ReadSpinInt(rest.substr(0, colon));
    // Rejects an empty or non-integer piece and any fourth piece. For example, 1:2:3:4 fails when
    // the fourth value is read.
    if (!value || parts.size() == 3)
      throw malformed();
    parts.push_back(*value);
    if (colon == std::string_view::npos)
      break;
    rest.remove_prefix(colon + 1);
  }
  // Using 64-bit values keeps the sums from + step and v + step from overflowing near the int32
  // limits.
  const std::int64_t from = parts[0];
  const std::int64_t to = parts.size() > 1 ? parts[1] : from;
  const std::int64_t step = parts.size() > 2 ? parts[2] : 1;
  if (from > to || step < 1)
    throw malformed();
  // last is the final value the step actually reaches: 120:200:30 gives 80 / 30 = 2 steps and last
  // = 180. Only 180, not 200, is checked against hi.
  const std::int64_t last = from + (to - from) / step * step;
  if (from < lo)
    throw UsageError(std::string(option) + ": " + std::to_string(from) +
                     " меньше нижней границы " + std::to_string(lo));
  if (last > hi)
    throw UsageError(std::string(option) + ": " + std::to_string(last) +
                     " больше верхней границы " + std::to_string(hi));
  std::vector<std::int32_t> values;
  for (std::int64_t v = from; v <= last; v += step)
    values.push_back(static_cast<std::int32_t>(v));
  return values;
}

TablePlan PlanFrom(const TableOptions& o) {
  TablePlan plan;
  plan.lengths = ParseRange("--length", o.length, kMinLengthCm, kMaxLengthCm);
  plan.loads = ParseRange("--load", o.load, kMinLoadKn, kMaxLoadKn);
  // all takes every grade index in list order. Otherwise the name must resolve to an index, and a
  // negative index means it was not found.
  if (o.grade == "all") {
    for (std::size_t i = 0; i < kGradeItems.size(); ++i)
      plan.grades.push_back(static_cast<std::int32_t>(i));
  } else if (const std::int32_t index = MarkedGradeItemIndex(o.grade); index >= 0) {
    plan.grades.push_back(index);
  } else {
    throw UsageError("--grade: «" + o.grade + "» — нет в списке марок (" + GradeListText() +
                     ") и не all");
  }
  for (const std::int32_t g : plan.grades)
    plan.strengths.push_back(ConcreteRb(g));
  // all yields both 1 and 2, in that order. Any other text leaves rows empty and is rejected
  // below.
  if (o.rows == "1" || o.rows == "all")
    plan.rows.push_back(1);
  if (o.rows == "2" || o.rows == "all")
    plan.rows.push_back(2);
  if (plan.rows.empty())
    throw UsageError("--rows: «" + o.rows + "» — допустимо только 1, 2 или all");
  // offsets matches rows index for index, just as strengths matches grades.
  for (const int r : plan.rows)
    plan.offsets.push_back(RebarOffsetFor(r == 2));
  const auto where = section::ParseExposure(o.exposure);
  if (!where)
    throw UsageError("--exposure: " + section::BadExposureText(o.exposure));
  plan.where = *where;
  plan.withChecks = o.withChecks;
  plan.withSp63 = o.withSp63;
  plan.sp63 = Sp63OptionsFrom(o.code);
  return plan;
}

int ThreadCount(const std::optional<std::string>& text) {
  if (!text)
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const std::int32_t n = ParseIntOption(
      "--threads", *text, "потоков — целое число от 1 до " + std::to_string(kMaxThreads));
  // ParseIntOption reads the integer, and the range 1 to kMaxThreads is enforced here.
  if (n < 1 || n > kMaxThreads)
    throw UsageError("--threads: «" + *text + "» — нужно от 1 до " +
                     std::to_string(kMaxThreads));
  return n;
}

} // namespace rigel::cli
