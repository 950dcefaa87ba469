// The batch command end to end, in-process: files in, CSV out, exit codes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tables/csv_tokens.h"
#include "tests/cli/cli_outcome.h"

namespace rigel::cli {
namespace {

using test_support::Outcome;

// A scratch folder of the test's own, removed with everything in it.
class BatchCommand : public testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/rigel-batch-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    for (const std::string& f : files_)
      std::remove(f.c_str());
    ::rmdir(dir_.c_str());
  }
  std::string Path(const std::string& name) {
    files_.push_back(dir_ + "/" + name);
    return files_.back();
  }
  std::string File(const std::string& name, const std::string& bytes) {
    const std::string path = Path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

private:
  std::string dir_;
  std::vector<std::string> files_;
};

// Every record as a map from header name to cell.
std::vector<std::map<std::string, std::string>> Records(const std::string& csv,
                                                        char delimiter = ',') {
  tables::CsvTokenizer tokens(csv, delimiter);
  tables::CsvRecord header, r;
  EXPECT_TRUE(tokens.Next(header));
  std::vector<std::map<std::string, std::string>> rows;
  while (tokens.Next(r)) {
    EXPECT_FALSE(r.strayQuote);
    EXPECT_EQ(r.fields.size(), header.fields.size());
    auto& row = rows.emplace_back();
    for (std::size_t i = 0; i < header.fields.size() && i < r.fields.size(); ++i)
      row[header.fields[i]] = r.fields[i];
  }
  return rows;
}

class BatchRoundTrip : public BatchCommand, public testing::WithParamInterface<const char*> {};

// The checks too: the batch works them out for the same exposure.
TEST_P(BatchRoundTrip, TableOutputComesBackWithTheSameResultsBitForBit) {
  const Outcome table =
      test_support::Cli({"table", "--length", "120:1200:97", "--load", "1:1000:111",
                         "--no-progress", "--with-checks", "--exposure", GetParam()});
  ASSERT_EQ(table.code, 0);
  const Outcome batch =
      test_support::Cli({"batch", File("table.csv", table.out), "--exposure", GetParam()});
  EXPECT_EQ(batch.code, 0) << batch.err;
  // Rows that fail detailing are counted, and designed all the same.
  EXPECT_TRUE(batch.err.starts_with("rigel-cli: batch: не проходят конструктивных проверок: "))
      << batch.err;
  EXPECT_TRUE(batch.err.ends_with(" из 1440\n")) << batch.err;
  // Same columns, same order, the error column last and empty.
  const std::string header = table.out.substr(0, table.out.find('\n'));
  EXPECT_EQ(batch.out.substr(0, batch.out.find('\n')), header + ",error");
  const auto want = Records(table.out);
  const auto got = Records(batch.out);
  ASSERT_EQ(got.size(), want.size());
  ASSERT_EQ(want.size(), 12u * 10u * 12u);
  for (std::size_t i = 0; i < want.size(); ++i) {
    for (const auto& [column, cell] : want[i])
      EXPECT_EQ(got[i].at(column), cell) << "row " << i << " column " << column;
    EXPECT_EQ(got[i].at("error"), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Exposures, BatchRoundTrip, testing::Values("indoor", "ground"));

TEST_F(BatchCommand, PlainTableGainsTheChecksBeforeTheError) {
  const Outcome table = test_support::Cli({"table", "--length", "720", "--load", "130"});
  const Outcome batch = test_support::Cli({"batch", File("table.csv", table.out)});
  ASSERT_EQ(batch.code, 0) << batch.err;
  const std::string header = table.out.substr(0, table.out.find('\n'));
  EXPECT_EQ(
      batch.out.substr(0, batch.out.find('\n')),
      header +
          ",bars_fit,rows_needed,centroid_depth_needed,reinforcement_ratio,stirrups_ok,error");
}

TEST_F(BatchCommand, MissingColumnsTakeTheDefaultsAndShowThem) {
  const std::string in = File("in.csv", "Марка;Пролет, см;Нагрузка, кН/м\nБ-1;720;130\n");
  const Outcome o =
      test_support::Cli({"batch", in, "--grade-default", "300", "--rows-default", "2"});
  ASSERT_EQ(o.code, 0) << o.err;
  const auto rows = Records(o.out);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("Марка"), "Б-1");
  EXPECT_EQ(rows[0].at("grade"), "300");
  EXPECT_EQ(rows[0].at("rows"), "2");
  const Outcome table = test_support::Cli(
      {"table", "--length", "720", "--load", "130", "--grade", "300", "--rows", "2"});
  const auto want = Records(table.out);
  for (const char* column : {"height", "steel_area", "stirrup_step", "step_force_req"})
    EXPECT_EQ(rows[0].at(column), want[0].at(column)) << column;
}

TEST_F(BatchCommand, SomeRowsFailedExitsOneAndKeepsEveryRowInOrder) {
  const std::string in = File(
      "in.csv", "Марка;Пролет, см;Нагрузка, кН/м\nБ-1;720;130\nБ-2;12,5;130\nБ-3;600;500\n");
  const Outcome o = test_support::Cli({"batch", in});
  EXPECT_EQ(o.code, 1);
  // Б-1 is designed, but its six 32 mm bars do not fit in one row.
  EXPECT_EQ(o.err, "rigel-cli: batch: не проходят конструктивных проверок: 1 из 3\n"
                   "rigel-cli: batch: не рассчитано строк: 1 из 3 (причины в столбце error)\n");
  const auto rows = Records(o.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].at("Марка"), "Б-1");
  EXPECT_EQ(rows[1].at("Марка"), "Б-2");
  EXPECT_EQ(rows[1].at("Пролет, см"), "12,5");
  EXPECT_EQ(rows[1].at("height"), "");
  EXPECT_EQ(rows[1].at("error"), "строка 3: длина «12,5» см — не целое число (расчет ведется в "
                                 "целых)");
  EXPECT_EQ(rows[2].at("Марка"), "Б-3");
  EXPECT_EQ(rows[2].at("error"), "");
  EXPECT_NE(rows[2].at("height"), "");
}

TEST_F(BatchCommand, ExcelDialect) {
  const std::string in = File("in.csv", "mark,length_cm,load_kn\n\"Б;1\",720,130\n");
  const Outcome o = test_support::Cli({"batch", in, "--excel"});
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.out,
            "\xEF\xBB\xBFmark;length_cm;load_kn;grade;rows;rejected_trials;height;width;volume;"
            "moment;steel_area;bar_diameter;shear;stirrup_step;step_force;shear_rest;"
            "step_force_req;bars_fit;rows_needed;centroid_depth_needed;reinforcement_ratio;"
            "stirrups_ok;error\r\n"
            "\"Б;1\";720;130;400;1;0;0,7154009692671812;0,3577004846335906;1,8424747685823206;"
            "840,294;4789,261726585889;32;466,83;0,25;172,02599999999998;219,43252396797274;"
            "171,3243221813609;0;2;0,048;0,021066763022777518;0;\r\n");
}

