#pragma once

#include <limits>

// Every formula is evaluated in x87 extended precision and rounded to double
// on return; other long double formats would give other digits.
static_assert(std::numeric_limits<long double>::digits == 64,
              "rigel needs long double with the x87 64-bit significand");
static_assert(std::numeric_limits<double>::is_iec559, "rigel needs IEEE doubles");

namespace rigel {
using Extended = long double;
}
