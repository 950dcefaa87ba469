#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace rigel::server {

// What one run of rigel-cli printed and how it ended.
struct CommandResult {
  int exitCode = -1;     // the process's exit code; -1 when it did not exit
  std::string out, err;  // standard output and standard error, whole
  bool timedOut = false; // killed at the deadline
  bool tooLarge = false; // killed: it printed more than allowed
};

// Runs the tool `program` with args in the folder cwd (its own process
// group, standard input empty), reading both outputs until it ends; past
// `limit` or `maxOutput` bytes the whole group is killed.
CommandResult RunCommand(const std::string& program, const std::vector<std::string>& args,
                         const std::string& cwd, std::chrono::milliseconds limit,
                         std::size_t maxOutput);

} // namespace rigel::server
