#include "base/geometry.h"

#include <gtest/gtest.h>

#include <iterator>

namespace vorlix {
namespace {

TEST(Geometry, CentringUsesIntegerDivisionOfTheFullScreen) {
  EXPECT_EQ(centredOn({1280, 800}, {884, 365}).x, 198);
  EXPECT_EQ(centredOn({1280, 800}, {884, 365}).y, 217);   // 435 / 2
  EXPECT_EQ(centredOn({1920, 1080}, {407, 120}).x, 756);  // 1513 / 2
  EXPECT_EQ(centredOn({1920, 1080}, {407, 120}).y, 480);
  EXPECT_EQ(centredOn({300, 100}, {407, 120}).x, -53);  // a window wider than the screen
}

TEST(Geometry, PercentIsClampedToTheBarsRange) {
  const long long in[] = {-5, 0, 1, 99, 100, 150, 40000, -2147483648LL};
  const int out[] = {0, 0, 1, 99, 100, 100, 100, 0};
  for (size_t i = 0; i < std::size(in); ++i) EXPECT_EQ(clampPercent(in[i]), out[i]) << in[i];
}

}  // namespace
}  // namespace vorlix
