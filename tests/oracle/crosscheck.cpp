#include "crosscheck.h"

#include "oracle.h"

#include "commands/run_cli.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <tuple>

namespace rigel::oracle_check {

namespace {

const char* const kItems[6] = {"150", "200", "250", "300", "350", "400"};

struct OracleRun {
  oracle_result R{};
  explicit OracleRun(const Case& c) {
    oracle_input in{};
    in.length_cm = c.Length;
    in.load_kn = c.Load;
    in.grade_index = c.Grade;
    in.grade_text =
        c.Grade >= 0 ? kItems[c.Grade] : (c.TextGiven ? c.GradeText.c_str() : "400");
    in.two_rows = c.Rows == 2;
    in.separator = c.Separator.c_str();
    oracle_run(&in, &R);
  }
  ~OracleRun() { oracle_free(&R); }
  OracleRun(const OracleRun&) = delete;
  OracleRun& operator=(const OracleRun&) = delete;
};

std::string Bits(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g [%016llx]", v,
                static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(v)));
  return buf;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::string Diff(const std::string& field, const std::string& cli, const std::string& oracle) {
  return field + ": rigel-cli " + cli + ", oracle " + oracle;
}

struct Run {
  int Code = 0;
  std::string Out, Err;
};

Run RunTool(const Case& c, bool json) {
  std::ostringstream out, err;
  Run r;
  r.Code = rigel::cli::RunCli(CliArgs(c, json), out, err);
  r.Out = out.str();
  r.Err = err.str();
  return r;
}

std::string CompareDouble(const nlohmann::json& j, const char* key, double expected) {
  if (!j.contains(key) || !j[key].is_number())
    return Diff(key, "missing", Bits(expected));
  const double got = j[key].get<double>();
  if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(expected))
    return Diff(key, Bits(got), Bits(expected));
  return "";
}

std::string CompareInt(const nlohmann::json& j, const char* key, long long expected) {
  if (!j.contains(key) || !j[key].is_number_integer())
    return Diff(key, "missing", std::to_string(expected));
  const long long got = j[key].get<long long>();
  if (got != expected)
    return Diff(key, std::to_string(got), std::to_string(expected));
  return "";
}

std::string CompareLines(const std::vector<std::string>& got, const oracle_result& r) {
  for (size_t i = 0; i < 19; ++i) {
    const std::string want = r.lines[i];
    if (i >= got.size())
      return Diff("line " + std::to_string(i + 1), "missing", Quote(want));
    if (got[i] != want)
      return Diff("line " + std::to_string(i + 1), Quote(got[i]), Quote(want));
  }
  if (got.size() != 19)
    return Diff("line count", std::to_string(got.size()), "19");
  return "";
}

} // namespace

std::vector<std::string> CliArgs(const Case& c, bool json) {
  std::vector<std::string> a = {"report"};
  if (json)
    a.push_back("--json");
  a.push_back("--separator=" + c.Separator);
  // The = form keeps negative values from reading as options.
  a.push_back("--length=" + std::to_string(c.Length));
  a.push_back("--load=" + std::to_string(c.Load));
  if (c.Grade >= 0) {
    a.push_back("--grade=" + std::string(kItems[c.Grade]));
  } else if (c.TextGiven) {
    // Separate, since CLI11 reads an empty "--grade-text=" as no value.
    a.push_back("--grade-text");
    a.push_back(c.GradeText);
  }
  if (c.Rows != 0)
    a.push_back("--rows=" + std::to_string(c.Rows));
  return a;
}

std::string Describe(const Case& c, bool json) {
  std::string s =
      "length " + std::to_string(c.Length) + ", load " + std::to_string(c.Load) + ", grade ";
  if (c.Grade >= 0) {
    s += "item " + std::string(kItems[c.Grade]);
  } else {
    s += c.TextGiven ? "typed " + Quote(c.GradeText) : "default";
  }
  s += ", rows " + (c.Rows ? std::to_string(c.Rows) : std::string("default")) + ", separator " +
       Quote(c.Separator) + "\n  rigel-cli";
  for (const std::string& a : CliArgs(c, json))
    s += " " + a;
  return s;
}

