/*
 * Registers the design subcommand and prints its answer. The run reads every option through
 * ReadDesign and asks DesignOf for the cheapest section. It then writes either one JSON object or
 * Russian text lines: the section, its materials and cost, an aligned table of alternatives when
 * more than one was asked, then the check's findings and verdict. The options live in a shared_ptr
 * captured by the run closure, so CLI11 fills them while parsing and the run reads them
 * afterwards. A failed design returns DesignOf's exit code (1 or 3), with its message as JSON on
 * stdout or as a line on stderr.
 */
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "codecheck/design.h"
#include "codecheck/findings.h"
#include "codecheck/flanged_texts.h"
#include "codecheck/materials.h"
#include "commands/check/json.h"
#include "commands/commands.h"
#include "commands/design/options.h"
#include "commands/json_out.h"
#include "engine/format.h"

namespace rigel::cli {

namespace {

std::string RowsText(const codecheck::CheckFigures& f) {
  // Fewer than two rows prints as one row; for two rows the first two BarsPerRow entries give the
  // split, e.g. {3, 2} prints «в 2 ряда (3 + 2)».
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
  // LengthCm / 100 gives metres, so a per-metre figure times beamM is the whole-beam total: 720 cm
  // gives 7.2 m, and 0.12 m³/m gives 0.864 m³.
  const double beamM = s.LengthCm / 100.0;
  out << "Сечение по СП 63.13330.2018: b × h = " << RoundStr(s.WidthMm, 0, sep) << " × "
      << RoundStr(s.HeightMm, 0, sep) << " мм\n";
  out << "Нижняя арматура: " << s.BarCount << " ⌀" << s.BarDiameterMm << ' '
      << SteelOf(s.BarSteel).Name << ' ' << RowsText(r.Check.Figures) << '\n';
  const CheckFigures& f = r.Check.Figures;
  // Printed only when the check's figures carry compression bars; count and diameter come from the
  // section, the steel from the figures, and the note shows when the bend check did not count
  // them.
  if (f.Top)
    out << "Сжатая арматура: " << s.TopBars->Count << " ⌀" << s.TopBars->DiameterMm << ' '
        << SteelOf(f.Top->BarSteel).Name << " в 1 ряд у верха"
        << (f.Bend.TopBarsCounted ? "" : " (в прочности не учтена: x < 2a′)") << '\n';
  if (f.Slab)
    out << "Плита (полка): b′f × h′f = " << RoundStr(f.Slab->BuiltWidthMm, 0, sep) << " × "
        << RoundStr(f.Slab->ThicknessMm, 0, sep)
        << " мм, в расчете b′f = " << RoundStr(f.Slab->WidthMm, 1, sep)
        << " мм (свесы ограничивает " << FlangeLimitText(f.Slab->Governs) << ")\n";
  // With a slab, the concrete line notes that its volume is the rib under the plate.
  const std::string web = f.Slab ? " (ребро под плитой)" : "";
  // The stirrup step doubles in the middle half of the span: 150 mm at the supports prints 300 mm
  // in the middle.
  out << "Хомуты: " << s.StirrupLegs << " ветви ⌀" << s.StirrupDiameterMm << ' '
      << SteelOf(s.StirrupSteel).Name << " с шагом " << RoundStr(s.StirrupStepMm, 0, sep)
      << " мм у опор и " << RoundStr(2 * s.StirrupStepMm, 0, sep)
      << " мм в средней половине пролета\n";
  out << "Бетон: " << RoundStr(r.Cost.ConcreteM3PerM, 3, sep) << " м³ на погонный метр, "
      << RoundStr(r.Cost.ConcreteM3PerM * beamM, 3, sep) << " м³ на всю балку" << web << '\n';
  out << "Сталь: " << RoundStr(r.Cost.SteelKgPerM, 1, sep) << " кг на погонный метр, "
      << RoundStr(r.Cost.SteelKgPerM * beamM, 1, sep) << " кг на всю балку\n";
  out << "Опалубка: " << RoundStr(r.Cost.FormworkM2PerM, 3, sep)
      << " м² на погонный метр (низ и две стороны" << (f.Slab ? " ребра под плитой" : "")
      << ")\n";
  // Cost is expressed in cubic metres of concrete per metre, with a tonne of steel and a square
  // metre of formwork priced in that same unit.
  out << "Стоимость: " << RoundStr(r.Cost.CostPerM, 3, sep)
      << " м³ бетона на погонный метр при цене тонны стали "
      << RoundStr(options.Space.Price.Steel, 2, sep) << " и квадратного метра опалубки "
      << RoundStr(options.Space.Price.Formwork, 2, sep)
      << " м³ бетона; перебрано вариантов: " << r.CandidatesExamined << '\n';
}

// Code points, which is what a terminal gives each of these characters.
std::size_t Shown(const std::string& s) {
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so the three-byte «⌀»
  // counts as one and the columns line up in a terminal.
  std::size_t n = 0;
  for (const char c : s)
    n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

std::string BarsText(const codecheck::GivenSection& s) {
  // Rows come from the section's own Rows field; compression bars are appended as «+ N ⌀D сверху».
  const bool two = s.Rows == codecheck::BarRows::Two;
  std::string text = std::to_string(s.BarCount) + " ⌀" + std::to_string(s.BarDiameterMm) +
                     (two ? " в 2 ряда" : " в 1 ряд");
  if (s.TopBars)
    text += " + " + std::to_string(s.TopBars->Count) + " ⌀" +
            std::to_string(s.TopBars->DiameterMm) + " сверху";
  return text;
}

// The compression bars, where the design chose them.
void AddTopBars(const codecheck::GivenSection& s, nlohmann::ordered_json& j) {
  // A section without compression bars gets no top_bar keys at all, not nulls.
  if (!s.TopBars)
    return;
  j["top_bar_count"] = s.TopBars->Count;
  j["top_bar_diameter_mm"] = s.TopBars->DiameterMm;
}

// The first alternatives as a table, the answer marked and each other's
// extra cost over it.
void WriteAlternatives(const codecheck::DesignResult& r, std::string_view sep,
                       std::ostream& out) {
  std::vector<std::vector<std::string>> rows = {{"", "b × h, мм", "нижняя арматура", "хомуты",
                                                 "бетон, м³/м", "сталь, кг/м", "стоимость",
                                                 "дороже"}};
  // front() is the row marked as the answer, and each other row's extra is a percentage over it:
  // 1.10 against 1.00 prints «+10,0 %». front() needs at least one alternative.
  const double least = r.Alternatives.front().Cost.CostPerM;
  for (std::size_t i = 0; i < r.Alternatives.size(); ++i) {
    const codecheck::DesignAlternative& a = r.Alternatives[i];
    const codecheck::GivenSection& s = a.Section;
    rows.push_back(
        {i == 0 ? "→" : "", RoundStr(s.WidthMm, 0, sep) + " × " + RoundStr(s.HeightMm, 0, sep),
         BarsText(s),
         std::to_string(s.StirrupLegs) + " ⌀" + std::to_string(s.StirrupDiameterMm) + " шаг " +
             RoundStr(s.StirrupStepMm, 0, sep),
         RoundStr(a.Cost.ConcreteM3PerM, 3, sep), RoundStr(a.Cost.SteelKgPerM, 1, sep),
         RoundStr(a.Cost.CostPerM, 3, sep),
         i == 0 ? "ответ"
                : "+" + RoundStr(100 * (a.Cost.CostPerM / least - 1), 1, sep) + " %"});
  }
  // Widths are measured in shown characters; each cell is padded to its column's widest plus two
  // spaces, and the last column is not padded.
  std::vector<std::size_t> widths(rows.front().size(), 0);
  for (const auto& row : rows)
    for (std::size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], Shown(row[c]));
  out << "Варианты: самое дешевое сечение каждой высоты, по стоимости\n";
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      if (c + 1 < row.size())
        line += std::string(widths[c] - Shown(row[c]) + 2, ' ');
    }
    out << line << '\n';
  }
}

