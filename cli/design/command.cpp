#include <memory>
#include <ostream>
#include <string>

#include "cli/check/json.h"
#include "cli/commands.h"
#include "cli/design/options.h"
#include "cli/json_out.h"
#include "codecheck/design.h"
#include "codecheck/findings.h"
#include "codecheck/materials.h"
#include "engine/format.h"

namespace rigel::cli {

namespace {

std::string RowsText(const codecheck::CheckFigures& f) {
  if (f.RowCount < 2)
    return "в 1 ряд";
  return "в 2 ряда (" + std::to_string(f.BarsPerRow[0]) + " + " +
         std::to_string(f.BarsPerRow[1]) + ")";
}

// The chosen section, its bars and stirrups, what it takes per metre and for
// the whole beam.
void WriteDesign(const codecheck::DesignResult& r, const codecheck::DesignOptions& options,
                 std::ostream& out) {
  using namespace rigel::codecheck;
  const GivenSection& s = r.Section;
  const std::string& sep = options.Separator;
  const double beamM = s.LengthCm / 100.0;
  out << "Сечение по СП 63.13330.2018: b × h = " << RoundStr(s.WidthMm, 0, sep) << " × "
      << RoundStr(s.HeightMm, 0, sep) << " мм\n";
  out << "Нижняя арматура: " << s.BarCount << " ⌀" << s.BarDiameterMm << ' '
      << SteelOf(s.BarSteel).Name << ' ' << RowsText(r.Check.Figures) << '\n';
  out << "Хомуты: " << s.StirrupLegs << " ветви ⌀" << s.StirrupDiameterMm << ' '
      << SteelOf(s.StirrupSteel).Name << " с шагом " << RoundStr(s.StirrupStepMm, 0, sep)
      << " мм у опор и " << RoundStr(2 * s.StirrupStepMm, 0, sep)
      << " мм в средней половине пролета\n";
  out << "Бетон: " << RoundStr(r.Cost.ConcreteM3PerM, 3, sep) << " м³ на погонный метр, "
      << RoundStr(r.Cost.ConcreteM3PerM * beamM, 3, sep) << " м³ на всю балку\n";
  out << "Сталь: " << RoundStr(r.Cost.SteelKgPerM, 1, sep) << " кг на погонный метр, "
      << RoundStr(r.Cost.SteelKgPerM * beamM, 1, sep) << " кг на всю балку\n";
  out << "Стоимость: " << RoundStr(r.Cost.CostPerM, 3, sep)
      << " м³ бетона на погонный метр при цене тонны стали "
      << RoundStr(options.SteelPrice, 2, sep)
      << " м³ бетона; перебрано вариантов: " << r.CandidatesExamined << '\n';
}

nlohmann::ordered_json DesignJson(const codecheck::DesignResult& r) {
  const codecheck::GivenSection& s = r.Section;
  const codecheck::CheckFigures& f = r.Check.Figures;
  nlohmann::ordered_json d;
  d["b_mm"] = s.WidthMm;
  d["h_mm"] = s.HeightMm;
  d["bar_count"] = s.BarCount;
  d["bar_diameter_mm"] = s.BarDiameterMm;
  auto perRow = nlohmann::ordered_json::array();
  for (int row = 0; row < f.RowCount; ++row)
    perRow.push_back(f.BarsPerRow[static_cast<std::size_t>(row)]);
  d["bars_per_row"] = perRow;
  d["stirrup_legs"] = s.StirrupLegs;
  d["stirrup_diameter_mm"] = s.StirrupDiameterMm;
  d["stirrup_step_mm"] = s.StirrupStepMm;
  d["concrete_m3_per_m"] = r.Cost.ConcreteM3PerM;
  d["steel_kg_per_m"] = r.Cost.SteelKgPerM;
  d["cost_per_m"] = r.Cost.CostPerM;
  d["candidates_examined"] = r.CandidatesExamined;
  nlohmann::ordered_json j;
  j["design"] = d;
  j["check"] = CheckJson(s, r.Check);
  return j;
}

int RunDesign(const DesignTexts& o, bool json, std::ostream& out, std::ostream& err) {
  const DesignReading r = ReadDesign(o);
  const DesignOrError design = DesignOf(r);
  // Exit 1 as check gives it: a JSON object for --json, a line on stderr
  // otherwise.
  if (!design.Result) {
    if (json)
      out << JsonText({{"error", design.Error}}) << '\n';
    else
      err << design.Error << '\n';
    return 1;
  }
  const codecheck::DesignResult& result = *design.Result;
  if (json) {
    out << JsonText(DesignJson(result)) << '\n';
    return 0;
  }
  WriteDesign(result, r.options, out);
  for (const section::Finding& f : result.Check.Findings)
    out << codecheck::MarkedLine(f) << '\n';
  out << result.Check.Verdict << '\n';
  return 0;
}

} // namespace

Command AddDesignCommand(CLI::App& app) {
  struct Options {
    DesignTexts texts;
    bool json = false;
  };
  auto o = std::make_shared<Options>();
  CLI::App* sub = app.add_subcommand(
      "design", "подбор сечения по СП 63.13330.2018: самое дешевое, проходящее все проверки");
  AddDesignOptions(*sub, o->texts);
  sub->add_flag("--json", o->json, "один объект JSON вместо строк");
  return {sub, [o](std::ostream& out, std::ostream& err) {
            return RunDesign(o->texts, o->json, out, err);
          }};
}

} // namespace rigel::cli
