#include "io/russian_help.h"

#include <memory>

namespace rigel::io {

namespace {

constexpr std::size_t kColumn = 34;

// Characters, not bytes: continuation bytes of UTF-8 are not counted.
std::size_t Width(const std::string& s) {
  std::size_t n = 0;
  for (const unsigned char c : s)
    n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

} // namespace

RussianFormatter::RussianFormatter() {
  label("Usage", "Использование");
  label("OPTIONS", "ПАРАМЕТРЫ");
  label("SUBCOMMAND", "КОМАНДА");
  label("SUBCOMMANDS", "КОМАНДЫ");
  label("REQUIRED", "ОБЯЗАТЕЛЬНО");
  label("Positionals", "Аргументы");
  label("Excludes", "Несовместим с");
  label("Needs", "Требует");
  column_width(kColumn);
}

std::string RussianFormatter::make_option(const CLI::Option* opt, bool isPositional) const {
  const std::string name = "  " + make_option_name(opt, isPositional) + make_option_opts(opt);
  const std::string description = make_option_desc(opt);
  const std::string indent(kColumn, ' ');
  std::string out = name;
  if (!description.empty()) {
    const std::size_t width = Width(name);
    out += width < kColumn ? std::string(kColumn - width, ' ') : "\n" + indent;
    for (const char c : description) {
      out += c;
      if (c == '\n')
        out += indent;
    }
  }
  return out + '\n';
}

void UseRussianHelp(CLI::App& app) {
  app.formatter(std::make_shared<RussianFormatter>());
  app.option_defaults()->group("Параметры");
}

} // namespace rigel::io
