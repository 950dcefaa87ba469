#include "drawings/parts_tables.h"

#include <iterator>
#include <string>

#include "drawings/table.h"

namespace rigel::drawings {

namespace {

using namespace rigel::drawing;

constexpr double kNameMm = 8; // the table's name above it
// Form 7: Поз., Обозначение, Наименование, Кол., Масса ед., Примечание.
constexpr double kPartsColumns[] = {15, 60, 65, 10, 15, 20};
constexpr double kPartsHeaderMm = 15;
constexpr double kPartsRowMm = 8;
constexpr double kTableNameTextMm = 5;

constexpr double kMarkColumnMm = 25;
constexpr double kMassColumnMm = 15;
constexpr double kScheduleHeaderRowMm = 6;
constexpr double kScheduleRowMm = 8;

void Name(std::vector<Item>& out, double width, const std::string& name) {
  out.push_back(Text{width / 2, kNameMm - 2, name, kTableNameTextMm, Anchor::Middle});
}

// The grid: the outline and the header's lower rule thick, the rest thin.
void Grid(std::vector<Item>& out, double y0, double width, double headerMm,
          const std::vector<double>& rowsBelow, const std::vector<double>& columns) {
  const double y1 = y0 + headerMm;
  double bottom = y1;
  for (double r : rowsBelow)
    bottom += r;
  Rule(out, 0, y0, width, y0, kThickMm);
  Rule(out, 0, y1, width, y1, kThickMm);
  Rule(out, 0, bottom, width, bottom, kThickMm);
  double y = y1;
  for (std::size_t i = 0; i + 1 < rowsBelow.size(); ++i) {
    y += rowsBelow[i];
    Rule(out, 0, y, width, y);
  }
  double x = 0;
  Rule(out, 0, y0, 0, bottom, kThickMm);
  for (double c : columns) {
    x += c;
    Rule(out, x, y0, x, bottom, kThickMm);
  }
}

} // namespace

Drawing DrawPartsList(const PartsList& parts, std::string_view sep) {
  Drawing dwg;
  std::vector<Item>& out = dwg.Items;
  double width = 0;
  std::vector<double> left;
  for (double c : kPartsColumns) {
    left.push_back(width);
    width += c;
  }
  const auto col = [&](std::size_t i) { return left[i]; };
  const auto w = [&](std::size_t i) { return kPartsColumns[i]; };
  Name(out, width, "Спецификация");

  const double y0 = kNameMm;
  CellText(out, col(0), y0, w(0), kPartsHeaderMm, "Поз.");
  CellText(out, col(1), y0, w(1), kPartsHeaderMm, "Обозначение");
  CellText(out, col(2), y0, w(2), kPartsHeaderMm, "Наименование");
  CellText(out, col(3), y0, w(3), kPartsHeaderMm, "Кол.");
  CellLines(out, col(4), y0, w(4), kPartsHeaderMm, "Масса", "ед., кг");
  CellText(out, col(5), y0, w(5), kPartsHeaderMm, "Примечание");

  std::vector<double> rows;
  double y = y0 + kPartsHeaderMm;
  const auto row = [&]() {
    rows.push_back(kPartsRowMm);
    const double top = y;
    y += kPartsRowMm;
    return top;
  };
  const auto heading = [&](const std::string& text) {
    const double top = row();
    CellText(out, col(2), top, w(2), kPartsRowMm, text);
  };
  const auto bar = [&](const PartsListRow& r) {
    const double top = row();
    CellText(out, col(0), top, w(0), kPartsRowMm, std::to_string(r.Bar.Pos));
    CellText(out, col(1), top, w(1), kPartsRowMm, std::string(kBarStandard), Anchor::Start);
    CellText(out, col(2), top, w(2), kPartsRowMm, BarName(r.Bar), Anchor::Start);
    CellText(out, col(3), top, w(3), kPartsRowMm, std::to_string(r.Bar.Count));
    CellText(out, col(4), top, w(4), kPartsRowMm, DecimalText(r.UnitCentiKg, 2, sep));
  };
  if (!parts.Cages.empty()) {
    heading("Сборочные единицы");
    for (const CageRow& c : parts.Cages) {
      const double top = row();
      CellText(out, col(0), top, w(0), kPartsRowMm, CageMark(c.Unit.Number));
      CellText(out, col(2), top, w(2), kPartsRowMm, CageName(c.Unit), Anchor::Start);
      CellText(out, col(3), top, w(3), kPartsRowMm, std::to_string(c.Unit.Count));
      CellText(out, col(4), top, w(4), kPartsRowMm, DecimalText(c.UnitCentiKg, 2, sep));
    }
  }
  if (!parts.Loose.empty())
    heading("Детали");
  for (const PartsListRow& r : parts.Loose)
    bar(r);
  heading("Материалы");
  const double top = row();
  CellText(out, col(1), top, w(1), kPartsRowMm, std::string(kConcreteStandard), Anchor::Start);
  CellText(out, col(2), top, w(2), kPartsRowMm,
           "Бетон тяжелый класса " + std::string(codecheck::ConcreteOf(parts.Concrete).Name),
           Anchor::Start);
  CellText(out, col(3), top, w(3), kPartsRowMm, DecimalText(parts.ConcreteCentiM3, 2, sep));
  CellText(out, col(5), top, w(5), kPartsRowMm, "м³");
  // Each cage's own bars under its name.
  for (const CageRow& c : parts.Cages) {
    heading(CageName(c.Unit));
    for (const PartsListRow& r : c.Parts)
      bar(r);
  }

  Grid(out, y0, width, kPartsHeaderMm, rows,
       {std::begin(kPartsColumns), std::end(kPartsColumns)});
  dwg.WidthMm = width;
  dwg.HeightMm = y;
  return dwg;
}

Drawing DrawSchedule(const Schedule& s, std::string_view mark, std::string_view sep) {
  Drawing dwg;
  std::vector<Item>& out = dwg.Items;
  double width = kMarkColumnMm;
  for (const ScheduleSteel& steel : s.Steels)
    width += kMassColumnMm * static_cast<double>(steel.Cells.size() + 1);
  width += kMassColumnMm;
  Name(out, width, "Ведомость расхода стали, кг");

  const double y0 = kNameMm;
  const double r = kScheduleHeaderRowMm;
  const double header = 5 * r;
  const double steelsX0 = kMarkColumnMm, steelsX1 = width - kMassColumnMm;
  CellLines(out, 0, y0, kMarkColumnMm, header, "Марка", "элемента");
  CellText(out, steelsX1, y0, kMassColumnMm, header, "Всего");
  CellText(out, steelsX0, y0, steelsX1 - steelsX0, r, "Изделия арматурные");
  CellText(out, steelsX0, y0 + r, steelsX1 - steelsX0, r, "Арматура класса");
  Rule(out, steelsX0, y0 + r, steelsX1, y0 + r);
  Rule(out, steelsX0, y0 + 2 * r, steelsX1, y0 + 2 * r);
  Rule(out, steelsX0, y0 + 3 * r, steelsX1, y0 + 3 * r);
  Rule(out, steelsX0, y0 + 4 * r, steelsX1, y0 + 4 * r);

  const double data = y0 + header;
  CellText(out, 0, data, kMarkColumnMm, kScheduleRowMm, std::string(mark));
  double x = steelsX0;
  std::vector<double> columns{kMarkColumnMm};
  for (const ScheduleSteel& steel : s.Steels) {
    const double span = kMassColumnMm * static_cast<double>(steel.Cells.size() + 1);
    CellText(out, x, y0 + 2 * r, span, r, std::string(codecheck::SteelOf(steel.Grade).Name));
    CellText(out, x, y0 + 3 * r, span, r, std::string(kBarStandard));
    for (const ScheduleCell& cell : steel.Cells) {
      CellText(out, x, y0 + 4 * r, kMassColumnMm, r, "Ø" + std::to_string(cell.DiameterMm));
      CellText(out, x, data, kMassColumnMm, kScheduleRowMm, DecimalText(cell.DeciKg, 1, sep));
      Rule(out, x, y0 + 4 * r, x, data + kScheduleRowMm);
      x += kMassColumnMm;
      columns.push_back(kMassColumnMm);
    }
    CellText(out, x, y0 + 4 * r, kMassColumnMm, r, "Итого");
    CellText(out, x, data, kMassColumnMm, kScheduleRowMm,
             DecimalText(steel.TotalDeciKg, 1, sep));
    Rule(out, x, y0 + 4 * r, x, data + kScheduleRowMm);
    x += kMassColumnMm;
    Rule(out, x, y0 + 2 * r, x, data + kScheduleRowMm, kThickMm);
  }
  CellText(out, steelsX1, data, kMassColumnMm, kScheduleRowMm,
           DecimalText(s.AllDeciKg, 1, sep));

  // The outline and the two long rules thick.
  Rule(out, 0, y0, width, y0, kThickMm);
  Rule(out, 0, data, width, data, kThickMm);
  Rule(out, 0, data + kScheduleRowMm, width, data + kScheduleRowMm, kThickMm);
  Rule(out, 0, y0, 0, data + kScheduleRowMm, kThickMm);
  Rule(out, steelsX0, y0, steelsX0, data + kScheduleRowMm, kThickMm);
  Rule(out, steelsX1, y0, steelsX1, data + kScheduleRowMm, kThickMm);
  Rule(out, width, y0, width, data + kScheduleRowMm, kThickMm);
  dwg.WidthMm = width;
  dwg.HeightMm = data + kScheduleRowMm;
  return dwg;
}

} // namespace rigel::drawings
