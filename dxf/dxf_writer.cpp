/*
 * Writes a plain drawing or a CAD sheet as an ASCII DXF R2000 text for the Windows-1251 code page.
 * DxfOf gathers the items into a Content: model-space placements, linear dimensions, their
 * distinct scales, paper-space items and one viewport per view. Write fills the BLOCKS, ENTITIES,
 * TABLES and OBJECTS sections, each in its own StringWriter, and writes HEADER last. It then joins
 * them as header, tables, blocks, entities, objects. File hands out handles in sequence from
 * kFirstFree and collects the model extents while entities are written. This lets the tables and
 * header, written afterwards, use those extents, and lets $HANDSEED be the next free handle.
 */
#include "dxf/dxf_writer.h"

#include <dxflib/dl_writer_ascii.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <variant>
#include <vector>

#include "drawings/text_metrics.h"
#include "dxf/dxf_text.h"

namespace rigel::dxf {

namespace {

using namespace rigel::drawing;

// Their order sets the order of the LAYER records; the table's count adds two more, for layer "0"
// and the viewport layer.
constexpr Layer kLayers[] = {Layer::Outline, Layer::Rebar, Layer::Dimension, Layer::Text,
                             Layer::Frame};
constexpr int kInsUnitsMm = 4;
// ACI colour 256 means the layer's colour and 0 the enclosing block's; lineweights -1 and -2 mean
// the same for weight. EntityOn omits groups holding the ByLayer values.
constexpr int kByLayer = 256;
constexpr int kByBlockColour = 0;
constexpr int kWeightByLayer = -1;
constexpr int kWeightByBlock = -2;
// LibreCAD takes a text's font from its style's name, AutoCAD and nanoCAD
// from the style's font file: OpenGost Type A (the letters of ГОСТ 2.304,
// with Ø, dashes and ³) is among LibreCAD's fonts, Arial among theirs.
constexpr const char* kStyle = "OpenGostTypeA-Regular";
constexpr const char* kFontFile = "arial.ttf";
// Passed through DxfText wherever it is written, so the layout dictionary and the layout object
// carry the same bytes.
constexpr const char* kLayoutName = "Лист 1";

// The dimension style's figures, paper mm (ГОСТ 2.307).
constexpr double kDimFigureMm = 2.5;
constexpr double kDimTickMm = 1.2;      // half a tick, along each axis
constexpr double kDimExtensionMm = 1.5; // extension lines past the dimension line
constexpr double kDimGapMm = 0.8;       // a figure above its line
// Hundredths of a millimetre, so 0.25 mm; it is shared by the Dimension layer and the dimension
// lines of each dimension style.
constexpr int kDimWeight = 25;

// ГОСТ 2.304's sizes: a text's capitals are written at the largest of them
// they reach, so 2.55 mm capitals are the size 2.5.
constexpr double kFontSizes[] = {1.8, 2.5, 3.5, 5, 7, 10, 14, 20};

// Takes the largest listed size not more than 5% above the capitals. For 3.4 mm the limit is 3.57,
// so the size is 3.5. Capitals below about 1.71 mm reach no listed size and come back unchanged.
double GostSize(double capitalsMm) {
  double size = capitalsMm;
  for (double s : kFontSizes)
    if (s <= capitalsMm * 1.05)
      size = s;
  return size;
}

struct LayerLook {
  Layer Role;
  int Colour;
  int Weight; // 0.01 mm
};
// Colour 7 is drawn black on a light background and white on a dark one.
constexpr LayerLook kLooks[] = {{Layer::Outline, 7, 35},
                                {Layer::Rebar, 1, 50},
                                {Layer::Dimension, 3, kDimWeight},
                                {Layer::Text, 7, 25},
                                {Layer::Frame, 7, 50}};

// A layer missing from kLooks falls back to the Outline look.
const LayerLook& LookOf(Layer layer) {
  for (const LayerLook& l : kLooks)
    if (l.Role == layer)
      return l;
  return kLooks[0];
}

// dxflib's writer into a string rather than a file, with numbers written
// the same whatever the C library's locale.
class StringWriter : public DL_WriterA {
public:
  // The overrides below put each group they write into out_ rather than a file.
  StringWriter() : DL_WriterA("", DL_Codes::AC1015) {}

  // Values within 5e-7 of zero are written as 0, so a tiny negative never prints as "-0.000000".
  // std::to_chars ignores the locale. Trailing zeros are trimmed, keeping one digit after the
  // point: 12.500000 becomes "12.5" and 3.000000 becomes "3.0".
  void dxfReal(int gc, double value) const override {
    Code(gc);
    std::array<char, 64> buf{};
    const double v = std::abs(value) < 5e-7 ? 0.0 : value;
    auto [end, ec] =
        std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, 6);
    std::string s(buf.data(), end);
    while (s.size() > 1 && s.back() == '0' && s[s.size() - 2] != '.')
      s.pop_back();
    out_ += s;
    out_ += '\n';
  }
  void dxfInt(int gc, int value) const override {
    Code(gc);
    out_ += std::to_string(value);
    out_ += '\n';
  }
  // Writes handles in upper-case hex through an unsigned cast, so handle 42 is written "2A".
  void dxfHex(int gc, int value) const override {
    Code(gc);
    std::array<char, 16> buf{};
    auto [end, ec] =
        std::to_chars(buf.data(), buf.data() + buf.size(), static_cast<unsigned>(value), 16);
    for (char* p = buf.data(); p != end; ++p)
      out_ += static_cast<char>(*p >= 'a' ? *p - 'a' + 'A' : *p);
    out_ += '\n';
  }
  void dxfString(int gc, const char* value) const override {
    dxfString(gc, std::string(value));
  }
  void dxfString(int gc, const std::string& value) const override {
    Code(gc);
    out_ += value;
    out_ += '\n';
  }

  // Moves the text out; each writer is taken once, in Write.
  std::string Take() { return std::move(out_); }

private:
  // Right-aligns group codes in three columns: 0 becomes "  0", 10 becomes " 10", 100 stays "100".
  void Code(int gc) const {
    if (gc < 10)
      out_ += "  ";
    else if (gc < 100)
      out_ += ' ';
    out_ += std::to_string(gc);
    out_ += '\n';
  }

