/*
 * Loops write() until every byte is out, retrying on EINTR and moving past short writes.
 */
#include "io/write_all.h"

#include <cerrno>
#include <cstddef>

#include <unistd.h>

namespace rigel::io {

int WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR)
      continue;
    // A write that takes nothing would loop forever, so it ends as EIO.
    if (n <= 0)
      return n < 0 ? errno : EIO;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

} // namespace rigel::io
