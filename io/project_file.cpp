#include "io/project_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "io/atomic_file.h"
#include "io/error_text.h"

namespace rigel::io {

sheet::ProjectReading ReadProjectFile(const std::string& path) {
  const std::string shown = ShownName(path);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return {std::nullopt, sheet::ProjectFileError(shown, SystemErrorText(errno))};
  std::string text;
  char buffer[65536];
  // One byte past the limit tells a file too large without reading it all.
  while (text.size() <= sheet::kMaxProjectBytes) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return {std::nullopt, sheet::ProjectFileError(shown, SystemErrorText(error))};
    }
    if (n == 0)
      break;
    text.append(buffer, std::size_t(n));
  }
  ::close(fd);
  return sheet::ReadProject(text, shown);
}

std::string SaveProjectFile(const std::string& path, const sheet::Project& project) {
  return WriteFileAtomically(path, sheet::ProjectJson(project));
}

} // namespace rigel::io
