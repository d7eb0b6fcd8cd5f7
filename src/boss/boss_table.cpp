/*
 * Expands compact per-stage attack lists into the flat table that the boss driver reads. Each
 * definition holds one value per difficulty, and FillBossTable spreads these over three
 * neighbouring rows, so a reader needs only one row for a whole fight. BossRow turns a stage and
 * difficulty into such a row. Until the fill has run, every row is zero.
 */
#include "boss/boss_table.h"

#include <cstring>

BossEntry BossTable[kBossTableRows];

namespace {

// One attack of a stage, with the values that differ by difficulty as triples
// (Easy, Normal, Hard). Names are Shift-JIS.
struct AttackDef {
  double hp[3];
  // Run down by GameSpeed, so 1200 lasts 1200 frames at full speed and 2400 at half speed.
  double time[3];
  int32_t pattern[3];
  // BossTransition goes by this id, not by the name: nonzero gives a 180-frame lead-in instead of
  // 120 and the named-attack sound.
  int32_t id[3];
  const char* name[3];
};

struct StageDef {
  int stage;
  double appearTime;
  int32_t bannerCells;
  // Kept by hand: it must equal the length of the attacks array and not exceed kBossAttacks, since
  // the fill loop trusts it for both.
  int attackCount;
  const AttackDef* attacks;
};

// 灯符「迷い火の環」
constexpr const char* kLanternRing = "\x93\x94\x95\x84\x81\x75\x96\xc0\x82\xa2\x89\xce\x82\xcc\x8a\xc2\x81\x76";
// 雨符「細き糸雨」, 雨符「斜めの糸雨」, 雨符「千筋の糸雨」
constexpr const char* kThinRain = "\x89\x4a\x95\x84\x81\x75\x8d\xd7\x82\xab\x8e\x85\x89\x4a\x81\x76";
constexpr const char* kSlantRain = "\x89\x4a\x95\x84\x81\x75\x8e\xce\x82\xdf\x82\xcc\x8e\x85\x89\x4a\x81\x76";
constexpr const char* kThousandRain = "\x89\x4a\x95\x84\x81\x75\x90\xe7\x8b\xd8\x82\xcc\x8e\x85\x89\x4a\x81\x76";
// 星符「めぐる星屑」
constexpr const char* kCirclingStardust = "\x90\xaf\x95\x84\x81\x75\x82\xdf\x82\xae\x82\xe9\x90\xaf\x8b\xfb\x81\x76";
// 終符「夜明けの輪舞」, 終符「白夜の輪舞」, 終符「極夜の輪舞」
constexpr const char* kDawnRondo = "\x8f\x49\x95\x84\x81\x75\x96\xe9\x96\xbe\x82\xaf\x82\xcc\x97\xd6\x95\x91\x81\x76";
constexpr const char* kWhiteNightRondo = "\x8f\x49\x95\x84\x81\x75\x94\x92\x96\xe9\x82\xcc\x97\xd6\x95\x91\x81\x76";
constexpr const char* kPolarNightRondo = "\x8f\x49\x95\x84\x81\x75\x8b\xc9\x96\xe9\x82\xcc\x97\xd6\x95\x91\x81\x76";
// 鏡符「映し身の檻」, 鏡符「千の映し身」
constexpr const char* kMirrorCage = "\x8b\xbe\x95\x84\x81\x75\x89\x66\x82\xb5\x90\x67\x82\xcc\x9f\x42\x81\x76";
constexpr const char* kThousandMirrors = "\x8b\xbe\x95\x84\x81\x75\x90\xe7\x82\xcc\x89\x66\x82\xb5\x90\x67\x81\x76";
// 風符「逆巻く葉風」
constexpr const char* kLeafGale = "\x95\x97\x95\x84\x81\x75\x8b\x74\x8a\xaa\x82\xad\x97\x74\x95\x97\x81\x76";
// 影符「ほどける影」, 影符「縫い留める影」
constexpr const char* kUnravellingShadow = "\x89\x65\x95\x84\x81\x75\x82\xd9\x82\xc7\x82\xaf\x82\xe9\x89\x65\x81\x76";
constexpr const char* kStitchedShadow = "\x89\x65\x95\x84\x81\x75\x96\x44\x82\xa2\x97\xaf\x82\xdf\x82\xe9\x89\x65\x81\x76";
// 門符「還らずの門」
constexpr const char* kGateOfNoReturn = "\x96\xe5\x95\x84\x81\x75\x8a\xd2\x82\xe7\x82\xb8\x82\xcc\x96\xe5\x81\x76";

const AttackDef kStage0[] = {
    {{500, 500, 500}, {1200, 1200, 1200}, {18, 19, 20}, {0, 0, 0}, {"", "", ""}},
    {{1020, 1020, 1020}, {1800, 1800, 1800}, {24, 25, 26}, {1, 1, 1},
     {kLanternRing, kLanternRing, kLanternRing}},
    {{800, 800, 800}, {1800, 1800, 1800}, {27, 28, 29}, {2, 3, 4},
     {kThinRain, kSlantRain, kThousandRain}},
    {{750, 750, 750}, {1440, 1440, 1440}, {30, 31, 32}, {0, 0, 0}, {"", "", ""}},
    {{1100, 1100, 1100}, {2100, 2100, 2100}, {33, 34, 35}, {5, 5, 5},
     {kCirclingStardust, kCirclingStardust, kCirclingStardust}},
    {{1050, 1200, 1200}, {1920, 2100, 2160}, {39, 40, 41}, {6, 7, 8},
     {kDawnRondo, kWhiteNightRondo, kPolarNightRondo}},
};

// Ids need not rise in fight order, and one attack may change id with the difficulty: the fifth
// has 6 on Easy and 3 on Normal and Hard, each with its own name.
const AttackDef kStage42[] = {
    {{550, 550, 550}, {1200, 1200, 1200}, {0, 1, 2}, {0, 0, 0}, {"", "", ""}},
    {{900, 900, 900}, {1860, 1860, 1860}, {3, 4, 5}, {1, 1, 5},
     {kMirrorCage, kMirrorCage, kThousandMirrors}},
    {{770, 770, 770}, {1500, 1500, 1500}, {9, 10, 11}, {0, 0, 0}, {"", "", ""}},
    {{800, 800, 800}, {1500, 1500, 1500}, {6, 7, 8}, {2, 2, 2},
     {kLeafGale, kLeafGale, kLeafGale}},
    {{700, 1120, 1250}, {1800, 1920, 2100}, {12, 13, 14}, {6, 3, 3},
     {kUnravellingShadow, kStitchedShadow, kStitchedShadow}},
    {{400, 400, 400}, {1200, 1200, 1200}, {42, 43, 44}, {0, 0, 0}, {"", "", ""}},
    {{1440, 1440, 1440}, {1980, 1980, 1980}, {15, 16, 17}, {4, 4, 4},
     {kGateOfNoReturn, kGateOfNoReturn, kGateOfNoReturn}},
};

const StageDef kStages[] = {
    {0, 1760, 8, 6, kStage0},
    {42, 2200, 6, 7, kStage42},
};

}  // namespace

