/*
 * Reports the boss fight: the boss record, the header of its shot pool, and the live bullets,
 * lasers, curved lasers, recovery items and markers. ReportBoss writes the flat fields through two
 * helpers, then walks each pool once, counting live records and, when lists are wanted, building
 * an object for each. The counts and list texts are written at the end, after the walks. It reads
 * shared global pools and changes none of them.
 */
#include "boss/boss.h"
#include "boss/boss_shot.h"
#include "boss/boss_table.h"
#include "boss/laser.h"
#include "core/game_state.h"
#include "effect/effect.h"
#include "report.h"

namespace {

void BossFields(JsonObject& out) {
  const BossRecord& b = Boss;
  out.Set("Boss.present", b.present).Set("Boss.attack", b.attack);
  out.Set("Boss.remaining", b.remaining).Set("Boss.transFrames", b.transFrames);
  out.Set("Boss.state", b.state).Set("Boss.hidden", b.hidden);
  // The barrier's effect requests keep the names and places they had in the record.
  out.Set("Boss.hitFlash", BarrierFlash.flag).Set("Boss.barrierBreak", BarrierShatter.flag);
  out.Set("Boss.BossDefeated", b.BossDefeated).Set("Boss.facing", b.facing);
  out.Set("Boss.hp", b.hp).Set("Boss.hpMax", b.hpMax);
  out.Set("Boss.timeLeft", b.timeLeft).Set("Boss.timeLimit", b.timeLimit);
  out.Set("Boss.x", b.x).Set("Boss.y", b.y);
  out.Set("Boss.drawX", b.drawX).Set("Boss.drawY", b.drawY);
  out.Set("Boss.breakX", BarrierShatter.x).Set("Boss.breakY", BarrierShatter.y);
  out.Set("Boss.moving", b.moving);
  out.Set("Boss.moveFrame", b.moveFrame).Set("Boss.moveFrames", b.moveFrames);
  out.Set("Boss.accelX", b.accelX).Set("Boss.velX", b.velX);
  out.Set("Boss.accelY", b.accelY).Set("Boss.velY", b.velY);
  out.Set("Boss.startX", b.startX).Set("Boss.startY", b.startY);
  // The pattern of the attack in hand (or next), -1 while no boss is on the field.
  int pattern = -1;
  if (b.present != 0) {
    // Clamps the attack number to a valid column before the table lookup: -1 reads column 0, and a
    // value equal to kBossAttacks reads the last column. Boss.attack above still reports the raw
    // number, so the two can differ at the ends.
    const int k = b.attack < 0 ? 0 : b.attack < kBossAttacks ? b.attack : kBossAttacks - 1;
    pattern = BossRow(PlayStage, Difficulty).attackPattern[k];
  }
  out.Set("Boss.pattern", pattern);
}

void PoolHeader(JsonObject& out) {
  // Covers the values held once for the whole pool; the bullets themselves are walked in
  // ReportBoss.
  const BossShotRecord& p = BossShot;
  out.Set("BossShot.active", p.active).Set("BossShot.tick", p.tick);
  out.Set("BossShot.i1", p.i1).Set("BossShot.i2", p.i2).Set("BossShot.i3", p.i3);
  out.Set("BossShot.scaledTime", p.scaledTime).Set("BossShot.time", p.time);
  out.Set("BossShot.phase", p.phase).Set("BossShot.period", p.period);
  out.Set("BossShot.d1", p.d1).Set("BossShot.d2", p.d2);
  out.Set("BossShot.d3", p.d3).Set("BossShot.d4", p.d4);
}

// The caller must pass an n no larger than the array behind v, since nothing here can check it.
JsonArray Doubles(const double* v, int n) {
  JsonArray a;
  for (int i = 0; i < n; ++i) a.Add(v[i]);
  return a;
}

}  // namespace