  // Mutable because the writer's overridden methods are const.
  mutable std::string out_;
};

// ACI colours: the page's black is the layer's, red 1, blue 5, grey 8.
int ColourOf(Ink ink) {
  switch (ink) {
  case Ink::Black:
    // ByLayer, so EntityOn writes no colour group and the entity takes its layer's.
    return kByLayer;
  case Ink::Red:
    return 1;
  case Ink::Blue:
    return 5;
  case Ink::Grey:
    return 8;
  }
  return kByLayer;
}

// The nearest of the line weights DXF allows, in hundredths of a mm.
int WeightOf(double mm) {
  constexpr int kWeights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                              53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  // With a strict comparison a tie keeps the lighter weight. For 0.32 mm, 30 is nearer than 35, so
  // it gives 30. Anything past 2.11 mm gives 211.
  const double want = mm * 100;
  int best = 0;
  for (int w : kWeights)
    if (std::abs(w - want) < std::abs(best - want))
      best = w;
  return best;
}

// A pen's weight where its layer's will not do: the bars and the outline
// always take their layer's, a frame's rules their own, and another line
// its own only when it is plainly heavier than its layer's (a cut's stroke).
int EntityWeight(Layer layer, const Stroke& pen) {
  const int own = WeightOf(pen.WidthMm);
  if (layer == Layer::Frame)
    return own;
  if (layer == Layer::Rebar || layer == Layer::Outline)
    return kWeightByLayer;
  // On the Dimension layer (25), a 0.5 mm pen gives 50 and keeps it; a 0.35 mm pen gives 35, which
  // is under 50, so it falls to ByLayer.
  return own >= 2 * LookOf(layer).Weight ? own : kWeightByLayer;
}

// Fixed handles of the tables, the two spaces' blocks and the objects; the
// others are numbered from kFirstFree.
enum Handle : unsigned {
  // The fixed handles run from 1 to 20, below kFirstFree (0x20), so handles from File::Next never
  // meet them.
  kVportTable = 1,
  kLtypeTable,
  kLayerTable,
  kStyleTable,
  kViewTable,
  kUcsTable,
  kAppidTable,
  kDimStyleTable,
  kBlockRecordTable,
  kRootDictionary,
  kGroupDictionary,
  kLayoutDictionary,
  kModelLayout,
  kPaperLayout,
  kModelRecord,
  kPaperRecord,
  kModelBlock,
  kModelBlockEnd,
  kPaperBlock,
  kPaperBlockEnd,
  kFirstFree = 0x20,
};

// Where an item's coordinates go: model items are already in file
// coordinates; paper items have y down from the sheet's top.
struct Place {
  bool Paper = false; // in the layout's paper space
  bool Flip = false;  // y down from the top of a sheet SheetHeight high
  double SheetHeight = 0;
  double Scale = 1; // model mm to a paper mm, for the text sizes
  // The model block record; paper items set kPaperRecord and a dimension's picture sets its own
  // block's record.
  unsigned Owner = kModelRecord;
  bool ByBlock = false; // a dimension's own block: its colours and weight

  // With SheetHeight 297, a y of 10 from the top is written as 287.
  double Y(double y) const { return Flip ? SheetHeight - y : y; }
};

struct Extents {
  // Starts inverted, so Empty holds until the first Add.
  double X0 = std::numeric_limits<double>::max(), Y0 = X0;
  double X1 = -X0, Y1 = -X0;
  void Add(double x, double y) {
    X0 = std::min(X0, x), Y0 = std::min(Y0, y), X1 = std::max(X1, x), Y1 = std::max(Y1, y);
  }
  bool Empty() const { return X0 > X1; }
};

// One dimension of a view as the file holds it.
struct Dim {
  drawings::LinearDimension D;
  int Scale = 1;
  // Set in Write before any section is written, together with Block.
  unsigned Record = 0; // its block's record
  std::string Block;   // "*D1"
};

// The texts a dimension writes: its figure when the drawing's number is the
// measurement, "n×s=<>" when the number ends with it, else the drawing's.
std::string DimensionText(const std::string& label, double measured) {
  // Rounds the measurement to whole units. Label "1200" with 1200.0 measured gives an empty text,
  // so the reader shows its own measurement. "4×150=600" with 600 measured gives "4×150=<>", where
  // "<>" stands for the measurement. Any other label is written escaped as it stands.
  const std::string figure = std::to_string(std::lround(measured));
  if (label == figure)
    return "";
  if (label.size() > figure.size() &&
      label.compare(label.size() - figure.size(), figure.size(), figure) == 0 &&
      label[label.size() - figure.size() - 1] == '=')
    return DxfText(label.substr(0, label.size() - figure.size())) + "<>";
  return DxfText(label);
}

// What every object and entity starts with: its type, its handle (under
// 5, a dimension style's under 105), its owner; a table's name stands
// before its handle, a layout's reactor before its owner.
struct Head {
  const char* Type = "";
  unsigned Handle = 0;
  unsigned Owner = 0;
  // 5 for entities and most objects, 105 for a DIMSTYLE record.
  int HandleCode = 5;
  const char* Name = nullptr;
  unsigned Reactor = 0;
};

void WriteHead(StringWriter& w, const Head& h) {
  w.dxfString(0, h.Type);
  if (h.Name)
    w.dxfString(2, h.Name);
  w.dxfHex(h.HandleCode, static_cast<int>(h.Handle));
  if (h.Reactor) {
    w.dxfString(102, "{ACAD_REACTORS");
    w.dxfHex(330, static_cast<int>(h.Reactor));
    w.dxfString(102, "}");
  }
  // Written even when Owner is 0, as a table's head needs it.
  w.dxfHex(330, static_cast<int>(h.Owner));
}

// An entity's: the head, then its space and layer.
void WriteEntityHead(StringWriter& w, const Head& h, bool paper, const std::string& layer) {
  WriteHead(w, h);
  w.dxfString(100, "AcDbEntity");
  // Group 67 = 1 puts the entity in paper space; model entities leave it out.
  if (paper)
    w.dxfInt(67, 1);
  w.dxfString(8, layer);
}

class File {
public:
  // Each call uses up a handle; Peek reads the next one without using it.
  unsigned Next() { return next_++; }
  unsigned Peek() const { return next_; }

