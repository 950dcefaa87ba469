#include "ui/startup.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>

#include <unistd.h>

#include <utility>
#include <vector>

#include "io/error_text.h"
#include "ui/x_display.h"

namespace rigel::ui {

namespace {

constexpr const char* kUsage = "Использование: rigel [--help | --version]\n";

constexpr const char* kAbout =
    "Окно «Ламбрикс»: выбор и расчет железобетонного ригеля на прочность\n"
    "по нормальным и наклонным сечениям.\n"
    "\n"
    "  -h, --help   показать эту справку\n"
    "  --version    показать версию\n"
    "\n"
    "Принимаются и общие параметры Qt: -platform, -display, -style и другие.\n"
    "Тот же отчет без окна выводит rigel-cli (см. rigel-cli --help).\n";

// Qt's own options that QApplication takes out of the command line before
// the window sees it; anything else is a mistake worth telling.
constexpr std::array<std::string_view, 15> kQtOptionsWithValue = {
    "platform",      "platformpluginpath",
    "platformtheme", "plugin",
    "display",       "style",
    "stylesheet",    "qwindowgeometry",
    "geometry",      "qwindowtitle",
    "title",         "qwindowicon",
    "icon",          "session",
    "name"};
constexpr std::array<std::string_view, 3> kQtFlags = {"reverse", "nograb", "dograb"};

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& names, std::string_view name) {
  for (const std::string_view n : names)
    if (n == name)
      return true;
  return false;
}

// --help and --version are read by scripts too: text that did not arrive
// is a failure, told in one line.
int PrintOut(const char* text) {
  if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0)
    return 0;
  std::fputs("rigel: ошибка записи в стандартный вывод\n", stderr);
  return 1;
}

int UsageError(const std::string& what) {
  std::fputs(("rigel: " + io::OneReadableLine(what) + "\n").c_str(), stderr);
  std::fputs(kUsage, stderr);
  return 2;
}

std::string NoDisplayLine(const std::string& why) {
  return "rigel: нет дисплея для окна (" + why + "); отчет без окна выводит rigel-cli\n";
}

int NoDisplay(const std::string& why) {
  std::fputs(NoDisplayLine(why).c_str(), stderr);
  return 1;
}

const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

// The platform named, without its plugin options ("xcb:nomitshm"); a list
// such as "xcb;offscreen" is tried in turn by Qt, which then does not stop.
std::optional<std::string_view> OnePlatform(const char* list) {
  const std::string_view name = list == nullptr ? std::string_view() : list;
  if (name.find(';') != std::string_view::npos)
    return std::nullopt;
  return name.substr(0, name.find(':'));
}

// What the platform's start said before it failed or got going.
struct HeldMessage {
  QtMsgType type;
  std::string category, text;
};

QtMessageHandler previousHandler = nullptr;
std::string startFailure; // the line told if the platform does not start
std::vector<HeldMessage> held;

void HoldOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // Qt aborts after this; the line and exit 1 instead, as for a display
    // that does not answer.
    (void)!::write(STDERR_FILENO, startFailure.data(), startFailure.size());
    ::_exit(1);
  }
  held.push_back({type, context.category ? context.category : "", text.toStdString()});
}

std::string PlatformArgument(int argc, char** argv) {
  const char* platform = Env("QT_QPA_PLATFORM");
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-platform" || arg == "--platform")
      platform = argv[i + 1];
  }
  return platform == nullptr ? std::string() : std::string(platform);
}

} // namespace

PlatformStart::PlatformStart(int argc, char** argv) {
  const std::string platform = PlatformArgument(argc, argv);
  const char* wayland = Env("WAYLAND_DISPLAY");
  std::string why;
  if (!platform.empty())
    why = "платформа Qt «" + io::OneReadableLine(io::Shortened(platform)) + "» не запускается";
  else if (wayland != nullptr)
    why = "Wayland «" + io::OneReadableLine(io::Shortened(wayland)) + "» не отвечает" +
          (Env("DISPLAY") == nullptr ? ", не задан DISPLAY" : ", X тоже");
  else
    why = "X не отвечает";
  startFailure = NoDisplayLine(why);
  previousHandler = qInstallMessageHandler(HoldOrFail);
}

PlatformStart::~PlatformStart() {
  qInstallMessageHandler(previousHandler);
  for (const HeldMessage& m : held) {
    const QMessageLogContext context(nullptr, 0, nullptr, m.category.c_str());
    qt_message_output(m.type, context, QString::fromStdString(m.text));
  }
  held.clear();
}

std::optional<int> HandleStartup(int argc, char** argv) {
  const char* platform = Env("QT_QPA_PLATFORM");
  const char* display = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h")
      return PrintOut((std::string(kUsage) + kAbout).c_str());
    if (arg == "--version")
      return PrintOut("rigel " RIGEL_VERSION "\n");
    // Qt reads -option and --option alike, and -style=name as -style name.
    std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
    const bool joined = name.starts_with("style=") || name.starts_with("stylesheet=");
    if (!arg.starts_with('-') || name.empty() || name.starts_with('-'))
      return UsageError("неизвестный аргумент «" + std::string(arg) + "»");
    if (joined || OneOf(kQtFlags, name))
      continue;
    if (!OneOf(kQtOptionsWithValue, name))
      return UsageError("неизвестный аргумент «" + std::string(arg) + "»");
    if (i + 1 == argc)
      return UsageError("у аргумента «" + std::string(arg) + "» нет значения");
    ++i;
    if (name == "platform")
      platform = argv[i];
    else if (name == "display")
      display = argv[i];
  }

  // Qt's xcb platform, when it cannot connect, stops the program with an
  // abort and English lines: it is the one chosen when nothing else is named
  // and there is no Wayland.
  const std::optional<std::string_view> named = OnePlatform(platform);
  const bool wayland = Env("WAYLAND_DISPLAY") != nullptr;
  if (!named || (*named != "xcb" && !(named->empty() && !wayland)))
    return std::nullopt;
  if (display == nullptr)
    display = Env("DISPLAY");
  if (display == nullptr || *display == '\0')
    return NoDisplay(wayland ? "не задан DISPLAY" : "не заданы DISPLAY и WAYLAND_DISPLAY");
  if (XDisplayAnswers(display) == false)
    return NoDisplay("дисплей «" + io::OneReadableLine(io::Shortened(display)) +
                     "» не отвечает");
  return std::nullopt;
}

} // namespace rigel::ui
