#include "ui/startup.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace rigel::ui {

namespace {

constexpr const char* kHelp =
    "Использование: rigel [--help | --version]\n"
    "Окно «Ламбрикс»: выбор и расчет железобетонного ригеля на прочность\n"
    "по нормальным и наклонным сечениям.\n"
    "\n"
    "  -h, --help   показать эту справку\n"
    "  --version    показать версию\n"
    "\n"
    "Тот же отчет без окна выводит rigel-cli (см. rigel-cli --help).\n";

constexpr const char* kNoDisplay =
    "rigel: нет дисплея для окна (не заданы DISPLAY и WAYLAND_DISPLAY); "
    "отчет без окна выводит rigel-cli\n";

// --help and --version are read by scripts too: text that did not arrive
// is a failure, told in one line.
int PrintOut(const char* text) {
  if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0)
    return 0;
  std::fputs("rigel: ошибка записи в стандартный вывод\n", stderr);
  return 1;
}

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

} // namespace

std::optional<int> HandleStartup(int argc, char** argv) {
  bool platformArg = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      return PrintOut(kHelp);
    }
    if (arg == "--version") {
      return PrintOut("rigel " RIGEL_VERSION "\n");
    }
    // Qt's own -platform option names the display just as QT_QPA_PLATFORM does.
    if (arg == "-platform" || arg == "--platform")
      platformArg = true;
  }
  if (!platformArg && !Set("QT_QPA_PLATFORM") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
    std::fputs(kNoDisplay, stderr);
    return 1;
  }
  return std::nullopt;
}

} // namespace rigel::ui
