/*
 * Flattens the attack table into one row per stage and difficulty, which BossRow then looks up;
 * until FillBossTable has run, every row is zero.
 */
#include "boss/boss_table.h"

#include <cstring>

#include "boss/attack_table.h"
#include "platform/platform.h"

BossEntry BossTable[kBossTableRows];

namespace {

constexpr bool StagesFitTheTable() {
  // With 300 rows and three difficulties, stages 0 to 99 fit.
  for (const BossStageRow& s : kBossStages)
    if (s.stage < 0 || s.stage >= kBossTableRows / 3 || BossAttackCount(s.stage) > kBossAttacks) return false;
  return true;
}
static_assert(StagesFitTheTable(), "every boss stage has a row of the table and room for its attacks");

}  // namespace

void FillBossTable() {
  std::memset(BossTable, 0, sizeof BossTable);
  for (const BossStageRow& s : kBossStages) {
    for (int d = 0; d < 3; ++d) {
      // Stage 4 at difficulty 2 lands in row 14; BossRow repeats this formula, so both must change
      // together.
      BossEntry& e = BossTable[s.stage * 3 + d];
      e.appearTime = s.appearTime;
      e.lastAttack = BossAttackCount(s.stage) - 1;
      e.bannerCells = BannerCells(s.stage);
      // Counts only this stage's rows, so their order in kBossAttackRows is the order of the
      // fight.
      int k = 0;
      for (const BossAttackRow& a : kBossAttackRows) {
        if (a.stage != s.stage) continue;
        const AttackName& name = a.name.At(d);
        e.attackHp[k] = a.hp[d];
        e.attackTime[k] = a.time[d];
        e.attackPattern[k] = a.pattern[d];
        e.attackId[k] = name.id;
        if (name.words != nullptr) PfUtf8ToSjis(name.words, e.attackName[k], sizeof e.attackName[k]);
        ++k;
      }
    }
  }
}

const BossEntry& BossRow(int stage, int difficulty) {
  // Static because callers receive a reference that must outlive the call.
  static const BossEntry kEmpty{};
  if (stage < 0 || stage >= kBossTableRows / 3 || difficulty < 0 || difficulty > 2) return kEmpty;
  return BossTable[stage * 3 + difficulty];
}
