#include "jpeg/jpeg_decoder.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/jpeg/jpeg_samples.h"

namespace rigel {
namespace {

using test::Bytes;
using test::SampleColour;
using test::SamplePicture;

const Bytes& Diagram(const std::string& name) {
  static const Bytes span = test::ReadFileBytes(RIGEL_RESOURCES_DIR "/diagrams/span.jpg");
  static const Bytes section = test::ReadFileBytes(RIGEL_RESOURCES_DIR "/diagrams/section.jpg");
  return name == "span" ? span : section;
}

// Decodes with stdout and stderr captured: the decoder must never print.
DecodeResult DecodeQuietly(const Bytes& bytes) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  DecodeResult result = DecodeJpeg(bytes);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "");
  return result;
}

struct Rgb {
  int R, G, B;
};

Rgb PixelAt(const DecodedImage& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * image.Width + x) * 3;
  return {image.Rgb[at], image.Rgb[at + 1], image.Rgb[at + 2]};
}

void ExpectNear(Rgb actual, Rgb expected, const char* where) {
  SCOPED_TRACE(where);
  EXPECT_NEAR(actual.R, expected.R, 6);
  EXPECT_NEAR(actual.G, expected.G, 6);
  EXPECT_NEAR(actual.B, expected.B, 6);
}

// --- The two help diagrams ------------------------------------------------

struct DiagramCase {
  std::string Name;
  int Width, Height;
};

void PrintTo(const DiagramCase& c, std::ostream* os) { *os << c.Name; }

class DiagramDecodes : public testing::TestWithParam<DiagramCase> {};

TEST_P(DiagramDecodes, AtItsExactSizeOnWhite) {
  const DiagramCase& c = GetParam();
  const Bytes& bytes = Diagram(c.Name);
  ASSERT_FALSE(bytes.empty()) << "diagram file missing";
  const DecodeResult result = DecodeQuietly(bytes);
  ASSERT_TRUE(result.Image) << result.Error;
  EXPECT_EQ(result.Error, "");
  EXPECT_EQ(result.Image->Width, c.Width);
  EXPECT_EQ(result.Image->Height, c.Height);
  ASSERT_EQ(result.Image->Rgb.size(), static_cast<std::size_t>(c.Width * c.Height * 3));
  ExpectNear(PixelAt(*result.Image, 0, 0), {255, 255, 255}, "top left");
  ExpectNear(PixelAt(*result.Image, c.Width - 1, c.Height - 1), {255, 255, 255},
             "bottom right");
}

INSTANTIATE_TEST_SUITE_P(HelpTab, DiagramDecodes,
                         testing::Values(DiagramCase{"span", 534, 152},
                                         DiagramCase{"section", 498, 126}),
                         [](const auto& info) { return info.param.Name; });

// The help tab shows the span diagram in a 498-pixel box.
TEST(DiagramFiles, SpanKeepsTheStripCutOffOnScreenBlank) {
  const DecodeResult result = DecodeQuietly(Diagram("span"));
  ASSERT_TRUE(result.Image) << result.Error;
  int drawn = 0;
  for (int y = 0; y < result.Image->Height; ++y)
    for (int x = 498; x < result.Image->Width; ++x) {
      const Rgb p = PixelAt(*result.Image, x, y);
      drawn += p.R < 240 || p.G < 240 || p.B < 240;
    }
  EXPECT_EQ(drawn, 0);
}

TEST(DiagramFiles, AreBaselineWithThreeComponentsAndNoExif) {
  for (const char* name : {"span", "section"}) {
    SCOPED_TRACE(name);
    const Bytes& bytes = Diagram(name);
    const std::size_t sof = test::FindSegment(bytes, 0xC0);
    ASSERT_NE(sof, test::npos) << "no baseline frame header";
    EXPECT_EQ(test::FindSegment(bytes, 0xC2), test::npos) << "progressive";
    EXPECT_EQ(bytes[sof + 4], 8) << "precision";
    EXPECT_EQ(bytes[sof + 9], 3) << "components";
    EXPECT_EQ(test::FindSegment(bytes, 0xE1), test::npos) << "EXIF segment";
  }
}

// --- Pictures made with libjpeg's encoder ----------------------------------

struct SampleCase {
  std::string Name;
  SamplePicture Picture;
  // Expected colour at a few points.
  std::vector<std::pair<std::pair<int, int>, Rgb>> Points;
};

// Red above blue, green in the last columns: shows rows top to bottom, channel
// order and a size that is not a whole number of 8-pixel blocks.
void PaintBands(int x, int y, std::uint8_t* p) {
  if (x >= 16) {
    p[0] = 0, p[1] = 200, p[2] = 0;
  } else if (y < 8) {
    p[0] = 220, p[1] = 0, p[2] = 0;
  } else {
    p[0] = 0, p[1] = 0, p[2] = 220;
  }
}

void PaintGraySteps(int x, int, std::uint8_t* p) { p[0] = x < 4 ? 40 : 200; }

