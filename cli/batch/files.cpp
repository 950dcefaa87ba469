#include "cli/batch/files.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/error_text.h"
#include "tables/decode.h"
#include "tables/input_check.h"

namespace rigel::cli::batch {

using namespace io;
using namespace tables;

namespace {

std::string Reason(const std::string& path) {
  return "«" + ShownName(path) + "»: " + SystemErrorText(errno);
}

// The file's own name before a fault of its contents, as the batch tells it.
template <typename Fn> auto Named(const std::string& path, Fn fn) {
  try {
    return fn();
  } catch (const FileError& e) {
    throw FileError(ShownName(path) + ": " + e.what());
  }
}

} // namespace

BatchInput::BatchInput(const std::string& path, const ReadOptions& options,
                       const std::optional<std::string>& sheet)
    : path_(path), options_(options) {
  if (IsXlsxPath(path)) {
    xlsx_ = std::make_unique<XlsxInput>(path, sheet);
    Survey([this](CsvRecord& r) { return xlsx_->Next(r); });
    xlsx_->Rewind();
    return;
  }
  const bool stdinput = path == "-";
  fd_.fd = stdinput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_.fd < 0)
    throw FileError("не удалось открыть " + Reason(path));
  struct stat st {};
  if (::fstat(fd_.fd, &st) != 0 || !S_ISREG(st.st_mode))
    spool_.emplace();

  // Standard input redirected from a file is read from where it stands.
  const off_t at = spool_ ? 0 : ::lseek(fd_.fd, 0, SEEK_CUR);
  const std::uint64_t base = at > 0 ? static_cast<std::uint64_t>(at) : 0;
  InputCheck check(options.encoding);
  std::string piece(1 << 16, '\0');
  for (std::uint64_t offset = base;;) {
    const ssize_t n =
        spool_ ? ::read(fd_.fd, piece.data(), piece.size())
               : ::pread(fd_.fd, piece.data(), piece.size(), static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      throw FileError("не удалось прочитать " + Reason(path));
    if (n == 0)
      break;
    const std::string_view bytes(piece.data(), static_cast<std::size_t>(n));
    offset += bytes.size();
    Named(path, [&] { check.Feed(bytes); });
    if (spool_) {
      if (offset > kMaxSpoolBytes) // from 0 when spooled
        throw FileError((stdinput ? "стандартный ввод" : ShownName(path)) + " длиннее " +
                        std::to_string(kMaxSpoolBytes >> 30) +
                        " ГБ — сохраните таблицу в файл и укажите его");
      spool_->Write(bytes);
    }
  }
  encoding_ = Named(path, [&] { return check.Finish(); });
  start_ = base + check.TextStart();
  source_.emplace(spool_ ? spool_->Fd() : fd_.fd);

  // The second pass: what the layout and the workbook's limits need.
  std::unique_ptr<RecordReader> survey = Reader();
  reader_ = std::move(survey);
  Named(path, [&] { Survey([this](CsvRecord& r) { return reader_->Next(r); }); });
  reader_ = Reader();
}

void BatchInput::Survey(const std::function<bool(CsvRecord&)>& next) {
  formats_.emplace(Head().header.size());
  std::size_t seen = 0;
  for (CsvRecord r; next(r);) {
    ++seen;
    if (!DroppedAtEnd(r))
      rows_ = seen;
    formats_->Add(r);
  }
}

BatchInput::Descriptor::~Descriptor() {
  if (fd > STDIN_FILENO)
    ::close(fd);
}

std::unique_ptr<RecordReader> BatchInput::Reader() {
  source_->Seek(start_);
  return Named(path_, [&] {
    return std::make_unique<RecordReader>(*source_, encoding_, options_, kMaxRecordBytes);
  });
}

bool BatchInput::Next(CsvRecord& record) {
  if (given_ == rows_)
    return false;
  if (xlsx_) {
    if (!xlsx_->Next(record))
      throw FileError(ShownName(path_) + ": файл изменился, пока его читали");
    ++given_;
    return true;
  }
  if (!Named(path_, [&] { return reader_->Next(record); }))
    throw FileError(ShownName(path_) + ": файл изменился, пока его читали");
  ++given_;
  return true;
}

} // namespace rigel::cli::batch
