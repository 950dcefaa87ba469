#include "tables/csv_tokens.h"

#include "tables/decode.h"

namespace rigel::tables {

namespace {

bool IsLineEnd(int c) { return c == '\n' || c == '\r'; }

std::string TooLong(std::size_t line, std::size_t max) {
  return "строка " + std::to_string(line) + ": запись длиннее " + std::to_string(max >> 20) +
         " МБ — файл не похож на таблицу CSV";
}

} // namespace

std::optional<std::string> BadSepText(char sep) {
  constexpr std::string_view kWrite = "; напишите «sep=;», «sep=,» или «sep=» и табуляцию";
  if (IsLineEnd(sep))
    return "строка 1: в «sep=» не указан разделитель полей" + std::string(kWrite);
  const bool breaksNumbers =
      (sep >= '0' && sep <= '9') || sep == '.' || sep == '+' || sep == '-' || sep == ' ';
  if (!breaksNumbers && sep != '"')
    return std::nullopt;
  const std::string shown =
      sep == ' ' ? "«sep= » (пробел)" : "«sep=" + std::string(1, sep) + "»";
  return "строка 1: " + shown +
         " — разделителем полей не может быть цифра, точка, плюс, минус, пробел или кавычка "
         "(они бывают в числах и в ячейках в кавычках)" +
         std::string(kWrite);
}

std::optional<char> ReadSepLine(std::string_view text, std::string_view& rest) {
  if (text.size() < 4)
    return std::nullopt;
  const std::string_view head = text.substr(0, 4);
  if (head != "sep=" && head != "SEP=" && head != "Sep=")
    return std::nullopt;
  const bool named = text.size() > 4 && !IsLineEnd(text[4]);
  const char sep = named ? text[4] : '\n'; // a line end: the line names none
  std::size_t end = named ? 5 : 4;
  if (end < text.size() && !IsLineEnd(text[end]))
    return std::nullopt; // "sep=" and more than one character: a header after all
  if (end < text.size() && text[end] == '\r')
    ++end;
  if (end < text.size() && text[end] == '\n')
    ++end;
  rest = text.substr(end);
  return sep;
}

// One byte of the record, its line ends counted as before: CRLF, LF and CR
// each once.
int CsvTokenizer::Take() {
  const int c = source_->Get();
  if (c == '\n' || (c == '\r' && source_->Peek() != '\n'))
    ++ends_;
  ++taken_;
  return c;
}

// Past the limit nothing more is kept: the record is told as too long, or
// turns out faulty and is read again as its first line.
void CsvTokenizer::Keep(std::string* field, int c) {
  if (taken_ <= max_)
    *field += static_cast<char>(c);
}

void CsvTokenizer::SkipLineEnd() {
  if (source_->Peek() == '\r')
    Take();
  if (source_->Peek() == '\n')
    Take();
}

bool CsvTokenizer::Next(CsvRecord& record) {
  if (source_->Peek() < 0)
    return false;
  const std::uint64_t start = source_->Tell();
  record.fields.clear();
  record.line = line_;
  record.strayQuote = false;
  taken_ = 0;
  ends_ = 0;
  if (ReadRecord(record)) {
    if (taken_ > max_)
      throw FileError(TooLong(record.line, max_));
    line_ += ends_;
    return true;
  }
  // The faulty record is its first line alone, split without quoting.
  source_->Seek(start);
  record.fields.clear();
  record.strayQuote = true;
  taken_ = 0;
  std::string* field = &record.fields.emplace_back();
  for (int c = source_->Peek(); c >= 0 && !IsLineEnd(c); c = source_->Peek()) {
    Take();
    if (c == Delimiter())
      field = &record.fields.emplace_back();
    else
      Keep(field, c);
  }
  if (taken_ > max_)
    throw FileError(TooLong(record.line, max_));
  SkipLineEnd();
  ++line_;
  return true;
}

// Reads one record up to and past its line end; false on a quoting fault
// (where reading stopped is then meaningless).
bool CsvTokenizer::ReadRecord(CsvRecord& record) {
  for (;;) {
    std::string* field = taken_ <= max_ ? &record.fields.emplace_back() : &record.fields.back();
    int c = source_->Peek();
    if (c == '"') {
      Take();
      for (;;) {
        c = Take();
        if (c < 0)
          return false; // never closed
        if (c == '"') {
          if (source_->Peek() != '"')
            break;
          Take(); // "" is one quote
        }
        Keep(field, c);
      }
      c = source_->Peek();
      if (c >= 0 && c != Delimiter() && !IsLineEnd(c))
        return false; // text after the closing quote
    } else {
      for (c = source_->Peek(); c >= 0 && c != Delimiter() && !IsLineEnd(c);
           c = source_->Peek()) {
        if (c == '"')
          return false; // a quote inside an unquoted field
        Keep(field, Take());
      }
    }
    if (c < 0)
      return true;
    if (c == Delimiter()) {
      Take();
      continue;
    }
    SkipLineEnd();
    return true;
  }
}

} // namespace rigel::tables
