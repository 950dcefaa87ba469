#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "io/spool_file.h"

namespace rigel::io {

// What cannot be read twice and is small enough is held in memory; past
// this it goes to a spool file.
inline constexpr std::size_t kHeldInputBytes = std::size_t{1} << 20;

// A named file or standard input ("-") to read in passes, never held whole:
// the first pass reads it as it comes; the later ones read it again from
// its start. A regular file, or standard input redirected from one from
// where it stands, is read again from the file; what cannot be read twice
// (a pipe, a device) is kept as it is first read, in memory up to
// kHeldInputBytes, beyond that in a SpoolFile, up to kMaxSpoolBytes. Every
// fault is a FileError naming the input (what: the text the advice names,
// "таблицу", "расчеты").
class RereadableInput {
public:
  RereadableInput(const std::string& path, std::string what);
  ~RereadableInput();
  RereadableInput(const RereadableInput&) = delete;
  RereadableInput& operator=(const RereadableInput&) = delete;

  // The first pass: the next bytes, 0 at its end.
  std::size_t Read(char* data, std::size_t size);
  // The rest of the first pass taken in, for the passes after it.
  void Drain();

  // After Drain: the input again, offset from its start, 0 at its end.
  std::size_t ReadAt(std::uint64_t offset, char* data, std::size_t size);
  // After Drain, for a reader of its own: the bytes when they are held in
  // memory, or else the descriptor to read again and the input's start in it.
  const std::string* Held() const { return regular_ || spool_ ? nullptr : &held_; }
  int Fd() const { return spool_ ? spool_->Fd() : fd_; }
  std::uint64_t Start() const { return regular_ ? start_ : 0; }

  const std::string& Shown() const { return shown_; } // «name» or стандартный ввод

private:
  void Keep(const char* data, std::size_t size);

  std::string shown_, what_;
  int fd_ = -1;
  bool own_ = false;     // opened here, closed here
  bool regular_ = false; // read again from the file itself
  bool ended_ = false;   // the first pass is over
  std::uint64_t start_ = 0, offset_ = 0;
  std::uint64_t kept_ = 0;
  std::string held_;
  std::optional<SpoolFile> spool_;
};

} // namespace rigel::io
