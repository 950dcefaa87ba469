#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "codecheck/given_section.h"
#include "codecheck/request.h"
#include "commands/batch/files.h"
#include "drawings/reinforcement.h"
#include "tables/reader.h"
#include "tables/row_design.h"

namespace rigel::cli::batch {

// The column that names each beam on its sheet, if the input has one
// ("Марка", "Марка балки", "Обозначение", mark, title).
std::optional<std::size_t> MarkColumn(const tables::TableHead& input);

// What a row's sheet checks on its second page; none for no such page.
using CheckPage =
    std::function<std::optional<codecheck::CheckRequest>(const tables::RowDesign&)>;

// The section a row's drawing and schedule show; none for none.
using RowSection =
    std::function<std::optional<codecheck::GivenSection>(const tables::RowDesign&)>;

// One page per designed row, into one PDF made by the sheet program: a
// calculation sheet (the mark its title) or a working drawing (A3, the
// mark in the title block) of each row with a section. The designs go as JSON Lines, a row at a
// time, into a temporary file that becomes the program's standard input; it is run directly (no
// shell, no PATH) once the last row is in.
class PageFeed {
public:
  enum class Pages { Sheets, Drawings };
  PageFeed(Pages pages, std::string pdfPath, const tables::TableHead& input,
           std::string exposure, drawings::CageKind cage = drawings::CageKind::Welded);

  // A designed row's sheet; a row's drawing, when it has a section.
  void AddSheet(const tables::CsvRecord& record, const tables::RowDesign& row,
                const std::optional<codecheck::CheckRequest>& check);
  void AddDrawing(const tables::CsvRecord& record,
                  std::optional<codecheck::GivenSection> section);
  // The empty string on success, else why not; the sheet program's own
  // lines, and why it did not start, go to err.
  std::string Finish(std::ostream& err);

private:
  void Line(std::string line);

  Pages pages_;
  std::string pdfPath_, exposure_;
  std::optional<std::size_t> mark_;
  drawings::CageKind cage_;
  SpoolFile lines_;
  std::string pending_; // lines not yet in the file
  std::size_t count_ = 0;
  std::string failure_; // the temporary file's, told at Finish
};

} // namespace rigel::cli::batch
