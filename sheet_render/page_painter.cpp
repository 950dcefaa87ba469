#include "sheet_render/page_painter.h"

#include <algorithm>

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QString>

#include "render/paint_drawing.h"
#include "sheet_render/page_fonts.h"

namespace rigel::sheet_render {

namespace {

// The page's frame (a 20 mm binding margin on the left, 5 mm elsewhere) and
// the text column inside it, in mm.
constexpr double kFrameLeft = 20, kFrameTop = 5, kFrameRight = 205, kFrameBottom = 292;
constexpr double kLeft = 25, kRight = 200, kTop = 12;
constexpr double kFooterRule = 284;    // the footer's rule
constexpr double kContentBottom = 281; // text must end above it
constexpr double kLineFactor = 1.32;   // line pitch over font size
constexpr double kDrawingGap = 4;      // between the text and the section drawing

enum class Align { Left, Center, Right };

// Writes lines down the page from the top; with painting off it only
// measures, so the page can be laid out again smaller when it overflows.
class PageWriter {
public:
  PageWriter(QPainter& painter, double fontScale, bool paint)
      : p_(painter), pxPerMm_(painter.device()->logicalDpiY() / 25.4), scale_(fontScale),
        paint_(paint) {}

  double Y() const { return y_; }
  void Skip(double mm) { y_ += mm * scale_; }

  // One paragraph, wrapped at spaces to the column, continuation lines
  // indented by hangMm.
  void Paragraph(const std::string& utf8, const QString& family, double sizeMm, bool bold,
                 Align align = Align::Left, double indentMm = 0, double hangMm = 0) {
    const QFont font = Font(family, sizeMm, bold);
    const QFontMetricsF fm(font, p_.device());
    const double pitch = sizeMm * scale_ * kLineFactor;
    QString rest = QString::fromStdString(utf8);
    double x = kLeft + indentMm;
    while (true) {
      const double widthPx = (kRight - x) * pxPerMm_;
      const int cut = FittingPrefix(fm, rest, widthPx);
      const QString line = rest.left(cut);
      if (paint_) {
        p_.setFont(font);
        double left = x * pxPerMm_;
        if (align != Align::Left) {
          const double slack = widthPx - fm.horizontalAdvance(line);
          left += align == Align::Center ? slack / 2 : slack;
        }
        p_.drawText(QPointF(left, y_ * pxPerMm_ + fm.ascent()), line);
      }
      y_ += pitch;
      if (cut >= rest.size())
        break;
      rest = rest.mid(cut + 1);
      x = kLeft + indentMm + hangMm;
    }
  }

  void Rule(double widthMm = 0.25) {
    if (paint_) {
      p_.setPen(QPen(Qt::black, widthMm * pxPerMm_));
      p_.drawLine(QPointF(kLeft * pxPerMm_, y_ * pxPerMm_),
                  QPointF(kRight * pxPerMm_, y_ * pxPerMm_));
    }
  }

  QFont Font(const QString& family, double sizeMm, bool bold) const {
    QFont f(family);
    // A point size, so each device turns it into its own pixels (no painter
    // scale in between to count the resolution twice).
    f.setPointSizeF(sizeMm * scale_ * 72.0 / 25.4);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
  }

private:
  // The longest prefix that fits, ending before a space, or the whole text.
  static int FittingPrefix(const QFontMetricsF& fm, const QString& text, double widthPx) {
    if (fm.horizontalAdvance(text) <= widthPx)
      return int(text.size());
    int best = -1;
    for (int i = text.indexOf(' '); i > 0; i = text.indexOf(' ', i + 1)) {
      if (fm.horizontalAdvance(text.left(i)) > widthPx)
        break;
      best = i;
    }
    return best > 0 ? best : int(text.size());
  }

