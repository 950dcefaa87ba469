#pragma once

#include <optional>

namespace rigel::ui {

// What the program decides before it makes a QApplication: --help and
// --version print and end the run (0), and with no display to show the
// window on it says so in one line and ends (1), where Qt would stop with
// its own English platform-plugin error. nullopt: go on and open the window.
std::optional<int> HandleStartup(int argc, char** argv);

} // namespace rigel::ui
