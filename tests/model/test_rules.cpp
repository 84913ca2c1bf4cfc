// The rules the laboratory applies through the model: the window a mask
// gives ("Do from mask") and the end-of-run test.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "analysis/geometry.h"
#include "engine/run_results.h"
#include "render/drawing_pass.h"

namespace quorvan {
namespace {

Mask maskOf(std::initializer_list<int> left, std::initializer_list<int> right) {
  Mask m;
  for (int d : left) m.left[d - 1] = true;
  for (int d : right) m.right[d - 1] = true;
  return m;
}

TEST(GeometryFromMask, PointsFollowTheCheckedDistancesInTheChosenOrder) {
  struct Case {
    const char* what;
    Mask mask;
    PointOrder order;
    std::vector<std::int32_t> offsets;
  };
  Mask all;
  all.left.fill(true);
  all.right.fill(true);
  const Case cases[] = {
      {">> over left 1, 2 and right 1", maskOf({1, 2}, {1}), {false, true}, {0, -2, -1, 1}},
      {"<< over the same", maskOf({1, 2}, {1}), {true, false}, {0, 1, -1, -2}},
      {"distance 11 is no point", maskOf({11, 3}, {11}), {false, true}, {0, -3}},
      {"ten distances a side: the first ten points", all, {false, true}, {0, -10, -9, -8, -7, -6, -5, -4, -3, -2}},
      // Both orders: ">>" counts on one past where "<<" stopped, leaving that
      // slot as it was.
      {"both orders", maskOf({1}, {2}), {true, true}, {0, 2, -1, 77, -1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnalysisGeometry g;
    g.pointOffsets.fill(77);
    const int n = geometryFromMask(c.mask, c.order, g);
    ASSERT_EQ(n, static_cast<int>(c.offsets.size()));
    EXPECT_EQ(g.pointCount, n);
    for (int k = 0; k < n; ++k) EXPECT_EQ(g.pointOffsets[k], c.offsets[k]) << k;
    for (int k = n; k < OffsetSlots; ++k) EXPECT_EQ(g.pointOffsets[k], 77) << "slot " << k << " kept";
  }
  AnalysisGeometry g;
  g.pointCount = 5;
  EXPECT_EQ(geometryFromMask(maskOf({1}, {1}), PointOrder{}, g), 0);
  EXPECT_EQ(g.pointCount, 5) << "no order chosen: nothing changes";
}

TEST(RunEnded, BothLinesFinishedAndPastTheSecondStep) {
  struct Case {
    std::uint8_t direct, dual;
    std::int32_t step;
    bool ended;
  };
  const Case cases[] = {{1, 1, 3, true}, {2, 1, 3, true}, {1, 1, 2, false}, {1, 0, 9, false},
                        {0, 1, 9, false}, {1, 1, -5, false}};
  for (const Case& c : cases) {
    auto s = std::make_unique<LatticeState>();
    s->directFinished = c.direct;
    s->dualFinished = c.dual;
    s->stepCount = c.step;
    EXPECT_EQ(runEnded(*s), c.ended) << int(c.direct) << ' ' << int(c.dual) << ' ' << c.step;
  }
}

// A mark past the row limit cuts a trial of the automatic test, and only
// such a trial: both lines finish, and it counts once however many marks
// of the pass are past the limit.
TEST(TrialCutOff, FinishesBothLinesAndCountsOncePerPass) {
  auto s = std::make_unique<LatticeState>();
  std::int32_t notReturned = 4;
  TrialCutOff outsideATest{*s, false, notReturned};
  outsideATest.hit();
  EXPECT_EQ(s->directFinished, 0);
  EXPECT_EQ(notReturned, 4);
  TrialCutOff pass{*s, true, notReturned};
  pass.hit();
  pass.hit();
  EXPECT_EQ(s->directFinished, 1);
  EXPECT_EQ(s->dualFinished, 1);
  EXPECT_EQ(notReturned, 5);
  TrialCutOff nextPass{*s, true, notReturned};
  nextPass.hit();
  EXPECT_EQ(notReturned, 6);
}

}  // namespace
}  // namespace quorvan
