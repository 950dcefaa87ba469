#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace rigel::tables {

enum class TextEncoding { Auto, Utf8, Cp1251 };

// A file the batch cannot read at all (not a bad row): exit 2.
class FileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Whether bytes are well-formed UTF-8 (no overlongs, no surrogates).
bool IsValidUtf8(std::string_view bytes);

// The file's text as UTF-8 without a BOM. Auto: a UTF-8 BOM or valid UTF-8
// means UTF-8, anything else is Windows-1251, the encoding Russian Excel
// saves "CSV" in. A forced UTF-8 that is not valid throws FileError.
std::string DecodeText(std::string_view bytes, TextEncoding encoding);

} // namespace rigel::tables
