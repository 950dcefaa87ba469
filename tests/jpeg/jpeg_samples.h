#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Small JPEG files made in memory with libjpeg's encoder, and helpers to find
// and patch the segments of a file.
namespace rigel::test {

using Bytes = std::vector<std::uint8_t>;

enum class SampleColour { Rgb, Gray, Cmyk };

struct ScanStep { // one scan of a progressive script
  int Components; // 0: all components together (DC only), else the one given by Component
  int Component;
  int Ss, Se, Ah, Al;
};

struct SamplePicture {
  int Width = 8;
  int Height = 8;
  SampleColour Colour = SampleColour::Rgb;
  bool Progressive = false;
  std::vector<ScanStep> Scans; // a custom progressive script when not empty
  // Fills the components of pixel (x, y); a flat mid grey when empty.
  std::function<void(int x, int y, std::uint8_t* pixel)> Paint;
};

Bytes EncodeSample(const SamplePicture& picture);

// A progressive script of well over 500 valid scans: every AC coefficient of
// every component refined bit by bit.
std::vector<ScanStep> ManyScans();

Bytes ReadFileBytes(const std::string& path);

// Offset of the first marker FF <code> among the segments before the scan
// data, or npos.
std::size_t FindSegment(const Bytes& jpeg, std::uint8_t code);
// Offset of the first byte of entropy-coded data after the first SOS.
std::size_t ScanDataStart(const Bytes& jpeg);

inline constexpr std::size_t npos = static_cast<std::size_t>(-1);

} // namespace rigel::test
