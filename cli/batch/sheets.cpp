#include "cli/batch/sheets.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <optional>
#include <string_view>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/sheet_program.h"
#include "engine/grades.h"
#include "io/error_text.h"
#include "sheet/design_line.h"

extern char** environ;

namespace rigel::cli::batch {

using namespace io;
using namespace tables;

namespace {

constexpr std::array<std::string_view, 6> kMarkNames = {"марка", "маркабалки", "обозначение",
                                                        "mark",  "title",      "название"};

std::string DesignLine(const RowDesign& row, const std::optional<std::string>& title,
                       const std::string& exposure) {
  const TRigelInput input{row.lengthCm, row.loadKn, row.gradeIndex,
                          std::string(kGradeItems[static_cast<std::size_t>(row.gradeIndex)])};
  return sheet::SheetDesignJson(input, row.rows == 2, exposure, title) + '\n';
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// SIGPIPE ignored while it lives: a sheet program that stops reading comes
// back as a failed write and its exit status, not a killed rigel-cli.
class PipeSignalIgnored {
public:
  PipeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previous_);
  }
  ~PipeSignalIgnored() { sigaction(SIGPIPE, &previous_, nullptr); }
  PipeSignalIgnored(const PipeSignalIgnored&) = delete;
  PipeSignalIgnored& operator=(const PipeSignalIgnored&) = delete;

private:
  struct sigaction previous_ {};
};

} // namespace

std::optional<std::size_t> MarkColumn(const InputTable& input) {
  for (const std::string_view name : kMarkNames)
    for (std::size_t i = 0; i < input.header.size(); ++i)
      if (input.columns.roles[i] == Role::Other && FoldName(input.header[i]) == name)
        return i;
  return std::nullopt;
}

std::string WriteSheets(const std::string& program, const std::string& pdfPath,
                        const InputTable& input, const std::vector<RowDesign>& rows,
                        const std::string& exposure) {
  std::string lines;
  const std::optional<std::size_t> mark = MarkColumn(input);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (!rows[r].Ok())
      continue;
    std::optional<std::string> title;
    if (mark && *mark < input.rows[r].fields.size() && !input.rows[r].fields[*mark].empty())
      title = input.rows[r].fields[*mark];
    lines += DesignLine(rows[r], title, exposure);
  }
  if (lines.empty())
    return "нет ни одной рассчитанной строки для расчетных листов";

  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0)
    return "не удалось запустить " + Shortened(program) + ": " + SystemErrorText(errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  std::vector<std::string> args = {program, "--caller", "rigel-cli", "--designs",
                                   "-",     "-o",       pdfPath};
  std::vector<char*> argv = ArgvOf(args);
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[0]);
  if (spawned != 0) {
    ::close(fds[1]);
    return "не удалось запустить " + Shortened(program) + ": " + SystemErrorText(spawned);
  }
  {
    PipeSignalIgnored quiet;
    WriteAll(fds[1], lines); // a short write shows in the exit status
    ::close(fds[1]);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
    return {};
  return "расчетные листы не записаны (" + Shortened(program) + " завершилась с ошибкой)";
}

} // namespace rigel::cli::batch
