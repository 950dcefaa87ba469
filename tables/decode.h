#pragma once

#include <string>
#include <string_view>

#include "io/file_error.h"

namespace rigel::tables {

enum class TextEncoding { Auto, Utf8, Cp1251 };

// A file the batch cannot read at all (not a bad row): exit 2.
using io::FileError;

// Whether bytes are well-formed UTF-8 (no overlongs, no surrogates).
bool IsValidUtf8(std::string_view bytes);

// Whether bytes begin with a UTF-8 BOM, and how many bytes of it a file in
// the requested encoding skips (none when Windows-1251 is asked for).
bool StartsWithBom(std::string_view bytes);
std::size_t BomSize(TextEncoding requested, bool bom);

// How many first bytes tell UTF-16 (see RefuseUtf16).
inline constexpr std::size_t kUtf16Probe = 64;

// Throws FileError when the file's first bytes (up to kUtf16Probe, fewer
// only for a shorter file) are UTF-16, as Excel saves "Unicode text": a
// BOM FF FE or FE FF, or NULs on one side of the byte pairs and none on the
// other (the high bytes of ASCII letters, tabs and line ends). Neither
// UTF-8 nor Windows-1251 text holds NULs so, and read as either the file
// would only fail later as a header without a length column.
void RefuseUtf16(std::string_view head);

// Utf8 or Cp1251 for the whole file: a UTF-8 BOM or valid UTF-8 means
// UTF-8, anything else Windows-1251 (the encoding Russian Excel saves "CSV"
// in); a BOM or a forced UTF-8 over bytes that are not valid throws
// FileError.
TextEncoding DecideEncoding(TextEncoding requested, bool bom, bool validUtf8);

// Windows-1251 bytes as UTF-8, after out's text.
void AppendCp1251(std::string& out, std::string_view bytes);

} // namespace rigel::tables
