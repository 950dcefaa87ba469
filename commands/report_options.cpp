/*
 * Registers the design options that report and section share, and turns their texts into the
 * values the commands use. CLI11 only stores texts here; each parser throws UsageError naming the
 * option when a command runs. The same options therefore give the same errors in every command
 * that uses them.
 */
#include "commands/report_options.h"

#include "engine/format.h"
#include "engine/grades.h"
#include "io/locale_separator.h"
#include "io/usage_error.h"
#include "report/run.h"

namespace rigel::cli {

using namespace io;

void AddReportOptions(CLI::App& sub, ReportOptions& o) {
  sub.add_option("--length", o.length, "длина балки, см (120…1200)")
      ->capture_default_str()
      ->type_name("СМ");
  sub.add_option("--load", o.load, "нагрузка, кН на погонный метр (1…1000)")
      ->capture_default_str()
      ->type_name("КН")
      ->each([&o](const std::string&) { o.loadGiven = true; });
  auto* grade = sub.add_option("--grade", o.grade, "марка бетона из списка: " + GradeListText())
                    ->type_name("МАРКА");
  auto* gradeText = sub.add_option("--grade-text", o.gradeText,
                                   "текст в поле марки без выбора из списка (по умолчанию "
                                   "«400»; расчет ведется с Rb = " +
                                       FloatText(kDefaultRbMpa, ",") + " МПа)")
                        ->type_name("ТЕКСТ");
  // CLI11 rejects --grade and --grade-text together, so InputFrom never sees both.
  grade->excludes(gradeText);
  sub.add_option("--rows", o.rows, "рядов арматуры: 1 или 2")
      ->capture_default_str()
      ->type_name("1|2");
  sub.add_option("--separator", o.separator,
                 "десятичный разделитель отчета (по умолчанию из региональных настроек)")
      ->type_name("C");
  sub.add_option("--exposure", o.exposure, ExposureHelp())
      ->capture_default_str()
      ->type_name(section::ExposureNames("|", "|"));
}

std::string LengthWanted() {
  return "длина — целое число сантиметров от " + std::to_string(kMinLengthCm) + " до " +
         std::to_string(kMaxLengthCm);
}

std::int32_t GradeIndexFrom(const std::string& text) {
  const std::int32_t index = MarkedGradeItemIndex(text);
  if (index < 0)
    throw UsageError("--grade: «" + text + "» — нет в списке марок (" + GradeListText() + ")");
  return index;
}

TRigelInput InputFrom(const ReportOptions& o) {
  TRigelInput input;
  // Only --length passes a range text; --load relies on ParseIntOption's own checks.
  input.LengthCm = ParseIntOption("--length", o.length, LengthWanted());
  input.LoadKn = ParseIntOption("--load", o.load);
  if (o.grade) {
    // The stored text is the list's own item, not what was typed, so "M300" and "300" give the
    // same GradeText.
    input.GradeIndex = GradeIndexFrom(*o.grade);
    input.GradeText = std::string(kGradeItems[static_cast<std::size_t>(input.GradeIndex)]);
  } else {
    // Free text has no list index, marked -1. With no grade option at all, the text defaults to
    // "400".
    input.GradeIndex = -1;
    input.GradeText = o.gradeText.value_or("400");
  }
  return input;
}

bool TwoRows(const std::string& rows) {
  if (rows == "1")
    return false;
  if (rows == "2")
    return true;
  // Only the exact texts "1" and "2" are accepted; "01" or " 2" are usage errors.
  throw UsageError("--rows: «" + rows + "» — допустимо только 1 или 2");
}

std::string SeparatorFrom(const ReportOptions& o) {
  // A separator that is given is checked; otherwise the regional settings decide.
  return o.separator ? CheckedSeparator(*o.separator) : RegionalDecimalSeparator();
}

section::Exposure ExposureFrom(const std::string& text) {
  if (const auto e = section::ParseExposure(text))
    return *e;
  throw UsageError("--exposure: " + section::BadExposureText(text));
}

std::string ExposureHelp() {
  std::string help = "условия для защитного слоя: ";
  for (const section::Exposure e : section::kAllExposures) {
    // The separator goes before each entry other than the first. Each entry lists the exposure's
    // name, short title and cover in mm, as the section core gives them.
    if (e != section::kAllExposures[0])
      help += ", ";
    help += std::string(section::ExposureName(e)) + " (" +
            std::string(section::ExposureShortTitle(e)) + ", " +
            std::to_string(section::ExposureCoverMm(e)) + " мм)";
  }
  return help;
}

} // namespace rigel::cli
