#include "cli/cli_main.h"

#include <algorithm>
#include <ostream>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "io/error_text.h"
#include "io/parse_errors.h"
#include "io/russian_help.h"
#include "io/usage_error.h"

namespace rigel::cli {

using namespace io;

namespace {

constexpr const char* kProgram = "rigel-cli";

// Options alone mean "report", so `rigel-cli --load 200` is a report.
std::vector<std::string> WithDefaultCommand(std::vector<std::string> args) {
  const bool topLevelFlag =
      !args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "--version");
  if (args.empty() || (args[0].starts_with("-") && !topLevelFlag))
    args.insert(args.begin(), "report");
  // CLI11 reads "--grade-text=" as a missing value; it means an empty one.
  // A new list, as an insert for each would make many of them quadratic.
  std::vector<std::string> split;
  split.reserve(args.size());
  for (std::string& a : args) {
    const bool emptyValue = a.starts_with("--") && a.size() > 3 && a.back() == '=';
    if (emptyValue)
      a.pop_back();
    split.push_back(std::move(a));
    if (emptyValue)
      split.emplace_back();
  }
  return split;
}

} // namespace

int RunCli(const std::vector<std::string>& rawArgs, std::ostream& out, std::ostream& err) {
  CLI::App app("Расчет железобетонного ригеля на прочность по нормальным и наклонным "
               "сечениям.\nБез команды параметры относятся к команде report.",
               kProgram);
  UseRussianHelp(app);
  app.set_help_flag("-h,--help", "показать эту справку");
  app.set_version_flag("--version", std::string(kProgram) + " " + RIGEL_VERSION,
                       "показать версию");
  app.require_subcommand(0, 1);

  const std::vector<Command> commands = {
      AddReportCommand(app), AddSectionCommand(app), AddTableCommand(app),
      AddBatchCommand(app),  AddSheetCommand(app),   AddCheckCommand(app),
      AddDesignCommand(app), AddDrawingCommand(app), AddDiagramCommand(app)};
  for (const Command& c : commands)
    c.Sub->group("Команды")->set_help_flag("-h,--help", "показать эту справку");

  std::vector<std::string> args = WithDefaultCommand(rawArgs);
  std::reverse(args.begin(), args.end()); // CLI11 takes them last first
  try {
    app.parse(args);
  } catch (const CLI::CallForHelp& e) {
    // The program's own help shows every command's options too.
    if (app.get_subcommands().empty()) {
      out << app.help("", CLI::AppFormatMode::All);
      return 0;
    }
    return app.exit(e, out, err);
  } catch (const CLI::CallForVersion&) {
    out << kProgram << ' ' << RIGEL_VERSION << '\n';
    return 0;
  } catch (const CLI::ParseError& e) {
    err << kProgram << ": " << UsageMessage(e) << '\n';
    return 2;
  }

  try {
    for (const Command& c : commands)
      if (c.Sub->parsed())
        return c.Run(out, err); // commands check every value before they write
  } catch (const UsageError& e) {
    err << kProgram << ": " << OneReadableLine(e.what()) << '\n';
    return 2;
  }
  out << app.help();
  return 0;
}

} // namespace rigel::cli