std::string CompareJson(const Case& c) {
  const OracleRun o(c);
  const Run t = RunTool(c, true);
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(t.Out);
  } catch (const nlohmann::json::exception& e) {
    return Diff("json", Quote(t.Out) + " (" + e.what() + ")", "an object");
  }
  if (!j.is_object())
    return Diff("json", Quote(t.Out), "an object");

  if (o.R.error) {
    if (t.Code != 1)
      return Diff("exit code", std::to_string(t.Code), "1");
    if (!j.contains("error") || !j["error"].is_string())
      return Diff("error", Quote(t.Out), Quote(o.R.error_text));
    if (j["error"].get<std::string>() != o.R.error_text)
      return Diff("error", Quote(j["error"].get<std::string>()), Quote(o.R.error_text));
    if (j.size() != 1)
      return Diff("error object", Quote(t.Out), "only the error key");
    return "";
  }
  if (t.Code != 0)
    return Diff("exit code", std::to_string(t.Code) + " " + Quote(t.Out + t.Err), "0");

  const std::string grade_text =
      c.Grade >= 0 ? kItems[c.Grade] : (c.TextGiven ? c.GradeText : std::string("400"));
  std::string d;
  if (!(d = CompareInt(j, "length_cm", c.Length)).empty())
    return d;
  if (!(d = CompareInt(j, "load_kn", c.Load)).empty())
    return d;
  if (!(d = CompareInt(j, "grade_index", c.Grade)).empty())
    return d;
  if (!j.contains("grade_text") || !j["grade_text"].is_string() ||
      j["grade_text"].get<std::string>() != grade_text)
    return Diff("grade_text", j.contains("grade_text") ? j["grade_text"].dump() : "missing",
                Quote(grade_text));
  if (!(d = CompareInt(j, "rows", c.Rows == 2 ? 2 : 1)).empty())
    return d;
  if (!(d = CompareInt(j, "rejected_trials", o.R.rejected_trials)).empty())
    return d;

  const struct {
    const char* key;
    double value;
  } values[] = {
      {"height_add", o.R.height_add},
      {"stirrup_step", o.R.stirrup_step},
      {"rebar_offset", o.R.rebar_offset},
      {"moment", o.R.moment},
      {"height", o.R.height},
      {"width", o.R.width},
      {"volume", o.R.volume},
      {"steel_area", o.R.steel_area},
      {"shear", o.R.shear},
      {"step_force", o.R.step_force},
      {"shear_rest", o.R.shear_rest},
      {"step_force_req", o.R.step_force_req},
  };
  for (const auto& v : values)
    if (!(d = CompareDouble(j, v.key, v.value)).empty())
      return d;

  if (!j.contains("report") || !j["report"].is_array())
    return Diff("report", "missing", "19 lines");
  std::vector<std::string> lines;
  for (const auto& l : j["report"]) {
    if (!l.is_string())
      return Diff("report", l.dump(), "a text line");
    lines.push_back(l.get<std::string>());
  }
  return CompareLines(lines, o.R);
}

std::string CompareText(const Case& c) {
  const OracleRun o(c);
  const Run t = RunTool(c, false);
  if (o.R.error) {
    if (t.Code != 1)
      return Diff("exit code", std::to_string(t.Code), "1");
    const std::string want = std::string(o.R.error_text) + "\n";
    if (t.Err != want)
      return Diff("stderr", Quote(t.Err), Quote(want));
    if (!t.Out.empty())
      return Diff("stdout", Quote(t.Out), "empty");
    return "";
  }
  if (t.Code != 0)
    return Diff("exit code", std::to_string(t.Code) + " " + Quote(t.Err), "0");
  if (!t.Err.empty())
    return Diff("stderr", Quote(t.Err), "empty");
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < t.Out.size()) {
    const size_t end = t.Out.find('\n', start);
    if (end == std::string::npos)
      return Diff("output", "last line without a newline", "\\n");
    lines.push_back(t.Out.substr(start, end - start));
    start = end + 1;
  }
  return CompareLines(lines, o.R);
}

