/*
 * Writes the worked calculation of one design as lines of text, each formula with its numbers
 * substituted and its result. The figures come from the RunResult; only the load, the span and the
 * formulas' constants are taken from the design and the engine. StepWriter rounds results to a set
 * number of decimals but prints each constant in full. When the search rejected trial heights,
 * ReplaySearch runs the same trials again from the initial state to count why each one failed. The
 * bar line uses the assortment row the run picked, or the section layout when six bars of the
 * assortment are too few.
 */
#include <string>
#include <vector>

#include "engine/bars.h"
#include "engine/constants.h"
#include "engine/format.h"
#include "engine/formulas.h"
#include "engine/search.h"
#include "engine/trial.h"
#include "section/layout.h"
#include "sheet/sheet.h"

namespace rigel::sheet {

namespace {

// Formats numbers with the sheet's decimal separator: a result rounded to given decimals, or a
// constant with every digit.
class StepWriter {
public:
  explicit StepWriter(std::string_view separator) : sep_(separator) {}

  // value rounded to `digits` decimals, for display only
  std::string operator()(long double value, int digits) const {
    return RoundStr(static_cast<double>(value), digits, sep_);
  }

  // One of the formulas' own constants, as written: every digit it has.
  std::string operator()(long double constant) const { return FloatText(constant, sep_); }

private:
  std::string sep_;
};

// "17694,6" as "17 694,6": an area of many bars read at a glance.
std::string Grouped(std::string_view text, std::string_view separator) {
  // Only the digits before the separator are grouped: "17694,6" with "," gives end 5, a space
  // before index 2, so "17 694,6".
  std::size_t end = text.find(separator);
  if (end == std::string_view::npos)
    end = text.size();
  std::string out;
  // Room for the added spaces, at most one per three integer digits.
  out.reserve(text.size() + end / 3);
  for (std::size_t i = 0; i < end; ++i) {
    if (i > 0 && (end - i) % 3 == 0)
      out += ' ';
    out += text[i];
  }
  out.append(text.substr(end));
  return out;
}

// Why the search turned trials down, replayed trial by trial from the
// state the run starts from.
struct SearchStory {
  int moment = 0, stirrups = 0, shear = 0;
  std::vector<int> shortenedAt; // trial numbers, from 1; a few at most
  // Starts at the initial step; the replay overwrites it only if it runs through every rejected
  // trial.
  double finalStep = kInitialStepM;
};

// Repeats the run's trials from height addition 0 and the initial step, so the counts match the
// RejectedTrials the run reports.
SearchStory ReplaySearch(const SheetDesign& design, const RunResult& r) {
  const DesignContext context =
      MakeDesignContext(design.Input.LoadKn, design.Input.LengthCm, r.Rb);
  TRigelState state{0, kInitialStepM, r.RebarOffset};
  SearchStory story;
  for (int trial = 1; trial <= r.RejectedTrials; ++trial) {
    switch (EvaluateTrial(context, state).Verdict) {
    case TrialVerdict::MomentFailed:
      ++story.moment;
      break;
    case TrialVerdict::StepFailed:
      ++story.stirrups;
      // Trial numbers start at 1, as the printed text lists them; the step is shortened before the
      // next trial.
      story.shortenedAt.push_back(trial);
      ShortenStep(state);
      break;
    case TrialVerdict::ShearFailed:
      ++story.shear;
      break;
    case TrialVerdict::Accepted:
    case TrialVerdict::NoSection:
      // An accepted or empty trial ends the replay early, returning the counts so far.
      return story;
    }
    // The height grows after every rejected trial, whatever the reason, as the next trial expects.
    state.HeightAdd = static_cast<double>(state.HeightAdd + kHeightIncrementM);
  }
  story.finalStep = state.StirrupStep;
  return story;
}

// What the drawing lays out where the report only gives a count of bars.
std::string FallbackBarsText(const SheetDesign& design, const RunResult& r, const StepWriter& n,
                             std::string_view separator) {
  const section::SectionLayout layout =
      section::LayoutSection(r, design.TwoRows, design.Exposure);
  // Count times one bar's area in long double, e.g. 8 bars of 2211.7 mm² gives 17693.6, printed
  // "17 693,6".
  const long double area = static_cast<long double>(layout.BarCount) * layout.BarAreaMm2;
  return "; принято " + std::to_string(layout.BarCount) + " Ø" +
         std::to_string(layout.BarDiameterMm) + ", As = " + Grouped(n(area, 1), separator) +
         " мм²";
}

} // namespace

std::vector<std::string> CalculationSteps(const SheetDesign& design, const RunResult& r,
                                          std::string_view decimalSeparator) {
  const StepWriter n(decimalSeparator);
  const long double L = design.Input.LengthCm;
  const long double q = design.Input.LoadKn;
  // The load factors as the moment and the shear apply them.
  const long double qd = q * kLoadFactor1 * kLoadFactor2;
  // The span is entered in cm; l in metres enters M = q₁·l²/8.
  const long double l = L / 100;
  const long double h0 = static_cast<long double>(r.Height) - r.RebarOffset;
  // Rounded once and reused, so h₀ reads the same in every line it appears in.
  const std::string h0Text = n(h0, 4);
  const std::string step = n(r.Step, 3);
  const std::string asw = n(StirrupAreaCm2());
  const std::string stirrups =
      std::to_string(kStirrupLegs) + "Ø" + std::to_string(kStirrupDiameterMm);

  std::vector<std::string> s;
  const std::string factors = n(kLoadFactor1) + "·" + n(kLoadFactor2);
  s.push_back("Расчетная нагрузка: q₁ = q·" + factors + " = " + n(q, 0) + "·" + factors +
              " = " + n(qd, 3) + " кН/м");
  s.push_back("Изгибающий момент в середине пролета: M = q₁·l²/8 = " + n(qd, 3) + "·" +
              n(l, 2) + "²/8 = " + n(r.Moment, 2) + " кН·м");
  s.push_back("Высота сечения: h = ∛(M/(" + n(kHeightFactor) + "·Rb·1000)) + δ = ∛(" +
              n(r.Moment, 2) + "/(" + n(kHeightFactor) + "·" + n(r.Rb, 2) + "·1000)) + " +
              n(r.HeightAdd, 3) + " = " + n(r.HeightRoot, 4) + " + " + n(r.HeightAdd, 3) +
              " = " + n(r.Height, 4) + " м");
  s.push_back("Подбор высоты: отклонено проб " + std::to_string(r.RejectedTrials) + ", шаг " +
              n(kHeightIncrementM) + " м; итоговая добавка δ = " + n(r.HeightAdd, 3) + " м");
  // The rejection-reasons line is only printed when at least one trial was rejected.
  if (r.RejectedTrials > 0) {
    const SearchStory story = ReplaySearch(design, r);
    std::string why = "Пробы отклонены: по моменту (αm ≥ " + n(kAlphaMLimit) + ") — " +
                      std::to_string(story.moment) + ", по минимуму хомутов — " +
                      std::to_string(story.stirrups) + ", по поперечной силе — " +
                      std::to_string(story.shear);
    if (!story.shortenedAt.empty()) {
      const std::size_t count = story.shortenedAt.size();
      // One shortened trial reads "в пробе 3"; several read "в пробах 1, 3 и 5".
      why += "; шаг хомутов сокращен на " + n(kStepDecrementM) +
             (count == 1 ? " м в пробе " : " м в пробах ");
      // The first number has no prefix, the last gets " и " and the middle ones ", ", so three
      // trials give "1, 3 и 5".
      for (std::size_t i = 0; i < count; ++i)
        why += (i == 0           ? ""
                : i + 1 == count ? " и "
                                 : ", ") +
               std::to_string(story.shortenedAt[i]);
      why += ", с " + n(kInitialStepM, 2) + " до " + n(story.finalStep, 3) + " м";
    }
    s.push_back(why);
  }
  s.push_back("Ширина сечения: b = " + n(kWidthPerHeight) + "·h = " + n(kWidthPerHeight) + "·" +
              n(r.Height, 4) + " = " + n(r.Width, 4) + " м");
  s.push_back("Рабочая высота: h₀ = h − a = " + n(r.Height, 4) + " − " + n(r.RebarOffset, 3) +
              " = " + h0Text + " м");
  s.push_back("αm = M/(Rb·1000·b·h₀²) = " + n(r.Moment, 2) + "/(" + n(r.Rb, 2) + "·1000·" +
              n(r.Width, 4) + "·" + h0Text + "²) = " + n(r.AlphaM, 4) + " < " +
              n(kAlphaMLimit));
  s.push_back("ξ = 1 − √(1 − 2·αm) = 1 − √(1 − 2·" + n(r.AlphaM, 4) + ") = " + n(r.Xi, 4));
  s.push_back("Требуемая площадь арматуры: As = Rb·b·ξ·h₀/Rs·10⁶ = " + n(r.Rb, 2) + "·" +
              n(r.Width, 4) + "·" + n(r.Xi, 4) + "·" + h0Text + "/" + n(kRsMpa, 0) +
              "·10⁶ = " + n(r.SteelArea, 3) + " мм²");
  // A row of kBarAssortment was found: kBarCount bars of it, with the total printed in full next
  // to the required area.
  if (r.BarRow >= 0) {
    const BarRow& bar = kBarAssortment[static_cast<std::size_t>(r.BarRow)];
    const long double total = static_cast<long double>(kBarCount) * bar.AreaMm2;
    s.push_back("Принято " + std::to_string(kBarCount) + " Ø" + std::to_string(bar.DiameterMm) +
                ": As,факт = " + std::to_string(kBarCount) + "·" + n(bar.AreaMm2, 1) + " = " +
                FloatText(total, decimalSeparator) + " мм² ≥ " + n(r.SteelArea, 3) + " мм²");
  } else {
    // No row carries the area: the count of fallback bars is worked out, then the layout's bars
    // are named.
    const BarRow& bar = kFallbackBar;
    s.push_back("Шести стержней сортамента не хватает: n = As/" + n(bar.AreaMm2, 1) + " = " +
                n(r.SteelArea, 3) + "/" + n(bar.AreaMm2, 1) + " = " +
                n(r.SteelArea / static_cast<long double>(bar.AreaMm2), 1) + " шт Ø" +
                std::to_string(bar.DiameterMm) +
                FallbackBarsText(design, r, n, decimalSeparator));
  }
  s.push_back("Объем бетона: V = l·b·h = " + n(l, 2) + "·" + n(r.Width, 4) + "·" +
              n(r.Height, 4) + " = " + n(r.Volume, 3) + " м³");
  s.push_back("Поперечная сила на опоре: Q = q₁·l/2 = " + n(qd, 3) + "·" + n(l, 2) +
              "/2 = " + n(r.Shear, 2) + " кН");
  s.push_back("Воспринимает бетон: Qb = " + n(kQbFactor) +
              "·1000·b·h₀²/(2·h₀) = " + n(kQbFactor) + "·1000·" + n(r.Width, 4) + "·" + h0Text +
              "²/(2·" + h0Text + ") = " + n(r.ShearConcrete, 2) + " кН");
  s.push_back("Остается на хомуты: Q − Qb = " + n(r.Shear, 2) + " − " + n(r.ShearConcrete, 2) +
              " = " + n(r.ShearRest, 2) + " кН");
  // Q − Qb below zero: the concrete alone carries the shear, and a
  // comparison with a negative requirement would say nothing.
  const bool concreteCarries = r.ShearRest < 0;
  // Then the required intensity and the check at the reference step are both left out.
  if (concreteCarries)
    s.push_back("Q − Qb < 0: поперечную силу воспринимает один бетон, хомуты ставятся по "
                "конструктивным требованиям");
  else
    s.push_back("Требуемая интенсивность: qsw,тр = (Q − Qb)/(2·h₀) = " + n(r.ShearRest, 2) +
                "/(2·" + h0Text + ") = " + n(r.StepForceReq, 2) + " кН/м");
  s.push_back("Хомуты " + stirrups + " на шаг: Asw = " + std::to_string(kStirrupLegs) + "·" +
              n(static_cast<long double>(kStirrupBarAreaMm2) / 100) + " = " + asw +
              " см², Rsw = " + n(kRswKnM2, 0) + " кН/м²; qsw = Rsw·Asw·10⁻⁴/s");
  if (!concreteCarries)
    s.push_back("Проверка при s = " + n(kReferenceStepM) + " м: qsw = " + n(kRswKnM2, 0) + "·" +
                asw + "·10⁻⁴/" + n(kReferenceStepM) + " = " + n(r.StepForceRef, 2) +
                " кН/м > qsw,тр = " + n(r.StepForceReq, 2) + " кН/м — условие выполнено");
  s.push_back("Минимум хомутов: qsw,min = " + n(kQswMinFactor) + "·b/2 = " + n(kQswMinFactor) +
              "·" + n(r.Width, 4) + "/2 = " + n(r.StepForceMin, 2) +
              " кН/м ≤ qsw(s) = " + n(r.StepForce, 2) + " кН/м");
  // The step s applies at the supports and 2s in the middle of the span; qsw(s) is worked with s
  // as rounded here.
  s.push_back("Шаг хомутов: s = " + step + " м у опор, 2s = " + n(2.0L * r.Step, 3) +
              " м в середине пролета; qsw(s) = " + n(kRswKnM2, 0) + "·" + asw + "·10⁻⁴/" +
              step + " = " + n(r.StepForce, 2) + " кН/м");
  return s;
}

} // namespace rigel::sheet
