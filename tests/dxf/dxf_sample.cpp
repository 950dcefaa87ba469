// Writes the DXF of a crossbar's working drawing and what a reader must
// find in it: the layers, the paper's texts, the beam's and the section's
// sizes, the views' scales and places on the sheet, and each bar of the
// section where the check's layout puts it. readback.py reads both.
// Usage: dxf_sample CASE OUT.dxf OUT.json [TITLE]
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "codecheck/check.h"
#include "codecheck/from_design.h"
#include "drawings/cad_sheet.h"
#include "dxf/dxf_writer.h"
#include "report/run.h"

using namespace rigel;

namespace {

codecheck::GivenSection Case(const std::string& name) {
  if (name == "deep") {
    codecheck::GivenSection g;
    g.WidthMm = 400;
    g.HeightMm = 1200;
    g.BarCount = 8;
    g.BarDiameterMm = 25;
    g.Rows = codecheck::BarRows::Two;
    g.StirrupLegs = 4;
    g.StirrupDiameterMm = 10;
    g.StirrupStepMm = 100;
    g.LengthCm = 900;
    return g;
  }
  const bool two = name == "two_rows";
  TRigelState state;
  SetRows(state, two);
  TRigelInput input;
  return codecheck::FromDesign(input, RunCalculation(input, state), two,
                               section::Exposure::Indoor);
}

nlohmann::json BoxJson(const drawings::Box& b) { return {b.X0, b.Y0, b.X1, b.Y1}; }

} // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::cerr << "usage: dxf_sample CASE OUT.dxf OUT.json [TITLE]\n";
    return 2;
  }
  // "deep_tied": the deep section with closed stirrups.
  std::string name = argv[1];
  drawings::ElementOptions options;
  if (const std::size_t at = name.find("_tied"); at != std::string::npos) {
    name.erase(at);
    options.Cage = drawings::CageKind::Tied;
  }
  const drawings::Reinforcement r = drawings::ReinforcementOf(Case(name), ",", options);
  const drawings::PartsList parts = drawings::PartsListOf(r);
  drawings::TitleFields fields{"Объект «Север»", "2025-017-КЖ", "Ригель Р-1",
                               "Иванов",         "Петров",      "05.25"};
  if (argc == 5)
    fields.Title = argv[4];
  const drawings::CadSheet cad = drawings::CadSheetOf(r, parts, fields, ",");
  std::ofstream(argv[2], std::ios::binary) << dxf::DxfOf(cad);

  nlohmann::json j;
  for (auto layer : {drawing::Layer::Outline, drawing::Layer::Rebar, drawing::Layer::Dimension,
                     drawing::Layer::Text, drawing::Layer::Frame})
    j["layers"].push_back(std::string(dxf::LayerName(layer)));
  auto& texts = j["texts"];
  // The parts list's rows as it shows them: the cages, the loose bars, each
  // cage's own.
  const auto rows = [&](const std::vector<drawings::PartsListRow>& list) {
    for (const drawings::PartsListRow& row : list) {
      texts.push_back(std::to_string(row.Bar.Pos));
      texts.push_back(drawings::BarName(row.Bar));
      texts.push_back(std::to_string(row.Bar.Count));
      texts.push_back(drawings::DecimalText(row.UnitCentiKg, 2, ","));
    }
  };
  rows(parts.Loose);
  for (const drawings::CageRow& c : parts.Cages) {
    texts.push_back(drawings::CageMark(c.Unit.Number));
    texts.push_back(drawings::CageName(c.Unit));
    texts.push_back(std::to_string(c.Unit.Count));
    texts.push_back(drawings::DecimalText(c.UnitCentiKg, 2, ","));
    rows(c.Parts);
  }
  if (!parts.Cages.empty())
    texts.push_back("Сборочные единицы");
  if (!parts.Loose.empty())
    texts.push_back("Детали");
  for (const char* t : {"Спецификация", "Поз.", "Обозначение", "Наименование", "Кол.",
                        "Примечание", "Материалы", "ГОСТ 34028-2016", "ГОСТ 26633-2015", "м³"})
    texts.push_back(t);
  texts.push_back("Бетон тяжелый класса " +
                  std::string(codecheck::ConcreteOf(parts.Concrete).Name));
  texts.push_back(drawings::DecimalText(parts.ConcreteCentiM3, 2, ","));
  for (const std::string* f :
       {&fields.Object, &fields.Code, &fields.Author, &fields.Checker, &fields.Date})
    texts.push_back(*f);
  if (argc == 4)
    texts.push_back(fields.Title);

  j["beam"] = {{"l", r.LengthMm}, {"h", r.HeightMm}, {"b", r.WidthMm}};
  j["zones"] = r.Zones.StationsMm().size();
  for (const drawings::CadView& v : cad.Views)
    j["views"].push_back({{"scale", v.Scale},
                          {"on_sheet", BoxJson(v.OnSheet)},
                          {"origin", {v.OriginX, v.OriginY}}});

  // The check's own layout, not the drawing's rounding of it: a bar may
  // stand half a millimetre off it either way.
  const drawings::CadView& section = cad.Views.at(1);
  const section::SectionLayout layout = codecheck::LayoutOf(r.Section);
  for (const section::BarPosition& p : layout.Bars)
    j["bars"].push_back({{"x", section.OriginX + p.XMm},
                         {"y", section.OriginY + p.YMm},
                         {"r", r.Section.BarDiameterMm / 2.0}});
  for (const auto* set : {&r.Top, &r.Side})
    for (const drawings::BarPoint& b : *set)
      j["bars"].push_back({{"x", section.OriginX + b.XMm},
                           {"y", section.OriginY + b.YMm},
                           {"r", b.DiameterMm / 2.0}});
  j["tolerance"] = 0.5 + 1e-6;
  j["sheet"] = {drawings::kSheetWidthMm, drawings::kSheetHeightMm};
  std::ofstream(argv[3]) << j.dump(1);
  return 0;
}