std::uint64_t Rng::Next() {
  // splitmix64
  std::uint64_t z = (State += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

int Rng::Between(int lo, int hi) {
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<long long>(hi) - lo) + 1;
  return static_cast<int>(lo + static_cast<long long>(Next() % span));
}

std::vector<Case> GradeVariants() {
  std::vector<Case> v;
  for (int i = 0; i < 6; ++i) {
    Case c;
    c.Grade = i;
    v.push_back(c);
  }
  for (const char* text : {"400", "500", "", "абв", "  300 ", "150,5"}) {
    Case c;
    c.TextGiven = true;
    c.GradeText = text;
    v.push_back(c);
  }
  v.push_back(Case{}); // neither option: the field's start-up "400"
  return v;
}

Case RandomCase(Rng& rng, bool outOfRange) {
  static const std::vector<Case> grades = GradeVariants();
  Case c = grades[rng.Next() % grades.size()];
  c.Length = rng.Between(120, 1200);
  c.Load = rng.Between(1, 1000);
  c.Rows = static_cast<int>(rng.Next() % 3); // default, one, two
  // Now and then another separator, one of them two bytes long in UTF-8.
  const std::uint64_t sep = rng.Next() % 50;
  if (sep == 0)
    c.Separator = ".";
  if (sep == 1)
    c.Separator = "٫";
  if (outOfRange && rng.Next() % 25 == 0) {
    // Either field, well outside or just outside its range.
    const int pick = static_cast<int>(rng.Next() % 4);
    if (pick == 0)
      c.Length = rng.Between(-5000, 119);
    if (pick == 1)
      c.Length = rng.Between(1201, 100000);
    if (pick == 2)
      c.Load = rng.Between(-5000, 0);
    if (pick == 3)
      c.Load = rng.Between(1001, 100000);
  }
  return c;
}

std::vector<Case> BoundaryGrid() {
  const int lengths[] = {INT_MIN, -1200, -1,   0,    1,    119,    120,
                         121,     720,   1199, 1200, 1201, INT_MAX};
  const int loads[] = {INT_MIN, -130, -1, 0, 1, 2, 130, 999, 1000, 1001, INT_MAX};
  std::vector<Case> cases;
  for (const Case& grade : GradeVariants())
    for (int rows : {1, 2})
      for (int length : lengths)
        for (int load : loads) {
          Case c = grade;
          c.Length = length;
          c.Load = load;
          c.Rows = rows;
          cases.push_back(c);
        }
  return cases;
}

std::vector<std::string> TableArgs(const TableRange& t) {
  auto range = [](int from, int to, int step) {
    return std::to_string(from) + ":" + std::to_string(to) + ":" + std::to_string(step);
  };
  return {"table",
          "--length",
          range(t.LengthFrom, t.LengthTo, t.LengthStep),
          "--load",
          range(t.LoadFrom, t.LoadTo, t.LoadStep),
          "--grade",
          t.Grade,
          "--rows",
          t.Rows,
          "--threads",
          std::to_string(t.Threads),
          "--no-progress"};
}

namespace {

std::vector<std::string> SplitCsv(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma == std::string::npos ? comma : comma - start));
    if (comma == std::string::npos)
      return fields;
    start = comma + 1;
  }
}

// The whole field must be the number; strtod rounds correctly, so the
// shortest round-trip text gives back the exact double.
bool ParseDouble(const std::string& s, double& v) {
  if (s.empty())
    return false;
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size();
}

bool ParseInt(const std::string& s, long long& v) {
  if (s.empty())
    return false;
  char* end = nullptr;
  v = std::strtoll(s.c_str(), &end, 10);
  return end == s.c_str() + s.size();
}

std::string TableCall(const TableRange& t) {
  std::string s = "rigel-cli";
  for (const std::string& a : TableArgs(t))
    s += " " + a;
  return s;
}

} // namespace

