#include "dxf/dxf_writer.h"

#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <variant>

#include "drawings/text_metrics.h"
#include "dxf/dxf_text.h"

namespace rigel::dxf {

namespace {

using namespace rigel::drawing;

constexpr Layer kLayers[] = {Layer::Outline, Layer::Rebar, Layer::Dimension, Layer::Text,
                             Layer::Frame};
constexpr int kInsUnitsMm = 4;
constexpr int kByLayer = 256;
// LibreCAD takes a text's font from its style's name, AutoCAD and nanoCAD
// from the style's font file: OpenGost Type A (the letters of ГОСТ 2.304,
// with Ø, dashes and ³) is among LibreCAD's fonts, Arial among theirs.
constexpr const char* kStyle = "OpenGostTypeA-Regular";
constexpr const char* kFontFile = "arial.ttf";

// dxflib's writer into a string rather than a file, with numbers written
// the same whatever the C library's locale.
class StringWriter : public DL_WriterA {
public:
  StringWriter() : DL_WriterA("", DL_Codes::AC1015) {}

  void dxfReal(int gc, double value) const override {
    Code(gc);
    std::array<char, 64> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(),
                                   value == 0 ? 0.0 : value, std::chars_format::fixed, 6);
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

  std::string Take() { return std::move(out_); }

private:
  void Code(int gc) const {
    if (gc < 10)
      out_ += "  ";
    else if (gc < 100)
      out_ += ' ';
    out_ += std::to_string(gc);
    out_ += '\n';
  }

