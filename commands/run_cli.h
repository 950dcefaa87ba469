#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace rigel::cli {

// The whole tool as a function: arguments without the program name, the
// streams to write to, and the process exit code as the result
// (0 success, 1 inputs out of range, 2 usage error). helpColumns: the
// width the help is wrapped to.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           std::size_t helpColumns = 80);

} // namespace rigel::cli
