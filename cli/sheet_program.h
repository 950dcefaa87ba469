#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rigel::cli {

// The sheet program lies beside rigel-cli in the build tree, and under
// libexec once installed; found from our own path, never through PATH.
std::optional<std::string> SheetProgramPath();

// The argument vector execv and posix_spawn take, over args (which must
// outlive it).
std::vector<char*> ArgvOf(std::vector<std::string>& args);

} // namespace rigel::cli
