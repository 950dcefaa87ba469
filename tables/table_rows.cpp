#include "tables/table_rows.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "engine/bars.h"
#include "engine/grades.h"
#include "engine/shortest_chars.h"
#include "engine/trial.h"
#include "report/run.h"
#include "report/texts.h"
#include "tables/check_columns.h"
#include "tables/sp63_columns.h"

namespace rigel::tables {

namespace {

// No row is longer: five integers and ten shortest doubles (24 characters
// at most each) with their commas.
constexpr std::size_t kMaxRowChars = 5 * 12 + 10 * 25 + 16;
// The detailing columns: three integers and two doubles with their commas.
constexpr std::size_t kMaxChecksChars = 3 * 12 + 2 * 25 + 5;

// The row loop's writers stay in this file so they inline into it.
char* PutInt(char* p, std::int64_t v) { return std::to_chars(p, p + 20, v).ptr; }
char* PutDouble(char* p, double v) { return ShortestChars(p, v); }
char* PutText(char* p, std::string_view s) {
  std::memcpy(p, s.data(), s.size());
  return p + s.size();
}

// A text a block renders once and copies into many rows, always its whole
// buffer: a fixed-size copy is a few moves where a call would be slower, and
// the block keeps kPieceChars spare at its end for it.
constexpr std::size_t kPieceChars = 32;
struct Piece {
  std::array<char, kPieceChars> text{};
  std::size_t size = 0;
};

char* Put(char* p, const Piece& piece) {
  std::memcpy(p, piece.text.data(), kPieceChars);
  return p + piece.size;
}

// A piece's text, what write puts and a comma: room for a double and its comma.
template <class Writer> void Render(Piece& piece, Writer write) {
  char* e = write(piece.text.data());
  *e++ = ',';
  piece.size = static_cast<std::size_t>(e - piece.text.data());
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

// The check by SP 63 of the row's design: out of line like the checks.
char* PutSp63(char* p, const TablePlan& plan, std::int32_t L, std::int32_t q, std::size_t g,
              std::size_t r, const RunResult& d, Sp63Texts& texts) {
  TRigelInput input;
  input.LengthCm = L;
  input.LoadKn = q;
  input.GradeIndex = plan.grades[g];
  return texts.Put(p, Sp63Of(input, d, plan.rows[r] == 2, plan.where, plan.sp63));
}

} // namespace

void FillBlock(const TablePlan& plan, std::size_t first, std::size_t last, Block& block,
               StepTexts& steps) {
  const std::size_t designs = (last - first) * plan.DesignsPerPair();
  const std::size_t need = designs * (kMaxRowChars + (plan.withChecks ? kMaxChecksChars : 0) +
                                      (plan.withSp63 ? Sp63Texts::kMaxChars : 0)) +
                           kPieceChars + kShortestCharsRoom;
  if (block.capacity < need) {
    block.data = std::make_unique_for_overwrite<char[]>(need);
    block.capacity = need;
  }
  char* p = block.data.get();
  // "400,2," for each grade and rows choice, "32," for each bar row and ","
  // when no row covers the area.
  std::array<Piece, kGradeItems.size() * 2> choices{};
  for (std::size_t g = 0; g < plan.grades.size(); ++g)
    for (std::size_t r = 0; r < plan.rows.size(); ++r)
      Render(choices[g * 2 + r], [&](char* e) {
        e = PutText(e, kGradeItems[static_cast<std::size_t>(plan.grades[g])]);
        *e++ = ',';
        return PutInt(e, plan.rows[r]);
      });
  std::array<Piece, kBarAssortment.size() + 1> bars{};
  for (std::size_t i = 0; i < bars.size(); ++i)
    Render(bars[i], [&](char* e) {
      return i < kBarAssortment.size() ? PutInt(e, kBarAssortment[i].DiameterMm) : e;
    });
  // Each design's search starts where the same design of the previous load
  // of the span ended.
  std::array<SearchHint, kGradeItems.size() * 2> hints{};
  Sp63Texts sp63Texts;
  for (std::size_t pair = first; pair < last; ++pair) {
    const std::int32_t L = plan.lengths[pair / plan.loads.size()];
    const std::int32_t q = plan.loads[pair % plan.loads.size()];
    if (pair == first || pair % plan.loads.size() == 0)
      hints = {};
    const LoadTerms load = MakeLoadTerms(q, L);
    // The texts every design of the pair shares: "720,130," and "M," and "Q,".
    Piece inputs, moment, shear;
    Render(inputs, [&](char* e) {
      e = PutInt(e, L);
      *e++ = ',';
      return PutInt(e, q);
    });
    Render(moment, [&](char* e) { return PutDouble(e, load.Moment); });
    Render(shear, [&](char* e) { return PutDouble(e, load.Shear); });
    for (std::size_t g = 0; g < plan.grades.size(); ++g) {
      // Both rows choices share the grade's context, and at the same trial
      // the same height, width and volume: their text is copied.
      const DesignContext context = MakeDesignContext(load, plan.strengths[g]);
      std::int32_t sectionTrial = -1;
      const char* section = nullptr;
      std::size_t sectionSize = 0;
      for (std::size_t r = 0; r < plan.rows.size(); ++r) {
        const RunResult d = CalculateDesign(context, plan.offsets[r], hints[g * 2 + r]);
        if (!d.Ok())
          throw std::runtime_error(d.ErrorText);
        p = Put(p, inputs);
        p = Put(p, choices[g * 2 + r]);
        if (d.RejectedTrials == sectionTrial) {
          std::memcpy(p, section, sectionSize);
          p += sectionSize;
        } else {
          sectionTrial = d.RejectedTrials;
          section = p;
          p = PutInt(p, d.RejectedTrials);
          *p++ = ',';
          p = PutDouble(p, d.Height);
          *p++ = ',';
          p = PutDouble(p, d.Width);
          *p++ = ',';
          p = PutDouble(p, d.Volume);
          *p++ = ',';
          sectionSize = static_cast<std::size_t>(p - section);
        }
        p = Put(p, moment);
        p = PutDouble(p, d.SteelArea);
        *p++ = ',';
        p = Put(
            p,
            bars[d.BarRow >= 0 ? static_cast<std::size_t>(d.BarRow) : kBarAssortment.size()]);
        p = Put(p, shear);
        p = PutText(p, steps.Get(d.Step, d.StepForce));
        p = PutDouble(p, d.ShearRest);
        *p++ = ',';
        p = PutDouble(p, d.StepForceReq);
        if (plan.withChecks)
          p = PutChecks(p, d, plan.rows[r] == 2, plan.where);
        if (plan.withSp63)
          p = PutSp63(p, plan, L, q, g, r, d, sp63Texts);
        *p++ = '\n';
      }
    }
  }
  block.size = static_cast<std::size_t>(p - block.data.get());
  block.designs = designs;
}

} // namespace rigel::tables
