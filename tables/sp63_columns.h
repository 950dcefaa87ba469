#pragma once

#include <array>
#include <optional>

#include "codecheck/check.h"
#include "codecheck/given_section.h"
#include "codecheck/materials.h"
#include "engine/records.h"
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
  double longTermShare = 1;
  std::optional<double> loadFactor;
  bool selfWeight = true;
};

// The section a design stands for with the options set, as check builds it.
codecheck::GivenSection Sp63SectionOf(const TRigelInput& input, const RunResult& result,
                                      bool twoRows, section::Exposure where,
                                      const Sp63Options& options);

// The columns of a check's figures.
Sp63Values Sp63ValuesOf(const codecheck::CheckFigures& figures);

// The figures of the check of a designed row (the figures alone, no texts).
Sp63Values Sp63Of(const TRigelInput& input, const RunResult& result, bool twoRows,
                  section::Exposure where, const Sp63Options& options);

} // namespace rigel::tables
