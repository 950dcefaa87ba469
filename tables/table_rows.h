#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/plan.h"

namespace rigel::tables {

// The table's first line: the columns FillBlock writes, in order.
inline constexpr std::string_view kTableHeader =
    "length_cm,load_kn,grade,rows,rejected_trials,height,width,volume,moment,steel_area,"
    "bar_diameter,shear,stirrup_step,step_force,shear_rest,step_force_req\n";

// The same with the detailing columns of --with-checks.
inline constexpr std::string_view kTableChecksHeader =
    "length_cm,load_kn,grade,rows,rejected_trials,height,width,volume,moment,steel_area,"
    "bar_diameter,shear,stirrup_step,step_force,shear_rest,step_force_req,"
    "bars_fit,rows_needed,centroid_depth_needed,reinforcement_ratio,stirrups_ok\n";

// A block's text, written in place: the buffer is sized for the longest rows.
struct Block {
  std::unique_ptr<char[]> data;
  std::size_t capacity = 0;
  std::size_t size = 0;
  std::size_t designs = 0;
};

// The few final steps a search ends with, each rendered once with its
// capacity: "0.25,172.026,". One per thread.
class StepTexts {
public:
  // Defined here so it inlines into FillBlock's loop, which calls it once a row.
  std::string_view Get(double step, double stepForce) {
    for (const Entry& e : entries_)
      if (std::memcmp(&e.step, &step, sizeof step) == 0)
        return e.text;
    std::array<char, 80> buf{};
    char* p = std::to_chars(buf.data(), buf.data() + 32, step).ptr;
    *p++ = ',';
    p = std::to_chars(p, p + 32, stepForce).ptr;
    *p++ = ',';
    entries_.push_back({step, std::string(buf.data(), p)});
    return entries_.back().text;
  }

private:
  struct Entry {
    double step;
    std::string text;
  };
  std::vector<Entry> entries_;
};

// The rows of the pairs [first, last) of the plan, in output order. Throws
// std::runtime_error when a design finds no section.
void FillBlock(const TablePlan& plan, std::size_t first, std::size_t last, Block& block,
               StepTexts& steps);

} // namespace rigel::tables
