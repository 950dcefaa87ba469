#include "codecheck/loads.h"

#include "engine/constants.h"
#include "engine/format.h"
#include "engine/precision.h"

namespace rigel::codecheck {

namespace {

// l^2 q / 8 with l in cm, in the engine's order, so that without the
// self-weight the design moment is the report's to the bit.
Extended MidspanMoment(int lengthCm, Extended load) {
  const Extended l = lengthCm;
  return l * l * load / 8 / 10000;
}

} // namespace

Loads LoadsOf(const GivenSection& s) {
  Loads r;
  const Extended g =
      s.SelfWeight ? kConcreteWeightKnM3 * static_cast<Extended>(s.WidthMm) * s.HeightMm / 1e6L
                   : 0;
  const Extended qn = s.LoadKnM + g;
  // The sizing's factors are applied one after the other, as the engine does.
  const Extended qd = s.LoadFactor ? *s.LoadFactor * qn : qn * kLoadFactor1 * kLoadFactor2;
  r.SelfWeightKnM = static_cast<double>(g);
  r.ServiceKnM = static_cast<double>(qn);
  r.LoadFactor =
      s.LoadFactor ? *s.LoadFactor : static_cast<double>(kLoadFactor1 * kLoadFactor2);
  r.DesignKnM = static_cast<double>(qd);
  r.MomentKnM = static_cast<double>(MidspanMoment(s.LengthCm, qd));
  r.ShearKn = static_cast<double>(qd * (static_cast<Extended>(s.LengthCm) / 100) / 2);
  const Extended mser = MidspanMoment(s.LengthCm, qn);
  r.ServiceMomentKnM = static_cast<double>(mser);
  r.LongTermMomentKnM = static_cast<double>(s.LongTermShare * mser);
  return r;
}

std::string DefaultLoadFactorText(std::string_view separator, std::string_view between) {
  return RoundStr(static_cast<double>(kLoadFactor1), 2, separator) + std::string(between) +
         RoundStr(static_cast<double>(kLoadFactor2), 2, separator);
}

} // namespace rigel::codecheck
