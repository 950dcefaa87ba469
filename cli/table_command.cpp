#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <unistd.h>

#include "cli/commands.h"
#include "cli/usage_error.h"
#include "engine/bars.h"
#include "engine/fast_design.h"
#include "engine/grades.h"
#include "engine/spin_text.h"
#include "report/run.h"
#include "report/texts.h"

namespace rigel::cli {

namespace {

constexpr std::string_view kHeader =
    "length_cm,load_kn,grade,rows,rejected_trials,height,width,volume,moment,steel_area,"
    "bar_diameter,shear,stirrup_step,step_force,shear_rest,step_force_req\n";

constexpr int kMaxThreads = 256;
// Designs per block: big enough that handing blocks over costs nothing,
// small enough that the blocks in flight stay a few megabytes.
constexpr std::size_t kDesignsPerBlock = 2048;
// No row is longer: five integers and ten shortest doubles (24 characters
// at most each) with their commas.
constexpr std::size_t kMaxRowChars = 5 * 12 + 10 * 25 + 16;

struct TableOptions {
  std::string length;
  std::string load;
  std::string grade = "all";
  std::string rows = "all";
  std::optional<std::string> threads;
  bool progress = false;
  bool noProgress = false;
};

// FROM:TO[:STEP], inclusive, every value inside [lo, hi].
std::vector<std::int32_t> ParseRange(std::string_view option, const std::string& text, int lo,
                                     int hi) {
  const auto malformed = [&] {
    return UsageError(std::string(option) + ": «" + text +
                      "» — нужен диапазон ОТ:ДО[:ШАГ] из целых чисел, ОТ ≤ ДО, ШАГ ≥ 1");
  };
  std::vector<std::int32_t> parts;
  std::string_view rest = text;
  for (;;) {
    const std::size_t colon = rest.find(':');
    const auto value = ReadSpinInt(rest.substr(0, colon));
    if (!value || parts.size() == 3)
      throw malformed();
    parts.push_back(*value);
    if (colon == std::string_view::npos)
      break;
    rest.remove_prefix(colon + 1);
  }
  const std::int64_t from = parts[0];
  const std::int64_t to = parts.size() > 1 ? parts[1] : from;
  const std::int64_t step = parts.size() > 2 ? parts[2] : 1;
  if (from > to || step < 1)
    throw malformed();
  const std::int64_t last = from + (to - from) / step * step;
  if (from < lo)
    throw UsageError(std::string(option) + ": " + std::to_string(from) +
                     " меньше нижней границы " + std::to_string(lo));
  if (last > hi)
    throw UsageError(std::string(option) + ": " + std::to_string(last) +
                     " больше верхней границы " + std::to_string(hi));
  std::vector<std::int32_t> values;
  for (std::int64_t v = from; v <= last; v += step)
    values.push_back(static_cast<std::int32_t>(v));
  return values;
}

// Everything the table holds, in output order, with the per-choice inputs
// worked out once.
struct TablePlan {
  std::vector<std::int32_t> lengths;
  std::vector<std::int32_t> loads;
  std::vector<std::int32_t> grades; // list indices
  std::vector<double> strengths;    // Rb of each grade
  std::vector<int> rows;            // 1, 2
  std::vector<double> offsets;      // RebarOffset of each rows choice

