#pragma once

#include <optional>
#include <string>

namespace rigel::cli {

// The sheet program lies beside rigel-cli in the build tree, and under
// libexec once installed; found from our own path, never through PATH.
std::optional<std::string> SheetProgramPath();

} // namespace rigel::cli
