// Byte-level input as spreadsheets and people write it, each with the rows
// it must yield.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/grades.h"
#include "tables/reader.h"
#include "tables/row_design.h"

namespace rigel::tables {
namespace {

struct Expected {
  std::size_t line;
  std::int32_t length, load;
  int grade; // list index
  int rows;
  std::vector<std::string> carried; // the columns passed through, in order
};

struct InputCase {
  const char* name;
  std::string bytes;
  ReadOptions options;
  char delimiter;
  std::vector<Expected> rows;
};

// Windows-1251 bytes of the few Cyrillic letters the cases use.
std::string Cp1251(const std::string& utf8) {
  static const std::string kFrom =
      "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя";
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += utf8[i++];
      continue;
    }
    const std::string letter = utf8.substr(i, 2);
    const std::size_t at = kFrom.find(letter);
    out += static_cast<char>(0xC0 + at / 2);
    i += 2;
  }
  return out;
}

const std::string kBom = "\xEF\xBB\xBF";
const std::string kNbsp = "\xC2\xA0";

std::vector<InputCase> Cases() {
  return {
      {"TableHeaderCommaLf",
       "length_cm,load_kn,grade,rows\n720,130,400,1\n600,500,300,2\n",
       {},
       ',',
       {{2, 720, 130, 5, 1, {}}, {3, 600, 500, 3, 2, {}}}},
      {"BomSemicolonCrlfRussianHeader",
       kBom + "Пролет, см;Нагрузка, кН/м;Марка бетона;Рядов\r\n720;130;150;2\r\n",
       {},
       ';',
       {{2, 720, 130, 0, 2, {}}}},
      {"Cp1251SepLineDecimalCommaMark",
       Cp1251("sep=;\r\nМарка;Длина, см;Нагрузка, кН/м\r\nБ-1;720,0;130\r\nБ-2;600;500,00\r\n"),
       {},
       ';',
       {{3, 720, 130, 5, 1, {"Б-1"}}, {4, 600, 500, 5, 1, {"Б-2"}}}},
      {"BomSepLineQuotedCrlfInside",
       kBom +
           "sep=,\r\nМарка,\"Длина, см\",\"Нагрузка, кН/м\"\r\n\"Б-1\r\n(ось 2)\",720,130\r\n"
           "Б-2,600,500\r\n",
       {},
       ',',
       {{3, 720, 130, 5, 1, {"Б-1\r\n(ось 2)"}}, {5, 600, 500, 5, 1, {"Б-2"}}}},
      {"Cp1251ForcedAndDelimiterGiven",
       Cp1251("Марка;Пролет, см;Нагрузка, кН/м\nБ-7;300;40\n"),
       {TextEncoding::Cp1251, ';'},
       ';',
       {{2, 300, 40, 5, 1, {"Б-7"}}}},
      {"TabUpperCaseCyrillicNoRows",
       "ДЛИНА, СМ\tНАГРУЗКА, КН/М\tМАРКА БЕТОНА\n720\t130\t200\n",
       {},
       '\t',
       {{2, 720, 130, 1, 1, {}}}},
      {"YoAndSpacesInHeader",
       "  Пролёт,см ;  нагрузка , кн/м\n 720 ; 130 \n",
       {},
       ';',
       {{2, 720, 130, 5, 1, {}}}},
      {"QuotedDelimiterNewlineAndQuote",
       "mark,length_cm,load_kn\n\"Б-1, угловая\nось 3\",720,130\n\"Б-\"\"2\"\"\",600,500\n",
       {},
       ',',
       {{2, 720, 130, 5, 1, {"Б-1, угловая\nось 3"}}, {4, 600, 500, 5, 1, {"Б-\"2\""}}}},
      {"QuotedRussianHeaderWithCommaDelimiter",
       "\"Пролет, см\",\"Нагрузка, кН/м\",Ряды\r\n\"1 200\",\"1,0\",2\r\n",
       {},
       ',',
       {{2, 1200, 1, 5, 2, {}}}},
      {"NoBreakSpaceThousands",
       "Пролет, см;Нагрузка, кН/м\n1" + kNbsp +
           "200;1 000\n1\xE2\x80\xAF"
           "000;5\n",
       {},
       ';',
       {{2, 1200, 1000, 5, 1, {}}, {3, 1000, 5, 5, 1, {}}}},
      {"ExtraColumnsKeptInPlace",
       "Этаж;Пролет, см;Комментарий;Нагрузка, кН/м;Ряды\n3;720;;130;2\n-1;120;у лестницы;1;1\n",
       {},
       ';',
       {{2, 720, 130, 5, 2, {"3", ""}}, {3, 120, 1, 5, 1, {"-1", "у лестницы"}}}},
      {"CrAloneAndNoFinalLineEnd",
       "length_cm,load_kn\r720,130\r1200,1000",
       {},
       ',',
       {{2, 720, 130, 5, 1, {}}, {3, 1200, 1000, 5, 1, {}}}},
      {"EmptyRowsAtTheEndDropped",
       "Пролет, см;Нагрузка, кН/м;Марка\r\n720;130;Б-1\r\n;;\r\n\r\n",
       {},
       ';',
       {{2, 720, 130, 5, 1, {"Б-1"}}}},
      {"EmptyGradeAndRowsCellsTakeDefaults",
       "length_cm,load_kn,grade,rows\n720,130,,\n",
       {},
       ',',
       {{2, 720, 130, 5, 1, {}}}},
      // Excel quotes a decimal comma under "sep=,", so the comma stays a delimiter.
      {"SepCommaWithQuotedDecimalCommas",
       "sep=,\r\nМарка,length_cm,load_kn\r\nБ-1,\"720,0\",\"1 000,00\"\r\n",
       {},
       ',',
       {{3, 720, 1000, 5, 1, {"Б-1"}}}},
      // One NUL in a cell is not UTF-16: the row is read, its bytes kept.
      {"NulInsideAMark",
       std::string("Марка;length_cm;load_kn\nБ") + '\0' + "-1;720;130\n",
       {},
       ';',
       {{2, 720, 130, 5, 1, {std::string("Б") + '\0' + "-1"}}}},
      // --delimiter overrides the line, which is then only skipped.
      {"BadSepLineUnderAGivenDelimiter",
       "sep=.\nlength_cm;load_kn\n720;130\n",
       {{}, ';'},
       ';',
       {{3, 720, 130, 5, 1, {}}}},
      {"TableResultColumnsNotCarried",
       "length_cm,load_kn,grade,rows,rejected_trials,height,error\n720,130,350,1,9,0.5,x\n",
       {},
       ',',
       {{2, 720, 130, 4, 1, {}}}},
  };
}