  std::size_t Pairs() const { return lengths.size() * loads.size(); }
  std::size_t DesignsPerPair() const { return grades.size() * rows.size(); }
};

TablePlan PlanFrom(const TableOptions& o) {
  TablePlan plan;
  plan.lengths = ParseRange("--length", o.length, kMinLengthCm, kMaxLengthCm);
  plan.loads = ParseRange("--load", o.load, kMinLoadKn, kMaxLoadKn);
  if (o.grade == "all") {
    for (std::size_t i = 0; i < kGradeItems.size(); ++i)
      plan.grades.push_back(static_cast<std::int32_t>(i));
  } else if (const std::int32_t index = GradeItemIndex(o.grade); index >= 0) {
    plan.grades.push_back(index);
  } else {
    throw UsageError("--grade: «" + o.grade +
                     "» — нет в списке марок (150, 200, 250, 300, 350, 400) и не all");
  }
  for (const std::int32_t g : plan.grades)
    plan.strengths.push_back(ConcreteRb(g));
  if (o.rows == "1" || o.rows == "all")
    plan.rows.push_back(1);
  if (o.rows == "2" || o.rows == "all")
    plan.rows.push_back(2);
  if (plan.rows.empty())
    throw UsageError("--rows: «" + o.rows + "» — допустимо только 1, 2 или all");
  for (const int r : plan.rows) {
    TRigelState state;
    SetRows(state, r == 2);
    plan.offsets.push_back(state.RebarOffset);
  }
  return plan;
}

int ThreadCount(const std::optional<std::string>& text) {
  if (!text)
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const std::int32_t n = ParseIntOption("--threads", *text);
  if (n < 1 || n > kMaxThreads)
    throw UsageError("--threads: «" + *text + "» — нужно от 1 до " +
                     std::to_string(kMaxThreads));
  return n;
}

// Where the finished blocks go. Write returns false when nothing more can be
// written; Failure then says why, empty for a reader that went away.
class Sink {
public:
  virtual ~Sink() = default;
  virtual bool Write(const char* data, std::size_t size) = 0;
  virtual std::string Failure() const = 0;
};

// Straight to a file descriptor, bypassing the stream's buffer.
class FdSink final : public Sink {
public:
  explicit FdSink(int fd) : fd_(fd) {
    // A closed pipe must come back as EPIPE, not kill the process.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previous_);
  }
  ~FdSink() override { sigaction(SIGPIPE, &previous_, nullptr); }
  FdSink(const FdSink&) = delete;
  FdSink& operator=(const FdSink&) = delete;

