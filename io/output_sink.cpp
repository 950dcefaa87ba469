#include "io/output_sink.h"

#include <cerrno>
#include <ostream>

#include "io/atomic_file.h"
#include "io/error_text.h"
#include "io/output_buffer.h"

namespace rigel::io {

BufferSink::BufferSink(OutputBuffer& out) : out_(out) {
  out_.KeepCompleteLines();
  out_.SetReportedByCommand();
}

bool BufferSink::Write(const char* data, std::size_t size) { return out_.WriteAll(data, size); }

std::string BufferSink::Failure() const {
  return out_.Error() == EPIPE ? std::string() : SystemErrorText(out_.Error());
}

bool FileSink::Write(const char* data, std::size_t size) {
  return file_.Write(std::string_view(data, size));
}

std::string FileSink::Failure() const { return file_.Error(); }

bool StreamSink::Write(const char* data, std::size_t size) {
  out_.write(data, static_cast<std::streamsize>(size));
  return static_cast<bool>(out_);
}

std::string StreamSink::Failure() const { return "поток вывода не принимает данные"; }

} // namespace rigel::io
