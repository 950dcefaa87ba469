#include "sheet_tool/line_input.h"

#include <utility>

#include "io/file_error.h"

namespace rigel::sheet_tool {

namespace {

constexpr std::size_t kPiece = std::size_t{1} << 16;

} // namespace

LineInput::LineInput(const std::string& path, LineNames names)
    : names_(std::move(names)), input_(path, names_.Many) {}

void LineInput::Fill() {
  buffer_.resize(kPiece);
  used_ = 0;
  const std::size_t n = again_ ? input_.ReadAt(offset_, buffer_.data(), kPiece)
                               : input_.Read(buffer_.data(), kPiece);
  buffer_.resize(n);
  offset_ += n;
  end_ = n == 0;
}

bool LineInput::Next(std::string& line) {
  line.clear();
  for (;;) {
    if (used_ < buffer_.size()) {
      const std::size_t nl = buffer_.find('\n', used_);
      const std::size_t end = nl == std::string::npos ? buffer_.size() : nl;
      if (line.size() + (end - used_) > kMaxLineBytes)
        throw io::FileError("строка " + std::to_string(number_ + 1) + ": длиннее " +
                            std::to_string(kMaxLineBytes >> 20) + " МБ — это не строка " +
                            names_.OfOne);
      line.append(buffer_, used_, end - used_);
      used_ = end;
      if (nl != std::string::npos) {
        ++used_;
        ++number_;
        return true;
      }
    }
    if (end_) {
      if (line.empty())
        return false;
      ++number_;
      return true;
    }
    Fill();
  }
}

void LineInput::Rewind() {
  input_.Drain(); // the rest kept first
  again_ = true;
  offset_ = 0;
  buffer_.clear();
  used_ = 0;
  end_ = false;
  number_ = 0;
}

} // namespace rigel::sheet_tool
