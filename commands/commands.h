#pragma once

#include <functional>
#include <iosfwd>

#include <CLI/CLI.hpp>

namespace rigel::cli {

// What a subcommand does once the line has parsed: writes its output and
// returns the exit code; throws UsageError for values CLI11 cannot judge.
using CommandRun = std::function<int(std::ostream& out, std::ostream& err)>;

struct Command {
  CLI::App* Sub; // the subcommand, parsed() when chosen
  CommandRun Run;
};

// Registers "report" on app; Run reads the parsed options.
Command AddReportCommand(CLI::App& app);

// Registers "section": the detailing checks of one design and its drawing.
Command AddSectionCommand(CLI::App& app);

// Registers "check": the check of the design or of a given section by SP 63.13330.2018.
Command AddCheckCommand(CLI::App& app);

// Registers "design": the cheapest section that passes every check by SP 63.13330.2018.
Command AddDesignCommand(CLI::App& app);

// Registers "table": the CSV of every design over ranges of lengths and loads.
Command AddTableCommand(CLI::App& app);

// Registers "batch": every row of a spreadsheet's CSV designed.
Command AddBatchCommand(CLI::App& app);

// Registers "drawing": the crossbar's working drawing; PDF and PNG made by
// rigel-sheet, SVG and DXF here.
Command AddDrawingCommand(CLI::App& app);

// Registers "diagram": the diagrams of M and Q with the section's capacity;
// PDF and PNG made by rigel-sheet, SVG here.
Command AddDiagramCommand(CLI::App& app);

// Registers "sheet": the calculation sheet, made by the separate rigel-sheet
// program (which loads Qt) so the other commands stay light.
Command AddSheetCommand(CLI::App& app);

} // namespace rigel::cli