  bool Write(const char* data, std::size_t size) override {
    while (size > 0) {
      const ssize_t n = ::write(fd_, data, size);
      if (n < 0) {
        if (errno == EINTR)
          continue;
        if (errno != EPIPE)
          failure_ = std::strerror(errno);
        return false;
      }
      data += n;
      size -= static_cast<std::size_t>(n);
    }
    return true;
  }
  std::string Failure() const override { return failure_; }

private:
  int fd_;
  struct sigaction previous_ {};
  std::string failure_;
};

class StreamSink final : public Sink {
public:
  explicit StreamSink(std::ostream& out) : out_(out) {}
  bool Write(const char* data, std::size_t size) override {
    out_.write(data, static_cast<std::streamsize>(size));
    return static_cast<bool>(out_);
  }
  std::string Failure() const override { return "поток вывода не принимает данные"; }

private:
  std::ostream& out_;
};

// A block's text, written in place: the buffer is sized for the longest rows.
struct Block {
  std::unique_ptr<char[]> data;
  std::size_t capacity = 0;
  std::size_t size = 0;
  std::size_t designs = 0;
};

char* PutInt(char* p, std::int64_t v) { return std::to_chars(p, p + 20, v).ptr; }
char* PutDouble(char* p, double v) { return std::to_chars(p, p + 32, v).ptr; }
char* PutText(char* p, std::string_view s) {
  std::memcpy(p, s.data(), s.size());
  return p + s.size();
}

// The few final steps a search ends with, each rendered once with its
// capacity: "0.25,172.026,".
class StepTexts {
public:
  std::string_view Get(double step, double stepForce) {
    for (const Entry& e : entries_)
      if (std::memcmp(&e.step, &step, sizeof step) == 0)
        return e.text;
    std::array<char, 80> buf{};
    char* p = PutDouble(buf.data(), step);
    *p++ = ',';
    p = PutDouble(p, stepForce);
    *p++ = ',';
    entries_.push_back({step, std::string(buf.data(), p)});
    return entries_.back().text;
  }

private:
  struct Entry {
    double step;
    std::string text;
  };
  std::vector<Entry> entries_;
};

// The rows of the pairs [first, last) of the plan, in output order.
void FillBlock(const TablePlan& plan, std::size_t first, std::size_t last, Block& block,
               StepTexts& steps) {
  const std::size_t designs = (last - first) * plan.DesignsPerPair();
  const std::size_t need = designs * kMaxRowChars;
  if (block.capacity < need) {
    block.data = std::make_unique_for_overwrite<char[]>(need);
    block.capacity = need;
  }
  char* p = block.data.get();
  for (std::size_t pair = first; pair < last; ++pair) {
    const std::int32_t L = plan.lengths[pair / plan.loads.size()];
    const std::int32_t q = plan.loads[pair % plan.loads.size()];
    const BeamLoad load = MakeBeamLoad(q, L);
    std::array<char, 64> moment{}, shear{};
    const std::string_view momentText(moment.data(),
                                      PutDouble(moment.data(), load.Moment) - moment.data());
    const std::string_view shearText(shear.data(),
                                     PutDouble(shear.data(), load.Shear) - shear.data());
    for (std::size_t g = 0; g < plan.grades.size(); ++g) {
      const double Rb = plan.strengths[g];
      // Both rows choices share the grade's root term.
      const Extended root = HeightRootTerm(load.Moment, Rb);
      for (std::size_t r = 0; r < plan.rows.size(); ++r) {
        const FastDesign d = DesignFast(load, Rb, root, plan.offsets[r]);
        if (d.Outcome != SearchOutcome::Accepted)
          throw std::runtime_error(std::string(texts::kNoSectionError));
        p = PutInt(p, L);
        *p++ = ',';
        p = PutInt(p, q);
        *p++ = ',';
        p = PutText(p, kGradeItems[static_cast<std::size_t>(plan.grades[g])]);
        *p++ = ',';
        p = PutInt(p, plan.rows[r]);
        *p++ = ',';
        p = PutInt(p, d.RejectedTrials);
        *p++ = ',';
        p = PutDouble(p, d.Height);
        *p++ = ',';
        p = PutDouble(p, d.Width);
        *p++ = ',';
        p = PutDouble(p, d.Volume);
        *p++ = ',';
        p = PutText(p, momentText);
        *p++ = ',';
        p = PutDouble(p, d.SteelArea);
        *p++ = ',';
        if (d.BarRow >= 0)
          p = PutInt(p, kBarAssortment[static_cast<std::size_t>(d.BarRow)].DiameterMm);
        *p++ = ',';
        p = PutText(p, shearText);
        *p++ = ',';
        p = PutText(p, steps.Get(d.StirrupStep, d.StepForce));
        p = PutDouble(p, d.ShearRest);
        *p++ = ',';
        p = PutDouble(p, d.StepForceReq);
        *p++ = '\n';
      }
    }
  }
  block.size = static_cast<std::size_t>(p - block.data.get());
  block.designs = designs;
}

// "\r" redraws of one status line on the error stream.
class ProgressBar {
public:
  ProgressBar(std::ostream& err, bool on, std::uint64_t total)
      : err_(err), on_(on), total_(total), start_(Clock::now()), last_(start_) {}

  void Update(std::uint64_t done, bool force = false) {
    if (!on_)
      return;
    const auto now = Clock::now();
    if (!force && now - last_ < std::chrono::milliseconds(200))
      return;
    last_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const auto rate = seconds > 0 ? static_cast<std::uint64_t>(done / seconds) : 0;
    std::string line = "\rтаблица: " + std::to_string(done * 100 / total_) + "% (" +
                       std::to_string(done) + " из " + std::to_string(total_) + " строк, " +
                       std::to_string(rate) + " строк/с)";
    // Pad over the tail of a longer earlier line.
    const std::size_t width = line.size();
    if (width < width_)
      line.append(width_ - width, ' ');
    width_ = std::max(width_, width);
    err_ << line << std::flush;
  }
  void Finish(std::uint64_t done) {
    if (!on_)
      return;
    Update(done, true);
    err_ << '\n' << std::flush;
  }

private:
  using Clock = std::chrono::steady_clock;
  std::ostream& err_;
  bool on_;
  std::uint64_t total_;
  Clock::time_point start_, last_;
  std::size_t width_ = 0;
};

// Workers fill blocks in any order into a window of slots; the caller's
// thread writes them out strictly in order. A worker may start block i only
// once block i - window has been written, so memory stays flat.
class TableWriter {
public:
  TableWriter(const TablePlan& plan, int threads)
      : plan_(plan),
        pairsPerBlock_(std::max<std::size_t>(1, kDesignsPerBlock / plan.DesignsPerPair())),
        blocks_((plan.Pairs() + pairsPerBlock_ - 1) / pairsPerBlock_),
        workers_(std::min<std::size_t>(static_cast<std::size_t>(threads), blocks_)),
        window_(workers_ + 4), slots_(window_) {}

