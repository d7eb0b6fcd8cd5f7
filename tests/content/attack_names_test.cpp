// One table names the attacks: the banner before a named attack and the board during
// it read the same words.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>

#include "boss/attack_names.h"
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
// picks, through the row's Shift-JIS and its 21 bytes.
TEST(AttackNames, EveryBannerReadsAsItsBoardName) {
  FillBossTable();
  bool shown[kNamedAttackRows] = {};
  for (int row = 0; row < kBossTableRows; ++row) {
    const BossEntry& e = BossTable[row];
    const int stage = row / 3;
    EXPECT_EQ(e.bannerCells, NamedAttackCount(stage)) << "stage " << stage;
    if (e.appearTime == 0) continue;
    for (int k = 0; k <= e.lastAttack; ++k) {
      const int id = e.attackId[k];
      if (id == 0) {
        EXPECT_STREQ(e.attackName[k], "") << "stage " << stage << " attack " << k;
        continue;
      }
      const NamedAttackRow* banner = FindNamedAttack(stage, id);
      ASSERT_NE(banner, nullptr) << "stage " << stage << " attack " << k << " number " << id;
      EXPECT_EQ(Board(e.attackName[k]), banner->name) << "stage " << stage << " attack " << k;
      shown[banner - kNamedAttacks] = true;
    }
  }
  // No banner cell waits for an attack that never comes.
  for (int i = 0; i < kNamedAttackRows; ++i)
    EXPECT_TRUE(shown[i]) << "stage " << kNamedAttacks[i].stage << " number " << kNamedAttacks[i].id;
}

// Each stage of the table has a banner picture of one cell per name, each cell drawn
// and no two alike.
TEST(AttackNames, EachStageHasABannerCellPerName) {
  for (int i = 0; i < kNamedAttackRows; ++i) {
    const int stage = kNamedAttacks[i].stage;
    if (kNamedAttacks[i].id != 1) continue;
    char path[64];
    std::snprintf(path, sizeof path, "dat/img/danmaku%03d.png", stage);
    PngPicture p;
    ASSERT_TRUE(ReadPng(GameDat() + path, &p)) << path;
    const int cells = NamedAttackCount(stage);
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
