// DecodeJpeg on arbitrary bytes: an image of the size its header gave, or an
// error text, never both and never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "jpeg/jpeg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const rigel::DecodeResult r = rigel::DecodeJpeg(std::span<const std::uint8_t>(data, size));
  if (r.Image.has_value() == !r.Error.empty())
    std::abort();
  if (r.Image) {
    const rigel::DecodedImage& img = *r.Image;
    if (img.Width < 1 || img.Height < 1 || img.Width > rigel::kJpegMaxSidePx ||
        img.Height > rigel::kJpegMaxSidePx ||
        img.Rgb.size() != static_cast<std::size_t>(img.Width) * img.Height * 3)
      std::abort();
  }
  return 0;
}
