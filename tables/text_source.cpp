#include "tables/text_source.h"

#include <cerrno>

#include <unistd.h>

#include "io/error_text.h"
#include "tables/decode.h"

namespace rigel::tables {

TextSource::TextSource(int fd, std::size_t pieceSize) : fd_(fd), piece_(pieceSize) {}

void TextSource::Seek(std::uint64_t offset) {
  if (offset >= base_ && offset <= base_ + view_.size()) {
    at_ = static_cast<std::size_t>(offset - base_);
    return;
  }
  if (fd_ < 0) {
    at_ = view_.size(); // past the end of the text: at its end
    return;
  }
  base_ = offset;
  view_ = view_.substr(view_.size());
  at_ = 0;
}

bool TextSource::Fill() {
  if (fd_ < 0)
    return false;
  const std::uint64_t next = base_ + view_.size();
  for (;;) {
    const ssize_t n = ::pread(fd_, piece_.data(), piece_.size(), static_cast<off_t>(next));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      throw FileError("ошибка чтения: " + io::SystemErrorText(errno));
    base_ = next;
    view_ = std::string_view(piece_.data(), static_cast<std::size_t>(n));
    at_ = 0;
    return n > 0;
  }
}

} // namespace rigel::tables
