#include "tables/xlsx_reader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <functional>
#include <string_view>
#include <system_error>

#include <expat.h>
#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include "io/error_text.h"
#include "tables/columns.h"

namespace rigel::tables {

namespace {

using io::FileError;

// Excel's own bounds of a sheet.
constexpr std::size_t kMaxSheetRows = 1'048'576;
constexpr std::size_t kMaxSheetColumns = 16'384;
constexpr std::size_t kChunk = 1 << 16;

const char* const kDamaged = "книга Excel повреждена или обрезана";

std::string Mb(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " МБ"; }

// The local part of an expat name "namespace\x01local": the strict and the
// transitional schemas name the same elements under different namespaces.
std::string_view Local(const XML_Char* name) {
  const std::string_view s(name);
  const std::size_t sep = s.rfind('\x01');
  return sep == std::string_view::npos ? s : s.substr(sep + 1);
}

const XML_Char* Attribute(const XML_Char** attrs, std::string_view name) {
  for (std::size_t i = 0; attrs[i] != nullptr; i += 2)
    if (Local(attrs[i]) == name)
      return attrs[i + 1];
  return nullptr;
}

// An XML part parsed as it is fed; a DTD is refused, as no workbook has
// one and entities are what XML bombs are made of.
class XmlParser {
public:
  explicit XmlParser(std::string part) : part_(std::move(part)) {
    parser_ = XML_ParserCreateNS(nullptr, '\x01');
    if (parser_ == nullptr)
      throw std::bad_alloc();
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &XmlParser::OnStart, &XmlParser::OnEnd);
    XML_SetCharacterDataHandler(parser_, &XmlParser::OnText);
    XML_SetStartDoctypeDeclHandler(parser_, &XmlParser::OnDoctype);
  }
  virtual ~XmlParser() { XML_ParserFree(parser_); }
  XmlParser(const XmlParser&) = delete;
  XmlParser& operator=(const XmlParser&) = delete;

  void Feed(const char* data, std::size_t size, bool last) {
    if (XML_Parse(parser_, data, static_cast<int>(size), last ? 1 : 0) == XML_STATUS_OK)
      return;
    if (!failure_.empty())
      throw FileError(failure_);
    throw FileError(std::string(kDamaged) + " (ошибка XML в части " + part_ + ", строка " +
                    std::to_string(XML_GetCurrentLineNumber(parser_)) + ")");
  }

protected:
  virtual void Start(std::string_view name, const XML_Char** attrs) = 0;
  virtual void End(std::string_view name) = 0;
  virtual void Text(std::string_view) {}
  // Stops the parse; Feed then throws FileError(why).
  void Fail(std::string why) {
    if (failure_.empty())
      failure_ = std::move(why);
    XML_StopParser(parser_, XML_FALSE);
  }
  bool Failed() const { return !failure_.empty(); }

private:
  static void OnStart(void* self, const XML_Char* name, const XML_Char** attrs) {
    auto* p = static_cast<XmlParser*>(self);
    if (!p->Failed())
      p->Start(Local(name), attrs);
  }
  static void OnEnd(void* self, const XML_Char* name) {
    auto* p = static_cast<XmlParser*>(self);
    if (!p->Failed())
      p->End(Local(name));
  }
  static void OnText(void* self, const XML_Char* s, int len) {
    auto* p = static_cast<XmlParser*>(self);
    if (!p->Failed())
      p->Text(std::string_view(s, static_cast<std::size_t>(len)));
  }
  static void OnDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    auto* p = static_cast<XmlParser*>(self);
    p->Fail(std::string(kDamaged) + " (в части " + p->part_ + " объявление DTD)");
  }

  XML_Parser parser_;
  std::string part_;
  std::string failure_;
};

