#pragma once

namespace rigel::sheet_tool {

// rigel-sheet: designs in, sheets out. Exit codes as rigel-cli's: 0 done,
// 1 inputs out of range or the output could not be written, 2 usage error.
int RunSheetTool(int argc, char** argv);

} // namespace rigel::sheet_tool
