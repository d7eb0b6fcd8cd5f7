// The boss attacks of every stage: one row per attack, in the order the boss fights
// them, with what differs by difficulty given as (Easy, Normal, Hard). The game builds
// its boss rows from it (health, time, pattern entry, and the name the board shows
// during a named attack); the content tool draws each stage's banner picture from it,
// cell id - 1 holding the words of the attack numbered id. Both read this one table,
// so the banner and the board cannot disagree, and every count is taken from it.
// Plain constexpr data: the content tool includes it without linking anything of the
// game.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>

// An attack's number and words at one difficulty: id 0 and no words for an attack
// without a name; the banner cell is id - 1.
struct AttackName {
  int id;
  const char* words;  // UTF-8; the boss row keeps it in Shift-JIS (at most 20 bytes)
};
struct AttackNames {
  AttackName easy, normal, hard;
  constexpr const AttackName& At(int difficulty) const {
    return difficulty == 0 ? easy : difficulty == 1 ? normal : hard;
  }
};
constexpr AttackNames AllDifficulties(AttackName n) { return {n, n, n}; }

struct BossAttackRow {
  int stage;
  double hp[3];
  double time[3];  // frames
  int pattern[3];  // entry of the boss pattern table
  AttackNames name;  // {} for an attack without a name
};

// The stages with a boss, and when it comes (GameTime).
struct BossStageRow {
  int stage;
  double appearTime;
};
inline constexpr BossStageRow kBossStages[] = {
    {0, 1760},
    {42, 2200},
};

inline constexpr BossAttackRow kBossAttackRows[] = {
    // stage, hp, time, pattern entries, name (number, words)
    {0, {500, 500, 500}, {1200, 1200, 1200}, {18, 19, 20}, {}},
    {0, {1020, 1020, 1020}, {1800, 1800, 1800}, {24, 25, 26}, AllDifficulties({1, "灯符「迷い火の環」"})},
    {0, {800, 800, 800}, {1800, 1800, 1800}, {27, 28, 29},
     {{2, "雨符「細き糸雨」"}, {3, "雨符「斜めの糸雨」"}, {4, "雨符「千筋の糸雨」"}}},
    {0, {750, 750, 750}, {1440, 1440, 1440}, {30, 31, 32}, {}},
    {0, {1100, 1100, 1100}, {2100, 2100, 2100}, {33, 34, 35}, AllDifficulties({5, "星符「めぐる星屑」"})},
    {0, {1050, 1200, 1200}, {1920, 2100, 2160}, {39, 40, 41},
     {{6, "終符「夜明けの輪舞」"}, {7, "終符「白夜の輪舞」"}, {8, "終符「極夜の輪舞」"}}},

    {42, {550, 550, 550}, {1200, 1200, 1200}, {0, 1, 2}, {}},
    {42, {900, 900, 900}, {1860, 1860, 1860}, {3, 4, 5},
     {{1, "鏡符「映し身の檻」"}, {1, "鏡符「映し身の檻」"}, {5, "鏡符「千の映し身」"}}},
    {42, {770, 770, 770}, {1500, 1500, 1500}, {9, 10, 11}, {}},
    {42, {800, 800, 800}, {1500, 1500, 1500}, {6, 7, 8}, AllDifficulties({2, "風符「逆巻く葉風」"})},
    {42, {700, 1120, 1250}, {1800, 1920, 2100}, {12, 13, 14},
     {{6, "影符「ほどける影」"}, {3, "影符「縫い留める影」"}, {3, "影符「縫い留める影」"}}},
    {42, {400, 400, 400}, {1200, 1200, 1200}, {42, 43, 44}, {}},
    {42, {1440, 1440, 1440}, {1980, 1980, 1980}, {15, 16, 17}, AllDifficulties({4, "門符「還らずの門」"})},
};

// The number of attacks of a stage's boss.
constexpr int BossAttackCount(int stage) {
  return static_cast<int>(std::count_if(std::begin(kBossAttackRows), std::end(kBossAttackRows),
                                       [stage](const BossAttackRow& r) { return r.stage == stage; }));
}

// The cells of a stage's banner picture: its highest attack number.
constexpr int BannerCells(int stage) {
  int cells = 0;
  for (const BossAttackRow& r : kBossAttackRows)
    for (int d = 0; d < 3; ++d)
      if (r.stage == stage) cells = std::max(cells, r.name.At(d).id);
  return cells;
}

// The words of a stage's attack number, or nullptr when no attack of the stage has it.
constexpr const char* AttackWords(int stage, int id) {
  if (id <= 0) return nullptr;
  for (const BossAttackRow& r : kBossAttackRows)
    for (int d = 0; d < 3; ++d)
      if (r.stage == stage && r.name.At(d).id == id) return r.name.At(d).words;
  return nullptr;
}

namespace attack_table_checks {

constexpr bool SameText(const char* a, const char* b) {
  for (; *a != 0 && *a == *b; ++a, ++b) {
  }
  return *a == *b;
}

// Shift-JIS bytes a UTF-8 text needs at most: one per ASCII byte, two per other character.
constexpr int SjisBytesAtMost(const char* s) {
  int n = 0;
  for (; *s != 0; ++s) {
    const unsigned char c = static_cast<unsigned char>(*s);
    if (c < 0x80) n += 1;
    else if ((c & 0xC0) != 0x80) n += 2;  // a lead byte starts one character
  }
  return n;
}

// A name has words that fit the boss row, no name has none, and one number always
// carries the same words (it is one banner cell).
constexpr bool NamesAreWellFormed() {
  for (const BossAttackRow& r : kBossAttackRows)
    for (int d = 0; d < 3; ++d) {
      const AttackName& n = r.name.At(d);
      if (n.id < 0 || (n.id == 0) != (n.words == nullptr)) return false;
      if (n.id == 0) continue;
      if (n.words[0] == 0 || SjisBytesAtMost(n.words) > 20) return false;
      if (!SameText(AttackWords(r.stage, n.id), n.words)) return false;
    }
  return true;
}

// Every cell of a stage's banner is some attack's name: the picture has no cell the
// fight never shows.
constexpr bool BannerCellsAllUsed() {
  for (const BossStageRow& s : kBossStages)
    for (int id = 1; id <= BannerCells(s.stage); ++id)
      if (AttackWords(s.stage, id) == nullptr) return false;
  return true;
}

// Every attack belongs to a listed stage, each stage once.
constexpr bool StagesListed() {
  for (const BossAttackRow& r : kBossAttackRows)
    if (std::none_of(std::begin(kBossStages), std::end(kBossStages),
                     [&](const BossStageRow& s) { return s.stage == r.stage; }))
      return false;
  for (size_t i = 0; i < std::size(kBossStages); ++i)
    for (size_t j = 0; j < i; ++j)
      if (kBossStages[i].stage == kBossStages[j].stage) return false;
  return true;
}

static_assert(NamesAreWellFormed(), "every name fits the boss row's 20 Shift-JIS bytes, one number one name");
static_assert(BannerCellsAllUsed(), "a stage's attack numbers run 1, 2, 3, ... with no number unused");
static_assert(StagesListed(), "every attack's stage is listed once in kBossStages");

}  // namespace attack_table_checks
