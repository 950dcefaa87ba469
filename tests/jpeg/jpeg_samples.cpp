#include "tests/jpeg/jpeg_samples.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <jpeglib.h>

namespace rigel::test {

Bytes EncodeSample(const SamplePicture& picture) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  jpeg_mem_dest(&info, &out, &outSize);

  info.image_width = static_cast<JDIMENSION>(picture.Width);
  info.image_height = static_cast<JDIMENSION>(picture.Height);
  switch (picture.Colour) {
  case SampleColour::Rgb:
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    break;
  case SampleColour::Gray:
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    break;
  case SampleColour::Cmyk:
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    break;
  }
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);

  std::vector<jpeg_scan_info> script;
  if (!picture.Scans.empty()) {
    for (const ScanStep& step : picture.Scans) {
      jpeg_scan_info scan{};
      if (step.Components == 0) {
        scan.comps_in_scan = info.num_components;
        for (int c = 0; c < info.num_components; ++c)
          scan.component_index[c] = c;
      } else {
        scan.comps_in_scan = 1;
        scan.component_index[0] = step.Component;
      }
      scan.Ss = step.Ss;
      scan.Se = step.Se;
      scan.Ah = step.Ah;
      scan.Al = step.Al;
      script.push_back(scan);
    }
    info.scan_info = script.data();
    info.num_scans = static_cast<int>(script.size());
  } else if (picture.Progressive) {
    jpeg_simple_progression(&info);
  }

  jpeg_start_compress(&info, TRUE);
  const int components = info.input_components;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(picture.Width * components));
  while (info.next_scanline < info.image_height) {
    const int y = static_cast<int>(info.next_scanline);
    for (int x = 0; x < picture.Width; ++x) {
      std::uint8_t* pixel = &row[static_cast<std::size_t>(x * components)];
      if (picture.Paint)
        picture.Paint(x, y, pixel);
      else
        for (int c = 0; c < components; ++c)
          pixel[c] = 128;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);

  Bytes bytes(out, out + outSize);
  std::free(out);
  return bytes;
}

std::vector<ScanStep> ManyScans() {
  std::vector<ScanStep> scans{{0, 0, 0, 0, 0, 0}};
  for (int component = 0; component < 3; ++component)
    for (int k = 1; k <= 63; ++k) {
      scans.push_back({1, component, k, k, 0, 2});
      scans.push_back({1, component, k, k, 2, 1});
      scans.push_back({1, component, k, k, 1, 0});
    }
  return scans;
}

Bytes ReadFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

namespace {

// Walks the segments after SOI; calls visit(offset of FF, code, length) until
// it returns true or the first SOS has been visited.
template <class Visit> std::size_t WalkSegments(const Bytes& jpeg, Visit visit) {
  std::size_t at = 2;
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
    const std::uint8_t code = jpeg[at + 1];
    const std::size_t length = std::size_t{jpeg[at + 2]} << 8 | jpeg[at + 3];
    if (visit(at, code, length) || code == 0xDA)
      return at;
    at += 2 + length;
  }
  return npos;
}

} // namespace

std::size_t FindSegment(const Bytes& jpeg, std::uint8_t code) {
  const std::size_t at = WalkSegments(
      jpeg, [code](std::size_t, std::uint8_t c, std::size_t) { return c == code; });
  return at != npos && jpeg[at + 1] == code ? at : npos;
}

std::size_t ScanDataStart(const Bytes& jpeg) {
  const std::size_t sos = FindSegment(jpeg, 0xDA);
  return sos == npos ? npos : sos + 2 + (std::size_t{jpeg[sos + 2]} << 8 | jpeg[sos + 3]);
}

} // namespace rigel::test
