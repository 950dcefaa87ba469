#include "cli/batch/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/batch/decode.h"

namespace rigel::cli::batch {

namespace {

std::string Reason(const std::string& path) {
  return "«" + path + "»: " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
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

void ReplaceFile(const std::string& path, std::string_view data) {
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0)
    throw FileError("не удалось создать " + Reason(path));
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  bool written = WriteAll(fd, data);
  std::string why = Reason(path);
  if (::close(fd) != 0 && written) {
    written = false;
    why = Reason(path);
  }
  if (!written) {
    std::remove(temp.c_str());
    throw FileError("не удалось записать " + why);
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string renameWhy = Reason(path);
    std::remove(temp.c_str());
    throw FileError("не удалось записать " + renameWhy);
  }
}

} // namespace rigel::cli::batch
