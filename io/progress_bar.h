#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace rigel::io {

// "\r" redraws of one status line on the error stream, at most five a
// second unless forced; nothing at all when off.
class ProgressBar {
public:
  // The line starts with "label: ".
  ProgressBar(std::ostream& err, bool on, std::uint64_t total,
              std::string_view label = "таблица")
      : err_(err), on_(on), total_(total), label_(label), start_(Clock::now()), last_(start_) {}

  void Update(std::uint64_t done, bool force = false);
  // The last redraw and the end of its line.
  void Finish(std::uint64_t done);

private:
  using Clock = std::chrono::steady_clock;
  std::ostream& err_;
  bool on_;
  std::uint64_t total_;
  std::string_view label_;
  Clock::time_point start_, last_;
  std::size_t width_ = 0;
};

} // namespace rigel::io
