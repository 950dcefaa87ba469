#pragma once

#include <string>
#include <variant>
#include <vector>

// What to draw, in paper millimetres, with no painter in it: the section
// layout builds one, and each surface (the window's tab, a PDF page, a
// printer, an image, SVG) paints it with its own renderer. The origin is the
// top-left corner, x to the right, y downwards, as both SVG and QPainter have it.
namespace rigel::drawing {

enum class Ink { Black, Red, Blue, Grey };

// What an item stands for, for surfaces that sort items by meaning (a DXF
// file's layers); painters ignore it.
enum class Layer { Outline, Rebar, Dimension, Text, Frame };

struct Stroke {
  double WidthMm = 0.25;
  Ink Color = Ink::Black;
  bool Dashed = false;
};

struct Line {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  Stroke Pen;
  Layer Role = Layer::Outline;
};

struct Rect {
  double X = 0, Y = 0, W = 0, H = 0;
  Stroke Pen;
  bool Filled = false;
  Ink Fill = Ink::Grey;
  double CornerMm = 0; // rounded corners, as a bent stirrup has them
  Layer Role = Layer::Outline;
};

struct Circle {
  double Cx = 0, Cy = 0, R = 0;
  Stroke Pen;
  bool Filled = false;
  Ink Fill = Ink::Black;
  Layer Role = Layer::Outline;
};

enum class Anchor { Start, Middle, End };

// One line of text; (X, Y) is the anchor point on the baseline. A rotated
// text turns about that point, counter-clockwise in degrees as read on paper.
struct Text {
  double X = 0, Y = 0;
  std::string Utf8;
  double SizeMm = 2.5; // the font size (em) in mm, as SVG font-size takes it
  Anchor Align = Anchor::Start;
  Ink Color = Ink::Black;
  double RotationDeg = 0;
  bool Bold = false;
  Layer Role = Layer::Text;
};

using Item = std::variant<Line, Rect, Circle, Text>;

struct Drawing {
  double WidthMm = 0;
  double HeightMm = 0;
  std::vector<Item> Items; // painted in order, later items on top
};

} // namespace rigel::drawing
