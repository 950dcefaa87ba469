#pragma once

#include <string>
#include <string_view>

namespace rigel::cli::batch {

// The whole file, or standard input for "-"; FileError when it cannot be read.
std::string ReadAllBytes(const std::string& path);

// Writes data to a temporary file beside path and renames it into place, so
// a reader never sees half a file; FileError with the reason otherwise.
void ReplaceFile(const std::string& path, std::string_view data);

} // namespace rigel::cli::batch
