#include "base/geometry.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace vorlix {
namespace {

TEST(Geometry, CentringUsesIntegerDivisionOfTheFullScreen) {
  EXPECT_EQ(centredOn({1280, 800}, {884, 365}).x, 198);
  EXPECT_EQ(centredOn({1280, 800}, {884, 365}).y, 217);   // 435 / 2
  EXPECT_EQ(centredOn({1920, 1080}, {407, 120}).x, 756);  // 1513 / 2
  EXPECT_EQ(centredOn({1920, 1080}, {407, 120}).y, 480);
  EXPECT_EQ(centredOn({300, 100}, {407, 120}).x, -53);  // a window wider than the screen
}

TEST(Geometry, LengthsAtADpiRoundAsMulDivDoes) {
  struct Case {
    int length, dpi, scaled;
  };
  const Case cases[] = {
      {884, 96, 884},       {884, 120, 1105}, {884, 144, 1326}, {884, 192, 1768},
      {365, 144, 548},  // 547.5: a half goes up
      {365, 120, 456},  // 456.25
      {3, 144, 5},          {1, 144, 2},      {7, 144, 11},     {5, 120, 6},
      {-12, 144, -18},      {-11, 144, -17},  // a half of a negative length goes down
      {-1, 144, -2},        {0, 192, 0},      {54, 72, 41},     {12, 168, 21},
      {40000, 480, 200000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(atDpi(c.length, c.dpi), c.scaled) << c.length << "@" << c.dpi;
  const Size size = atDpi(Size{884, 365}, 144);
  EXPECT_EQ(size.width, 1326);
  EXPECT_EQ(size.height, 548);
  const Point point = atDpi(Point{3, 54}, 120);
  EXPECT_EQ(point.x, 4);   // 3.75
  EXPECT_EQ(point.y, 68);  // 67.5
}

TEST(Geometry, CharactersStandWhereTheyStandAt96DpiScaled) {
  struct Case {
    std::vector<int> edges;
    int dpi;
    std::vector<int> advances;
  };
  const Case cases[] = {
      {{6, 12, 18}, 96, {6, 6, 6}},
      {{6, 12, 15}, 144, {9, 9, 5}},  // 9, 18, 22.5 -> 23
      {{3, 7, 11}, 144, {5, 6, 6}},   // 4.5 -> 5, 10.5 -> 11, 16.5 -> 17: no drift
      {{12, 24}, 192, {24, 24}},
      {{5, 5, 9}, 120, {6, 0, 5}},  // a character of no width keeps none
      {{}, 144, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(advancesAtDpi(c.edges, c.dpi), c.advances) << c.dpi;
  // The line's width is its width at 96 DPI, scaled.
  const std::vector<int> edges = {7, 13, 20, 24, 31, 38, 45, 49, 352};
  for (int dpi : {120, 144, 168, 192}) {
    int sum = 0;
    for (int advance : advancesAtDpi(edges, dpi)) sum += advance;
    EXPECT_EQ(sum, atDpi(352, dpi)) << dpi;
  }
}

TEST(Geometry, PercentIsClampedToTheBarsRange) {
  const long long in[] = {-5, 0, 1, 99, 100, 150, 40000, -2147483648LL};
  const int out[] = {0, 0, 1, 99, 100, 100, 100, 0};
  for (size_t i = 0; i < std::size(in); ++i) EXPECT_EQ(clampPercent(in[i]), out[i]) << in[i];
}

}  // namespace
}  // namespace vorlix
