#pragma once

// An output that takes bytes up to a chosen position and then fails with a
// chosen errno, as a full disk, a size limit or a closed pipe would; what
// it took is kept to check against the rules of a failed output.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "io/output_buffer.h"

namespace rigel::fuzz {

class FailingOutput final : public io::OutputBuffer {
public:
  FailingOutput(std::size_t failAt, int errnum, std::size_t bufferSize)
      : OutputBuffer(-1, bufferSize), failAt_(failAt), errnum_(errnum) {}

  const std::string& Taken() const { return taken_; }

protected:
  ssize_t RawWrite(const char* data, std::size_t size) override {
    if (failed_)
      std::abort(); // nothing may be written after a failure
    if (taken_.size() >= failAt_) {
      if (errnum_ == EINTR)
        failAt_ = SIZE_MAX; // a signal, once: the write must be retried
      else
        failed_ = true;
      errno = errnum_;
      return -1;
    }
    const std::size_t n = std::min(size, failAt_ - taken_.size());
    taken_.append(data, n);
    return static_cast<ssize_t>(n);
  }

private:
  std::size_t failAt_;
  int errnum_;
  bool failed_ = false;
  std::string taken_;
};

// The errors an output meets, picked by a byte.
inline int OutputErrno(std::uint8_t pick) {
  constexpr int kErrors[] = {ENOSPC, EFBIG, EPIPE, EBADF, EIO, EDQUOT, EINTR, ENOTSOCK};
  return kErrors[pick % (sizeof kErrors / sizeof kErrors[0])];
}

} // namespace rigel::fuzz
