#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace rigel::cli {

// The sheet program lies beside rigel-cli in the build tree, and under
// libexec once installed; found from our own path, never through PATH.
std::optional<std::string> SheetProgramPath();

// The argument vector execv and posix_spawn take, over args (which must
// outlive it).
std::vector<char*> ArgvOf(std::vector<std::string>& args);

// Runs the program (args[0], directly: no shell, no PATH) with input on its
// standard input and our stdout and stderr, and waits for it. Its exit
// code (128 + the signal that ended it, as a shell says), or -1 with the
// reason in error when it could not be started.
int RunWithInput(std::vector<std::string> args, std::string_view input, std::string& error);
// The same with the whole of a file (read from its start) as its input.
int RunWithInputFile(std::vector<std::string> args, int fd, std::string& error);

// What the sheet program reads on its standard input: a request in memory,
// or the whole of an open file (Fd, from its start).
struct SheetInput {
  std::string_view Text;
  int Fd = -1;
};

// Runs the sheet program found beside us with args after its own name
// ("--caller rigel-cli" first), the request on its standard input and our
// stdout and stderr, flushed first. Its exit code, which is the command's,
// or kSheetProgramMissing with the line on err when it is not found or does
// not start.
inline constexpr int kSheetProgramMissing = 3;
int RunSheetProgram(const std::vector<std::string>& args, SheetInput request,
                    std::ostream& err);

} // namespace rigel::cli
