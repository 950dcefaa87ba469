#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "codecheck/check.h"
#include "codecheck/given_section.h"
#include "codecheck/materials.h"
#include "engine/records.h"
#include "engine/shortest_chars.h"
#include "report/run.h"
#include "section/exposure.h"
#include "tables/result_columns.h"

namespace rigel::tables {

// The check by SP 63.13330.2018 of `table --with-sp63` and `batch
// --with-sp63`, after the other columns. In the order of Sp63Of. The shear
// column is the largest of the three shear utilisations: the strip between
// inclined cracks, the inclined section at the support and at the quarter
// point.
inline constexpr std::array<ColumnName, 7> kSp63Columns = {{
    {"sp63_bending_util", "СП 63: использование по моменту M/M_ult, %", Percent(1)},
    {"sp63_shear_util", "СП 63: наибольшее использование по поперечной силе, %", Percent(1)},
    {"sp63_crack_long_mm", "СП 63: продолжительное раскрытие трещин, мм", Fixed(3)},
    {"sp63_crack_short_mm", "СП 63: непродолжительное раскрытие трещин, мм", Fixed(3)},
    {"sp63_deflection_mm", "СП 63: прогиб, мм", Fixed(1)},
    {"sp63_deflection_limit_mm", "СП 63: предельный прогиб, мм", Fixed(1)},
    {"sp63_ok", "СП 63: все проверки выполнены", kYesNo},
}};

using Sp63Values = std::array<ResultValue, kSp63Columns.size()>;

// The check's options as check takes them; no class: the grade's.
struct Sp63Options {
  std::optional<codecheck::ConcreteClass> concreteClass;
  codecheck::Steel barSteel = codecheck::Steel::A400;
  codecheck::Steel stirrupSteel = codecheck::Steel::A400;
  codecheck::LoadInput loads; // one figure: the design's load in place of LoadKnM
  std::optional<codecheck::Flange> slab;
  std::optional<codecheck::CompressionBars> topBars;
};

// The section a design stands for with the options set, as check builds it.
codecheck::GivenSection Sp63SectionOf(const TRigelInput& input, const RunResult& result,
                                      bool twoRows, section::Exposure where,
                                      const Sp63Options& options);

// What a design by the code of the same row starts from: the span, the
// class, the steels, the exposure and the loads, no section.
codecheck::GivenSection Sp63FrameOf(const TRigelInput& input, section::Exposure where,
                                    const Sp63Options& options);

// The columns of a check's figures.
Sp63Values Sp63ValuesOf(const codecheck::CheckFigures& figures);

// The figures of the check of a designed row (the figures alone, no texts);
// a slab or top bars its section cannot take leave them empty, sp63_ok 0.
Sp63Values Sp63Of(const TRigelInput& input, const RunResult& result, bool twoRows,
                  section::Exposure where, const Sp63Options& options);

// The columns' texts of one row after another, each ",value" as
// AppendValue writes it with '.'. A figure the same to the bit as the one
// before in its column (the limit of a span) or in its row (the short crack
// when all of the load is long-term) is copied, not rendered again.
class Sp63Texts {
public:
  static constexpr std::size_t kMaxChars = 6 * 25 + 1 + 7; // six doubles, a verdict, commas

  char* Put(char* p, const Sp63Values& values);

private:
  struct Text {
    std::uint64_t bits = 0;
    bool integer = false;
    bool set = false;
    std::array<char, kShortestCharsRoom> chars{};
    std::size_t size = 0;
  };
  std::array<Text, kSp63Columns.size()> last_{};
};

} // namespace rigel::tables