TEST_F(BatchCommand, OutputFileReplacedWholeAndStdoutLeftEmpty) {
  const std::string in = File("in.csv", "length_cm,load_kn\n720,130\n");
  const std::string out = File("out.csv", "old contents");
  const Outcome o = test_support::Cli({"batch", in, "-o", out});
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.out, "");
  EXPECT_TRUE(Read(out).starts_with("length_cm,load_kn,grade,rows,rejected_trials"));
}

struct UsageCase {
  const char* name;
  std::vector<std::string> args; // after "batch FILE"
  const char* message;
};

class BatchUsage : public BatchCommand, public testing::WithParamInterface<UsageCase> {};

TEST_P(BatchUsage, ExitsTwoBeforeWritingAnything) {
  const std::string out = Path("out.csv");
  std::vector<std::string> args = {"batch", File("in.csv", "length_cm,load_kn\n720,130\n"),
                                   "-o", out};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const Outcome o = test_support::Cli(args);
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_NE(o.err.find(GetParam().message), std::string::npos) << o.err;
  EXPECT_TRUE(o.err.starts_with("rigel-cli: ")) << o.err;
  EXPECT_EQ(Read(out), "");
}

INSTANTIATE_TEST_SUITE_P(
    Batch, BatchUsage,
    testing::Values(
        UsageCase{
            "GradeDefaultNotInList", {"--grade-default", "500"}, "--grade-default: «500»"},
        UsageCase{"RowsDefault", {"--rows-default", "3"}, "--rows-default: «3»"},
        UsageCase{"Encoding", {"--encoding", "koi8-r"}, "--encoding: «koi8-r»"},
        UsageCase{"Delimiter", {"--delimiter", "|"}, "--delimiter: «|»"},
        UsageCase{"Exposure", {"--exposure", "sea"}, "--exposure: «sea»"},
        UsageCase{"HeaderWithoutLength", {"--delimiter", ";"}, "нет столбца длины"},
        UsageCase{"SteelPrice", {"--by-code", "--steel-price", "0"}, "--steel-price: «0»"},
        UsageCase{"SteelPriceText",
                  {"--by-code", "--steel-price", "дорого"},
                  "--steel-price: «дорого»"},
        UsageCase{"ClassByCode", {"--by-code", "--class", "B45"}, "--class: «B45»"},
        UsageCase{"LoadFactorByCode", {"--by-code", "--load-factor", "-1"}, "--load-factor"}),
    [](const auto& info) { return std::string(info.param.name); });

