#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace rigel::io {

// The help screens in Russian, their two columns lined up by characters:
// CLI11 pads by bytes, and a Cyrillic letter is two of them in UTF-8.
class RussianFormatter : public CLI::Formatter {
public:
  RussianFormatter();
  std::string make_option(const CLI::Option* opt, bool isPositional) const override;
};

// Sets the formatter and the options' group title on app; commands and
// options added after it share them.
void UseRussianHelp(CLI::App& app);

} // namespace rigel::io
