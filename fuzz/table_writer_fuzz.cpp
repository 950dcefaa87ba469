// The table's writer on small plans, with 1 to 4 threads and a sink that
// fails at a chosen byte: what reaches the output is always a prefix of
// the one-thread table, in order, and a failure is reported once, keeping
// whole rows only.
//
// Input: first length, lengths, first load (2 bytes), loads, grade pick,
// rows pick, threads, failure position (2 bytes, 0xffff none), errno pick,
// buffer size pick.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "commands/table/plan.h"
#include "fuzz/failing_output.h"
#include "io/output_sink.h"
#include "io/progress_bar.h"
#include "tables/table_writer.h"

namespace {

std::string Range(int from, int count, int lo, int hi) {
  from = lo + from % (hi - lo + 1);
  const int to = std::min(hi, from + count - 1);
  return std::to_string(from) + ":" + std::to_string(to);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 12)
    return 0;
  rigel::cli::TableOptions o;
  o.length = Range(data[0] * 5, 1 + data[1] % 4, 120, 1200);
  o.load = Range(data[2] | data[3] << 8, 1 + data[4] % 8, 1, 1000);
  constexpr const char* kGrades[] = {"all", "150", "200", "250", "300", "350", "400"};
  o.grade = kGrades[data[5] % 7];
  constexpr const char* kRows[] = {"all", "1", "2"};
  o.rows = kRows[data[6] % 3];
  const int threads = 1 + data[7] % 4;
  const std::size_t failAt = data[8] | static_cast<std::size_t>(data[9]) << 8;
  const int errnum = rigel::fuzz::OutputErrno(data[10]);
  const std::size_t bufferSize = 1 + data[11] * 16u;
  const rigel::tables::TablePlan plan = rigel::cli::PlanFrom(o);

  std::ostringstream reference, quiet;
  {
    rigel::io::StreamSink sink(reference);
    rigel::io::ProgressBar bar(quiet, false, 0);
    if (rigel::tables::TableWriter(plan, 1).Run(sink, quiet, bar) != 0)
      std::abort();
  }

  const bool fails = failAt != 0xFFFF;
  rigel::fuzz::FailingOutput buffer(fails ? failAt : SIZE_MAX, errnum, bufferSize);
  std::ostringstream err;
  rigel::io::BufferSink sink(buffer);
  rigel::io::ProgressBar bar(err, data[7] & 0x80, 1);
  const int code = rigel::tables::TableWriter(plan, threads).Run(sink, err, bar);

  const std::string& taken = buffer.Taken();
  if (reference.str().compare(0, taken.size(), taken) != 0)
    std::abort(); // rows out of order, lost or repeated
  const int failure = buffer.Error();
  if (failure == 0) {
    if (code != 0 || taken != reference.str())
      std::abort();
    return 0;
  }
  if (code != (failure == EPIPE ? 0 : 1))
    std::abort();
  const std::string message = err.str();
  const std::size_t at = message.find("rigel-cli: table: ");
  if ((failure == EPIPE) != (at == std::string::npos))
    std::abort();
  if (at != std::string::npos && message.find("rigel-cli: ", at + 1) != std::string::npos)
    std::abort(); // said twice
  const std::string kept = taken.substr(0, buffer.Kept());
  if (!kept.empty() && kept.back() != '\n')
    std::abort();
  return 0;
}