// One row by the code against `design --json` with the same inputs and
// options: the batch's columns mean what design's figures do.
struct ByCodeCase {
  const char* name;
  const char* csv;                  // a header and one row
  std::vector<std::string> options; // given to both
  std::vector<std::string> design;  // design's own spelling of the row
  const char* note;                 // the row's error cell
};

class BatchByCode : public BatchCommand, public testing::WithParamInterface<ByCodeCase> {};

TEST_P(BatchByCode, RowIsWhatDesignGives) {
  const ByCodeCase& c = GetParam();
  std::vector<std::string> args = {"batch", File("in.csv", c.csv), "--by-code"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  const Outcome batch = test_support::Cli(args);
  ASSERT_EQ(batch.code, 0) << batch.err;
  std::vector<std::string> designArgs = {"design", "--json"};
  designArgs.insert(designArgs.end(), c.design.begin(), c.design.end());
  designArgs.insert(designArgs.end(), c.options.begin(), c.options.end());
  const Outcome design = test_support::Cli(designArgs);
  ASSERT_EQ(design.code, 0) << design.err;
  const nlohmann::json d = nlohmann::json::parse(design.out)["design"];
  const auto rows = Records(batch.out);
  ASSERT_EQ(rows.size(), 1u);
  const auto& row = rows[0];
  for (const char* key : {"b_mm", "h_mm", "bar_count", "bar_diameter_mm", "stirrup_legs",
                          "stirrup_diameter_mm", "stirrup_step_mm"})
    EXPECT_EQ(std::stod(row.at(key)), d[key].get<double>()) << key;
  EXPECT_EQ(row.at("bar_rows"), std::to_string(d["bars_per_row"].size()));
  ASSERT_EQ(c.design[0], "--length");
  const double beamM = std::stoi(c.design[1]) / 100.0;
  EXPECT_EQ(std::stod(row.at("concrete_m3")), d["concrete_m3_per_m"].get<double>() * beamM);
  EXPECT_EQ(std::stod(row.at("steel_kg")), d["steel_kg_per_m"].get<double>() * beamM);
  EXPECT_EQ(row.at("sp63_ok"), "1");
  EXPECT_EQ(row.at("error"), c.note);
  // The original method's results give way to the design's.
  EXPECT_EQ(row.count("height"), 0u);
  EXPECT_EQ(row.count("bars_fit"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Batch, BatchByCode,
    testing::Values(
        ByCodeCase{"GradeDefault",
                   "length_cm,load_kn\n720,130\n",
                   {},
                   {"--length", "720", "--load", "130", "--grade", "400"},
                   ""},
        ByCodeCase{"GradeAndRows",
                   "Пролет, см;Нагрузка, кН/м;Марка бетона;Рядов\n1 200;85,0;250;2\n",
                   {},
                   {"--length", "1200", "--load", "85", "--grade", "250"},
                   ""},
        ByCodeCase{"ClassColumnOverGrade",
                   "length_cm,load_kn,grade,class\n600,500,150,В35\n",
                   {"--steel", "A500"},
                   {"--length", "600", "--load", "500", "--class", "B35"},
                   ""},
        ByCodeCase{"EveryOption",
                   "length_cm,load_kn\n450,60\n",
                   {"--steel", "A500", "--stirrup-steel", "A240", "--long-term-share", "0,6",
                    "--load-factor", "1.2", "--no-self-weight", "--steel-price", "30",
                    "--exposure", "outdoor", "--class", "B25"},
                   {"--length", "450", "--load", "60"},
                   ""},
        // The row's load as the batch reads it: taken up to whole kN/m.
        ByCodeCase{"FractionalLoad",
                   "length_cm,load_kn\n450,\"42,5\"\n",
                   {},
                   {"--length", "450", "--load", "43", "--grade", "400"},
                   "нагрузка 42,5 округлена вверх до 43 кН/м"},
        ByCodeCase{"ShortSpanLightLoad",
                   "length_cm,load_kn\n120,1\n",
                   {},
                   {"--length", "120", "--load", "1", "--grade", "400"},
                   ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchCommand, ByCodeRowWithoutAPassingSectionIsNotDesigned) {
  const std::string in =
      File("in.csv", "mark,length_cm,load_kn\nA,1200,1000\nB,720,130\nC,5000,1\n");
  const Outcome o = test_support::Cli({"batch", in, "--by-code"});
  EXPECT_EQ(o.code, 1);
  // The totals are those of B alone, rounded as design prints them.
  EXPECT_EQ(o.err, "rigel-cli: batch: не проходят проверку по СП 63.13330.2018: 1 из 3\n"
                   "rigel-cli: batch: не рассчитано строк: 2 из 3 (причины в столбце error)\n"
                   "rigel-cli: batch: итого по списку: бетон 2,268 м³, сталь 260,9 кг\n");
  const auto rows = Records(o.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].at("sp63_ok"), "0");
  EXPECT_EQ(rows[0].at("b_mm"), "");
  EXPECT_EQ(rows[0].at("steel_kg"), "");
  // Which check fails closest, and for what section, as design says it.
  const Outcome design = test_support::Cli(
      {"design", "--length", "1200", "--load", "1000", "--grade", "400", "--separator", ","});
  ASSERT_EQ(design.code, 1);
  EXPECT_EQ(rows[0].at("error") + "\n", "строка 2: " + design.err);
  EXPECT_EQ(rows[1].at("b_mm"), "300");
  EXPECT_EQ(rows[1].at("concrete_m3"), "2.2680000000000002");
  EXPECT_EQ(rows[2].at("sp63_ok"), "");
  EXPECT_EQ(rows[2].at("error"), "строка 4: длина 5000 см — вне пределов 120…1200");
}

TEST_F(BatchCommand, ByCodeColumnsAfterTheInputsAndBackInAgain) {
  const std::string in = File("in.csv", "mark,length_cm,load_kn\nA,720,130\n");
  const std::string inputs = "mark,length_cm,load_kn,grade,rows,";
  const std::string design = "b_mm,h_mm,bar_count,bar_diameter_mm,bar_rows,stirrup_legs,"
                             "stirrup_diameter_mm,stirrup_step_mm,concrete_m3,steel_kg,sp63_ok";
  const Outcome alone = test_support::Cli({"batch", in, "--by-code"});
  ASSERT_EQ(alone.code, 0) << alone.err;
  EXPECT_EQ(alone.out.substr(0, alone.out.find('\n')), inputs + design + ",error");
  // With the check's columns the verdict is said once, in the design's.
  const Outcome both = test_support::Cli({"batch", in, "--by-code", "--with-sp63"});
  ASSERT_EQ(both.code, 0) << both.err;
  EXPECT_EQ(both.out.substr(0, both.out.find('\n')),
            inputs + design +
                ",sp63_bending_util,sp63_shear_util,sp63_crack_long_mm,sp63_crack_short_mm,"
                "sp63_deflection_mm,sp63_deflection_limit_mm,error");
  // An earlier output's design columns are computed anew, not carried.
  const Outcome again =
      test_support::Cli({"batch", File("out.csv", both.out), "--by-code", "--with-sp63"});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(again.out, both.out);
}

// The counts on stderr: detailing of the original method's sections, the
// code check of the check's columns or of the design by the code.
struct CountsCase {
  const char* name;
  std::vector<std::string> options;
  const char* err;
};

class BatchCounts : public BatchCommand, public testing::WithParamInterface<CountsCase> {};

TEST_P(BatchCounts, SampleTellsWhatFails) {
  std::vector<std::string> args = {"batch", RIGEL_SAMPLE_CSV};
  args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
  const Outcome o = test_support::Cli(args);
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(
    Batch, BatchCounts,
    testing::Values(
        CountsCase{
            "Plain", {}, "rigel-cli: batch: не проходят конструктивных проверок: 5 из 6\n"},
        CountsCase{"WithSp63",
                   {"--with-sp63"},
                   "rigel-cli: batch: не проходят конструктивных проверок: 5 из 6\n"
                   "rigel-cli: batch: не проходят проверку по СП 63.13330.2018: 6 из 6\n"},
        CountsCase{"WithSp63StrongerMaterials",
                   {"--with-sp63", "--class", "B40", "--steel", "A500"},
                   "rigel-cli: batch: не проходят конструктивных проверок: 5 из 6\n"
                   "rigel-cli: batch: не проходят проверку по СП 63.13330.2018: 6 из 6\n"},
        // Every section the code chooses passes, and its own detailing.
        CountsCase{"ByCode",
                   {"--by-code"},
                   "rigel-cli: batch: итого по списку: бетон 14,721 м³, сталь 1368,2 кг\n"},
        CountsCase{"ByCodeDearerSteel",
                   {"--by-code", "--steel-price", "100"},
                   "rigel-cli: batch: итого по списку: бетон 29,369 м³, сталь 821,1 кг\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The list's schedule is the sum of what `drawing --json` gives for each
// row's section, cell by cell, as the drawing rounds it; the concrete the
// sum of the drawings' concrete, by class.
struct ScheduleCase {
  const char* name;
  std::vector<std::string> options; // batch's; the materials go to drawing too
  bool byCode;
};

class BatchSchedule : public BatchCommand, public testing::WithParamInterface<ScheduleCase> {};

std::string Decimal(long long units, int decimals) {
  const long long scale = decimals == 1 ? 10 : 100;
  std::string frac = std::to_string(units % scale);
  frac.insert(0, static_cast<std::size_t>(decimals) - frac.size(), '0');
  return std::to_string(units / scale) + "." + frac;
}

TEST_P(BatchSchedule, SumsTheRowsDrawings) {
  const ScheduleCase& c = GetParam();
  std::vector<std::string> args = {"batch", RIGEL_SAMPLE_CSV, "--schedule"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  const Outcome batch = test_support::Cli(args);
  ASSERT_EQ(batch.code, 0) << batch.err;
  const std::size_t gap = batch.out.find("\n\n");
  ASSERT_NE(gap, std::string::npos);
  const auto rows = Records(batch.out.substr(0, gap + 1));
  ASSERT_EQ(rows.size(), 6u);

  std::vector<std::string> materials;
  for (std::size_t i = 0; i + 1 < c.options.size(); ++i)
    if (c.options[i] == "--steel" || c.options[i] == "--stirrup-steel" ||
        c.options[i] == "--class")
      materials.insert(materials.end(), {c.options[i], c.options[i + 1]});
  std::map<std::string, std::map<int, long long>> steel; // deci-kg
  std::map<std::string, long long> concrete;             // centi-m3
  for (const auto& row : rows) {
    std::vector<std::string> drawing = {"drawing",  "--json",
                                        "--length", row.at("Пролет, см"),
                                        "--load",   row.at("Нагрузка, кН/м"),
                                        "--grade",  row.at("Марка бетона"),
                                        "--rows",   row.at("Рядов")};
    drawing.insert(drawing.end(), materials.begin(), materials.end());
    if (c.byCode)
      drawing.insert(drawing.end(),
                     {"--section", row.at("b_mm") + "x" + row.at("h_mm"), "--bars",
                      row.at("bar_count") + "x" + row.at("bar_diameter_mm"), "--bar-rows",
                      row.at("bar_rows"), "--stirrups",
                      row.at("stirrup_legs") + "x" + row.at("stirrup_diameter_mm") + "@" +
                          row.at("stirrup_step_mm")});
    const Outcome d = test_support::Cli(drawing);
    ASSERT_EQ(d.code, 0) << d.err;
    const nlohmann::json j = nlohmann::json::parse(d.out);
    for (const auto& s : j["schedule"]["steels"])
      for (const auto& bar : s["bars"])
        steel[s["steel"]][bar["diameter_mm"]] +=
            std::llround(bar["mass_kg"].get<double>() * 10);
    concrete[j["concrete_class"]] += std::llround(j["concrete_m3"].get<double>() * 100);
  }
  std::string want = "material,diameter_mm,amount,unit\n";
  long long all = 0;
  for (const auto& [grade, cells] : steel) {
    long long total = 0;
    for (const auto& [d, deci] : cells) {
      want += grade + "," + std::to_string(d) + "," + Decimal(deci, 1) + ",кг\n";
      total += deci;
    }
    want += grade + ",итого," + Decimal(total, 1) + ",кг\n";
    all += total;
  }
  want += "сталь всего,," + Decimal(all, 1) + ",кг\n";
  long long allConcrete = 0;
  for (const auto& [grade, centi] : concrete) {
    want += "бетон " + grade + ",," + Decimal(centi, 2) + ",м³\n";
    allConcrete += centi;
  }
  want += "бетон всего,," + Decimal(allConcrete, 2) + ",м³\n";
  EXPECT_EQ(batch.out.substr(gap + 2), want);
}

INSTANTIATE_TEST_SUITE_P(
    Batch, BatchSchedule,
    testing::Values(ScheduleCase{"OriginalMethod", {}, false},
                    ScheduleCase{"OriginalMethodWithSteels",
                                 {"--steel", "A500", "--stirrup-steel", "A240"},
                                 false},
                    ScheduleCase{"ByCode", {"--by-code"}, true},
                    ScheduleCase{"ByCodeWithMaterials",
                                 {"--by-code", "--class", "B25", "--steel", "A500"},
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchCommand, UnreadableFileExitsTwo) {
  const Outcome o = test_support::Cli({"batch", "/nonexistent/crossbars.csv"});
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_TRUE(o.err.starts_with("rigel-cli: batch: не удалось открыть "
                                "«/nonexistent/crossbars.csv»: "))
      << o.err;
}

// A name that would drive the terminal is told, not obeyed: every message
// naming the input or an output escapes it.
TEST_F(BatchCommand, FileNamesInMessagesAreEscaped) {
  const std::string missing = "/nonexistent/a\x1b[31mb\xE2\x80\xAE.csv";
  const std::string in = File("in.csv", "length_cm,load_kn\n720,130\n");
  const std::string sep = File("sep\x07.csv", "sep=.\nlength_cm.load_kn\n");
  for (const auto& [args, shown] :
       std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"batch", missing}, "«/nonexistent/a\\x1b[31mb\\u202e.csv»"},
           {{"batch", sep}, "sep\\x07.csv: строка 1"},
           {{"batch", in, "-o", "/nonexistent/o\n.csv"}, "«/nonexistent/o\\n.csv»"},
           {{"batch", in, "--xlsx", "/nonexistent/\x1b]0;x\x07.xlsx"},
            "«/nonexistent/\\x1b]0;x\\x07.xlsx»"}}) {
    const Outcome o = test_support::Cli(args);
    EXPECT_NE(o.code, 0);
    EXPECT_NE(o.err.find(shown), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find_first_of("\x1b\x07"), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find("\xE2\x80\xAE"), std::string::npos) << o.err;
  }
}

} // namespace
} // namespace rigel::cli
