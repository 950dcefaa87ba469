#pragma once

// Runs the real rigel-cli with its standard output set up to fail, for the
// tests of what the process does when its output cannot be written.
#include <cstdint>
#include <string>
#include <vector>

namespace rigel::cli::test_support {

enum class Stdout {
  DevFull,    // every write: ENOSPC
  Closed,     // descriptor 1 closed
  SizeLimit,  // a regular file under RLIMIT_FSIZE, SIGXFSZ at its default
  ReaderGone, // a pipe whose reading end is closed
  File,       // a regular file, no limit
};

struct ProcessRun {
  int code = -1; // exit status, or -signal when killed
  std::string err;
  std::uint64_t peakKb = 0; // ru_maxrss
};

// As the first argument: run rigel-sheet, beside rigel-cli, with the rest.
inline constexpr const char* kSheetTool = "{rigel-sheet}";

// file is the regular file of SizeLimit and File; limitBytes the limit.
ProcessRun RunTool(const std::vector<std::string>& args, Stdout how,
                   const std::string& file = {}, std::uint64_t limitBytes = 0);

// The same started and waited for apart, so a test can act on the running
// tool (send it a signal); with env set in its environment.
struct Started {
  int pid = -1;
  int errFd = -1;
};
Started StartTool(const std::vector<std::string>& args, Stdout how,
                  const std::string& file = {}, std::uint64_t limitBytes = 0,
                  const std::vector<std::string>& env = {});
ProcessRun WaitTool(Started started);

} // namespace rigel::cli::test_support