class InputDialects : public testing::TestWithParam<InputCase> {};

TEST_P(InputDialects, YieldsItsRows) {
  const InputCase& c = GetParam();
  const InputTable table = ReadInput(c.bytes, c.options);
  EXPECT_EQ(table.delimiter, c.delimiter);
  ASSERT_EQ(table.rows.size(), c.rows.size());
  for (std::size_t i = 0; i < c.rows.size(); ++i) {
    const Expected& e = c.rows[i];
    const RowDesign d = DesignRow(table.rows[i], table.columns, table.header.size(), {});
    EXPECT_TRUE(d.Ok()) << d.error;
    EXPECT_EQ(d.line, e.line);
    EXPECT_EQ(d.input.LengthCm, e.length);
    EXPECT_EQ(d.input.LoadKn, e.load);
    EXPECT_EQ(d.input.GradeIndex, e.grade);
    EXPECT_EQ(d.input.GradeText, kGradeItems[static_cast<std::size_t>(e.grade)]);
    EXPECT_EQ(d.twoRows, e.rows == 2);
    std::vector<std::string> carried;
    for (std::size_t f = 0; f < table.header.size(); ++f)
      if (table.columns.roles[f] == Role::Other)
        carried.push_back(table.rows[i].fields[f]);
    EXPECT_EQ(carried, e.carried);
  }
}

