#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "io/reread_input.h"

namespace rigel::sheet_tool {

// The longest line read; a longer one is refused, not held.
inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

// What the lines hold, as the messages name it: "расчеты" and "расчета".
struct LineNames {
  std::string Many;  // save the … to a file
  std::string OfOne; // not a line of …
};

// JSON Lines of --designs or --drawings, a line at a time and as many times
// over as asked, never held whole (io::RereadableInput). An io::FileError
// when the input cannot be read or a line is too long, naming the line.
class LineInput {
public:
  LineInput(const std::string& path, LineNames names);

  bool Next(std::string& line);           // false after the last
  long Number() const { return number_; } // of the line Next gave
  void Rewind();                          // back to the first line

private:
  void Fill();

  LineNames names_;
  io::RereadableInput input_;
  bool again_ = false;       // reading it again, after the first pass
  std::uint64_t offset_ = 0; // where the next read starts, when again
  std::string buffer_;
  std::size_t used_ = 0;
  bool end_ = false;
  long number_ = 0; // the last line read
};

} // namespace rigel::sheet_tool
