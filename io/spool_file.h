#pragma once

#include <cstdint>
#include <string_view>

namespace rigel::io {

// The most of standard input (or a pipe, a device) kept to be read again.
inline constexpr std::uint64_t kMaxSpoolBytes = std::uint64_t{2} << 30;

// A temporary file of our own, gone from its folder from the start, so
// nothing is left behind however the process ends: what standard input
// gave, to be read again.
class SpoolFile {
public:
  SpoolFile(); // FileError when it cannot be made
  ~SpoolFile();
  SpoolFile(const SpoolFile&) = delete;
  SpoolFile& operator=(const SpoolFile&) = delete;
  void Write(std::string_view bytes); // FileError when it cannot
  int Fd() const { return fd_; }
  std::uint64_t Size() const { return size_; }

private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

} // namespace rigel::io
