// What a spin field's text reads as when the user types or pastes anything.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/spin_text.h"

namespace rigel {
namespace {

struct SpinCase {
  const char* name;
  std::string text;
  std::optional<std::int32_t> value; // nullopt: the field counts as 0
};

class HostileSpinText : public ::testing::TestWithParam<SpinCase> {};

TEST_P(HostileSpinText, ReadsAsTheIntegerOrAsNothing) {
  EXPECT_EQ(ReadSpinInt(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HostileSpinText,
    ::testing::Values(
        SpinCase{"PlusAlone", "+", std::nullopt}, SpinCase{"MinusAlone", "-", std::nullopt},
        SpinCase{"SignsOnly", "+-+-", std::nullopt},
        SpinCase{"PlusMinusFive", "+-5", std::nullopt},
        SpinCase{"MinusPlusFive", "-+5", std::nullopt},
        SpinCase{"DoubleMinus", "--5", std::nullopt},
        SpinCase{"TrailingSign", "5-", std::nullopt},
        SpinCase{"Int32Max", "2147483647", 2147483647},
        SpinCase{"PastInt32Max", "2147483648", std::nullopt},
        SpinCase{"Int32Min", "-2147483648", INT32_MIN},
        SpinCase{"PastInt32Min", "-2147483649", std::nullopt},
        SpinCase{"PlusInt32Max", "+2147483647", 2147483647},
        // Wraps to a small number if the overflow check came after the
        // multiplication by ten in 64 bits.
        SpinCase{"PastInt64", "18446744073709551621", std::nullopt},
        SpinCase{"LeadingZerosStillFit", std::string(5000, '0') + "720", 720},
        SpinCase{"VeryLongDigits", std::string(100000, '9'), std::nullopt},
        SpinCase{"MinusZero", "-0", 0}, SpinCase{"ArabicIndicThree", "\u0663", std::nullopt},
        SpinCase{"FullwidthFive", "\uff15", std::nullopt},
        SpinCase{"FullwidthAfterDigit", "7\uff12", std::nullopt},
        SpinCase{"DecimalComma", "1,5", std::nullopt},
        SpinCase{"DecimalPoint", "1.5", std::nullopt},
        SpinCase{"SeparatorAlone", ",", std::nullopt},
        SpinCase{"LeadingSpace", " 720", std::nullopt},
        SpinCase{"TrailingSpace", "720 ", std::nullopt},
        SpinCase{"InnerSpace", "7 20", std::nullopt},
        SpinCase{"NoBreakSpace", "720\u00a0", std::nullopt},
        SpinCase{"Exponent", "1e3", std::nullopt}, SpinCase{"Hex", "0x10", std::nullopt},
        SpinCase{"EmbeddedNul",
                 std::string("72\0"
                             "0",
                             4),
                 std::nullopt},
        SpinCase{"HighByte", "72\xff", std::nullopt}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace rigel
