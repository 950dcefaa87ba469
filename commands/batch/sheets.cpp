#include "commands/batch/sheets.h"

#include <array>
#include <string_view>
#include <utility>

#include "codecheck/check.h"
#include "commands/sheet_program.h"
#include "drawings/sheet.h"
#include "drawings/sheet_request.h"
#include "io/error_text.h"
#include "sheet/design_line.h"
#include "sheet/note.h"

namespace rigel::cli::batch {

using namespace io;
using namespace tables;

namespace {

constexpr std::array<std::string_view, 6> kMarkNames = {"марка", "маркабалки", "обозначение",
                                                        "mark",  "title",      "название"};

// The row's mark, when the input has a column for it and the row a value.
std::optional<std::string> MarkOf(const CsvRecord& record, std::optional<std::size_t> column) {
  if (column && *column < record.fields.size() && !record.fields[*column].empty())
    return record.fields[*column];
  return std::nullopt;
}

} // namespace

std::optional<std::size_t> MarkColumn(const TableHead& input) {
  for (const std::string_view name : kMarkNames)
    for (std::size_t i = 0; i < input.header.size(); ++i)
      if (input.columns.roles[i] == Role::Other && FoldName(input.header[i]) == name)
        return i;
  return std::nullopt;
}

PageFeed::PageFeed(Pages pages, std::string pdfPath, const TableHead& input,
                   std::string exposure, drawings::CageKind cage)
    : pages_(pages), pdfPath_(std::move(pdfPath)), exposure_(std::move(exposure)),
      mark_(MarkColumn(input)), cage_(cage) {}

void PageFeed::AddSheet(const CsvRecord& record, const RowDesign& row,
                        const std::optional<codecheck::CheckRequest>& check) {
  if (!row.Ok())
    return;
  // A row designed by the code gets the note of its own section, whatever
  // its loads; otherwise the first page is the original method's, which
  // takes one figure.
  std::optional<sheet::NoteOptions> note;
  if (row.byCode && row.byCode->found && check && check->Section) {
    note.emplace();
    note->Designed = true;
    note->Alternatives = sheet::NoteAlternativesOf(row.byCode->alternatives);
  }
  if (!note && row.SplitLoad())
    return;
  Line(sheet::SheetDesignJson(row.input, row.twoRows, exposure_, MarkOf(record, mark_), check,
                              {}, note));
}

void PageFeed::AddDrawing(const CsvRecord& record,
                          std::optional<codecheck::GivenSection> section) {
  if (!section)
    return;
  drawings::SheetRequest request;
  request.Section = std::move(*section);
  request.AsLaid = true; // a design's, the original method's or the code's
  request.Fields.Title = MarkOf(record, mark_).value_or("");
  request.Options.Cage = cage_;
  request.Options.Mark = request.Fields.Title; // the row's mark is the element's
  request.Options.CheckFailures = drawings::Failing(
      codecheck::CheckSection(request.Section, drawings::kDrawingSeparator).Findings);
  Line(drawings::SheetRequestJson(request));
}

void PageFeed::Line(std::string line) {
  pending_ += line;
  pending_ += '\n';
  ++count_;
  if (pending_.size() >= (1 << 16) && failure_.empty()) {
    try {
      lines_.Write(pending_);
    } catch (const FileError& e) {
      failure_ = e.what();
    }
    pending_.clear();
  }
}

std::string PageFeed::Finish(std::ostream& err) {
  const bool sheets = pages_ == Pages::Sheets;
  if (count_ == 0)
    return sheets ? "нет ни одной рассчитанной строки для расчетных листов"
                  : "нет ни одной рассчитанной строки для чертежей";
  try {
    if (failure_.empty())
      lines_.Write(pending_);
  } catch (const FileError& e) {
    failure_ = e.what();
  }
  pending_.clear();
  if (!failure_.empty())
    return failure_;
  const int code = RunSheetProgram({sheets ? "--designs" : "--drawings", "-", "-o", pdfPath_},
                                   {{}, lines_.Fd()}, err);
  // Why is on stderr already: the program's own line, or why it did not start.
  if (code == 0)
    return {};
  return sheets ? "расчетные листы не записаны" : "чертежи не записаны";
}

} // namespace rigel::cli::batch
