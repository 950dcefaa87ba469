#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace rigel::server {

// At most `limit` computations at once and `queue` waiting for a turn;
// one more is turned away at once, and a wait longer than `wait` too.
class Gate {
public:
  Gate(unsigned limit, unsigned queue) : limit_(limit), queue_(queue) {}

  bool Enter(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    if (active_ < limit_) {
      ++active_;
      return true;
    }
    if (waiting_ >= queue_)
      return false;
    ++waiting_;
    const bool turn = free_.wait_for(lock, wait, [&] { return active_ < limit_; });
    --waiting_;
    if (turn)
      ++active_;
    return turn;
  }

  void Leave() {
    {
      std::lock_guard lock(mutex_);
      --active_;
    }
    free_.notify_one();
  }

private:
  std::mutex mutex_;
  std::condition_variable free_;
  unsigned limit_, queue_;
  unsigned active_ = 0, waiting_ = 0;
};

} // namespace rigel::server
