#pragma once

#include <string>
#include <string_view>

namespace rigel::dxf {

// A text as an R2000 file stores it for the code page ANSI_1251: the
// characters Windows-1251 has as its bytes, the diameter sign as the CAD
// code %%c, any other of the Basic Multilingual Plane as \U+XXXX, which CAD
// programs read back; one past it (readers take four hex digits) as U+FFFD.
// "\", "%%" and "^" are escaped so that a text never turns into a control
// code; control characters become spaces, U+FFFE and U+FFFF are dropped.
std::string DxfText(std::string_view utf8);

} // namespace rigel::dxf
