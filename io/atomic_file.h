#pragma once

#include <string>
#include <string_view>

namespace rigel::io {

// A named output file that is complete or not written at all. The bytes go
// to a temporary file in the target's folder, which is synced and renamed
// over the target only by Commit; on any failure, or when the object dies
// uncommitted, the temporary is removed and the old target stays as it was;
// SIGINT, SIGTERM or SIGHUP removes it too (io/signal_cleanup.h).
//
// A target that exists and is not a regular file (/dev/null, a FIFO, a
// terminal) cannot be replaced, so it is opened and written directly.
//
//   AtomicFile file(path);
//   if (!file.Write(text) || !file.Commit())
//     err << "rigel-cli: " << file.Error() << '\n'; // exit 1
class AtomicFile {
public:
  explicit AtomicFile(std::string target);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // False once anything failed; every call after that fails too.
  bool Ok() const { return error_.empty(); }
  bool Write(std::string_view data);
  // Syncs, closes and renames; true when the target now holds every byte.
  bool Commit();
  // Why it failed, in Russian, naming the target (cut to a readable length).
  const std::string& Error() const { return error_; }

  // For a helper process that writes the file itself: the descriptor and
  // the path it can open (the temporary, or the target when written directly).
  int Fd() const { return fd_; }
  const std::string& WritePath() const { return direct_ ? target_ : temp_; }

private:
  bool Fail(std::string_view action, int errnum);
  void Discard();

  std::string target_; // where the file ends up (symbolic links followed)
  std::string temp_;   // empty when written directly
  std::string shown_;  // the name as the user gave it
  int fd_ = -1;
  int slot_ = -1; // the temporary's place in the signal handler's table
  bool direct_ = false;
  bool committed_ = false;
  std::string error_;
};

// The whole text at once: the empty string on success, else the message.
std::string WriteFileAtomically(const std::string& target, std::string_view text);

} // namespace rigel::io