std::string CompareTable(const TableRange& t, long* rowsRead) {
  const std::string call = TableCall(t);
  std::ostringstream out, err;
  const int code = rigel::cli::RunCli(TableArgs(t), out, err);
  if (code != 0)
    return call + "\n  exit code: rigel-cli " + std::to_string(code) + " " + Quote(err.str()) +
           ", expected 0";

  // Every expected row, by its inputs, with how often it was seen.
  std::vector<int> grades, rows;
  for (int g = 0; g < 6; ++g)
    if (t.Grade == "all" || t.Grade == kItems[g])
      grades.push_back(g);
  for (int r : {1, 2})
    if (t.Rows == "all" || t.Rows == std::to_string(r))
      rows.push_back(r);
  std::map<std::tuple<int, int, int, int>, int> expected;
  for (long long l = t.LengthFrom; l <= t.LengthTo; l += t.LengthStep)
    for (long long q = t.LoadFrom; q <= t.LoadTo; q += t.LoadStep)
      for (int g : grades)
        for (int r : rows)
          expected[{static_cast<int>(l), static_cast<int>(q), g, r}] = 0;

  static const char* const kHeader =
      "length_cm,load_kn,grade,rows,rejected_trials,height,width,volume,moment,steel_area,"
      "bar_diameter,shear,stirrup_step,step_force,shear_rest,step_force_req";
  std::istringstream in(out.str());
  std::string line;
  if (!std::getline(in, line) || line != kHeader)
    return call + "\n  " + Diff("header", Quote(line), Quote(kHeader));

  long count = 0;
  while (std::getline(in, line)) {
    ++count;
    const std::string where =
        call + "\n  row " + std::to_string(count) + " " + Quote(line) + "\n  ";
    const std::vector<std::string> f = SplitCsv(line);
    if (f.size() != 16)
      return where + Diff("field count", std::to_string(f.size()), "16");
    long long l, q, r, trials;
    if (!ParseInt(f[0], l) || !ParseInt(f[1], q) || !ParseInt(f[3], r) ||
        !ParseInt(f[4], trials))
      return where + "unreadable inputs or trial count";
    int g = -1;
    for (int i = 0; i < 6; ++i)
      if (f[2] == kItems[i])
        g = i;
    const auto key =
        std::make_tuple(static_cast<int>(l), static_cast<int>(q), g, static_cast<int>(r));
    const auto it = expected.find(key);
    if (it == expected.end())
      return where + "a row the ranges do not ask for";
    if (++it->second > 1)
      return where + "the same inputs a second time";

    Case c;
    c.Length = static_cast<int>(l);
    c.Load = static_cast<int>(q);
    c.Grade = g;
    c.Rows = static_cast<int>(r);
    const OracleRun o(c);
    if (o.R.error)
      return where + "the oracle rejects these inputs";
    if (trials != o.R.rejected_trials)
      return where + Diff("rejected_trials", f[4], std::to_string(o.R.rejected_trials));
    const std::string bar = o.R.bar_diameter ? std::to_string(o.R.bar_diameter) : "";
    if (f[10] != bar)
      return where + Diff("bar_diameter", Quote(f[10]), Quote(bar));
    const struct {
      int column;
      const char* name;
      double value;
    } values[] = {
        {5, "height", o.R.height},
        {6, "width", o.R.width},
        {7, "volume", o.R.volume},
        {8, "moment", o.R.moment},
        {9, "steel_area", o.R.steel_area},
        {11, "shear", o.R.shear},
        {12, "stirrup_step", o.R.stirrup_step},
        {13, "step_force", o.R.step_force},
        {14, "shear_rest", o.R.shear_rest},
        {15, "step_force_req", o.R.step_force_req},
    };
    for (const auto& v : values) {
      double got;
      if (!ParseDouble(f[v.column], got))
        return where + Diff(v.name, Quote(f[v.column]), Bits(v.value));
      if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(v.value))
        return where + Diff(v.name, f[v.column] + " = " + Bits(got), Bits(v.value));
    }
  }
  for (const auto& [key, seen] : expected)
    if (seen == 0) {
      const auto& [l, q, g, r] = key;
      return call + "\n  missing row for length " + std::to_string(l) + ", load " +
             std::to_string(q) + ", grade " + kItems[g] + ", rows " + std::to_string(r);
    }
  if (rowsRead)
    *rowsRead = count;
  return "";
}

void CheckAll(const std::vector<Case>& cases, bool json, Tally& tally, size_t keep) {
  for (const Case& c : cases) {
    ++tally.Cases;
    if (c.Length < 120 || c.Length > 1200 || c.Load < 1 || c.Load > 1000)
      ++tally.Errors;
    const std::string d = json ? CompareJson(c) : CompareText(c);
    if (d.empty())
      continue;
    ++tally.Failures;
    if (tally.FirstFailures.size() < keep)
      tally.FirstFailures.push_back(Describe(c, json) + "\n  " + d);
  }
}

} // namespace rigel::oracle_check
