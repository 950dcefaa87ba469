/*
 * Lays out the crossbar's A3 working drawing: the frame and title block first, the elevation
 * across the top, the parts list and notes in a right column, the schedule at the bottom left, and
 * in the remaining room the section with the cage or shape views. Each view is drawn at its own
 * origin and shifted onto the sheet by Place, and its box is recorded in the SheetPlan. The
 * section's and the units' scales are searched together over the standard scales, first asking
 * that no two texts within a unit view overlap. Paper items and views are merged at the end so the
 * frame is painted first.
 */
#include "drawings/sheet.h"

#include <algorithm>
#include <variant>

#include "drawings/cross_section.h"
#include "drawings/elevation.h"
#include "drawings/parts_tables.h"
#include "drawings/scales.h"
#include "drawings/table.h"
#include "drawings/unit_views.h"
#include "drawings/user_text.h"

namespace rigel::drawings {

namespace {

using namespace rigel::drawing;

// The gap kept between views, and between the views and the frame's inner edges.
constexpr double kGapMm = 5;
constexpr double kNoteTextMm = 3.5;
// The line pitch for 3.5 mm note text; smaller text scales the pitch in proportion.
constexpr double kNoteLineMm = 5;
// The height of the heading's band: the heading's baseline sits 2 mm above its lower edge, and the
// first note line falls one pitch below it.
constexpr double kNotesTitleMm = 7;
// The notes over the schedule take no more of the left column's height than this.
constexpr double kNotesShare = 0.35;
// Units beside the section no coarser than this; else they go under it, no
// coarser than the other.
constexpr int kCoarsestBesideScale = 200;
constexpr int kCoarsestUnderScale = 200;

// Moves a view's items by (dx, dy) onto the sheet.
void Place(std::vector<Item>& out, const Drawing& view, double dx, double dy) {
  // Each item is copied, so the view keeps its own coordinates; the shifted copy is moved into
  // out.
  for (Item item : view.Items) {
    std::visit(
        [&](auto& e) {
          using E = std::decay_t<decltype(e)>;
          // Lines move both ends, circles their centre, and every other item kind its anchor X, Y.
          if constexpr (std::is_same_v<E, Line>) {
            e.X1 += dx, e.X2 += dx, e.Y1 += dy, e.Y2 += dy;
          } else if constexpr (std::is_same_v<E, Circle>) {
            e.Cx += dx, e.Cy += dy;
          } else {
            e.X += dx, e.Y += dy;
          }
        },
        item);
    out.push_back(std::move(item));
  }
}

// Greedy word wrap at the estimated widths.
std::vector<std::string> Wrap(const std::string& text, double widthMm, double sizeMm) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  // Words are split at single spaces. A line breaks only when it already holds something, so a
  // word wider than the width still gets a line of its own.
  while (i < text.size()) {
    std::size_t j = text.find(' ', i);
    if (j == std::string::npos)
      j = text.size();
    const std::string word = text.substr(i, j - i);
    const std::string joined = line.empty() ? word : line + " " + word;
    if (!line.empty() && TextWidthMm(joined, sizeMm) > widthMm) {
      lines.push_back(line);
      // Continuation lines start with three spaces so they stand indented under the note's number.
      line = "   " + word;
    } else {
      line = joined;
    }
    i = j + 1;
  }
  if (!line.empty())
    lines.push_back(line);
  return lines;
}

Drawing DrawNotesAt(const std::vector<Note>& notes, double widthMm, double sizeMm) {
  Drawing d;
  d.WidthMm = widthMm;
  // With no notes the drawing has no items, not even the heading.
  if (notes.empty())
    return d;
  d.Items.push_back(Text{0, kNotesTitleMm - 2, "Примечания", 5});
  const double pitch = sizeMm * kNoteLineMm / kNoteTextMm;
  double y = kNotesTitleMm;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const std::string text = std::to_string(i + 1) + ". " + notes[i].Text;
    for (const std::string& line : Wrap(text, widthMm, sizeMm)) {
      // The pitch is added before each line, so y is that line's baseline, and the first line lies
      // one pitch under the heading band.
      y += pitch;
      // A wrapped line that still overruns the width is shrunk by FitText, but not below
      // kMinCellTextMm.
      const FittedText fit = FitText(line, widthMm, sizeMm, kMinCellTextMm);
      d.Items.push_back(Text{0, y, fit.Utf8, fit.SizeMm, Anchor::Start,
                             notes[i].Warning ? Ink::Red : Ink::Black});
    }
  }
  // The height reaches past the last baseline by the text's descent.
  d.HeightMm = y + kDescentEm * sizeMm;
  return d;
}