  // The section being written: each goes to its own text, so that the
  // tables, written after the entities, know the model's extents.
  void Into(StringWriter& w) { w_ = &w; }
  // Valid only after Into has been called.
  StringWriter& W() { return *w_; }

  void Entity(const char* type, const Place& at, Layer layer, int colour, int weight,
              bool dashed = false) {
    // The layer name goes through DxfText here, as it does for the LAYER records in Tables, so an
    // entity's layer matches a record.
    EntityOn(type, at, DxfText(LayerName(layer)), colour, weight, dashed);
  }

  void EntityOn(const char* type, const Place& at, const std::string& layer, int colour,
                int weight, bool dashed = false) {
    const Head head{type, Next(), at.Owner};
    // Entities inside a dimension's block go on layer "0", with ByBlock colour (0) and weight
    // (-2), so they take the DIMENSION entity's.
    WriteEntityHead(*w_, head, at.Paper, at.ByBlock ? "0" : layer);
    if (dashed)
      w_->dxfString(6, "DASHED");
    const int c = at.ByBlock ? kByBlockColour : colour;
    if (c != kByLayer)
      w_->dxfInt(62, c);
    const int lw = at.ByBlock ? kWeightByBlock : weight;
    if (lw != kWeightByLayer)
      w_->dxfInt(370, lw);
  }

  // Writes x, y and a zero z at gc, gc+10 and gc+20: 10, 20, 30 for a start point and 11, 21, 31
  // for an end point.
  void Point(int gc, double x, double y) {
    w_->dxfReal(gc, x);
    w_->dxfReal(gc + 10, y);
    w_->dxfReal(gc + 20, 0);
  }

  void LineAt(const Place& at, Layer layer, const Stroke& pen, double x1, double y1, double x2,
              double y2) {
    Entity("LINE", at, layer, ColourOf(pen.Color), EntityWeight(layer, pen), pen.Dashed);
    w_->dxfString(100, "AcDbLine");
    Point(10, x1, at.Y(y1));
    Point(11, x2, at.Y(y2));
    // Grow receives the unflipped y and flips it itself.
    Grow(at, x1, y1), Grow(at, x2, y2);
  }

  void Polygon(const Place& at, Layer layer, const Stroke& pen, const double (&xs)[4],
               const double (&ys)[4]) {
    Entity("LWPOLYLINE", at, layer, ColourOf(pen.Color), EntityWeight(layer, pen), pen.Dashed);
    w_->dxfString(100, "AcDbPolyline");
    w_->dxfInt(90, 4);
    // Flag 1 closes the polyline, joining the fourth vertex back to the first.
    w_->dxfInt(70, 1);
    for (int i = 0; i < 4; ++i) {
      w_->dxfReal(10, xs[i]);
      w_->dxfReal(20, at.Y(ys[i]));
      Grow(at, xs[i], ys[i]);
    }
  }

  // A solid hatch of a closed boundary: four lines or one circle.
  void Hatch(const Place& at, Layer layer, Ink ink, const double* xs, const double* ys,
             const Circle* circle) {
    Entity("HATCH", at, layer, ColourOf(ink), kWeightByLayer);
    w_->dxfString(100, "AcDbHatch");
    // Elevation point (0, 0), extrusion (0, 0, 1), the SOLID pattern with fill flag 1, not
    // associative, and one external boundary path.
    Point(10, 0, 0);
    w_->dxfReal(210, 0);
    w_->dxfReal(220, 0);
    w_->dxfReal(230, 1);
    w_->dxfString(2, "SOLID");
    w_->dxfInt(70, 1);
    w_->dxfInt(71, 0);
    w_->dxfInt(91, 1);
    w_->dxfInt(92, 1);
    if (circle) {
      w_->dxfInt(93, 1);
      // One arc edge (type 2) running 0 to 360 degrees counter-clockwise, that is, the whole
      // circle.
      w_->dxfInt(72, 2);
      w_->dxfReal(10, circle->Cx);
      w_->dxfReal(20, at.Y(circle->Cy));
      w_->dxfReal(40, circle->R);
      w_->dxfReal(50, 0);
      w_->dxfReal(51, 360);
      w_->dxfInt(73, 1);
    } else {
      w_->dxfInt(93, 4);
      for (int i = 0; i < 4; ++i) {
        w_->dxfInt(72, 1);
        w_->dxfReal(10, xs[i]);
        w_->dxfReal(20, at.Y(ys[i]));
        // Each line edge runs from vertex i to vertex (i+1) % 4, so the fourth edge closes the
        // boundary at the first vertex.
        w_->dxfReal(11, xs[(i + 1) % 4]);
        w_->dxfReal(21, at.Y(ys[(i + 1) % 4]));
      }
    }
    // No source objects, one pattern type, no seed points.
    w_->dxfInt(97, 0);
    w_->dxfInt(75, 0);
    w_->dxfInt(76, 1);
    w_->dxfInt(98, 0);
  }

  // h: 0 left, 1 centre, 2 right; v: 0 baseline, 2 middle.
  void TextAt(const Place& at, Layer layer, int colour, double x, double y, double height,
              double rotationDeg, const std::string& text, int h, int v) {
    Entity("TEXT", at, layer, colour, kWeightByLayer);
    w_->dxfString(100, "AcDbText");
    Point(10, x, at.Y(y));
    w_->dxfReal(40, height);
    w_->dxfString(1, text);
    if (rotationDeg != 0)
      w_->dxfReal(50, rotationDeg);
    w_->dxfString(7, kStyle);
    if (h != 0)
      w_->dxfInt(72, h);
    // The alignment point is written only for a non-default alignment, and placed at the same
    // point as the insertion.
    if (h != 0 || v != 0)
      Point(11, x, at.Y(y));
    // TEXT takes its subclass marker a second time, and the vertical alignment (73) comes after
    // it.
    w_->dxfString(100, "AcDbText");
    if (v != 0)
      w_->dxfInt(73, v);
    // Only the insertion point reaches the extents, not the text's width.
    Grow(at, x, y);
  }

