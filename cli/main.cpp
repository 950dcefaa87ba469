#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/cli_main.h"
#include "cli/output_buffer.h"

int main(int argc, char** argv) {
  rigel::cli::PrepareStandardStreams();
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  rigel::cli::OutputBuffer buffer(STDOUT_FILENO);
  std::ostream out(&buffer);
  const int code = rigel::cli::RunCli(args, out, std::cerr);
  return rigel::cli::FinishOutput(buffer, code, std::cerr);
}
