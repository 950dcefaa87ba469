#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace rigel::tables {

// Bytes read one at a time, from text in memory or from a file that can be
// read again at any offset (pread): a table is read in passes and a faulty
// record is read again from its start, while at most one piece of the file
// is held.
class TextSource {
public:
  explicit TextSource(std::string_view text) : view_(text) {}
  // A read that fails throws FileError.
  explicit TextSource(int fd, std::size_t pieceSize = 1 << 16);

  // The next byte without taking it, or -1 at the end.
  int Peek() {
    if (at_ == view_.size() && !Fill())
      return -1;
    return static_cast<unsigned char>(view_[at_]);
  }
  int Get() {
    const int c = Peek();
    at_ += c >= 0 ? 1 : 0;
    return c;
  }
  // Offsets count from the start of the text or the file.
  std::uint64_t Tell() const { return base_ + at_; }
  void Seek(std::uint64_t offset);

private:
  bool Fill();

  int fd_ = -1;
  std::vector<char> piece_;
  std::string_view view_; // the text, or the piece of the file read last
  std::size_t at_ = 0;
  std::uint64_t base_ = 0; // the offset of view_'s first byte
};

} // namespace rigel::tables
