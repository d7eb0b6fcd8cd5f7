// The boss pattern table. Each attack of the boss table names one entry; the entry
// runs once per frame of its attack.
#pragma once

constexpr int kBossPatternCount = 50;
using BossPatternFn = void (*)();
extern const BossPatternFn BossPatterns[kBossPatternCount];

// Runs entry n; a number outside the table runs the empty entry.
void RunBossPattern(int n);

// The entries no attack names share this one.
void BossPatternNone();

// Entries 0..17: patterns_00_17.cpp.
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

// Entries 18..44: patterns_18_44.cpp.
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
void BossPattern42();
void BossPattern43();
void BossPattern44();
