/*
 * Finds the sheet program next to the running executable and runs it as a child process. Its
 * standard input is either a pipe the request is written into or an already open file. Spawn
 * starts the child inside a block that holds signals and registers it in a slot with WatchChild.
 * Wait reaps it and releases that slot with ForgetChild, so every successful Spawn must be
 * followed by Wait. Exit statuses come back in shell style, and -1 means the child never started,
 * with the reason in the error string.
 */
#include "commands/sheet_program.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <iostream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "io/error_text.h"
#include "io/signal_cleanup.h"
#include "io/write_all.h"

extern char** environ;

namespace rigel::cli {

std::optional<std::string> SheetProgramPath() {
  char self[PATH_MAX];
  // readlink writes no terminating null, so the result is built from the explicit length n. A
  // value of n at or below zero covers both an error and an empty result.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0)
    return std::nullopt;
  const std::string exe(self, std::size_t(n));
  // Keeps the trailing slash: for /a/b/rigel-cli, dir is /a/b/. With no slash, rfind gives npos,
  // npos + 1 wraps to 0, and dir is empty.
  const std::string dir = exe.substr(0, exe.rfind('/') + 1);
  // The build-tree location is tried before the install location, and the first executable
  // candidate wins.
  for (const std::string& candidate :
       {dir + "rigel-sheet", dir + RIGEL_SHEET_FROM_BINDIR "/rigel-sheet"})
    if (access(candidate.c_str(), X_OK) == 0)
      return candidate;
  return std::nullopt;
}

std::vector<char*> ArgvOf(std::vector<std::string>& args) {
  std::vector<char*> argv;
  // The extra slot holds the terminating null pointer that execv and posix_spawn require.
  argv.reserve(args.size() + 1);
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

namespace {

// SIGPIPE ignored while it lives: a program that stops reading comes back
// as a failed write and its exit status, not a killed rigel-cli.
class PipeSignalIgnored {
public:
  PipeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // The previous action is saved so the destructor restores exactly what was in place before.
    sigaction(SIGPIPE, &ignore, &previous_);
  }
  ~PipeSignalIgnored() { sigaction(SIGPIPE, &previous_, nullptr); }
  PipeSignalIgnored(const PipeSignalIgnored&) = delete;
  PipeSignalIgnored& operator=(const PipeSignalIgnored&) = delete;

private:
  struct sigaction previous_ {};
};

} // namespace

namespace {

// Spawns the program with `in` as its standard input: its pid, or -1. A
// signal that ends rigel-cli ends it too (slot, for ForgetChild).
pid_t Spawn(std::vector<std::string>& args, int in, std::string& error, int& slot) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child receives the descriptor as its stdin. A dup2 copy does not carry the close-on-exec
  // flag, so it survives the exec.
  posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
  std::vector<char*> argv = ArgvOf(args);
  pid_t pid = 0;
  int spawned = 0;
  {
    // The child is given the mask from held.Before() rather than the one in force inside this
    // block. WatchChild runs inside the same block as the spawn.
    const io::SignalsHeld held;
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setsigmask(&attr, &held.Before());
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    spawned = posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    // A slot of -1 marks that nothing was registered, and callers call Wait only for a valid pid.
    slot = spawned == 0 ? io::WatchChild(pid) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    error = io::SystemErrorText(spawned);
    return -1;
  }
  return pid;
}

int Wait(pid_t pid, int slot) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  io::ForgetChild(slot);
  // Shell convention: a child killed by signal 15 gives 143.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

int RunWithInputFile(std::vector<std::string> args, int fd, std::string& error) {
  // The child's copy of the descriptor shares this offset, so rewinding here lets it read the file
  // from the start even after the file was written through this descriptor.
  if (::lseek(fd, 0, SEEK_SET) != 0) {
    error = io::SystemErrorText(errno);
    return -1;
  }
  int slot = -1;
  const pid_t pid = Spawn(args, fd, error, slot);
  return pid < 0 ? -1 : Wait(pid, slot);
}

int RunSheetProgram(const std::vector<std::string>& args, SheetInput request,
                    std::ostream& err) {
  const std::optional<std::string> program = SheetProgramPath();
  if (!program) {
    err << "rigel-cli: не найдена программа rigel-sheet рядом с rigel-cli\n";
    return kSheetProgramMissing;
  }
  std::vector<std::string> argv = {*program, "--caller", "rigel-cli"};
  argv.insert(argv.end(), args.begin(), args.end());
  // The program writes to our descriptors: what we hold goes out first.
  std::cout.flush();
  // The caller's err may be a different stream from std::cerr, so it is flushed as well.
  std::cerr.flush();
  err.flush();
  std::string error;
  // A non-negative Fd takes precedence over Text.
  const int code = request.Fd >= 0 ? RunWithInputFile(std::move(argv), request.Fd, error)
                                   : RunWithInput(std::move(argv), request.Text, error);
  if (code >= 0)
    return code;
  err << "rigel-cli: не удалось запустить " << io::ShownName(*program) << ": " << error << '\n';
  return kSheetProgramMissing;
}

int RunWithInput(std::vector<std::string> args, std::string_view input, std::string& error) {
  int fds[2];
  // O_CLOEXEC keeps the write end out of the child. Otherwise the child would hold a writer itself
  // and never see the end of its input.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    error = io::SystemErrorText(errno);
    return -1;
  }
  int slot = -1;
  const pid_t pid = Spawn(args, fds[0], error, slot);
  ::close(fds[0]);
  if (pid < 0) {
    ::close(fds[1]);
    return -1;
  }
  {
    // Scoped so that SIGPIPE is restored before waiting. Closing the write end is what tells the
    // child its input has ended.
    PipeSignalIgnored quiet;
    io::WriteAll(fds[1], input); // a short write shows in the exit status
    ::close(fds[1]);
  }
  return Wait(pid, slot);
}

} // namespace rigel::cli
