// The 3D planes: registration, the depth bands and their fades, the wrap, the order
// of drawing. No video: these read the pool the drawing is made from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "background/objects.h"
#include "platform/platform_internal.h"

namespace {

// The bands every plane of the game uses.
void RegisterPlane(int slot, int type, float speed) {
  RegisterObject(slot, type, 0, 512, 512, 512, 100, 100, 1000, 400, -200, -400, 158, 100, speed,
                 0, 255);
}

int LinesShown(const std::string& line) {
  return static_cast<int>(std::count(pfi::DebugLines().begin(), pfi::DebugLines().end(), line));
}

class Objects : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearObjects();
    pfi::DebugLines().clear();
  }
};

}  // namespace

TEST_F(Objects, RegistrationLaysTheRowOutFromOneStepNearerThanTheFadeOut) {
  RegisterPlane(0, kObjectPanel, 1);
  ASSERT_EQ(ObjectCount, 1);
  const ObjectRecord& o = Object[0];
  EXPECT_FLOAT_EQ(o.step, 140);  // (1000 - -400) / 10
  EXPECT_EQ(o.segments, 11);
  for (int i = 0; i < kObjectSegments; ++i) {
    EXPECT_FLOAT_EQ(o.seg[i].z, -400 + (i - 1) * 140.0f) << i;
    EXPECT_FLOAT_EQ(o.seg[i].x, 158);
    EXPECT_FLOAT_EQ(o.seg[i].y, 100);
    for (const PfVertex3D& v : o.seg[i].vertex) {
      EXPECT_EQ(v.r, 255);
      EXPECT_EQ(v.a, 255);
    }
  }
}

