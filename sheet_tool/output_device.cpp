#include "sheet_tool/output_device.h"

#include <cstddef>

namespace rigel::sheet_tool {

namespace {

constexpr std::size_t kPiece = std::size_t{1} << 16;

} // namespace

OutputDevice::OutputDevice(Sink sink) : sink_(std::move(sink)) {
  held_.reserve(kPiece);
  open(QIODevice::WriteOnly);
}

OutputDevice::~OutputDevice() = default;

bool OutputDevice::Flush() {
  if (!failed_ && !held_.empty() && !sink_(held_))
    failed_ = true;
  held_.clear();
  return !failed_;
}

qint64 OutputDevice::writeData(const char* data, qint64 size) {
  // After a failure the bytes are dropped but taken: a writer told of it
  // (libpng) prints its own English line before ours.
  if (!failed_) {
    held_.append(data, static_cast<std::size_t>(size));
    if (held_.size() >= kPiece)
      Flush();
  }
  return size;
}

} // namespace rigel::sheet_tool
