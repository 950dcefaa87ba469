#include "io/atomic_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/error_text.h"
#include "io/signal_cleanup.h"
#include "io/write_all.h"

namespace rigel::io {

namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

} // namespace

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)), shown_(target_) {
  if (target_.empty()) {
    error_ = "пустое имя файла";
    return;
  }
  // A link stays a link: the file it points to is the one replaced.
  struct stat st {};
  mode_t mode = NewFileMode();
  if (::lstat(target_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(target_.c_str(), resolved) != nullptr)
      target_ = resolved;
    else
      direct_ = true; // a dangling link or /dev/stdout of a pipe: the kernel knows best
  }
  if (!direct_ && ::stat(target_.c_str(), &st) == 0) {
    if (S_ISREG(st.st_mode))
      mode = st.st_mode & 07777;
    else
      direct_ = true;
  }

  if (direct_) {
    fd_ = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0)
      Fail("открыть", errno);
    return;
  }
  temp_ = FolderOf(target_) + "/." + BaseOf(target_) + ".XXXXXX";
  fd_ = CreateTemporary(temp_, slot_);
  if (fd_ < 0) {
    temp_.clear();
    Fail("создать", errno);
    return;
  }
  if (::fchmod(fd_, mode) != 0)
    Fail("создать", errno);
}

AtomicFile::~AtomicFile() {
  if (!committed_)
    Discard();
}

bool AtomicFile::Write(std::string_view data) {
  if (!Ok())
    return false;
  if (const int error = WriteAll(fd_, data); error != 0)
    return Fail("записать", error);
  return true;
}

bool AtomicFile::Commit() {
  if (!Ok())
    return false;
  // Devices and pipes cannot be synced; their close still reports a failure.
  if (!direct_ && ::fsync(fd_) != 0)
    return Fail("записать", errno);
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0)
    return Fail("записать", errno);
  if (!direct_) {
    if (::rename(temp_.c_str(), target_.c_str()) != 0)
      return Fail("записать", errno);
    ForgetTemporary(std::exchange(slot_, -1));
    temp_.clear();
    // The rename itself survives a crash only once the folder is synced.
    const int dir = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  committed_ = true;
  return true;
}

bool AtomicFile::Fail(std::string_view action, int errnum) {
  if (error_.empty())
    error_ = "не удалось " + std::string(action) + " файл «" + ShownName(shown_) +
             "»: " + SystemErrorText(errnum);
  Discard();
  return false;
}

void AtomicFile::Discard() {
  if (fd_ >= 0)
    ::close(std::exchange(fd_, -1));
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    ForgetTemporary(std::exchange(slot_, -1));
    temp_.clear();
  }
}

std::string WriteFileAtomically(const std::string& target, std::string_view text) {
  AtomicFile file(target);
  if (file.Write(text) && file.Commit())
    return {};
  return file.Error();
}

} // namespace rigel::io
