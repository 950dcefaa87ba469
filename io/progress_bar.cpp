#include "io/progress_bar.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace rigel::io {

void ProgressBar::Update(std::uint64_t done, bool force) {
  if (!on_)
    return;
  const auto now = Clock::now();
  if (!force && now - last_ < std::chrono::milliseconds(200))
    return;
  last_ = now;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  const auto rate = seconds > 0 ? static_cast<std::uint64_t>(done / seconds) : 0;
  std::string line = "\r";
  line.append(label_);
  line += ": " + std::to_string(total_ > 0 ? done * 100 / total_ : 100) + "% (" +
          std::to_string(done) + " из " + std::to_string(total_) + " строк, " +
          std::to_string(rate) + " строк/с)";
  // Pad over the tail of a longer earlier line.
  const std::size_t width = line.size();
  if (width < width_)
    line.append(width_ - width, ' ');
  width_ = std::max(width_, width);
  err_ << line << std::flush;
}

void ProgressBar::Finish(std::uint64_t done) {
  if (!on_)
    return;
  Update(done, true);
  err_ << '\n' << std::flush;
}

} // namespace rigel::io
