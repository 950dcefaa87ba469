#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace rigel::io {

class OutputBuffer;

// Where the finished blocks go. Write returns false when nothing more can be
// written; Failure then says why, empty for a reader that went away.
class Sink {
public:
  virtual ~Sink() = default;
  virtual bool Write(const char* data, std::size_t size) = 0;
  virtual std::string Failure() const = 0;
};

// The process's standard output, past its buffer; a regular file keeps
// every complete line when a write fails. The command reports the failure.
class BufferSink final : public Sink {
public:
  explicit BufferSink(OutputBuffer& out);
  bool Write(const char* data, std::size_t size) override;
  std::string Failure() const override;

private:
  OutputBuffer& out_;
};

class AtomicFile;

// A named file that is complete or not written (io/atomic_file.h); the
// caller commits it when every block is in.
class FileSink final : public Sink {
public:
  explicit FileSink(AtomicFile& file) : file_(file) {}
  bool Write(const char* data, std::size_t size) override;
  std::string Failure() const override;

private:
  AtomicFile& file_;
};

class StreamSink final : public Sink {
public:
  explicit StreamSink(std::ostream& out) : out_(out) {}
  bool Write(const char* data, std::size_t size) override;
  std::string Failure() const override;

private:
  std::ostream& out_;
};

} // namespace rigel::io
