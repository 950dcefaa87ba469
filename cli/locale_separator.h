#pragma once

#include <string>

namespace rigel::cli {

// The decimal separator of the user's regional settings (LC_NUMERIC from the
// environment), read afresh at every call; the C library's own locale is
// restored before it returns.
std::string RegionalDecimalSeparator();

} // namespace rigel::cli
