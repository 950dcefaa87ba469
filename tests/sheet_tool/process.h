#pragma once

// Runs a program with an argument vector (no shell) and keeps its exit code
// and standard output; stdin from a file, and stderr into one, when given.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace rigel::sheet_tool::testing {

struct Ran {
  int Code = -1;
  std::string Out;
};

inline Ran RunProgram(std::vector<std::string> args, const std::string& stdinFile = {},
                      const std::string& stderrFile = {}) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0)
    return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  if (!stdinFile.empty())
    posix_spawn_file_actions_addopen(&actions, 0, stdinFile.c_str(), O_RDONLY, 0);
  if (!stderrFile.empty())
    posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  Ran ran;
  char buffer[65536];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    ran.Out.append(buffer, std::size_t(n));
  close(pipeFds[0]);
  if (spawned != 0)
    return ran;
  int status = 0;
  waitpid(pid, &status, 0);
  ran.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

} // namespace rigel::sheet_tool::testing
