// The boss pattern table. Each attack of the boss attack table (boss/attack_table.h)
// names one entry per difficulty; the entry runs once per frame of its attack. One
// file per attack holds its entries; docs/boss_attacks.md lists them.
#pragma once

constexpr int kBossPatternCount = 50;
using BossPatternFn = void (*)();
extern const BossPatternFn BossPatterns[kBossPatternCount];

// Runs entry n; a number outside the table runs the empty entry.
void RunBossPattern(int n);

// The entries no attack names share this one.
void BossPatternNone();

// Stage 42: patterns_swing (0-2), patterns_halting_rings (3-5), patterns_bank (6-8),
// patterns_sweep (9-11), patterns_curtain (12), patterns_lines (13, 14),
// patterns_hexagon (15-17).
void BossPattern0();
void BossPattern1();
void BossPattern2();
void BossPattern3();
void BossPattern4();
void BossPattern5();
void BossPattern6();
void BossPattern7();
void BossPattern8();
void BossPattern9();
void BossPattern10();
void BossPattern11();
void BossPattern12();
void BossPattern13();
void BossPattern14();
void BossPattern15();
void BossPattern16();
void BossPattern17();

// Stage 0: patterns_rings (18-20), patterns_star (24-26), patterns_cross (27-29),
// patterns_spirals (30-32), patterns_veils (33-35), patterns_final (39-41).
void BossPattern18();
void BossPattern19();
void BossPattern20();
void BossPattern24();
void BossPattern25();
void BossPattern26();
void BossPattern27();
void BossPattern28();
void BossPattern29();
void BossPattern30();
void BossPattern31();
void BossPattern32();
void BossPattern33();
void BossPattern34();
void BossPattern35();
void BossPattern39();
void BossPattern40();
void BossPattern41();

// Stage 42 again: patterns_double_spirals (42-44).
void BossPattern42();
void BossPattern43();
void BossPattern44();