// The notes at 3.5 mm, or at 2.5 mm when the room is too short for them.
Drawing DrawNotes(const std::vector<Note>& notes, double widthMm, double roomMm) {
  const Drawing large = DrawNotesAt(notes, widthMm, kNoteTextMm);
  // If even the smaller text overruns roomMm it is returned anyway; callers compare the height
  // again.
  return large.HeightMm <= roomMm ? large : DrawNotesAt(notes, widthMm, kMinCellTextMm);
}

Box BoxAt(const Drawing& d, double x, double y) {
  return {x, y, x + d.WidthMm, y + d.HeightMm};
}

// No two texts of the views overlap.
bool TextsApart(const std::vector<Drawing>& views) {
  // Texts are compared pairwise within each view only; texts in different views are never checked
  // against each other.
  for (const Drawing& d : views) {
    std::vector<Box> boxes;
    for (const Item& item : d.Items)
      if (const Text* t = std::get_if<Text>(&item))
        boxes.push_back(BoxOf(*t));
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j)
        if (Overlap(boxes[i], boxes[j]))
          return false;
  }
  return true;
}

// How the units' views stand: cages one under another, shapes side by side.
struct UnitsLayout {
  bool Across = false;
  double WidthMm = 0, HeightMm = 0;
};

// Across: widths add with a gap between neighbours, and the height is the tallest view's.
// Otherwise the heights add and the width is the widest view's. E.g. two 60 x 40 views across give
// 125 x 40.
UnitsLayout LayOut(const std::vector<Drawing>& views, bool across) {
  UnitsLayout l{across, 0, 0};
  for (std::size_t i = 0; i < views.size(); ++i) {
    const double gap = i == 0 ? 0 : kGapMm;
    if (across) {
      l.WidthMm += gap + views[i].WidthMm;
      l.HeightMm = std::max(l.HeightMm, views[i].HeightMm);
    } else {
      l.WidthMm = std::max(l.WidthMm, views[i].WidthMm);
      l.HeightMm += gap + views[i].HeightMm;
    }
  }
  return l;
}

} // namespace

std::vector<Drawing> UnitViews(const Reinforcement& r, int scale,
                               std::vector<std::vector<LinearDimension>>* dims) {
  std::vector<Drawing> views;
  // Each call appends an empty chain list to dims and passes a pointer to it, so dims ends with
  // one entry per view, in view order; with no dims the drawing functions get null.
  const auto kept = [&]() -> std::vector<LinearDimension>* {
    if (!dims)
      return nullptr;
    dims->emplace_back();
    return &dims->back();
  };
  // Cages come first, then the shapes; SheetPlan.Units follows this order.
  for (const Cage& cage : r.Cages)
    views.push_back(DrawCage(r, cage, scale, kept()));
  for (const Position& p : Shapes(r))
    views.push_back(DrawShape(p, scale, kept()));
  return views;
}

Sheet DrawSheet(const codecheck::GivenSection& s, const TitleFields& fields,
                std::string_view separator, const ElementOptions& options) {
  const Reinforcement r = ReinforcementOf(s, separator, options);
  return DrawSheet(r, PartsListOf(r), fields, separator);
}

