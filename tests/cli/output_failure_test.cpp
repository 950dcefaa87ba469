#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/mount.h>
#include <unistd.h>

#include "tests/cli/process_run.h"
#include "tests/io/read_all.h"

namespace rigel::cli {
namespace {

namespace fs = std::filesystem;
using test_support::kSheetTool;
using test_support::ProcessRun;
using test_support::ReadAll;
using test_support::RunTool;
using test_support::StartTool;
using test_support::Stdout;
using test_support::WaitTool;

// What a failure writes, without batch's count of rows that fail detailing,
// which is told before any output is known to have failed.
std::string WithoutDetailingCount(std::string err) {
  const std::string count = "rigel-cli: batch: не проходят конструктивных проверок: ";
  if (err.starts_with(count))
    err.erase(0, err.find('\n') + 1);
  return err;
}

// One message line: "rigel-cli: …" (or the program's name) in Russian,
// nothing else.
void ExpectOneRussianLine(const std::string& full, const std::string& program = "rigel-cli") {
  const std::string err = WithoutDetailingCount(full);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_TRUE(err.starts_with(program + ": ")) << err;
  EXPECT_NE(err.find("\xD0"), std::string::npos) << err; // Cyrillic
  EXPECT_EQ(err.find("No space"), std::string::npos) << err;
  EXPECT_EQ(err.find("Bad file"), std::string::npos) << err;
}

// Every line of a CSV table has all sixteen fields and the text ends in a
// newline: a reader never sees a cut row.
void ExpectWholeRows(const std::string& csv) {
  if (csv.empty())
    return;
  EXPECT_EQ(csv.back(), '\n');
  std::istringstream in(csv);
  int line = 0;
  for (std::string row; std::getline(in, row); ++line)
    ASSERT_EQ(std::count(row.begin(), row.end(), ','), 15) << "line " << line << ": " << row;
}

class ScratchDir : public ::testing::Test {
protected:
  void SetUp() override {
    char name[] = "/tmp/rigel-output-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// What a command writes to: standard output (a report or a table, which
// keeps whole rows), or a file it is given by name ({FILE}); {IN} is a
// small batch input.
enum class Into { Stdout, TableStdout, NamedFile };

struct OutputCase {
  const char* name;
  std::vector<std::string> args;
  Into into = Into::Stdout;
  const char* ext = ""; // a named file's, which may choose its format
  int failCode = 1;
};

const OutputCase kOutputs[] = {
    {"Report", {}},
    {"Json", {"--json"}},
    {"Help", {"--help"}},
    {"Version", {"--version"}},
    {"SmallTable", {"table", "--length", "120:130", "--load", "1:3"}, Into::TableStdout},
    {"Batch", {"batch", "{IN}"}},
    {"BatchFile", {"batch", "{IN}", "-o", "{FILE}"}, Into::NamedFile, ".csv"},
    {"BatchXlsx", {"batch", "{IN}", "--xlsx", "{FILE}"}, Into::NamedFile, ".xlsx"},
    {"TableXlsx",
     {"table", "--length", "120:130", "--load", "1:3", "--xlsx", "{FILE}"},
     Into::NamedFile,
     ".xlsx"},
    {"SheetPdf", {"sheet", "-o", "{FILE}"}, Into::NamedFile, ".pdf"},
    // A check that fails (exit 3 when its lines arrive) and a list designed
    // by the code: a lost output is 1 whatever the verdict.
    {"FailingCheck",
     {"check", "--length", "600", "--load", "50", "--section", "300x600", "--bars", "2x10",
      "--stirrups", "2x6@300"}},
    {"FailingCheckJson",
     {"check", "--length", "600", "--load", "50", "--section", "300x600", "--bars", "2x10",
      "--stirrups", "2x6@300", "--json"}},
    {"BatchByCode", {"batch", "{IN}", "--by-code"}},
    // rigel-sheet on its own, as rigel-cli's own outputs.
    {"SheetToolHelp", {kSheetTool, "--help"}},
    {"SheetToolPdf", {kSheetTool, "--design", R"({"length_cm":720,"load_kn":130})", "-o", "-"}},
    {"SheetToolDesignsPdf", {kSheetTool, "--designs", "{JSONL}", "-o", "-"}},
};

bool ForSheetTool(const OutputCase& c) {
  return !c.args.empty() && c.args.front() == kSheetTool;
}

struct FailureCase {
  const char* name;
  Stdout how;
  const char* reason; // as the line tells it
};

const FailureCase kFailures[] = {
    {"DevFull", Stdout::DevFull, "нет места на устройстве"},
    {"ClosedStdout", Stdout::Closed, "поток вывода закрыт"},
    {"FileSizeLimit", Stdout::SizeLimit, "превышен допустимый размер файла"},
};

class OutputFailure
    : public ScratchDir,
      public ::testing::WithParamInterface<std::tuple<OutputCase, FailureCase>> {
protected:
  std::vector<std::string> Args(const OutputCase& c, const std::string& file) const {
    std::ofstream(dir_ / "in.csv") << "length_cm,load_kn\n720,130\n600,200\n";
    std::vector<std::string> args = c.args;
    for (std::string& a : args) {
      if (a == "{IN}")
        a = dir_ / "in.csv";
      else if (a == "{JSONL}") {
        a = dir_ / "in.jsonl";
        std::ofstream(a) << R"({"length_cm":720,"load_kn":130})" << '\n'
                         << R"({"length_cm":600,"load_kn":200,"check":false})" << '\n';
      } else if (a == "{FILE}")
        a = file;
    }
    return args;
  }
};

// A failed output is never a success: exit 1 with one Russian line. Under a
// size limit (10 bytes, inside the first line of every output) standard
// output is left empty or with whole rows, and a named file keeps its old
// text with no temporary beside it. A named file is written whole when only
// standard output is closed.
TEST_P(OutputFailure, ExitsOneWithOneRussianLine) {
  const auto& [output, failure] = GetParam();
  const fs::path out = dir_ / "out";
  const bool sheetTool = ForSheetTool(output);
  if (sheetTool && !fs::exists(fs::path(RIGEL_CLI_PATH).parent_path() / "rigel-sheet"))
    GTEST_SKIP() << "rigel-sheet is not built";
  if (output.into != Into::NamedFile) {
    const ProcessRun run = RunTool(Args(output, ""), failure.how, out, 10);
    EXPECT_EQ(run.code, 1) << run.err;
    ExpectOneRussianLine(run.err, sheetTool ? "rigel-sheet" : "rigel-cli");
    EXPECT_NE(run.err.find(failure.reason), std::string::npos) << run.err;
    if (failure.how == Stdout::SizeLimit) {
      const std::string text = ReadAll(out);
      if (output.into == Into::TableStdout)
        ExpectWholeRows(text);
      else
        EXPECT_EQ(text, "") << "a half output is left in the file";
    }
    return;
  }

  // The sheet is drawn by a Qt program of its own, built with the window.
  if (output.args.front() == "sheet" &&
      !fs::exists(fs::path(RIGEL_CLI_PATH).parent_path() / "rigel-sheet"))
    GTEST_SKIP() << "rigel-sheet is not built";
  const fs::path named = dir_ / (std::string("out") + output.ext);
  std::ofstream(named) << "old";
  switch (failure.how) {
  case Stdout::DevFull: {
    // A link, so the name still tells the format.
    const fs::path full = dir_ / (std::string("full") + output.ext);
    fs::create_symlink("/dev/full", full);
    const ProcessRun run = RunTool(Args(output, full), Stdout::File, "/dev/null");
    EXPECT_EQ(run.code, output.failCode) << run.err;
    ExpectOneRussianLine(run.err);
    EXPECT_NE(run.err.find(failure.reason), std::string::npos) << run.err;
    break;
  }
  case Stdout::Closed: {
    const ProcessRun run = RunTool(Args(output, named), Stdout::Closed);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(WithoutDetailingCount(run.err), "");
    EXPECT_GT(ReadAll(named).size(), 10u);
    break;
  }
  default: {
    const ProcessRun run = RunTool(Args(output, named), Stdout::SizeLimit, "/dev/null", 10);
    EXPECT_EQ(run.code, output.failCode) << run.err;
    ExpectOneRussianLine(run.err);
    EXPECT_NE(run.err.find(failure.reason), std::string::npos) << run.err;
    EXPECT_EQ(ReadAll(named), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 2) << "a temporary is left";
  }
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, OutputFailure,
                         ::testing::Combine(::testing::ValuesIn(kOutputs),
                                            ::testing::ValuesIn(kFailures)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

// A PNG that cannot be written: libpng is told of no failure, so only the
// Russian line is printed, and nothing is left.
TEST_F(ScratchDir, APngThatCannotBeWrittenIsOneRussianLine) {
  if (!fs::exists(fs::path(RIGEL_CLI_PATH).parent_path() / "rigel-sheet"))
    GTEST_SKIP() << "rigel-sheet is not built";
  const fs::path full = dir_ / "full.png";
  fs::create_symlink("/dev/full", full);
  for (const std::string& target : {full.string(), std::string("/sys/rigel-test.png")}) {
    const ProcessRun run = RunTool({"drawing", "-o", target}, Stdout::File, "/dev/null");
    EXPECT_EQ(run.code, 1) << target << ": " << run.err;
    ExpectOneRussianLine(run.err);
    EXPECT_EQ(run.err.find("libpng"), std::string::npos) << run.err;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1) << "a temporary is left";
}

class ReaderGone : public ::testing::TestWithParam<OutputCase> {};

// A reader that went away is not shouted about; only the table, which is
// read by the line, counts it as done.
TEST_P(ReaderGone, QuietAndNotASuccessUnlessTable) {
  const ProcessRun run = RunTool(GetParam().args, Stdout::ReaderGone);
  EXPECT_EQ(run.code, GetParam().into == Into::TableStdout ? 0 : 1);
  EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Outputs, ReaderGone, ::testing::ValuesIn(kOutputs, kOutputs + 5),
                         [](const auto& info) { return std::string(info.param.name); });

const std::vector<std::string> kBigTable = {"table", "--length",  "120:1200", "--load",
                                            "1:5",   "--threads", "2"};

TEST_F(ScratchDir, TableUnderAFileSizeLimitKeepsWholeRows) {
  const fs::path file = dir_ / "table.csv";
  const ProcessRun run = RunTool(kBigTable, Stdout::SizeLimit, file, 64 * 1024);
  EXPECT_EQ(run.code, 1);
  ExpectOneRussianLine(run.err);
  const std::string csv = ReadAll(file);
  EXPECT_GT(csv.size(), 60'000u); // cut back to the last row, not to nothing
  EXPECT_LE(csv.size(), 64u * 1024);
  ExpectWholeRows(csv);
}

// A tiny file system of its own; needs root (CAP_SYS_ADMIN), else skipped.
TEST_F(ScratchDir, TableIntoAFullFileSystemKeepsWholeRows) {
  const fs::path mnt = dir_ / "mnt";
  fs::create_directory(mnt);
  if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here";
  const ProcessRun run = RunTool(kBigTable, Stdout::File, mnt / "table.csv");
  const std::string csv = ReadAll(mnt / "table.csv");
  ::umount(mnt.c_str());
  EXPECT_EQ(run.code, 1);
  ExpectOneRussianLine(run.err);
  EXPECT_NE(run.err.find("нет места на устройстве"), std::string::npos) << run.err;
  EXPECT_GT(csv.size(), 30'000u);
  ExpectWholeRows(csv);
}

// A tiny file system of its own, filled to the brim when asked; needs root
// (CAP_SYS_ADMIN), else Mounted() is false and the test is skipped.
class TinyFileSystem {
public:
  TinyFileSystem(const fs::path& at, const char* size, bool full) : at_(at) {
    fs::create_directory(at_);
    mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, size) == 0;
    if (mounted_ && full) {
      std::ofstream fill(at_ / "fill", std::ios::binary);
      const std::string block(4096, 'x');
      while (fill.write(block.data(), block.size()))
        ;
    }
  }
  ~TinyFileSystem() {
    if (mounted_)
      ::umount(at_.c_str());
  }
  bool Mounted() const { return mounted_; }
  std::size_t Entries() const { return std::distance(fs::directory_iterator(at_), {}); }

private:
  fs::path at_;
  bool mounted_ = false;
};

// What Python's zip reader finds in a workbook's sheet (Debian's own
// interpreter, which the read-back test needs anyway): the count of its
// rows, or the range its dimension names; empty when unreadable.
std::string SheetFact(const fs::path& book, const char* expression) {
  const std::string command =
      "/usr/bin/python3 -c \"import re, sys, zipfile; s = zipfile.ZipFile(sys.argv[1]).read("
      "'xl/worksheets/sheet1.xml').decode(); print(" +
      std::string(expression) + ")\" '" + book.string() + "' 2>/dev/null";
  FILE* p = ::popen(command.c_str(), "r");
  std::string out;
  char buf[256];
  while (p != nullptr && std::fgets(buf, sizeof buf, p) != nullptr)
    out += buf;
  if (p != nullptr)
    ::pclose(p);
  if (!out.empty() && out.back() == '\n')
    out.pop_back();
  return out;
}

int SheetRows(const fs::path& book) {
  const std::string rows = SheetFact(book, "s.count('<row ')");
  return rows.empty() ? -1 : std::stoi(rows);
}

std::string SheetDimension(const fs::path& book) {
  return SheetFact(book, "re.search('<dimension ref=\\\"([^\\\"]*)', s).group(1)");
}

// A workbook is written through temporary files of its library's, a whole
// uncompressed sheet: big enough for its own failures after the small
// compressed book would still fit.
struct BookCase {
  const char* name;
  std::vector<std::string> args; // {IN} 3,000 batch rows, {FILE} the book
  int rows;                      // the sheet's, the header included
};

const BookCase kBooks[] = {
    {"Batch", {"batch", "{IN}", "--xlsx", "{FILE}"}, 3001},
    {"Table",
     {"table", "--length", "120:1200", "--load", "1:3", "--grade", "300", "--rows", "1",
      "--xlsx", "{FILE}"},
     3244},
};

enum class BookFault {
  SizeLimit,      // 100 KB: the book fits, the sheet behind it does not
  FullFolder,     // the book's own folder is full
  FullTempFolder, // TMPDIR is full: the temporaries are not put there
};

struct BookFailureCase {
  const char* name;
  BookFault fault;
};

const BookFailureCase kBookFailures[] = {
    {"FileSizeLimit", BookFault::SizeLimit},
    {"FullFolder", BookFault::FullFolder},
    {"FullTempFolder", BookFault::FullTempFolder},
};

class BookFailure
    : public ScratchDir,
      public ::testing::WithParamInterface<std::tuple<BookCase, BookFailureCase>> {
protected:
  std::vector<std::string> Args(const BookCase& c, const fs::path& book) const {
    std::ofstream in(dir_ / "in.csv");
    in << "Марка,length_cm,load_kn\n";
    for (int i = 0; i < 3000; ++i)
      in << "Б-" << i << ',' << 120 + i * 37 % 1081 << ',' << 1 + i * 7 % 1000 << '\n';
    std::vector<std::string> args = c.args;
    for (std::string& a : args)
      a = a == "{IN}" ? (dir_ / "in.csv").string() : a == "{FILE}" ? book.string() : a;
    return args;
  }
};

// A book whose writing failed anywhere is an exit 1 with one Russian line
// and no file at all, not a sheet cut in mid-row; a full /tmp is no failure.
TEST_P(BookFailure, NoBookOrAWholeOne) {
  const auto& [book, failure] = GetParam();
  const fs::path mnt = dir_ / "mnt";
  const TinyFileSystem tiny(mnt, "size=200k", failure.fault == BookFault::FullTempFolder);
  if (failure.fault != BookFault::SizeLimit && !tiny.Mounted())
    GTEST_SKIP() << "cannot mount a tmpfs here";
  switch (failure.fault) {
  case BookFault::SizeLimit: {
    const fs::path target = dir_ / "out" / "book.xlsx";
    fs::create_directory(target.parent_path());
    const ProcessRun run =
        RunTool(Args(book, target), Stdout::SizeLimit, dir_ / "stdout", 100 * 1024);
    EXPECT_EQ(run.code, 1) << run.err;
    ExpectOneRussianLine(run.err);
    EXPECT_NE(run.err.find("превышен допустимый размер файла"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_empty(target.parent_path())) << "a book or a temporary is left";
    break;
  }
  case BookFault::FullFolder: {
    const ProcessRun run =
        RunTool(Args(book, mnt / "book.xlsx"), Stdout::File, dir_ / "stdout");
    EXPECT_EQ(run.code, 1) << run.err;
    ExpectOneRussianLine(run.err);
    EXPECT_NE(run.err.find("нет места на устройстве"), std::string::npos) << run.err;
    EXPECT_EQ(tiny.Entries(), 0u) << "a book or a temporary is left";
    break;
  }
  case BookFault::FullTempFolder: {
    const fs::path target = dir_ / "book.xlsx";
    const ProcessRun run = WaitTool(StartTool(Args(book, target), Stdout::File, dir_ / "stdout",
                                              0, {"TMPDIR=" + mnt.string()}));
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(SheetRows(target), book.rows);
  }
  }
}

INSTANTIATE_TEST_SUITE_P(Books, BookFailure,
                         ::testing::Combine(::testing::ValuesIn(kBooks),
                                            ::testing::ValuesIn(kBookFailures)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

// A batch file as wide as a worksheet allows, with the twenty columns the
// run adds (grade, rows, results, checks, error), and wider ones.
struct WideCase {
  const char* name;
  int inputColumns;
  int code;
};

const WideCase kWide[] = {
    {"FillsTheSheet", 16364, 0},
    {"OneColumnTooMany", 16365, 2},
    {"PastTheSixteenBitIndex", 70000, 2},
};

class WideFile : public ScratchDir, public ::testing::WithParamInterface<WideCase> {};

// A book that cannot hold every column is refused before anything is
// computed or written (no CSV either), never written with the results
// lost past its last column or over its first ones.
TEST_P(WideFile, FitsWholeOrIsRefusedUpFront) {
  std::ofstream in(dir_ / "wide.csv");
  in << "length_cm,load_kn";
  for (int c = 2; c < GetParam().inputColumns; ++c)
    in << ",c" << c;
  in << "\n720,130" << std::string(2 * (GetParam().inputColumns - 2), ',') << "\n";
  in.close();
  const fs::path book = dir_ / "wide.xlsx", csv = dir_ / "wide-out.csv";
  const ProcessRun run = RunTool({"batch", dir_ / "wide.csv", "--xlsx", book, "-o", csv},
                                 Stdout::File, dir_ / "stdout");
  EXPECT_EQ(run.code, GetParam().code) << run.err;
  if (GetParam().code == 0) {
    // The design is written whole; stderr may only count its failed detailing.
    EXPECT_TRUE(run.err.empty() ||
                run.err.starts_with("rigel-cli: batch: не проходят конструктивных проверок"))
        << run.err;
    EXPECT_EQ(SheetDimension(book), "A1:XFD2"); // column 16384 is XFD
    return;
  }
  ExpectOneRussianLine(run.err);
  EXPECT_NE(run.err.find("16384 столбцов"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(book));
  EXPECT_FALSE(fs::exists(csv));
}

INSTANTIATE_TEST_SUITE_P(Columns, WideFile, ::testing::ValuesIn(kWide),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rigel::cli
