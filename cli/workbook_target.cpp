#include "cli/workbook_target.h"

#include "io/usage_error.h"

namespace rigel::cli {

void CheckWorkbookTarget(const std::optional<std::string>& xlsx) {
  if (xlsx && *xlsx == "-")
    throw io::UsageError("--xlsx -: книга Excel пишется только в файл, не в стандартный вывод "
                         "(укажите файл .xlsx)");
}

} // namespace rigel::cli
