#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "io/spool_file.h"
#include "sheet/sheet.h"

namespace rigel::sheet_tool {

// The longest line of designs read; a longer one is refused, not held.
inline constexpr std::size_t kMaxDesignLineBytes = std::size_t{1} << 20;

// The designs of --designs (JSON Lines), a line at a time and as many times
// over as asked, never held whole: a file from its start, standard input
// redirected from a file from where it stands, and what cannot be read
// twice (a pipe, a device) copied to a spool file as it is first read, up
// to io::kMaxSpoolBytes. An io::FileError when the input cannot be read, a
// sheet::DesignError naming the line for a line that is no design.
class DesignInput {
public:
  explicit DesignInput(const std::string& path);
  ~DesignInput();
  DesignInput(const DesignInput&) = delete;
  DesignInput& operator=(const DesignInput&) = delete;

  bool Next(sheet::SheetDesign& design); // false after the last
  void Rewind();                         // back to the first design

private:
  bool Line(std::string& line);
  void Fill();

  std::string shown_; // the input as messages name it
  int fd_ = -1;
  bool own_ = false; // opened here, closed here
  std::optional<io::SpoolFile> spool_;
  bool spooled_ = false;     // the spool holds all of it
  std::uint64_t start_ = 0;  // where the designs start in the file
  std::uint64_t offset_ = 0; // where the next read starts
  std::string buffer_;
  std::size_t used_ = 0;
  bool end_ = false;
  long number_ = 0; // the last line read
};

} // namespace rigel::sheet_tool
