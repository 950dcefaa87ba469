#include "sheet_tool/line_input.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/error_text.h"
#include "io/file_error.h"

namespace rigel::sheet_tool {

namespace {

constexpr std::size_t kPiece = std::size_t{1} << 16;

} // namespace

LineInput::LineInput(const std::string& path, LineNames names)
    : shown_(path == "-" ? "стандартный ввод" : "«" + io::ShownName(path) + "»"),
      names_(std::move(names)) {
  own_ = path != "-";
  fd_ = own_ ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC) : STDIN_FILENO;
  if (fd_ < 0)
    throw io::FileError("не удалось открыть " + shown_ + ": " + io::SystemErrorText(errno));
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    spool_.emplace();
    return;
  }
  // Standard input redirected from a file is read from where it stands.
  const off_t at = own_ ? 0 : ::lseek(fd_, 0, SEEK_CUR);
  start_ = offset_ = at > 0 ? static_cast<std::uint64_t>(at) : 0;
}

LineInput::~LineInput() {
  if (own_ && fd_ >= 0)
    ::close(fd_);
}

void LineInput::Fill() {
  buffer_.resize(kPiece);
  used_ = 0;
  const bool fromStream = spool_ && !spooled_;
  const int fd = spool_ && spooled_ ? spool_->Fd() : fd_;
  ssize_t n = 0;
  do
    n = fromStream ? ::read(fd, buffer_.data(), kPiece)
                   : ::pread(fd, buffer_.data(), kPiece, static_cast<off_t>(offset_));
  while (n < 0 && errno == EINTR);
  if (n < 0)
    throw io::FileError("не удалось прочитать " + shown_ + ": " + io::SystemErrorText(errno));
  buffer_.resize(static_cast<std::size_t>(n));
  offset_ += buffer_.size();
  if (fromStream) {
    if (spool_->Size() + buffer_.size() > io::kMaxSpoolBytes)
      throw io::FileError(shown_ + " длиннее " + std::to_string(io::kMaxSpoolBytes >> 30) +
                          " ГБ — сохраните " + names_.Many + " в файл и укажите его");
    spool_->Write(buffer_);
  }
  if (n == 0) {
    end_ = true;
    spooled_ = spool_.has_value();
  }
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
  while (!end_) // the rest into the spool first
    Fill();
  offset_ = spool_ ? 0 : start_;
  buffer_.clear();
  used_ = 0;
  end_ = false;
  number_ = 0;
}

} // namespace rigel::sheet_tool
