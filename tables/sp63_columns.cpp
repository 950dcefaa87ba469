#include "tables/sp63_columns.h"

#include <algorithm>

#include "codecheck/check.h"
#include "codecheck/from_design.h"

namespace rigel::tables {

codecheck::GivenSection Sp63SectionOf(const TRigelInput& input, const RunResult& result,
                                      bool twoRows, section::Exposure where,
                                      const Sp63Options& o) {
  codecheck::GivenSection s = codecheck::FromDesign(input, result, twoRows, where);
  if (o.concreteClass)
    s.Concrete = {*o.concreteClass, codecheck::ClassOrigin::Given, 0, 0, false};
  s.BarSteel = o.barSteel;
  s.StirrupSteel = o.stirrupSteel;
  s.LongTermShare = o.longTermShare;
  s.LoadFactor = o.loadFactor;
  s.SelfWeight = o.selfWeight;
  return s;
}

Sp63Values Sp63ValuesOf(const codecheck::CheckFigures& f) {
  const auto number = [](double v) { return ResultValue{v, false, false}; };
  const double shear = std::max({f.StripUtil, f.Support.Utilisation, f.Midspan.Utilisation});
  return {number(f.BendingUtil),
          number(shear),
          number(f.CrackLongMm),
          number(f.CrackShortMm),
          number(f.DeflectionMm),
          number(f.DeflectionLimitMm),
          ResultValue{f.Ok ? 1.0 : 0.0, true, false}};
}

Sp63Values Sp63Of(const TRigelInput& input, const RunResult& result, bool twoRows,
                  section::Exposure where, const Sp63Options& options) {
  return Sp63ValuesOf(
      codecheck::ComputeCheck(Sp63SectionOf(input, result, twoRows, where, options)));
}

} // namespace rigel::tables
