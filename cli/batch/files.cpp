#include "cli/batch/files.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "io/error_text.h"
#include "tables/decode.h"

namespace rigel::cli::batch {

using namespace io;
using namespace tables;

namespace {

std::string Reason(const std::string& path) {
  return "«" + Shortened(path) + "»: " + SystemErrorText(errno);
}

} // namespace

std::string ReadAllBytes(const std::string& path) {
  const bool stdinput = path == "-";
  const int fd = stdinput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    throw FileError("не удалось открыть " + Reason(path));
  std::string data;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      const std::string why = "не удалось прочитать " + Reason(path);
      if (!stdinput)
        ::close(fd);
      throw FileError(why);
    }
    if (n == 0)
      break;
    data.append(buf, static_cast<std::size_t>(n));
  }
  if (!stdinput)
    ::close(fd);
  return data;
}

} // namespace rigel::cli::batch
