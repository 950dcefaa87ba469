#include "commands/workbook_target.h"

#include <algorithm>
#include <cctype>

#include "io/usage_error.h"

namespace rigel::cli {

namespace {

// By the name's last extension in any case, as Excel tells a workbook.
bool IsXlsxName(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
    return false;
  std::string ext = path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == "xlsx";
}

} // namespace

void CheckWorkbookTarget(const std::optional<std::string>& xlsx) {
  if (xlsx && *xlsx == "-")
    throw io::UsageError("--xlsx -: книга Excel пишется только в файл, не в стандартный вывод "
                         "(укажите файл .xlsx)");
  if (xlsx && !IsXlsxName(*xlsx))
    throw io::UsageError("--xlsx: «" + *xlsx +
                         "» — нужен файл .xlsx (книга Excel 2007 и новее)");
}

} // namespace rigel::cli
