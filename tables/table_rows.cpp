#include "tables/table_rows.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "engine/bars.h"
#include "engine/grades.h"
#include "engine/trial.h"
#include "report/run.h"
#include "report/texts.h"
#include "tables/check_columns.h"

namespace rigel::tables {

namespace {

// No row is longer: five integers and ten shortest doubles (24 characters
// at most each) with their commas.
constexpr std::size_t kMaxRowChars = 5 * 12 + 10 * 25 + 16;
// The detailing columns: three integers and two doubles with their commas.
constexpr std::size_t kMaxChecksChars = 3 * 12 + 2 * 25 + 5;

// The row loop's writers stay in this file so they inline into it.
char* PutInt(char* p, std::int64_t v) { return std::to_chars(p, p + 20, v).ptr; }
char* PutDouble(char* p, double v) { return std::to_chars(p, p + 32, v).ptr; }
char* PutText(char* p, std::string_view s) {
  std::memcpy(p, s.data(), s.size());
  return p + s.size();
}

// ",1,1,0.3,0.0123,1": kept out of line, the plain table never calls it.
char* PutChecks(char* p, const RunResult& d, bool twoRows, section::Exposure where) {
  std::string text;
  for (const ResultValue& v : ChecksOf(d, twoRows, where)) {
    text += ',';
    AppendValue(text, v, '.');
  }
  return PutText(p, text);
}

} // namespace

void FillBlock(const TablePlan& plan, std::size_t first, std::size_t last, Block& block,
               StepTexts& steps) {
  const std::size_t designs = (last - first) * plan.DesignsPerPair();
  const std::size_t need = designs * (kMaxRowChars + (plan.withChecks ? kMaxChecksChars : 0));
  if (block.capacity < need) {
    block.data = std::make_unique_for_overwrite<char[]>(need);
    block.capacity = need;
  }
  char* p = block.data.get();
  for (std::size_t pair = first; pair < last; ++pair) {
    const std::int32_t L = plan.lengths[pair / plan.loads.size()];
    const std::int32_t q = plan.loads[pair % plan.loads.size()];
    std::array<char, 64> moment{}, shear{};
    std::string_view momentText, shearText;
    for (std::size_t g = 0; g < plan.grades.size(); ++g) {
      // Both rows choices share the grade's context.
      const DesignContext context = MakeDesignContext(q, L, plan.strengths[g]);
      if (g == 0) {
        momentText = {
            moment.data(),
            static_cast<std::size_t>(PutDouble(moment.data(), context.Moment) - moment.data())};
        shearText = {shear.data(), static_cast<std::size_t>(
                                       PutDouble(shear.data(), context.Shear) - shear.data())};
      }
      for (std::size_t r = 0; r < plan.rows.size(); ++r) {
        const RunResult d = CalculateDesign(context, plan.offsets[r]);
        if (!d.Ok())
          throw std::runtime_error(d.ErrorText);
        p = PutInt(p, L);
        *p++ = ',';
        p = PutInt(p, q);
        *p++ = ',';
        p = PutText(p, kGradeItems[static_cast<std::size_t>(plan.grades[g])]);
        *p++ = ',';
        p = PutInt(p, plan.rows[r]);
        *p++ = ',';
        p = PutInt(p, d.RejectedTrials);
        *p++ = ',';
        p = PutDouble(p, d.Height);
        *p++ = ',';
        p = PutDouble(p, d.Width);
        *p++ = ',';
        p = PutDouble(p, d.Volume);
        *p++ = ',';
        p = PutText(p, momentText);
        *p++ = ',';
        p = PutDouble(p, d.SteelArea);
        *p++ = ',';
        if (d.BarRow >= 0)
          p = PutInt(p, kBarAssortment[static_cast<std::size_t>(d.BarRow)].DiameterMm);
        *p++ = ',';
        p = PutText(p, shearText);
        *p++ = ',';
        p = PutText(p, steps.Get(d.Step, d.StepForce));
        p = PutDouble(p, d.ShearRest);
        *p++ = ',';
        p = PutDouble(p, d.StepForceReq);
        if (plan.withChecks)
          p = PutChecks(p, d, plan.rows[r] == 2, plan.where);
        *p++ = '\n';
      }
    }
  }
  block.size = static_cast<std::size_t>(p - block.data.get());
  block.designs = designs;
}

} // namespace rigel::tables
