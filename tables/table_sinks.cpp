#include "tables/table_sinks.h"

#include <array>
#include <charconv>
#include <string_view>
#include <vector>

#include "tables/check_columns.h"
#include "tables/result_columns.h"

namespace rigel::tables {

namespace {

std::vector<std::string> TableTitles(bool withChecks) {
  std::vector<std::string> titles = {"Пролет, см", "Нагрузка, кН/м", "Марка бетона", "Рядов"};
  for (const std::string_view t : kResultTitles)
    titles.emplace_back(t);
  if (withChecks)
    for (const std::string_view t : kCheckTitles)
      titles.emplace_back(t);
  return titles;
}

} // namespace

bool ExcelCsvSink::Write(const char* data, std::size_t size) {
  buffer_.clear();
  if (!started_) {
    buffer_ = "\xEF\xBB\xBF";
    started_ = true;
  }
  buffer_.reserve(buffer_.size() + size + size / 16);
  for (const char* p = data; p < data + size; ++p) {
    switch (*p) {
    case ',':
      buffer_ += ';';
      break;
    case '.':
      buffer_ += ',';
      break;
    case '\n':
      buffer_ += "\r\n";
      break;
    default:
      buffer_ += *p;
    }
  }
  return next_.Write(buffer_.data(), buffer_.size());
}

XlsxTableSink::XlsxTableSink(const std::string& path, bool withChecks)
    : book_(path, "Таблица", TableTitles(withChecks)) {}

bool XlsxTableSink::Write(const char* data, std::size_t size) {
  std::string_view text(data, size);
  for (;;) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      partial_.append(text);
      return true;
    }
    if (partial_.empty()) {
      Line(text.substr(0, end));
    } else {
      partial_.append(text.substr(0, end));
      Line(partial_);
      partial_.clear();
    }
    text.remove_prefix(end + 1);
  }
}

void XlsxTableSink::Line(std::string_view line) {
  if (row_++ == 0)
    return;
  std::uint16_t column = 0;
  for (;;) {
    const std::size_t comma = line.find(',');
    const std::string_view field = line.substr(0, comma);
    double value = 0;
    if (!field.empty() &&
        std::from_chars(field.data(), field.data() + field.size(), value).ec == std::errc{})
      book_.Number(row_ - 1, column, value);
    if (comma == std::string_view::npos)
      return;
    line.remove_prefix(comma + 1);
    ++column;
  }
}

} // namespace rigel::tables