// Flat scalars for the trace; the lists of live records only in the report.
void ReportBoss(JsonObject& out) {
  BossFields(out);
  PoolHeader(out);
  // Decides whether the loops below build objects or merely count.
  const bool lists = !out.ScalarsOnly();

  JsonArray bullets;
  int bulletsAlive = 0;
  // Bullets come only from BossShotNew, which keeps the pool's claimed range.
  const int lo = BossShot.claimedLo < 0 ? 0 : BossShot.claimedLo;
  // The upper end is exclusive: a claimed range of 3 to 6 visits slots 3, 4 and 5. Clamping both
  // ends keeps the index inside the bullets array, and an empty range leaves the count at zero.
  const int hi = BossShot.claimedHi > kBossBullets ? kBossBullets : BossShot.claimedHi;
  for (int i = lo; i < hi; ++i) {
    const Bullet& b = BossShot.bullets[i];
    if (b.flag <= 0) continue;
    // Counting comes before the lists test, so the trace and the full report give the same number.
    ++bulletsAlive;
    if (!lists) continue;
    JsonObject o;
    // The slot number is stored because dead slots are skipped: live slots 4 and 9 become elements
    // 0 and 1 of the array, yet keep index 4 and 9.
    o.Set("index", i).Set("flag", b.flag).Set("kind", b.kind).Set("colour", b.colour);
    o.Set("aux", b.aux).Set("grace", b.grace).Set("additive", b.additive);
    o.Set("startSound", b.startSound).Set("delay", b.delay).Set("keep", b.keep);
    o.Set("x", b.x).Set("y", b.y).Set("angle", b.angle).Set("age", b.age);
    o.Set("moveAge", b.moveAge).Set("speed", b.speed).Set("vx", b.vx).Set("vy", b.vy);
    o.Set("turn", b.turn).Set("accel", b.accel).Set("changeFrom", b.changeFrom);
    o.Set("changeUntil", b.changeUntil).SetRaw("extra", Doubles(b.extra, 4).Text());
    bullets.Add(o);
  }

  JsonArray lasers;
  int lasersAlive = 0;
  // Lasers come only from LaserNew and CurvedLaserNew, which keep the claimed slots.
  for (int i = 0; i < LasersClaimed && i < kLaserCount; ++i) {
    // The loop stops at the smaller of the claimed count and the array size, so slots past the
    // claimed count are neither counted nor listed.
    const LaserRecord& l = Laser[i];
    if (l.state <= 0) continue;
    ++lasersAlive;
    if (!lists) continue;
    JsonObject o;
    o.Set("index", i).Set("state", l.state).Set("kind", l.kind).Set("colour", l.colour);
    o.Set("grace", l.grace).Set("grazeWait", l.grazeWait).Set("keep", l.keep);
    o.Set("age", l.age).Set("x", l.x).Set("y", l.y).Set("tipX", l.tipX).Set("tipY", l.tipY);
    o.Set("width", l.width).Set("length", l.length).Set("angle", l.angle).Set("speed", l.speed);
    o.Set("vx", l.vx).Set("vy", l.vy).Set("turn", l.turn).Set("accel", l.accel);
    o.Set("changeFrom", l.changeFrom).Set("changeUntil", l.changeUntil);
    // Each corner list has four values, and the same position in cornerX and cornerY belongs to
    // one corner.
    o.SetRaw("cornerX", Doubles(l.cornerX, 4).Text()).SetRaw("cornerY", Doubles(l.cornerY, 4).Text());
    o.Set("sweeping", l.sweeping).Set("sweepFrames", l.sweepFrames).Set("sweepStep", l.sweepStep);
    o.Set("sweepBase", l.sweepBase).Set("sweepSwing", l.sweepSwing);
    o.Set("sweepRadius", l.sweepRadius).Set("pivotX", l.pivotX).Set("pivotY", l.pivotY);
    lasers.Add(o);
  }

  JsonArray curved;
  int curvedAlive = 0;
  // Same double bound as for the straight lasers, but with this pool's own claimed count and size.
  for (int i = 0; i < CurvedLasersClaimed && i < kCurvedLaserCount; ++i) {
    const CurvedLaserRecord& c = CurvedLaser[i];
    if (c.state <= 0) continue;
    ++curvedAlive;
    if (!lists) continue;
    JsonObject o;
    o.Set("index", i).Set("state", c.state).Set("kind", c.kind).Set("colour", c.colour);
    o.Set("steer", c.steer).Set("grace", c.grace).Set("grazeWait", c.grazeWait);
    o.Set("keep", c.keep).Set("mode", c.mode).Set("age", c.age).Set("x", c.x).Set("y", c.y);
    o.Set("halfWidth", c.halfWidth).Set("angle", c.angle).Set("speed", c.speed);
    o.Set("vx", c.vx).Set("vy", c.vy).Set("turn", c.turn).Set("accel", c.accel);
    o.Set("changeFrom", c.changeFrom).Set("changeUntil", c.changeUntil);
    o.Set("pathFrames", c.pathFrames);
    o.Set("p0x", c.p0x).Set("p0y", c.p0y).Set("p3x", c.p3x).Set("p3y", c.p3y);
    o.Set("p1x", c.p1x).Set("p1y", c.p1y).Set("p2x", c.p2x).Set("p2y", c.p2y);
    // All kTrailPoints entries are written whatever the laser's age, so both lists have the same
    // fixed length for every laser.
    o.SetRaw("trailX", Doubles(c.trailX, kTrailPoints).Text());
    o.SetRaw("trailY", Doubles(c.trailY, kTrailPoints).Text());
    curved.Add(o);
  }

  JsonArray items;
  int itemsAlive = 0;
  // Items come only from the boss's conversion, which keeps their placed range.
  const int itemLo = RecoveryItemsLo < 0 ? 0 : RecoveryItemsLo;
  // Clamped like the bullet range, again with an exclusive upper end.
  const int itemHi = RecoveryItemsHi > kRecoveryItems ? kRecoveryItems : RecoveryItemsHi;
  for (int i = itemLo; i < itemHi; ++i) {
    const RecoveryItemRecord& r = RecoveryItem[i];
    // Unlike the other pools here, which need a flag or state above zero, an item counts as live
    // with any nonzero flag, negative ones included.
    if (r.flag == 0) continue;
    ++itemsAlive;
    if (!lists) continue;
    JsonObject o;
    o.Set("index", i).Set("flag", r.flag).Set("colour", r.colour).Set("x", r.x).Set("y", r.y);
    o.Set("drawAngle", r.drawAngle).Set("dir", r.dir).Set("speed", r.speed);
    items.Add(o);
  }

  JsonArray markers;
  int markersOn = 0;
  // Markers have no claimed range, so every slot is tested.
  for (int i = 0; i < kBossMarkers; ++i) {
    const BossMarkerRecord& m = BossMarker[i];
    if (m.flag <= 0) continue;
    ++markersOn;
    if (!lists) continue;
    JsonObject o;
    o.Set("index", i).Set("flag", m.flag).Set("image", m.image).Set("alpha", m.alpha);
    o.Set("angle", m.angle).Set("x", m.x).Set("y", m.y);
    markers.Add(o);
  }

  out.Set("bossBulletsAlive", bulletsAlive).Set("lasersAlive", lasersAlive);
  out.Set("curvedLasersAlive", curvedAlive).Set("itemsAlive", itemsAlive);
  out.Set("markersOn", markersOn);
  // Without lists the five arrays are still empty here, because each loop continues before its
  // Add; the counts above are complete either way.
  out.SetRaw("bossBullets", bullets.Text()).SetRaw("lasers", lasers.Text());
  out.SetRaw("curvedLasers", curved.Text()).SetRaw("items", items.Text());
  out.SetRaw("markers", markers.Text());
}
