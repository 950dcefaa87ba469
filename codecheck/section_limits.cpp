/*
 * Checks a section the user enters against what can be built at all, giving a Russian message or
 * the empty string. LayoutOf supplies the covers and clear spacing that the width, legs and height
 * checks share. SectionLimitFault runs FitError, the rows in the height, the compression zone and
 * the stirrup legs in that order, and returns the first message together with the field it is told
 * against. kToleranceMm absorbs rounding, so a value at a limit passes.
 */
#include "codecheck/section_limits.h"

#include <cmath>

#include "codecheck/check.h"
#include "codecheck/strength.h"
#include "engine/format.h"
#include "engine/precision.h"
#include "report/run.h"

namespace rigel::codecheck {

namespace {

// A design's step is a double from metres: 0.05 m must not read as short of 50 mm.
constexpr double kToleranceMm = 1e-6;

std::string Mm(double v, std::string_view sep) { return RoundStr(v, 1, sep); }

} // namespace

std::string LengthRangeError(int cm) {
  if (cm >= kMinLengthCm && cm <= kMaxLengthCm)
    return {};
  return "от " + std::to_string(kMinLengthCm) + " до " + std::to_string(kMaxLengthCm) + " см";
}

std::string LoadRangeError(double loadKnM) {
  if (loadKnM >= kMinLoadKn && loadKnM <= kMaxLoadKn)
    return {};
  return "от " + std::to_string(kMinLoadKn) + " до " + std::to_string(kMaxLoadKn) + " кН/м";
}

std::string StepLimitError(double stepMm) {
  // The tolerance works on both sides, so a step of 49.9999999 mm from a metre value passes as 50,
  // and one a hair over 1000 passes too.
  if (stepMm + kToleranceMm >= kMinStirrupStepMm && stepMm - kToleranceMm <= kMaxStirrupStepMm)
    return {};
  return "шаг хомутов от " + std::to_string(kMinStirrupStepMm) + " до " +
         std::to_string(kMaxStirrupStepMm) + " мм";
}

int MaxStirrupLegs(const GivenSection& s) {
  const section::SectionLayout l = LayoutOf(s);
  const Extended room = static_cast<Extended>(s.WidthMm) - 2 * l.StirrupCoverMm;
  // n d_w + (n - 1) s <= room
  const Extended n = (room + l.ClearSpacingMm) / (s.StirrupDiameterMm + l.ClearSpacingMm);
  // A negative room gives 0 legs. The tolerance lets a quotient such as 2.9999999 count as 3.
  return n < 0 ? 0 : static_cast<int>(std::floor(n + kToleranceMm));
}

std::string LegsLimitError(const GivenSection& s, std::string_view sep) {
  const int most = MaxStirrupLegs(s);
  if (s.StirrupLegs <= most)
    return {};
  const section::SectionLayout l = LayoutOf(s);
  const std::string why = " (защитный слой хомутов " + Mm(l.StirrupCoverMm, sep) +
                          " мм, в свету между ветвями " + Mm(l.ClearSpacingMm, sep) + " мм)";
  const std::string across = "по ширине " + Mm(s.WidthMm, sep) + " мм ";
  // When not even one leg fits, a different message is given, without a count of legs.
  if (most < 1)
    return "хомут ⌀" + std::to_string(s.StirrupDiameterMm) + " не помещается " + across + why;
  return across + "помещается не больше " + std::to_string(most) + " ветвей ⌀" +
         std::to_string(s.StirrupDiameterMm) + why;
}

std::string RowsHeightError(const GivenSection& s, std::string_view sep) {
  const section::SectionLayout l = LayoutOf(s);
  const int rows = static_cast<int>(l.Rows.size());
  const double needed =
      section::RowWidthNeededMm(rows, s.BarDiameterMm, l.CoverMm, l.ClearSpacingMm);
  // The height test has the same form as the width test, with rows in place of bars and the height
  // h in place of the width.
  if (needed > s.HeightMm + kToleranceMm)
    return "стержни не помещаются по высоте сечения " + Mm(s.HeightMm, sep) +
           " мм: " + std::to_string(rows) + (rows == 1 ? " ряд" : " ряда") + " ⌀" +
           std::to_string(s.BarDiameterMm) + " требуют " + Mm(needed, sep) +
           " мм (защитный слой " + Mm(l.CoverMm, sep) + " мм снизу и сверху" +
           (rows > 1 ? ", между рядами " + Mm(l.ClearSpacingMm, sep) + " мм" : std::string()) +
           ")";
  return {};
}

std::string CompressionZoneError(const GivenSection& s, std::string_view sep) {
  // A flange or bars in compression take part of the force: the check says.
  if (s.Slab || s.TopBars)
    return {};
  const Concrete& concrete = ConcreteOf(s.Concrete.Class);
  const Extended rb = kGammaB1 * concrete.RbMpa;
  // x = Rs As / (Rb b), where Rb already carries kGammaB1. For example, Rs 350, four bars of
  // 314.16 mm² each, Rb 10 and b 200 give x = 350·1256.6 / 2000 = 219.9 mm.
  const Extended x = static_cast<Extended>(SteelOf(s.BarSteel).RsMpa) * s.BarCount *
                     BarAreaMm2(s.BarDiameterMm) / (rb * s.WidthMm);
  if (x > s.HeightMm + kToleranceMm)
    return "стержней больше, чем бетон сечения может уравновесить: сжатая зона x = "
           "Rs·As/(Rb·b) = " +
           Mm(static_cast<double>(x), sep) + " мм глубже сечения h = " + Mm(s.HeightMm, sep) +
           " мм";
  return {};
}

std::optional<LimitFault> SectionLimitFault(const GivenSection& s, std::string_view sep) {
  if (std::string why = FitError(s, sep); !why.empty())
    return LimitFault{s.Rows == BarRows::One ? LimitField::Rows : LimitField::Bars,
                      std::move(why)};
  if (std::string why = RowsHeightError(s, sep); !why.empty())
    return LimitFault{s.Rows == BarRows::Two && s.BarCount > 1 ? LimitField::Rows
                                                               : LimitField::Bars,
                      std::move(why)};
  if (std::string why = CompressionZoneError(s, sep); !why.empty())
    return LimitFault{LimitField::Bars, std::move(why)};
  if (std::string why = LegsLimitError(s, sep); !why.empty())
    return LimitFault{LimitField::Stirrups, std::move(why)};
  return std::nullopt;
}

} // namespace rigel::codecheck