TEST_F(Objects, TextureRangeIsTheUsedPartOfTheTexture) {
  struct Case {
    int texSize, texWidth, texHeight;
    float uMax, vMax;
  } cases[] = {
      {512, 255, 512, 255.0f / 512, 1},   // the sea's waves: half the picture across
      {1024, 340, 1024, 340.0f / 1024, 1},  // the corridor's walls
      {256, 256, 256, 1, 1},
      {0, 3, 2, 3, 2},     // a size of 0 or less counts as 1
      {-8, 1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    ClearObjects();
    RegisterObject(0, kObjectFloor, 0, c.texSize, c.texWidth, c.texHeight, 10, 10, 1000, 400, -200,
                   -400, 0, 0, 1, 0, 255);
    for (const ObjectSegment& s : Object[0].seg) {
      float uHigh = 0, vHigh = 0;
      for (const PfVertex3D& v : s.vertex) {
        uHigh = std::max(uHigh, v.u);
        vHigh = std::max(vHigh, v.v);
      }
      EXPECT_FLOAT_EQ(uHigh, c.uMax) << c.texSize << " " << c.texWidth;
      EXPECT_FLOAT_EQ(vHigh, c.vMax) << c.texSize << " " << c.texHeight;
    }
  }
}

TEST_F(Objects, TenthRegistrationAndSlotsOutsideThePoolStoreNothing) {
  for (int i = 0; i < 10; ++i) RegisterPlane(i, kObjectPanel, static_cast<float>(i + 1));
  EXPECT_EQ(ObjectCount, 9);
  EXPECT_EQ(LinesShown("オブジェクト登録オーバー"), 1);
  EXPECT_FLOAT_EQ(Object[8].speed, 9);

  for (int slot : {-1, 9, 1000}) {
    ClearObjects();
    pfi::DebugLines().clear();
    RegisterPlane(slot, kObjectPanel, 1);
    EXPECT_EQ(ObjectCount, 0) << slot;
    EXPECT_EQ(LinesShown("オブジェクト登録オーバー"), 1) << slot;
  }
}

// A segment's alpha by its depth, for the bands From (1000, 400) and To (-200, -400).
TEST_F(Objects, AlphaFollowsTheDepthBands) {
  struct Case {
    float z;
    int alpha;
  } cases[] = {
      {1060, 0}, {1000, 0}, {999, 0}, {700, 127}, {401, 254}, {400, 255},  // fading in
      {0, 255},  {-200, 255}, {-201, 253}, {-300, 127}, {-399, 1}, {-400, 0}, {-460, 0},
  };
  for (const Case& c : cases) {
    ClearObjects();
    RegisterPlane(0, kObjectPanel, 0);
    for (ObjectSegment& s : Object[0].seg) s.z = c.z;
    MoveObjects();
    for (const ObjectSegment& s : Object[0].seg) {
      for (const PfVertex3D& v : s.vertex) EXPECT_EQ(v.a, c.alpha) << c.z;
    }
  }
}

TEST_F(Objects, SegmentsPastEitherEndComeBackAtTheOther) {
  // lo = -400 - 70, hi = 1000 + 70.
  struct Case {
    float before, speed, after;
    int alpha;  // drawn where it was this frame, before the wrap
  } cases[] = {
      {-469.5f, 1, 1069.5f, 0},  // below lo by 0.5
      {-469, 1, -470, 0},        // exactly at lo: stays
      {1070.5f, 0.5f, 1070, 0},  // exactly at hi: stays
      {1072, 1, -469, 0},        // still beyond hi after the move: to the near end
      {1071, -1, -468, 0},       // a plane running away wraps the other way
      {200, 1, 199, 255},
  };
  for (const Case& c : cases) {
    ClearObjects();
    RegisterPlane(0, kObjectPanel, c.speed);
    for (ObjectSegment& s : Object[0].seg) s.z = c.before;
    MoveObjects();
    EXPECT_FLOAT_EQ(Object[0].seg[0].z, c.after) << c.before << " at " << c.speed;
    EXPECT_EQ(Object[0].seg[0].vertex[0].a, c.alpha) << c.before;
  }
}

TEST_F(Objects, RowStaysEvenlySpacedAndDrawnFarFirstWhileItScrolls) {
  RegisterPlane(0, kObjectFloor, 3);
  RegisterPlane(1, kObjectWall, 1);
  for (int frame = 0; frame < 2000; ++frame) {
    MoveObjects();
    for (int k = 0; k < 2; ++k) {
      const ObjectRecord& o = Object[k];
      for (int i = 0; i + 1 < kObjectSegments; ++i) {
        ASSERT_NEAR(o.seg[i].z - o.seg[i + 1].z, 140, 0.05) << "object " << k << " frame " << frame;
      }
      ASSERT_GE(o.seg[kObjectSegments - 1].z, -470);
      ASSERT_LE(o.seg[0].z, 1070);
    }
  }
}

TEST_F(Objects, WallSegmentsOverlapTheirNeighboursAndFloorsMeetThem) {
  RegisterPlane(0, kObjectWall, 1);
  RegisterPlane(1, kObjectFloor, 1);
  // The row's first segment wraps on the first frame and is drawn where it was; by
  // the second it stands with the others.
  MoveObjects();
  MoveObjects();
  struct Case {
    int slot;
    float overlap;
  } cases[] = {{0, 5}, {1, 0}};
  for (const Case& c : cases) {
    const ObjectRecord& o = Object[c.slot];
    for (int i = 0; i + 1 < kObjectSegments; ++i) {
      float farMin = 1e9f, nearMax = -1e9f;
      for (const PfVertex3D& v : o.seg[i].vertex) farMin = std::min(farMin, v.z);
      for (const PfVertex3D& v : o.seg[i + 1].vertex) nearMax = std::max(nearMax, v.z);
      EXPECT_NEAR(nearMax - farMin, c.overlap, 1e-3) << c.slot << " segment " << i;
    }
  }
  // Along the depth a wall stands upright on its centre line; a floor lies flat.
  for (const PfVertex3D& v : Object[0].seg[3].vertex) {
    EXPECT_FLOAT_EQ(v.x, 158);
    EXPECT_FLOAT_EQ(std::fabs(v.y - 100), 100);
  }
  for (const PfVertex3D& v : Object[1].seg[3].vertex) {
    EXPECT_FLOAT_EQ(v.y, 100);
    EXPECT_FLOAT_EQ(std::fabs(v.x - 158), 100);
  }
}

TEST_F(Objects, BadBandsAreReportedEveryFrameAndThePlaneDriftsOff) {
  struct Case {
    float fromFar, fromNear, toFar, toNear;
    const char* line;
  } cases[] = {
      {400, 400, -200, -400, "Object[1].Fromの設定がおかしい"},
      {1000, 400, -400, -200, "Object[1].Toの設定がおかしい"},
      {300, 400, -400, -200, "Object[1].Fromの設定がおかしい"},  // From is checked first
  };
  for (const Case& c : cases) {
    ClearObjects();
    pfi::DebugLines().clear();
    RegisterPlane(0, kObjectPanel, 10);
    RegisterObject(1, kObjectPanel, 0, 1, 1, 1, 10, 10, c.fromFar, c.fromNear, c.toFar, c.toNear,
                   0, 0, 10, 0, 255);
    const float start = Object[1].seg[0].z;
    for (int i = 0; i < 300; ++i) MoveObjects();
    EXPECT_EQ(LinesShown(c.line), 300) << c.line;
    EXPECT_EQ(static_cast<int>(pfi::DebugLines().size()), 300) << "the good plane says nothing";
    EXPECT_FLOAT_EQ(Object[1].seg[kObjectSegments - 1].z, start - 3000) << "never wrapped";
    EXPECT_EQ(Object[1].seg[0].vertex[0].a, 255) << "never faded";
  }
}

TEST_F(Objects, PlaceMovesEveryRowSegmentButLeavesItsDepth) {
  RegisterPlane(0, kObjectPanel, 1);
  RegisterPlane(1, kObjectPanel, 1);
  PlaceObject(1, -20, 300);
  PlaceObject(9, 1, 1);   // no such slot: nothing happens
  PlaceObject(-1, 1, 1);
  for (int i = 0; i < kObjectSegments; ++i) {
    EXPECT_FLOAT_EQ(Object[1].seg[i].x, -20);
    EXPECT_FLOAT_EQ(Object[1].seg[i].y, 300);
    EXPECT_FLOAT_EQ(Object[1].seg[i].z, -400 + (i - 1) * 140.0f);
    EXPECT_FLOAT_EQ(Object[0].seg[i].x, 158);
  }
}
