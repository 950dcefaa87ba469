/*
 * Runs the cheapest-section search and turns its outcome into a DesignResult. The answer, or the
 * largest candidate when nothing passes, is rebuilt as a GivenSection, checked in full and listed
 * with its alternatives. When nothing passes, the check's findings give the failure closest to
 * passing. Each user constraint is then relaxed alone and the search rerun, to report which
 * constraint keeps every section out. kCheckNames supplies the Russian wording and units for that
 * report.
 */
#include "codecheck/design.h"

#include <string_view>
#include <vector>

#include "codecheck/findings.h"
#include "engine/format.h"

namespace rigel::codecheck {

namespace {

// What each check is called in the line naming the one that fails
// closest, how its figure reads and its unit.
struct CheckName {
  std::string_view Rule, Name, Figure, Unit;
};

// Looked up by Rule in ClosestText; a rule missing from the table leaves only the clause in the
// line. Figure is the prefix before the value, and Unit follows both the value and the limit.
constexpr CheckName kCheckNames[] = {
    {"bending", "прочность нормального сечения", "M/M_ult = ", ""},
    {"strip", "прочность бетонной полосы между наклонными сечениями", "использование ", ""},
    {"shear_support", "прочность наклонного сечения у опоры", "использование ", ""},
    {"shear_midspan", "прочность наклонного сечения в четверти пролета", "использование ", ""},
    {"stirrup_step", "шаг хомутов у опор", "", " мм"},
    {"crack_long", "ширина продолжительного раскрытия трещин", "a_crc1 = ", " мм"},
    {"crack_short", "ширина непродолжительного раскрытия трещин", "", " мм"},
    {"deflection", "прогиб", "f = ", " мм"},
    {"min_reinforcement", "процент армирования", "μ = ", " %"},
    {"detailing", "размещение стержней", "требуемая ширина ", " мм"},
    {"stirrup_spacing", "шаг хомутов по конструктивным требованиям", "", " мм"},
    {"stirrup_legs", "ветви и диаметр хомутов", "ветвей ", ""},
};

// How far a failing finding is from its limit, either way: a least
// reinforcement fails below its limit, the others above.
double Distance(const section::Finding& f) {
  // Example: a value of 0.8 against a limit of 1 gives 1.25, and 1.1 gives 1.1, so the latter is
  // closer. For positive figures, both directions map to a ratio of at least 1.
  const double r = f.Value / f.Limit;
  return r >= 1 ? r : 1 / r;
}

// Of the failing findings, the one with the least figure to limit.
const section::Finding* ClosestFailure(const std::vector<section::Finding>& findings) {
  // Null when every finding passes; on equal distances the earlier finding is kept, since the
  // comparison is strict.
  const section::Finding* closest = nullptr;
  for (const section::Finding& f : findings)
    if (!f.Ok && (!closest || Distance(f) < Distance(*closest)))
      closest = &f;
  return closest;
}

std::string SectionText(const GivenSection& s, const CheckFigures& f, std::string_view sep) {
  // The row count comes from the check's figures, not from s.Rows, so it reads the rows the check
  // computed.
  return RoundStr(s.WidthMm, 0, sep) + " × " + RoundStr(s.HeightMm, 0, sep) + " мм (" +
         std::to_string(s.BarCount) + " ⌀" + std::to_string(s.BarDiameterMm) +
         (f.RowCount > 1 ? " в 2 ряда" : " в 1 ряд") +
         (s.TopBars ? " и " + std::to_string(s.TopBars->Count) + " ⌀" +
                          std::to_string(s.TopBars->DiameterMm) + " у верха"
                    : "") +
         ", хомуты " + std::to_string(s.StirrupLegs) + " ⌀" +
         std::to_string(s.StirrupDiameterMm) + " с шагом " + RoundStr(s.StirrupStepMm, 0, sep) +
         " мм)";
}

std::string SizeText(const GivenSection& s, std::string_view sep) {
  return RoundStr(s.WidthMm, 0, sep) + " × " + RoundStr(s.HeightMm, 0, sep) + " мм";
}

std::string ClosestText(const GivenSection& largest, const SectionCheck& check,
                        const section::Finding* closest, std::string_view sep) {
  if (!closest)
    return {};
  // Starts with "; " because it is appended to kNonePasses.
  std::string line = "; у наибольшего сечения " + SectionText(largest, check.Figures, sep) +
                     " ближе всего к выполнению проверка ";
  for (const CheckName& c : kCheckNames) {
    if (c.Rule == closest->Rule) {
      // Rounded as the finding's own line rounds them.
      const FindingFigures figures = FiguresOf(*closest, sep);
      const std::string unit(c.Unit);
      // The least reinforcement fails below its limit, so only it reads "не менее"; every other
      // rule reads "не более".
      line += "«" + std::string(c.Name) + "»: " + std::string(c.Figure) + figures.Value + unit +
              (c.Rule == "min_reinforcement" ? ", требуется не менее "
                                             : ", допускается не более ") +
              figures.Limit + unit;
    }
  }
  return line + " (п. " + closest->Clause + ")";
}

// One of the user's constraints and the space without it.
struct Constraint {
  std::string Text;
  DesignSpace Without;
};

std::vector<Constraint> ConstraintsOf(const DesignSpace& space, std::string_view sep) {
  std::vector<Constraint> list;
  // Widening means no fixed width and the design's own minimum. The copy is made whatever the
  // width constraint, but is listed only when the user set a fixed width or a minimum above the
  // design's own.
  DesignSpace wide = space;
  wide.WidthMm.reset();
  wide.MinWidthMm = kDesignMinWidthMm;
  if (space.WidthMm)
    list.push_back({"заданная ширина " + RoundStr(*space.WidthMm, 0, sep) + " мм", wide});
  else if (space.MinWidthMm > kDesignMinWidthMm)
    list.push_back({"наименьшая ширина " + RoundStr(space.MinWidthMm, 0, sep) + " мм", wide});
  if (space.MaxHeightMm) {
    DesignSpace high = space;
    high.MaxHeightMm.reset();
    list.push_back({"наибольшая высота " + RoundStr(*space.MaxHeightMm, 0, sep) + " мм", high});
  }
  if (!space.AllowOverReinforced) {
    DesignSpace over = space;
    over.AllowOverReinforced = true;
    list.push_back({"без переармирования (ξ ≤ ξR)", over});
  }
  return list;
}

// Each constraint that alone keeps every section out: the cheapest that
// passes without it.
std::string BindingText(const DesignInputs& in, const DesignSpace& space,
                        std::string_view sep) {
  std::string text;
  for (const Constraint& c : ConstraintsOf(space, sep)) {
    // Each constraint is dropped alone, with the others kept, and a full search runs per
    // constraint. That is up to three extra searches, and a section that needs two constraints
    // relaxed together is never reported.
    const DesignSearch without = SearchCheapest(in, c.Without);
    if (without.Best)
      text += "; ограничение «" + c.Text + "» не пропускает: без него подходит сечение " +
              SizeText(SectionOf(in, *without.Best), sep);
  }
  return text;
}

constexpr std::string_view kNonePasses =
    "ни одно сечение из перебора не удовлетворяет всем проверкам СП 63.13330.2018";

} // namespace

DesignResult DesignByCode(const DesignInputs& inputs, const DesignOptions& options) {
  DesignResult r;
  const DesignSpace& space = options.Space;
  const DesignSearch search = SearchCheapest(inputs, space, options.Alternatives);
  r.CandidatesExamined = search.CandidatesExamined;
  r.Found = search.Best.has_value();
  for (const Candidate& c : search.Alternatives)
    r.Alternatives.push_back({SectionOf(inputs, c), c.Cost});
  // Falls back to the largest candidate so the failure text can name a section and its closest
  // failing check.
  const std::optional<Candidate> chosen =
      search.Best ? search.Best : LargestCandidate(inputs, space);
  const std::string_view sep = options.Separator;
  // An empty choice means no height met the width and height limits; Section stays default and no
  // check is run.
  if (!chosen) {
    r.Failure =
        "в переборе нет ни одного сечения: ни одна высота от " +
        RoundStr(kDesignMinHeightMm, 0, sep) + " до " + RoundStr(kDesignMaxHeightMm, 0, sep) +
        " мм не отвечает ограничениям ширины и высоты" + BindingText(inputs, space, sep);
    return r;
  }
  r.Section = SectionOf(inputs, *chosen);
  r.Cost = chosen->Cost;
  // Checked in full even when found, so the result carries every finding of the answer.
  r.Check = CheckSection(r.Section, options.Separator);
  if (!r.Found) {
    const section::Finding* closest = ClosestFailure(r.Check.Findings);
    if (closest)
      r.ClosestRule = closest->Rule;
    r.Failure = std::string(kNonePasses) + ClosestText(r.Section, r.Check, closest, sep) +
                BindingText(inputs, space, sep);
  }
  return r;
}

DesignInputs DesignInputsOf(const GivenSection& s) {
  // Only the span, loads, materials, exposure and slab are copied; the sizes, bars and stirrups
  // are the design's to choose.
  DesignInputs in;
  in.LengthCm = s.LengthCm;
  in.Loads = s.Loads;
  in.Concrete = s.Concrete;
  in.BarSteel = s.BarSteel;
  in.StirrupSteel = s.StirrupSteel;
  in.Where = s.Where;
  in.Slab = s.Slab;
  return in;
}

} // namespace rigel::codecheck
