// The play frame runs the kika and the player's tests in one walk over the bullet
// pools. Over crowded worlds it must leave every pool, the player, the shots, the
// counters, the effects and the random sequence exactly as the kika's sweep followed
// by the player's pass do, however many threads share the walk.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "collision/hit_fixture.h"

namespace {

// Every piece of the world the two steps can touch, as bytes.
struct Snapshot {
  std::vector<unsigned char> bytes;
  std::vector<int> nextDraws;
};

template <typename T>
void Append(std::vector<unsigned char>& out, const T& value) {
  const size_t at = out.size();
  out.resize(at + sizeof value);
  std::memcpy(out.data() + at, &value, sizeof value);
}

// Where two snapshots first differ, or -1 (the bytes themselves are too many to show).
long FirstDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  if (a.size() != b.size()) return 0;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return static_cast<long>(i);
  return -1;
}

Snapshot Take() {
  Snapshot s;
  Append(s.bytes, Shot);
  Append(s.bytes, BossShot);
  Append(s.bytes, Laser);
  Append(s.bytes, CurvedLaser);
  Append(s.bytes, ChShot);
  Append(s.bytes, Ch);
  Append(s.bytes, Effect);
  Append(s.bytes, GrazeSpark);
  Append(s.bytes, PlayerHit);
  Append(s.bytes, SeFlag);
  Append(s.bytes, Score);
  Append(s.bytes, GrazeCount);
  Append(s.bytes, TimesHit);
  Append(s.bytes, DamageTaken);
  Append(s.bytes, FuncState);
  Append(s.bytes, GameSpeed);
  for (int i = 0; i < 3; ++i) s.nextDraws.push_back(PfRand(1000000));
  return s;
}

struct Scene {
  const char* name;
  int kikaLeft;     // 0: no kika
  int invincible;
  int bossActive;
  int practice;
  double clearing;  // no bullet this close to the player
  double hp;
  bool lasersOnly = false;  // the lasers' turns still find room for their shots
};

class OneWalk : public HitWorld {
 protected:
  // Bullets of every kind and state around the player and the kika, whose circle
  // overlaps the player's; lasers and curved lasers through both.
  void Build(const Scene& scene, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    Ch.kikaLeft = scene.kikaLeft;
    Ch.kikaX = Ch.x + 30;
    Ch.kikaY = Ch.y - 40;
    Ch.invincible = scene.invincible;
    Ch.hp = scene.hp;
    PracticeMode = scene.practice;
    GameSpeed = 0.5;  // a hit ends the time slow
    BossShot.active = scene.bossActive;
    auto fill = [&](Bullet& b, int i) {
      b = Bullet{};
      const int state = i % 23;
      b.flag = state == 0 ? 0 : state == 1 ? 1 : state == 2 ? 3 : 2;
      b.kind = i % 97 == 5 ? 14 : i % kBulletKindCount;
      b.keep = i % 31 == 0;
      b.colour = i % 13;
      do {
        b.x = Ch.x - 150 + 300 * unit(gen);
        b.y = Ch.y - 200 + 300 * unit(gen);
      } while (std::hypot(b.x - Ch.x, b.y - Ch.y) < scene.clearing);
      b.angle = unit(gen) * 2 * kPi;
      b.speed = i % 41 == 0 ? 0 : 0.5 + 6 * unit(gen);
      b.vx = unit(gen) - 0.5;
      b.vy = unit(gen) - 0.5;
      b.age = 1 + 90 * unit(gen);
      b.moveAge = i % 53 == 0 ? 0 : b.age;
    };
    for (int g = 0; g < 6 && !scene.lasersOnly; ++g) {
      Shot[g].flag = g == 4 ? 0 : 1 + g % 2;
      for (int i = 0; i < kShotBullets; ++i) fill(Shot[g].bullets[i], g * kShotBullets + i);
    }
    for (int i = 0; i < kBossBullets && !scene.lasersOnly; i += 3) fill(BossShot.bullets[i], i);
    for (int s = 0; s < 60; ++s) {
      const double x = Ch.x - 120 + 240 * unit(gen), y = Ch.y - 150 + 200 * unit(gen);
      LaserRecord& l = PlaceLaser(s, x, y, x + 60 * unit(gen) - 30, y + 60 * unit(gen) - 30,
                                  1 + 4 * unit(gen));
      l.kind = s % kLaserKindCount;
      l.state = s % 7 == 0 ? 1 : 2;
      l.keep = s % 5 == 0;
      l.grazeWait = s % 3;
      l.speed = 2;
    }
    for (int c = 0; c < 20; ++c) {
      CurvedLaserRecord& l =
          PlaceCurved(c, Ch.x - 80 + 160 * unit(gen), Ch.y - 120 + 150 * unit(gen), 6);
      // The kika tests the piece nearest the player, and takes it only when its centre
      // lies across that piece. Without bullets, the curved lasers run across the line
      // from the player to the kika, near the player, so most are taken while the
      // shot pool still has room.
      if (scene.lasersOnly) {
        const double x0 = Ch.x - 10 + 20 * unit(gen), y0 = Ch.y - 10 + 20 * unit(gen);
        for (int i = 0; i < kTrailPoints; ++i) {
          l.trailX[i] = x0 + 1.6 * (i - 31);
          l.trailY[i] = y0 + 1.2 * (i - 31);
        }
        l.x = l.trailX[0];
        l.y = l.trailY[0];
      }
      l.kind = c % kLaserKindCount;
      l.keep = c % 4 == 0;
    }
  }
};

