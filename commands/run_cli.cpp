/*
 * Runs the whole command line. RunCli builds a CLI11 app with the nine commands and a "help"
 * command, each command's help ending with its examples. It rewrites the arguments (a default
 * command, empty "=" values), parses them, and turns CLI11's exceptions into Russian messages with
 * exit code 2. It then runs the one parsed command, and a UsageError from it also gives 2. Help
 * and version print and return 0.
 */
#include "commands/run_cli.h"

#include <algorithm>
#include <cctype>
#include <ostream>

#include <CLI/CLI.hpp>

#include "commands/commands.h"
#include "commands/help_examples.h"
#include "io/error_text.h"
#include "io/nearest_name.h"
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
    // The size above 3 asks for at least one letter of name: "--x=" splits, "--=" does not.
    // "--grade-text=" becomes "--grade-text" followed by "".
    const bool emptyValue = a.starts_with("--") && a.size() > 3 && a.back() == '=';
    if (emptyValue)
      a.pop_back();
    split.push_back(std::move(a));
    if (emptyValue)
      split.emplace_back();
  }
  return split;
}

std::string CommandList(const std::vector<Command>& commands) {
  std::string list;
  for (const Command& c : commands)
    list += c.Sub->get_name() + ", ";
  return list + "help";
}

std::string UnknownCommand(const std::string& typed, const std::vector<Command>& commands) {
  // "help" is a candidate even though it is not in commands, so "hlep" can still suggest it.
  std::vector<std::string> names = {"help"};
  for (const Command& c : commands)
    names.push_back(c.Sub->get_name());
  std::string text = "неизвестная команда «" + OneReadableLine(typed) + "»";
  if (const auto near = NearestName(typed, names))
    text += " — возможно, " + *near + "?";
  else
    text += ".";
  return text + " Команды: " + CommandList(commands) + " (rigel-cli --help)";
}

// The option names a command knows, as they are typed.
std::vector<std::string> OptionNames(const CLI::App& sub) {
  std::vector<std::string> names;
  for (const CLI::Option* opt : sub.get_options()) {
    for (const std::string& l : opt->get_lnames())
      names.push_back("--" + l);
    for (const std::string& s : opt->get_snames())
      names.push_back("-" + s);
  }
  return names;
}

// A word that reads as a negative number is a value, not an option.
bool LooksLikeOption(const std::string& a) {
  // "-5" reads as a value and a lone "-" as a word, while "-h" and "--load" read as options.
  return a.size() > 1 && a[0] == '-' && !(std::isdigit(static_cast<unsigned char>(a[1])) != 0);
}

// CLI11 tells only that some words were left over, last first: name the
// first option the command does not know and the one nearest it, or the
// first word it takes no place for.
std::string ExtrasMessage(const std::vector<std::string>& args, const Command& command) {
  const CLI::App& sub = *command.Sub;
  const std::vector<std::string> known = OptionNames(sub);
  const std::string name = sub.get_name();
  // Index 0 is the command's name. The words are walked in typed order, and "--" ends the options.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--")
      break;
    if (!LooksLikeOption(a))
      continue;
    // "--load=5" is looked up as "--load".
    const std::string option = a.substr(0, a.find('='));
    if (std::find(known.begin(), known.end(), option) != known.end()) {
      const CLI::Option* opt = sub.get_option_no_throw(option);
      // A known option that takes a value and was typed without "=" consumes the next word, which
      // is skipped so it is not taken for an option.
      if (opt != nullptr && opt->get_type_size() != 0 && option.size() == a.size())
        ++i; // its value
      continue;
    }
    std::string text = "неизвестный параметр " + OneReadableLine(option) + " команды " + name;
    if (const auto near = NearestName(option, known))
      return text + " — возможно, " + *near + "?";
    return text + " (параметры: rigel-cli " + name + " --help)";
  }
  // Every option was known, so the message names the first typed word that CLI11 left over, if
  // any.
  const std::vector<std::string> left = sub.remaining();
  for (std::size_t i = 1; i < args.size(); ++i)
    if (std::find(left.begin(), left.end(), args[i]) != left.end())
      return "лишний аргумент «" + OneReadableLine(args[i]) + "»: команда " + name +
             " его не принимает (rigel-cli " + name + " --help)";
  return "лишние аргументы команды " + name;
}

} // namespace

