#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "cli/batch/files.h"
#include "section/exposure.h"
#include "tables/reader.h"
#include "tables/row_design.h"

namespace rigel::cli::batch {

// The column that names each beam on its sheet, if the input has one
// ("Марка", "Марка балки", "Обозначение", mark, title).
std::optional<std::size_t> MarkColumn(const tables::TableHead& input);

// One page per designed row, into one PDF made by the sheet program: a
// calculation sheet (the mark its title) or a working drawing (A3, the
// mark in the title block). The designs go as JSON Lines, a row at a time,
// into a temporary file that becomes the program's standard input; it is
// run directly (no shell, no PATH) once the last row is in.
class PageFeed {
public:
  enum class Pages { Sheets, Drawings };
  PageFeed(Pages pages, std::string program, std::string pdfPath,
           const tables::TableHead& input, std::string exposure, section::Exposure where);

  void Add(const tables::CsvRecord& record, const tables::RowDesign& row);
  // The empty string on success, else why not.
  std::string Finish();

private:
  Pages pages_;
  std::string program_, pdfPath_, exposure_;
  section::Exposure where_;
  std::optional<std::size_t> mark_;
  SpoolFile lines_;
  std::string pending_; // lines not yet in the file
  std::size_t count_ = 0;
  std::string failure_; // the temporary file's, told at Finish
};

} // namespace rigel::cli::batch
