#include "tables/xlsx_book.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include <xlsxwriter.h>

#include "io/error_text.h"
#include "io/signal_cleanup.h"

namespace rigel::tables {

namespace {

constexpr std::size_t kMaxCellBytes = 32767; // Excel's limit is in characters; bytes are safe
constexpr std::size_t kMinWidth = 6;
constexpr std::size_t kMaxWidth = 48;

std::size_t CodePoints(std::string_view s) {
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The text without what XML 1.0 cannot hold: C0 controls but tab, LF and
// CR, and U+FFFE, U+FFFF. libxlsxwriter takes C strings, so a NUL would
// cut the cell, and other controls become _xHHHH_ escapes that only Excel
// reads back; a cell shows text, so they are dropped (the CSV keeps them).
std::string XmlText(std::string_view s) {
  std::string kept;
  kept.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
      continue;
    const std::string_view next = s.substr(i + 1, 2);
    if (c == 0xEF && (next == "\xBF\xBE" || next == "\xBF\xBF")) {
      i += 2;
      continue;
    }
    kept += s[i];
  }
  return kept;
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

// The library writes its temporary files with stdio and never checks those
// writes, so a sheet cut short would pass for a whole one. A file size
// limit shows as SIGXFSZ, caught while a book lives; any other failed write
// leaves its errno, looked at after every call.
volatile std::sig_atomic_t gSizeLimitHit = 0;

class SizeLimitWatch {
public:
  SizeLimitWatch() {
    gSizeLimitHit = 0;
    struct sigaction watch {};
    watch.sa_handler = [](int) { gSizeLimitHit = 1; };
    sigemptyset(&watch.sa_mask);
    sigaction(SIGXFSZ, &watch, &previous_);
  }
  ~SizeLimitWatch() { sigaction(SIGXFSZ, &previous_, nullptr); }
  SizeLimitWatch(const SizeLimitWatch&) = delete;
  SizeLimitWatch& operator=(const SizeLimitWatch&) = delete;

private:
  struct sigaction previous_ {};
};

bool IsWriteFailure(int e) { return e == ENOSPC || e == EDQUOT || e == EFBIG || e == EIO; }

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

void XlsxBook::Closer::operator()(lxw_workbook* book) const {
  const QuietStderr quiet;
  workbook_close(book);
}

XlsxBook::XlsxBook(const std::string& path, const char* sheetName,
                   const std::vector<XlsxColumn>& columns)
    : file_(path), shown_(io::ShownName(path)), widths_(columns.size(), kMinWidth) {
  if (!file_.Ok())
    throw std::runtime_error(file_.Error());
  if (columns.size() > kXlsxMaxColumns)
    throw std::runtime_error("в книге Excel помещается не больше " +
                             std::to_string(kXlsxMaxColumns) + " столбцов, а в таблице " +
                             std::to_string(columns.size()));
  watch_ = std::make_shared<SizeLimitWatch>();
  lxw_workbook_options options{};
  options.constant_memory = 1;
  // The temporaries (the whole sheet, uncompressed) go where the book goes,
  // so the target's file system and size limit judge them, not /tmp's. A
  // device written directly has no folder for them.
  if (!file_.WritePath().starts_with("/dev/")) {
    tmpdir_ = FolderOf(file_.WritePath());
    options.tmpdir = tmpdir_.data();
  }
  // libxlsxwriter opens the file by name and writes it whole at close. Its
  // own temporaries are unlinked as soon as they are opened; a signal held
  // off for that moment cannot leave one behind.
  {
    const io::SignalsHeld held;
    const QuietStderr quiet;
    errno = 0;
    book_.reset(workbook_new_opt(file_.WritePath().c_str(), &options));
    if (book_ == nullptr)
      throw std::runtime_error(
          "не удалось создать книгу Excel «" + shown_ + "»" +
          (IsWriteFailure(errno) ? ": " + io::SystemErrorText(errno) : std::string()));
    sheet_ = workbook_add_worksheet(book_.get(), sheetName);
    bold_ = workbook_add_format(book_.get());
  }
  Check(sheet_ != nullptr && bold_ != nullptr ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED);
  format_set_bold(bold_);
  Head(columns);
}

void XlsxBook::Head(const std::vector<XlsxColumn>& columns) {
  formats_.clear();
  columnFormats_.clear();
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const auto column = static_cast<std::uint16_t>(c);
    const std::string title = XmlText(columns[c].title);
    errno = 0;
    Check(
        worksheet_write_string(sheet_, 0, column, std::string(Fitting(title)).c_str(), bold_));
    Widen(column, CodePoints(title));
    formats_.push_back(columns[c].format);
    columnFormats_.push_back(FormatFor(columns[c].format));
  }
  worksheet_freeze_panes(sheet_, 1, 0);
}

void XlsxBook::FitColumns() {
  for (std::size_t c = 0; c < widths_.size(); ++c) {
    errno = 0;
    Check(worksheet_set_column(sheet_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                               static_cast<double>(widths_[c] + 2), nullptr));
  }
}

void XlsxBook::NextSheet(const char* sheetName, const std::vector<XlsxColumn>& columns) {
  Check(LXW_NO_ERROR);
  FitColumns();
  errno = 0;
  {
    const io::SignalsHeld held; // the sheet's temporary, as in the constructor
    sheet_ = workbook_add_worksheet(book_.get(), sheetName);
  }
  Check(sheet_ != nullptr ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED);
  widths_.assign(columns.size(), kMinWidth);
  Head(columns);
}

// The book is closed (written) by its member, then the uncommitted
// AtomicFile removes what it wrote.
XlsxBook::~XlsxBook() = default;

void XlsxBook::Check(int result) {
  const int why = errno;
  if (failure_ == 0) {
    if (gSizeLimitHit != 0)
      failure_ = EFBIG;
    else if (IsWriteFailure(why))
      failure_ = why;
    else if (result != LXW_NO_ERROR)
      failure_ = -1;
  }
  if (failure_ != 0)
    throw std::runtime_error("не удалось записать книгу Excel «" + shown_ + "»" +
                             (failure_ > 0 ? ": " + io::SystemErrorText(failure_) : ""));
}

void XlsxBook::Widen(std::uint16_t column, std::size_t chars) {
  if (column < widths_.size())
    widths_[column] = std::max(widths_[column], std::min(chars, kMaxWidth));
}

lxw_format* XlsxBook::FormatFor(NumberFormat f) {
  if (f.kind == NumberFormat::Kind::General)
    return nullptr;
  for (const auto& [made, format] : made_)
    if (made == f)
      return format;
  lxw_format* format = nullptr;
  {
    const QuietStderr quiet;
    errno = 0;
    format = workbook_add_format(book_.get());
  }
  Check(format != nullptr ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED);
  format_set_num_format(format, FormatCode(f).c_str());
  if (f.kind == NumberFormat::Kind::YesNo)
    format_set_align(format, LXW_ALIGN_CENTER);
  made_.emplace_back(f, format);
  return format;
}

void XlsxBook::Number(std::uint32_t row, std::uint16_t column, double value) {
  if (column >= widths_.size())
    return;
  errno = 0;
  Check(worksheet_write_number(sheet_, row, column, value, columnFormats_[column]));
  Widen(column, ShownWidth(formats_[column], value));
}

void XlsxBook::Number(std::uint32_t row, std::uint16_t column, double value,
                      NumberFormat format) {
  if (column >= widths_.size())
    return;
  lxw_format* shown = FormatFor(format);
  errno = 0;
  Check(worksheet_write_number(sheet_, row, column, value, shown));
  Widen(column, ShownWidth(format, value));
}

void XlsxBook::Text(std::uint32_t row, std::uint16_t column, std::string_view text) {
  if (column >= widths_.size())
    return;
  const std::string kept = XmlText(text);
  if (kept.empty())
    return;
  const std::string cell(Fitting(kept));
  errno = 0;
  Check(worksheet_write_string(sheet_, row, column, cell.c_str(), nullptr));
  Widen(column, CodePoints(cell));
}

void XlsxBook::Commit() {
  Check(LXW_NO_ERROR); // nothing more after a failure
  FitColumns();
  lxw_error e = LXW_NO_ERROR;
  {
    const QuietStderr quiet;
    errno = 0;
    e = workbook_close(book_.release());
  }
  Check(e);
  if (!file_.Commit())
    throw std::runtime_error(file_.Error());
}

} // namespace rigel::tables
