#pragma once

#include <string>

#include <signal.h>
#include <sys/types.h>

namespace rigel::io {

// What must not outlive the process when SIGINT, SIGTERM or SIGHUP ends it:
// temporary files, removed, and helper processes, sent the same signal and
// waited for (they remove their own). The handler, installed on first use
// for each of the three signals not ignored on entry, then lets the signal
// end the process as it would have (exit status 128 + signal). It only
// calls async-signal-safe functions on a fixed table of pre-allocated
// slots; a table that is full leaves the newcomer unguarded, never fails it.

// mkostemp(pattern, O_CLOEXEC) with the name in the table before any
// signal can see it; the descriptor, or -1 with errno. slot is the handle
// for ForgetTemporary (-1 when nothing was registered).
int CreateTemporary(std::string& pattern, int& slot);
// Once the name is gone (renamed or unlinked); -1 is ignored.
void ForgetTemporary(int slot);

// The three signals blocked in this thread while it lives, so none falls
// between making a file or a helper and putting it in the table (or, for a
// library's temporary, unlinking it). A helper is to start with Before(),
// not with them blocked.
class SignalsHeld {
public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;
  const sigset_t& Before() const { return saved_; }

private:
  sigset_t saved_;
};

// A helper process to pass the signal on to; the slot for ForgetChild.
int WatchChild(pid_t pid);
// Once it has been waited for; -1 is ignored.
void ForgetChild(int slot);

} // namespace rigel::io
