#include "io/reread_input.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/error_text.h"
#include "io/file_error.h"

namespace rigel::io {

RereadableInput::RereadableInput(const std::string& path, std::string what)
    : shown_(path == "-" ? "стандартный ввод" : "«" + ShownName(path) + "»"),
      what_(std::move(what)) {
  own_ = path != "-";
  fd_ = own_ ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC) : STDIN_FILENO;
  if (fd_ < 0)
    throw FileError("не удалось открыть " + shown_ + ": " + SystemErrorText(errno));
  struct stat st {};
  regular_ = ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
  if (regular_) {
    const off_t at = own_ ? 0 : ::lseek(fd_, 0, SEEK_CUR);
    start_ = offset_ = at > 0 ? static_cast<std::uint64_t>(at) : 0;
  }
}

RereadableInput::~RereadableInput() {
  if (own_ && fd_ >= 0)
    ::close(fd_);
}

std::size_t RereadableInput::Read(char* data, std::size_t size) {
  if (ended_)
    return 0;
  ssize_t n = 0;
  do
    n = regular_ ? ::pread(fd_, data, size, static_cast<off_t>(offset_))
                 : ::read(fd_, data, size);
  while (n < 0 && errno == EINTR);
  if (n < 0)
    throw FileError("не удалось прочитать " + shown_ + ": " + SystemErrorText(errno));
  if (n == 0) {
    ended_ = true;
    return 0;
  }
  const auto got = static_cast<std::size_t>(n);
  offset_ += got;
  if (!regular_)
    Keep(data, got);
  return got;
}

void RereadableInput::Keep(const char* data, std::size_t size) {
  if (kept_ + size > kMaxSpoolBytes)
    throw FileError(shown_ + " длиннее " + std::to_string(kMaxSpoolBytes >> 30) +
                    " ГБ — сохраните " + what_ + " в файл и укажите его");
  kept_ += size;
  if (!spool_ && held_.size() + size <= kHeldInputBytes) {
    held_.append(data, size);
    return;
  }
  if (!spool_) {
    spool_.emplace();
    spool_->Write(held_);
    std::string().swap(held_);
  }
  spool_->Write({data, size});
}

void RereadableInput::Drain() {
  std::vector<char> piece(std::size_t{1} << 16);
  while (Read(piece.data(), piece.size()) > 0) {
  }
}

std::size_t RereadableInput::ReadAt(std::uint64_t offset, char* data, std::size_t size) {
  if (const std::string* held = Held()) {
    if (offset >= held->size())
      return 0;
    const std::size_t n = std::min<std::uint64_t>(size, held->size() - offset);
    std::memcpy(data, held->data() + offset, n);
    return n;
  }
  ssize_t n = 0;
  do
    n = ::pread(Fd(), data, size, static_cast<off_t>(Start() + offset));
  while (n < 0 && errno == EINTR);
  if (n < 0)
    throw FileError("не удалось прочитать " + shown_ + ": " + SystemErrorText(errno));
  return static_cast<std::size_t>(n);
}

} // namespace rigel::io
