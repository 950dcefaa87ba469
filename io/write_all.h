#pragma once

#include <string_view>

namespace rigel::io {

// Every byte of data to fd, going on after a signal or a short write: 0, or
// the errno of the write that failed (EIO for one that took nothing). A
// closed pipe is EPIPE only where the caller ignores SIGPIPE.
int WriteAll(int fd, std::string_view data);

} // namespace rigel::io
