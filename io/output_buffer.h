#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <streambuf>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace rigel::io {

// The process's standard output as a stream buffer: write(2) underneath and
// the first failure kept with its errno. Nothing is written after a failure,
// and a regular file is cut back to where the output was last whole: its
// start, or the end of the last complete line once KeepCompleteLines is on.
class OutputBuffer : public std::streambuf {
public:
  explicit OutputBuffer(int fd, std::size_t bufferSize = 1 << 16);
  ~OutputBuffer() override;
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // Straight through, past the buffer (flush the stream first).
  bool WriteAll(const char* data, std::size_t size);

  // Every complete line counts as delivered, for output made of records.
  void KeepCompleteLines() { lines_ = true; }
  // The command tells the user about failures itself (or keeps quiet on
  // purpose); the process's exit must not repeat it.
  void SetReportedByCommand() { reported_ = true; }
  bool ReportedByCommand() const { return reported_; }

  // Flushes and closes the descriptor: 0, or the errno close gave.
  int Close();

  int Error() const { return error_; } // errno of the first failure, 0 while none
  std::uint64_t Written() const { return written_; }
  // Of those, what a regular file keeps after a failure.
  std::uint64_t Kept() const { return complete_; }
  int Fd() const { return fd_; }

protected:
  int_type overflow(int_type c) override;
  int sync() override;
  // ::write; a fuzzer replaces it to fail at a chosen byte.
  virtual ssize_t RawWrite(const char* data, std::size_t size);

private:
  bool Drain();
  void Fail(int errnum);

  int fd_;
  std::vector<char> buffer_;
  std::uint64_t written_ = 0;  // bytes the descriptor took
  std::uint64_t complete_ = 0; // of those, what stays if a later write fails
  bool lines_ = false;
  bool reported_ = false;
  int error_ = 0;
};

// Before anything is written: SIGPIPE and SIGXFSZ become EPIPE and EFBIG,
// and a closed descriptor 0, 1 or 2 is held by /dev/null opened for reading,
// so writing to it fails with EBADF and no file the program opens takes its
// place.
void PrepareStandardStreams();

// Flushes and closes the output, then gives the exit code: the command's,
// or 1 with one line on err, after the program's name, when the output
// failed unseen by the command (whatever code the command gave). A reader that went away
// (EPIPE) gets no message, but the code is not 0.
int FinishOutput(OutputBuffer& out, int code, std::ostream& err,
                 std::string_view program = "rigel-cli");

} // namespace rigel::io
