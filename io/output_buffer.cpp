#include "io/output_buffer.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/error_text.h"

namespace rigel::io {

OutputBuffer::OutputBuffer(int fd, std::size_t bufferSize) : fd_(fd), buffer_(bufferSize) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

OutputBuffer::~OutputBuffer() { Drain(); }

bool OutputBuffer::WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    if (error_ != 0)
      return false;
    const ssize_t n = RawWrite(data, size);
    if (n < 0) {
      if (errno != EINTR)
        Fail(errno);
      continue;
    }
    if (n == 0) {
      Fail(EIO); // a descriptor that takes nothing would loop forever
      continue;
    }
    const auto taken = static_cast<std::size_t>(n);
    if (lines_)
      if (const void* nl = ::memrchr(data, '\n', taken))
        complete_ =
            written_ + static_cast<std::size_t>(static_cast<const char*>(nl) - data) + 1;
    written_ += taken;
    data += taken;
    size -= taken;
  }
  return error_ == 0;
}

OutputBuffer::int_type OutputBuffer::overflow(int_type c) {
  if (!Drain())
    return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int OutputBuffer::sync() { return Drain() ? 0 : -1; }

int OutputBuffer::Close() {
  Drain();
  if (fd_ < 0)
    return 0;
  const int result = ::close(fd_) == 0 || errno == EINTR ? 0 : errno;
  fd_ = -1;
  return result;
}

ssize_t OutputBuffer::RawWrite(const char* data, std::size_t size) {
  return ::write(fd_, data, size);
}

bool OutputBuffer::Drain() {
  const char* start = pbase();
  const auto size = static_cast<std::size_t>(pptr() - pbase());
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return size == 0 ? error_ == 0 : WriteAll(start, size);
}

void OutputBuffer::Fail(int errnum) {
  error_ = errnum;
  // A file named on the shell's command line is all the user gets: cut it
  // back to the last whole piece rather than leave a half line or report
  // that still reads as numbers.
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))
    return;
  const std::uint64_t partial = written_ - complete_;
  if (partial == 0)
    return;
  const int flags = ::fcntl(fd_, F_GETFL);
  const off_t end =
      flags >= 0 && (flags & O_APPEND) != 0 ? st.st_size : ::lseek(fd_, 0, SEEK_CUR);
  if (end >= 0 && static_cast<std::uint64_t>(end) >= partial &&
      ::ftruncate(fd_, end - static_cast<off_t>(partial)) != 0)
    return; // at best effort: the failed write is the error told
}

void PrepareStandardStreams() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
      continue;
    const int holder = ::open("/dev/null", O_RDONLY);
    if (holder >= 0 && holder != fd) {
      ::dup2(holder, fd);
      ::close(holder);
    }
  }
}

int FinishOutput(OutputBuffer& out, int code, std::ostream& err, std::string_view program) {
  out.pubsync();
  int failure = out.ReportedByCommand() ? 0 : out.Error();
  // Some file systems tell of a failed write only at close.
  if (const int closed = out.Close(); failure == 0 && out.Error() == 0)
    failure = closed;
  if (failure == 0)
    return code;
  if (failure != EPIPE)
    err << program << ": ошибка записи в стандартный вывод: " << SystemErrorText(failure)
        << '\n';
  // Output that did not arrive is a failure whatever the command found: a
  // check's verdict (3) must not read as delivered.
  return 1;
}

} // namespace rigel::io
