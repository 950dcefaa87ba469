#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace rigel::cli {

// The whole tool as a function: arguments without the program name, the
// streams to write to, and the process exit code as the result
// (0 success, 1 inputs out of range, 2 usage error).
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace rigel::cli
