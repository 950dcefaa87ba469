#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "io/file_error.h"
#include "sheet_tool/line_input.h"

namespace rigel::sheet_tool {
namespace {

namespace fs = std::filesystem;

const LineNames kNames{"чертежи", "чертежа"};

// Standard input replaced for the test's length.
class StdinFrom {
public:
  explicit StdinFrom(int fd) : saved_(::dup(STDIN_FILENO)) {
    ::dup2(fd, STDIN_FILENO);
    ::close(fd);
  }
  ~StdinFrom() {
    ::dup2(saved_, STDIN_FILENO);
    ::close(saved_);
  }
  StdinFrom(const StdinFrom&) = delete;
  StdinFrom& operator=(const StdinFrom&) = delete;

private:
  int saved_;
};

class LineInputTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-'); // a parameterised test's
    path_ = fs::temp_directory_path() /
            ("rigel-line-input-" + std::to_string(::getpid()) + "-" + name + ".jsonl");
  }
  void TearDown() override { fs::remove(path_); }

  std::string Write(const std::string& bytes) {
    std::ofstream(path_, std::ios::binary) << bytes;
    return path_.string();
  }

  fs::path path_;
};

// Every line with its number, till the reader says there are no more.
std::vector<std::pair<long, std::string>> ReadAll(LineInput& in) {
  std::vector<std::pair<long, std::string>> lines;
  for (std::string line; in.Next(line);)
    lines.emplace_back(in.Number(), line);
  return lines;
}

// A pipe's lines are held in memory, or past io::kHeldInputBytes spooled.
enum class Source { File, StdinFromFileAtOffset, StdinPipe, StdinPipeSpooled };

const char* NameOf(Source s) {
  switch (s) {
  case Source::File:
    return "File";
  case Source::StdinFromFileAtOffset:
    return "StdinFromFileAtOffset";
  case Source::StdinPipe:
    return "StdinPipe";
  case Source::StdinPipeSpooled:
    return "StdinPipeSpooled";
  }
  return "";
}

void PrintTo(Source s, std::ostream* os) { *os << NameOf(s); }

class LineSources : public LineInputTest, public ::testing::WithParamInterface<Source> {};

// The same lines, numbered the same, after Rewind halfway and after Rewind
// at the end, whatever the input is: blank lines kept (their
// numbers count), a line longer than a read's piece kept whole, the last
// line without its end.
TEST_P(LineSources, ReadTwiceAlike) {
  const std::string longLine(200'000, 'x');
  const int longLines = GetParam() == Source::StdinPipeSpooled ? 8 : 1;
  std::string lines = "{\"a\":1}\n\n";
  std::vector<std::pair<long, std::string>> expected = {{1, "{\"a\":1}"}, {2, ""}};
  for (int i = 0; i < longLines; ++i) {
    lines += longLine + "\n";
    expected.emplace_back(3 + i, longLine);
  }
  lines += "last";
  expected.emplace_back(3 + longLines, "last");
  ASSERT_EQ(lines.size() > io::kHeldInputBytes, GetParam() == Source::StdinPipeSpooled);

  std::optional<StdinFrom> input;
  std::thread writer;
  std::string name = "-";
  switch (GetParam()) {
  case Source::File:
    name = Write(lines);
    break;
  case Source::StdinFromFileAtOffset: {
    // As a shell's `read` leaves it: the lines start where it stands.
    const int fd = ::open(Write("read before\n" + lines).c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::lseek(fd, 12, SEEK_SET), 12);
    input.emplace(fd);
    break;
  }
  case Source::StdinPipe:
  case Source::StdinPipeSpooled: {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    input.emplace(fds[0]);
    writer = std::thread([fd = fds[1], &lines] {
      for (std::size_t at = 0; at < lines.size();) {
        const ssize_t n = ::write(fd, lines.data() + at, lines.size() - at);
        if (n <= 0)
          break;
        at += std::size_t(n);
      }
      ::close(fd);
    });
    break;
  }
  }
  {
    LineInput in(name, kNames);
    std::string line;
    ASSERT_TRUE(in.Next(line));
    in.Rewind();
    EXPECT_EQ(ReadAll(in), expected);
    in.Rewind();
    EXPECT_EQ(ReadAll(in), expected);
  }
  if (writer.joinable())
    writer.join();
}

INSTANTIATE_TEST_SUITE_P(Inputs, LineSources,
                         ::testing::Values(Source::File, Source::StdinFromFileAtOffset,
                                           Source::StdinPipe, Source::StdinPipeSpooled),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

struct Limit {
  const char* Name;
  std::size_t Bytes;  // of the second line
  const char* Ending; // after it
  bool Refused;
};

class LineLimit : public LineInputTest, public ::testing::WithParamInterface<Limit> {};

// A line of the limit is read; one byte more is refused by its number,
// with or without its line end, in the lines' own words.
TEST_P(LineLimit, LongestLineIsTheLimit) {
  LineInput in(Write("{}\n" + std::string(GetParam().Bytes, 'x') + GetParam().Ending), kNames);
  std::string line;
  ASSERT_TRUE(in.Next(line));
  if (!GetParam().Refused) {
    ASSERT_TRUE(in.Next(line));
    EXPECT_EQ(line.size(), GetParam().Bytes);
    return;
  }
  try {
    in.Next(line);
    FAIL() << "a line over the limit was read";
  } catch (const io::FileError& e) {
    EXPECT_STREQ(e.what(), "строка 2: длиннее 1 МБ — это не строка чертежа");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineLimit,
    ::testing::Values(Limit{"AtTheLimit", kMaxLineBytes, "\n", false},
                      Limit{"AtTheLimitUnended", kMaxLineBytes, "", false},
                      Limit{"OneOver", kMaxLineBytes + 1, "\n", true},
                      Limit{"OneOverUnended", kMaxLineBytes + 1, "", true}),
    [](const ::testing::TestParamInfo<Limit>& info) { return std::string(info.param.Name); });

TEST_F(LineInputTest, MissingFileIsNamed) {
  try {
    LineInput in((path_.parent_path() / "no-such-dir" / "x.jsonl").string(), kNames);
    FAIL() << "opened";
  } catch (const io::FileError& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with("не удалось открыть «")) << e.what();
    EXPECT_NE(std::string(e.what()).find("x.jsonl»: "), std::string::npos) << e.what();
  }
}

} // namespace
} // namespace rigel::sheet_tool