INSTANTIATE_TEST_SUITE_P(Batch, InputDialects, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

const char* const kUtf16 = "файл в UTF-16: сохраните его как UTF-8 или CSV";

// Text of Latin and Cyrillic letters as UTF-16, little- or big-endian,
// with or without a BOM.
std::string Utf16(const std::string& utf8, bool little, bool bom) {
  std::string out = bom ? (little ? "\xFF\xFE" : "\xFE\xFF") : "";
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    unsigned unit = c;
    if (c >= 0x80) { // two bytes: every letter the cases use
      unit = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
      ++i;
    }
    ++i;
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    out += little ? std::string{low, high} : std::string{high, low};
  }
  return out;
}

// Files the batch cannot start on at all.
struct UnreadableCase {
  const char* name;
  std::string bytes;
  ReadOptions options;
  const char* message;
};

class UnreadableFiles : public testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableFiles, NameTheProblem) {
  const UnreadableCase& c = GetParam();
  try {
    ReadInput(c.bytes, c.options);
    FAIL() << "read";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Batch, UnreadableFiles,
    testing::Values(
        UnreadableCase{"Empty", "", {}, "нет строки заголовка"},
        UnreadableCase{"OnlySepLine", "sep=;\r\n", {}, "нет строки заголовка"},
        UnreadableCase{
            "NoLoadColumn", "Пролет, см;Марка\n720;Б-1\n", {}, "нет столбца нагрузки"},
        UnreadableCase{"NoLengthColumn", "load_kn\n130\n", {}, "нет столбца длины"},
        UnreadableCase{"TwoLengthColumns", "length_cm;Длина, см;load_kn\n", {}, "два столбца"},
        UnreadableCase{"WrongDelimiterGiven",
                       "length_cm;load_kn\n720;130\n",
                       {{}, ','},
                       "нет столбца длины"},
        UnreadableCase{"ForcedUtf8NotUtf8",
                       "length_cm,load_kn\n\xC0\xE1,1\n",
                       {TextEncoding::Utf8, {}},
                       "не в кодировке UTF-8"},
        UnreadableCase{"StrayQuoteInHeader", "length_cm,lo\"ad_kn\n", {}, "кавычка"},
        // A "sep=" delimiter that would split numbers or quoting.
        UnreadableCase{"SepDigit", "sep=0\nlength_cm0load_kn\n", {}, "«sep=0» — разделителем"},
        UnreadableCase{
            "SepDot", "sep=.\r\nlength_cm.load_kn\r\n", {}, "«sep=.» — разделителем"},
        UnreadableCase{"SepMinus", "sep=-\nlength_cm-load_kn\n", {}, "«sep=-» — разделителем"},
        UnreadableCase{"SepPlus", "SEP=+\nlength_cm+load_kn\n", {}, "«sep=+» — разделителем"},
        UnreadableCase{
            "SepQuote", "sep=\"\nlength_cm,load_kn\n", {}, "«sep=\"» — разделителем"},
        UnreadableCase{"SepSpace", "sep= \nlength_cm load_kn\n", {}, "«sep= » (пробел)"},
        UnreadableCase{
            "SepNothing", "sep=\r\nlength_cm,load_kn\r\n", {}, "не указан разделитель"},
        UnreadableCase{"SepNothingAtTheEnd", "sep=", {}, "не указан разделитель"},
        UnreadableCase{"Utf16LeBom", Utf16("length_cm\tload_kn\r\n", true, true), {}, kUtf16},
        UnreadableCase{"Utf16BeBom", Utf16("length_cm\tload_kn\r\n", false, true), {}, kUtf16},
        UnreadableCase{
            "Utf16LeRussianTabs",
            Utf16("Марка\tПролет, см\tНагрузка, кН/м\r\nБ-1\t720\t130\r\n", true, false),
            {},
            kUtf16},
        UnreadableCase{"Utf16BeShort", Utf16("length_cm\n", false, false), {}, kUtf16},
        // Whatever encoding is asked for: none holds NULs so.
        UnreadableCase{"Utf16ForcedCp1251",
                       Utf16("length_cm;load_kn\n720;130\n", true, false),
                       {TextEncoding::Cp1251, {}},
                       kUtf16}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rigel::tables
