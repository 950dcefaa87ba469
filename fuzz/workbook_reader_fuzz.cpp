// The batch's workbook reader on any .xlsx. The first byte picks the form:
// the rest as the file itself (the ZIP layer: cut, damaged, not a ZIP at
// all), or parts packed into a sound ZIP here, so that every input reaches
// the XML: the sheet, the shared strings, the workbook, its relations, the
// package's relations, split at NUL bytes, each part not given a plain one
// of its own. A workbook is refused with a FileError or read whole: its
// records' lines only grow, each is as wide as the header at least and
// UTF-8, and read again after a rewind it gives the same records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include "fuzz/output_checks.h"
#include "tables/decode.h"
#include "tables/xlsx_reader.h"

using namespace rigel;
using fuzz::Check;

namespace {

constexpr const char* kSheetName = "Ригели";

// The parts in the order an input gives them, each with the text it has
// when the input gives none.
struct Part {
  const char* Name;
  const char* Plain;
};
constexpr Part kParts[] = {
    {"xl/worksheets/sheet1.xml",
     R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
     R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>)"
     R"(<row r="2"><c r="A2"><v>600</v></c><c r="B2"><v>50</v></c></row>)"
     R"(</sheetData></worksheet>)"},
    {"xl/sharedStrings.xml",
     R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
     R"(<si><t>length_cm</t></si><si><t>load_kn</t></si></sst>)"},
    {"xl/workbook.xml",
     R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
     R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
     R"(<sheets><sheet name="Ригели" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
    {"xl/_rels/workbook.xml.rels",
     R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
     R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/)"
     R"(relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
     R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/)"
     R"(relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)"},
    {"_rels/.rels",
     R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
     R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/)"
     R"(relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
};

// Small limits, so that one input stays quick and they are met.
tables::XlsxLimits Limits() {
  tables::XlsxLimits l;
  l.sheetBytes = 1 << 20;
  l.stringsBytes = 1 << 18;
  l.partBytes = 1 << 16;
  l.rowBytes = 1 << 14;
  l.bombFloor = 1 << 18;
  return l;
}

const std::string& Folder() {
  static const std::string folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/rigel-fuzz-xlsx-XXXXXX";
    Check(::mkdtemp(pattern.data()) != nullptr);
    return pattern;
  }();
  return folder;
}

bool WriteRaw(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0)
    return false;
  const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ::close(fd);
  return ok;
}

// The parts as a ZIP, stored or deflated.
bool WriteZip(const std::string& path, std::string_view parts, bool deflate) {
  std::vector<std::string> texts;
  for (const Part& p : kParts)
    texts.emplace_back(p.Plain);
  for (std::size_t i = 0; i < texts.size() && !parts.empty(); ++i) {
    const std::size_t end = parts.find('\0');
    texts[i] = std::string(parts.substr(0, end));
    parts.remove_prefix(end == std::string_view::npos ? parts.size() : end + 1);
  }
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (zip == nullptr)
    return false;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    zip_source_t* src = zip_source_buffer(zip, texts[i].data(), texts[i].size(), 0);
    const zip_int64_t index = zip_file_add(zip, kParts[i].Name, src, ZIP_FL_OVERWRITE);
    if (index < 0) {
      zip_source_free(src);
      zip_discard(zip);
      return false;
    }
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index),
                             deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
  }
  return zip_close(zip) == 0;
}

std::vector<tables::CsvRecord> Records(tables::XlsxInput& in) {
  std::vector<tables::CsvRecord> records;
  std::size_t last = 0;
  tables::CsvRecord r;
  while (in.Next(r)) {
    Check(r.line > last);
    last = r.line;
    Check(r.fields.size() >= in.Head().header.size());
    for (const std::string& f : r.fields)
      Check(tables::IsValidUtf8(f));
    records.push_back(r);
  }
  return records;
}

bool Same(const std::vector<tables::CsvRecord>& a, const std::vector<tables::CsvRecord>& b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].fields != b[i].fields || a[i].line != b[i].line || a[i].fault != b[i].fault)
      return false;
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const std::uint8_t form = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string path = Folder() + "/book.xlsx";
  const bool written = (form & 1) == 0 ? WriteRaw(path, rest) : WriteZip(path, rest, form & 2);
  if (!written)
    return 0;
  const std::optional<std::string> sheet =
      (form & 4) != 0 ? std::optional<std::string>(kSheetName) : std::nullopt;
  try {
    tables::XlsxInput in(path, sheet, Limits());
    Check(!in.Head().header.empty());
    for (const std::string& h : in.Head().header)
      Check(tables::IsValidUtf8(h));
    const std::vector<tables::CsvRecord> first = Records(in);
    in.Rewind();
    Check(Same(Records(in), first));
  } catch (const tables::FileError& e) {
    Check(tables::IsValidUtf8(e.what()) && *e.what() != '\0');
  }
  return 0;
}