  void operator()(const Place& at, const Line& l) {
    LineAt(at, l.Role, l.Pen, l.X1, l.Y1, l.X2, l.Y2);
  }
  void operator()(const Place& at, const Rect& r) {
    const double xs[] = {r.X, r.X + r.W, r.X + r.W, r.X};
    // Corners in order from (X, Y), so the polygon and its hatch share one boundary.
    const double ys[] = {r.Y, r.Y, r.Y + r.H, r.Y + r.H};
    Polygon(at, r.Role, r.Pen, xs, ys);
    if (r.Filled)
      Hatch(at, r.Role, r.Fill, xs, ys, nullptr);
  }
  void operator()(const Place& at, const Circle& c) {
    Entity("CIRCLE", at, c.Role, ColourOf(c.Pen.Color), EntityWeight(c.Role, c.Pen),
           c.Pen.Dashed);
    w_->dxfString(100, "AcDbCircle");
    Point(10, c.Cx, at.Y(c.Cy));
    w_->dxfReal(40, c.R);
    Grow(at, c.Cx - c.R, c.Cy - c.R), Grow(at, c.Cx + c.R, c.Cy + c.R);
    if (c.Filled)
      Hatch(at, c.Role, c.Fill, nullptr, nullptr, &c);
  }
  void operator()(const Place& at, const Text& t) {
    const int h = t.Align == Anchor::Start ? 0 : t.Align == Anchor::Middle ? 1 : 2;
    // Divides by Scale to get paper mm and multiplies by the cap-height ratio to get the capitals.
    // The capitals are snapped to a ГОСТ size and multiplied back to model mm. At scale 25,
    // capitals of 3.4 paper mm are written 3.5 × 25 = 87.5 high.
    const double height = GostSize(t.SizeMm / at.Scale * drawings::kCapHeightEm) * at.Scale;
    TextAt(at, t.Role, ColourOf(t.Color), t.X, t.Y, height, t.RotationDeg, DxfText(t.Utf8), h,
           0);
  }

  void Items(const Place& at, const std::vector<Item>& items) {
    for (const Item& item : items)
      std::visit([&](const auto& e) { (*this)(at, e); }, item);
  }

  // A dimension's picture in its own block: extension lines, the line, the
  // ticks and the figure, as a reader without a dimension engine shows it.
  void DimensionBlock(const Dim& dim) {
    const drawings::LinearDimension& d = dim.D;
    const double s = dim.Scale;
    Place at;
    at.Owner = dim.Record;
    at.ByBlock = true;
    at.Scale = s;
    // Along the line u, across it n; a vertical dimension is the horizontal
    // one turned a quarter counter-clockwise.
    const auto P = [&](double along, double across) {
      return d.Vertical ? std::array<double, 2>{across, along}
                        : std::array<double, 2>{along, across};
    };
    const Stroke thin{0.18};
    const auto line = [&](std::array<double, 2> a, std::array<double, 2> b) {
      LineAt(at, Layer::Dimension, thin, a[0], a[1], b[0], b[1]);
    };
    for (const auto& [mark, from] : {std::pair{d.A, d.FromA}, std::pair{d.B, d.FromB}}) {
      // Each extension line runs from its feature point across to the dimension line and
      // kDimExtensionMm × s beyond it, on the side away from the feature. With At 100, from 40 and
      // scale 25, it ends at 137.5.
      const double dir = d.At >= from ? 1 : -1;
      line(P(mark, from), P(mark, d.At + dir * kDimExtensionMm * s));
    }
    // Half the figure's width at size 3.5, in model units; lo and hi widen the span between the
    // marks to take in the figure.
    const double half = drawings::TextWidthMm(d.Label, 3.5) * s / 2;
    const double lo = std::min({d.A, d.B, d.TextAlong - half});
    const double hi = std::max({d.A, d.B, d.TextAlong + half});
    // When the figure lies between the marks the line runs exactly mark to mark. Toward a figure
    // beyond a mark, it reaches at most kDimExtensionMm × s past that mark.
    line(P(std::max(lo, std::min(d.A, d.B) - kDimExtensionMm * s), d.At),
         P(std::min(hi, std::max(d.A, d.B) + kDimExtensionMm * s), d.At));
    // A figure beyond either mark gets a second line spanning lo to hi under it.
    if (lo < std::min(d.A, d.B) || hi > std::max(d.A, d.B))
      line(P(lo, d.At), P(hi, d.At));
    const double t = kDimTickMm * s;
    for (double mark : {d.A, d.B}) {
      // For a vertical dimension the sign flips the tick's lean, so after P swaps the axes the
      // tick is the horizontal one turned with the line.
      const double sign = d.Vertical ? -1 : 1;
      line(P(mark - t, d.At - sign * t), P(mark + t, d.At + sign * t));
    }
    const auto mid = P(d.TextAlong, d.TextAcross);
    // Centred on both axes at its point, kDimFigureMm paper mm high, and turned 90 degrees on a
    // vertical dimension.
    TextAt(at, Layer::Dimension, kByLayer, mid[0], mid[1], kDimFigureMm * s,
           d.Vertical ? 90 : 0, DxfText(d.Label), 1, 2);
  }

  void Dimension(const Dim& dim) {
    const drawings::LinearDimension& d = dim.D;
    Place at;
    at.Scale = dim.Scale;
    Entity("DIMENSION", at, Layer::Dimension, kByLayer, kWeightByLayer);
    w_->dxfString(100, "AcDbDimension");
    w_->dxfString(2, dim.Block);
    const auto P = [&](int gc, double along, double across) {
      if (d.Vertical)
        Point(gc, across, along);
      else
        Point(gc, along, across);
    };
    // Group 10 is a point on the dimension line at B, group 11 the figure's middle; 13 and 14
    // below are the two feature points.
    P(10, d.B, d.At);
    P(11, d.TextAlong, d.TextAcross);
    w_->dxfInt(70, 32 + 128); // rotated, its own block, its figure where the drawing has it
    w_->dxfInt(71, 5);        // the figure's middle at 11
    // The real distance |B − A|; DimensionText compares the label with it.
    const double measured = std::abs(d.B - d.A);
    w_->dxfReal(42, measured);
    w_->dxfString(1, DimensionText(d.Label, measured));
    if (d.Vertical)
      w_->dxfReal(53, 90);
    // Must match a DIMSTYLE record, which Tables names with the same DimStyleName for each scale.
    w_->dxfString(3, DimStyleName(dim.Scale));
    w_->dxfString(100, "AcDbAlignedDimension");
    P(13, d.A, d.FromA);
    P(14, d.B, d.FromB);
    w_->dxfReal(50, d.Vertical ? 90 : 0);
    w_->dxfString(100, "AcDbRotatedDimension");
  }