// "B12" as a 0-based column and a 1-based row; false when it is not one.
bool ParseCellRef(std::string_view ref, std::size_t& column, std::size_t& row) {
  std::size_t i = 0, col = 0;
  for (; i < ref.size() && std::isalpha(static_cast<unsigned char>(ref[i])) != 0; ++i) {
    col = col * 26 +
          static_cast<std::size_t>(std::toupper(static_cast<unsigned char>(ref[i])) - 'A' + 1);
    if (col > kMaxSheetColumns)
      return false;
  }
  if (i == 0)
    return false;
  std::size_t r = 0;
  const auto [end, ec] = std::from_chars(ref.data() + i, ref.data() + ref.size(), r);
  if (ec != std::errc{} || end != ref.data() + ref.size())
    return false;
  column = col - 1;
  row = r;
  return true;
}

// A number as Russian Excel writes it to a CSV: a decimal comma and no
// exponent ("0,00012", not "1.2E-4"), so a row's cells and notes read the
// same from either file.
std::string NumberText(std::string text) {
  if (text.find_first_of("eE") != std::string::npos) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    char buffer[400];
    if (ec == std::errc{} && end == text.data() + text.size())
      if (const auto out =
              std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
          out.ec == std::errc{})
        text.assign(buffer, out.ptr);
  }
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

std::string FolderOf(const std::string& part) {
  const std::size_t slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relation's target from the folder of the part it belongs to, or from the
// package's root when it starts with "/"; "a/../b" is "b".
std::string Resolve(const std::string& folder, const std::string& target) {
  std::string path = target.starts_with('/') ? target.substr(1) : folder + target;
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash - start);
    if (part == "..") {
      if (!parts.empty())
        parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    if (slash == std::string::npos)
      break;
    start = slash + 1;
  }
  std::string joined;
  for (const std::string& p : parts)
    joined += (joined.empty() ? "" : "/") + p;
  return joined;
}

// <Relationship Id=… Type=… Target=…>, by Id.
struct Relation {
  std::string id, type, target;
};

class RelationsParser final : public XmlParser {
public:
  using XmlParser::XmlParser;
  std::vector<Relation> relations;

private:
  void Start(std::string_view name, const XML_Char** attrs) override {
    if (name != "Relationship")
      return;
    const XML_Char* id = Attribute(attrs, "Id");
    const XML_Char* type = Attribute(attrs, "Type");
    const XML_Char* target = Attribute(attrs, "Target");
    const XML_Char* mode = Attribute(attrs, "TargetMode");
    if (id != nullptr && type != nullptr && target != nullptr &&
        (mode == nullptr || std::string_view(mode) != "External"))
      relations.push_back({id, type, target});
  }
  void End(std::string_view) override {}
};

struct SheetEntry {
  std::string name, relation;
};

class WorkbookParser final : public XmlParser {
public:
  using XmlParser::XmlParser;
  std::vector<SheetEntry> sheets;

private:
  void Start(std::string_view name, const XML_Char** attrs) override {
    if (name != "sheet")
      return;
    const XML_Char* sheet = Attribute(attrs, "name");
    const XML_Char* id = Attribute(attrs, "id");
    if (sheet != nullptr && id != nullptr)
      sheets.push_back({sheet, id});
  }
  void End(std::string_view) override {}
};

// <si> items: the text of their <t>, rich runs joined, phonetic runs left out.
class StringsParser final : public XmlParser {
public:
  StringsParser(std::string part, std::vector<std::string>& strings)
      : XmlParser(std::move(part)), strings_(strings) {}

private:
  void Start(std::string_view name, const XML_Char**) override {
    if (name == "si") {
      strings_.emplace_back();
      inItem_ = true;
    } else if (name == "rPh") {
      ++phonetic_;
    } else if (name == "t" && inItem_ && phonetic_ == 0) {
      inText_ = true;
    }
  }
  void End(std::string_view name) override {
    if (name == "si")
      inItem_ = false;
    else if (name == "rPh")
      --phonetic_;
    else if (name == "t")
      inText_ = false;
  }
  void Text(std::string_view s) override {
    if (inText_)
      strings_.back() += s;
  }

