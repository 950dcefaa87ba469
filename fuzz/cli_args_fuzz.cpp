// RunCli on arguments split from the input at NUL bytes, every command
// included, into an output that fails at a chosen byte: any line ends with
// a known exit code, a failed output is never a success, whatever is
// printed as JSON parses, and a table keeps only whole rows.
//
// Input: an optional header "\xff" + failure position (2 bytes) + errno
// pick + buffer size pick, then the arguments. Without it the output fails
// at 1 MB, which also bounds a table over the whole input space.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/run_cli.h"
#include "fuzz/failing_output.h"

namespace {

void CheckWholeRows(const std::string& kept) {
  if (kept.empty())
    return;
  if (kept.back() != '\n')
    std::abort();
  std::size_t commas = 0;
  for (const char c : kept) {
    if (c == ',')
      ++commas;
    else if (c == '\n') {
      if (commas != 15)
        std::abort();
      commas = 0;
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t failAt = 1 << 20;
  int errnum = ENOSPC;
  std::size_t bufferSize = 1 << 16;
  if (size >= 5 && data[0] == 0xFF) {
    failAt = data[1] | static_cast<std::size_t>(data[2]) << 8;
    errnum = rigel::fuzz::OutputErrno(data[3]);
    bufferSize = 1 + data[4] * 64u;
    data += 5;
    size -= 5;
  }
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  if (args.size() > 64)
    return 0;
  // Named files would litter the folder the fuzzer runs in (AtomicFile has
  // tests of its own), and "-" as an input would read the fuzzer's stdin.
  for (const std::string& a : args)
    if (a == "-" || a.starts_with("-o") || a.starts_with("--o") || a.starts_with("--xlsx") ||
        a.starts_with("--svg") || a.starts_with("--sheets"))
      return 0;

  rigel::fuzz::FailingOutput buffer(failAt, errnum, bufferSize);
  std::ostream out(&buffer);
  std::ostringstream err;
  const int commandCode = rigel::cli::RunCli(args, out, err);
  // 3 is check's "a check fails" (and a missing sheet program).
  if (commandCode < 0 || commandCode > 3)
    std::abort();
  const int code = rigel::io::FinishOutput(buffer, commandCode, err);
  const int failure = buffer.Error();
  const bool table = buffer.ReportedByCommand();
  if (failure != 0) {
    // Only the table may end well when its reader went away.
    if (code == 0 && !(table && failure == EPIPE))
      std::abort();
    if (failure != EPIPE && err.str().find("rigel-cli: ") == std::string::npos)
      std::abort();
    if (table)
      CheckWholeRows(buffer.Taken().substr(0, buffer.Kept()));
    return 0;
  }
  const std::string& text = buffer.Taken();
  if (!text.empty() && text.front() == '{') {
    // One object per line, valid UTF-8, whatever the arguments carried.
    if (!nlohmann::json::accept(text))
      std::abort();
  }
  return 0;
}
