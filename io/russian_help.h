#pragma once

#include <cstddef>
#include <string>

#include <CLI/CLI.hpp>

namespace rigel::io {

// The help screens in Russian, wrapped to a width counted in characters
// (CLI11 pads by bytes, and a Cyrillic letter is two of them in UTF-8). An
// option's needs and exclusions stand on lines of their own under its text;
// a positional shows its value name alone.
class RussianFormatter : public CLI::Formatter {
public:
  explicit RussianFormatter(std::size_t columns = 80);
  std::string make_help(const CLI::App* app, std::string name,
                        CLI::AppFormatMode mode) const override;
  std::string make_usage(const CLI::App* app, std::string name) const override;
  std::string make_description(const CLI::App* app) const override;
  std::string make_subcommands(const CLI::App* app, CLI::AppFormatMode mode) const override;
  std::string make_option(const CLI::Option* opt, bool isPositional) const override;
  std::string make_option_opts(const CLI::Option* opt) const override;

private:
  std::size_t columns_;
};

// Sets the formatter and the options' group title on app; commands and
// options added after it share them. columns: the width to wrap to.
void UseRussianHelp(CLI::App& app, std::size_t columns = 80);

// The width of the terminal on fd, or 80 when it is not one.
std::size_t TerminalColumns(int fd);

// text's lines broken at spaces to width characters, each after indent
// characters of indent but the first, which continues a line of firstUsed.
std::string WrapText(const std::string& text, std::size_t firstUsed, std::size_t indent,
                     std::size_t width);

} // namespace rigel::io
