#pragma once

#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "codecheck/design.h"
#include "codecheck/request.h"

namespace rigel::cli {

// The inputs of a design by the code as CLI11 leaves them: texts, judged
// when the command runs.
struct DesignTexts {
  std::string length = "720";
  std::string load = "130";
  std::optional<std::string> grade;
  std::optional<std::string> separator;
  std::string exposure = "indoor";
  codecheck::CheckRequest code;
  std::optional<std::string> steelPrice;
  bool loadGiven = false;             // --load named: a load given split then contradicts it
  std::optional<std::string> project; // the loads and materials from a project file
};

// The options of "design": --length, --load, --grade, the check's options,
// --exposure, --steel-price, --separator.
void AddDesignOptions(CLI::App& sub, DesignTexts& o);

// Every option read before anything is computed or written, or a
// UsageError; the load may have a fractional part.
struct DesignReading {
  codecheck::DesignInputs inputs;
  codecheck::DesignOptions options;
};
DesignReading ReadDesign(const DesignTexts& o);

// The design, or the Russian line when the inputs are out of range or no
// candidate passes.
struct DesignOrError {
  std::optional<codecheck::DesignResult> Result;
  std::string Error;
};
DesignOrError DesignOf(const DesignReading& r);

} // namespace rigel::cli
