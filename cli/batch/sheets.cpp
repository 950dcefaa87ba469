#include "cli/batch/sheets.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "cli/sheet_program.h"
#include "drawings/sheet_request.h"
#include "io/error_text.h"
#include "sheet/design_line.h"

namespace rigel::cli::batch {

using namespace io;
using namespace tables;

namespace {

constexpr std::array<std::string_view, 6> kMarkNames = {"марка", "маркабалки", "обозначение",
                                                        "mark",  "title",      "название"};

std::string DesignLine(const RowDesign& row, const std::optional<std::string>& title,
                       const std::string& exposure,
                       const std::optional<codecheck::CheckRequest>& check) {
  return sheet::SheetDesignJson(row.input, row.twoRows, exposure, title, check) + '\n';
}

// The row's mark, when the input has a column for it and the row a value.
std::optional<std::string> MarkOf(const InputTable& input, std::optional<std::size_t> column,
                                  std::size_t row) {
  if (column && *column < input.rows[row].fields.size() &&
      !input.rows[row].fields[*column].empty())
    return input.rows[row].fields[*column];
  return std::nullopt;
}

} // namespace

std::optional<std::size_t> MarkColumn(const InputTable& input) {
  for (const std::string_view name : kMarkNames)
    for (std::size_t i = 0; i < input.header.size(); ++i)
      if (input.columns.roles[i] == Role::Other && FoldName(input.header[i]) == name)
        return i;
  return std::nullopt;
}

std::string WriteSheets(const std::string& program, const std::string& pdfPath,
                        const InputTable& input, const std::vector<RowDesign>& rows,
                        const std::string& exposure, const CheckPage& checkPage) {
  std::string lines;
  const std::optional<std::size_t> mark = MarkColumn(input);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (!rows[r].Ok())
      continue;
    lines += DesignLine(rows[r], MarkOf(input, mark, r), exposure, checkPage(rows[r]));
  }
  if (lines.empty())
    return "нет ни одной рассчитанной строки для расчетных листов";

  std::string error;
  const int code = RunWithInput(
      {program, "--caller", "rigel-cli", "--designs", "-", "-o", pdfPath}, lines, error);
  if (code == 0)
    return {};
  if (code < 0)
    return "не удалось запустить " + Shortened(program) + ": " + error;
  return "расчетные листы не записаны (" + Shortened(program) + " завершилась с ошибкой)";
}

std::string WriteDrawings(const std::string& program, const std::string& pdfPath,
                          const InputTable& input, const std::vector<RowDesign>& rows,
                          const RowSection& sectionOf) {
  std::string lines;
  const std::optional<std::size_t> mark = MarkColumn(input);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::optional<codecheck::GivenSection> section = sectionOf(rows[r]);
    if (!section)
      continue;
    drawings::SheetRequest request;
    request.Section = std::move(*section);
    request.Fields.Title = MarkOf(input, mark, r).value_or("");
    lines += drawings::SheetRequestJson(request) + '\n';
  }
  if (lines.empty())
    return "нет ни одной рассчитанной строки для чертежей";

  std::string error;
  const int code = RunWithInput(
      {program, "--caller", "rigel-cli", "--drawings", "-", "-o", pdfPath}, lines, error);
  if (code == 0)
    return {};
  if (code < 0)
    return "не удалось запустить " + Shortened(program) + ": " + error;
  return "чертежи не записаны (" + Shortened(program) + " завершилась с ошибкой)";
}

} // namespace rigel::cli::batch
