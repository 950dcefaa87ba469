#include "tables/numbers.h"

#include <charconv>
#include <cstddef>
#include <string>

namespace rigel::tables {

namespace {

// Above this many significant digits a value is far outside every range.
constexpr std::size_t kMaxDigits = 12;

// The most digits a double carries through a text and back.
constexpr std::size_t kDoubleDigits = 15;

// The length of the space at s[i], or 0: ASCII space and tab, and the
// no-break, figure, thin and narrow no-break spaces spreadsheets group
// thousands with.
std::size_t SpaceAt(std::string_view s, std::size_t i) {
  if (s[i] == ' ' || s[i] == '\t')
    return 1;
  const std::string_view rest = s.substr(i);
  if (rest.starts_with("\xC2\xA0"))
    return 2;
  if (rest.starts_with("\xE2\x80\x87") || rest.starts_with("\xE2\x80\x89") ||
      rest.starts_with("\xE2\x80\xAF"))
    return 3;
  return 0;
}

// The cell with every space taken out, as spreadsheets group thousands.
std::string WithoutSpaces(std::string_view cell) {
  std::string s;
  for (std::size_t i = 0; i < cell.size();) {
    const std::size_t n = SpaceAt(cell, i);
    if (n > 0) {
      i += n;
      continue;
    }
    s += cell[i++];
  }
  return s;
}

std::size_t DigitsAt(std::string_view s, std::size_t at) {
  std::size_t n = 0;
  while (at + n < s.size() && s[at + n] >= '0' && s[at + n] <= '9')
    ++n;
  return n;
}

} // namespace

std::string_view TrimCell(std::string_view cell) {
  std::size_t first = 0;
  while (first < cell.size()) {
    const std::size_t n = SpaceAt(cell, first);
    if (n == 0)
      break;
    first += n;
  }
  cell.remove_prefix(first);
  for (;;) {
    std::size_t n = 0;
    if (cell.ends_with(' ') || cell.ends_with('\t'))
      n = 1;
    else if (cell.ends_with("\xC2\xA0"))
      n = 2;
    else if (cell.ends_with("\xE2\x80\x87") || cell.ends_with("\xE2\x80\x89") ||
             cell.ends_with("\xE2\x80\xAF"))
      n = 3;
    if (n == 0)
      return cell;
    cell.remove_suffix(n);
  }
}

WholeNumber ReadWholeNumber(std::string_view cell) {
  const std::string s = WithoutSpaces(cell);
  WholeNumber r;
  if (s.empty())
    return r;
  r.status = WholeNumber::Status::NotNumber;
  std::size_t i = 0;
  bool negative = false;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    ++i;
  }
  const auto digits = [&s](std::size_t& at) {
    const std::size_t from = at;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9')
      ++at;
    return std::string_view(s).substr(from, at - from);
  };
  std::string_view whole = digits(i);
  std::string_view fraction;
  if (i < s.size() && (s[i] == ',' || s[i] == '.')) {
    ++i;
    fraction = digits(i);
    if (fraction.empty())
      return r;
  }
  if (whole.empty() || i != s.size())
    return r;
  while (whole.size() > 1 && whole.front() == '0')
    whole.remove_prefix(1);
  if (whole.size() > kMaxDigits) {
    r.status = WholeNumber::Status::Huge;
    return r;
  }
  std::int64_t v = 0;
  for (const char c : whole)
    v = v * 10 + (c - '0');
  if (fraction.find_first_not_of('0') != std::string_view::npos) {
    r.status = WholeNumber::Status::NotWhole;
    r.value = negative ? -v : v + 1;
    return r;
  }
  r.status = WholeNumber::Status::Ok;
  r.value = negative ? -v : v;
  return r;
}

std::optional<SheetNumber> ReadSheetNumber(std::string_view cell) {
  std::string s = WithoutSpaces(cell);
  std::size_t i = s.empty() || (s[0] != '+' && s[0] != '-') ? 0 : 1;
  const std::size_t whole = DigitsAt(s, i);
  if (whole == 0 || (whole > 1 && s[i] == '0'))
    return std::nullopt;
  const bool zeroWhole = s[i] == '0'; // "0,25": its zero is not a digit carried
  i += whole;
  std::size_t fraction = 0;
  if (i < s.size() && (s[i] == ',' || s[i] == '.')) {
    s[i] = '.';
    fraction = DigitsAt(s, i + 1);
    if (fraction == 0)
      return std::nullopt;
    i += 1 + fraction;
  }
  if (i != s.size() || (zeroWhole ? 0 : whole) + fraction > kDoubleDigits)
    return std::nullopt;
  SheetNumber n;
  const std::size_t from = s[0] == '+' ? 1 : 0;
  std::from_chars(s.data() + from, s.data() + s.size(), n.value);
  if (n.value == 0)
    n.value = 0; // "-0" is 0
  n.decimals = static_cast<int>(fraction);
  return n;
}

} // namespace rigel::tables
