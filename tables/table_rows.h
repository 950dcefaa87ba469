#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/shortest_chars.h"
#include "tables/plan.h"

namespace rigel::tables {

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
    char* p = ShortestChars(buf.data(), step);
    *p++ = ',';
    p = ShortestChars(p, stepForce);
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
