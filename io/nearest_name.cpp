#include "io/nearest_name.h"

#include <algorithm>
#include <cstddef>

namespace rigel::io {

namespace {

// Byte by byte: a Cyrillic letter typed for a Latin one is two edits, and
// names are Latin anyway.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  const std::size_t n = a.size(), m = b.size();
  std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1));
  for (std::size_t i = 0; i <= n; ++i)
    d[i][0] = i;
  for (std::size_t j = 0; j <= m; ++j)
    d[0][j] = j;
  for (std::size_t i = 1; i <= n; ++i)
    for (std::size_t j = 1; j <= m; ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[n][m];
}

std::string_view WithoutDashes(std::string_view s) {
  while (s.starts_with('-'))
    s.remove_prefix(1);
  return s;
}

} // namespace

std::optional<std::string> NearestName(std::string_view typed,
                                       const std::vector<std::string>& known) {
  // A pasted paragraph is no name; it would only cost time.
  constexpr std::size_t kLongest = 64;
  const std::string_view word = WithoutDashes(typed);
  if (word.empty() || word.size() > kLongest)
    return std::nullopt;
  const std::size_t allowed = word.size() >= 5 ? 2 : word.size() >= 3 ? 1 : 0;
  std::optional<std::string> best;
  std::size_t bestDistance = allowed + 1;
  for (const std::string& name : known) {
    const std::string_view bare = WithoutDashes(name);
    std::size_t d = EditDistance(word, bare);
    if (word.size() >= 3 && bare.starts_with(word))
      d = std::min<std::size_t>(d, 1);
    if (d < bestDistance) {
      best = name;
      bestDistance = d;
    }
  }
  return best;
}

} // namespace rigel::io