  mutable std::string out_;
};

// ACI colours: the page's black is the layer's, red 1, blue 5, grey 8.
int ColourOf(Ink ink) {
  switch (ink) {
  case Ink::Black:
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
  const double want = mm * 100;
  int best = 0;
  for (int w : kWeights)
    if (std::abs(w - want) < std::abs(best - want))
      best = w;
  return best;
}

class Writer {
public:
  Writer(DL_Dxf& dxf, StringWriter& w, double height) : dxf_(dxf), w_(w), height_(height) {}

  DL_Attributes Attributes(Layer layer, const Stroke& pen) const {
    return DL_Attributes(DxfText(LayerName(layer)), ColourOf(pen.Color), WeightOf(pen.WidthMm),
                         pen.Dashed ? "DASHED" : "BYLAYER", 1.0);
  }
  double Y(double y) const { return height_ - y; }

  void operator()(const Line& l) const {
    dxf_.writeLine(w_, DL_LineData(l.X1, Y(l.Y1), 0, l.X2, Y(l.Y2), 0),
                   Attributes(l.Role, l.Pen));
  }
  void operator()(const Rect& r) const {
    const double xs[] = {r.X, r.X + r.W, r.X + r.W, r.X};
    const double ys[] = {Y(r.Y), Y(r.Y), Y(r.Y + r.H), Y(r.Y + r.H)};
    const DL_Attributes a = Attributes(r.Role, r.Pen);
    dxf_.writePolyline(w_, DL_PolylineData(4, 0, 0, 1), a);
    for (int i = 0; i < 4; ++i)
      dxf_.writeVertex(w_, DL_VertexData(xs[i], ys[i]));
    dxf_.writePolylineEnd(w_);
    if (!r.Filled)
      return;
    const DL_Attributes fill = Attributes(r.Role, {r.Pen.WidthMm, r.Fill});
    dxf_.writeHatch1(w_, DL_HatchData(1, true, 1, 0, "SOLID"), fill);
    dxf_.writeHatchLoop1(w_, DL_HatchLoopData(4));
    for (int i = 0; i < 4; ++i)
      dxf_.writeHatchEdge(w_, DL_HatchEdgeData(xs[i], ys[i], xs[(i + 1) % 4], ys[(i + 1) % 4]));
    dxf_.writeHatchLoop2(w_, DL_HatchLoopData(4));
    dxf_.writeHatch2(w_, DL_HatchData(1, true, 1, 0, "SOLID"), fill);
  }
  void operator()(const Circle& c) const {
    dxf_.writeCircle(w_, DL_CircleData(c.Cx, Y(c.Cy), 0, c.R), Attributes(c.Role, c.Pen));
    if (!c.Filled)
      return;
    const DL_Attributes fill = Attributes(c.Role, {c.Pen.WidthMm, c.Fill});
    dxf_.writeHatch1(w_, DL_HatchData(1, true, 1, 0, "SOLID"), fill);
    dxf_.writeHatchLoop1(w_, DL_HatchLoopData(1));
    dxf_.writeHatchEdge(w_,
                        DL_HatchEdgeData(c.Cx, Y(c.Cy), c.R, 0, 2 * std::numbers::pi, true));
    dxf_.writeHatchLoop2(w_, DL_HatchLoopData(1));
    dxf_.writeHatch2(w_, DL_HatchData(1, true, 1, 0, "SOLID"), fill);
  }
  void operator()(const Text& t) const {
    const int h = t.Align == Anchor::Start ? 0 : t.Align == Anchor::Middle ? 1 : 2;
    const double y = Y(t.Y);
    dxf_.writeText(
        w_,
        DL_TextData(t.X, y, 0, t.X, y, 0, t.SizeMm * drawings::kCapHeightEm, 1.0, 0, h, 0,
                    DxfText(t.Utf8), kStyle, t.RotationDeg * std::numbers::pi / 180),
        DL_Attributes(DxfText(LayerName(t.Role)), ColourOf(t.Color), -1, "BYLAYER", 1.0));
  }

private:
  DL_Dxf& dxf_;
  StringWriter& w_;
  double height_;
};

void Header(DL_Dxf& dxf, StringWriter& w, const Drawing& dwg) {
  dxf.writeHeader(w);
  w.dxfString(9, "$DWGCODEPAGE");
  w.dxfString(3, "ANSI_1251");
  w.dxfString(9, "$INSUNITS");
  w.dxfInt(70, kInsUnitsMm);
  w.dxfString(9, "$MEASUREMENT");
  w.dxfInt(70, 1);
  w.dxfString(9, "$LWDISPLAY");
  w.dxfInt(290, 1);
  for (const char* corner : {"$EXTMIN", "$LIMMIN"}) {
    w.dxfString(9, corner);
    w.dxfReal(10, 0);
    w.dxfReal(20, 0);
  }
  for (const char* corner : {"$EXTMAX", "$LIMMAX"}) {
    w.dxfString(9, corner);
    w.dxfReal(10, dwg.WidthMm);
    w.dxfReal(20, dwg.HeightMm);
  }
  w.sectionEnd();
}

void Tables(DL_Dxf& dxf, StringWriter& w) {
  w.sectionTables();
  dxf.writeVPort(w);

  double dashes[] = {6, -3};
  w.tableLinetypes(4);
  dxf.writeLinetype(w, DL_LinetypeData("BYBLOCK", "", 0, 0, 0));
  dxf.writeLinetype(w, DL_LinetypeData("BYLAYER", "", 0, 0, 0));
  dxf.writeLinetype(w, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0));
  dxf.writeLinetype(w, DL_LinetypeData("DASHED", "Dashed __ __ __", 0, 2, 9, dashes));
  w.tableEnd();

  // Colour 7 is drawn black on a light background and white on a dark one.
  w.tableLayers(1 + static_cast<int>(std::size(kLayers)));
  dxf.writeLayer(w, DL_LayerData("0", 0),
                 DL_Attributes("", DL_Codes::white, 25, "CONTINUOUS", 1.0));
  for (Layer layer : kLayers)
    dxf.writeLayer(w, DL_LayerData(DxfText(LayerName(layer)), 0),
                   DL_Attributes("", DL_Codes::white, 25, "CONTINUOUS", 1.0));
  w.tableEnd();

  w.tableStyle(1);
  dxf.writeStyle(w, DL_StyleData(kStyle, 0, 0, 1, 0, 0, 2.5, kFontFile, ""));
  w.tableEnd();
  dxf.writeView(w);
  dxf.writeUcs(w);
  w.tableAppid(1);
  dxf.writeAppid(w, "ACAD");
  w.tableEnd();
  dxf.writeDimStyle(w, 1, 1, 1, 1, 1);
  dxf.writeBlockRecord(w);
  w.tableEnd();
  w.sectionEnd();

  w.sectionBlocks();
  dxf.writeBlock(w, DL_BlockData("*Model_Space", 0, 0, 0, 0));
  dxf.writeEndBlock(w, "*Model_Space");
  dxf.writeBlock(w, DL_BlockData("*Paper_Space", 0, 0, 0, 0));
  dxf.writeEndBlock(w, "*Paper_Space");
  dxf.writeBlock(w, DL_BlockData("*Paper_Space0", 0, 0, 0, 0));
  dxf.writeEndBlock(w, "*Paper_Space0");
  w.sectionEnd();
}

} // namespace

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

std::string DxfOf(const Drawing& dwg) {
  DL_Dxf dxf;
  StringWriter w;
  Header(dxf, w, dwg);
  Tables(dxf, w);
  w.sectionEntities();
  const Writer write(dxf, w, dwg.HeightMm);
  for (const Item& item : dwg.Items)
    std::visit(write, item);
  w.sectionEnd();
  dxf.writeObjects(w);
  dxf.writeObjectsEnd(w);
  w.dxfEOF();
  return w.Take();
}

} // namespace rigel::dxf
