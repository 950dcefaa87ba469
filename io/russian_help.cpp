#include "io/russian_help.h"

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include <sys/ioctl.h>
#include <unistd.h>

namespace rigel::io {

namespace {

constexpr std::size_t kColumn = 34;
constexpr std::size_t kCommandColumn = 14;
// Narrower than this, the text would be a word a line: it starts under the name.
constexpr std::size_t kLeastText = 30;

// Characters, not bytes: continuation bytes of UTF-8 are not counted.
std::size_t Width(const std::string& s) {
  std::size_t n = 0;
  for (const unsigned char c : s)
    n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

std::vector<std::string> Split(const std::string& s, char by) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, by))
    parts.push_back(part);
  if (!s.empty() && s.back() == by)
    parts.emplace_back();
  return parts;
}

// A name and its text in two columns; the text under the name when the name
// fills its column or the width leaves the text too little room.
std::string TwoColumns(const std::string& name, const std::string& text, std::size_t column,
                       std::size_t columns) {
  if (columns < column + kLeastText)
    column = 4;
  std::string out = name;
  if (text.empty())
    return out + '\n';
  const std::size_t used = Width(name);
  if (used + 2 <= column)
    out += std::string(column - used, ' ');
  else
    out += '\n' + std::string(column, ' ');
  return out + WrapText(text, column, column, columns) + '\n';
}

// By name: CLI11 keeps them in a set of pointers, whose order is the heap's.
std::string OptionNames(const std::set<CLI::Option*>& options) {
  std::vector<std::string> sorted;
  for (const CLI::Option* op : options)
    sorted.push_back(op->get_name());
  std::sort(sorted.begin(), sorted.end());
  std::string names;
  for (const std::string& n : sorted)
    names += ' ' + n;
  return names;
}

} // namespace

std::string WrapText(const std::string& text, std::size_t firstUsed, std::size_t indent,
                     std::size_t width) {
  std::string out;
  std::size_t used = firstUsed;
  bool firstLine = true;
  for (const std::string& line : Split(text, '\n')) {
    if (!firstLine) {
      out += '\n' + std::string(indent, ' ');
      used = indent;
    }
    firstLine = false;
    bool lineStart = true;
    for (const std::string& word : Split(line, ' ')) {
      const std::size_t w = Width(word);
      if (!lineStart && used + 1 + w > width) {
        out += '\n' + std::string(indent, ' ');
        used = indent;
        lineStart = true;
      }
      if (!lineStart) {
        out += ' ';
        ++used;
      }
      out += word;
      used += w;
      lineStart = false;
    }
  }
  return out;
}

RussianFormatter::RussianFormatter(std::size_t columns) : columns_(columns) {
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

std::string RussianFormatter::make_help(const CLI::App* app, std::string name,
                                        CLI::AppFormatMode mode) const {
  if (mode == CLI::AppFormatMode::Sub)
    return make_expanded(app);
  std::string out = make_description(app);
  out += make_usage(app, name);
  out += make_positionals(app);
  // The program's commands come before its own few options.
  if (app->get_parent() == nullptr)
    out += make_subcommands(app, mode) + make_groups(app, mode);
  else
    out += make_groups(app, mode) + make_subcommands(app, mode);
  std::string footer = make_footer(app);
  while (footer.ends_with("\n\n"))
    footer.pop_back();
  if (!footer.empty())
    out += '\n' + footer;
  return out;
}

std::string RussianFormatter::make_description(const CLI::App* app) const {
  const std::string& text = app->get_description();
  return text.empty() ? std::string() : WrapText(text, 0, 0, columns_) + "\n\n";
}

// The usage names the positionals by their value names, after the command.
std::string RussianFormatter::make_usage(const CLI::App* app, std::string name) const {
  std::string line = get_label("Usage") + ": " + name;
  const bool commands = !app->get_subcommands([](const CLI::App* sub) {
                              return !sub->get_disabled() && !sub->get_name().empty();
                            })
                             .empty();
  if (commands)
    line += " [" + get_label("SUBCOMMAND") + "]";
  for (const CLI::Option* opt : app->get_options(
           [](const CLI::Option* o) { return o->get_positional() && !o->get_group().empty(); }))
    line += ' ' + (opt->get_type_name().empty() ? opt->get_name() : opt->get_type_name());
  if (!app->get_options([](const CLI::Option* o) { return o->nonpositional(); }).empty())
    line += " [" + get_label("OPTIONS") + "]";
  return WrapText(line, 0, 4, columns_) + '\n';
}

// One line a command: its name and what it does.
std::string RussianFormatter::make_subcommands(const CLI::App* app,
                                               CLI::AppFormatMode mode) const {
  if (mode == CLI::AppFormatMode::All)
    return Formatter::make_subcommands(app, mode);
  std::string out;
  std::string group;
  for (const CLI::App* sub : app->get_subcommands({})) {
    if (sub->get_name().empty() || sub->get_group().empty())
      continue;
    if (sub->get_group() != group) {
      group = sub->get_group();
      out += '\n' + group + ":\n";
    }
    out += TwoColumns("  " + sub->get_name(), sub->get_description(), kCommandColumn, columns_);
  }
  return out;
}

std::string RussianFormatter::make_option_opts(const CLI::Option* opt) const {
  if (!opt->get_option_text().empty())
    return ' ' + opt->get_option_text();
  std::string out;
  if (opt->get_type_size() != 0) {
    if (!opt->get_type_name().empty())
      out += ' ' + get_label(opt->get_type_name());
    if (!opt->get_default_str().empty())
      out += '=' + opt->get_default_str();
    if (opt->get_required())
      out += ' ' + get_label("REQUIRED");
  }
  return out;
}

std::string RussianFormatter::make_option(const CLI::Option* opt, bool isPositional) const {
  const std::string name =
      "  " + (isPositional
                  ? (opt->get_type_name().empty() ? opt->get_name() : opt->get_type_name())
                  : make_option_name(opt, false) + make_option_opts(opt));
  std::string text = make_option_desc(opt);
  const auto constraint = [&text](const std::string& label, const std::string& names) {
    if (names.empty())
      return;
    if (!text.empty())
      text += '\n';
    text += label + ':' + names;
  };
  constraint(get_label("Needs"), OptionNames(opt->get_needs()));
  constraint(get_label("Excludes"), OptionNames(opt->get_excludes()));
  return TwoColumns(name, text, kColumn, columns_);
}

void UseRussianHelp(CLI::App& app, std::size_t columns) {
  app.formatter(std::make_shared<RussianFormatter>(columns));
  app.option_defaults()->group("Параметры");
}

std::size_t TerminalColumns(int fd) {
  winsize size{};
  if (isatty(fd) == 1 && ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
    return size.ws_col;
  return 80;
}

} // namespace rigel::io
