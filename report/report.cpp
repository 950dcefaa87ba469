#include "report/report.h"

#include "engine/bars.h"
#include "engine/format.h"
#include "engine/formulas.h"
#include "engine/precision.h"
#include "report/texts.h"

namespace rigel {

std::vector<std::string> BuildReport(const TRigelInput& input, const RunResult& r,
                                     std::string_view sep) {
  using namespace texts;
  const auto R2 = [sep](double v) { return RoundStr(v, 2, sep); };
  const auto R3 = [sep](double v) { return RoundStr(v, 3, sep); };
  const auto line = [](std::string_view head, const std::string& value,
                       std::string_view tail = {}) {
    std::string s(head);
    s += value;
    s += tail;
    return s;
  };
  // The spacing mid-span is twice the one near the supports.
  const double midStep = static_cast<double>(static_cast<Extended>(r.Step) * 2);

  return {
      std::string(kNormalSectionsTitle),
      line(kLoadLabel, std::to_string(input.LoadKn), kLoadUnit),
      line(kLengthLabel, std::to_string(input.LengthCm), kLengthUnit),
      line(kGradeLabel, input.GradeText, kGradeUnit),
      line(kMomentLabel, R2(r.Moment), kMomentUnit),
      line(kHeightLabel, R2(r.Height), kHeightUnit),
      line(kWidthLabel, R2(r.Width), kWidthUnit),
      line(kVolumeLabel, R2(r.Volume), kVolumeUnit),
      BarsLine(r.SteelArea, sep),
      line(kSteelAreaLabel, R3(r.SteelArea)),
      std::string(kInclinedSectionsTitle),
      line(kShearLabel, R2(r.Shear), kShearUnit),
      std::string(kStirrupBarsNote),
      line(kSupportStepLabel, R2(r.Step), kSupportStepUnit),
      line(kMidSpanStepLabel, R2(midStep), kMidSpanStepUnit),
      line(kStepForceLabel, R2(r.StepForce), kStepForceUnit),
      line(kShearRestLabel, R2(r.ShearRest), kShearRestUnit),
      line(kStepForceReqLabel, R2(r.StepForceReq), kStepForceReqUnit),
      std::string(kShearConditionMet),
  };
}

std::string KgsText(std::int32_t loadKn, std::string_view sep) {
  return RoundStr(LoadKgf(loadKn), 1, sep);
}

} // namespace rigel