  std::vector<std::string>& strings_;
  bool inItem_ = false, inText_ = false;
  int phonetic_ = 0;
};

} // namespace

// The open package and what the sheet's cells refer to.
struct XlsxInput::Book {
  zip_t* zip = nullptr;
  std::string shown; // the file's name as messages give it
  std::string sheetPart;
  std::vector<std::string> strings;
  XlsxLimits limits;

  ~Book() {
    if (zip != nullptr)
      zip_discard(zip);
  }

  // The entry's index, checked against the limit and the bomb's ratio
  // before a byte of it is inflated; nothing when the package lacks it.
  std::optional<zip_uint64_t> Entry(const std::string& part, std::uint64_t limit) const {
    const zip_int64_t index = zip_name_locate(zip, part.c_str(), 0);
    if (index < 0)
      return std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &st) != 0)
      throw FileError(shown + ": " + kDamaged);
    if ((st.valid & ZIP_STAT_SIZE) != 0) {
      if (st.size > limit)
        throw FileError(shown + ": часть книги " + part + " распаковывается в " + Mb(st.size) +
                        ", а batch читает не больше " + Mb(limit) +
                        " — это не таблица ригелей");
      if ((st.valid & ZIP_STAT_COMP_SIZE) != 0 && st.size > limits.bombFloor &&
          st.size / std::max<zip_uint64_t>(st.comp_size, 1) > limits.bombRatio)
        throw FileError(shown + ": часть книги " + part + " сжата в " +
                        std::to_string(st.size / std::max<zip_uint64_t>(st.comp_size, 1)) +
                        " раз (" + Mb(st.size) +
                        ") — так сжимают ZIP-бомбы, не таблицы; книга не читается");
    }
    return static_cast<zip_uint64_t>(index);
  }

  zip_file_t* Open(zip_uint64_t index) const {
    zip_file_t* f = zip_fopen_index(zip, index, 0);
    if (f == nullptr)
      throw FileError(shown + ": " + ZipText(zip_get_error(zip)));
    return f;
  }

  // Reads up to size bytes; 0 at the end. FileError for a damaged entry.
  static std::size_t Read(zip_file_t* f, char* data, std::size_t size,
                          const std::string& shown) {
    const zip_int64_t n = zip_fread(f, data, size);
    if (n < 0)
      throw FileError(shown + ": " + ZipText(zip_file_get_error(f)));
    return static_cast<std::size_t>(n);
  }

  static std::string ZipText(zip_error_t* error) {
    switch (zip_error_code_zip(error)) {
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
      return "книга Excel зашифрована — сохраните ее без пароля";
    case ZIP_ER_COMPNOTSUPP:
      return "книга Excel сжата неизвестным способом";
    case ZIP_ER_MEMORY:
      throw std::bad_alloc();
    default:
      return kDamaged;
    }
  }

  // A whole part into parser, within limit; false when there is no such part.
  bool Parse(const std::string& part, std::uint64_t limit, XmlParser& parser) const {
    const std::optional<zip_uint64_t> index = Entry(part, limit);
    if (!index)
      return false;
    zip_file_t* f = Open(*index);
    std::string chunk(kChunk, '\0');
    std::uint64_t total = 0;
    try {
      for (;;) {
        const std::size_t n = Read(f, chunk.data(), chunk.size(), shown);
        total += n;
        if (total > limit)
          throw FileError(shown + ": часть книги " + part + " больше " + Mb(limit) +
                          " — это не таблица ригелей");
        parser.Feed(chunk.data(), n, n == 0);
        if (n == 0)
          break;
      }
    } catch (...) {
      zip_fclose(f);
      throw;
    }
    zip_fclose(f);
    return true;
  }
};