  void Grow(const Place& at, double x, double y) {
    // Only model entities outside a block widen the extents; the y is flipped as written, so the
    // extents are in file coordinates.
    if (!at.Paper && !at.ByBlock)
      model_.Add(x, at.Y(y));
  }
  const Extents& ModelExtents() const { return model_; }

private:
  StringWriter* w_ = nullptr;
  unsigned next_ = kFirstFree;
  Extents model_;
};

// A table's head: 0 TABLE, its name, handle, no owner.
void TableHead(StringWriter& w, const char* name, unsigned handle, int count) {
  // A table has no owner, so 0 is written.
  WriteHead(w, {"TABLE", handle, 0, 5, name});
  w.dxfString(100, "AcDbSymbolTable");
  w.dxfInt(70, count);
}

void Record(File& f, const char* type, unsigned table, const char* subclass,
            const std::string& name, int handleCode = 5) {
  StringWriter& w = f.W();
  // Each record takes the next handle and is owned by its table's handle.
  WriteHead(w, {type, f.Next(), table, handleCode});
  w.dxfString(100, "AcDbSymbolTableRecord");
  w.dxfString(100, subclass);
  w.dxfString(2, name);
  w.dxfInt(70, 0);
}

struct Content {
  // Pointers to items the caller holds; they must outlive Write.
  std::vector<std::pair<Place, const std::vector<Item>*>> Model;
  std::vector<Dim> Dims;
  std::vector<int> Scales; // of the dimension styles
  const std::vector<Item>* Paper = nullptr;
  double SheetWidth = 0, SheetHeight = 0;
  struct Window {
    drawings::Box OnSheet, ModelBox;
  };
  std::vector<Window> Windows;
};

void Tables(File& f, const Content& c) {
  StringWriter& w = f.W();
  w.dxfString(0, "SECTION");
  w.dxfString(2, "TABLES");

  TableHead(w, "VPORT", kVportTable, 1);
  Record(f, "VPORT", kVportTable, "AcDbViewportTableRecord", "*ACTIVE");
  // Needs the entities already written, since only they fill the model extents.
  const Extents& e = f.ModelExtents();
  const bool empty = e.Empty();
  f.Point(10, 0, 0);
  w.dxfReal(20, 0);
  w.dxfReal(11, 1);
  w.dxfReal(21, 1);
  w.dxfReal(12, empty ? 0 : (e.X0 + e.X1) / 2);
  w.dxfReal(22, empty ? 0 : (e.Y0 + e.Y1) / 2);
  // Frames the model with a 10% margin; an empty model gets a 297-high view. For extents 4000 wide
  // and 2000 high the centre is (2000, 1000), the height 2200 and the aspect 2.
  w.dxfReal(40, empty ? 297 : (e.Y1 - e.Y0) * 1.1);
  w.dxfReal(41, empty ? 1.414 : std::max(1.0, (e.X1 - e.X0) / std::max(1.0, e.Y1 - e.Y0)));
  w.dxfString(0, "ENDTAB");

  TableHead(w, "LTYPE", kLtypeTable, 4);
  for (const char* name : {"ByBlock", "ByLayer", "Continuous"}) {
    Record(f, "LTYPE", kLtypeTable, "AcDbLinetypeTableRecord", name);
    w.dxfString(3, name == std::string("Continuous") ? "Solid line" : "");
    w.dxfInt(72, 65);
    w.dxfInt(73, 0);
    w.dxfReal(40, 0);
  }
  Record(f, "LTYPE", kLtypeTable, "AcDbLinetypeTableRecord", "DASHED");
  w.dxfString(3, "Dashed __ __ __");
  w.dxfInt(72, 65);
  w.dxfInt(73, 2);
  // Pattern length 9: a dash of 6 and a gap of 3, the gap negative.
  w.dxfReal(40, 9);
  for (double dash : {6.0, -3.0}) {
    w.dxfReal(49, dash);
    w.dxfInt(74, 0);
  }
  w.dxfString(0, "ENDTAB");

  TableHead(w, "LAYER", kLayerTable, 2 + static_cast<int>(std::size(kLayers)));
  const auto layer = [&](const std::string& name, int colour, int weight, bool plotted) {
    Record(f, "LAYER", kLayerTable, "AcDbLayerTableRecord", name);
    w.dxfInt(62, colour);
    w.dxfString(6, "Continuous");
    if (!plotted)
      w.dxfInt(290, 0);
    w.dxfInt(370, weight);
  };
  layer("0", 7, 25, true);
  for (Layer l : kLayers)
    layer(DxfText(LayerName(l)), LookOf(l).Colour, LookOf(l).Weight, true);
  layer(DxfText(kViewportLayer), 8, 25, false);
  w.dxfString(0, "ENDTAB");

  TableHead(w, "STYLE", kStyleTable, 1);
  // Read before Record uses the handle, so it is the style record's; each dimension style points
  // at it through group 340.
  const unsigned style = f.Peek();
  Record(f, "STYLE", kStyleTable, "AcDbTextStyleTableRecord", kStyle);
  // Height 0 leaves the text height free, so each TEXT sets its own.
  w.dxfReal(40, 0);
  w.dxfReal(41, 1);
  w.dxfReal(50, 0);
  w.dxfInt(71, 0);
  w.dxfReal(42, 2.5);
  w.dxfString(3, kFontFile);
  w.dxfString(4, "");
  w.dxfString(0, "ENDTAB");

  TableHead(w, "VIEW", kViewTable, 0);
  w.dxfString(0, "ENDTAB");
  TableHead(w, "UCS", kUcsTable, 0);
  w.dxfString(0, "ENDTAB");
  TableHead(w, "APPID", kAppidTable, 1);
  Record(f, "APPID", kAppidTable, "AcDbRegAppTableRecord", "ACAD");
  w.dxfString(0, "ENDTAB");

  TableHead(w, "DIMSTYLE", kDimStyleTable, 1 + static_cast<int>(c.Scales.size()));
  w.dxfString(100, "AcDbDimStyleTable");
  const auto dimStyle = [&](const std::string& name, int scale) {
    // The group values are paper mm multiplied by the scale in 40, and group 142's nonzero tick
    // size draws oblique ticks instead of arrows. The figure sits above the line with no decimals,
    // using a comma as separator.
    Record(f, "DIMSTYLE", kDimStyleTable, "AcDbDimStyleTableRecord", name, 105);
    w.dxfReal(40, scale);
    w.dxfReal(41, 2.5);
    w.dxfReal(42, 0);
    w.dxfReal(44, kDimExtensionMm);
    w.dxfReal(46, kDimExtensionMm);
    w.dxfReal(140, kDimFigureMm);
    w.dxfReal(141, 0);
    w.dxfReal(142, kDimTickMm);
    w.dxfReal(147, kDimGapMm);
    w.dxfInt(73, 0);
    w.dxfInt(74, 0);
    w.dxfInt(77, 1);
    w.dxfInt(271, 0);
    w.dxfInt(277, 2);
    w.dxfInt(278, ',');
    w.dxfHex(340, static_cast<int>(style));
    w.dxfInt(371, kDimWeight);
    w.dxfInt(372, kDimWeight);
  };
  dimStyle("Standard", 1);
  for (int s : c.Scales)
    dimStyle(DimStyleName(s), s);
  w.dxfString(0, "ENDTAB");

  TableHead(w, "BLOCK_RECORD", kBlockRecordTable, 2 + static_cast<int>(c.Dims.size()));
  const auto blockRecord = [&](unsigned handle, const std::string& name, unsigned layout) {
    WriteHead(w, {"BLOCK_RECORD", handle, kBlockRecordTable});
    w.dxfString(100, "AcDbSymbolTableRecord");
    w.dxfString(100, "AcDbBlockTableRecord");
    w.dxfString(2, name);
    // The model and paper records point at their layouts; a dimension's block record at none (0).
    w.dxfHex(340, static_cast<int>(layout));
  };
  blockRecord(kModelRecord, "*Model_Space", kModelLayout);
  blockRecord(kPaperRecord, "*Paper_Space", kPaperLayout);
  for (const Dim& d : c.Dims)
    blockRecord(d.Record, d.Block, 0);
  w.dxfString(0, "ENDTAB");
  w.dxfString(0, "ENDSEC");
}

void BlockBegin(StringWriter& w, unsigned handle, unsigned record, const std::string& name,
                bool paper, int flags) {
  WriteEntityHead(w, {"BLOCK", handle, record}, paper, "0");
  w.dxfString(100, "AcDbBlockBegin");
  w.dxfString(2, name);
  // Flag 1 makes a dimension's block anonymous, matching its "*D" name; the two space blocks take
  // 0.
  w.dxfInt(70, flags);
  w.dxfReal(10, 0);
  w.dxfReal(20, 0);
  w.dxfReal(30, 0);
  w.dxfString(3, name);
  w.dxfString(1, "");
}

void BlockEnd(StringWriter& w, unsigned handle, unsigned record, bool paper) {
  WriteEntityHead(w, {"ENDBLK", handle, record}, paper, "0");
  w.dxfString(100, "AcDbBlockEnd");
}

void Viewport(File& f, int id, double cx, double cy, double w, double h, double viewX,
              double viewY, double viewH) {
  Place at;
  at.Paper = true;
  at.Owner = kPaperRecord;
  f.EntityOn("VIEWPORT", at, DxfText(kViewportLayer), kByLayer, kWeightByLayer);
  StringWriter& o = f.W();
  o.dxfString(100, "AcDbViewport");
  f.Point(10, cx, cy);
  o.dxfReal(40, w);
  o.dxfReal(41, h);
  // Id 1 is the layout's own window onto the paper; views take 2 onwards.
  o.dxfInt(68, id);
  o.dxfInt(69, id);
  o.dxfReal(12, viewX);
  o.dxfReal(22, viewY);
  o.dxfReal(13, 0);
  o.dxfReal(23, 0);
  o.dxfReal(14, 10);
  o.dxfReal(24, 10);
  o.dxfReal(15, 10);
  o.dxfReal(25, 10);
  o.dxfReal(16, 0);
  o.dxfReal(26, 0);
  o.dxfReal(36, 1);
  o.dxfReal(17, 0);
  o.dxfReal(27, 0);
  o.dxfReal(37, 0);
  o.dxfReal(42, 50);
  o.dxfReal(43, 0);
  o.dxfReal(44, 0);
  // Groups 12 and 22 are the model point at the window's centre and 45 the model height it shows,
  // so the view's scale is window height over model height.
  o.dxfReal(45, viewH);
  o.dxfReal(50, 0);
  o.dxfReal(51, 0);
  o.dxfInt(72, 1000);
  o.dxfInt(90, 32864);
  o.dxfString(1, "");
  o.dxfInt(281, 0);
  o.dxfInt(71, 1);
  o.dxfInt(74, 0);
  f.Point(110, 0, 0);
  f.Point(111, 1, 0);
  f.Point(112, 0, 1);
  o.dxfInt(79, 0);
  o.dxfReal(146, 0);
}

void Layout(File& f, unsigned handle, const char* name, int order, unsigned record,
            double width, double height, const Extents& e) {
  StringWriter& w = f.W();
  // The layout dictionary is both its reactor and its owner.
  WriteHead(w, {"LAYOUT", handle, kLayoutDictionary, 5, nullptr, kLayoutDictionary});
  w.dxfString(100, "AcDbPlotSettings");
  w.dxfString(1, "");
  w.dxfString(2, "none_device");
  w.dxfString(4, "ISO_A3_(420.00_x_297.00_MM)");
  w.dxfString(6, "");
  for (int gc : {40, 41, 42, 43})
    w.dxfReal(gc, 0);
  w.dxfReal(44, width);
  w.dxfReal(45, height);
  for (int gc : {46, 47, 48, 49, 140, 141})
    w.dxfReal(gc, 0);
  w.dxfReal(142, 1);
  w.dxfReal(143, 1);
  w.dxfInt(70, 688);
  w.dxfInt(72, 1); // millimetres
  w.dxfInt(73, 0);
  w.dxfInt(74, 5);
  w.dxfString(7, "");
  w.dxfInt(75, 16); // 1:1
  w.dxfReal(147, 1);
  w.dxfReal(148, 0);
  w.dxfReal(149, 0);
  w.dxfString(100, "AcDbLayout");
  w.dxfString(1, DxfText(name));
  w.dxfInt(70, 1);
  w.dxfInt(71, order);
  w.dxfReal(10, 0);
  w.dxfReal(20, 0);
  w.dxfReal(11, width);
  w.dxfReal(21, height);
  f.Point(12, 0, 0);
  f.Point(14, e.Empty() ? 0 : e.X0, e.Empty() ? 0 : e.Y0);
  f.Point(15, e.Empty() ? 0 : e.X1, e.Empty() ? 0 : e.Y1);
  w.dxfReal(146, 0);
  f.Point(13, 0, 0);
  f.Point(16, 1, 0);
  f.Point(17, 0, 1);
  w.dxfInt(76, 1);
  // The block record of the space this layout shows.
  w.dxfHex(330, static_cast<int>(record));
}

void Dictionary(StringWriter& w, unsigned handle, unsigned owner,
                const std::vector<std::pair<std::string, unsigned>>& entries) {
  WriteHead(w, {"DICTIONARY", handle, owner});
  w.dxfString(100, "AcDbDictionary");
  w.dxfInt(281, 1);
  for (const auto& [name, h] : entries) {
    w.dxfString(3, name);
    w.dxfHex(350, static_cast<int>(h));
  }
}

void Header(StringWriter& w, const Extents& e, const Content& c, unsigned seed) {
  w.dxfString(0, "SECTION");
  w.dxfString(2, "HEADER");
  w.dxfString(9, "$ACADVER");
  w.dxfString(1, "AC1015");
  w.dxfString(9, "$DWGCODEPAGE");
  // The code page whose bytes DxfText writes.
  w.dxfString(3, "ANSI_1251");
  w.dxfString(9, "$INSBASE");
  w.dxfReal(10, 0);
  w.dxfReal(20, 0);
  w.dxfReal(30, 0);
  const auto corner = [&](const char* name, double x, double y) {
    w.dxfString(9, name);
    w.dxfReal(10, x);
    w.dxfReal(20, y);
    w.dxfReal(30, 0);
  };
  corner("$EXTMIN", e.Empty() ? 0 : e.X0, e.Empty() ? 0 : e.Y0);
  corner("$EXTMAX", e.Empty() ? 0 : e.X1, e.Empty() ? 0 : e.Y1);
  const auto limits = [&](const char* name, double x, double y) {
    w.dxfString(9, name);
    w.dxfReal(10, x);
    w.dxfReal(20, y);
  };
  limits("$LIMMIN", e.Empty() ? 0 : e.X0, e.Empty() ? 0 : e.Y0);
  // An empty model takes the sheet's size as its limits.
  limits("$LIMMAX", e.Empty() ? c.SheetWidth : e.X1, e.Empty() ? c.SheetHeight : e.Y1);
  w.dxfString(9, "$TEXTSTYLE");
  w.dxfString(7, kStyle);
  w.dxfString(9, "$DIMSTYLE");
  w.dxfString(2, c.Scales.empty() ? "Standard" : DimStyleName(c.Scales.front()));
  // Readers that draw a dimension from the file's variables rather than its
  // style (LibreCAD) take the first view's.
  const int scale = c.Scales.empty() ? 1 : c.Scales.front();
  const auto real = [&](const char* name, double v) {
    w.dxfString(9, name);
    w.dxfReal(40, v);
  };
  const auto integer = [&](const char* name, int v) {
    w.dxfString(9, name);
    w.dxfInt(70, v);
  };
  real("$DIMSCALE", scale);
  real("$DIMTXT", kDimFigureMm);
  real("$DIMTSZ", kDimTickMm);
  real("$DIMASZ", 2.5);
  real("$DIMEXE", kDimExtensionMm);
  real("$DIMEXO", 0);
  real("$DIMDLE", kDimExtensionMm);
  real("$DIMGAP", kDimGapMm);
  integer("$DIMTAD", 1);
  integer("$DIMTIH", 0);
  integer("$DIMTOH", 0);
  integer("$DIMDEC", 0);
  integer("$DIMLUNIT", 2);
  integer("$DIMDSEP", ',');
  w.dxfString(9, "$DIMTXSTY");
  w.dxfString(7, kStyle);
  w.dxfString(9, "$LUNITS");
  w.dxfInt(70, 2);
  w.dxfString(9, "$LUPREC");
  w.dxfInt(70, 0);
  w.dxfString(9, "$INSUNITS");
  w.dxfInt(70, kInsUnitsMm);
  w.dxfString(9, "$MEASUREMENT");
  w.dxfInt(70, 1);
  w.dxfString(9, "$LWDISPLAY");
  w.dxfInt(290, 1);
  w.dxfString(9, "$TILEMODE");
  w.dxfInt(70, 1);
  corner("$PEXTMIN", 0, 0);
  corner("$PEXTMAX", c.SheetWidth, c.SheetHeight);
  limits("$PLIMMIN", 0, 0);
  limits("$PLIMMAX", c.SheetWidth, c.SheetHeight);
  w.dxfString(9, "$HANDSEED");
  // The next free handle, so a reader that adds objects does not reuse one already written.
  w.dxfHex(5, static_cast<int>(seed));
  w.dxfString(0, "ENDSEC");

  w.dxfString(0, "SECTION");
  w.dxfString(2, "CLASSES");
  // Declares the LAYOUT class the OBJECTS section uses.
  w.dxfString(0, "CLASS");
  w.dxfString(1, "LAYOUT");
  w.dxfString(2, "AcDbLayout");
  w.dxfString(3, "ObjectDBX Classes");
  w.dxfInt(90, 0);
  w.dxfInt(280, 0);
  w.dxfInt(281, 0);
  w.dxfString(0, "ENDSEC");
}

std::string Write(Content& c) {
  File f;
  // Block records and names are given out before any section is written, so BLOCKS, ENTITIES and
  // the BLOCK_RECORD table agree; names run *D1, *D2, and so on.
  for (std::size_t i = 0; i < c.Dims.size(); ++i) {
    c.Dims[i].Record = f.Next();
    c.Dims[i].Block = "*D" + std::to_string(i + 1);
  }

  StringWriter blocks, entities, tables, objects, header;
  f.Into(blocks);
  blocks.dxfString(0, "SECTION");
  blocks.dxfString(2, "BLOCKS");
  BlockBegin(blocks, kModelBlock, kModelRecord, "*Model_Space", false, 0);
  BlockEnd(blocks, kModelBlockEnd, kModelRecord, false);
  BlockBegin(blocks, kPaperBlock, kPaperRecord, "*Paper_Space", true, 0);
  BlockEnd(blocks, kPaperBlockEnd, kPaperRecord, true);
  for (const Dim& d : c.Dims) {
    // Handles go in order: the BLOCK, the picture's entities, then the ENDBLK.
    BlockBegin(blocks, f.Next(), d.Record, d.Block, false, 1);
    f.DimensionBlock(d);
    BlockEnd(blocks, f.Next(), d.Record, false);
  }
  blocks.dxfString(0, "ENDSEC");

  f.Into(entities);
  entities.dxfString(0, "SECTION");
  entities.dxfString(2, "ENTITIES");
  for (const auto& [at, items] : c.Model)
    f.Items(at, *items);
  for (const Dim& d : c.Dims) {
    f.Dimension(d);
    const auto grow = [&](double along, double across) {
      Place model;
      if (d.D.Vertical)
        f.Grow(model, across, along);
      else
        f.Grow(model, along, across);
    };
    // The DIMENSION entity itself does not widen the extents, so its two points on the line and
    // its figure's middle are added here.
    grow(d.D.A, d.D.At);
    grow(d.D.B, d.D.At);
    grow(d.D.TextAlong, d.D.TextAcross);
  }
  Place paper;
  paper.Paper = true;
  paper.Flip = true;
  paper.SheetHeight = c.SheetHeight;
  paper.Owner = kPaperRecord;
  // The layout's own window onto the paper first, then one a view.
  Viewport(f, 1, c.SheetWidth / 2, c.SheetHeight / 2, c.SheetWidth, c.SheetHeight,
           c.SheetWidth / 2, c.SheetHeight / 2, c.SheetHeight);
  int id = 2;
  for (const Content::Window& v : c.Windows) {
    const drawings::Box& p = v.OnSheet;
    const drawings::Box& m = v.ModelBox;
    // Paper y runs up from the bottom here, so the window's centre is flipped by hand; the model
    // centre and height come from ModelBox.
    Viewport(f, id++, (p.X0 + p.X1) / 2, c.SheetHeight - (p.Y0 + p.Y1) / 2, p.X1 - p.X0,
             p.Y1 - p.Y0, (m.X0 + m.X1) / 2, (m.Y0 + m.Y1) / 2, m.Y1 - m.Y0);
  }
  if (c.Paper)
    f.Items(paper, *c.Paper);
  entities.dxfString(0, "ENDSEC");

  f.Into(tables);
  // After the entities, so the VPORT record sees the extents; the table records take handles after
  // the entities'.
  Tables(f, c);

  f.Into(objects);
  objects.dxfString(0, "SECTION");
  objects.dxfString(2, "OBJECTS");
  Dictionary(objects, kRootDictionary, 0,
             {{"ACAD_GROUP", kGroupDictionary}, {"ACAD_LAYOUT", kLayoutDictionary}});
  Dictionary(objects, kGroupDictionary, kRootDictionary, {});
  Dictionary(objects, kLayoutDictionary, kRootDictionary,
             {{"Model", kModelLayout}, {DxfText(kLayoutName), kPaperLayout}});
  Layout(f, kModelLayout, "Model", 0, kModelRecord, c.SheetWidth, c.SheetHeight,
         f.ModelExtents());
  Extents sheet;
  sheet.Add(0, 0);
  sheet.Add(c.SheetWidth, c.SheetHeight);
  // The paper layout's extents are the whole sheet, from (0, 0) to its width and height.
  Layout(f, kPaperLayout, kLayoutName, 1, kPaperRecord, c.SheetWidth, c.SheetHeight, sheet);
  objects.dxfString(0, "ENDSEC");
  objects.dxfString(0, "EOF");

  // Written last, so Peek gives the handle after the last one used.
  Header(header, f.ModelExtents(), c, f.Peek());
  return header.Take() + tables.Take() + blocks.Take() + entities.Take() + objects.Take();
}

} // namespace

