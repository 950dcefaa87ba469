#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/atomic_file.h"
#include "io/error_text.h"
#include "tests/io/read_all.h"

namespace rigel::io {
namespace {

namespace fs = std::filesystem;

using cli::test_support::ReadAll;

bool HasCyrillic(const std::string& s) {
  return s.find("\xD0") != std::string::npos || s.find("\xD1") != std::string::npos;
}

// A scratch folder holding one old target, so every test can tell whether
// a failure left it alone and whether a temporary was left behind.
class AtomicFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    char name[] = "/tmp/rigel-atomic-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir_ = name;
    target_ = dir_ / "out.svg";
    std::ofstream(target_) << "old";
    ::chmod(target_.c_str(), 0640);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::size_t Entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }

  fs::path dir_, target_;
};

TEST_F(AtomicFileTest, ReplacesTheTargetWholeAndKeepsItsMode) {
  EXPECT_EQ(WriteFileAtomically(target_, "new text"), "");
  EXPECT_EQ(ReadAll(target_), "new text");
  EXPECT_EQ(fs::status(target_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicFileTest, NothingChangesUntilCommit) {
  {
    AtomicFile file(target_);
    ASSERT_TRUE(file.Write("half"));
    EXPECT_EQ(ReadAll(target_), "old");
    EXPECT_EQ(Entries(), 2u); // the temporary sits beside the target
  }                           // dies uncommitted, like a command that failed halfway
  EXPECT_EQ(ReadAll(target_), "old");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicFileTest, FileSizeLimitLeavesTheOldTargetAndNoTemporary) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  AtomicFile file(target_);
  const bool wrote = file.Write(std::string(5000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &old);

  EXPECT_FALSE(wrote);
  EXPECT_FALSE(file.Commit());
  EXPECT_FALSE(file.Ok());
  EXPECT_NE(file.Error().find("«" + target_.string() + "»"), std::string::npos) << file.Error();
  EXPECT_NE(file.Error().find(SystemErrorText(EFBIG)), std::string::npos) << file.Error();
  EXPECT_EQ(ReadAll(target_), "old");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicFileTest, MissingFolderIsAnErrorAndCreatesNothing) {
  const std::string message = WriteFileAtomically(dir_ / "no" / "out.svg", "x");
  EXPECT_NE(message.find(SystemErrorText(ENOENT)), std::string::npos) << message;
  EXPECT_FALSE(fs::exists(dir_ / "no"));
}

TEST_F(AtomicFileTest, ALinkStaysALinkAndItsFileIsReplaced) {
  fs::create_symlink("out.svg", dir_ / "link.svg");
  EXPECT_EQ(WriteFileAtomically(dir_ / "link.svg", "через ссылку"), "");
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.svg"));
  EXPECT_EQ(ReadAll(target_), "через ссылку");
  EXPECT_EQ(Entries(), 2u);
}

TEST_F(AtomicFileTest, ADirectoryTargetFailsAndStays) {
  fs::create_directory(dir_ / "sub");
  EXPECT_NE(WriteFileAtomically(dir_ / "sub", "x"), "");
  EXPECT_TRUE(fs::is_directory(dir_ / "sub"));
  EXPECT_EQ(Entries(), 2u);
}

// Devices cannot be replaced by a rename (as root that would swap /dev/null
// for a plain file); they are written in place and their errors still count.
TEST(AtomicFileDevice, DevNullIsWrittenInPlace) {
  EXPECT_EQ(WriteFileAtomically("/dev/null", "x"), "");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(AtomicFileDevice, DevFullFailsWithNoSpace) {
  const std::string message = WriteFileAtomically("/dev/full", "x");
  EXPECT_EQ(message, "не удалось записать файл «/dev/full»: " + SystemErrorText(ENOSPC));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST(SystemErrorText, RussianForEveryErrorWhateverTheLocale) {
  for (int e = 1; e < 134; ++e) {
    const std::string text = SystemErrorText(e);
    EXPECT_TRUE(HasCyrillic(text)) << e << ": " << text;
  }
  EXPECT_EQ(SystemErrorText(ENOSPC), "нет места на устройстве");
}

TEST(Shortened, CutsLongTextsAtACodePoint) {
  EXPECT_EQ(Shortened("короткий"), "короткий");
  EXPECT_EQ(Shortened(std::string(60, 'a')), std::string(60, 'a'));
  EXPECT_EQ(Shortened(std::string(61, 'a')), std::string(60, 'a') + "…");
  std::string cyrillic;
  for (int i = 0; i < 100; ++i)
    cyrillic += "ж";
  const std::string cut = Shortened(cyrillic, 5);
  EXPECT_EQ(cut, "жжжжж…");
}

struct NameCase {
  const char* name;
  std::string in, shown;
};

class ShownNames : public testing::TestWithParam<NameCase> {};

// Nothing in a name reaches the terminal as a control, a byte that is not
// UTF-8 or a mark that reorders the line; the rest stays as typed.
TEST_P(ShownNames, EscapeWhatATerminalWouldObey) {
  EXPECT_EQ(ShownName(GetParam().in), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ShownNames,
    testing::Values(
        NameCase{"Plain", "Ригели/Б-1 (копия).csv", "Ригели/Б-1 (копия).csv"},
        NameCase{"TerminalColour", "a\x1b[31mb.csv", "a\\x1b[31mb.csv"},
        NameCase{"LineEndsAndTab", "a\nb\r\tc", "a\\nb\\r\\tc"},
        NameCase{"BellNulAndDel", std::string("a\x07\0\x7f", 4), "a\\x07\\x00\\x7f"},
        // U+009B is the one-character CSI of many terminals.
        NameCase{"C1Controls",
                 "a\xC2\x9B"
                 "31m",
                 "a\\xc2\\x9b31m"},
        NameCase{"NotUtf8", "\xCF\xF0\xEE.csv", "\\xcf\\xf0\\xee.csv"},
        NameCase{"RightToLeftOverride", "fdp.\xE2\x80\xAEvsc", "fdp.\\u202evsc"},
        NameCase{"IsolatesAndMarks", "\xE2\x81\xA6x\xE2\x81\xA9\xE2\x80\x8F\xD8\x9C",
                 "\\u2066x\\u2069\\u200f\\u061c"},
        // Cut first, by the name's own letters, so no escape is split.
        NameCase{"CutBeforeEscaping", std::string(59, 'a') + "\x1b\x1b",
                 std::string(59, 'a') + "\\x1b…"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AtomicFileTest, ErrorShowsTheNameEscaped) {
  const std::string message = WriteFileAtomically(dir_ / "нет" / "a\x1b[2Jb.csv", "x");
  EXPECT_NE(message.find("/нет/a\\x1b[2Jb.csv»"), std::string::npos) << message;
  EXPECT_EQ(message.find('\x1b'), std::string::npos) << message;
}

} // namespace
} // namespace rigel::io
