#pragma once

#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/records.h"
#include "section/exposure.h"

namespace rigel::cli {

// The options of one design, shared by "report" and "section", as CLI11
// leaves them: texts, judged when the command runs.
struct ReportOptions {
  std::string length = "720";
  std::string load = "130";
  std::optional<std::string> grade;
  std::optional<std::string> gradeText;
  std::string rows = "1";
  std::optional<std::string> separator;
  std::string exposure = "indoor";
  bool loadGiven = false; // --load named, not its default
};

// --length, --load, --grade, --grade-text, --rows, --separator, --exposure.
void AddReportOptions(CLI::App& sub, ReportOptions& o);

// What --length wants, for its error: "длина — целое число сантиметров от 120 до 1200".
std::string LengthWanted();

// --grade as a list item's index: "300", "М300" or "M300"; a UsageError otherwise.
std::int32_t GradeIndexFrom(const std::string& text);

// The window's fields as the options give them, or a UsageError.
TRigelInput InputFrom(const ReportOptions& o);
bool TwoRows(const std::string& rows);
std::string SeparatorFrom(const ReportOptions& o);

// --exposure: indoor, humid, outdoor or ground; a UsageError otherwise.
section::Exposure ExposureFrom(const std::string& text);

// The help text of --exposure, for every command that takes it: each value
// with the cover the core gives it.
std::string ExposureHelp();

} // namespace rigel::cli
