#include "paint/page_painter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QString>

#include "drawings/title_block.h"
#include "paint/fonts.h"
#include "paint/paint_drawing.h"
#include "paint/text_measure.h"
#include "sheet/note_layout.h"

namespace rigel::paint {

namespace {

// The page's frame (a 20 mm binding margin on the left, 5 mm elsewhere) and
// the text column inside it, in mm: the core's, which lays out notes too.
constexpr double kFrameLeft = sheet::kFrameLeftMm, kFrameTop = sheet::kFrameTopMm,
                 kFrameRight = sheet::kFrameRightMm, kFrameBottom = sheet::kFrameBottomMm;
constexpr double kLeft = sheet::kColumnLeftMm, kRight = sheet::kColumnRightMm,
                 kTop = sheet::kColumnTopMm;

double ContentBottom(int pageNumber) { return sheet::ColumnBottomMm(pageNumber); }
constexpr double kLineFactor = sheet::kLinePitch;
constexpr double kDrawingGap = 4; // between the text and the section drawing

enum class Align { Left, Center, Right };

// The most lines of one paragraph: the object's name on the page's head,
// and any other (the longest of our own take three beside the drawing).
constexpr std::size_t kMostTitleLines = 3;
constexpr std::size_t kMostLines = 4;

// The line's text shortened until it ends in "…" within roomPx.
QString WithEllipsis(QString text, const QFontMetricsF& metrics, double roomPx) {
  const QString ellipsis(QChar(0x2026));
  while (!text.isEmpty() && metrics.horizontalAdvance(text + ellipsis) > roomPx) {
    text.chop(text.size() > 1 && text.back().isLowSurrogate() ? 2 : 1);
  }
  while (text.endsWith(QLatin1Char(' ')))
    text.chop(1);
  return text + ellipsis;
}

// The sheet's type: a point size, so each device turns it into its own
// pixels (no painter scale in between to count the resolution twice).
QFont PageFont(const QString& family, double sizeMm, bool bold, double scale) {
  QFont f(family);
  f.setPointSizeF(sizeMm * scale * 72.0 / 25.4);
  f.setBold(bold);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

// Writes lines down the page from the top; with painting off it only
// measures, so the page can be laid out again smaller when it overflows.
// Text is measured at full size once per page and scaled.
class PageWriter {
public:
  PageWriter(QPainter& painter, TextMeasures& measures, double fontScale, bool paint)
      : p_(painter), measures_(measures), pxPerMm_(painter.device()->logicalDpiY() / 25.4),
        scale_(fontScale), paint_(paint) {}

  double Y() const { return y_; }
  double FontScale() const { return scale_; }
  bool Painting() const { return paint_; }
  QPainter& Painter() const { return p_; }
  void Skip(double mm) { y_ += mm * scale_; }
  void SkipTo(double yMm) { y_ = std::max(y_, yMm); }
  // The column's right edge; narrower beside the drawing.
  void SetRight(double mm) { right_ = mm; }

  // One paragraph, wrapped at spaces to the column, continuation lines
  // indented by hangMm. It runs to mostLines at most, the last one cut with
  // "…": a title or grade the user typed may be any length, and the page
  // has room for so much.
  void Paragraph(const std::string& utf8, const QString& family, double sizeMm, bool bold,
                 Align align = Align::Left, double indentMm = 0, double hangMm = 0,
                 const QColor& ink = Qt::black, std::size_t mostLines = kMostLines) {
    const MeasuredText& text = measures_.Get(utf8, PageFont(family, sizeMm, bold, 1.0));
    const double firstX = kLeft + indentMm, restX = firstX + hangMm;
    std::vector<WrappedLine> lines =
        Wrap(text, scale_, (right_ - firstX) * pxPerMm_, (right_ - restX) * pxPerMm_);
    const bool cut = lines.size() > mostLines;
    if (cut)
      lines.resize(mostLines);
    const double pitch = sizeMm * scale_ * kLineFactor;
    if (!paint_) {
      y_ += pitch * double(lines.size());
      return;
    }
    const QFont font = PageFont(family, sizeMm, bold, scale_);
    const QFontMetricsF metrics(font, p_.device());
    p_.setFont(font);
    p_.setPen(ink);
    const bool svg = p_.paintEngine() && p_.paintEngine()->type() == QPaintEngine::SVG;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const WrappedLine& line = lines[i];
      const double x = i == 0 ? firstX : restX;
      const double room = (right_ - x) * pxPerMm_;
      QString shown = text.Text.mid(line.Start, line.End - line.Start);
      double width = line.Width;
      if (cut && i + 1 == lines.size()) {
        shown = WithEllipsis(shown, metrics, room);
        width = metrics.horizontalAdvance(shown);
      }
      double left = x * pxPerMm_;
      if (align != Align::Left) {
        const double slack = room - width;
        left += align == Align::Center ? slack / 2 : slack;
      }
      // SVG keeps each line as its own text element, which a reader joins
      // as they stand: the space the line broke at keeps the words apart.
      if (svg && i + 1 < lines.size() && text.Text[line.End] == QLatin1Char(' '))
        shown += QLatin1Char(' ');
      p_.drawText(QPointF(left, y_ * pxPerMm_ + metrics.ascent()), shown);
      y_ += pitch;
    }
  }

  void Rule(double widthMm = 0.25) {
    if (paint_) {
      p_.setPen(QPen(Qt::black, widthMm * pxPerMm_));
      p_.drawLine(QPointF(kLeft * pxPerMm_, y_ * pxPerMm_),
                  QPointF(kRight * pxPerMm_, y_ * pxPerMm_));
    }
  }

private:
  QPainter& p_;
  TextMeasures& measures_;
  double pxPerMm_;
  double scale_;
  bool paint_;
  double y_ = kTop;
  double right_ = kRight;
};

// A failed check is printed red, as the window shows it.
const QColor kFailedInk(0xc0, 0x00, 0x00);

void Block(PageWriter& w, const sheet::Block& block, double sizeMm, bool numbered) {
  if (block.Lines.empty())
    return;
  w.Skip(1.5);
  w.Paragraph(block.Heading, kSerifFamily, 3.6, true);
  w.Skip(0.4);
  for (std::size_t i = 0; i < block.Lines.size(); ++i) {
    const std::string& line = block.Lines[i];
    const std::string text = numbered ? std::to_string(i + 1) + ". " + line : line;
    const bool failed = i < block.Failed.size() && block.Failed[i];
    w.Paragraph(text, kSansFamily, sizeMm, false, Align::Left, 2, numbered ? 4 : 6,
                failed ? kFailedInk : QColor(Qt::black));
  }
}

// The section drawing at paper position (leftMm, topMm), shrunk by fit.
void PaintSection(QPainter& painter, const drawing::Drawing& dwg, double leftMm, double topMm,
                  double fit) {
  const double k = painter.device()->logicalDpiY() / 25.4;
  painter.save();
  painter.translate(leftMm * k, topMm * k);
  painter.scale(k * fit, k * fit);
  PaintDrawing(painter, dwg);
  painter.restore();
}

// Where a page puts its section drawing: in a column to the right of the
// report's lines, which are short, or below all the text.
struct Placement {
  const drawing::Drawing* Section = nullptr;
  bool Beside = false;
};
constexpr double kMaxBesideMm = 90; // leaves the report lines 81 mm
constexpr double kBesideGap = 4;

// The page in three parts, top to bottom: everything above the report,
// the report (beside which a narrow drawing stands), and the rest. Only the
// report's lines depend on where the drawing goes.
void Head(PageWriter& w, const sheet::Sheet& s) {
  if (!s.Heading.empty()) {
    w.Paragraph(s.Heading[0], kSerifFamily, 5.5, true, Align::Center);
    for (std::size_t i = 1; i < s.Heading.size(); ++i)
      w.Paragraph(s.Heading[i], i == 1 ? kSerifFamily : kSansFamily, i == 1 ? 4.0 : 2.9, false,
                  Align::Center);
  }
  w.Skip(1);
  w.Paragraph(s.Title, kSansFamily, 3.4, false, Align::Left, 0, 0, Qt::black, kMostTitleLines);
  w.Skip(0.8);
  w.Rule();
  Block(w, s.Inputs, 2.9, false);
  Block(w, s.Steps, 2.75, true);
}

// The report, and the drawing to its right when placed there.
void Report(PageWriter& w, const sheet::Sheet& s, const Placement& place) {
  if (!place.Beside) {
    Block(w, s.Report, 2.75, false);
    return;
  }
  const drawing::Drawing& dwg = *place.Section;
  const double top = w.Y() + 1.5 * w.FontScale();
  w.SetRight(kRight - dwg.WidthMm - kBesideGap);
  Block(w, s.Report, 2.75, false);
  w.SetRight(kRight);
  if (w.Painting())
    PaintSection(w.Painter(), dwg, kRight - dwg.WidthMm, top, 1.0);
  w.SkipTo(top + dwg.HeightMm);
}

void Rest(PageWriter& w, const sheet::Sheet& s) {
  Block(w, s.Basis, 2.75, false);
  Block(w, s.Findings, 2.75, false);
}

// The whole page painted; returns where the text (and a drawing beside it)
// ended, in mm.
double Layout(QPainter& painter, TextMeasures& measures, const sheet::Sheet& s,
              double fontScale, const Placement& place) {
  PageWriter w(painter, measures, fontScale, true);
  Head(w, s);
  Report(w, s, place);
  Rest(w, s);
  return w.Y();
}

// The three parts' extents in one type size, measured without painting.
struct Extents {
  double ReportTop = 0;  // where the report block starts
  double ReportFull = 0; // its height across the whole column
  double RestHeight = 0; // the blocks after it
};

Extents Measure(QPainter& painter, TextMeasures& measures, const sheet::Sheet& s,
                double fontScale) {
  PageWriter w(painter, measures, fontScale, false);
  Head(w, s);
  Extents e;
  e.ReportTop = w.Y();
  Report(w, s, {});
  e.ReportFull = w.Y() - e.ReportTop;
  const double restTop = w.Y();
  Rest(w, s);
  e.RestHeight = w.Y() - restTop;
  return e;
}

// Where the page ends with the drawing beside the report.
double BesideBottom(QPainter& painter, TextMeasures& measures, const sheet::Sheet& s,
                    double fontScale, const Extents& e, const Placement& place) {
  PageWriter w(painter, measures, fontScale, false);
  w.SkipTo(e.ReportTop);
  Report(w, s, place);
  return w.Y() + e.RestHeight;
}

void Frame(QPainter& painter, const sheet::Sheet& s, int pageNumber, int pageCount) {
  const double k = painter.device()->logicalDpiY() / 25.4;
  painter.setPen(QPen(Qt::black, 0.5 * k));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(kFrameLeft * k, kFrameTop * k, (kFrameRight - kFrameLeft) * k,
                          (kFrameBottom - kFrameTop) * k));
  drawings::TitleFields fields = s.TitleBlock;
  fields.Sheet = pageNumber;
  fields.Sheets = pageCount;
  drawing::Drawing block{kPageWidthMm, kPageHeightMm, {}};
  drawings::DrawTextTitleBlock(block.Items, kFrameRight, kFrameBottom, fields,
                               s.Heading.empty() ? std::string() : s.Heading.front());
  painter.save();
  painter.scale(k, k);
  PaintDrawing(painter, block);
  painter.restore();
}

// A drawing below the text, centred in the room left above the title block.
// Only a page whose text leaves no room even for the coarsest scale shrinks
// it to fit.
void SectionBelow(QPainter& painter, const drawing::Drawing& dwg, double textBottom,
                  double contentBottom) {
  if (dwg.WidthMm <= 0 || dwg.HeightMm <= 0)
    return;
  const double room = contentBottom - (textBottom + kDrawingGap);
  const double fit = std::min({1.0, room / dwg.HeightMm, (kRight - kLeft) / dwg.WidthMm});
  if (fit <= 0)
    return;
  const double w = dwg.WidthMm * fit, h = dwg.HeightMm * fit;
  PaintSection(painter, dwg, kLeft + (kRight - kLeft - w) / 2,
               textBottom + kDrawingGap + (room - h) / 2, fit);
}

// The type size and the drawing a page is set with. Each drawing, finest
// scale first, goes beside the report when it is narrow enough and below
// the text otherwise; the type is made smaller in steps. A coarser scale
// costs two steps of type (a drawing too small to read helps nobody), the
// finer drawing goes first at equal cost, and the first pair whose page
// ends above the title block is taken.
struct PageChoice {
  double FontScale = 1.0;
  Placement Place;
};
constexpr int kTypeSteps = 7; // 1, 0.94, … 0.94^6
constexpr double kTypeStep = 0.94;

PageChoice ChoosePage(QPainter& painter, TextMeasures& measures, const sheet::Sheet& sheet,
                      double contentBottom) {
  std::vector<Placement> places;
  const auto narrow = [](const drawing::Drawing& d) {
    return d.WidthMm > 0 && d.HeightMm > 0 && d.WidthMm <= kMaxBesideMm;
  };
  places.push_back({&sheet.Section, narrow(sheet.Section)});
  for (const drawing::Drawing& d : sheet.CoarserSections)
    places.push_back({&d, narrow(d)});
  const int n = int(places.size());
  // The parts' extents once per type size; only a drawing beside the report
  // needs the report measured again, at its narrower width.
  std::vector<std::optional<Extents>> extents(kTypeSteps);
  const auto fits = [&](int i, int step) {
    const Placement& p = places[std::size_t(i)];
    const double scale = std::pow(kTypeStep, step);
    std::optional<Extents>& e = extents[std::size_t(step)];
    if (!e)
      e = Measure(painter, measures, sheet, scale);
    const double textBottom = e->ReportTop + e->ReportFull + e->RestHeight;
    const double h = p.Section->HeightMm;
    if (!p.Beside)
      return p.Section->WidthMm <= kRight - kLeft &&
             textBottom + (h > 0 ? kDrawingGap + h : 0) <= contentBottom;
    // A narrower column never takes fewer lines: skip what cannot fit.
    if (textBottom + std::max(0.0, 1.5 * scale + h - e->ReportFull) > contentBottom)
      return false;
    return BesideBottom(painter, measures, sheet, scale, *e, p) <= contentBottom;
  };
  constexpr int kScaleCost = 2;
  for (int total = 0; total <= kScaleCost * (n - 1) + kTypeSteps - 1; ++total)
    for (int i = 0; i < n && kScaleCost * i <= total; ++i) {
      const int step = total - kScaleCost * i;
      if (step < kTypeSteps && fits(i, step))
        return {std::pow(kTypeStep, step), places[std::size_t(i)]};
    }
  return {std::pow(kTypeStep, kTypeSteps - 1), {places.back().Section, false}};
}

// The check's own page: its lines, a failed check in red as on screen; the
// type is made smaller in steps until the page ends above the title block.

double CheckLines(PageWriter& w, const sheet::Block& block) {
  w.Paragraph(block.Heading, kSerifFamily, 4.0, true, Align::Center);
  w.Skip(1);
  for (std::size_t i = 0; i < block.Lines.size(); ++i) {
    const bool failed = i < block.Failed.size() && block.Failed[i];
    w.Paragraph(block.Lines[i], kSansFamily, 2.75, false, Align::Left, 2, 6,
                failed ? kFailedInk : QColor(Qt::black));
  }
  return w.Y();
}

// Pages are laid out in device pixels, so any scaling is dropped; a
// translation stays, which places a page inside a taller picture.
void KeepOnlyTranslation(QPainter& painter) {
  const QPointF origin = painter.transform().map(QPointF(0, 0));
  painter.resetTransform();
  painter.translate(origin);
}

void PaintCheckPage(QPainter& painter, TextMeasures& measures, const sheet::Sheet& sheet,
                    int pageNumber, int pageCount) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  KeepOnlyTranslation(painter);
  measures.NextPage();
  double scale = 1;
  for (int step = 0; step < kTypeSteps + 4; ++step) {
    scale = std::pow(kTypeStep, step);
    PageWriter probe(painter, measures, scale, false);
    if (CheckLines(probe, sheet.Check) <= ContentBottom(pageNumber))
      break;
  }
  PageWriter w(painter, measures, scale, true);
  CheckLines(w, sheet.Check);
  painter.setPen(Qt::black);
  Frame(painter, sheet, pageNumber, pageCount);
  painter.restore();
}

