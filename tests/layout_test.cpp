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
    const Size got = resultListSize(c.client);
    EXPECT_EQ(got.width, c.list.width) << c.client.width << "x" << c.client.height;
    EXPECT_EQ(got.height, c.list.height) << c.client.width << "x" << c.client.height;
  }
}

}  // namespace
}  // namespace vorlix
