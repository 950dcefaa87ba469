#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <QIODevice>

namespace rigel::sheet_tool {

// A write-only device over a function that takes every byte or fails, in
// pieces of 64 KB: the painters' many small writes become few. After a
// failure the rest is dropped unseen by the writer, which would tell of it
// in its own words; Failed() says the document is given up.
class OutputDevice final : public QIODevice {
public:
  using Sink = std::function<bool(std::string_view)>;
  explicit OutputDevice(Sink sink);
  ~OutputDevice() override;

  bool Flush(); // what is held, to the sink
  bool Failed() const { return failed_; }
  bool isSequential() const override { return true; }

protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override;

private:
  Sink sink_;
  std::string held_;
  bool failed_ = false;
};

} // namespace rigel::sheet_tool
