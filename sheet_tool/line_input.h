#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "io/spool_file.h"

namespace rigel::sheet_tool {

// The longest line read; a longer one is refused, not held.
inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

// What the lines hold, as the messages name it: "расчеты" and "расчета".
struct LineNames {
  std::string Many;  // save the … to a file
  std::string OfOne; // not a line of …
};

// JSON Lines of --designs or --drawings, a line at a time and as many times
// over as asked, never held whole: a file from its start, standard input
// redirected from a file from where it stands, and what cannot be read
// twice (a pipe, a device) copied to a spool file as it is first read, up
// to io::kMaxSpoolBytes. An io::FileError when the input cannot be read or
// a line is too long, naming the line.
class LineInput {
public:
  LineInput(const std::string& path, LineNames names);
  ~LineInput();
  LineInput(const LineInput&) = delete;
  LineInput& operator=(const LineInput&) = delete;

  bool Next(std::string& line);           // false after the last
  long Number() const { return number_; } // of the line Next gave
  void Rewind();                          // back to the first line

private:
  void Fill();

  std::string shown_; // the input as messages name it
  LineNames names_;
  int fd_ = -1;
  bool own_ = false; // opened here, closed here
  std::optional<io::SpoolFile> spool_;
  bool spooled_ = false;     // the spool holds all of it
  std::uint64_t start_ = 0;  // where the lines start in the file
  std::uint64_t offset_ = 0; // where the next read starts
  std::string buffer_;
  std::size_t used_ = 0;
  bool end_ = false;
  long number_ = 0; // the last line read
};

} // namespace rigel::sheet_tool
