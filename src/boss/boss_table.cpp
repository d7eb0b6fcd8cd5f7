#include "boss/boss_table.h"

#include <cstring>

#include "boss/attack_names.h"
#include "platform/platform.h"

BossEntry BossTable[kBossTableRows];

namespace {

// One attack of a stage, with the values that differ by difficulty as triples
// (Easy, Normal, Hard). A named attack's name is its stage's row of kNamedAttacks.
struct AttackDef {
  double hp[3];
  double time[3];
  int32_t pattern[3];
  int32_t id[3];
};

struct StageDef {
  int stage;
  double appearTime;
  int attackCount;
  const AttackDef* attacks;
};

constexpr AttackDef kStage0[] = {
    {{500, 500, 500}, {1200, 1200, 1200}, {18, 19, 20}, {0, 0, 0}},
    {{1020, 1020, 1020}, {1800, 1800, 1800}, {24, 25, 26}, {1, 1, 1}},
    {{800, 800, 800}, {1800, 1800, 1800}, {27, 28, 29}, {2, 3, 4}},
    {{750, 750, 750}, {1440, 1440, 1440}, {30, 31, 32}, {0, 0, 0}},
    {{1100, 1100, 1100}, {2100, 2100, 2100}, {33, 34, 35}, {5, 5, 5}},
    {{1050, 1200, 1200}, {1920, 2100, 2160}, {39, 40, 41}, {6, 7, 8}},
};

constexpr AttackDef kStage42[] = {
    {{550, 550, 550}, {1200, 1200, 1200}, {0, 1, 2}, {0, 0, 0}},
    {{900, 900, 900}, {1860, 1860, 1860}, {3, 4, 5}, {1, 1, 5}},
    {{770, 770, 770}, {1500, 1500, 1500}, {9, 10, 11}, {0, 0, 0}},
    {{800, 800, 800}, {1500, 1500, 1500}, {6, 7, 8}, {2, 2, 2}},
    {{700, 1120, 1250}, {1800, 1920, 2100}, {12, 13, 14}, {6, 3, 3}},
    {{400, 400, 400}, {1200, 1200, 1200}, {42, 43, 44}, {0, 0, 0}},
    {{1440, 1440, 1440}, {1980, 1980, 1980}, {15, 16, 17}, {4, 4, 4}},
};

template <size_t N>
constexpr StageDef Def(int stage, double appearTime, const AttackDef (&attacks)[N]) {
  return {stage, appearTime, static_cast<int>(N), attacks};
}

constexpr StageDef kStages[] = {
    Def(0, 1760, kStage0),
    Def(42, 2200, kStage42),
};

// Every attack number a row gives has its name, and every name is given by some row:
// the banner has no cell the fight never shows.
constexpr bool IdsMatchNames(const StageDef& s) {
  const int cells = NamedAttackCount(s.stage);
  for (int id = 1; id <= cells; ++id) {
    bool used = false;
    for (int k = 0; k < s.attackCount; ++k)
      for (int d = 0; d < 3; ++d) used = used || s.attacks[k].id[d] == id;
    if (!used) return false;
  }
  for (int k = 0; k < s.attackCount; ++k)
    for (int d = 0; d < 3; ++d)
      if (s.attacks[k].id[d] < 0 || s.attacks[k].id[d] > cells) return false;
  return s.attackCount <= kBossAttacks;
}
static_assert(IdsMatchNames(kStages[0]) && IdsMatchNames(kStages[1]),
              "a boss row's attack numbers and its stage's names agree");

}  // namespace

void FillBossTable() {
  std::memset(BossTable, 0, sizeof BossTable);
  for (const StageDef& s : kStages) {
    for (int d = 0; d < 3; ++d) {
      BossEntry& e = BossTable[s.stage * 3 + d];
      e.appearTime = s.appearTime;
      e.lastAttack = s.attackCount - 1;
      e.bannerCells = NamedAttackCount(s.stage);
      for (int k = 0; k < s.attackCount; ++k) {
        const AttackDef& a = s.attacks[k];
        e.attackHp[k] = a.hp[d];
        e.attackTime[k] = a.time[d];
        e.attackPattern[k] = a.pattern[d];
        e.attackId[k] = a.id[d];
        if (const NamedAttackRow* named = FindNamedAttack(s.stage, a.id[d]))
          PfUtf8ToSjis(named->name, e.attackName[k], sizeof e.attackName[k]);
      }
    }
  }
}

const BossEntry& BossRow(int stage, int difficulty) {
  static const BossEntry kEmpty{};
  if (stage < 0 || stage >= kBossTableRows / 3 || difficulty < 0 || difficulty > 2) return kEmpty;
  return BossTable[stage * 3 + difficulty];
}