namespace {

// The cell's text by its type, as Russian Excel writes it to a CSV.
std::string CellText(std::string_view type, std::string value,
                     const std::vector<std::string>& strings, bool& bad) {
  if (type == "s") {
    std::size_t index = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
    if (ec != std::errc{} || end != value.data() + value.size() || index >= strings.size()) {
      bad = true;
      return {};
    }
    return strings[index];
  }
  if (type == "b")
    return value == "1" ? "ИСТИНА" : value == "0" ? "ЛОЖЬ" : value;
  if (type.empty() || type == "n")
    return NumberText(std::move(value));
  return value; // str, inlineStr, e (an error value), d
}

} // namespace

// The sheet as a stream of rows, each complete as its </row> is parsed.
struct XlsxInput::Sheet final : XmlParser {
  Sheet(const Book& book, zip_uint64_t index)
      : XmlParser(book.sheetPart), book_(book), file_(book.Open(index)), chunk_(kChunk, '\0') {}
  ~Sheet() override { zip_fclose(file_); }

  // The next row of the sheet; false after the last.
  bool Pull(CsvRecord& row) {
    while (ready_.empty() && !done_) {
      const std::size_t n = Book::Read(file_, chunk_.data(), chunk_.size(), book_.shown);
      total_ += n;
      if (total_ > book_.limits.sheetBytes)
        throw FileError(book_.shown + ": лист больше " + Mb(book_.limits.sheetBytes) +
                        " — это не таблица ригелей");
      Feed(chunk_.data(), n, n == 0);
      done_ = n == 0;
    }
    if (ready_.empty())
      return false;
    row = std::move(ready_.front());
    ready_.pop_front();
    return true;
  }

private:
  void Start(std::string_view name, const XML_Char** attrs) override {
    if (name == "sheetData") {
      inData_ = true;
    } else if (!inData_) {
      return;
    } else if (name == "row") {
      std::size_t number = rowNumber_ + 1;
      if (const XML_Char* r = Attribute(attrs, "r")) {
        const std::string_view text(r);
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (ec != std::errc{} || end != text.data() + text.size())
          return Fail(book_.shown + ": " + kDamaged + " (номер строки «" + std::string(text) +
                      "»)");
      }
      if (number <= rowNumber_ || number > kMaxSheetRows)
        return Fail(book_.shown + ": " + kDamaged + " (строка " + std::to_string(number) +
                    " листа не на своем месте)");
      rowNumber_ = number;
      row_ = CsvRecord{};
      row_.line = number;
      rowBytes_ = 0;
      column_ = static_cast<std::size_t>(-1);
    } else if (name == "c") {
      std::size_t column = column_ + 1, row = rowNumber_;
      if (const XML_Char* r = Attribute(attrs, "r"))
        if (!ParseCellRef(r, column, row) || row != rowNumber_)
          return Fail(book_.shown + ": " + kDamaged + " (ячейка «" + std::string(r) + "»)");
      if (column >= kMaxSheetColumns ||
          (column_ != static_cast<std::size_t>(-1) && column <= column_))
        return Fail(book_.shown + ": " + kDamaged + " (ячейка за пределами листа)");
      column_ = column;
      const XML_Char* t = Attribute(attrs, "t");
      type_ = t != nullptr ? t : "";
      value_.clear();
      hasValue_ = hasFormula_ = false;
    } else if (name == "v") {
      inValue_ = true;
      hasValue_ = true;
    } else if (name == "f") {
      hasFormula_ = true;
    } else if (name == "is") {
      inInline_ = true;
      hasValue_ = true;
    } else if (name == "rPh") {
      ++phonetic_;
    } else if (name == "t" && inInline_ && phonetic_ == 0) {
      inValue_ = true;
    }
  }

  void End(std::string_view name) override {
    if (name == "sheetData") {
      inData_ = false;
    } else if (!inData_) {
      return;
    } else if (name == "v" || name == "t") {
      inValue_ = false;
    } else if (name == "is") {
      inInline_ = false;
    } else if (name == "rPh") {
      --phonetic_;
    } else if (name == "c") {
      EndCell();
    } else if (name == "row") {
      ready_.push_back(std::move(row_));
    }
  }