int RunCli(const std::vector<std::string>& rawArgs, std::ostream& out, std::ostream& err,
           std::size_t helpColumns) {
  CLI::App app("Расчет железобетонного ригеля на прочность по нормальным и наклонным "
               "сечениям.\nБез команды параметры относятся к команде report.",
               kProgram);
  UseRussianHelp(app, helpColumns);
  app.set_help_flag("-h,--help", "показать эту справку");
  app.set_version_flag("--version", std::string(kProgram) + " " + RIGEL_VERSION,
                       "показать версию");
  // At most one command may be chosen; none leaves the program's help.
  app.require_subcommand(0, 1);

  const std::vector<Command> commands = {
      AddReportCommand(app), AddSectionCommand(app), AddTableCommand(app),
      AddBatchCommand(app),  AddSheetCommand(app),   AddCheckCommand(app),
      AddDesignCommand(app), AddDrawingCommand(app), AddDiagramCommand(app)};
  for (const Command& c : commands) {
    c.Sub->group("Команды")->set_help_flag("-h,--help", "показать эту справку");
    const std::string examples = HelpExamples(c.Sub->get_name());
    // Examples go after any footer the command already has, separated by a newline.
    c.Sub->footer(c.Sub->get_footer().empty() ? examples
                                              : c.Sub->get_footer() + "\n" + examples);
  }
  app.footer("Параметры команды: rigel-cli КОМАНДА --help или rigel-cli help КОМАНДА.\n\n" +
             HelpExamples(""));

  // "help COMMAND" is that command's --help; "help" alone the program's.
  std::string helpTopic;
  CLI::App* help = app.add_subcommand("help", "справка по команде: rigel-cli help КОМАНДА");
  help->group("Команды");
  help->add_option("КОМАНДА", helpTopic, "команда")->type_name("КОМАНДА");

  std::vector<std::string> args = WithDefaultCommand(rawArgs);
  std::vector<std::string> reversed(args.rbegin(), args.rend()); // CLI11 takes them last first
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForVersion&) {
    out << kProgram << ' ' << RIGEL_VERSION << '\n';
    return 0;
  } catch (const CLI::ExtrasError& e) {
    // The message is chosen by args[0]. An unknown name gets a suggestion. "help" with extra words
    // gets CLI11's own message. A known command gets the first unknown option or extra word.
    const auto chosen =
        std::find_if(commands.begin(), commands.end(),
                     [&args](const Command& c) { return c.Sub->get_name() == args[0]; });
    if (chosen == commands.end() && args[0] != "help")
      err << kProgram << ": " << UnknownCommand(args[0], commands) << '\n';
    else if (chosen == commands.end())
      err << kProgram << ": " << UsageMessage(e) << '\n';
    else
      err << kProgram << ": " << ExtrasMessage(args, *chosen) << '\n';
    return 2;
  } catch (const CLI::ParseError& e) {
    err << kProgram << ": " << UsageMessage(e) << '\n';
    return 2;
  }

  // "help" alone prints the program's help; "help NAME" prints that command's help; an unknown
  // NAME is handled like an unknown command, with exit 2.
  if (help->parsed()) {
    if (helpTopic.empty()) {
      out << app.get_formatter()->make_help(&app, kProgram, CLI::AppFormatMode::Normal);
      return 0;
    }
    for (const Command& c : commands)
      if (c.Sub->get_name() == helpTopic) {
        out << c.Sub->help(kProgram);
        return 0;
      }
    err << kProgram << ": " << UnknownCommand(helpTopic, commands) << '\n';
    return 2;
  }

  try {
    // Only the parsed command runs, and its return value is the exit code.
    for (const Command& c : commands)
      if (c.Sub->parsed())
        return c.Run(out, err); // commands check every value before they write
  } catch (const UsageError& e) {
    err << kProgram << ": " << OneReadableLine(e.what()) << '\n';
    return 2;
  }
  // Reached when no command was parsed; the program's help is printed with exit code 0.
  out << app.help();
  return 0;
}

} // namespace rigel::cli
