#pragma once

#include <string>

namespace rigel::cli {

// The examples that end a command's help ("" for the program's own), each
// a whole command line; empty when there are none.
std::string HelpExamples(const std::string& command);

} // namespace rigel::cli
