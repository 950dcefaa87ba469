#include "io/spool_file.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "io/error_text.h"
#include "io/file_error.h"
#include "io/signal_cleanup.h"
#include "io/write_all.h"

namespace rigel::io {

SpoolFile::SpoolFile() {
  const char* dir = std::getenv("TMPDIR");
  std::string name =
      std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/rigel-spool-XXXXXX";
  int slot = -1;
  fd_ = CreateTemporary(name, slot);
  if (fd_ < 0)
    throw FileError("не удалось создать временный файл «" + ShownName(name) +
                    "»: " + SystemErrorText(errno));
  ::unlink(name.c_str());
  ForgetTemporary(slot);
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