std::vector<SampleCase> SampleCases() {
  std::vector<SampleCase> cases;
  const std::vector<std::pair<std::pair<int, int>, Rgb>> bands = {{{4, 3}, {220, 0, 0}},
                                                                  {{4, 13}, {0, 0, 220}},
                                                                  {{19, 3}, {0, 200, 0}},
                                                                  {{19, 13}, {0, 200, 0}}};
  cases.push_back(
      {"BaselineRgbBands", {21, 17, SampleColour::Rgb, false, {}, PaintBands}, bands});
  cases.push_back(
      {"ProgressiveRgbBands", {21, 17, SampleColour::Rgb, true, {}, PaintBands}, bands});
  cases.push_back({"GrayBecomesRgb",
                   {9, 5, SampleColour::Gray, false, {}, PaintGraySteps},
                   {{{1, 2}, {40, 40, 40}}, {{8, 2}, {200, 200, 200}}}});
  cases.push_back({"WidestAllowed",
                   {kJpegMaxSidePx, 8, SampleColour::Gray, false, {}, {}},
                   {{{kJpegMaxSidePx - 1, 7}, {128, 128, 128}}}});
  cases.push_back({"TallestAllowed",
                   {8, kJpegMaxSidePx, SampleColour::Gray, false, {}, {}},
                   {{{7, kJpegMaxSidePx - 1}, {128, 128, 128}}}});
  // 8192 x 2730 x 3 bytes is the largest full-width picture within the buffer limit.
  cases.push_back({"LargestBuffer",
                   {kJpegMaxSidePx, 2730, SampleColour::Gray, false, {}, {}},
                   {{{100, 2729}, {128, 128, 128}}}});
  // The same script as the over-limit case below, cut short: proves that case
  // fails on the scan count and not on a bad script.
  std::vector<test::ScanStep> scans = test::ManyScans();
  scans.resize(400);
  cases.push_back({"FourHundredScans", {8, 8, SampleColour::Rgb, true, scans, {}}, {}});
  return cases;
}

void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.Name; }

class SampleDecodes : public testing::TestWithParam<SampleCase> {};

