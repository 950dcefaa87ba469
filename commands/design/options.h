#pragma once

#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "codecheck/design.h"
#include "codecheck/design_slab.h"
#include "codecheck/request.h"
#include "commands/check/options.h"
#include "commands/report_options.h"

namespace rigel::cli {

// The design's space and prices as CLI11 leaves them: texts, judged when
// the command runs.
struct SpaceTexts {
  std::optional<std::string> steelPrice;
  std::optional<std::string> formworkPrice;
  std::optional<std::string> minWidth;
  std::optional<std::string> width;
  std::optional<std::string> maxHeight;
  bool allowOverReinforced = false;
  bool compressionBars = false;
  codecheck::SlabTexts slab; // cast with its slab on every candidate
};

// --steel-price, --formwork-price, --min-width, --width, --max-height,
// --allow-over-reinforced, --slab-thickness, --flange-width,
// --crossbar-spacing and --compression-bars, for design, drawing and batch
// --by-code; each needs `needs` when one is given. A command that already
// takes --crossbar-spacing for a section of the user's own keeps it: its
// text is the slab's then (SlabTexts.CrossbarSpacing, set by the command).
void AddSpaceOptions(CLI::App& sub, SpaceTexts& t, CLI::Option* needs = nullptr);

// The slab's and the compression bars' options alone (--slab-thickness,
// --flange-width, --crossbar-spacing as above, --compression-bars), for a
// command that takes no other option of the space.
void AddSlabDesignOptions(CLI::App& sub, SpaceTexts& t, CLI::Option* needs = nullptr);

// The space the options give, or a UsageError naming the option.
codecheck::DesignSpace SpaceFrom(const SpaceTexts& t);

// The slab the options give on the space's candidates (none without one),
// or a UsageError naming the option.
std::optional<codecheck::Flange> SlabFrom(const SpaceTexts& t,
                                          const codecheck::DesignSpace& space);

// The inputs of a design by the code as CLI11 leaves them: texts, judged
// when the command runs.
struct DesignTexts {
  std::string length = "720";
  std::string load = "130";
  std::optional<std::string> grade;
  std::optional<std::string> separator;
  std::string exposure = "indoor";
  codecheck::CheckRequest code;
  SpaceTexts space;
  std::optional<std::string> alternatives;
  bool loadGiven = false;             // --load named: a load given split then contradicts it
  std::optional<std::string> project; // the loads and materials from a project file
};

// The options of "design": --length, --load, --grade, the check's options,
// --exposure, the space's options, --alternatives, --separator.
void AddDesignOptions(CLI::App& sub, DesignTexts& o);

// Every option read before anything is computed or written, or a
// UsageError; the load may have a fractional part.
struct DesignReading {
  codecheck::DesignInputs inputs;
  codecheck::DesignOptions options;
};
DesignReading ReadDesign(const DesignTexts& o);

// The design, or the Russian line when the inputs are out of range (Exit 1)
// or no candidate passes (Exit 3).
struct DesignOrError {
  std::optional<codecheck::DesignResult> Result;
  std::string Error;
  int Exit = 0;
};
DesignOrError DesignOf(const DesignReading& r);

// The section design finds for a command's own inputs (drawing, diagram
// --by-code), read by design's reader; its line when there is none.
SectionOrError DesignedSection(const ReportOptions& design,
                               const codecheck::CheckRequest& check, const SpaceTexts& space);

} // namespace rigel::cli
