#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tables/decode.h"

namespace rigel::tables {

// The longest line and record a batch input may hold: a beam's row is a
// few dozen bytes, and a file without line ends (/dev/zero) must stop, not
// fill the memory.
inline constexpr std::size_t kMaxRecordBytes = std::size_t{1} << 20;

// The first look at a file's bytes, fed piece by piece as they are read:
// whether it begins with a UTF-8 BOM and is UTF-8 all through, which
// decides its encoding before any record is read. UTF-16 (RefuseUtf16) and
// a line longer than maxLine throw FileError as soon as they are seen.
class InputCheck {
public:
  InputCheck(TextEncoding requested, std::size_t maxLine = kMaxRecordBytes)
      : requested_(requested), max_(maxLine) {}

  void Feed(std::string_view bytes);
  // After the last piece: the encoding (FileError as DecideEncoding) and
  // the offset its text starts at (past a BOM).
  TextEncoding Finish();
  std::size_t TextStart() const { return BomSize(requested_, bom_); }

private:
  void Check(std::string_view bytes);

  TextEncoding requested_;
  std::size_t max_;
  std::string head_; // the first bytes, until a BOM and UTF-16 can be told
  bool bom_ = false;
  bool valid_ = true;
  std::string carry_; // a UTF-8 sequence cut by the piece's end
  std::size_t lineBytes_ = 0;
  std::size_t line_ = 1;
  bool afterCr_ = false;
};

} // namespace rigel::tables
