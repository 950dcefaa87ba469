#include "tables/table_sinks.h"

#include <array>
#include <charconv>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "tables/result_columns.h"

namespace rigel::tables {

namespace {

std::vector<XlsxColumn> TableBookColumns(bool withChecks, bool withSp63) {
  std::vector<XlsxColumn> columns;
  for (const ColumnName& c : TableColumns(withChecks, withSp63))
    columns.push_back({std::string(c.title), c.format});
  return columns;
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

XlsxTableSink::XlsxTableSink(const std::string& path, bool withChecks, bool withSp63)
    : book_(path, "Таблица", TableBookColumns(withChecks, withSp63)) {}

bool XlsxTableSink::Write(const char* data, std::size_t size) {
  try {
    Lines(std::string_view(data, size));
    return true;
  } catch (const std::runtime_error& e) {
    failure_ = e.what();
    return false;
  }
}

void XlsxTableSink::Lines(std::string_view text) {
  for (;;) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      partial_.append(text);
      return;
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
