#include "bench/baseline_table.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/bars.h"
#include "engine/constants.h"
#include "engine/formulas.h"
#include "engine/grades.h"
#include "report/texts.h"

namespace rigel::bench {

namespace {

// HeightAdd after n rejected trials, by the search's own recurrence, so the
// trials need not wait on one another's additions. Longer searches (only
// outside the accepted ranges) go on adding one increment at a time.
constexpr std::size_t kDeltaTableSize = 512;
const std::array<double, kDeltaTableSize>& DeltaTable() {
  static const std::array<double, kDeltaTableSize> table = [] {
    std::array<double, kDeltaTableSize> t{};
    double delta = 0;
    for (double& d : t) {
      d = delta;
      delta = static_cast<double>(delta + kHeightIncrementM);
    }
    return t;
  }();
  return table;
}

// CalcQswMin(b) = (648 * b) / 2 in extended: 648 * b needs at most 60 of the
// 64 bits and halving is exact, so its double is the one rounding of 324 * b
// that a double product makes.
constexpr double kQswMinHalf = 324.0;
static_assert(kQswMinFactor / 2 == kQswMinHalf);

// For a double x, x < 0.433L exactly when x is below the smallest double not
// less than 0.433L, so the moment condition can compare doubles.
double AlphaMBound() {
  static const double bound = [] {
    double d = static_cast<double>(kAlphaMLimit);
    if (static_cast<Extended>(d) < kAlphaMLimit)
      d = std::nextafter(d, std::numeric_limits<double>::infinity());
    return d;
  }();
  return bound;
}

enum class Progress { Running, Accepted, NoSection, StepExhausted };

// One search in flight: the trial loop of SizeSection with each formula
// written out as the formulas write it. M, Q, the root term, the capacity at
// the reference step and the capacity at the current step change nowhere
// inside the loop, so they are evaluated once (the last again when the step
// changes); h0 and h0^2 are formed once a trial where each formula would form
// them afresh.
struct Search {
  double Rb;
  Extended rootTerm;
  double a;

  double delta = 0;
  double step = kInitialStepM;
  double qswStep = CalcQsw(kInitialStepM);
  std::int32_t rejected = 0;
  Progress progress = Progress::Running;
  // The last trial's values; the run's final quantities once Accepted.
  double h = 0, b = 0, alphaM = 0, rest = 0, req = 0;

  Search(double Rb_, Extended rootTerm_, double a_) : Rb(Rb_), rootTerm(rootTerm_), a(a_) {}

  void Trial(double M, double Q, double qswReference, double alphaMBound,
             const double* deltas) {
    h = static_cast<double>(rootTerm + delta); // CalcHeight
    if (!std::isfinite(h)) {
      progress = Progress::NoSection;
      return;
    }
    // CalcWidth: h * 0.5 is exact in extended, so rounding it to double is
    // the one rounding a double product makes.
    b = h * 0.5;
    const Extended h0 = static_cast<Extended>(h) - a;
    const Extended h0Squared = h0 * h0;
    alphaM = static_cast<double>(M / (((h0Squared * Rb) * 1000) * b)); // CalcAlphaM
    if (!(alphaM < alphaMBound)) {
      if (std::isnan(alphaM)) {
        progress = Progress::NoSection;
        return;
      }
    } else if (!(qswStep >= b * kQswMinHalf)) { // CalcQswMin
      const Extended next = step - kStepDecrementM;
      if (next < kSmallestStepM) {
        progress = Progress::StepExhausted;
        return;
      }
      step = static_cast<double>(next);
      qswStep = CalcQsw(step);
    } else {
      const Extended twoH0 = h0 * 2;
      const double Qb =
          static_cast<double>(((h0Squared * (kQbFactor * b)) * 1000) / twoH0); // CalcQb
      rest = static_cast<double>(static_cast<Extended>(Q) - Qb);
      req = static_cast<double>(rest / twoH0); // CalcQswReq
      if (qswReference > req) {
        progress = Progress::Accepted;
        return;
      }
    }
    ++rejected;
    delta = static_cast<std::size_t>(rejected) < kDeltaTableSize
                ? deltas[rejected]
                : static_cast<double>(delta + kHeightIncrementM);
  }

