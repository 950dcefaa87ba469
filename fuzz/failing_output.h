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
      errno = errnum_;
      if (errnum_ == EINTR) {
        // A signal, once: the write must be retried. The output still fails
        // later, or an endless table would be taken whole.
        failAt_ = taken_.size() + kAfterSignal;
        errnum_ = ENOSPC;
      } else {
        failed_ = true;
      }
      return -1;
    }
    const std::size_t n = std::min(size, failAt_ - taken_.size());
    taken_.append(data, n);
    return static_cast<ssize_t>(n);
  }

private:
  static constexpr std::size_t kAfterSignal = std::size_t{1} << 20;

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
