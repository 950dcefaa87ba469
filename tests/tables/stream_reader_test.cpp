// The batch's input read a piece at a time: the records, the encoding and
// the limits must not depend on where the pieces of the file end.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "tables/input_check.h"
#include "tables/reader.h"

namespace rigel::tables {
namespace {

// A file of the given bytes, removed with the object.
class ScratchFile {
public:
  explicit ScratchFile(const std::string& bytes) {
    char name[] = "/tmp/rigel-stream-XXXXXX";
    fd_ = ::mkstemp(name);
    ::unlink(name);
    EXPECT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  ~ScratchFile() { ::close(fd_); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  int fd() const { return fd_; }

private:
  int fd_ = -1;
};

struct StreamCase {
  const char* name;
  std::string bytes;
};

const std::string kHeader = "Марка;Пролет, см;Нагрузка, кН/м\n";

std::vector<StreamCase> Cases() {
  return {
      {"Lf", kHeader + "Б-1;720;130\nБ-2;600;500\n"},
      {"CrlfAndBom", "\xEF\xBB\xBF" + std::string("Марка;Пролет, см;Нагрузка, кН/м\r\n") +
                         "Б-1;720;130\r\nБ-2;600;500\r\n"},
      {"LoneCr", "Марка;Пролет, см;Нагрузка, кН/м\rБ-1;720;130\rБ-2;600;500"},
      {"QuotedLineEnds", kHeader + "\"Б\r\n1\";720;130\n\"Б \"\"2\"\"\";\"600\";500\n\"\"\n"},
      {"StrayQuotes", kHeader + "Б-\"1;720;130\n\"Б-2\"x;600;500\n\"Б-3;450;42\nБ-4;300;10\n"},
      {"QuoteClosedLinesLater", kHeader + "\"Б-1;720;130\nБ-2\";600;500\nБ-3;450;42\n"},
      {"SepLine", "sep=;\r\n" + kHeader + "Б-1;720;130\n"},
      {"Windows1251",
       "\xCC\xE0\xF0\xEA\xE0;length_cm;load_kn\n\xC1-1;720;130\n\xC1-\x98;600;500\n"},
      {"EmptyRecordsAtTheEnd", kHeader + "Б-1;720;130\n;;\n\n;;\n"},
      {"HeaderOnly", kHeader},
  };
}

class PieceByPiece : public testing::TestWithParam<StreamCase> {};

// Pieces of 1, 2, 3 and 7 bytes cut every UTF-8 letter, CRLF and quote pair.
TEST_P(PieceByPiece, GivesTheRecordsOfTheWholeText) {
  const std::string& bytes = GetParam().bytes;
  const InputTable whole = ReadInput(bytes, {});
  for (const std::size_t piece : {1, 2, 3, 7, 4096}) {
    SCOPED_TRACE("piece " + std::to_string(piece));
    InputCheck check(TextEncoding::Auto);
    for (std::size_t at = 0; at < bytes.size(); at += piece)
      check.Feed(std::string_view(bytes).substr(at, piece));
    const TextEncoding encoding = check.Finish();

    ScratchFile file(bytes);
    TextSource source(file.fd(), piece);
    source.Seek(check.TextStart());
    RecordReader reader(source, encoding, {}, kMaxRecordBytes);
    EXPECT_EQ(reader.Head().delimiter, whole.delimiter);
    EXPECT_EQ(reader.Head().header, whole.header);
    std::vector<CsvRecord> records;
    for (CsvRecord r; reader.Next(r);)
      records.push_back(r);
    while (!records.empty() && DroppedAtEnd(records.back()))
      records.pop_back();
    ASSERT_EQ(records.size(), whole.rows.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].fields, whole.rows[i].fields) << "record " << i;
      EXPECT_EQ(records[i].line, whole.rows[i].line) << "record " << i;
      EXPECT_EQ(records[i].strayQuote, whole.rows[i].strayQuote) << "record " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, PieceByPiece, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct EncodingCase {
  const char* name;
  std::string bytes;
  TextEncoding requested;
  bool throws;
  TextEncoding decided;
};

std::string Utf16Be(const std::string& ascii) {
  std::string out;
  for (const char c : ascii)
    out += std::string{'\0', c};
  return out;
}

class EncodingByPieces : public testing::TestWithParam<EncodingCase> {};

// A sequence cut between pieces is neither refused nor let through.
TEST_P(EncodingByPieces, DecidesAsTheWholeFile) {
  const EncodingCase& c = GetParam();
  for (const std::size_t piece : {1, 2, 3, 5}) {
    SCOPED_TRACE("piece " + std::to_string(piece));
    const auto decide = [&] {
      InputCheck check(c.requested);
      for (std::size_t at = 0; at < c.bytes.size(); at += piece)
        check.Feed(std::string_view(c.bytes).substr(at, piece));
      return check.Finish();
    };
    if (c.throws) {
      EXPECT_THROW(decide(), FileError);
    } else {
      EXPECT_EQ(decide(), c.decided);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, EncodingByPieces,
    testing::Values(EncodingCase{"FourByteLetters", "a\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
                                 TextEncoding::Auto, false, TextEncoding::Utf8},
                    EncodingCase{"CyrillicPairs", "Марка", TextEncoding::Auto, false,
                                 TextEncoding::Utf8},
                    EncodingCase{"CutAtTheEnd", "Марка\xD0", TextEncoding::Auto, false,
                                 TextEncoding::Cp1251},
                    EncodingCase{"Overlong", "ab\xE0\x80\xAF", TextEncoding::Auto, false,
                                 TextEncoding::Cp1251},
                    EncodingCase{"BomThenInvalid", "\xEF\xBB\xBF\xC1-1", TextEncoding::Auto,
                                 true, TextEncoding::Auto},
                    EncodingCase{"ForcedUtf8Invalid", "\xC1-1", TextEncoding::Utf8, true,
                                 TextEncoding::Auto},
                    EncodingCase{"ForcedCp1251", "Марка", TextEncoding::Cp1251, false,
                                 TextEncoding::Cp1251},
                    // UTF-16 told however its first bytes come: a BOM cut in
                    // two, a probe shorter than the file or the whole file.
                    EncodingCase{"Utf16LeBom", std::string("\xFF\xFEl\0e\0n\0", 8),
                                 TextEncoding::Auto, true, TextEncoding::Auto},
                    EncodingCase{"Utf16BeNoBomLong", Utf16Be(std::string(100, 'x') + "\n"),
                                 TextEncoding::Auto, true, TextEncoding::Auto},
                    EncodingCase{"Utf16BeNoBomShort", Utf16Be("x\n"), TextEncoding::Utf8, true,
                                 TextEncoding::Auto},
                    // NULs on both sides of the pairs are no UTF-16 (/dev/zero).
                    EncodingCase{"NulsEverywhere", std::string(100, '\0'), TextEncoding::Auto,
                                 false, TextEncoding::Utf8}),
    [](const auto& info) { return std::string(info.param.name); });

// Without line ends the check stops at the limit, before more is read.
TEST(InputLimits, ALineLongerThanTheLimitStopsTheFirstPass) {
  InputCheck check(TextEncoding::Auto, 10);
  check.Feed("ab\r\n0123456789\n");
  EXPECT_THROW(check.Feed(std::string(11, '\0')), FileError);
}

// A UTF-16 file stops at its first piece, before its lines are looked at.
TEST(InputLimits, Utf16StopsTheFirstPassAtTheFirstPiece) {
  InputCheck check(TextEncoding::Auto, 10);
  EXPECT_THROW(check.Feed(Utf16Be(std::string(200, 'x'))), FileError);
}

TEST(InputLimits, AQuotedRecordLongerThanTheLimitIsRefused) {
  const std::string text = "length_cm,load_kn\n\"x\n" + std::string(64, 'y') + "\",1\n";
  TextSource source(text);
  RecordReader reader(source, TextEncoding::Utf8, {}, 32);
  CsvRecord r;
  EXPECT_THROW(reader.Next(r), FileError);
}

// A quote never closed is read to the end, as it always was, and then
// costs its one line, however far the end is.
TEST(InputLimits, AQuoteNeverClosedCostsOneLinePastTheLimit) {
  std::string text = "length_cm,load_kn\n\"x,1\n";
  for (int i = 0; i < 20; ++i)
    text += "y,2\n";
  TextSource source(text);
  RecordReader reader(source, TextEncoding::Utf8, {}, 32);
  CsvRecord r;
  ASSERT_TRUE(reader.Next(r));
  EXPECT_TRUE(r.strayQuote);
  EXPECT_EQ(r.fields, (std::vector<std::string>{"\"x", "1"}));
  ASSERT_TRUE(reader.Next(r));
  EXPECT_EQ(r.fields, (std::vector<std::string>{"y", "2"}));
  EXPECT_EQ(r.line, 3u);
}

} // namespace
} // namespace rigel::tables
