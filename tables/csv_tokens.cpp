#include "tables/csv_tokens.h"

namespace rigel::tables {

namespace {

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Lines a piece of text spans beyond its first: CRLF, LF and CR each count once.
std::size_t LineEnds(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] == '\n' || (s[i] == '\r' && (i + 1 == s.size() || s[i + 1] != '\n')))
      ++n;
  return n;
}

} // namespace

std::optional<char> ReadSepLine(std::string_view text, std::string_view& rest) {
  if (text.size() < 5)
    return std::nullopt;
  const std::string_view head = text.substr(0, 4);
  if (head != "sep=" && head != "SEP=" && head != "Sep=")
    return std::nullopt;
  const char sep = text[4];
  if (IsLineEnd(sep) || sep == '"')
    return std::nullopt;
  std::size_t end = 5;
  if (end < text.size() && !IsLineEnd(text[end]))
    return std::nullopt; // "sep=" and more than one character: a header after all
  if (end < text.size() && text[end] == '\r')
    ++end;
  if (end < text.size() && text[end] == '\n')
    ++end;
  rest = text.substr(end);
  return sep;
}

void CsvTokenizer::SkipLineEnd() {
  if (pos_ < text_.size() && text_[pos_] == '\r')
    ++pos_;
  if (pos_ < text_.size() && text_[pos_] == '\n')
    ++pos_;
}

bool CsvTokenizer::Next(CsvRecord& record) {
  if (pos_ >= text_.size())
    return false;
  const std::size_t start = pos_;
  record.fields.clear();
  record.line = line_;
  record.strayQuote = false;
  if (ReadRecord(record)) {
    line_ += LineEnds(text_.substr(start, pos_ - start));
    return true;
  }
  // The faulty record is its first line alone, split without quoting.
  std::size_t end = start;
  while (end < text_.size() && !IsLineEnd(text_[end]))
    ++end;
  record.fields.clear();
  record.strayQuote = true;
  std::string_view rest = text_.substr(start, end - start);
  for (;;) {
    const std::size_t at = rest.find(delimiter_);
    record.fields.emplace_back(rest.substr(0, at));
    if (at == std::string_view::npos)
      break;
    rest.remove_prefix(at + 1);
  }
  pos_ = end;
  SkipLineEnd();
  ++line_;
  return true;
}

// Reads one record from pos_ up to and past its line end; false on a
// quoting fault (pos_ is then meaningless).
bool CsvTokenizer::ReadRecord(CsvRecord& record) {
  const std::size_t n = text_.size();
  for (;;) {
    std::string& field = record.fields.emplace_back();
    if (pos_ < n && text_[pos_] == '"') {
      ++pos_;
      for (;;) {
        const std::size_t quote = text_.find('"', pos_);
        if (quote == std::string_view::npos)
          return false; // never closed
        field.append(text_.substr(pos_, quote - pos_));
        pos_ = quote + 1;
        if (pos_ < n && text_[pos_] == '"') {
          field += '"';
          ++pos_;
          continue;
        }
        break;
      }
      if (pos_ < n && text_[pos_] != delimiter_ && !IsLineEnd(text_[pos_]))
        return false; // text after the closing quote
    } else {
      const std::size_t begin = pos_;
      while (pos_ < n && text_[pos_] != delimiter_ && !IsLineEnd(text_[pos_])) {
        if (text_[pos_] == '"')
          return false; // a quote inside an unquoted field
        ++pos_;
      }
      field.assign(text_.substr(begin, pos_ - begin));
    }
    if (pos_ >= n)
      return true;
    if (text_[pos_] == delimiter_) {
      ++pos_;
      continue;
    }
    SkipLineEnd();
    return true;
  }
}

} // namespace rigel::tables
