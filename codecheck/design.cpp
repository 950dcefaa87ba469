#include "codecheck/design.h"

#include <string_view>
#include <vector>

#include "engine/format.h"

namespace rigel::codecheck {

namespace {

// What each check is called in the line naming the one that fails
// closest, how its figure reads and its unit.
struct CheckName {
  std::string_view Rule, Name, Figure, Unit;
};

constexpr CheckName kCheckNames[] = {
    {"bending", "прочность нормального сечения", "M/M_ult = ", ""},
    {"strip", "прочность бетонной полосы между наклонными сечениями", "использование ", ""},
    {"shear_support", "прочность наклонного сечения у опоры", "использование ", ""},
    {"shear_midspan", "прочность наклонного сечения в четверти пролета", "использование ", ""},
    {"stirrup_step", "шаг хомутов у опор", "", " мм"},
    {"crack_long", "ширина продолжительного раскрытия трещин", "a_crc1 = ", " мм"},
    {"crack_short", "ширина непродолжительного раскрытия трещин", "", " мм"},
    {"deflection", "прогиб", "f = ", " мм"},
    {"min_reinforcement", "процент армирования", "μ = ", ""},
    {"detailing", "размещение стержней", "требуемая ширина ", " мм"},
    {"stirrup_spacing", "шаг хомутов по конструктивным требованиям", "", " мм"},
    {"stirrup_legs", "ветви и диаметр хомутов", "ветвей ", ""},
};

// How far a failing finding is from its limit, either way: a least
// reinforcement fails below its limit, the others above.
double Distance(const section::Finding& f) {
  const double r = f.Value / f.Limit;
  return r >= 1 ? r : 1 / r;
}

// Of the failing findings, the one with the least figure to limit.
const section::Finding* ClosestFailure(const std::vector<section::Finding>& findings) {
  const section::Finding* closest = nullptr;
  for (const section::Finding& f : findings)
    if (!f.Ok && (!closest || Distance(f) < Distance(*closest)))
      closest = &f;
  return closest;
}

std::string SectionText(const GivenSection& s, const CheckFigures& f, std::string_view sep) {
  return RoundStr(s.WidthMm, 0, sep) + " × " + RoundStr(s.HeightMm, 0, sep) + " мм (" +
         std::to_string(s.BarCount) + " ⌀" + std::to_string(s.BarDiameterMm) +
         (f.RowCount > 1 ? " в 2 ряда" : " в 1 ряд") + ", хомуты " +
         std::to_string(s.StirrupLegs) + " ⌀" + std::to_string(s.StirrupDiameterMm) +
         " с шагом " + RoundStr(s.StirrupStepMm, 0, sep) + " мм)";
}

std::string FailureLine(const DesignResult& r, const section::Finding* closest,
                        std::string_view sep) {
  std::string line = "ни одно сечение из перебора не удовлетворяет всем проверкам "
                     "СП 63.13330.2018";
  if (!closest)
    return line;
  line += "; у наибольшего сечения " + SectionText(r.Section, r.Check.Figures, sep) +
          " ближе всего к выполнению проверка ";
  for (const CheckName& c : kCheckNames) {
    if (c.Rule == closest->Rule) {
      const std::string unit(c.Unit);
      line += "«" + std::string(c.Name) + "»: " + std::string(c.Figure) +
              RoundStr(closest->Value, 3, sep) + unit +
              (c.Rule == "min_reinforcement" ? ", требуется не менее "
                                             : ", допускается не более ") +
              RoundStr(closest->Limit, 3, sep) + unit;
    }
  }
  return line + " (п. " + closest->Clause + ")";
}

} // namespace

DesignResult DesignByCode(const DesignInputs& inputs, const DesignOptions& options) {
  DesignResult r;
  const DesignSearch search = SearchCheapest(inputs, options.SteelPrice);
  r.CandidatesExamined = search.CandidatesExamined;
  r.Found = search.Best.has_value();
  const Candidate chosen =
      search.Best ? *search.Best : LargestCandidate(inputs, options.SteelPrice);
  r.Section = SectionOf(inputs, chosen);
  r.Cost = chosen.Cost;
  r.Check = CheckSection(r.Section, options.Separator);
  if (!r.Found) {
    const section::Finding* closest = ClosestFailure(r.Check.Findings);
    if (closest)
      r.ClosestRule = closest->Rule;
    r.Failure = FailureLine(r, closest, options.Separator);
  }
  return r;
}

DesignInputs DesignInputsOf(const GivenSection& s) {
  DesignInputs in;
  in.LengthCm = s.LengthCm;
  in.Loads = s.Loads;
  in.Concrete = s.Concrete;
  in.BarSteel = s.BarSteel;
  in.StirrupSteel = s.StirrupSteel;
  in.Where = s.Where;
  return in;
}

} // namespace rigel::codecheck
