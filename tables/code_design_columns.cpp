#include "tables/code_design_columns.h"

namespace rigel::tables {

CodeDesign CodeDesignOf(const TRigelInput& input, section::Exposure where,
                        const Sp63Options& options, const codecheck::DesignSpace& space,
                        int alternatives) {
  // The inputs of the row's check, so --by-code and --with-sp63 load and
  // class a row alike.
  const codecheck::DesignInputs in =
      codecheck::DesignInputsOf(Sp63FrameOf(input, where, options));
  codecheck::DesignOptions designOptions;
  designOptions.Space = space;
  designOptions.Alternatives = alternatives;
  codecheck::DesignResult r = codecheck::DesignByCode(in, designOptions);

  CodeDesign d;
  d.found = r.Found;
  d.values.back() = ResultValue{r.Found ? 1.0 : 0.0, true, false};
  if (!r.Found) {
    for (std::size_t i = 0; i + 1 < d.values.size(); ++i)
      d.values[i].empty = true;
    d.failure = r.Failure;
    return d;
  }
  d.section = r.Section;
  if (alternatives > 1)
    d.alternatives = std::move(r.Alternatives);
  d.sp63 = Sp63ValuesOf(r.Check.Figures);
  const codecheck::GivenSection& s = r.Section;
  const double beamM = s.LengthCm / 100.0;
  const auto whole = [](double v) { return ResultValue{v, true, false}; };
  const auto number = [](double v) { return ResultValue{v, false, false}; };
  d.values = {whole(s.WidthMm),
              whole(s.HeightMm),
              whole(s.BarCount),
              whole(s.BarDiameterMm),
              whole(r.Check.Figures.RowCount),
              whole(s.StirrupLegs),
              whole(s.StirrupDiameterMm),
              whole(s.StirrupStepMm),
              number(r.Cost.ConcreteM3PerM * beamM),
              number(r.Cost.SteelKgPerM * beamM),
              d.values.back()};
  return d;
}

void CodeTotals::Add(const CodeDesign& row) {
  if (!row.found)
    return;
  concreteM3 += row.values[kCodeConcreteColumn].value;
  steelKg += row.values[kCodeSteelColumn].value;
}

} // namespace rigel::tables
