// The quick reject of the full-screen loops never turns away a bullet that the full
// test would find: every kind, a fine ring of targets around the edge of its reach,
// for the player's two circles and a kika circle, still and moving.
#include <gtest/gtest.h>

#include <cmath>

#include "collision/bullet_hits.h"
#include "stage/shot.h"

namespace {

TEST(BulletReach, TheRejectNeverHidesAHit) {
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
        for (int i = 0; i < 720; ++i) {
          const double a = i * 6.283185307179586 / 720;
          for (int j = 0; j <= 40; ++j) {
            const double d = edge * (0.6 + 0.012 * j);
            const double px = d * std::cos(a), py = d * std::sin(a);
            const bool out = BulletOutOfReach(b, reach, px, py, r);
            const int hit = BulletHit(b, px, py, r);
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

}  // namespace