// Every use passes the name through DxfText; a value outside the switch falls back to "Контур".
std::string_view LayerName(Layer layer) {
  switch (layer) {
  case Layer::Outline:
    return "Контур";
  case Layer::Rebar:
    return "Арматура";
  case Layer::Dimension:
    return "Размеры";
  case Layer::Text:
    return "Текст";
  case Layer::Frame:
    return "Рамка";
  }
  return "Контур";
}

// Scale 25 gives "ГОСТ 1-25"; the DIMSTYLE table, $DIMSTYLE and each DIMENSION all build the name
// here, so they match.
std::string DimStyleName(int scale) { return DxfText("ГОСТ 1-" + std::to_string(scale)); }

std::string DxfOf(const Drawing& dwg) {
  Content c;
  c.SheetWidth = dwg.WidthMm;
  c.SheetHeight = dwg.HeightMm;
  Place at;
  // The whole drawing goes into model space with y flipped from the sheet's height. With no
  // dimensions, views or paper items, the file has only the Standard dimension style and the
  // layout's own viewport.
  at.Flip = true;
  at.SheetHeight = dwg.HeightMm;
  c.Model.push_back({at, &dwg.Items});
  return Write(c);
}

std::string DxfOf(const drawings::CadSheet& sheet) {
  Content c;
  c.SheetWidth = sheet.Paper.WidthMm;
  c.SheetHeight = sheet.Paper.HeightMm;
  c.Paper = &sheet.Paper.Items;
  for (const drawings::CadView& v : sheet.Views) {
    Place at;
    at.Scale = v.Scale;
    c.Model.push_back({at, &v.Items});
    for (const drawings::LinearDimension& d : v.Dimensions)
      c.Dims.push_back({d, v.Scale, 0, {}});
    // Distinct scales in order of first use; the first one sets $DIMSTYLE and $DIMSCALE in the
    // header.
    if (std::find(c.Scales.begin(), c.Scales.end(), v.Scale) == c.Scales.end())
      c.Scales.push_back(v.Scale);
    c.Windows.push_back({v.OnSheet, v.ModelBox});
  }
  return Write(c);
}

} // namespace rigel::dxf