  QPainter& p_;
  double pxPerMm_;
  double scale_;
  bool paint_;
  double y_ = kTop;
};

void Block(PageWriter& w, const sheet::Block& block, double sizeMm, bool numbered) {
  if (block.Lines.empty())
    return;
  w.Skip(1.5);
  w.Paragraph(block.Heading, kSerifFamily, 3.6, true);
  w.Skip(0.4);
  int n = 0;
  for (const std::string& line : block.Lines) {
    ++n;
    const std::string text = numbered ? std::to_string(n) + ". " + line : line;
    w.Paragraph(text, kSansFamily, sizeMm, false, Align::Left, 2, numbered ? 4 : 6);
  }
}

// The whole page top to bottom; returns where the text ended, in mm.
double Layout(QPainter& painter, const sheet::Sheet& s, double fontScale, bool paint) {
  PageWriter w(painter, fontScale, paint);
  if (!s.Heading.empty()) {
    w.Paragraph(s.Heading[0], kSerifFamily, 5.5, true, Align::Center);
    for (std::size_t i = 1; i < s.Heading.size(); ++i)
      w.Paragraph(s.Heading[i], i == 1 ? kSerifFamily : kSansFamily, i == 1 ? 4.0 : 2.9, false,
                  Align::Center);
  }
  w.Skip(1);
  w.Paragraph(s.Title, kSansFamily, 3.4, false);
  w.Skip(0.8);
  w.Rule();
  Block(w, s.Inputs, 2.9, false);
  Block(w, s.Steps, 2.75, true);
  Block(w, s.Report, 2.75, false);
  Block(w, s.Basis, 2.75, false);
  Block(w, s.Findings, 2.75, false);
  return w.Y();
}

void Frame(QPainter& painter, const sheet::Sheet& s, int pageNumber, int pageCount) {
  const double k = painter.device()->logicalDpiY() / 25.4;
  painter.setPen(QPen(Qt::black, 0.5 * k));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(kFrameLeft * k, kFrameTop * k, (kFrameRight - kFrameLeft) * k,
                          (kFrameBottom - kFrameTop) * k));
  painter.setPen(QPen(Qt::black, 0.25 * k));
  painter.drawLine(QPointF(kFrameLeft * k, kFooterRule * k),
                   QPointF(kFrameRight * k, kFooterRule * k));

  PageWriter foot(painter, 1.0, true);
  QFont font = foot.Font(kSansFamily, 2.9, false);
  painter.setFont(font);
  const QFontMetricsF fm(font, painter.device());
  const double baseline = (kFooterRule + 5) * k;
  painter.drawText(QPointF(kLeft * k, baseline), QString::fromStdString(s.Title));
  const QString page = QStringLiteral("Лист %1 из %2").arg(pageNumber).arg(pageCount);
  painter.drawText(QPointF(kRight * k - fm.horizontalAdvance(page), baseline), page);
}

// The section drawing at its own scale, centred in the column below the
// text and above the footer; only a page with no room left at the smallest
// type shrinks it to fit.
void Section(QPainter& painter, const drawing::Drawing& dwg, double textBottom) {
  if (dwg.WidthMm <= 0 || dwg.HeightMm <= 0)
    return;
  const double room = kContentBottom - (textBottom + kDrawingGap);
  const double fit = std::min({1.0, room / dwg.HeightMm, (kRight - kLeft) / dwg.WidthMm});
  if (fit <= 0)
    return;
  const double k = painter.device()->logicalDpiY() / 25.4;
  const double w = dwg.WidthMm * fit, h = dwg.HeightMm * fit;
  const double top = textBottom + kDrawingGap + (room - h) / 2;
  painter.save();
  painter.translate((kLeft + (kRight - kLeft - w) / 2) * k, top * k);
  painter.scale(k * fit, k * fit);
  render::PaintDrawing(painter, dwg);
  painter.restore();
}

} // namespace

void PaintSheetPage(QPainter& painter, const sheet::Sheet& sheet, int pageNumber,
                    int pageCount) {
  LoadPageFonts();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.resetTransform();
  // A page that would run past the footer is set again in smaller type.
  // A page that would leave no room for the drawing, or run past the
  // footer, is set again in smaller type.
  const double textLimit =
      kContentBottom - (sheet.Section.HeightMm > 0 ? sheet.Section.HeightMm + kDrawingGap : 0);
  double scale = 1.0;
  for (int i = 0; i < 6 && Layout(painter, sheet, scale, false) > textLimit; ++i)
    scale *= 0.94;
  painter.setPen(Qt::black);
  const double textBottom = Layout(painter, sheet, scale, true);
  Section(painter, sheet.Section, textBottom);
  Frame(painter, sheet, pageNumber, pageCount);
  painter.restore();
}

bool PaintSheets(QPagedPaintDevice& device, const std::vector<sheet::Sheet>& sheets) {
  QPainter painter;
  if (!painter.begin(&device))
    return false;
  const int count = int(sheets.size());
  for (int i = 0; i < count; ++i) {
    if (i > 0)
      device.newPage();
    PaintSheetPage(painter, sheets[std::size_t(i)], i + 1, count);
  }
  return painter.end();
}

} // namespace rigel::sheet_render
