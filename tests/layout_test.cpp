#include "app/layout.h"

#include <gtest/gtest.h>

namespace vorlix {
namespace {

TEST(Layout, ResultListFollowsTheClientArea) {
  struct Case {
    Size client;
    Size list;
  };
  const Case cases[] = {
      {{868, 326}, {860, 246}},  // the window as created
      {{100, 60}, {92, 0}},      // too low for any row
      {{0, 0}, {0, 0}},          // minimised
      {{5, 79}, {0, 0}},
      {{40000, 40000}, {32627, 32627}},  // list views cannot go beyond this
      {{32635, 32707}, {32627, 32627}},
      {{32634, 32706}, {32626, 32626}},
  };
  for (const auto& c : cases) {
    const Size got = resultListSize(c.client, 96, c.client.height);
    EXPECT_EQ(got.width, c.list.width) << c.client.width << "x" << c.client.height;
    EXPECT_EQ(got.height, c.list.height) << c.client.width << "x" << c.client.height;
  }
}

TEST(Layout, ResultListMarginsScaleWithTheDpi) {
  struct Case {
    int dpi;
    Size client;
    Size list;
  };
  const Case cases[] = {
      {120, {1085, 411}, {1075, 311}},        // margins 10 x 100
      {144, {1302, 492}, {1290, 372}},        // 12 x 120
      {192, {1736, 656}, {1720, 496}},        // 16 x 160
      {144, {11, 119}, {0, 0}},               // below the margins
      {192, {40000, 40000}, {32627, 32627}},  // the list view's limit does not scale
  };
  for (const auto& c : cases) {
    const Size got = resultListSize(c.client, c.dpi, c.client.height);
    EXPECT_EQ(got.width, c.list.width) << c.dpi;
    EXPECT_EQ(got.height, c.list.height) << c.dpi;
  }
}

TEST(Layout, ResultListEndsAboveAStatusBarTallerThanItsMargin) {
  struct Case {
    int dpi, statusTop, listHeight;
  };
  // A client area 326 high at 96 DPI, 492 at 144: the margin leaves 246 and 372.
  const Case cases[] = {
      {96, 306, 246},                                 // a status bar of 20 fits its 26 pixels
      {96, 300, 246},                                 // one of 26 just fits
      {96, 296, 242},                                 // one of 30 takes 4 pixels more
      {144, 453, 372}, {144, 440, 359}, {96, 40, 0},  // a status bar above the list's top
  };
  for (const Case& c : cases) {
    const Size client = c.dpi == 96 ? Size{868, 326} : Size{1302, 492};
    EXPECT_EQ(resultListSize(client, c.dpi, c.statusTop).height, c.listHeight)
        << c.dpi << " " << c.statusTop;
  }
}

}  // namespace
}  // namespace vorlix
