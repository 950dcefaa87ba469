#include "io/spool_file.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "io/error_text.h"
#include "io/file_error.h"
#include "io/write_all.h"

namespace rigel::io {

SpoolFile::SpoolFile() {
  const char* dir = std::getenv("TMPDIR");
  std::string name =
      std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/rigel-spool-XXXXXX";
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0)
    throw FileError("не удалось создать временный файл «" + Shortened(name) +
                    "»: " + SystemErrorText(errno));
  ::unlink(name.c_str());
}

SpoolFile::~SpoolFile() {
  if (fd_ >= 0)
    ::close(fd_);
}

void SpoolFile::Write(std::string_view bytes) {
  if (const int error = WriteAll(fd_, bytes); error != 0)
    throw FileError("не удалось записать временный файл: " + SystemErrorText(error));
  size_ += bytes.size();
}

} // namespace rigel::io
