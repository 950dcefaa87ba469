#pragma once

#include "io/output_buffer.h"

namespace rigel::sheet_tool {

// rigel-sheet: designs in, sheets out. Exit codes as rigel-cli's: 0 done,
// 1 inputs out of range or the output could not be written, 2 usage error.
// The help and a PDF asked for on standard output go through out, whose
// failure is told as rigel-cli tells it.
int RunSheetTool(int argc, char** argv, io::OutputBuffer& out);

} // namespace rigel::sheet_tool
