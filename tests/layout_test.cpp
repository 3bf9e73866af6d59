#include "app/layout.h"

#include <gtest/gtest.h>

namespace vorlix {
namespace {

TEST(Layout, ResultListFollowsTheClientArea) {
  struct Case { Size client; Size list; };
  const Case cases[] = {
      {{868, 326}, {860, 246}},         // the window as created
      {{100, 60}, {92, 0}},             // too low for any row
      {{0, 0}, {0, 0}},                 // minimised
      {{5, 79}, {0, 0}},
      {{40000, 40000}, {32627, 32627}},  // list views cannot go beyond this
      {{32635, 32707}, {32627, 32627}},
      {{32634, 32706}, {32626, 32626}},
  };
  for (const auto& c : cases) {
    const Size got = resultListSize(c.client);
    EXPECT_EQ(got.width, c.list.width) << c.client.width << "x" << c.client.height;
    EXPECT_EQ(got.height, c.list.height) << c.client.width << "x" << c.client.height;
  }
}

TEST(Layout, CentringUsesIntegerDivisionOfTheFullScreen) {
  EXPECT_EQ(centredOn({1280, 800}, {884, 365}).x, 198);
  EXPECT_EQ(centredOn({1280, 800}, {884, 365}).y, 217);  // 435 / 2
  EXPECT_EQ(centredOn({1920, 1080}, {407, 120}).x, 756);  // 1513 / 2
  EXPECT_EQ(centredOn({1920, 1080}, {407, 120}).y, 480);
  EXPECT_EQ(centredOn({300, 100}, {407, 120}).x, -53);   // a window wider than the screen
}

TEST(Layout, PercentIsClampedToTheBarsRange) {
  const long long in[] = {-5, 0, 1, 99, 100, 150, 40000, -2147483648LL};
  const int out[] = {0, 0, 1, 99, 100, 100, 100, 0};
  for (size_t i = 0; i < sizeof(in) / sizeof(in[0]); ++i) EXPECT_EQ(clampPercent(in[i]), out[i]) << in[i];
}

}  // namespace
}  // namespace vorlix
