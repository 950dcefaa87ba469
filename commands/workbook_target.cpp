/*
 * Throws a UsageError for a --xlsx target that is "-" or fails IsXlsxPath; an absent option
 * passes.
 */
#include "commands/workbook_target.h"

#include "io/usage_error.h"
#include "tables/xlsx_reader.h"

namespace rigel::cli {

void CheckWorkbookTarget(const std::optional<std::string>& xlsx) {
  // Tested first, so "-" gets its own message rather than the file-type one.
  if (xlsx && *xlsx == "-")
    throw io::UsageError("--xlsx -: книга Excel пишется только в файл, не в стандартный вывод "
                         "(укажите файл .xlsx)");
  if (xlsx && !tables::IsXlsxPath(*xlsx))
    throw io::UsageError("--xlsx: «" + *xlsx +
                         "» — нужен файл .xlsx (книга Excel 2007 и новее)");
}

} // namespace rigel::cli
