#include "tables/xlsx_book.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include <xlsxwriter.h>

#include "io/error_text.h"

namespace rigel::tables {

namespace {

constexpr std::size_t kMaxCellBytes = 32767; // Excel's limit is in characters; bytes are safe
constexpr std::size_t kMinWidth = 6;
constexpr std::size_t kMaxWidth = 48;

std::size_t CodePoints(std::string_view s) {
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// At most kMaxCellBytes, cut before a character, never inside one.
std::string_view Fitting(std::string_view s) {
  if (s.size() <= kMaxCellBytes)
    return s;
  std::size_t n = kMaxCellBytes;
  while (n > 0 && (s[n] & 0xC0) == 0x80)
    --n;
  return s.substr(0, n);
}

// libxlsxwriter tells its errors in English on stderr itself; the
// program's one Russian line says it instead. Only the main thread writes
// to stderr, and it is the one inside the library while this lives.
class QuietStderr {
public:
  QuietStderr() : saved_(::dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0)
      ::dup2(null, STDERR_FILENO);
    if (null >= 0)
      ::close(null);
  }
  ~QuietStderr() {
    if (saved_ >= 0) {
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

private:
  int saved_;
};

} // namespace

XlsxBook::XlsxBook(const std::string& path, const char* sheetName,
                   const std::vector<std::string>& titles)
    : file_(path), shown_(io::Shortened(path)), widths_(titles.size(), kMinWidth) {
  if (!file_.Ok())
    throw std::runtime_error(file_.Error());
  lxw_workbook_options options{};
  options.constant_memory = 1;
  // libxlsxwriter opens the file by name and writes it whole at close.
  {
    const QuietStderr quiet;
    book_ = workbook_new_opt(file_.WritePath().c_str(), &options);
  }
  if (book_ == nullptr)
    throw std::runtime_error("не удалось создать книгу Excel «" + shown_ + "»");
  sheet_ = workbook_add_worksheet(book_, sheetName);
  bold_ = workbook_add_format(book_);
  format_set_bold(bold_);
  for (std::size_t c = 0; c < titles.size(); ++c) {
    const auto column = static_cast<std::uint16_t>(c);
    worksheet_write_string(sheet_, 0, column, std::string(Fitting(titles[c])).c_str(), bold_);
    Widen(column, CodePoints(titles[c]));
  }
  worksheet_freeze_panes(sheet_, 1, 0);
}

XlsxBook::~XlsxBook() {
  if (book_ != nullptr) {
    const QuietStderr quiet;
    workbook_close(book_); // the uncommitted AtomicFile then removes what it wrote
  }
}

void XlsxBook::Widen(std::uint16_t column, std::size_t chars) {
  if (column < widths_.size())
    widths_[column] = std::max(widths_[column], std::min(chars, kMaxWidth));
}

void XlsxBook::Number(std::uint32_t row, std::uint16_t column, double value) {
  worksheet_write_number(sheet_, row, column, value, nullptr);
  char buf[32];
  // Excel shows at most eleven significant digits in a General cell.
  Widen(
      column,
      std::min<std::size_t>(
          static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, value).ptr - buf), 12));
}

void XlsxBook::Text(std::uint32_t row, std::uint16_t column, std::string_view text) {
  if (text.empty())
    return;
  const std::string cell(Fitting(text));
  worksheet_write_string(sheet_, row, column, cell.c_str(), nullptr);
  Widen(column, CodePoints(cell));
}

void XlsxBook::Commit() {
  for (std::size_t c = 0; c < widths_.size(); ++c)
    worksheet_set_column(sheet_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                         static_cast<double>(widths_[c] + 2), nullptr);
  errno = 0;
  lxw_error e = LXW_NO_ERROR;
  {
    const QuietStderr quiet;
    e = workbook_close(book_);
  }
  const int why = errno;
  book_ = nullptr;
  if (e != LXW_NO_ERROR)
    throw std::runtime_error("не удалось записать книгу Excel «" + shown_ + "»" +
                             (why != 0 ? ": " + io::SystemErrorText(why) : std::string()));
  if (!file_.Commit())
    throw std::runtime_error(file_.Error());
}

} // namespace rigel::tables
