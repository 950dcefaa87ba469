#include "drawings/sheet.h"

#include <algorithm>
#include <variant>

#include "drawings/cross_section.h"
#include "drawings/elevation.h"
#include "drawings/parts_tables.h"
#include "drawings/table.h"
#include "drawings/user_text.h"

namespace rigel::drawings {

namespace {

using namespace rigel::drawing;

constexpr double kGapMm = 5;
constexpr double kNoteTextMm = 3.5;
constexpr double kNoteLineMm = 5;
constexpr double kNotesTitleMm = 7;

// Moves a view's items by (dx, dy) onto the sheet.
void Place(std::vector<Item>& out, const Drawing& view, double dx, double dy) {
  for (Item item : view.Items) {
    std::visit(
        [&](auto& e) {
          using E = std::decay_t<decltype(e)>;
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
  while (i < text.size()) {
    std::size_t j = text.find(' ', i);
    if (j == std::string::npos)
      j = text.size();
    const std::string word = text.substr(i, j - i);
    const std::string joined = line.empty() ? word : line + " " + word;
    if (!line.empty() && TextWidthMm(joined, sizeMm) > widthMm) {
      lines.push_back(line);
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
  if (notes.empty())
    return d;
  d.Items.push_back(Text{0, kNotesTitleMm - 2, "Примечания", 5});
  const double pitch = sizeMm * kNoteLineMm / kNoteTextMm;
  double y = kNotesTitleMm;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const std::string text = std::to_string(i + 1) + ". " + notes[i].Text;
    for (const std::string& line : Wrap(text, widthMm, sizeMm)) {
      y += pitch;
      const FittedText fit = FitText(line, widthMm, sizeMm, kMinCellTextMm);
      d.Items.push_back(Text{0, y, fit.Utf8, fit.SizeMm, Anchor::Start,
                             notes[i].Warning ? Ink::Red : Ink::Black});
    }
  }
  d.HeightMm = y + kDescentEm * sizeMm;
  return d;
}

// The notes at 3.5 mm, or at 2.5 mm when the room is too short for them.
Drawing DrawNotes(const std::vector<Note>& notes, double widthMm, double roomMm) {
  const Drawing large = DrawNotesAt(notes, widthMm, kNoteTextMm);
  return large.HeightMm <= roomMm ? large : DrawNotesAt(notes, widthMm, kMinCellTextMm);
}

Box BoxAt(const Drawing& d, double x, double y) {
  return {x, y, x + d.WidthMm, y + d.HeightMm};
}

} // namespace

Sheet DrawSheet(const codecheck::GivenSection& s, const TitleFields& fields,
                std::string_view separator, int bearingMm) {
  Reinforcement r = ReinforcementOf(s, separator);
  r.BearingMm = bearingMm;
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
  const std::size_t frameItems = sheet.PaperItems.size();

  const double left = kFrameLeftMm + kGapMm;
  const double right = kSheetWidthMm - kFrameMarginMm - kGapMm;
  const double top = kFrameMarginMm + kGapMm;
  const double bottom = kSheetHeightMm - kFrameMarginMm - kGapMm;
  const double blockTop = kSheetHeightMm - kFrameMarginMm - kTitleBlockHeightMm;
  plan.TitleBlock = {kSheetWidthMm - kFrameMarginMm - kTitleBlockWidthMm, blockTop,
                     kSheetWidthMm - kFrameMarginMm, kSheetHeightMm - kFrameMarginMm};

  // The tables first: their sizes are fixed, the views take what is left.
  const Drawing partsTable = DrawPartsList(parts, sep);
  const Drawing schedule = DrawSchedule(parts.Steel, "Ригель", sep);
  const double columnX = right - partsTable.WidthMm;

  plan.ElevationScale = ElevationScale(r, right - left, 100);
  const Drawing elevation = DrawElevation(r, plan.ElevationScale);
  std::vector<Item> views;
  Place(views, elevation, left, top);
  const std::size_t elevationItems = views.size();
  plan.Elevation = BoxAt(elevation, left, top);

  const double bandTop = plan.Elevation.Y1 + kGapMm;
  Place(sheet.PaperItems, partsTable, columnX, bandTop);
  plan.PartsList = BoxAt(partsTable, columnX, bandTop);

  const double notesTop = plan.PartsList.Y1 + kGapMm;
  const Drawing notes =
      DrawNotes(SheetNotes(r, sep), partsTable.WidthMm, blockTop - kGapMm - notesTop);
  Place(sheet.PaperItems, notes, columnX, notesTop);
  plan.Notes = BoxAt(notes, columnX, notesTop);

  const double scheduleTop = bottom - schedule.HeightMm;
  Place(sheet.PaperItems, schedule, left, scheduleTop);
  plan.Schedule = BoxAt(schedule, left, scheduleTop);

  // The section in what is left of the left column, centred in it.
  const double roomW = columnX - kGapMm - left;
  const double roomH = scheduleTop - kGapMm - bandTop;
  plan.SectionScale = CrossSectionScale(r, roomW, roomH);
  const Drawing section = DrawCrossSection(r, plan.SectionScale);
  const double sx = left + std::max(0.0, (roomW - section.WidthMm) / 2);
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
