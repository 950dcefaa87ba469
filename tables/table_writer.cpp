#include "tables/table_writer.h"

#include <algorithm>
#include <exception>
#include <ostream>
#include <thread>

namespace rigel::tables {

namespace {

// Designs per block: big enough that handing blocks over costs nothing,
// small enough that the blocks in flight stay a few megabytes.
constexpr std::size_t kDesignsPerBlock = 2048;

// Blocks filled but not yet written, at most: bounded by their memory
// rather than by the threads, so a large --threads costs idle workers, not
// memory. A block holds at most 2048 rows of under 330 characters, so this
// is under 32 MB, and enough to keep 44 cores busy.
constexpr std::size_t kBlocksInFlight = 48;

} // namespace

TableWriter::TableWriter(const TablePlan& plan, int threads)
    : plan_(plan),
      pairsPerBlock_(std::max<std::size_t>(1, kDesignsPerBlock / plan.DesignsPerPair())),
      blocks_((plan.Pairs() + pairsPerBlock_ - 1) / pairsPerBlock_),
      workers_(std::min<std::size_t>(static_cast<std::size_t>(threads), blocks_)),
      window_(std::min(workers_ + 4, kBlocksInFlight)), slots_(window_) {}

int TableWriter::Run(io::Sink& sink, std::ostream& err, io::ProgressBar& progress) {
  const std::string_view header = plan_.withChecks ? kTableChecksHeader : kTableHeader;
  if (!sink.Write(header.data(), header.size()))
    return Failed(sink, err, progress, 0);

  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < workers_; ++i)
    threads.emplace_back([this] { Work(); });

  std::uint64_t done = 0;
  bool written = true;
  for (std::size_t next = 0; next < blocks_ && written; ++next) {
    Block block;
    {
      std::unique_lock lock(mutex_);
      Slot& slot = slots_[next % window_];
      changed_.wait(lock, [&] { return slot.ready || error_; });
      if (error_)
        break;
      block = std::move(slot.block);
      slot.ready = false;
    }
    written = sink.Write(block.data.get(), block.size);
    done += block.designs;
    {
      std::lock_guard lock(mutex_);
      written_ = next + 1;
      spare_.push_back(std::move(block));
    }
    changed_.notify_all();
    progress.Update(done);
  }
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  for (std::thread& t : threads)
    t.join();

  if (error_) {
    progress.Finish(done);
    err << "rigel-cli: table: " << errorText_ << '\n';
    return 1;
  }
  if (!written)
    return Failed(sink, err, progress, done);
  progress.Finish(done);
  return 0;
}

int TableWriter::Failed(const io::Sink& sink, std::ostream& err, io::ProgressBar& progress,
                        std::uint64_t done) {
  progress.Finish(done);
  const std::string why = sink.Failure();
  if (why.empty())
    return 0; // the reader closed the pipe: nothing to say
  err << "rigel-cli: table: ошибка записи: " << why << '\n';
  return 1;
}

void TableWriter::Work() {
  StepTexts steps;
  for (;;) {
    std::size_t index = 0;
    Block block;
    {
      std::unique_lock lock(mutex_);
      if (stop_ || error_ || claimed_ == blocks_)
        return;
      index = claimed_++;
      changed_.wait(lock, [&] { return stop_ || error_ || index < written_ + window_; });
      if (stop_ || error_)
        return;
      if (!spare_.empty()) {
        block = std::move(spare_.back());
        spare_.pop_back();
      }
    }
    try {
      const std::size_t first = index * pairsPerBlock_;
      FillBlock(plan_, first, std::min(first + pairsPerBlock_, plan_.Pairs()), block, steps);
    } catch (const std::exception& e) {
      std::lock_guard lock(mutex_);
      if (!error_)
        errorText_ = e.what();
      error_ = true;
    }
    {
      std::lock_guard lock(mutex_);
      Slot& slot = slots_[index % window_];
      slot.block = std::move(block);
      slot.ready = true;
    }
    changed_.notify_all();
  }
}

} // namespace rigel::tables