  void Text(std::string_view s) override {
    if (!inValue_)
      return;
    rowBytes_ += s.size();
    if (rowBytes_ > book_.limits.rowBytes)
      return Fail(book_.shown + ": строка " + std::to_string(rowNumber_) + ": длиннее " +
                  Mb(book_.limits.rowBytes) + " — лист не похож на таблицу ригелей");
    value_ += s;
  }

  void EndCell() {
    std::string text;
    if (hasFormula_ && !hasValue_) {
      const std::string fault = "в ячейке " + ColumnName(column_) + std::to_string(rowNumber_) +
                                " формула без вычисленного значения (откройте книгу в Excel и "
                                "сохраните)";
      row_.fault += (row_.fault.empty() ? "" : "; ") + fault;
    } else if (hasValue_) {
      bool bad = false;
      text = CellText(type_, std::move(value_), book_.strings, bad);
      if (bad)
        return Fail(book_.shown + ": " + kDamaged + " (ячейка " + ColumnName(column_) +
                    std::to_string(rowNumber_) + " ссылается на строку, которой нет)");
    }
    value_.clear();
    if (row_.fields.size() <= column_)
      row_.fields.resize(column_ + 1);
    row_.fields[column_] = std::move(text);
  }

  static std::string ColumnName(std::size_t column) {
    std::string name;
    for (std::size_t c = column + 1; c > 0; c = (c - 1) / 26)
      name.insert(name.begin(), static_cast<char>('A' + (c - 1) % 26));
    return name;
  }

  const Book& book_;
  zip_file_t* file_;
  std::string chunk_;
  std::uint64_t total_ = 0;
  bool done_ = false;
  std::deque<CsvRecord> ready_;
  CsvRecord row_;
  std::size_t rowNumber_ = 0, column_ = 0, rowBytes_ = 0;
  std::string type_, value_;
  bool inData_ = false, inValue_ = false, inInline_ = false;
  bool hasValue_ = false, hasFormula_ = false;
  int phonetic_ = 0;
};

bool IsXlsxPath(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
    return false;
  std::string ext = path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == "xlsx";
}

