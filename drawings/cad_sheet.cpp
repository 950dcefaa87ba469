#include "drawings/cad_sheet.h"

#include <cmath>
#include <type_traits>
#include <variant>

#include "drawings/cross_section.h"
#include "drawings/elevation.h"
#include "drawings/unit_views.h"

namespace rigel::drawings {

namespace {

using namespace rigel::drawing;

constexpr double kViewsApartMm = 1000; // model mm between the views' windows
constexpr double kRoundMm = 100;       // the section's origin on a round figure
// Readers without layouts (LibreCAD) show the paper's items in model space
// too, over its first 420 x 297 mm: the views keep to the right of them.
constexpr double kClearOfPaperMm = 500;
constexpr double kStartRoundMm = 1000;

// From a view's paper (y down, from its corner) to model space (y up).
struct ToModel {
  double Scale = 1;
  PaperPoint Origin; // the element's origin on the view's paper
  double Dx = 0, Dy = 0;

  double X(double px) const { return (px - Origin.X) * Scale + Dx; }
  double Y(double py) const { return (Origin.Y - py) * Scale + Dy; }
  double Len(double mm) const { return mm * Scale; }
};

Item Moved(Item item, const ToModel& m) {
  std::visit(
      [&](auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, Line>) {
          e = {m.X(e.X1), m.Y(e.Y1), m.X(e.X2), m.Y(e.Y2), e.Pen, e.Role};
        } else if constexpr (std::is_same_v<E, Rect>) {
          const double x = m.X(e.X), y = m.Y(e.Y + e.H);
          e.X = x, e.Y = y, e.W = m.Len(e.W), e.H = m.Len(e.H), e.CornerMm = m.Len(e.CornerMm);
        } else if constexpr (std::is_same_v<E, Circle>) {
          e.Cx = m.X(e.Cx), e.Cy = m.Y(e.Cy), e.R = m.Len(e.R);
        } else {
          e.X = m.X(e.X), e.Y = m.Y(e.Y), e.SizeMm = m.Len(e.SizeMm);
        }
      },
      item);
  return item;
}

LinearDimension Moved(LinearDimension d, const ToModel& m) {
  if (d.Vertical) {
    d.A = m.Y(d.A), d.B = m.Y(d.B), d.TextAlong = m.Y(d.TextAlong);
    d.FromA = m.X(d.FromA), d.FromB = m.X(d.FromB), d.At = m.X(d.At);
    d.TextAcross = m.X(d.TextAcross);
  } else {
    d.A = m.X(d.A), d.B = m.X(d.B), d.TextAlong = m.X(d.TextAlong);
    d.FromA = m.Y(d.FromA), d.FromB = m.Y(d.FromB), d.At = m.Y(d.At);
    d.TextAcross = m.Y(d.TextAcross);
  }
  return d;
}

CadView ViewOf(std::string name, int scale, const Box& onSheet, const Drawing& view,
               const std::vector<LinearDimension>& dims, const ToModel& m) {
  CadView v;
  v.Name = std::move(name);
  v.Scale = scale;
  v.OnSheet = onSheet;
  v.OriginX = m.Dx, v.OriginY = m.Dy;
  v.ModelBox = {m.X(0), m.Y(view.HeightMm), m.X(view.WidthMm), m.Y(0)};
  for (const Item& item : view.Items)
    v.Items.push_back(Moved(item, m));
  for (const LinearDimension& d : dims)
    v.Dimensions.push_back(Moved(d, m));
  return v;
}

} // namespace

CadSheet CadSheetOf(const Reinforcement& r, const PartsList& parts, const TitleFields& fields,
                    std::string_view separator) {
  const Sheet sheet = DrawSheet(r, parts, fields, separator);
  CadSheet cad;
  cad.Paper.WidthMm = sheet.Drawing.WidthMm;
  cad.Paper.HeightMm = sheet.Drawing.HeightMm;
  cad.Paper.Items = sheet.PaperItems;

  const SheetPlan& plan = sheet.Plan;
  std::vector<LinearDimension> dims;
  const Drawing elevation = DrawElevation(r, plan.ElevationScale, &dims);
  ToModel e{static_cast<double>(plan.ElevationScale),
            ElevationPoint(r, plan.ElevationScale, 0, 0)};
  e.Dx =
      std::ceil((cad.Paper.WidthMm + kClearOfPaperMm - e.X(0)) / kStartRoundMm) * kStartRoundMm;
  cad.Views.push_back(ViewOf("Фасад", plan.ElevationScale, plan.Elevation, elevation, dims, e));

  // The section under the elevation's window, its corner on round figures.
  dims.clear();
  const Drawing section = DrawCrossSection(r, plan.SectionScale, &dims);
  ToModel s{static_cast<double>(plan.SectionScale), SectionPoint(r, plan.SectionScale, 0, 0)};
  const double top = s.Y(0) - s.Dy; // the window's top above the section's corner
  const double left = s.X(0) - s.Dx;
  s.Dx = std::round((cad.Views.front().ModelBox.X0 - left) / kRoundMm) * kRoundMm;
  s.Dy =
      std::floor((cad.Views.front().ModelBox.Y0 - kViewsApartMm - top) / kRoundMm) * kRoundMm;
  cad.Views.push_back(ViewOf("1–1", plan.SectionScale, plan.Section, section, dims, s));

  // The units' views in a row right of the section's window, each with its
  // own origin on round figures at the section's.
  std::vector<std::vector<LinearDimension>> unitDims;
  const std::vector<Drawing> units = UnitViews(r, plan.UnitScale, &unitDims);
  const std::vector<Position> shapes = Shapes(r);
  double nextX = cad.Views.back().ModelBox.X1 + kViewsApartMm;
  for (std::size_t i = 0; i < units.size() && i < plan.Units.size(); ++i) {
    const bool cage = i < r.Cages.size();
    const Position* shape = cage ? nullptr : &shapes[i - r.Cages.size()];
    ToModel u{static_cast<double>(plan.UnitScale),
              cage ? CagePoint(r, plan.UnitScale, 0, 0)
                   : ShapePoint(*shape, plan.UnitScale, 0, 0)};
    u.Dx = std::ceil((nextX - u.X(0)) / kRoundMm) * kRoundMm;
    u.Dy = s.Dy;
    const std::string name =
        cage ? CageMark(r.Cages[i].Number) : "Поз. " + std::to_string(shape->Pos);
    cad.Views.push_back(ViewOf(name, plan.UnitScale, plan.Units[i], units[i], unitDims[i], u));
    nextX = cad.Views.back().ModelBox.X1 + kViewsApartMm;
  }
  return cad;
}

} // namespace rigel::drawings