// Builds {design, alternatives, check}: the chosen section with bars_per_row from the check's
// figures, each alternative with bar_rows from its own section, and the check as CheckJson gives
// it.
nlohmann::ordered_json DesignJson(const codecheck::DesignResult& r) {
  const codecheck::GivenSection& s = r.Section;
  const codecheck::CheckFigures& f = r.Check.Figures;
  nlohmann::ordered_json d;
  d["b_mm"] = s.WidthMm;
  d["h_mm"] = s.HeightMm;
  d["bar_count"] = s.BarCount;
  d["bar_diameter_mm"] = s.BarDiameterMm;
  auto perRow = nlohmann::ordered_json::array();
  // bars_per_row has RowCount entries, so one row gives a one-element array.
  for (int row = 0; row < f.RowCount; ++row)
    perRow.push_back(f.BarsPerRow[static_cast<std::size_t>(row)]);
  d["bars_per_row"] = perRow;
  d["stirrup_legs"] = s.StirrupLegs;
  d["stirrup_diameter_mm"] = s.StirrupDiameterMm;
  d["stirrup_step_mm"] = s.StirrupStepMm;
  AddTopBars(s, d);
  d["concrete_m3_per_m"] = r.Cost.ConcreteM3PerM;
  d["formwork_m2_per_m"] = r.Cost.FormworkM2PerM;
  d["steel_kg_per_m"] = r.Cost.SteelKgPerM;
  d["cost_per_m"] = r.Cost.CostPerM;
  d["candidates_examined"] = r.CandidatesExamined;
  nlohmann::ordered_json j;
  j["design"] = d;
  auto alternatives = nlohmann::ordered_json::array();
  for (const codecheck::DesignAlternative& a : r.Alternatives) {
    const codecheck::GivenSection& as = a.Section;
    nlohmann::ordered_json o;
    o["b_mm"] = as.WidthMm;
    o["h_mm"] = as.HeightMm;
    o["bar_count"] = as.BarCount;
    o["bar_diameter_mm"] = as.BarDiameterMm;
    o["bar_rows"] = as.Rows == codecheck::BarRows::Two ? 2 : 1;
    o["stirrup_legs"] = as.StirrupLegs;
    o["stirrup_diameter_mm"] = as.StirrupDiameterMm;
    o["stirrup_step_mm"] = as.StirrupStepMm;
    AddTopBars(as, o);
    o["concrete_m3_per_m"] = a.Cost.ConcreteM3PerM;
    o["formwork_m2_per_m"] = a.Cost.FormworkM2PerM;
    o["steel_kg_per_m"] = a.Cost.SteelKgPerM;
    o["cost_per_m"] = a.Cost.CostPerM;
    alternatives.push_back(o);
  }
  j["alternatives"] = alternatives;
  j["check"] = CheckJson(s, r.Check);
  return j;
}

int RunDesign(const DesignTexts& o, bool json, std::ostream& out, std::ostream& err) {
  // Reading comes first and may throw UsageError before anything is computed or written.
  const DesignReading r = ReadDesign(o);
  const DesignOrError design = DesignOf(r);
  // A JSON object for --json, a line on stderr otherwise.
  if (!design.Result) {
    if (json)
      out << JsonText({{"error", design.Error}}) << '\n';
    else
      err << design.Error << '\n';
    return design.Exit;
  }
  const codecheck::DesignResult& result = *design.Result;
  if (json) {
    out << JsonText(DesignJson(result)) << '\n';
    return 0;
  }
  WriteDesign(result, r.options, out);
  // The text table shows only when more than one alternative was asked; JSON lists r.Alternatives
  // regardless.
  if (r.options.Alternatives > 1)
    WriteAlternatives(result, r.options.Separator, out);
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
  // Shared so the returned closure keeps the options alive after AddDesignCommand returns; CLI11
  // writes into them during parsing through the references bound below.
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
