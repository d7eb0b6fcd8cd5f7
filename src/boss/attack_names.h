// The named attacks of every stage: one row per name, read by the game (the boss rows'
// attackName, the board's caption during the attack) and by the content tool (the
// stage's banner picture, one cell per row). Both read this table, so the banner and
// the board cannot disagree. Plain constexpr data: the content tool includes it
// without linking anything of the game.
#pragma once

#include <algorithm>
#include <iterator>

struct NamedAttackRow {
  int stage;
  int id;            // attackId: the banner cell is id - 1; 1.. in order within a stage
  const char* name;  // UTF-8; the boss row keeps it in Shift-JIS (at most 20 bytes)
};

inline constexpr NamedAttackRow kNamedAttacks[] = {
    {0, 1, "灯符「迷い火の環」"},
    {0, 2, "雨符「細き糸雨」"},
    {0, 3, "雨符「斜めの糸雨」"},
    {0, 4, "雨符「千筋の糸雨」"},
    {0, 5, "星符「めぐる星屑」"},
    {0, 6, "終符「夜明けの輪舞」"},
    {0, 7, "終符「白夜の輪舞」"},
    {0, 8, "終符「極夜の輪舞」"},
    {42, 1, "鏡符「映し身の檻」"},
    {42, 2, "風符「逆巻く葉風」"},
    {42, 3, "影符「縫い留める影」"},
    {42, 4, "門符「還らずの門」"},
    {42, 5, "鏡符「千の映し身」"},
    {42, 6, "影符「ほどける影」"},
};
inline constexpr int kNamedAttackRows = static_cast<int>(std::size(kNamedAttacks));

// The number of named attacks of a stage: the cells of its banner picture.
constexpr int NamedAttackCount(int stage) {
  return static_cast<int>(std::count_if(std::begin(kNamedAttacks), std::end(kNamedAttacks),
                                       [stage](const NamedAttackRow& r) { return r.stage == stage; }));
}

// The row of a stage's attack number, or nullptr when the stage has no such name.
constexpr const NamedAttackRow* FindNamedAttack(int stage, int id) {
  const NamedAttackRow* r = std::find_if(std::begin(kNamedAttacks), std::end(kNamedAttacks),
                                         [=](const NamedAttackRow& a) { return a.stage == stage && a.id == id; });
  return r == std::end(kNamedAttacks) ? nullptr : r;
}

namespace named_attack_checks {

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

// Each stage's rows run 1, 2, 3, ... in table order, so row k of a stage is cell k.
constexpr bool IdsRunInOrder() {
  for (int i = 0; i < kNamedAttackRows; ++i) {
    int before = 0;
    for (int j = 0; j < i; ++j) before += kNamedAttacks[j].stage == kNamedAttacks[i].stage ? 1 : 0;
    if (kNamedAttacks[i].id != before + 1) return false;
  }
  return true;
}

constexpr bool NamesFit() {
  return std::none_of(std::begin(kNamedAttacks), std::end(kNamedAttacks),
                      [](const NamedAttackRow& r) { return r.name[0] == 0 || SjisBytesAtMost(r.name) > 20; });
}

static_assert(IdsRunInOrder(), "a stage's attack numbers run 1, 2, 3, ... in the order of its rows");
static_assert(NamesFit(), "every name is non-empty and fits the boss row's 20 Shift-JIS bytes");

}  // namespace named_attack_checks
