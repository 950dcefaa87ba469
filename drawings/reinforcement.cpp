#include "drawings/reinforcement.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "codecheck/check.h"
#include "drawings/user_text.h"
#include "engine/bars.h"
#include "engine/format.h"
#include "section/exposure.h"

namespace rigel::drawings {

namespace {

using codecheck::Steel;

int RoundMm(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// A centre to the whole millimetre from the nearer face, so that bars laid
// symmetrically stay so.
double FromNearerFace(double x, int width) {
  return x <= width / 2.0 ? RoundMm(x) : width - RoundMm(width - x);
}

int CeilDiv(int n, int d) { return (n + d - 1) / d; }

std::string Mm(double v, std::string_view sep) { return RoundStr(v, 0, sep); }

// The legs, each against a bar of the lower row: the outer two outside the
// outer bars at the stirrups' cover, the others beside a bar of their own
// nearest where even spacing would put them, on the side towards the
// nearer face, whole mm clear of it.
void PlaceLegs(Reinforcement& r, std::string_view sep) {
  const int legs = r.Section.StirrupLegs;
  const double dw = r.Section.StirrupDiameterMm;
  // A stirrup narrower than its legs side by side cannot be bent (the
  // original method's smallest sections, 51 mm wide under 40 mm of cover):
  // the legs stand side by side about the middle, as they would have to,
  // and the finding says how wide the section must be.
  const double needMm = 2.0 * r.StirrupCoverMm + legs * dw;
  if (legs >= 1 && needMm > r.WidthMm) {
    for (int i = 0; i < legs; ++i)
      r.Legs.push_back(r.WidthMm / 2.0 + (i - (legs - 1) / 2.0) * dw);
    section::Finding f{"stirrup_legs", "10.3.5", needMm, static_cast<double>(r.WidthMm),
                       false,          {}};
    f.Text = "Поперечные стержни не помещаются в ширину сечения: ветвям Ø" +
             std::to_string(static_cast<int>(dw)) + " (" + std::to_string(legs) +
             " шт.) с защитным слоем " + Mm(r.StirrupCoverMm, sep) + " мм нужно " +
             Mm(needMm, sep) + " мм при b = " + Mm(r.WidthMm, sep) + " мм";
    r.Findings.push_back(f);
    return;
  }
  const std::size_t lower =
      r.Layout.Rows.empty()
          ? r.Bottom.size()
          : std::min(r.Bottom.size(), static_cast<std::size_t>(r.Layout.Rows.front().Count));
  const double outerL = r.StirrupCoverMm + dw / 2;
  const double outerR = r.WidthMm - outerL;
  // Where a leg may stand against the bar: on the side towards the nearer
  // face, else the other, clear of every bottom bar (an upper row's may
  // stand elsewhere); none when both are taken.
  const auto clear = [&](double x) {
    for (const BarPoint& b : r.Bottom)
      if (std::abs(b.XMm - x) < b.DiameterMm / 2.0 + dw / 2 - 1e-9)
        return false;
    return x - dw / 2 >= r.StirrupCoverMm && x + dw / 2 <= r.WidthMm - r.StirrupCoverMm;
  };
  const auto beside = [&](const BarPoint& b) -> std::optional<double> {
    const double reach = b.DiameterMm / 2.0 + dw / 2;
    const double left = std::floor(b.XMm - reach), right = std::ceil(b.XMm + reach);
    const bool leftFirst = b.XMm <= r.WidthMm / 2.0;
    for (double x : {leftFirst ? left : right, leftFirst ? right : left})
      if (clear(x))
        return x;
    return std::nullopt;
  };
  std::vector<double> spots; // a middle leg's place by each bar that has one
  std::vector<double> ideal;
  const auto spotsAmong = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
      if (const std::optional<double> x = beside(r.Bottom[i]))
        spots.push_back(*x);
  };
  if (legs >= 2 && lower >= 2) {
    r.Legs = {outerL, outerR};
    spotsAmong(1, lower - 1);
    for (int i = 1; i < legs - 1; ++i)
      ideal.push_back(outerL + i * (outerR - outerL) / (legs - 1));
  } else if (legs >= 1 && lower >= 1) {
    spotsAmong(0, lower);
    ideal.push_back(r.WidthMm / 2.0);
  }
  const std::size_t k = std::min(ideal.size(), spots.size()), n = spots.size();
  std::size_t from = 0;
  for (std::size_t i = 0; i < k; ++i) {
    // Leave enough bars to the right for the legs still to come.
    std::size_t best = from;
    for (std::size_t j = from; j + (k - i) <= n; ++j)
      if (std::abs(spots[j] - ideal[i]) < std::abs(spots[best] - ideal[i]))
        best = j;
    r.Legs.push_back(spots[best]);
    from = best + 1;
  }
  std::sort(r.Legs.begin(), r.Legs.end());

  const int placed = static_cast<int>(r.Legs.size());
  section::Finding f{
      "stirrup_legs", "10.3.5", static_cast<double>(placed), static_cast<double>(legs),
      placed == legs, {}};
  f.Text = f.Ok ? "Поперечные стержни: " + std::to_string(legs) +
                      " ветви, каждая у своего стержня нижнего ряда"
                : "Поперечные стержни: из " + std::to_string(legs) +
                      " ветвей у стержней нижнего ряда помещается " + std::to_string(placed) +
                      "; расставьте стержни или ветви иначе";
  r.Findings.push_back(f);
}

// One top bar beside each leg's top: inside the outer legs, to the right of
// an inner one unless a bar or a leg is there.
void PlaceTopBars(Reinforcement& r, int pos) {
  const double dw = r.Section.StirrupDiameterMm;
  const int dt = TopBarDiameterMm(r.Section.StirrupDiameterMm);
  const double y = r.HeightMm - r.TopCoverMm - dt / 2.0;
  const double beside = dw / 2 + dt / 2.0;
  const auto clear = [&](double x) {
    for (const BarPoint& t : r.Top)
      if (std::abs(t.XMm - x) < dt)
        return false;
    for (double leg : r.Legs)
      if (std::abs(leg - x) < beside)
        return false;
    return x - dt / 2.0 >= r.StirrupCoverMm && x + dt / 2.0 <= r.WidthMm - r.StirrupCoverMm;
  };
  for (double leg : r.Legs) {
    const double right = leg + beside, left = leg - beside;
    const bool rightFirst = leg < r.WidthMm / 2.0;
    double x = rightFirst ? right : left;
    if (!clear(x))
      x = rightFirst ? left : right;
    r.Top.push_back({x, y, dt, pos});
  }
  std::sort(r.Top.begin(), r.Top.end(),
            [](const BarPoint& a, const BarPoint& b) { return a.XMm < b.XMm; });
}

// Side bars for h > 700 mm (SP 63.13330.2018, 10.3.8): at each face, no more
// than 400 mm apart up the height, each of 0.1 % of the concrete strip
// between them, half the width wide but no more than 200 mm.
void PlaceSideBars(Reinforcement& r, int pos, std::string_view sep) {
  if (r.HeightMm <= kSideBarsFromMm || r.Top.empty() || r.Bottom.empty())
    return;
  double yLow = 0;
  for (const BarPoint& b : r.Bottom)
    yLow = std::max(yLow, b.YMm);
  const double yTop = r.Top.front().YMm;
  const double gap = yTop - yLow;
  const int between = std::max(0, static_cast<int>(std::ceil(gap / kSideSpacingMm)) - 1);
  if (between == 0)
    return;
  const double spacing = gap / (between + 1);
  const double strip = std::min(r.WidthMm / 2.0, kSideStripMm);
  const double need = kSideBarRatio * spacing * strip;
  int ds = 0;
  double area = 0;
  for (const BarRow& row : kBarAssortment)
    if (row.DiameterMm >= kMinSideDiameterMm && row.AreaMm2 >= need) {
      ds = row.DiameterMm;
      area = row.AreaMm2;
      break;
    }
  const double dw = r.Section.StirrupDiameterMm;
  const double xl = r.StirrupCoverMm + dw + ds / 2.0;
  std::vector<double> ys;
  for (int k = 1; k <= between; ++k)
    ys.push_back(RoundMm(yLow + k * gap / (between + 1)));
  for (double x : {xl, r.WidthMm - xl})
    for (double y : ys)
      r.Side.push_back({x, y, ds, pos});
  double prev = yLow;
  for (double y : ys) {
    r.SideSpacingMm = std::max(r.SideSpacingMm, RoundMm(y - prev));
    prev = y;
  }
  r.SideSpacingMm = std::max(r.SideSpacingMm, RoundMm(yTop - prev));

  section::Finding f{"side_bars",
                     "10.3.8",
                     static_cast<double>(r.SideSpacingMm),
                     static_cast<double>(kSideSpacingMm),
                     r.SideSpacingMm <= kSideSpacingMm,
                     {}};
  f.Text = "Боковые стержни при h = " + Mm(r.HeightMm, sep) + " мм > 700 мм: по " +
           std::to_string(between) + " Ø" + std::to_string(ds) + " у каждой грани через " +
           Mm(r.SideSpacingMm, sep) + " мм ≤ 400 мм, As = " + RoundStr(area, 1, sep) +
           " мм² ≥ 0,1 % · " + Mm(spacing, sep) + " · " + Mm(strip, sep) + " = " +
           RoundStr(need, 1, sep) + " мм²";
  r.Findings.push_back(f);
}

// One flat cage for each leg: the lower row's bar it stands on, the top bar
// beside it and its legs, all alike (КР-1); the rest of the bottom bars and
// the side bars loose, tied to the cages.
void MakeCages(Reinforcement& r, int stations) {
  const int legs = static_cast<int>(r.Legs.size());
  if (legs > 0)
    r.Cages.push_back({1, legs, {{1, 1}, {2, 1}, {r.TransversePos(), stations}}});
  if (r.Section.BarCount > legs)
    r.Loose.push_back({1, r.Section.BarCount - legs});
  if (!r.Side.empty())
    r.Loose.push_back({3, static_cast<int>(r.Side.size())});
}

// Closed stirrups round the legs from the outside in, a tie for an odd one
// in the middle; each at every station, every bar loose.
void PlaceStirrups(Reinforcement& r, int pos, int stations) {
  const int dw = r.Section.StirrupDiameterMm;
  const int legs = static_cast<int>(r.Legs.size());
  const int height = r.LegLengthMm - dw;
  const int hook = HookMm(dw);
  for (int i = 0; i < legs / 2; ++i) {
    const int width = RoundMm(r.Legs[static_cast<std::size_t>(legs - 1 - i)] -
                              r.Legs[static_cast<std::size_t>(i)]);
    Position p{
        pos++,   BarRole::Hoop, dw, r.Section.StirrupSteel, 2 * (width + height) + 2 * hook,
        stations};
    p.ShapeWidthMm = width;
    p.ShapeHeightMm = height;
    p.HookMm = hook;
    r.Positions.push_back(p);
  }
  if (legs % 2 == 1) {
    Position p{pos, BarRole::Tie, dw, r.Section.StirrupSteel, height + 2 * hook, stations};
    p.ShapeHeightMm = height;
    p.HookMm = hook;
    r.Positions.push_back(p);
  }
  for (const Position& p : r.Positions)
    r.Loose.push_back({p.Pos, p.Count});
}

} // namespace

std::string_view CageName(CageKind cage) { return cage == CageKind::Tied ? "tied" : "welded"; }

std::optional<CageKind> ParseCage(std::string_view name) {
  if (name == "welded")
    return CageKind::Welded;
  if (name == "tied")
    return CageKind::Tied;
  return std::nullopt;
}

std::string ElementMark(const ElementOptions& o) {
  const std::string mark = CleanUserText(o.Mark);
  return mark.empty() ? "Ригель" : mark;
}

std::vector<section::Finding> Failing(const std::vector<section::Finding>& findings) {
  std::vector<section::Finding> out;
  for (const section::Finding& f : findings)
    if (!f.Ok)
      out.push_back(f);
  return out;
}

std::string CageMark(int number) { return "КР-" + std::to_string(number); }

int HookMm(int dw) { return std::max(6 * dw, kMinHookMm); }

bool BearingFits(int bearingMm, int lengthMm) {
  return bearingMm >= 0 && 4 * static_cast<long>(bearingMm) <= lengthMm;
}

std::string_view RoleName(BarRole role) {
  switch (role) {
  case BarRole::Bottom:
    return "bottom";
  case BarRole::Top:
    return "top";
  case BarRole::Side:
    return "side";
  case BarRole::Stirrup:
    return "stirrup";
  case BarRole::Hoop:
    return "closed_stirrup";
  case BarRole::Tie:
    return "tie";
  }
  return "bottom";
}

int TopBarDiameterMm(int stirrupDiameterMm) { return stirrupDiameterMm <= 8 ? 10 : 12; }

std::vector<int> StirrupZones::StationsMm() const {
  std::vector<int> xs{LeftEndMm};
  const auto run = [&](int steps, int step) {
    for (int i = 0; i < steps; ++i)
      xs.push_back(xs.back() + step);
  };
  run(LeftIntervals, StepMm);
  run(MiddleIntervals, 2 * StepMm);
  run(RightIntervals, StepMm);
  return xs;
}

StirrupZones ZonesOf(int l, int s) {
  StirrupZones z;
  z.StepMm = s;
  const int run = l - 2 * kFirstStationMm;
  if (s <= 0 || run < 0) {
    z.LeftEndMm = l / 2;
    z.RightEndMm = l - z.LeftEndMm;
    return z;
  }
  int steps = run / s;                         // U
  const int quarter = l - 4 * kFirstStationMm; // 4 (l/4 - 50)
  const int k = quarter > 0 ? CeilDiv(quarter, 4 * s) : 0;
  const int rest = steps - 2 * k; // W
  if (rest < 0) {
    z.LeftIntervals = z.RightIntervals = steps / 2;
  } else {
    z.LeftIntervals = z.RightIntervals = k;
    z.MiddleIntervals = rest / 2;
  }
  steps = z.LeftIntervals + 2 * z.MiddleIntervals + z.RightIntervals;
  const int ends = l - steps * s;
  z.LeftEndMm = ends / 2;
  z.RightEndMm = ends - z.LeftEndMm;
  return z;
}

Reinforcement ReinforcementOf(const codecheck::GivenSection& s, std::string_view sep,
                              const ElementOptions& options) {
  Reinforcement r;
  r.Options = options;
  r.Section = s;
  r.WidthMm = RoundMm(s.WidthMm);
  r.HeightMm = RoundMm(s.HeightMm);
  r.Section.WidthMm = r.WidthMm;
  r.Section.HeightMm = r.HeightMm;
  r.LengthMm = s.LengthCm * 10;
  r.Layout = codecheck::LayoutOf(r.Section);

  const int d = s.BarDiameterMm;
  const int dw = s.StirrupDiameterMm;
  const int dt = TopBarDiameterMm(dw);
  r.CoverMm = RoundMm(r.Layout.CoverMm);
  r.StirrupCoverMm = r.CoverMm - dw;
  r.TopCoverMm = std::max({section::ExposureCoverMm(s.Where), dt, r.StirrupCoverMm});
  r.BarLengthMm = r.LengthMm - 2 * kEndCoverMm;
  r.LegLengthMm = r.HeightMm - 2 * r.StirrupCoverMm;
  r.LegsWanted = s.StirrupLegs;

  for (const section::BarPosition& p : r.Layout.Bars)
    r.Bottom.push_back(
        {FromNearerFace(p.XMm, r.WidthMm), static_cast<double>(RoundMm(p.YMm)), d, 1});
  if (!r.Layout.BarsFit) {
    section::Finding f{
        "bars_fit", "10.3.5", r.Layout.WidthNeededMm, static_cast<double>(r.WidthMm),
        false,      {}};
    f.Text = "Нижние стержни не помещаются в ширину сечения: нужно " +
             Mm(r.Layout.WidthNeededMm, sep) + " мм при b = " + Mm(r.WidthMm, sep) + " мм";
    r.Findings.push_back(f);
  }

  PlaceLegs(r, sep);
  PlaceTopBars(r, 2);
  PlaceSideBars(r, 3, sep);
  const int stirrupPos = r.TransversePos();

  r.Zones = ZonesOf(r.LengthMm, RoundMm(s.StirrupStepMm));
  const int legs = static_cast<int>(r.Legs.size());
  const int stations = r.Zones.Stations();
  r.Positions.push_back({1, BarRole::Bottom, d, s.BarSteel, r.BarLengthMm, s.BarCount});
  r.Positions.push_back({2, BarRole::Top, dt, Steel::A240, r.BarLengthMm, legs});
  if (!r.Side.empty())
    r.Positions.push_back({3, BarRole::Side, r.Side.front().DiameterMm, Steel::A240,
                           r.BarLengthMm, static_cast<int>(r.Side.size())});
  if (options.Cage == CageKind::Welded) {
    r.Positions.push_back(
        {stirrupPos, BarRole::Stirrup, dw, s.StirrupSteel, r.LegLengthMm, legs * stations});
    MakeCages(r, stations);
  } else {
    PlaceStirrups(r, stirrupPos, stations);
  }
  return r;
}

const Position& Reinforcement::PositionOf(int pos) const {
  for (const Position& p : Positions)
    if (p.Pos == pos)
      return p;
  return Positions.front();
}

int Reinforcement::TransversePos() const { return Side.empty() ? 3 : 4; }

} // namespace rigel::drawings