Sheet DrawSheet(const Reinforcement& r, const PartsList& parts, const TitleFields& fields,
                std::string_view sep) {
  Sheet sheet;
  SheetPlan& plan = sheet.Plan;
  Drawing& dwg = sheet.Drawing;
  dwg.WidthMm = kSheetWidthMm;
  dwg.HeightMm = kSheetHeightMm;
  DrawFrame(sheet.PaperItems, fields);
  // The frame's item count marks where the elevation's items are inserted when the layers are
  // merged at the end.
  const std::size_t frameItems = sheet.PaperItems.size();

  // The usable field lies one gap inside the frame; the title block's top bounds the notes in the
  // right column.
  const double left = kFrameLeftMm + kGapMm;
  const double right = kSheetWidthMm - kFrameMarginMm - kGapMm;
  const double top = kFrameMarginMm + kGapMm;
  const double bottom = kSheetHeightMm - kFrameMarginMm - kGapMm;
  const double blockTop = kSheetHeightMm - kFrameMarginMm - kTitleBlockHeightMm;
  plan.TitleBlock = {kSheetWidthMm - kFrameMarginMm - kTitleBlockWidthMm, blockTop,
                     kSheetWidthMm - kFrameMarginMm, kSheetHeightMm - kFrameMarginMm};

  // The tables first: their sizes are fixed, the views take what is left.
  const Drawing partsTable = DrawPartsList(parts, sep);
  const Drawing schedule = DrawSchedule(parts.Steel, ElementMark(r.Options), sep);
  // The parts list, and the notes when they fit there, stand right-aligned in a column as wide as
  // the parts table.
  const double columnX = right - partsTable.WidthMm;

  plan.ElevationScale = ElevationScale(r, right - left, 100);
  const Drawing elevation = DrawElevation(r, plan.ElevationScale);
  std::vector<Item> views;
  Place(views, elevation, left, top);
  const std::size_t elevationItems = views.size();
  plan.Elevation = BoxAt(elevation, left, top);

  // Everything below the elevation starts one gap under its box.
  const double bandTop = plan.Elevation.Y1 + kGapMm;
  Place(sheet.PaperItems, partsTable, columnX, bandTop);
  plan.PartsList = BoxAt(partsTable, columnX, bandTop);

  // The schedule's bottom rests on the field's lower edge.
  const double scheduleTop = bottom - schedule.HeightMm;
  Place(sheet.PaperItems, schedule, left, scheduleTop);
  plan.Schedule = BoxAt(schedule, left, scheduleTop);

  // The notes under the parts list when they fit there, else across the
  // left column over the schedule.
  const double roomW = columnX - kGapMm - left;
  // leftBottom is the lower edge of the left column's free room; it rises as notes and their gap
  // take space from it.
  double leftBottom = scheduleTop - kGapMm;
  const std::vector<Note> noteList = SheetNotes(r, sep);
  const double notesTop = plan.PartsList.Y1 + kGapMm;
  const double underParts = blockTop - kGapMm - notesTop;
  Drawing notes = DrawNotes(noteList, partsTable.WidthMm, underParts);
  if (notes.HeightMm <= underParts) {
    Place(sheet.PaperItems, notes, columnX, notesTop);
    plan.Notes = BoxAt(notes, columnX, notesTop);
  } else {
    // In the left column the notes may use at most 35 % of the height between the elevation band
    // and the schedule; DrawNotes keeps 3.5 mm text only if it fits that share.
    notes = DrawNotes(noteList, roomW, kNotesShare * (leftBottom - bandTop));
    leftBottom -= notes.HeightMm;
    Place(sheet.PaperItems, notes, left, leftBottom);
    plan.Notes = BoxAt(notes, left, leftBottom);
    leftBottom -= kGapMm;
  }

  // The section and the units' views in what is left of the left column:
  // the section at the finest scale the room allows, or failing that a step
  // or two coarser; the units beside it when they fit there fine enough,
  // else under it.
  const double roomH = leftBottom - bandTop;
  // Without cages, the units are stirrup and tie shapes set in a row; cages are stacked instead.
  const bool across = r.Cages.empty();
  // The number of views doesn't depend on the scale, so any scale tells whether there are units at
  // all; with none, the search is skipped.
  const bool anyUnits = !UnitViews(r, kStandardScales[0]).empty();
  const int finest = CrossSectionScale(r, roomW, roomH);
  plan.SectionScale = finest;
  // If no pair of scales fits, the section stays at its finest scale and the units go under it at
  // the coarsest standard scale.
  plan.UnitScale = kStandardScales[std::size(kStandardScales) - 1];
  bool beside = false;
  bool placed = !anyUnits;
  // Clear texts first; failing that, the views where they fit.
  for (const bool clean : {true, false})
    for (std::size_t i = 0; i < std::size(kStandardScales) && !placed; ++i) {
      const int ss = kStandardScales[i];
      // Section scales are tried from finest outward, e.g. with finest 20: 20, 25, 40 and so on.
      if (ss < finest)
        continue;
      const auto fit = [&](int u, double w, double h) {
        const std::vector<Drawing> v = UnitViews(r, u);
        const UnitsLayout l = LayOut(v, across);
        return l.WidthMm <= w && l.HeightMm <= h && (!clean || TextsApart(v));
      };
      const Drawing sec = DrawCrossSection(r, ss);
      const double restW = roomW - sec.WidthMm - kGapMm;
      const double restH = roomH - sec.HeightMm - kGapMm;
      // FinestScale returns the coarsest scale when nothing fits, so each result is tested again
      // before use and also held to 200 at most.
      const int side = FinestScale([&](int u) { return fit(u, restW, roomH); });
      const int under = FinestScale([&](int u) { return fit(u, roomW, restH); });
      // A place beside the section is preferred. There the units may use the room's full height;
      // under the section they may use its full width.
      if (side <= kCoarsestBesideScale && fit(side, restW, roomH)) {
        beside = placed = true;
        plan.SectionScale = ss;
        plan.UnitScale = side;
      } else if (under <= kCoarsestUnderScale && fit(under, roomW, restH)) {
        placed = true;
        plan.SectionScale = ss;
        plan.UnitScale = under;
      }
    }
  const Drawing section = DrawCrossSection(r, plan.SectionScale);
  const std::vector<Drawing> units =
      anyUnits ? UnitViews(r, plan.UnitScale) : std::vector<Drawing>{};
  const UnitsLayout l = LayOut(units, across);
  const double together = beside ? section.WidthMm + kGapMm + l.WidthMm : section.WidthMm;
  // The section, or the section with the units beside it, is centred across the column, never
  // starting left of its edge.
  const double sx = left + std::max(0.0, (roomW - together) / 2);
  double ux =
      beside ? sx + section.WidthMm + kGapMm : left + std::max(0.0, (roomW - l.WidthMm) / 2);
  // Under the section, the unit block's bottom rests on leftBottom, just above the notes or the
  // schedule.
  double uy = beside ? bandTop : leftBottom - l.HeightMm;
  for (const Drawing& unit : units) {
    // Stacked units under the section are each centred on their own; a row, or a stack beside the
    // section, shares one running x.
    const double x = across || beside ? ux : left + std::max(0.0, (roomW - unit.WidthMm) / 2);
    Place(views, unit, x, uy);
    plan.Units.push_back(BoxAt(unit, x, uy));
    if (across)
      ux += unit.WidthMm + kGapMm;
    else
      uy += unit.HeightMm + kGapMm;
  }
  Place(views, section, sx, bandTop);
  plan.Section = BoxAt(section, sx, bandTop);

  // Painted in the order they were made: the frame first, the views over it.
  dwg.Items = sheet.PaperItems;
  dwg.Items.insert(dwg.Items.begin() + static_cast<std::ptrdiff_t>(frameItems), views.begin(),
                   views.begin() + static_cast<std::ptrdiff_t>(elevationItems));
  dwg.Items.insert(dwg.Items.end(), views.begin() + static_cast<std::ptrdiff_t>(elevationItems),
                   views.end());
  return sheet;
}

} // namespace rigel::drawings
