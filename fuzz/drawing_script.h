#pragma once

// A drawing model read from bytes, for the writers' fuzzer and the test
// that reads its corpus back: each item is a kind byte, then what the kind
// needs. Coordinates are finite, as every model the program builds has
// them, but anywhere and of any sign: a signed 32-bit count of 1/64 mm.
// Texts are any bytes, up to a length byte: invalid UTF-8, control
// characters, surrogates, non-characters and characters past the BMP.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "section/drawing.h"

namespace rigel::fuzz {

class ScriptReader {
public:
  explicit ScriptReader(std::string_view bytes) : bytes_(bytes) {}

  bool Done() const { return at_ >= bytes_.size(); }

  std::uint8_t Byte() { return Done() ? 0 : static_cast<std::uint8_t>(bytes_[at_++]); }

  double Mm() {
    std::uint32_t raw = 0;
    for (int i = 0; i < 4; ++i)
      raw = raw << 8 | Byte();
    std::int32_t v = 0;
    std::memcpy(&v, &raw, sizeof v);
    return v / 64.0;
  }

  std::string Text() {
    const std::size_t n = std::min<std::size_t>(Byte(), bytes_.size() - at_);
    std::string t(bytes_.substr(at_, n));
    at_ += n;
    return t;
  }

private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

inline drawing::Stroke StrokeFrom(ScriptReader& in) {
  const std::uint8_t b = in.Byte();
  return {in.Mm(), static_cast<drawing::Ink>(b % 4), (b & 4) != 0};
}

inline drawing::Layer LayerFrom(std::uint8_t b) { return static_cast<drawing::Layer>(b % 5); }

// At most kMaxItems items, so that one input stays quick.
inline drawing::Drawing DrawingFrom(std::string_view bytes) {
  constexpr std::size_t kMaxItems = 512;
  ScriptReader in(bytes);
  drawing::Drawing d;
  d.WidthMm = in.Mm();
  d.HeightMm = in.Mm();
  while (!in.Done() && d.Items.size() < kMaxItems) {
    const std::uint8_t kind = in.Byte();
    const drawing::Layer role = LayerFrom(kind >> 2);
    switch (kind % 4) {
    case 0: {
      drawing::Line l{in.Mm(), in.Mm(), in.Mm(), in.Mm(), StrokeFrom(in), role};
      d.Items.emplace_back(l);
      break;
    }
    case 1: {
      drawing::Rect r;
      r.X = in.Mm(), r.Y = in.Mm(), r.W = in.Mm(), r.H = in.Mm();
      r.Pen = StrokeFrom(in);
      const std::uint8_t fill = in.Byte();
      r.Filled = (fill & 1) != 0;
      r.Fill = static_cast<drawing::Ink>(fill >> 1 & 3);
      r.CornerMm = in.Mm();
      r.Role = role;
      d.Items.emplace_back(r);
      break;
    }
    case 2: {
      drawing::Circle c;
      c.Cx = in.Mm(), c.Cy = in.Mm(), c.R = in.Mm();
      c.Pen = StrokeFrom(in);
      const std::uint8_t fill = in.Byte();
      c.Filled = (fill & 1) != 0;
      c.Fill = static_cast<drawing::Ink>(fill >> 1 & 3);
      c.Role = role;
      d.Items.emplace_back(c);
      break;
    }
    default: {
      drawing::Text t;
      t.X = in.Mm(), t.Y = in.Mm();
      t.SizeMm = in.Mm();
      const std::uint8_t look = in.Byte();
      t.Align = static_cast<drawing::Anchor>(look % 3);
      t.Color = static_cast<drawing::Ink>(look >> 2 & 3);
      t.Bold = (look & 16) != 0;
      t.RotationDeg = (look & 32) != 0 ? in.Mm() : 0;
      t.Utf8 = in.Text();
      t.Role = role;
      d.Items.emplace_back(t);
    }
    }
  }
  return d;
}

} // namespace rigel::fuzz