  BaselineDesign Result(const BaselineLoad& load) const {
    BaselineDesign d;
    d.RejectedTrials = rejected;
    d.HeightAdd = delta;
    d.StirrupStep = step;
    d.Moment = load.Moment;
    d.Shear = load.Shear;
    switch (progress) {
    case Progress::Running:
    case Progress::NoSection:
      d.Outcome = SearchOutcome::NoSection;
      return d;
    case Progress::StepExhausted:
      d.Outcome = SearchOutcome::StepExhausted;
      return d;
    case Progress::Accepted:
      break;
    }
    // The accepted trial's own values are the run's final quantities.
    const TRigelState state{delta, step, a};
    d.Outcome = SearchOutcome::Accepted;
    d.Height = h;
    d.Width = b;
    d.SteelArea = CalcAs(Rb, b, CalcXi(alphaM), h, state);
    d.Volume = CalcVolume(load.L, h, b);
    d.StepForce = qswStep;
    d.ShearRest = rest;
    d.StepForceReq = req;
    const auto row = ChooseBarRow(d.SteelArea);
    d.BarRow = row ? static_cast<std::int32_t>(*row) : -1;
    return d;
  }
};

} // namespace

BaselineLoad MakeBaselineLoad(std::int32_t q, std::int32_t L) {
  return {q, L, CalcMoment(q, L), CalcShear(q, L)};
}

// The first term of CalcHeight, the same operations in the same order; only
// the rounding to double after adding the delta is left to the trial.
Extended BaselineRootTerm(double M, double Rb) {
  const Extended x = M / ((kHeightFactor * Rb) * 1000);
  return std::exp(std::log(x) * kOneThird);
}

BaselineDesign BaselineDesignFast(const BaselineLoad& load, double Rb, Extended rootTerm,
                                  double rebarOffset) {
  const double qswReference = CalcQsw(kReferenceStepM);
  const double alphaMBound = AlphaMBound();
  const double* deltas = DeltaTable().data();
  Search search(Rb, rootTerm, rebarOffset);
  while (search.progress == Progress::Running)
    search.Trial(load.Moment, load.Shear, qswReference, alphaMBound, deltas);
  return search.Result(load);
}

BaselineDesign BaselineDesignFast(std::int32_t q, std::int32_t L, double Rb,
                                  double rebarOffset) {
  const BaselineLoad load = MakeBaselineLoad(q, L);
  return BaselineDesignFast(load, Rb, BaselineRootTerm(load.Moment, Rb), rebarOffset);
}

namespace {

// No row is longer: five integers and ten shortest doubles (24 characters
// at most each) with their commas.
constexpr std::size_t kMaxRowChars = 5 * 12 + 10 * 25 + 16;

// The row loop's writers stay in this file so they inline into it.
char* PutInt(char* p, std::int64_t v) { return std::to_chars(p, p + 20, v).ptr; }
char* PutDouble(char* p, double v) { return std::to_chars(p, p + 32, v).ptr; }
char* PutText(char* p, std::string_view s) {
  std::memcpy(p, s.data(), s.size());
  return p + s.size();
}

} // namespace

void BaselineFillBlock(const tables::TablePlan& plan, std::size_t first, std::size_t last,
                       tables::Block& block, tables::StepTexts& steps) {
  const std::size_t designs = (last - first) * plan.DesignsPerPair();
  const std::size_t need = designs * kMaxRowChars;
  if (block.capacity < need) {
    block.data = std::make_unique_for_overwrite<char[]>(need);
    block.capacity = need;
  }
  char* p = block.data.get();
  for (std::size_t pair = first; pair < last; ++pair) {
    const std::int32_t L = plan.lengths[pair / plan.loads.size()];
    const std::int32_t q = plan.loads[pair % plan.loads.size()];
    const BaselineLoad load = MakeBaselineLoad(q, L);
    std::array<char, 64> moment{}, shear{};
    const std::string_view momentText(moment.data(),
                                      PutDouble(moment.data(), load.Moment) - moment.data());
    const std::string_view shearText(shear.data(),
                                     PutDouble(shear.data(), load.Shear) - shear.data());
    for (std::size_t g = 0; g < plan.grades.size(); ++g) {
      const double Rb = plan.strengths[g];
      // Both rows choices share the grade's root term.
      const Extended root = BaselineRootTerm(load.Moment, Rb);
      for (std::size_t r = 0; r < plan.rows.size(); ++r) {
        const BaselineDesign d = BaselineDesignFast(load, Rb, root, plan.offsets[r]);
        if (d.Outcome != SearchOutcome::Accepted)
          throw std::runtime_error("no section");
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
        p = PutText(p, steps.Get(d.StirrupStep, d.StepForce));
        p = PutDouble(p, d.ShearRest);
        *p++ = ',';
        p = PutDouble(p, d.StepForceReq);
        *p++ = '\n';
      }
    }
  }
  block.size = static_cast<std::size_t>(p - block.data.get());
  block.designs = designs;
}

} // namespace rigel::bench