TEST_F(OneWalk, GivesWhatTheSweepAndThePlayersPassGiveOneAfterTheOther) {
  const Scene scenes[] = {
      {"kika, crowded player", 150, 0, 1, 0, 0, 100},
      {"kika, its last frame", 1, 0, 1, 0, 0, 100},
      {"kika, player clear of the core", 150, 0, 1, 0, 5, 100},
      {"kika, player invincible", 150, 30, 1, 0, 0, 100},
      {"kika, boss pool idle", 150, 0, 0, 0, 5, 100},
      {"kika, death", 150, 0, 1, 0, 0, 1},
      {"kika, death in practice", 150, 0, 1, 1, 0, 1},
      {"kika, lasers only", 150, 0, 1, 0, 0, 100, true},
      {"no kika", 0, 0, 1, 0, 0, 100},
      {"no kika, player clear", 0, 0, 1, 0, 5, 100},
  };
  const int defaultHelpers = PfJobHelpers();
  int turnsSeen = 0, grazesSeen = 0, hitsSeen = 0, fullPools = 0;
  for (const Scene& scene : scenes) {
    for (unsigned seed : {1u, 2u, 3u}) {
      SetUp();
      Build(scene, seed);
      const Snapshot before = Take();
      const std::string where = std::string(scene.name) + ", seed " + std::to_string(seed);

      PfSeedRand(seed);
      KikaSweep();
      BulletsVsPlayer();
      const Snapshot apart = Take();
      const int turns = Ch.counterShots;
      const int grazes = GrazeCount;
      const int hits = TimesHit;
      fullPools += ChShot[kChShotCount - 1].flag != 0;

      // On the game thread alone, and shared with helper threads.
      for (int helpers : {0, 1, 3}) {
        PfSetJobHelpers(helpers);
        SetUp();
        Build(scene, seed);
        ASSERT_EQ(FirstDifference(Take().bytes, before.bytes), -1) << where;
        PfSeedRand(seed);
        KikaSweepAndBulletsVsPlayer();
        const Snapshot together = Take();
        const std::string how = where + ", " + std::to_string(helpers) + " helpers";
        ASSERT_EQ(FirstDifference(together.bytes, apart.bytes), -1) << how;
        ASSERT_EQ(together.nextDraws, apart.nextDraws) << how;
      }
      turnsSeen += turns;
      grazesSeen += grazes;
      hitsSeen += hits;
    }
  }
  PfSetJobHelpers(defaultHelpers);
  // The worlds turn, graze and hit, and fill the shot pool, or the check means little.
  EXPECT_GT(turnsSeen, 1000);
  EXPECT_GT(grazesSeen, 1000);
  EXPECT_GT(hitsSeen, 5);
  EXPECT_GT(fullPools, 3);
}

}  // namespace