XlsxInput::XlsxInput(const std::string& path, const std::optional<std::string>& sheet,
                     const XlsxLimits& limits)
    : path_(path), limits_(limits), book_(std::make_unique<Book>()) {
  Book& book = *book_;
  book.shown = io::ShownName(path);
  book.limits = limits;

  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    throw FileError("не удалось открыть «" + book.shown + "»: " + io::SystemErrorText(errno));
  char magic[8] = {};
  const bool read = ::pread(fd, magic, sizeof magic, 0) == static_cast<ssize_t>(sizeof magic);
  // An .xls, or a workbook saved with a password, is an OLE compound file.
  if (read && std::memcmp(magic, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) == 0) {
    ::close(fd);
    throw FileError(book.shown + ": книга Excel 97–2003 (.xls) или книга под паролем — "
                                 "сохраните ее как «Книга Excel (.xlsx)» без пароля");
  }
  int error = 0;
  book.zip = zip_fdopen(fd, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (book.zip == nullptr) {
    ::close(fd);
    // A ZIP's first entry with its directory cut off is a workbook cut short.
    const bool zipStart = read && std::memcmp(magic, "PK\x03\x04", 4) == 0;
    if (error == ZIP_ER_MEMORY)
      throw std::bad_alloc();
    if (error == ZIP_ER_NOZIP && !zipStart)
      throw FileError(book.shown + ": не книга Excel (.xlsx) — файл не архив ZIP; таблица CSV "
                                   "читается под своим расширением, .csv");
    throw FileError(book.shown + ": " + kDamaged);
  }

  const auto parse = [&book](const std::string& part, std::uint64_t limit, XmlParser& parser) {
    return book.Parse(part, limit, parser);
  };
  const std::string notBook = book.shown + ": не книга Excel (.xlsx) — в архиве нет ";

  RelationsParser root("_rels/.rels");
  std::string workbookPart = "xl/workbook.xml";
  if (parse("_rels/.rels", limits.partBytes, root))
    for (const Relation& r : root.relations)
      if (r.type.ends_with("/officeDocument"))
        workbookPart = Resolve("", r.target);
  WorkbookParser workbook(workbookPart);
  if (!parse(workbookPart, limits.partBytes, workbook))
    throw FileError(notBook + "книги (" + workbookPart + ")");
  if (workbook.sheets.empty())
    throw FileError(notBook + "ни одного листа");

  const std::string folder = FolderOf(workbookPart);
  const std::string relsPart = folder + "_rels/" + workbookPart.substr(folder.size()) + ".rels";
  RelationsParser rels(relsPart);
  parse(relsPart, limits.partBytes, rels);

  const SheetEntry* chosen = &workbook.sheets.front();
  if (sheet) {
    const auto it = std::find_if(workbook.sheets.begin(), workbook.sheets.end(),
                                 [&sheet](const SheetEntry& s) { return s.name == *sheet; });
    if (it == workbook.sheets.end()) {
      std::string names;
      for (const SheetEntry& s : workbook.sheets)
        names += (names.empty() ? "«" : ", «") + s.name + "»";
      throw FileError(book.shown + ": в книге нет листа «" + *sheet + "»; листы: " + names);
    }
    chosen = &*it;
  }
  for (const Relation& r : rels.relations) {
    if (r.id == chosen->relation)
      book.sheetPart = Resolve(folder, r.target);
    if (r.type.ends_with("/sharedStrings")) {
      StringsParser strings(Resolve(folder, r.target), book.strings);
      parse(Resolve(folder, r.target), limits.stringsBytes, strings);
    }
  }
  if (book.sheetPart.empty())
    throw FileError(notBook + "листа «" + chosen->name + "»");
  OpenSheet();

  // The header: the first row with anything in it.
  CsvRecord header;
  for (;;) {
    if (!sheet_->Pull(header))
      throw FileError(book.shown + ": на листе «" + chosen->name + "» нет строки заголовка");
    if (std::any_of(header.fields.begin(), header.fields.end(),
                    [](const std::string& f) { return !f.empty(); }))
      break;
  }
  if (!header.fault.empty())
    throw FileError(book.shown + ": в строке заголовка " + header.fault);
  headerRow_ = header.line;
  lastLine_ = headerRow_;
  head_.delimiter = ',';
  head_.header = std::move(header.fields);
  try {
    head_.columns = MapColumns(head_.header);
  } catch (const FileError& e) {
    throw FileError(book.shown + ": " + e.what());
  }
}

XlsxInput::~XlsxInput() = default;

void XlsxInput::OpenSheet() {
  sheet_.reset();
  const std::optional<zip_uint64_t> index = book_->Entry(book_->sheetPart, limits_.sheetBytes);
  if (!index)
    throw FileError(book_->shown + ": не книга Excel (.xlsx) — в архиве нет листа " +
                    book_->sheetPart);
  sheet_ = std::make_unique<Sheet>(*book_, *index);
}

void XlsxInput::Rewind() {
  OpenSheet();
  pending_.reset();
  CsvRecord row;
  while (sheet_->Pull(row))
    if (row.line == headerRow_)
      break;
  lastLine_ = headerRow_;
}

bool XlsxInput::NextRow(CsvRecord& row) {
  if (pending_) {
    row = std::move(*pending_);
    pending_.reset();
    return true;
  }
  return sheet_->Pull(row);
}

bool XlsxInput::Next(CsvRecord& record) {
  CsvRecord row;
  if (!NextRow(row))
    return false;
  // A row Excel left out between two others is an empty line of its CSV.
  if (row.line > lastLine_ + 1) {
    pending_ = std::move(row);
    record = CsvRecord{};
    record.line = ++lastLine_;
  } else {
    record = std::move(row);
    lastLine_ = record.line;
  }
  if (record.fields.size() < head_.header.size())
    record.fields.resize(head_.header.size());
  return true;
}

} // namespace rigel::tables
