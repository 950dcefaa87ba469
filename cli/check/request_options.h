#pragma once

#include <CLI/CLI.hpp>

#include "codecheck/request.h"

namespace rigel::cli {

// The check request options (class, steels, share, factor, own weight, and a
// section of the user's own), declared once for `check` and `sheet`.
void AddCheckOptions(CLI::App& sub, codecheck::CheckRequest& request);

} // namespace rigel::cli
