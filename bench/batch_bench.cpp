// The batch command over 10,000 crossbars as Russian Excel saves them
// (Windows-1251, ';', decimal comma, a mark column), read, designed and
// written as CSV into a sink that drops it, on one core.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include <unistd.h>

#include "commands/run_cli.h"
#include "engine/grades.h"
#include "report/run.h"

namespace {

constexpr int kRows = 10000;

class NullBuffer : public std::streambuf {
protected:
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// Uniform over the accepted inputs from a fixed seed; the header and the
// marks in Windows-1251 bytes ("Марка;Пролет, см;Нагрузка, кН/м;Марка бетона;Рядов").
std::string SampleFile() {
  std::string text = "\xCC\xE0\xF0\xEA\xE0;\xCF\xF0\xEE\xEB\xE5\xF2, \xF1\xEC;"
                     "\xCD\xE0\xE3\xF0\xF3\xE7\xEA\xE0, \xEA\xCD/\xEC;"
                     "\xCC\xE0\xF0\xEA\xE0 \xE1\xE5\xF2\xEE\xED\xE0;\xD0\xFF\xE4\xEE\xE2\r\n";
  std::uint64_t x = 0x9E3779B97F4A7C15ull;
  auto next = [&x](std::uint32_t n) {
    x = x * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::int32_t>((x >> 33) % n);
  };
  for (int i = 1; i <= kRows; ++i) {
    const int L = rigel::kMinLengthCm + next(rigel::kMaxLengthCm - rigel::kMinLengthCm + 1);
    const int q = rigel::kMinLoadKn + next(rigel::kMaxLoadKn - rigel::kMinLoadKn + 1);
    text += "\xC1-" + std::to_string(i) + ';' + std::to_string(L) + ';' + std::to_string(q) +
            ",0;" + std::string(rigel::kGradeItems[static_cast<std::size_t>(next(6))]) + ';' +
            std::to_string(1 + next(2)) + "\r\n";
  }
  return text;
}

void BM_Batch10000(benchmark::State& state) {
  char path[] = "/tmp/rigel-batch-bench-XXXXXX";
  const int fd = ::mkstemp(path);
  const std::string file = SampleFile();
  if (fd < 0 || ::write(fd, file.data(), file.size()) != static_cast<ssize_t>(file.size())) {
    state.SkipWithError("cannot write the sample file");
    return;
  }
  ::close(fd);
  const std::vector<std::string> args = {"batch", path};
  NullBuffer nullBuffer;
  std::ostream null(&nullBuffer);
  for (auto _ : state)
    if (rigel::cli::RunCli(args, null, null) != 0)
      state.SkipWithError("batch failed");
  state.SetItemsProcessed(state.iterations() * kRows);
  std::remove(path);
}
BENCHMARK(BM_Batch10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
