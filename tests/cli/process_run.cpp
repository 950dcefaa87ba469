#include "tests/cli/process_run.h"

#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rigel::cli::test_support {

ProcessRun RunTool(const std::vector<std::string>& args, Stdout how, const std::string& file,
                   std::uint64_t limitBytes) {
  return WaitTool(StartTool(args, how, file, limitBytes));
}

Started StartTool(const std::vector<std::string>& args, Stdout how, const std::string& file,
                  std::uint64_t limitBytes, const std::vector<std::string>& env) {
  int errPipe[2], outPipe[2];
  if (::pipe(errPipe) != 0 || ::pipe(outPipe) != 0)
    std::abort();
  ::close(outPipe[0]); // before the fork: no reader anywhere, from the first byte
  const bool sheetTool = !args.empty() && args.front() == kSheetTool;
  const std::string cli = RIGEL_CLI_PATH;
  const std::string program =
      sheetTool ? cli.substr(0, cli.rfind('/') + 1) + "rigel-sheet" : cli;
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (std::size_t i = sheetTool ? 1 : 0; i < args.size(); ++i)
    argv.push_back(const_cast<char*>(args[i].c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(errPipe[1], 2);
    switch (how) {
    case Stdout::DevFull:
      ::dup2(::open("/dev/full", O_WRONLY), 1);
      break;
    case Stdout::Closed:
      ::close(1);
      break;
    case Stdout::ReaderGone:
      ::dup2(outPipe[1], 1);
      break;
    case Stdout::SizeLimit:
    case Stdout::File:
      ::dup2(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
      break;
    }
    if (how == Stdout::SizeLimit) {
      const rlimit limit{limitBytes, limitBytes};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The tool must stand these itself, not inherit them ignored.
    std::signal(SIGPIPE, SIG_DFL);
    std::signal(SIGXFSZ, SIG_DFL);
    // A background job starts with SIGINT ignored, which the tool keeps.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
    for (int fd = 3; fd < 64; ++fd)
      ::close(fd);
    for (const std::string& e : env)
      ::putenv(const_cast<char*>(e.c_str()));
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(errPipe[1]);
  ::close(outPipe[1]);
  return {pid, errPipe[0]};
}

ProcessRun WaitTool(Started started) {
  ProcessRun run;
  char buf[4096];
  for (ssize_t n; (n = ::read(started.errFd, buf, sizeof buf)) > 0;)
    run.err.append(buf, static_cast<std::size_t>(n));
  ::close(started.errFd);
  int status = 0;
  rusage usage{};
  ::wait4(started.pid, &status, 0, &usage);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  run.peakKb = static_cast<std::uint64_t>(usage.ru_maxrss);
  return run;
}

} // namespace rigel::cli::test_support
