/*
 * Runs one external command with a wall-clock deadline and a cap on its output, and collects its
 * standard output and standard error into a CommandResult. Both streams come back through
 * close-on-exec pipes held by Fd guards, so every early return closes them. The child is started
 * with posix_spawn in its own process group, with standard input from /dev/null. The parent polls
 * both read ends until both reach end of file, the deadline passes or the combined text grows past
 * maxOutput. In the last two cases it kills the whole group, and it then waits for the child.
 */
#include "server/command_runner.h"

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace rigel::server {

namespace {

// Closes a descriptor once, whatever path leaves the run.
struct Fd {
  // -1 marks an empty guard, and Close resets it to -1, so a later Close or the destructor does
  // nothing.
  int fd = -1;
  ~Fd() { Close(); }
  void Close() {
    if (fd >= 0)
      ::close(fd);
    fd = -1;
  }
};

bool MakePipe(Fd& readEnd, Fd& writeEnd) {
  int fds[2];
  // O_CLOEXEC keeps these ends out of any spawned program; the child gets only the dup2'd copies
  // on its standard output and error, which do not carry the flag.
  if (::pipe2(fds, O_CLOEXEC) != 0)
    return false;
  readEnd.fd = fds[0];
  writeEnd.fd = fds[1];
  return true;
}

} // namespace

CommandResult RunCommand(const std::string& program, const std::vector<std::string>& args,
                         const std::string& cwd, std::chrono::milliseconds limit,
                         std::size_t maxOutput) {
  CommandResult result;
  Fd outRead, outWrite, errRead, errWrite;
  if (!MakePipe(outRead, outWrite) || !MakePipe(errRead, errWrite)) {
    result.err = "не удалось создать канал для расчета";
    return result;
  }
  // posix_spawn needs a null-terminated array; the pointers point into program and args, which
  // live until the call returns.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outWrite.fd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errWrite.fd, STDERR_FILENO);
  posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Its own group, so a deadline kills rigel-sheet too; default signals, as
  // the server blocks the ones it waits for.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  // The mask and ignored dispositions are inherited through exec: without these, the child would
  // start with SIGINT and SIGTERM blocked and with SIGPIPE ignored, as the server sets them.
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                            POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // The parent's copies of the write ends must close before reading, otherwise read never sees end
  // of file while the parent itself still holds a writer.
  outWrite.Close();
  errWrite.Close();
  if (spawned != 0) {
    result.err = "не удалось запустить расчет";
    return result;
  }

  // One deadline covers the whole run, and each poll waits only for what is left: with a 30000 ms
  // limit and 29950 ms spent, it polls for 50 ms.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::array<char, 65536> buffer;
  while (outRead.fd >= 0 || errRead.fd >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      break;
    }
    std::array<pollfd, 2> polls{{{outRead.fd, POLLIN, 0}, {errRead.fd, POLLIN, 0}}};
    // On EINTR the loop goes round again and recomputes the time left.
    const int ready = ::poll(polls.data(), polls.size(), static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR)
      break;
    for (std::size_t i = 0; i < polls.size(); ++i) {
      // A closed stream keeps fd -1 and is skipped. A hang-up without data also sets revents, and
      // read then returns 0, which closes it.
      if (polls[i].fd < 0 || polls[i].revents == 0)
        continue;
      Fd& fd = i == 0 ? outRead : errRead;
      std::string& text = i == 0 ? result.out : result.err;
      const ssize_t n = ::read(fd.fd, buffer.data(), buffer.size());
      if (n > 0)
        text.append(buffer.data(), static_cast<std::size_t>(n));
      else if (n == 0 || errno != EINTR)
        fd.Close();
    }
    // Both streams count together and are checked after each round, so the kept text can pass
    // maxOutput by at most two buffers (128 KiB).
    if (result.out.size() + result.err.size() > maxOutput) {
      result.tooLarge = true;
      break;
    }
  }
  // The negative pid targets the process group made at spawn, so everything the tool started dies
  // with it.
  if (result.timedOut || result.tooLarge)
    ::kill(-pid, SIGKILL);
  int status = 0;
  // The child is reaped on every path after a successful spawn, retrying when a signal interrupts
  // the wait.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // exitCode stays -1 after a kill by a signal or by this function, so callers see only an exit
  // code the tool chose itself.
  if (WIFEXITED(status) && !result.timedOut && !result.tooLarge)
    result.exitCode = WEXITSTATUS(status);
  return result;
}

} // namespace rigel::server