  // 0 when every row was written or the reader went away, 1 on a failure.
  int Run(Sink& sink, std::ostream& err, ProgressBar& progress) {
    if (!sink.Write(kHeader.data(), kHeader.size()))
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

private:
  struct Slot {
    bool ready = false;
    Block block;
  };

  int Failed(const Sink& sink, std::ostream& err, ProgressBar& progress, std::uint64_t done) {
    progress.Finish(done);
    const std::string why = sink.Failure();
    if (why.empty())
      return 0; // the reader closed the pipe: nothing to say
    err << "rigel-cli: table: ошибка записи: " << why << '\n';
    return 1;
  }

  void Work() {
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

  const TablePlan& plan_;
  const std::size_t pairsPerBlock_;
  const std::size_t blocks_;
  const std::size_t workers_;
  const std::size_t window_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Slot> slots_;
  std::vector<Block> spare_;
  std::size_t claimed_ = 0; // blocks handed to workers
  std::size_t written_ = 0; // blocks the sink has taken
  bool stop_ = false;
  bool error_ = false;
  std::string errorText_;
};

// Every value is checked before the first byte is written.
int RunTable(const TableOptions& o, std::ostream& out, std::ostream& err) {
  const TablePlan plan = PlanFrom(o);
  const int threads = ThreadCount(o.threads);
  const bool showProgress =
      o.progress || (!o.noProgress && &err == &std::cerr && ::isatty(2) == 1);

  // The process's own stdout is written with write(2), anything else as a stream.
  std::unique_ptr<Sink> sink;
  if (&out == &std::cout) {
    out.flush();
    sink = std::make_unique<FdSink>(STDOUT_FILENO);
  } else {
    sink = std::make_unique<StreamSink>(out);
  }
  ProgressBar bar(err, showProgress,
                  static_cast<std::uint64_t>(plan.Pairs() * plan.DesignsPerPair()));
  TableWriter writer(plan, threads);
  return writer.Run(*sink, err, bar);
}

} // namespace

Command AddTableCommand(CLI::App& app) {
  auto o = std::make_shared<TableOptions>();
  CLI::App* sub = app.add_subcommand(
      "table", "таблица CSV: расчет для каждой длины, нагрузки, марки и рядов диапазонов");
  sub->add_option("--length", o->length, "длины балки, см: ОТ:ДО[:ШАГ] в пределах 120…1200")
      ->required()
      ->type_name("ОТ:ДО[:ШАГ]");
  sub->add_option("--load", o->load, "нагрузки, кН/м: ОТ:ДО[:ШАГ] в пределах 1…1000")
      ->required()
      ->type_name("ОТ:ДО[:ШАГ]");
  sub->add_option("--grade", o->grade, "марка бетона из списка или all (все шесть)")
      ->capture_default_str()
      ->type_name("МАРКА|all");
  sub->add_option("--rows", o->rows, "рядов арматуры: 1, 2 или all")
      ->capture_default_str()
      ->type_name("1|2|all");
  sub->add_option("--threads", o->threads, "число потоков (по умолчанию по числу ядер)")
      ->type_name("N");
  auto* progress = sub->add_flag("--progress", o->progress, "показывать ход расчета в stderr");
  auto* noProgress = sub->add_flag("--no-progress", o->noProgress,
                                   "не показывать ход расчета (по умолчанию он виден, "
                                   "только когда stderr — терминал)");
  progress->excludes(noProgress);

  return {sub, [o](std::ostream& out, std::ostream& err) { return RunTable(*o, out, err); }};
}

} // namespace rigel::cli
