#pragma once

#include <csignal>
#include <cstddef>
#include <iosfwd>
#include <string>

namespace rigel::cli {

// Where the finished blocks go. Write returns false when nothing more can be
// written; Failure then says why, empty for a reader that went away.
class Sink {
public:
  virtual ~Sink() = default;
  virtual bool Write(const char* data, std::size_t size) = 0;
  virtual std::string Failure() const = 0;
};

// Straight to a file descriptor, bypassing the stream's buffer. SIGPIPE is
// ignored while it lives, so a closed pipe comes back as EPIPE.
class FdSink final : public Sink {
public:
  explicit FdSink(int fd);
  ~FdSink() override;
  FdSink(const FdSink&) = delete;
  FdSink& operator=(const FdSink&) = delete;

  bool Write(const char* data, std::size_t size) override;
  std::string Failure() const override;

private:
  int fd_;
  struct sigaction previous_ {};
  std::string failure_;
};

class StreamSink final : public Sink {
public:
  explicit StreamSink(std::ostream& out) : out_(out) {}
  bool Write(const char* data, std::size_t size) override;
  std::string Failure() const override;

private:
  std::ostream& out_;
};

} // namespace rigel::cli
