// The short cuts of the full-screen loops give the plain tests' answers: the quick
// reject never turns away a bullet that the full test would find, and the bullet
// test with its early accept and shared heading answers as the swept tests over the
// bullet's body do. Every kind, a fine ring of targets around the edge of its reach,
// for the player's two circles and a kika circle, still and moving.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "collision/bullet_hits.h"
#include "core/geometry.h"
#include "stage/shot.h"

namespace {

// The bullet's body and sweep, put together from its kind row without short cuts.
int PlainBulletHit(const Bullet& b, double px, double py, double r) {
  const BulletKindRecord& k = BulletKind[b.kind];
  if (k.shaped == 0) return SweptCircleHit(b.x, b.y, px, py, k.radius, r, b.speed, b.angle);
  const double f = k.hitTurn + b.angle + k.spin * b.age;
  const double hx = k.halfLength * std::cos(f), hy = k.halfLength * std::sin(f);
  const BodyShape shape{k.openHead, k.openTail, k.headType, k.tailType, k.headEnd, k.tailStart};
  return SweptShapedHit(shape, b.x - hx, b.y - hy, b.x + hx, b.y + hy, k.radius, px, py, r,
                        b.speed, b.angle);
}

TEST(BulletReach, ShortCutsGiveThePlainAnswers) {
  FillBulletKinds();
  const BulletReach reach = BulletReachOfKinds();
  int hits = 0, rejected = 0;
  for (int kind = 0; kind < kBulletKindCount; ++kind) {
    for (double speed : {0.0, 0.7, 6.0, 90.0}) {
      for (double r : {2.0, 24.0, 69.0}) {
        Bullet b{};
        b.flag = 2;
        b.kind = kind;
        b.angle = 1.1;
        b.age = 37;  // turns the spinning kinds away from their heading
        b.speed = speed;
        const double edge = speed + reach.body[kind] + r;
        for (int i = 0; i < 360; ++i) {
          const double a = i * 6.283185307179586 / 360;
          for (int j = 0; j <= 40; ++j) {
            const double d = edge * (0.6 + 0.012 * j);
            const double px = d * std::cos(a), py = d * std::sin(a);
            const bool out = BulletOutOfReach(b, reach, px, py, r);
            const int hit = BulletHit(b, px, py, r);
            ASSERT_EQ(hit, PlainBulletHit(b, px, py, r))
                << "kind " << kind << " speed " << speed << " r " << r << " at " << px << ", "
                << py;
            hits += hit;
            rejected += out;
            ASSERT_FALSE(out && hit) << "kind " << kind << " speed " << speed << " r " << r
                                     << " at " << px << ", " << py;
          }
        }
      }
    }
  }
  // Both answers occur often enough for the check to mean something.
  EXPECT_GT(hits, 100000);
  EXPECT_GT(rejected, 100000);
}

// Shaped bodies are answered by a rough axis before the full test where it is sure:
// headings in every quadrant and beyond a turn, targets all over the disc the body
// and its sweep could reach, right up to its centre, for the player's two circles
// and the kika's smallest and largest.
TEST(BulletReach, ShapedBodiesAnswerAsThePlainTestsWhereverTheyPoint) {
  FillBulletKinds();
  const BulletReach reach = BulletReachOfKinds();
  int hits = 0, misses = 0;
  for (int kind = 0; kind < kBulletKindCount; ++kind) {
    const BulletKindRecord& k = BulletKind[kind];
    if (k.shaped == 0) continue;
    for (double angle : {0.3, 1.9, -2.5, 4.0, -7.2, 100.3}) {
      for (double speed : {0.0, 0.7, 6.0, 90.0}) {
        for (double r : {2.0, 24.0, 69.0, 113.7}) {
          Bullet b{};
          b.flag = 2;
          b.kind = kind;
          b.x = 300;
          b.y = 200;
          b.angle = angle;
          b.age = 37;
          b.speed = speed;
          const double edge = speed + reach.body[kind] + r;
          for (int i = 0; i < 240; ++i) {
            const double a = i * 6.283185307179586 / 240 + 0.001;
            for (int j = 0; j <= 60; ++j) {
              const double d = edge * j / 55.0;
              const double px = b.x + d * std::cos(a), py = b.y + d * std::sin(a);
              const int hit = BulletHit(b, px, py, r);
              ASSERT_EQ(hit, PlainBulletHit(b, px, py, r))
                  << "kind " << kind << " angle " << angle << " speed " << speed << " r " << r
                  << " at " << px << ", " << py;
              hits += hit;
              misses += 1 - hit;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(hits, 100000);
  EXPECT_GT(misses, 100000);
}

// Random bullets of every kind against random circles, from deep inside the kika's
// circle out past the edge of its reach: the quick answers (the open bodies' accept,
// the rough axis, the step's cached heading) must be the plain tests' answers. The
// heading cache is left empty, filled from the bullet's own heading, or stale (filled
// from last frame's heading before the bullet turned), as the walk finds it.
TEST(BulletReach, RandomBulletsAnswerAsThePlainTests) {
  FillBulletKinds();
  const BulletReach reach = BulletReachOfKinds();
  std::mt19937 gen(31);
  std::uniform_real_distribution<double> unit(0, 1);
  int hits = 0, misses = 0, cachedHits = 0, deepMisses = 0;
  for (int n = 0; n < 400000; ++n) {
    Bullet b{};
    b.flag = 2;
    b.kind = n % kBulletKindCount;
    b.x = 162 + 316 * unit(gen);
    b.y = 16 + 448 * unit(gen);
    b.angle = n % 17 == 0 ? 0.0 : -12 + 24 * unit(gen);
    b.speed = n % 7 == 0 ? 0 : n % 11 == 0 ? 90 * unit(gen) : 8 * unit(gen);
    b.age = b.moveAge = n % 13 == 0 ? 0 : 300 * unit(gen);
    const int cache = n % 3;
    if (cache != 0) {
      CacheHeading(b);
      if (cache == 2) b.angle += 0.01 + unit(gen);  // turned after the step
    }
    const double rs[] = {2, 24, 69, 113.7, 120 * unit(gen)};
    const double r = rs[n % 5];
    const double edge = b.speed + reach.body[b.kind] + r + 2;
    const double d = edge * 1.1 * unit(gen), a = 7 * unit(gen);
    const double px = b.x + d * std::cos(a), py = b.y + d * std::sin(a);
    const int hit = BulletHit(b, px, py, r);
    ASSERT_EQ(hit, PlainBulletHit(b, px, py, r))
        << "case " << n << " kind " << b.kind << " angle " << b.angle << " speed " << b.speed
        << " age " << b.age << " r " << r << " at " << px << ", " << py;
    ASSERT_FALSE(hit && BulletOutOfReach(b, reach, px, py, r)) << "case " << n;
    hits += hit;
    misses += 1 - hit;
    cachedHits += hit && cache == 1;
    // Closed bodies turn away circles whose centre lies beyond their ends, however
    // deep inside they lie: the quick accept must not take those.
    deepMisses += !hit && d + reach.body[b.kind] < r;
  }
  EXPECT_GT(hits, 50000);
  EXPECT_GT(misses, 50000);
  EXPECT_GT(cachedHits, 10000);
  EXPECT_GT(deepMisses, 100);
}

}  // namespace
