#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "commands/run_cli.h"
#include "io/output_buffer.h"
#include "io/russian_help.h"

int main(int argc, char** argv) {
  rigel::io::PrepareStandardStreams();
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  rigel::io::OutputBuffer buffer(STDOUT_FILENO);
  const std::size_t columns = rigel::io::TerminalColumns(STDOUT_FILENO);
  std::ostream out(&buffer);
  const int code = rigel::cli::RunCli(args, out, std::cerr, columns);
  return rigel::io::FinishOutput(buffer, code, std::cerr);
}
