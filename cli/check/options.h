#pragma once

#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "codecheck/candidates.h"
#include "codecheck/given_section.h"
#include "codecheck/parse.h"
#include "io/usage_error.h"
#include "tables/sp63_columns.h"

namespace rigel::cli {

// The options of a check by SP 63.13330.2018 that every command taking one
// shares (check, design, table and batch), as CLI11 leaves them: texts,
// judged when the command runs by the parsers of codecheck/parse.h.
struct CodeCheckOptions {
  std::optional<std::string> concreteClass;
  std::optional<std::string> steel;
  std::optional<std::string> stirrupSteel;
  std::optional<std::string> longTermShare;
  std::optional<std::string> loadFactor;
  bool noSelfWeight = false;
};

// --class, --steel, --stirrup-steel, --long-term-share, --load-factor,
// --no-self-weight. Returns --class, for commands that let it exclude another.
CLI::Option* AddCodeCheckOptions(CLI::App& sub, CodeCheckOptions& o);

// The value, or a UsageError with the parser's line.
template <class T> T Checked(const codecheck::Parsed<T>& p) {
  if (!p)
    throw io::UsageError(p.Error);
  return *p;
}

// The options set on a section (the class only when given), or a UsageError.
void ApplyCodeCheckOptions(const CodeCheckOptions& o, codecheck::GivenSection& s);

// The same for the inputs of a design.
void ApplyCodeCheckOptions(const CodeCheckOptions& o, codecheck::DesignInputs& in);

// The same as the tables' check columns take them.
tables::Sp63Options Sp63OptionsFrom(const CodeCheckOptions& o);

} // namespace rigel::cli
