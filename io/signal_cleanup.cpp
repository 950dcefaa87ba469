#include "io/signal_cleanup.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rigel::io {

namespace {

constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};

// A slot is Free, Filling (being written, the handler passes it by) or
// Armed (the handler acts on it). The state is a lock-free atomic, so the
// handler reads it safely whatever it interrupted.
enum State : int { Free, Filling, Armed };
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<pid_t>::is_always_lock_free);

struct PathSlot {
  std::atomic<int> state{Free};
  char path[PATH_MAX];
};

struct ChildSlot {
  std::atomic<int> state{Free};
  std::atomic<pid_t> pid{0};
};

// Enough for every output of a batch and the library's files at once.
PathSlot gPaths[32];
ChildSlot gChildren[8];

void OnSignal(int sig) {
  // The helpers first: they remove their own temporaries before we go.
  for (ChildSlot& c : gChildren)
    if (c.state.load() == Armed)
      ::kill(c.pid.load(), sig);
  for (ChildSlot& c : gChildren)
    if (c.state.load() == Armed)
      while (::waitpid(c.pid.load(), nullptr, 0) < 0 && errno == EINTR) {
      }
  for (PathSlot& p : gPaths)
    if (p.state.load() == Armed)
      ::unlink(p.path);
  // Ended by the signal itself, as the caller expects: delivered once the
  // handler returns, the signal being blocked while it runs.
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

sigset_t Watched() {
  sigset_t set;
  sigemptyset(&set);
  for (const int sig : kSignals)
    sigaddset(&set, sig);
  return set;
}

void InstallOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const int sig : kSignals) {
      struct sigaction old {};
      if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
        continue; // nohup and background jobs keep what they asked for
      struct sigaction on {};
      on.sa_handler = OnSignal;
      on.sa_mask = Watched(); // one cleanup at a time
      on.sa_flags = SA_RESTART;
      sigaction(sig, &on, nullptr);
    }
  });
}

template <typename Slot, std::size_t N> int Claim(Slot (&slots)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    int expected = Free;
    if (slots[i].state.compare_exchange_strong(expected, Filling))
      return static_cast<int>(i);
  }
  return -1;
}

} // namespace

int CreateTemporary(std::string& pattern, int& slot) {
  InstallOnce();
  slot = Claim(gPaths);
  if (slot >= 0 && pattern.size() >= PATH_MAX) {
    gPaths[slot].state.store(Free);
    slot = -1;
  }
  const SignalsHeld held; // the name is armed before a signal can come
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  const int error = errno;
  if (slot >= 0) {
    if (fd >= 0) {
      std::memcpy(gPaths[slot].path, pattern.c_str(), pattern.size() + 1);
      gPaths[slot].state.store(Armed);
    } else {
      gPaths[slot].state.store(Free);
      slot = -1;
    }
  }
  errno = error;
  return fd;
}

void ForgetTemporary(int slot) {
  if (slot >= 0)
    gPaths[slot].state.store(Free);
}

SignalsHeld::SignalsHeld() {
  const sigset_t set = Watched();
  pthread_sigmask(SIG_BLOCK, &set, &saved_);
}

SignalsHeld::~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

int WatchChild(pid_t pid) {
  InstallOnce();
  const int slot = Claim(gChildren);
  if (slot >= 0) {
    gChildren[slot].pid.store(pid);
    gChildren[slot].state.store(Armed);
  }
  return slot;
}

void ForgetChild(int slot) {
  if (slot >= 0)
    gChildren[slot].state.store(Free);
}

} // namespace rigel::io
