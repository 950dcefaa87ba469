#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

#include "cli/report_options.h"
#include "codecheck/given_section.h"
#include "engine/records.h"

namespace rigel::cli {

// The options that name a section instead of a design, and its materials,
// as check and drawing take them: texts, judged when the command runs.
struct SectionOptions {
  std::optional<std::string> concreteClass;
  std::optional<std::string> steel;
  std::optional<std::string> stirrupSteel;
  std::optional<std::string> longTermShare;
  std::optional<std::string> loadFactor;
  bool noSelfWeight = false;
  std::optional<std::string> section;
  std::optional<std::string> bars;
  std::optional<std::string> barRows;
  std::optional<std::string> stirrups;
};

// --class, --steel, --stirrup-steel; with loads, also --long-term-share,
// --load-factor and --no-self-weight; then --section, --bars, --bar-rows and
// --stirrups, each needing the others; --section's help starts with the verb
// ("проверить" заданное сечение …).
void AddSectionOptions(CLI::App& sub, SectionOptions& o, bool loads, std::string_view verb);

// Every option read before anything is computed or written.
struct SectionReading {
  TRigelInput input;
  bool twoRows = false;
  std::string separator;
  section::Exposure where = section::Exposure::Indoor;
  std::optional<codecheck::GivenSection> given; // the section named by the options
};

// The design's options and the section's, or a UsageError naming the one
// that is wrong. A section the options name must fit its bars.
SectionReading ReadSection(const ReportOptions& design, const SectionOptions& o);

// The options that apply to a design and a given section alike.
void ApplySectionOptions(const SectionOptions& o, codecheck::GivenSection& s);

// The section to work on: the given one, or the design's with the options
// applied; the Russian error text when the inputs are out of range or the
// design has no answer.
struct SectionOrError {
  std::optional<codecheck::GivenSection> Section;
  std::string Error;
};
SectionOrError SectionOf(const SectionReading& r, const SectionOptions& o);

} // namespace rigel::cli