void PaintPage(QPainter& painter, TextMeasures& measures, const sheet::Sheet& sheet,
               int pageNumber, int pageCount) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  KeepOnlyTranslation(painter);
  measures.NextPage();
  const double bottom = ContentBottom(pageNumber);
  const PageChoice choice = ChoosePage(painter, measures, sheet, bottom);
  painter.setPen(Qt::black);
  const double textBottom = Layout(painter, measures, sheet, choice.FontScale, choice.Place);
  if (!choice.Place.Beside)
    SectionBelow(painter, *choice.Place.Section, textBottom, bottom);
  Frame(painter, sheet, pageNumber, pageCount);
  painter.restore();
}

// A page the core laid out (a note's), then its frame and title block.
void PaintLaidPage(QPainter& painter, const sheet::Sheet& sheet, int index, int pageNumber,
                   int pageCount) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  KeepOnlyTranslation(painter);
  const double k = painter.device()->logicalDpiY() / 25.4;
  painter.save();
  painter.scale(k, k);
  PaintDrawing(painter, sheet.Pages[std::size_t(index)]);
  painter.restore();
  Frame(painter, sheet, pageNumber, pageCount);
  painter.restore();
}

} // namespace

int SheetPageCount(const sheet::Sheet& sheet) {
  if (!sheet.Pages.empty())
    return int(sheet.Pages.size());
  return sheet.Check.Lines.empty() ? 1 : 2;
}

