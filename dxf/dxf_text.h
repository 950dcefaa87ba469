#pragma once

#include <string>
#include <string_view>

namespace rigel::dxf {

// A text as an R2000 file stores it for the code page ANSI_1251: the
// characters Windows-1251 has as its bytes, the diameter sign as the CAD
// code %%c, any other as \U+XXXX, which CAD programs read back. "%%" and "^"
// are escaped so that a text never turns into a control code; control
// characters become spaces.
std::string DxfText(std::string_view utf8);

} // namespace rigel::dxf
