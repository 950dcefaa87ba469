#include "tables/input_check.h"

#include <algorithm>

namespace rigel::tables {

namespace {

// The bytes a UTF-8 sequence led by c takes (1 for ASCII and for bytes that
// lead none, which the check then refuses).
std::size_t SequenceLength(unsigned char c) {
  if (c >= 0xC2 && c <= 0xDF)
    return 2;
  if (c >= 0xE0 && c <= 0xEF)
    return 3;
  if (c >= 0xF0 && c <= 0xF4)
    return 4;
  return 1;
}

// How many bytes at the end of s begin a sequence that s does not finish.
std::size_t Unfinished(std::string_view s) {
  for (std::size_t k = 1; k <= 3 && k <= s.size(); ++k) {
    const auto c = static_cast<unsigned char>(s[s.size() - k]);
    if ((c & 0xC0u) != 0x80u)
      return SequenceLength(c) > k ? k : 0;
  }
  return 0;
}

std::string LineTooLong(std::size_t line, std::size_t max) {
  return "строка " + std::to_string(line) + ": длиннее " + std::to_string(max >> 20) +
         " МБ — файл не похож на таблицу CSV";
}

} // namespace

void InputCheck::Feed(std::string_view bytes) {
  // A pipe may give the first bytes one by one; the BOM is valid UTF-8
  // itself, so the check takes it along.
  if (head_.size() < kUtf16Probe) {
    head_.append(bytes.substr(0, kUtf16Probe - head_.size()));
    if (head_.size() == kUtf16Probe)
      RefuseUtf16(head_); // before a line of it is looked at
  }
  Check(bytes);
}

void InputCheck::Check(std::string_view bytes) {
  for (const char c : bytes) {
    if (c == '\n' || c == '\r') {
      if (!(c == '\n' && afterCr_))
        ++line_;
      lineBytes_ = 0;
    } else if (++lineBytes_ > max_) {
      throw FileError(LineTooLong(line_, max_));
    }
    afterCr_ = c == '\r';
  }
  if (requested_ == TextEncoding::Cp1251 || !valid_)
    return;
  // A sequence cut by the last piece's end is checked with this piece's start.
  std::string joined;
  std::string_view all = bytes;
  if (!carry_.empty()) {
    joined = carry_;
    joined.append(bytes);
    all = joined;
  }
  const std::size_t cut = Unfinished(all);
  valid_ = IsValidUtf8(all.substr(0, all.size() - cut));
  carry_.assign(all.substr(all.size() - cut));
}

TextEncoding InputCheck::Finish() {
  if (head_.size() < kUtf16Probe)
    RefuseUtf16(head_);
  bom_ = StartsWithBom(head_);
  return DecideEncoding(requested_, bom_, valid_ && carry_.empty());
}

} // namespace rigel::tables