int SheetPageCount(const std::vector<sheet::Sheet>& sheets) {
  int count = 0;
  for (const sheet::Sheet& s : sheets)
    count += SheetPageCount(s);
  return count;
}

void PaintSheetPage(QPainter& painter, const sheet::Sheet& sheet, int page) {
  LoadFonts();
  TextMeasures measures(painter.device());
  const int count = SheetPageCount(sheet);
  if (!sheet.Pages.empty())
    PaintLaidPage(painter, sheet, page - 1, page, count);
  else if (page == 1)
    PaintPage(painter, measures, sheet, page, count);
  else
    PaintCheckPage(painter, measures, sheet, page, count);
}

SheetPages::SheetPages(QPagedPaintDevice& device, int pageCount)
    : device_(device), painter_(std::make_unique<QPainter>()),
      measures_(std::make_unique<TextMeasures>(&device)), count_(pageCount) {
  LoadFonts();
  started_ = painter_->begin(&device_);
}

SheetPages::~SheetPages() = default;

bool SheetPages::Started() const { return started_; }

void SheetPages::Add(const sheet::Sheet& s) {
  if (!started_)
    return;
  // A sheet with the check takes a second page; pages are numbered through.
  if (!s.Pages.empty()) {
    for (std::size_t i = 0; i < s.Pages.size(); ++i) {
      if (page_ > 0)
        device_.newPage();
      ++page_;
      PaintLaidPage(*painter_, s, int(i), page_, count_);
    }
    return;
  }
  if (page_ > 0)
    device_.newPage();
  PaintPage(*painter_, *measures_, s, ++page_, count_);
  if (!s.Check.Lines.empty()) {
    device_.newPage();
    PaintCheckPage(*painter_, *measures_, s, ++page_, count_);
  }
}

bool SheetPages::End() { return started_ && painter_->end(); }

bool PaintSheets(QPagedPaintDevice& device, const std::vector<sheet::Sheet>& sheets) {
  SheetPages pages(device, SheetPageCount(sheets));
  for (const sheet::Sheet& s : sheets)
    pages.Add(s);
  return pages.End();
}

} // namespace rigel::paint
