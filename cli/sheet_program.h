#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records.h"

namespace rigel::cli {

// The sheet program lies beside rigel-cli in the build tree, and under
// libexec once installed; found from our own path, never through PATH.
std::optional<std::string> SheetProgramPath();

// One design as the sheet program reads it (`--design`, or a line of
// `--designs`): a JSON object on one line. Invalid UTF-8 in a title becomes
// U+FFFD rather than a failed run.
std::string SheetDesignJson(const TRigelInput& input, bool twoRows, std::string_view exposure,
                            const std::optional<std::string>& title);

// The argument vector execv and posix_spawn take, over args (which must
// outlive it).
std::vector<char*> ArgvOf(std::vector<std::string>& args);

} // namespace rigel::cli
