/*
 * Turns a Drawing into one line of JSON and parses that JSON back, checking each field on the way
 * in. Writing visits each item with an ItemJson overload that stores the enums as lowercase names.
 * Reading goes through ItemOf, which checks every key's type and range through Number, ValueOf and
 * Flag. Every problem surfaces as a DrawingJsonError naming the key at fault, so callers catch
 * only that one type.
 */
#include "section/drawing_json.h"

#include <array>
#include <cmath>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace rigel::drawing {

namespace {

using Json = nlohmann::ordered_json;

// Each table is indexed by the enum's underlying value, so its order must match the enum's
// declaration order in drawing.h.
constexpr std::array<std::string_view, 4> kInks = {"black", "red", "blue", "grey"};
constexpr std::array<std::string_view, 5> kLayers = {"outline", "rebar", "dimension", "text",
                                                     "frame"};
constexpr std::array<std::string_view, 3> kAnchors = {"start", "middle", "end"};

// An A0 sheet's longer side, and how far past a page an item may reach.
constexpr double kMostPageMm = 1189;
// The default bounds of a coordinate, ±10 m, which reaches well past any sheet.
constexpr double kMostCoordinateMm = 10000;
// Checked before reserve, so that a huge array cannot force a huge allocation.
constexpr std::size_t kMostItems = 200000;

// Indexes the table directly, so the value must lie within the enum's declared range.
template <class E, std::size_t N>
std::string NameOf(E value, const std::array<std::string_view, N>& names) {
  return std::string(names[static_cast<std::size_t>(value)]);
}

// Matches the name exactly and case-sensitively, then casts the matching index back to the enum.
template <class E, std::size_t N>
E ValueOf(const Json& j, const char* key, const std::array<std::string_view, N>& names) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_string())
    throw DrawingJsonError(std::string("«") + key + "»: нужна строка");
  const std::string& s = it->get_ref<const std::string&>();
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == s)
      return static_cast<E>(i);
  throw DrawingJsonError(std::string("«") + key + "»: неизвестное значение «" + s + "»");
}

// Rejects non-numbers, non-finite values and anything outside [least, most]. Unless a call narrows
// them, the bounds are ±kMostCoordinateMm.
double Number(const Json& j, const char* key, double least = -kMostCoordinateMm,
              double most = kMostCoordinateMm) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number())
    throw DrawingJsonError(std::string("«") + key + "»: нужно число");
  const double v = it->get<double>();
  if (!std::isfinite(v) || v < least || v > most)
    throw DrawingJsonError(std::string("«") + key + "»: число вне допустимых пределов");
  return v;
}

bool Flag(const Json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_boolean())
    throw DrawingJsonError(std::string("«") + key + "»: нужно true или false");
  return it->get<bool>();
}

void PutPen(Json& j, const Stroke& s) {
  j["pen"] = s.WidthMm;
  j["ink"] = NameOf(s.Color, kInks);
  j["dashed"] = s.Dashed;
}

// A braced list evaluates its parts left to right, so when several pen keys are bad the error
// names "pen" first, then "ink", then "dashed".
Stroke PenOf(const Json& j) {
  return {Number(j, "pen", 0, 100), ValueOf<Ink>(j, "ink", kInks), Flag(j, "dashed")};
}

Json ItemJson(const Line& l) {
  Json j{{"kind", "line"}, {"x1", l.X1}, {"y1", l.Y1}, {"x2", l.X2}, {"y2", l.Y2}};
  PutPen(j, l.Pen);
  j["layer"] = NameOf(l.Role, kLayers);
  return j;
}

Json ItemJson(const Rect& r) {
  Json j{{"kind", "rect"}, {"x", r.X}, {"y", r.Y}, {"w", r.W}, {"h", r.H}};
  PutPen(j, r.Pen);
  j["filled"] = r.Filled;
  j["fill"] = NameOf(r.Fill, kInks);
  j["corner"] = r.CornerMm;
  j["layer"] = NameOf(r.Role, kLayers);
  return j;
}

