#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace rigel::io {

// CLI11's own message for a bad command line, told wholly in Russian with the
// options and values it names kept as they were; a message of a form not
// known here gets a general Russian text rather than any English.
std::string UsageMessage(const CLI::ParseError& e);

} // namespace rigel::io
