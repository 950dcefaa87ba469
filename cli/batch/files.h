#pragma once

#include <string>
#include <string_view>

namespace rigel::cli::batch {

// The whole file, or standard input for "-"; FileError when it cannot be read.
std::string ReadAllBytes(const std::string& path);

} // namespace rigel::cli::batch
