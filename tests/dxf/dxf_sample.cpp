// Writes the DXF of a crossbar's sheet and what a reader must find in it:
// the layers, the parts list's texts, the frame, and each bar of the
// section where the check's layout puts it. readback.py reads both.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "codecheck/check.h"
#include "codecheck/from_design.h"
#include "drawings/cross_section.h"
#include "drawings/sheet.h"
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

} // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: dxf_sample CASE OUT.dxf OUT.json\n";
    return 2;
  }
  const drawings::Reinforcement r = drawings::ReinforcementOf(Case(argv[1]), ",");
  const drawings::PartsList parts = drawings::PartsListOf(r);
  const drawings::TitleFields fields{"Объект «Север»", "2025-017-КЖ", "Ригель Р-1",
                                     "Иванов",         "Петров",      "05.25"};
  const drawings::Sheet sheet = drawings::DrawSheet(r, parts, fields, ",");
  std::ofstream(argv[2], std::ios::binary) << dxf::DxfOf(sheet.Drawing);

  nlohmann::json j;
  for (auto layer : {drawing::Layer::Outline, drawing::Layer::Rebar, drawing::Layer::Dimension,
                     drawing::Layer::Text, drawing::Layer::Frame})
    j["layers"].push_back(std::string(dxf::LayerName(layer)));
  auto& texts = j["texts"];
  for (const drawings::PartsListRow& row : parts.Rows) {
    texts.push_back(std::to_string(row.Bar.Pos));
    texts.push_back(drawings::BarName(row.Bar));
    texts.push_back(std::to_string(row.Bar.Count));
    texts.push_back(drawings::DecimalText(row.UnitCentiKg, 2, ","));
  }
  for (const char* t :
       {"Спецификация", "Поз.", "Обозначение", "Наименование", "Кол.", "Примечание", "Детали",
        "Материалы", "ГОСТ 34028-2016", "ГОСТ 26633-2015", "м³"})
    texts.push_back(t);
  texts.push_back("Бетон тяжелый класса " +
                  std::string(codecheck::ConcreteOf(parts.Concrete).Name));
  texts.push_back(drawings::DecimalText(parts.ConcreteCentiM3, 2, ","));
  for (const std::string* f : {&fields.Object, &fields.Code, &fields.Title, &fields.Author,
                               &fields.Checker, &fields.Date})
    texts.push_back(*f);

  // The check's own layout, not the drawing's rounding of it: a bar may
  // stand half a millimetre of the section off it either way.
  const int scale = sheet.Plan.SectionScale;
  const section::SectionLayout layout = codecheck::LayoutOf(r.Section);
  for (const section::BarPosition& p : layout.Bars) {
    const drawings::PaperPoint at = drawings::SectionPoint(r, scale, p.XMm, p.YMm);
    j["bars"].push_back({{"x", sheet.Plan.Section.X0 + at.X},
                         {"y", drawings::kSheetHeightMm - (sheet.Plan.Section.Y0 + at.Y)},
                         {"r", r.Section.BarDiameterMm / 2.0 / scale}});
  }
  for (const auto* set : {&r.Top, &r.Side})
    for (const drawings::BarPoint& b : *set) {
      const drawings::PaperPoint at = drawings::SectionPoint(r, scale, b.XMm, b.YMm);
      j["bars"].push_back({{"x", sheet.Plan.Section.X0 + at.X},
                           {"y", drawings::kSheetHeightMm - (sheet.Plan.Section.Y0 + at.Y)},
                           {"r", b.DiameterMm / 2.0 / scale}});
    }
  j["tolerance"] = 0.5 / scale + 1e-6;
  j["sheet"] = {drawings::kSheetWidthMm, drawings::kSheetHeightMm};
  std::ofstream(argv[3]) << j.dump(1);
  return 0;
}