void FillBossTable() {
  // Stages without a definition stay all zero, and the name copy below relies on the zeroed last
  // byte.
  std::memset(BossTable, 0, sizeof BossTable);
  for (const StageDef& s : kStages) {
    for (int d = 0; d < 3; ++d) {
      // Stage 42 on Hard goes to row 42 * 3 + 2 = 128.
      BossEntry& e = BossTable[s.stage * 3 + d];
      e.appearTime = s.appearTime;
      // An index, not a count: six attacks store 5, and AttackCount in the driver adds the one
      // back.
      e.lastAttack = s.attackCount - 1;
      e.bannerCells = s.bannerCells;
      for (int k = 0; k < s.attackCount; ++k) {
        const AttackDef& a = s.attacks[k];
        e.attackHp[k] = a.hp[d];
        e.attackTime[k] = a.time[d];
        e.attackPattern[k] = a.pattern[d];
        e.attackId[k] = a.id[d];
        // Copies at most 20 of the 21 bytes, so a longer name is cut, possibly inside a two-byte
        // character, but stays terminated.
        std::strncpy(e.attackName[k], a.name[d], sizeof e.attackName[k] - 1);
      }
    }
  }
}

const BossEntry& BossRow(int stage, int difficulty) {
  static const BossEntry kEmpty{};
  // Difficulty needs its own check: stage 0 with difficulty 3 would otherwise read row 3, which is
  // stage 1 on Easy.
  if (stage < 0 || stage >= kBossTableRows / 3 || difficulty < 0 || difficulty > 2) return kEmpty;
  return BossTable[stage * 3 + difficulty];
}
