#include "tables/sp63_columns.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

#include "codecheck/check.h"
#include "codecheck/flanged_check.h"
#include "codecheck/from_design.h"
#include "codecheck/request.h"
#include "engine/shortest_chars.h"

namespace rigel::tables {

namespace {

// The check's options on a section, the load's one figure kept.
void ApplySp63Options(codecheck::GivenSection& s, const Sp63Options& o) {
  if (o.concreteClass)
    s.Concrete = {*o.concreteClass, codecheck::ClassOrigin::Given, 0, 0, false};
  s.BarSteel = o.barSteel;
  s.StirrupSteel = o.stirrupSteel;
  const double q = s.Loads.LoadKnM;
  s.Loads = o.loads;
  s.Loads.LoadKnM = q;
  s.Slab = o.slab;
  s.TopBars = o.topBars;
}

} // namespace

codecheck::GivenSection Sp63SectionOf(const TRigelInput& input, const RunResult& result,
                                      bool twoRows, section::Exposure where,
                                      const Sp63Options& o) {
  codecheck::GivenSection s = codecheck::FromDesign(input, result, twoRows, where);
  ApplySp63Options(s, o);
  return s;
}

codecheck::GivenSection Sp63FrameOf(const TRigelInput& input, section::Exposure where,
                                    const Sp63Options& o) {
  codecheck::GivenSection s = codecheck::DesignFrame(input, where);
  ApplySp63Options(s, o);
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
  const codecheck::GivenSection s = Sp63SectionOf(input, result, twoRows, where, options);
  // A slab or top bars the section cannot take: no figures, and it fails.
  if ((options.slab || options.topBars) && codecheck::SlabFaultOf(s, ".")) {
    Sp63Values v{};
    for (ResultValue& r : v)
      r.empty = true;
    v.back() = ResultValue{0, true, false};
    return v;
  }
  return Sp63ValuesOf(codecheck::ComputeCheckFigures(s));
}

char* Sp63Texts::Put(char* p, const Sp63Values& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    const ResultValue& v = values[i];
    *p++ = ',';
    if (v.empty)
      continue;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v.value);
    Text& t = last_[i];
    const auto same = [&](const Text& o) {
      return o.set && o.bits == bits && o.integer == v.integer;
    };
    if (!same(t)) {
      if (i > 0 && same(last_[i - 1])) {
        t = last_[i - 1];
      } else {
        char* end = v.integer ? std::to_chars(t.chars.data(), t.chars.data() + t.chars.size(),
                                              static_cast<std::int64_t>(v.value))
                                    .ptr
                              : ShortestChars(t.chars.data(), v.value);
        t.size = static_cast<std::size_t>(end - t.chars.data());
        t.bits = bits;
        t.integer = v.integer;
        t.set = true;
      }
    }
    std::memcpy(p, t.chars.data(), t.size);
    p += t.size;
  }
  return p;
}

} // namespace rigel::tables
