#include "report/report.h"

#include "engine/bars.h"
#include "engine/format.h"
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
      std::string(kLine1),
      line(kLine2, std::to_string(input.LoadKn), kLine2End),
      line(kLine3, std::to_string(input.LengthCm), kLine3End),
      line(kLine4, input.GradeText, kLine4End),
      line(kLine5, R2(r.Moment), kLine5End),
      line(kLine6, R2(r.Height), kLine6End),
      line(kLine7, R2(r.Width), kLine7End),
      line(kLine8, R2(r.Volume), kLine8End),
      BarsLine(r.SteelArea, sep),
      line(kLine10, R3(r.SteelArea)),
      std::string(kLine11),
      line(kLine12, R2(r.Shear), kLine12End),
      std::string(kLine13),
      line(kLine14, R2(r.Step), kLine14End),
      line(kLine15, R2(midStep), kLine15End),
      line(kLine16, R2(r.StepForce), kLine16End),
      line(kLine17, R2(r.ShearRest), kLine17End),
      line(kLine18, R2(r.StepForceReq), kLine18End),
      std::string(kLine19),
  };
}

} // namespace rigel
