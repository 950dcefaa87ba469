#pragma once

#include <optional>

namespace rigel::ui {

// What the program decides before it makes a QApplication: --help and
// --version print and end the run (0); an argument that is neither these
// nor one of Qt's own options is told with the usage line (2); and with no
// display to show the window on, none named or an X display that does not
// answer, it says so in one line and ends (1), where Qt would abort with its
// own English platform-plugin error. nullopt: go on and open the window.
std::optional<int> HandleStartup(int argc, char** argv);

// Held while the QApplication is made. A platform that cannot start (one
// named that is not there, a Wayland that does not answer with no X to
// fall back on) makes Qt abort with English lines; with this held it ends
// the program with the one Russian line of HandleStartup and exit 1. Qt's
// other messages meanwhile are passed on when it is let go.
class PlatformStart {
public:
  PlatformStart(int argc, char** argv);
  ~PlatformStart();
  PlatformStart(const PlatformStart&) = delete;
  PlatformStart& operator=(const PlatformStart&) = delete;
};

} // namespace rigel::ui
