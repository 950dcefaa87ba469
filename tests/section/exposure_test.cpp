/*
 * Checks that each of the four exposures keeps its option name, parsed value, short title and
 * cover in agreement, and has a non-empty long title. One parameter row is given per exposure. It
 * also checks that parsing accepts only exact names, and that the error text and the joined list
 * give all four names in the same order.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "section/exposure.h"

namespace rigel::section {
namespace {

struct ExposureCase {
  Exposure where;
  std::string_view name, shortTitle;
  int coverMm;
};

// Lets gtest print a parameter by its option name in failure messages.
std::ostream& operator<<(std::ostream& os, const ExposureCase& c) { return os << c.name; }

class EachExposure : public ::testing::TestWithParam<ExposureCase> {};

// The option's value, the words the window and the help show, the cover of
// table 10.1: one row each, read back from the core's one list.
TEST_P(EachExposure, NameTitleAndCoverComeFromOneRow) {
  const ExposureCase& c = GetParam();
  EXPECT_EQ(ExposureName(c.where), c.name);
  EXPECT_EQ(ParseExposure(c.name), c.where);
  EXPECT_EQ(ExposureShortTitle(c.where), c.shortTitle);
  EXPECT_EQ(ExposureCoverMm(c.where), c.coverMm);
  EXPECT_FALSE(ExposureTitle(c.where).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Exposure, EachExposure,
    ::testing::Values(ExposureCase{Exposure::Indoor, "indoor", "помещение", 20},
                      ExposureCase{Exposure::Humid, "humid", "влажное помещение", 25},
                      ExposureCase{Exposure::Outdoor, "outdoor", "открытый воздух", 30},
                      ExposureCase{Exposure::Ground, "ground", "грунт", 40}));

TEST(Exposure, NamesAreMatchedExactly) {
  // A wrong case, a trailing space, an unknown word and a different phrase are all rejected, as is
  // the empty string.
  for (const std::string_view name : {"", "Indoor", "indoor ", "damp", "в грунте"})
    EXPECT_FALSE(ParseExposure(name).has_value()) << name;
}

TEST(Exposure, BadValueTextListsEveryName) {
  EXPECT_EQ(BadExposureText("damp"),
            "«damp» — допустимо только indoor, humid, outdoor или ground");
  // The list comes in the same order as the names in the error text above.
  EXPECT_EQ(ExposureNames("|", "|"), "indoor|humid|outdoor|ground");
}

} // namespace
} // namespace rigel::section
