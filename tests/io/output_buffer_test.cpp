#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "io/output_buffer.h"
#include "tests/io/read_all.h"

namespace rigel::io {
namespace {

namespace fs = std::filesystem;

using cli::test_support::ReadAll;

// A file that already holds 1000 bytes, opened the way `>>` opens it, and
// a 1500-byte size limit: the failed output must leave the old bytes and
// cut only what it added itself.
class AppendUnderLimit : public ::testing::Test {
protected:
  void SetUp() override {
    char name[] = "/tmp/rigel-buffer-XXXXXX";
    const int fd = ::mkstemp(name);
    ASSERT_GE(fd, 0);
    ::close(fd);
    path_ = name;
    std::ofstream(path_) << old_;
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND);
    std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = 1500;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  void TearDown() override {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    if (fd_ >= 0)
      ::close(fd_);
    fs::remove(path_);
  }

  const std::string old_ = std::string(999, 'o') + "\n";
  const std::string row_ = std::string(63, 'r') + "\n"; // 7 fit, the 8th is cut
  fs::path path_;
  int fd_ = -1;
  rlimit saved_{};
};

TEST_F(AppendUnderLimit, RowsKeepEveryCompleteRow) {
  OutputBuffer buffer(fd_, 100); // rows span buffer fills
  buffer.KeepCompleteLines();
  std::ostream out(&buffer);
  for (int i = 0; i < 20; ++i)
    out << row_;
  out.flush();
  EXPECT_EQ(buffer.Error(), EFBIG);
  std::string expected = old_;
  for (int i = 0; i < 7; ++i)
    expected += row_;
  EXPECT_EQ(ReadAll(path_), expected);
}

TEST_F(AppendUnderLimit, OtherOutputIsCutToNothing) {
  OutputBuffer buffer(fd_, 100);
  std::ostream out(&buffer);
  for (int i = 0; i < 20; ++i)
    out << row_;
  out.flush();
  EXPECT_EQ(buffer.Error(), EFBIG);
  EXPECT_FALSE(out.good());
  EXPECT_EQ(ReadAll(path_), old_);
}

} // namespace
} // namespace rigel::io
