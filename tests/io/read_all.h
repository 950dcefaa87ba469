#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace rigel::cli::test_support {

// A file's whole content, bytes as they are.
inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

} // namespace rigel::cli::test_support
