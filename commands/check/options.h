#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

#include "codecheck/candidates.h"
#include "codecheck/given_section.h"
#include "codecheck/parse.h"
#include "codecheck/request.h"
#include "commands/report_options.h"
#include "engine/records.h"
#include "io/usage_error.h"
#include "sheet/project.h"
#include "tables/sp63_columns.h"

namespace rigel::cli {

// Which of the check's options a command declares: the materials always;
// the loads' share, factor and own weight, needing loadsNeed when one is
// named (a drawing takes them only to design by the code); a section of the
// user's own when sectionVerb names what it does with one ("проверить").
struct CheckOptionSet {
  bool loads = true;
  std::string_view sectionVerb;
  CLI::Option* loadsNeed = nullptr;
  // The slab as a flange and compression bars.
  bool slab = false;
};

// The check's options, declared once for every command that takes them
// (check, design, sheet, drawing, table, batch), into one request whose
// texts codecheck's parsers judge when the command runs. Returns --class,
// for commands that let it exclude another.
CLI::Option* AddCheckOptions(CLI::App& sub, codecheck::CheckRequest& request,
                             CheckOptionSet set = {});

// --project F: the inputs from a project file (.rigel) in place of the
// options already declared, but those named in keep; read by ProjectOf.
void AddProjectOption(CLI::App& sub, std::optional<std::string>& path,
                      std::initializer_list<std::string_view> keep);

// The project the file holds, or a UsageError with the reader's message.
sheet::Project ProjectOf(const std::string& path);

// --steel-price, k_s of the design by the code, for design, drawing and
// batch --by-code; returns it, for commands where it needs another option.
CLI::Option* AddSteelPriceOption(CLI::App& sub, std::optional<std::string>& price);

// The price given, or the default; a UsageError naming --steel-price.
double SteelPriceFrom(const std::optional<std::string>& price);

// The value, or a UsageError with the parser's line.
template <class T> T Checked(const codecheck::Parsed<T>& p) {
  if (!p)
    throw io::UsageError(p.Error);
  return *p;
}

// The section the request names on top of base, or a UsageError naming the
// option that is wrong.
codecheck::GivenSection RequestedOrRefused(const codecheck::CheckRequest& request,
                                           codecheck::GivenSection base,
                                           std::string_view separator);

// The request's materials and loads set on the inputs of a design.
void ApplyCheckOptions(const codecheck::CheckRequest& request, codecheck::DesignInputs& in);

// A UsageError naming the first split-load option when the request gives
// the load split: the original method sizes its section for one figure.
void RefuseSplitForTheOriginalMethod(const codecheck::CheckRequest& request);

// The same as the tables' check columns take them; the load split refused.
tables::Sp63Options Sp63OptionsFrom(const codecheck::CheckRequest& request);

// Every option of a design and its check read before anything is computed
// or written; given is the section of the user's own, when one is named.
struct SectionReading {
  TRigelInput input;
  bool twoRows = false;
  std::string separator;
  section::Exposure where = section::Exposure::Indoor;
  std::optional<codecheck::GivenSection> given;
  codecheck::CheckRequest request; // with --load when a section of one's own reads it
};
SectionReading ReadSection(const ReportOptions& design, const codecheck::CheckRequest& request);

// The section to work on: the given one, or the design's with the request
// applied; the Russian error text when the inputs are out of range or the
// design has no answer.
struct SectionOrError {
  std::optional<codecheck::GivenSection> Section;
  std::string Error;
};
SectionOrError SectionOf(const SectionReading& r);

} // namespace rigel::cli
