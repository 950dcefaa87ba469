#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "codecheck/section_form.h"
#include "sheet/sheet.h"

// A project (.rigel): every input of the main window and of the engineer's
// window in one JSON object with a version number, which the window opens
// and `rigel-cli check|design --project` read the same way: the section
// through the engineer's window's form, so a value it refuses is refused
// here with its words.
namespace rigel::sheet {

inline constexpr int kProjectVersion = 1;
inline constexpr std::size_t kMaxProjectBytes = 1024 * 1024;
inline constexpr std::string_view kProjectSuffix = ".rigel";

struct Project {
  // The main window's design: span, load, grade, rows, exposure, the
  // object's name and the title block. Its Check is unused.
  SheetDesign Design;
  // The engineer's window's section with its loads and materials.
  codecheck::GivenSection Section;
  // The section is a design's, checked as laid, as the window checks one.
  bool AsDesigned = false;
};

std::string ProjectJson(const Project& p);

struct ProjectReading {
  std::optional<Project> Value;
  std::string Error; // "Проект «a.rigel»: поле «section.b_mm»: …"
};

// shownName is the file's name as messages show it.
ProjectReading ReadProject(std::string_view text, std::string_view shownName);

// The message for a project that cannot be read whole: too large, or not
// opened (why in Russian).
std::string ProjectFileError(std::string_view shownName, std::string_view why);

// The section of a project as the engineer's window's form holds it.
codecheck::SectionForm ProjectForm(const Project& p, std::string_view separator);

} // namespace rigel::sheet
