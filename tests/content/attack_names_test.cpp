// One table names the attacks: the banner before a named attack and the board during
// it read the same words.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "boss/attack_table.h"
#include "boss/boss_table.h"
#include "images_png.h"
#include "platform/platform.h"

namespace {

std::string Board(const char* sjis) {
  char utf8[128];
  PfSjisToUtf8(sjis, utf8, sizeof utf8);
  return utf8;
}

// What the board shows for each attack is the text of the banner cell its number
// picks, through the row's Shift-JIS and its 21 bytes; and the boss rows carry the
// attack table's values in its order.
TEST(AttackNames, EveryBannerReadsAsItsBoardName) {
  FillBossTable();
  for (const BossStageRow& s : kBossStages) {
    const int stage = s.stage;
    std::vector<bool> shown(BannerCells(stage) + 1);
    for (int d = 0; d < 3; ++d) {
      const BossEntry& e = BossRow(stage, d);
      EXPECT_EQ(e.appearTime, s.appearTime) << "stage " << stage;
      EXPECT_EQ(e.bannerCells, BannerCells(stage)) << "stage " << stage;
      EXPECT_EQ(e.lastAttack + 1, BossAttackCount(stage)) << "stage " << stage;
      int k = 0;
      for (const BossAttackRow& a : kBossAttackRows) {
        if (a.stage != stage) continue;
        const std::string at = "stage " + std::to_string(stage) + " difficulty " + std::to_string(d) +
                               " attack " + std::to_string(k);
        EXPECT_EQ(e.attackHp[k], a.hp[d]) << at;
        EXPECT_EQ(e.attackTime[k], a.time[d]) << at;
        EXPECT_EQ(e.attackPattern[k], a.pattern[d]) << at;
        const int id = e.attackId[k];
        EXPECT_EQ(id, a.name.At(d).id) << at;
        if (id == 0) {
          EXPECT_STREQ(e.attackName[k], "") << at;
        } else {
          const char* banner = AttackWords(stage, id);
          ASSERT_NE(banner, nullptr) << at << " number " << id;
          EXPECT_EQ(Board(e.attackName[k]), banner) << at;
          shown[id] = true;
        }
        ++k;
      }
    }
    // No banner cell waits for an attack that never comes.
    for (int id = 1; id <= BannerCells(stage); ++id) EXPECT_TRUE(shown[id]) << "stage " << stage << " number " << id;
  }
  // A stage without a boss has no attacks and no banner.
  for (int stage = 0; stage < kBossTableRows / 3; ++stage) {
    if (BossAttackCount(stage) > 0) continue;
    EXPECT_EQ(BossRow(stage, 1).appearTime, 0) << "stage " << stage;
    EXPECT_EQ(BossRow(stage, 1).bannerCells, 0) << "stage " << stage;
  }
}

// Each stage of the table has a banner picture of one cell per name, each cell drawn
// and no two alike.
TEST(AttackNames, EachStageHasABannerCellPerName) {
  for (const BossStageRow& s : kBossStages) {
    const int stage = s.stage;
    char path[64];
    std::snprintf(path, sizeof path, "dat/img/danmaku%03d.png", stage);
    PngPicture p;
    ASSERT_TRUE(ReadPng(GameDat() + path, &p)) << path;
    const int cells = BannerCells(stage);
    ASSERT_EQ(p.w, 319) << path;
    ASSERT_EQ(p.h, 49 * cells) << path;
    const size_t cellBytes = static_cast<size_t>(319) * 49 * 4;
    for (int a = 0; a < cells; ++a) {
      const uint8_t* ca = p.At(0, 49 * a);
      int bright = 0;
      for (size_t b = 0; b < cellBytes; b += 4) bright += ca[b] > 200 && ca[b + 3] > 200 ? 1 : 0;
      EXPECT_GT(bright, 100) << path << " cell " << a << " has its words";
      for (int b = a + 1; b < cells; ++b)
        EXPECT_NE(std::memcmp(ca, p.At(0, 49 * b), cellBytes), 0) << path << " cells " << a << " and " << b;
    }
  }
}

}  // namespace
