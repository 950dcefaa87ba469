#include "cli/output_sink.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include <unistd.h>

namespace rigel::cli {

FdSink::FdSink(int fd) : fd_(fd) {
  // A closed pipe must come back as EPIPE, not kill the process.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &previous_);
}

FdSink::~FdSink() { sigaction(SIGPIPE, &previous_, nullptr); }

bool FdSink::Write(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      if (errno != EPIPE)
        failure_ = std::strerror(errno);
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string FdSink::Failure() const { return failure_; }

bool StreamSink::Write(const char* data, std::size_t size) {
  out_.write(data, static_cast<std::streamsize>(size));
  return static_cast<bool>(out_);
}

std::string StreamSink::Failure() const { return "поток вывода не принимает данные"; }

} // namespace rigel::cli
