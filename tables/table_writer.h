#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

#include "io/output_sink.h"
#include "io/progress_bar.h"
#include "tables/plan.h"
#include "tables/table_rows.h"

namespace rigel::tables {

// Workers fill blocks in any order into a window of slots; the caller's
// thread writes them out strictly in order. A worker may start block i only
// once block i - window has been written, so memory stays flat.
class TableWriter {
public:
  TableWriter(const TablePlan& plan, int threads);

  // 0 when every row was written or the reader went away, 1 on a failure.
  int Run(io::Sink& sink, std::ostream& err, io::ProgressBar& progress);

private:
  struct Slot {
    bool ready = false;
    Block block;
  };

  int Failed(const io::Sink& sink, std::ostream& err, io::ProgressBar& progress,
             std::uint64_t done);
  void Work();

  const TablePlan& plan_;
  const std::size_t pairsPerBlock_;
  const std::size_t blocks_;
  const std::size_t workers_;
  const std::size_t window_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Slot> slots_;
  std::vector<Block> spare_;
  std::size_t claimed_ = 0; // blocks handed to workers
  std::size_t written_ = 0; // blocks the sink has taken
  bool stop_ = false;
  bool error_ = false;
  std::string errorText_;
};

} // namespace rigel::tables
