#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rigel {

// A decoded picture: 3 bytes a pixel (R, G, B), rows top to bottom, no padding.
struct DecodedImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgb;
};

// Either an image (and an empty Error) or no image and a reason.
struct DecodeResult {
  std::optional<DecodedImage> Image;
  std::string Error;
};

// Largest side and largest RGB buffer accepted, checked against the header
// before anything is allocated.
inline constexpr int kJpegMaxSidePx = 8192;
inline constexpr std::size_t kJpegMaxRgbBytes = std::size_t{64} << 20;

// Decodes a JPEG held in memory to RGB. Never aborts, exits or prints:
// malformed, truncated or corrupt input, any libjpeg warning, a colour space
// libjpeg cannot turn into RGB and an oversized header all give an error
// result.
DecodeResult DecodeJpeg(std::span<const std::uint8_t> bytes);

} // namespace rigel
