// Frames drawn on the headless screen with the built pictures: the layers of the
// frame and the board, and how drawing copes with values no table holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <filesystem>
#include <vector>

#include "app/harness.h"
#include "app/play.h"
#include "drawing_fixture.h"
#include "background/stage_back.h"
#include "boss/boss.h"
#include "boss/boss_table.h"
#include "boss/boss_shot.h"
#include "boss/laser.h"
#include "collision/hits.h"
#include "core/assets.h"
#include "core/game_state.h"
#include "core/save.h"
#include "core/sound.h"
#include "effect/effect.h"
#include "menu/tables.h"
#include "platform/gl/png_io.h"
#include "platform/headless.h"
#include "platform/platform_internal.h"
#include "meters/meters.h"
#include "player/player.h"
#include "render/board.h"
#include "render/field.h"
#include "render/frame.h"
#include "stage/enemy.h"
#include "stage/shot.h"
#include "stage/stage.h"

namespace {

struct Px {
  int r, g, b;
  int Sum() const { return r + g + b; }
};

class Drawn : public ShippedPictures {
 protected:
  void SetUp() override {
    ShippedPictures::SetUp();
    if (HasFatalFailure()) return;
    NumberDigitAdvance = kNumberAdvance;
    Stage = 5;  // no background set: the field is black where nothing is drawn
    StartStage();
    Backdrop = 0;
    ScreenFade.active = 0;
    BackFade = BackFadeStep = 0;
    Ch.x = 320, Ch.y = 400;
    CenterMarkMode = GrazeCircleMode = 0;
    // A black screen behind the play (no wallpaper picture), so only what is drawn shows.
    BackNo = BackPrev = 2;
    Wallpaper[2] = -1;
    FuncState = kScenePlay;
  }
  // One frame, stepped and drawn on a cleared screen.
  void Frame() {
    PfSetDrawTarget(kPfBackBuffer);
    PfClearDrawTarget();
    StepFrame();
    DrawFrame();
    CountDrawnFrame();
    ASSERT_TRUE(PfHeadlessReadScreen(&px_));
    if (const char* dump = std::getenv("FRAMES_DUMP")) {
      static int n = 0;
      pfi::EncodePngFile(std::string(dump) + std::to_string(n++) + ".png", px_.data(), kPfScreenW, kPfScreenH);
    }
  }
  Px At(int x, int y) const {
    const uint8_t* p = &px_[(static_cast<size_t>(y) * kPfScreenW + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // Sum of r + g + b over a rectangle.
  long Light(int x1, int y1, int x2, int y2) const {
    long sum = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) sum += At(x, y).Sum();
    return sum;
  }
  // Columns x1..x2 of row y lit above `floor`: the width of what is drawn there.
  int LitWidth(int y, int x1, int x2, int floor) const {
    int first = -1, last = -1;
    for (int x = x1; x < x2; ++x)
      if (At(x, y).Sum() > floor) {
        if (first < 0) first = x;
        last = x;
      }
    return first < 0 ? 0 : last - first + 1;
  }
  static int Solid(int r, int g, int b, int w = kFieldW, int h = kFieldH) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = 255;
    return pfi::CreateImageRGBA(w, h, px.data());
  }
  std::vector<uint8_t> px_;
};

TEST_F(Drawn, TitleFadesInFromBlack) {
  FuncState = kSceneTitle;
  BackNo = 0;
  Wallpaper[0] = 3;
  Brightness[0] = 100;
  SetScreenFade(0, 0, kPfScreenW, kPfScreenH, 0, 0, 0, 255, 1);
  Frame();
  EXPECT_EQ(ScreenFade.param, 250);
  const long faded = Light(0, 0, 640, 440);
  ScreenFade.param = 5;
  Frame();
  EXPECT_EQ(ScreenFade.active, 0) << "the fade ends when its parameter runs out";
  Frame();
  const long shown = Light(0, 0, 640, 440);
  EXPECT_GT(shown, 640 * 440 * 60L) << "the wallpaper shows";
  EXPECT_LT(faded, shown / 20) << "the first title frame is all but black";
}

TEST_F(Drawn, ResultVeilDarkensTheWallpaperInTheField) {
  BackNo = 2;
  Wallpaper[2] = 0;
  Brightness[2] = 100;
  FuncState = kSceneResultLeave;  // the board without the veil or the result screen
  Frame();
  // Two corners of the field, where the result screen draws nothing.
  const long plain = Light(163, 17, 200, 40), plain2 = Light(440, 440, 477, 463);
  FuncState = kSceneResult;
  Frame();
  ASSERT_GT(plain, 37 * 23 * 20L);
  EXPECT_NEAR(Light(163, 17, 200, 40), plain * 95.0 / 255, plain * 0.02);
  EXPECT_NEAR(Light(440, 440, 477, 463), plain2 * 95.0 / 255, plain2 * 0.02 + 500);
}

TEST_F(Drawn, FieldBackdropShowsWhereNoSpriteCovers) {
  Backdrop = Solid(100, 150, 200);
  Frame();
  const Px p = At(300, 150);
  EXPECT_NEAR(p.r, 100, 1);
  EXPECT_NEAR(p.g, 150, 1);
  EXPECT_NEAR(p.b, 200, 1);
  PfReleaseHandle(Backdrop);
  Backdrop = 0;
  Frame();
  EXPECT_EQ(At(300, 150).Sum(), 0) << "no backdrop: a black field";
}

TEST_F(Drawn, TimeSlowInvertsTheFieldButNotThePlayerOrTheBoard) {
  Backdrop = Solid(200, 60, 20);
  Ch.cell = 0;
  Frame();
  const Px player = At(320, 400), field = At(250, 200), board = At(60, 460);
  GameSpeed = 0.5;
  Ch.slowElapsed = 20;  // the capture has faded out
  Frame();
  const Px player2 = At(320, 400), field2 = At(250, 200), board2 = At(60, 460);
  EXPECT_NEAR(field2.r, 255 - field.r, 2);
  EXPECT_NEAR(field2.g, 255 - field.g, 2);
  EXPECT_NEAR(field2.b, 255 - field.b, 2);
  EXPECT_NEAR(player2.r, player.r, 3);
  EXPECT_NEAR(player2.g, player.g, 3);
  EXPECT_NEAR(player2.b, player.b, 3);
  EXPECT_EQ(board2.Sum(), board.Sum());
  GameSpeed = 1.0;
  PfReleaseHandle(Backdrop);
  Backdrop = 0;
}

TEST_F(Drawn, WaitingBulletGrowsInFromThreeTimesItsSize) {
  Shot[0].flag = 1;
  Bullet& b = Shot[0].bullets[0];
  b.flag = 1, b.kind = 4, b.colour = 2, b.delay = 10, b.x = 320, b.y = 200;
  b.age = 0;
  Frame();
  const int atStart = LitWidth(200, 162, 478, 3);
  const int faint = At(320, 200).Sum();
  b.age = 10;
  Frame();
  const int atEnd = LitWidth(200, 162, 478, 3);
  EXPECT_NEAR(atEnd, 24, 3);
  EXPECT_NEAR(static_cast<double>(atStart) / atEnd, 3.0, 0.35);
  EXPECT_GT(At(320, 200).Sum(), 3 * faint) << "parameter 16 at creation, 96 when it starts";
  EXPECT_EQ(DrawnBullets, 1);
}

TEST_F(Drawn, BannerFadesInHoldsAndFadesOut) {
  // The banner picture and the boss row of stage 42.
  Stage = 42;
  Difficulty = 1;
  StartStage();
  LoadStageScript(42);
  Stage = 5;  // the banner over a still, black field
  Backdrop = 0;
  const BossEntry& row = BossRow(42, 1);
  int named = -1;
  for (int k = 0; k <= row.lastAttack && named < 0; ++k)
    if (row.attackId[k] > 0) named = k;
  ASSERT_GE(named, 0);
  Boss.present = 1, Boss.state = 1, Boss.attack = named, Boss.hidden = 1;
  Boss.hp = Boss.hpMax = 100;
  auto banner = [&](int t) {
    Boss.transFrames = t;
    Frame();
    return Light(170, 160, 470, 200);
  };
  const long none = banner(90), rising = banner(100), full = banner(130), falling = banner(170),
             gone = banner(181);
  EXPECT_GT(rising, none);
  EXPECT_GT(full, rising);
  EXPECT_GT(full, falling);
  EXPECT_GT(falling, gone);
  EXPECT_NEAR(static_cast<double>(gone), static_cast<double>(none), none * 0.01 + 50);
  struct Case {
    int t, param;
    double scale;
  };
  const Case cases[] = {{90, 0, 1.52}, {91, 10, 1.5}, {115, 250, 1.02}, {116, 255, 65 / 650.0 + 0.9},
                        {160, 255, 21 / 650.0 + 0.9}, {170, 132, 11 / 650.0 + 0.9}, {181, 0, 0.9}};
  for (const Case& c : cases) {
    EXPECT_EQ(BannerParam(c.t), c.param) << c.t;
    EXPECT_NEAR(BannerScale(c.t), c.scale, 1e-12) << c.t;
  }
}

TEST_F(Drawn, BannerStaysInsideThePlayField) {
  // Stage 42's first named attack, whose banner grows to 1.5 times its 319 pixels.
  Stage = 42;
  Difficulty = 0;
  StartStage();
  LoadStageScript(42);
  Stage = 5;
  Backdrop = 0;
  const BossEntry& row = BossRow(42, 0);
  int named = -1;
  for (int k = 0; k <= row.lastAttack && named < 0; ++k)
    if (row.attackId[k] > 0) named = k;
  ASSERT_GE(named, 0);
  Boss.present = 1, Boss.state = 1, Boss.attack = named, Boss.hidden = 1;
  Boss.hp = Boss.hpMax = 100;
  Boss.timeLeft = Boss.timeLimit = 600;
  auto banner = [&](int t) {
    Boss.transFrames = t;
    Shimmer = {};  // the bars' shimmer at the same frame every time
    Frame();
  };
  banner(90);  // not shown yet
  const std::vector<uint8_t> without = px_;
  for (int t : {95, 105, 110, 115}) {
    banner(t);
    SCOPED_TRACE(t);
    const int half = static_cast<int>(319 * BannerScale(t) / 2);
    ASSERT_LT(320 - half, 162) << "the banner is wider than the field";
    // Inside the field the banner reaches the field's edges, and outside it the board
    // is as it was without the banner.
    int leftEdge = 0, rightEdge = 0, outside = 0;
    for (int y = 0; y < kPfScreenH; ++y)
      for (int x = 0; x < kPfScreenW; ++x) {
        const size_t i = (static_cast<size_t>(y) * kPfScreenW + x) * 4;
        if (std::memcmp(&px_[i], &without[i], 3) == 0) continue;
        if (x < 162 || x >= 478 || y < 16 || y >= 464) ++outside;
        else if (x < 172) ++leftEdge;
        else if (x >= 468) ++rightEdge;
      }
    EXPECT_GT(leftEdge, 20);
    EXPECT_GT(rightEdge, 20);
    EXPECT_EQ(outside, 0);
  }
}

TEST_F(Drawn, GaugeShimmerDarkensOnlyTheFilledPart) {
  // A picture under the left panel, so that a darkening shows wherever it falls.
  Wallpaper[2] = 0;
  Brightness[2] = 100;
  struct Case {
    double slow, kika;
  };
  // Every third frame of the counters' shimmer, over gauges at a few fills.
  const Case cases[] = {{0, 0}, {12.7, 3}, {40, 60}, {99.9, 100}};
  Ch.slowGauge = Ch.kikaGauge = 0;
  std::vector<std::vector<uint8_t>> empty;
  for (int f = 0; f < 48; f += 3) {
    Shimmer.slow = f, Shimmer.kika = f % 30;
    Frame();
    empty.push_back(px_);
  }
  for (const Case& c : cases) {
    Ch.slowGauge = c.slow, Ch.kikaGauge = c.kika;
    long filledMin = -1, filledMax = -1;  // the time-slow gauge's filled part
    for (int f = 0; f < 48; f += 3) {
      Shimmer.slow = f, Shimmer.kika = f % 30;
      Frame();
      const long filled = Light(16, 178, 16 + static_cast<int>(c.slow), 186);
      if (filledMin < 0 || filled < filledMin) filledMin = filled;
      if (filled > filledMax) filledMax = filled;
      // Past the fill's trunc(g) pixels each gauge's row is the empty gauge's.
      const struct {
        int y0, fill;
      } gauges[] = {{178, static_cast<int>(c.slow)}, {222, static_cast<int>(c.kika)}};
      for (const auto& g : gauges) {
        int changed = 0;
        for (int y = g.y0; y < g.y0 + 8; ++y)
          for (int x = 16 + g.fill; x < 116; ++x) {
            const size_t i = (static_cast<size_t>(y) * kPfScreenW + x) * 4;
            if (std::memcmp(&px_[i], &empty[f / 3][i], 3) != 0) ++changed;
          }
        EXPECT_EQ(changed, 0) << "gauge at y " << g.y0 << ", fill " << g.fill << ", shimmer " << f;
      }
    }
    // The shimmer still runs over what is filled.
    if (c.slow >= 40) {
      EXPECT_GT(filledMax - filledMin, 1000) << c.slow;
    }
  }
}

// The top of the lit part of the health bar's column, 422 when none is lit.
int HealthTop(const std::vector<uint8_t>& px) {
  for (int y = 22; y < 422; ++y) {
    const uint8_t* p = &px[(static_cast<size_t>(y) * kPfScreenW + 144) * 4];
    if (p[0] + p[1] + p[2] > 150) return y;
  }
  return 422;
}

TEST_F(Drawn, HealthBarFillFollowsHealthAndStaysInsideItsBar) {
  struct Case {
    double hp;
    int top;
  };
  const Case cases[] = {{100, 22}, {50, 222}, {12.5, 372}, {0, 422}, {-30, 422}, {250, 22}};
  for (const Case& c : cases) {
    Ch.hp = c.hp;
    Frame();
    EXPECT_NEAR(HealthTop(px_), c.top, 2) << c.hp;
  }
  // Play start: full health shows "100", the left panel its counters.
  Ch.hp = 100;
  Frame();
  EXPECT_GT(Light(98, 431, 140, 458), 3000) << "the health number";
  EXPECT_GT(Light(80, 154, 128, 169), 3000) << "the time-slow gauge's value";
}

TEST_F(Drawn, BarsOfEnemiesAndBossCopeWithAnyHealth) {
  struct Case {
    double hp, hpMax;
    bool fill;
  };
  // Max 0 or less: only the frame; more health than the maximum: no fill but the number.
  const Case cases[] = {{50, 100, true}, {0, 0, false}, {5, -10, false}, {150, 100, false}, {-40, 100, false}};
  En[3].flag = 1, En[3].x = 320, En[3].y = -200;
  BarEnemy = 3;
  BarHidden = 1;
  Frame();
  const long frameOnly = Light(492, 60, 500, 250);
  for (const Case& c : cases) {
    En[3].hp = c.hp, En[3].hpMax = c.hpMax;
    BarHidden = 0;
    Frame();
    const long bar = Light(492, 60, 500, 250);
    if (c.fill) EXPECT_GT(bar, 2 * frameOnly) << c.hp << "/" << c.hpMax;
    else EXPECT_NEAR(bar, frameOnly, frameOnly / 20) << c.hp << "/" << c.hpMax;
  }
  // An enemy index from nowhere shows the frame only.
  BarEnemy = 12345;
  Frame();
  BarEnemy = -1;
  Frame();
  // The boss: time run out or not yet given shows 0, whatever the limit.
  Boss.present = 1, Boss.hidden = 1, Boss.hp = 10, Boss.hpMax = 0, Boss.timeLeft = -30, Boss.timeLimit = 0;
  Frame();
  Boss.timeLeft = 600, Boss.timeLimit = 300;
  Frame();
}

TEST_F(Drawn, ValuesOutsideTheTablesDrawNothingAndStillCount) {
  Wallpaper[2] = 1000, Brightness[2] = 1000000, BackNo = 2;
  CenterMarkMode = -7, GrazeCircleMode = 99;
  En[0].flag = 1, En[0].kind = -3, En[0].x = 300, En[0].y = 100, En[0].colour = 40;
  En[1].flag = 1, En[1].kind = 39, En[1].x = 250, En[1].y = 120, En[1].colour = -1;
  En[2].flag = 1, En[2].kind = 41, En[2].x = 350, En[2].y = 120;
  Shot[4].flag = 1;
  const int kinds[][2] = {{-1, 0}, {14, 0}, {29, 3}, {1000, 1}, {0, -1}, {0, 13}, {3, 99999}};
  int n = 0;
  for (const auto& k : kinds) {
    Bullet& b = Shot[4].bullets[n++];
    b.flag = 2, b.kind = k[0], b.colour = k[1], b.x = 200 + 20 * n, b.y = 300;
  }
  Shot[4].bullets[n].flag = 1, Shot[4].bullets[n].delay = 0, Shot[4].bullets[n].kind = 0;  // no division by 0
  ++n;
  Boss.present = 1, Boss.facing = 7, Boss.remaining = -5, Boss.attack = 999;
  BossShot.active = 1;
  BossShot.bullets[0].flag = 1, BossShot.bullets[0].delay = -4, BossShot.bullets[0].kind = 2;
  ++n;
  Laser[0].state = 2, Laser[0].kind = 5, Laser[0].colour = 1;
  CurvedLaser[0].state = 1, CurvedLaser[0].kind = -1;
  n += 2;
  RecoveryItem[0].flag = 1, RecoveryItem[0].colour = 13;
  BossMarker[0].flag = 1, BossMarker[0].image = 3;
  Ch.cell = 12;
  Frame();
  EXPECT_EQ(DrawnBullets, n);
  // The wallpaper viewer shows the wallpaper alone.
  FuncState = kSceneViewer;
  BackNo = 4;
  Wallpaper[4] = 0, Brightness[4] = 100;
  Frame();
  const long shown = Light(0, 0, 640, 440);
  Wallpaper[4] = 1000;
  Frame();
  EXPECT_EQ(Light(0, 0, 640, 440), 0) << "wallpaper 1000 has no picture";
  Wallpaper[4] = 0, Brightness[4] = 1000000;
  Frame();
  EXPECT_EQ(Light(0, 0, 640, 440), shown) << "brightness above 100 is 100";
  Brightness[4] = -50;
  Frame();
  EXPECT_EQ(Light(0, 0, 640, 440), 0) << "brightness below 0 is 0";
}

TEST_F(Drawn, EnemiesFaceTheirWayFromTheirFirstFrame) {
  struct Case {
    double x, prevX;  // prevX: whatever the slot held before
    int facing;
  };
  // A new enemy has no previous position: it keeps facing by its side of the screen.
  const Case cases[] = {{200, 0, 1}, {440, 0, 0}, {320, 999, 1}, {250, 600, 1}};
  for (const Case& c : cases) {
    StartStage();
    FuncState = kSceneStageHold;
    Frame();  // a frame without the field: no enemy has been drawn
    FuncState = kScenePlay;
    En[5] = EnRecord{};
    En[5].flag = 1, En[5].kind = 2, En[5].x = c.x, En[5].y = 100, En[5].prevX = c.prevX, En[5].facing = 1;
    En[5].count = 1;
    Frame();
    EXPECT_EQ(En[5].facing, c.facing) << c.x;
    EXPECT_EQ(En[5].prevX, c.x);
    // Then it turns with its motion.
    En[5].x -= 3;
    En[5].count = 5;
    Frame();
    EXPECT_EQ(En[5].facing, 0) << c.x;
  }
}

// In play the wallpaper is drawn only around the field (whose opaque copy covers the
// rest): there it is the very picture a whole-screen draw gives, cross-fade included.
TEST_F(Drawn, PlayWallpaperIsTheWholePictureAroundTheField) {
  std::vector<uint8_t> noise(static_cast<size_t>(kPfScreenW) * kPfScreenH * 4);
  uint32_t seed = 12345;
  for (size_t i = 0; i < noise.size(); ++i) {
    seed = seed * 1103515245 + 12345;
    noise[i] = i % 4 == 3 ? 255 : static_cast<uint8_t>(seed >> 24);
  }
  const int picture = pfi::CreateImageRGBA(kPfScreenW, kPfScreenH, noise.data());
  ASSERT_GT(picture, 0);
  WallpaperImage[49] = picture;
  Wallpaper[2] = 49, Wallpaper[3] = 0;
  Brightness[2] = 80, Brightness[3] = 100;
  for (const int fade : {0, 100}) {
    std::vector<uint8_t> whole, around;
    for (const Scene state : {kSceneStageSelect, kScenePlay}) {
      FuncState = state;
      BackNo = 2, BackPrev = 3, BackFade = fade, BackFadeStep = 0;
      PfSetDrawTarget(kPfBackBuffer);
      PfClearDrawTarget();
      PfSetFilter(1);
      DrawWallpaper();
      ASSERT_TRUE(PfHeadlessReadScreen(state == 100 ? &around : &whole));
    }
    int differ = 0, litInField = 0;
    for (int y = 0; y < kPfScreenH; ++y) {
      for (int x = 0; x < kPfScreenW; ++x) {
        const size_t i = (static_cast<size_t>(y) * kPfScreenW + x) * 4;
        const bool field = x >= 162 && x < 478 && y >= 16 && y < 464;
        if (field) litInField += around[i] + around[i + 1] + around[i + 2] > 0;
        else differ += std::memcmp(&around[i], &whole[i], 3) != 0;
      }
    }
    EXPECT_EQ(differ, 0) << "fade " << fade;
    EXPECT_EQ(litInField, 0) << "fade " << fade;
  }
  WallpaperImage[49] = 0;
  PfReleaseHandle(picture);
}

TEST_F(Drawn, WallpaperCrossFadeEndsOnEitherSide) {
  struct Case {
    int fade, step, backNo, backPrev;
    int wantFade, wantStep, wantNo;
  };
  const Case cases[] = {{250, 5, 1, 3, 0, 0, 3},    // reached 255: the previous screen takes over
                        {10, -5, 1, 3, 5, -5, 1},   // still fading out
                        {5, -5, 1, 3, 0, 0, 1},     // reached 0: stops there
                        {2, -5, 1, 3, 0, 0, 1}};    // passed 0: stops at 0
  for (const Case& c : cases) {
    FuncState = kSceneStageSelect;
    BackFade = c.fade, BackFadeStep = c.step, BackNo = c.backNo, BackPrev = c.backPrev;
    Frame();
    EXPECT_EQ(BackFade, c.wantFade) << c.fade << " " << c.step;
    EXPECT_EQ(BackFadeStep, c.wantStep) << c.fade << " " << c.step;
    EXPECT_EQ(BackNo, c.wantNo) << c.fade << " " << c.step;
  }
}

}  // namespace