TEST_P(SampleDecodes, ToRgbRowsTopToBottom) {
  const SampleCase& c = GetParam();
  const DecodeResult result = DecodeQuietly(test::EncodeSample(c.Picture));
  ASSERT_TRUE(result.Image) << result.Error;
  EXPECT_EQ(result.Error, "");
  EXPECT_EQ(result.Image->Width, c.Picture.Width);
  EXPECT_EQ(result.Image->Height, c.Picture.Height);
  ASSERT_EQ(result.Image->Rgb.size(),
            static_cast<std::size_t>(c.Picture.Width) * c.Picture.Height * 3);
  for (const auto& [point, colour] : c.Points) {
    const std::string where = std::to_string(point.first) + "," + std::to_string(point.second);
    ExpectNear(PixelAt(*result.Image, point.first, point.second), colour, where.c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(Encoded, SampleDecodes, testing::ValuesIn(SampleCases()),
                         [](const auto& info) { return info.param.Name; });

// --- Input that must give an error result ----------------------------------

struct BrokenCase {
  std::string Name;
  std::function<Bytes()> Make;
};

Bytes Encoded(int width, int height, SampleColour colour = SampleColour::Rgb,
              std::vector<test::ScanStep> scans = {}) {
  SamplePicture picture;
  picture.Width = width;
  picture.Height = height;
  picture.Colour = colour;
  picture.Scans = std::move(scans);
  return test::EncodeSample(picture);
}

Bytes Span() { return Diagram("span"); }

Bytes TruncatedSpan(double fraction) {
  Bytes bytes = Span();
  bytes.resize(static_cast<std::size_t>(bytes.size() * fraction));
  return bytes;
}

// Patches one byte at an offset from a segment of the span diagram.
Bytes PatchedSpan(std::uint8_t segment, std::size_t offset, std::uint8_t value) {
  Bytes bytes = Span();
  const std::size_t at = test::FindSegment(bytes, segment);
  bytes.at(at + offset) = value;
  return bytes;
}

// A picture whose frame header announces width x height.
Bytes Announcing(int width, int height) {
  Bytes bytes = Encoded(16, 16);
  const std::size_t sof = test::FindSegment(bytes, 0xC0);
  bytes.at(sof + 5) = static_cast<std::uint8_t>(height >> 8);
  bytes.at(sof + 6) = static_cast<std::uint8_t>(height);
  bytes.at(sof + 7) = static_cast<std::uint8_t>(width >> 8);
  bytes.at(sof + 8) = static_cast<std::uint8_t>(width);
  return bytes;
}

Bytes Garbage(std::size_t size, bool withSoi) {
  std::mt19937 random(20261215);
  Bytes bytes(size);
  for (std::uint8_t& b : bytes)
    b = static_cast<std::uint8_t>(random());
  if (withSoi) {
    bytes[0] = 0xFF;
    bytes[1] = 0xD8;
  }
  return bytes;
}

// Huffman codes resynchronise, so most damage to the entropy-coded data
// decodes to wrong pixels with no sign libjpeg could notice; a marker in the
// middle of it is what it does notice. `overwrite` replaces two bytes at
// `fraction` of the scan instead of inserting them.
Bytes MarkerInScan(std::uint8_t marker, double fraction, bool overwrite) {
  Bytes bytes = Span();
  const std::size_t start = test::ScanDataStart(bytes);
  std::size_t at = start + static_cast<std::size_t>((bytes.size() - 2 - start) * fraction);
  if (bytes[at - 1] == 0xFF) // keep a stuffed FF 00 pair whole
    ++at;
  if (overwrite) {
    bytes.at(at) = 0xFF;
    bytes.at(at + 1) = marker;
  } else {
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), {0xFF, marker});
  }
  return bytes;
}

std::vector<BrokenCase> BrokenCases() {
  return {
      {"Empty", [] { return Bytes{}; }},
      {"OneByte", [] { return Bytes{0xFF}; }},
      {"SoiOnly",
       [] {
         return Bytes{0xFF, 0xD8};
       }},
      {"CutInHeader", [] { return TruncatedSpan(0.02); }},
      {"CutAfterScanHeader",
       [] {
         Bytes bytes = Span();
         bytes.resize(test::ScanDataStart(bytes) + 4);
         return bytes;
       }},
      {"CutAtHalf", [] { return TruncatedSpan(0.5); }},
      {"CutNearEnd", [] { return TruncatedSpan(0.97); }},
      {"EndMarkerMissing",
       [] {
         Bytes bytes = Span();
         bytes.resize(bytes.size() - 2);
         return bytes;
       }},
      {"EndOfImageInsertedInScan", [] { return MarkerInScan(0xD9, 0.5, false); }},
      {"RestartWithoutIntervalInScan", [] { return MarkerInScan(0xD3, 0.3, false); }},
      {"ScanBytesOverwrittenWithTableMarker", [] { return MarkerInScan(0xC4, 0.75, true); }},
      {"ScanBytesOverwrittenWithEndMarker", [] { return MarkerInScan(0xD9, 0.1, true); }},
      {"NotJpegMagic",
       [] {
         Bytes bytes = Span();
         bytes[1] = 0xD9;
         return bytes;
       }},
      {"TwelveBitPrecision", [] { return PatchedSpan(0xC0, 4, 12); }},
      {"ZeroComponents", [] { return PatchedSpan(0xC0, 9, 0); }},
      {"ZeroSamplingFactor", [] { return PatchedSpan(0xC0, 11, 0x00); }},
      {"UndefinedQuantTable", [] { return PatchedSpan(0xC0, 12, 3); }},
      {"UndefinedHuffmanTable", [] { return PatchedSpan(0xDA, 6, 0x33); }},
      {"ZeroHeight", [] { return Announcing(16, 0); }},
      {"RandomGarbage", [] { return Garbage(4096, false); }},
      {"RandomGarbageAfterSoi", [] { return Garbage(4096, true); }},
      {"AllZeros", [] { return Bytes(1024, 0); }},
      {"HugeBothSides", [] { return Announcing(60000, 60000); }},
      {"WiderThanAllowed", [] { return Encoded(kJpegMaxSidePx + 1, 8); }},
      {"TallerThanAllowed", [] { return Encoded(8, kJpegMaxSidePx + 1); }},
      // Each side allowed, but 8192 x 2731 x 3 bytes is over the buffer limit.
      {"BufferOverLimit", [] { return Encoded(kJpegMaxSidePx, 2731, SampleColour::Gray); }},
      {"CmykCannotBecomeRgb", [] { return Encoded(8, 8, SampleColour::Cmyk); }},
      {"OverFiveHundredScans",
       [] { return Encoded(8, 8, SampleColour::Rgb, test::ManyScans()); }},
  };
}

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.Name; }

class BrokenInput : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenInput, GivesAnErrorAndPrintsNothing) {
  const DecodeResult result = DecodeQuietly(GetParam().Make());
  EXPECT_FALSE(result.Image);
  EXPECT_NE(result.Error, "");
}

INSTANTIATE_TEST_SUITE_P(Rejected, BrokenInput, testing::ValuesIn(BrokenCases()),
                         [](const auto& info) { return info.param.Name; });

// The decoder keeps no state between calls: a failure leaves the next call whole.
TEST(DecodeJpeg, DecodesAgainAfterAFailure) {
  EXPECT_FALSE(DecodeQuietly(TruncatedSpan(0.5)).Image);
  const DecodeResult result = DecodeQuietly(Span());
  ASSERT_TRUE(result.Image) << result.Error;
  EXPECT_EQ(result.Image->Width, 534);
}

} // namespace
} // namespace rigel
