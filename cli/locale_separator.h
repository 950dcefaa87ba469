#pragma once

#include <string>

namespace rigel::cli {

// The decimal separator of the user's regional settings (LC_NUMERIC from the
// environment), read once; the C library's own locale is left as it was.
std::string RegionalDecimalSeparator();

} // namespace rigel::cli