Json ItemJson(const Circle& c) {
  Json j{{"kind", "circle"}, {"cx", c.Cx}, {"cy", c.Cy}, {"r", c.R}};
  PutPen(j, c.Pen);
  j["filled"] = c.Filled;
  j["fill"] = NameOf(c.Fill, kInks);
  j["layer"] = NameOf(c.Role, kLayers);
  return j;
}

Json ItemJson(const Text& t) {
  return {{"kind", "text"},
          {"x", t.X},
          {"y", t.Y},
          {"text", t.Utf8},
          {"size", t.SizeMm},
          {"align", NameOf(t.Align, kAnchors)},
          {"ink", NameOf(t.Color, kInks)},
          {"rotation", t.RotationDeg},
          {"bold", t.Bold},
          {"layer", NameOf(t.Role, kLayers)}};
}

// A missing or non-string "kind" becomes "" and falls through to the final error. Within each
// kind, fields are checked in member order, so the first bad one is the one reported.
Item ItemOf(const Json& j) {
  if (!j.is_object())
    throw DrawingJsonError("элемент чертежа должен быть объектом JSON");
  const std::string kind = j.contains("kind") && j["kind"].is_string() ? j["kind"] : "";
  if (kind == "line")
    return Line{Number(j, "x1"), Number(j, "y1"), Number(j, "x2"),
                Number(j, "y2"), PenOf(j),        ValueOf<Layer>(j, "layer", kLayers)};
  if (kind == "rect")
    return Rect{Number(j, "x"),
                Number(j, "y"),
                Number(j, "w", 0),
                Number(j, "h", 0),
                PenOf(j),
                Flag(j, "filled"),
                ValueOf<Ink>(j, "fill", kInks),
                Number(j, "corner", 0),
                ValueOf<Layer>(j, "layer", kLayers)};
  if (kind == "circle")
    return Circle{Number(j, "cx"),
                  Number(j, "cy"),
                  Number(j, "r", 0),
                  PenOf(j),
                  Flag(j, "filled"),
                  ValueOf<Ink>(j, "fill", kInks),
                  ValueOf<Layer>(j, "layer", kLayers)};
  if (kind == "text") {
    const auto text = j.find("text");
    if (text == j.end() || !text->is_string())
      throw DrawingJsonError("«text»: нужна строка");
    // Text sizes are held to 0.1–100 mm and rotations to ±360 degrees.
    return Text{Number(j, "x"),
                Number(j, "y"),
                text->get<std::string>(),
                Number(j, "size", 0.1, 100),
                ValueOf<Anchor>(j, "align", kAnchors),
                ValueOf<Ink>(j, "ink", kInks),
                Number(j, "rotation", -360, 360),
                Flag(j, "bold"),
                ValueOf<Layer>(j, "layer", kLayers)};
  }
  throw DrawingJsonError("«kind»: нужно line, rect, circle или text");
}

} // namespace

std::string DrawingJson(const Drawing& dwg) {
  Json items = Json::array();
  for (const Item& item : dwg.Items)
    items.push_back(std::visit([](const auto& i) { return ItemJson(i); }, item));
  const Json j{{"width_mm", dwg.WidthMm}, {"height_mm", dwg.HeightMm}, {"items", items}};
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Drawing ParseDrawingJson(const std::string& json) {
  Json j;
  try {
    // Only parse errors are turned into DrawingJsonError here; the later checks throw it
    // themselves.
    j = Json::parse(json);
  } catch (const Json::parse_error&) {
    throw DrawingJsonError("не читается как JSON");
  }
  if (!j.is_object())
    throw DrawingJsonError("нужен объект JSON");
  Drawing dwg;
  // The sheet must be at least 1 mm and at most an A0 side on each axis.
  dwg.WidthMm = Number(j, "width_mm", 1, kMostPageMm);
  dwg.HeightMm = Number(j, "height_mm", 1, kMostPageMm);
  const auto items = j.find("items");
  if (items == j.end() || !items->is_array())
    throw DrawingJsonError("«items»: нужен массив");
  if (items->size() > kMostItems)
    throw DrawingJsonError("«items»: слишком много элементов");
  dwg.Items.reserve(items->size());
  for (const Json& item : *items)
    dwg.Items.push_back(ItemOf(item));
  return dwg;
}

} // namespace rigel::drawing
