#pragma once

#include <stdexcept>

namespace rigel::io {

// A file that cannot be read or written as the command needs; the message,
// in Russian, names the file where it is the file's.
class FileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

} // namespace rigel::io
