/*
 * Records a play as its per-frame action values plus state hashes taken at regular intervals, and
 * plays such a recording back by feeding those values to the same play code. ReplayFrameStart
 * notes the scene, ReplayPlayFrame runs first in PlayFrame, and ReplayFrameEnd counts the frame
 * and takes or compares a check. Both sides take their final state at the end of a frame that
 * began in kScenePlayEnd, so the two are comparable. Rec and Play hold the two sides, and an armed
 * playback shuts the recorder out.
 */
#include "app/play.h"
#include "app/replay.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/main_loop.h"
#include "boss/boss.h"
#include "boss/boss_shot.h"
#include "boss/laser.h"
#include "collision/hits.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/notice.h"
#include "core/save.h"
#include "effect/effect.h"
#include "menu/result.h"
#include "platform/platform.h"
#include "meters/meters.h"
#include "player/player.h"
#include "stage/enemy.h"
#include "stage/shot.h"
#include "stage/stage.h"

namespace {

// Index into KeyCount. Esc stops a watched replay, so it is left out of the keys that hurry it.
constexpr int kKeyEsc = 1;
// The result screen stays this long once its fade back is over (62 frames), then a
// watched replay ends.
constexpr int kResultShownFrames = 62 + 240;
// While a replay is hurried, one frame in this many is shown.
constexpr int kFastForward = 4;

// Room for any play a player sits through: the stream takes at most a few bytes per
// change of the held actions, the checks one entry per 600 frames (over four hours).
constexpr size_t kActionBufferBytes = 1u << 20;
// A play that needs more checks than this is marked cut and not saved at all.
constexpr size_t kMaxChecks = 25000;
// One recording lives here at a time: the next play's first frame starts both buffers over, so
// WriteRecording must have encoded them by then.
uint8_t ActionBuffer[kActionBufferBytes];
ReplayState Checks[kMaxChecks];

// ---------------------------------------------------------------- the state hash

class Hasher {
 public:
  // The FNV-1a step, wrapping at 64 bits. It depends on order, so the order in which fields are
  // hashed is part of the recording format: moving, adding or dropping one makes existing
  // recordings differ.
  void Byte(uint8_t b) {
    h_ ^= b;
    h_ *= 0x100000001b3ull;
  }
  // Low byte first by shifting, so the result doesn't depend on the machine's byte order.
  void U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
  }
  // Goes through the unsigned type so that negative values split the same way everywhere: -1 gives
  // four 0xFF bytes.
  void I(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(u >> (8 * i)));
  }
  // Hashes the exact bits, with no tolerance: a difference in the last bit counts, and 0.0 and
  // -0.0 hash differently.
  void D(double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    U64(bits);
  }
  // The comma fold runs left to right, so the arguments hash in the order written. Each is
  // narrowed to 32 bits first.
  template <typename... T>
  void Is(T... v) {
    (I(static_cast<int32_t>(v)), ...);
  }
  template <typename... T>
  void Ds(T... v) {
    (D(v), ...);
  }
  void Array(const double* v, int n) {
    for (int i = 0; i < n; ++i) D(v[i]);
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};

// Field by field, never the records' bytes: padding holds whatever was there.
void HashBullet(Hasher& h, int index, const Bullet& b) {
  // The slot index takes part, so the same bullet sitting in another slot counts as a difference.
  h.Is(index, b.flag, b.kind, b.colour, b.aux, b.grace, b.additive, b.startSound, b.delay, b.keep);
  h.Ds(b.x, b.y, b.angle, b.age, b.moveAge, b.speed, b.vx, b.vy, b.turn, b.accel, b.changeFrom,
       b.changeUntil);
  h.Array(b.extra, 4);
}

uint64_t HashCounters() {
  Hasher h;
  h.Is(Score, ParScore, ShotHits, TimesHit, DefeatCount, GrazeCount, ItemCount, BossHitRemainder,
       BulletsFired, SlowFrames, SpecialCount, CurlRingCount, RateCounts.rateNow, RateCounts.ratePrev,
       RateCounts.ratePrev2, BulletRate, SlowOverflow, BarEnemy, BarHidden);
  h.Ds(DamageTaken, GameTime, GameSpeed);
  return h.value();
}

uint64_t HashPlayer() {
  Hasher h;
  const ChRecord& c = Ch;
  // The kika's effect request hashes in the place it had in the player record.
  h.Is(c.animCount, c.invincible, c.focusRamp, c.cell, KikaFlash.flag, c.kikaLeft, c.slowElapsed,
       c.normalElapsed, c.counterShots);
  h.Ds(c.hp, c.moveFactor, c.x, c.y, c.kikaX, c.kikaY, c.slowGauge, c.kikaGauge, c.grazeSum, c.itemWeight);
  h.Array(c.sideOffset, 80);
  return h.value();
}

uint64_t HashPlayerShots() {
  Hasher h;
  for (int i = 0; i < kChShotCount; ++i) {
    const ChShotRecord& s = ChShot[i];
    // Free slots are skipped, so whatever an ended shot left behind in its record can't cause a
    // false difference.
    if (s.flag == 0) continue;
    h.Is(i, s.flag, s.age, s.kind, s.bounces);
    h.Ds(s.power, s.x, s.y, s.angle, s.speed, s.drawAngle);
  }
  return h.value();
}

uint64_t HashEnemies() {
  Hasher h;
  for (int i = 0; i < kEnCount; ++i) {
    const EnRecord& e = En[i];
    if (e.flag == 0) continue;
    h.Is(i, e.flag, e.pattern, e.facing, e.kind, e.colour, e.fireAt, e.shotPattern, e.bulletKind,
         e.bulletColour, e.wait);
    h.Ds(e.count, e.hp, e.hpMax, e.x, e.y, e.prevX, e.prevY, e.vx, e.vy, e.turn, e.accel, e.speed, e.angle);
  }
  // The script's rows carry the random spread of their firing ages.
  h.I(EnOrderRows);
  // The row count is hashed as it stands, while the loop is also held to the table's size.
  for (int i = 0; i < EnOrderRows && i < kEnOrderCount; ++i) {
    const EnOrderRecord& r = EnOrder[i];
    h.Is(r.frame, r.pattern, r.kind, r.fireAt, r.shotPattern, r.bulletColour, r.hp, r.bulletKind, r.wait,
         r.colour);
    h.Ds(r.x, r.y, r.speed);
  }
  return h.value();
}

uint64_t HashEnemyBullets() {
  Hasher h;
  for (int g = 0; g < kShotCount; ++g) {
    const ShotRecord& s = Shot[g];
    // A free group is skipped together with its bullets, whatever their own flags say.
    if (s.flag == 0) continue;
    h.Is(g, s.flag, s.pattern, s.enemy, s.fires);
    h.Ds(s.aim, s.frames, s.fireAcc);
    for (int i = 0; i < kShotBullets; ++i)
      if (s.bullets[i].flag != 0) HashBullet(h, i, s.bullets[i]);
  }
  return h.value();
}

uint64_t HashBoss() {
  Hasher h;
  const BossRecord& b = Boss;
  // The barrier's effect requests hash in the places they had in the boss record.
  h.Is(b.present, b.attack, b.remaining, b.transFrames, b.state, b.hidden, BarrierFlash.flag,
       BarrierShatter.flag, b.BossDefeated, b.facing, b.moving, b.moveFrame, b.moveFrames);
  h.Ds(b.hp, b.hpMax, b.timeLeft, b.timeLimit, b.x, b.y, b.drawX, b.drawY, BarrierShatter.x,
       BarrierShatter.y, b.accelX, b.velX, b.accelY, b.velY, b.startX, b.startY);
  // Only the pattern's own values go in here. Its bullets are hashed by HashBossBullets, so a
  // difference report can tell the two apart.
  const BossShotRecord& s = BossShot;
  h.Is(s.active, s.tick, s.i1, s.i2, s.i3);
  h.Ds(s.scaledTime, s.time, s.phase, s.period, s.d1, s.d2, s.d3, s.d4);
  for (int i = 0; i < kBossMarkers; ++i) {
    const BossMarkerRecord& m = BossMarker[i];
    if (m.flag == 0) continue;
    h.Is(i, m.flag, m.image, m.alpha);
    h.Ds(m.angle, m.x, m.y);
  }
  return h.value();
}

uint64_t HashBossBullets() {
  Hasher h;
  for (int i = 0; i < kBossBullets; ++i)
    if (BossShot.bullets[i].flag != 0) HashBullet(h, i, BossShot.bullets[i]);
  for (int i = 0; i < kLaserCount; ++i) {
    const LaserRecord& l = Laser[i];
    // A beam still counts while gone is set, even after its state has returned to 0.
    if (l.state == 0 && l.gone == 0) continue;
    h.Is(i, l.state, l.kind, l.colour, l.grace, l.grazeWait, l.keep, l.sweeping, l.sweepFrames, l.sweepStep,
         l.gone);
    h.Ds(l.age, l.x, l.y, l.tipX, l.tipY, l.width, l.length, l.angle, l.speed, l.vx, l.vy, l.turn, l.accel,
         l.changeFrom, l.changeUntil, l.sweepBase, l.sweepSwing, l.sweepRadius, l.pivotX, l.pivotY);
  }
  for (int i = 0; i < kCurvedLaserCount; ++i) {
    const CurvedLaserRecord& l = CurvedLaser[i];
    if (l.state == 0 && l.gone == 0) continue;
    h.Is(i, l.state, l.kind, l.colour, l.steer, l.grace, l.grazeWait, l.keep, l.mode, l.pathFrames, l.gone);
    h.Ds(l.age, l.x, l.y, l.halfWidth, l.angle, l.speed, l.vx, l.vy, l.turn, l.accel, l.changeFrom,
         l.changeUntil, l.p0x, l.p0y, l.p3x, l.p3y, l.p1x, l.p1y, l.p2x, l.p2y);
    h.Array(l.trailX, kTrailPoints);
    h.Array(l.trailY, kTrailPoints);
  }
  return h.value();
}

uint64_t HashItems() {
  Hasher h;
  for (int i = 0; i < kRecoveryItems; ++i) {
    const RecoveryItemRecord& r = RecoveryItem[i];
    if (r.flag == 0) continue;
    h.Is(i, r.flag, r.colour);
    h.Ds(r.x, r.y, r.drawAngle, r.dir, r.speed);
  }
  return h.value();
}

// Keeps three plain counters beside the hashes, so that a mismatch in one of them can be reported
// with both numbers. It reads the live globals and so must be called at the same point of the
// frame in recording and playback.
ReplayState CurrentState(uint32_t frame) {
  ReplayState s;
  s.frame = frame;
  s.score = Score;
  s.timesHit = TimesHit;
  s.grazes = GrazeCount;
  HashPlayState(s.parts);
  return s;
}

void ReadActions(uint32_t values[kReplayActions]) {
  for (int a = 0; a < kReplayActions; ++a) values[a] = Action(a);
}

// ---------------------------------------------------------------- recording

struct Recorder {
  bool on = true;
  // True from the first play frame until the frame that begins in kScenePlayEnd. Frames between
  // that don't run the play, such as paused ones, are neither recorded nor counted.
  bool inPlay = false;
  bool cut = false;  // the play outgrew the buffers: it is not saved
  ReplayHeader header;
  ReplayActionWriter writer;
  size_t checks = 0;
  // Play frames completed, raised at the frame's end, so during a play frame it is still one
  // behind.
  uint32_t frames = 0;
  // The action values of the latest frame outside a play. They become the header's startValues,
  // from which both the writer and the reader set out.
  uint32_t lastValues[kReplayActions] = {};
  bool lastQuit = false;
  bool playFrame = false;  // this frame ran the play
  std::string lastPath;
};
Recorder Rec;

// ---------------------------------------------------------------- playback

struct Playback {
  bool armed = false;
  bool started = false;
  ReplayMode mode = ReplayMode::kWatch;
  Replay replay;
  ReplayActionReader reader;
  uint32_t values[kReplayActions] = {};
  // The override for frames that don't run the play: all zero but for the screenshot key, so the
  // watcher's other keys don't act as game actions there.
  uint32_t idle[kReplayActions] = {};
  uint32_t frames = 0;
  size_t nextCheck = 0;
  int resultFrames = 0;
  bool end = false;
  bool fastForward = false;
  bool playFrame = false;  // this frame ran the play
  uint32_t screenshot = 0;
  int skipPhase = 0;
  ReplayVerdict verdict;
  // Latched by the first difference. Later ones are dropped, since they mostly follow from it.
  bool differed = false;
};
Playback Play;

// FuncState can change during a frame, so the end-of-frame steps go by the scene the frame began
// in.
Scene FrameStartState = kSceneLoadingPicture;

// Verifying ends at the first difference. Watching only prints it and plays on with the recorded
// actions.
void Differ(uint32_t frame, const std::string& what) {
  if (Play.differed) return;
  Play.differed = true;
  Play.verdict.frame = frame;
  Play.verdict.what = what;
  if (Play.mode == ReplayMode::kVerify) {
    Play.end = true;
  } else {
    std::fprintf(stderr, "orvelle: the replay no longer follows its recording from frame %u: %s\n", frame,
                 what.c_str());
  }
}

std::string Values(long long got, long long recorded) {
  return "is " + std::to_string(got) + ", recorded " + std::to_string(recorded);
}

// The first field of two states that differs, "" when none does.
std::string FirstDifference(const ReplayState& got, const ReplayState& want) {
  // The counters come before the hashes because they give exact numbers, where a hash can only
  // name the part of the state that differs.
  if (got.score != want.score) return "Score " + Values(got.score, want.score);
  if (got.timesHit != want.timesHit) return "TimesHit " + Values(got.timesHit, want.timesHit);
  if (got.grazes != want.grazes) return "GrazeCount " + Values(got.grazes, want.grazes);
  for (int i = 0; i < kReplayHashParts; ++i) {
    if (got.parts[i] != want.parts[i]) return std::string("the state of the ") + kReplayHashPartNames[i];
  }
  return "";
}

// matchedUpTo is the last check before this one, or 0 if there was none. With checks 600 frames
// apart, a difference at frame 1200 reports a match at 600, while one at frame 600 leaves the
// remark out.
void CheckAgainst(const ReplayState& got, const ReplayState& want, uint32_t matchedUpTo) {
  const std::string what = FirstDifference(got, want);
  if (what.empty()) return;
  std::string where = what;
  if (matchedUpTo > 0) where += " (it still matched at frame " + std::to_string(matchedUpTo) + ")";
  Differ(got.frame, where);
}

// The override has to come off first, or Action would return replayed values instead of the
// watcher's keys. The idle override set at the end stands unless the play runs in this frame and
// PlaybackPlayFrame replaces it.
void PlaybackFrameStart() {
  // The watcher's own keys: Esc (or the quit key) stops, any other key held hurries.
  SetActionOverride(nullptr);
  // A count of 1 is the first frame of a press, so a key that was already held doesn't stop the
  // replay.
  if (Action(kActionQuit) == 1 || KeyCount[kKeyEsc] == 1) Play.end = true;
  bool held = false;
  for (int code = 0; code < 256; ++code) {
    if (code != kKeyEsc && KeyCount[code] != 0) held = true;
  }
  Play.fastForward = held;
  // The recorded screenshots are the player's; the watcher takes their own.
  Play.screenshot = Action(kActionScreenshot);
  Play.idle[kActionScreenshot] = Play.screenshot;
  SetActionOverride(Play.idle);
  // The count goes up before the test: with a limit of 302, the 303rd frame that starts on the
  // result screen ends the replay.
  if (FuncState == kSceneResult && ++Play.resultFrames > kResultShownFrames) Play.end = true;
}

// The recorded actions hold from the play frame's start to the end of its frame.
void PlaybackPlayFrame() {
  // The reader is set up at the first play frame rather than when playback is armed, since the
  // frames before it consume no recorded actions.
  if (!Play.started) {
    Play.started = true;
    Play.reader.Reset(Play.replay.actions.data(), Play.replay.actions.size(), Play.replay.header.startValues);
    // The score board's best score as the player saw it.
    HiScore = static_cast<int>(Play.replay.header.bestScore);
  }
  // When the recorded actions run out, the play goes on with nothing held. The frame reported is
  // Play.frames + 1 because the current frame isn't counted until its end.
  if (!Play.reader.Next(Play.values)) {
    Differ(Play.frames + 1, "the play goes on after the " + std::to_string(Play.replay.trailer.state.frame) +
                                " recorded frames");
    std::memset(Play.values, 0, sizeof Play.values);
  }
  Play.values[kActionScreenshot] = Play.screenshot;
  SetActionOverride(Play.values);
  Play.playFrame = true;
}

void PlaybackFrameEnd() {
  if (!Play.started) return;
  if (Play.playFrame) {
    Play.playFrame = false;
    ++Play.frames;
    // Checks are taken after the count goes up, as in RecordFrameEnd, so entry 0 belongs to frame
    // 600 and entry 1 to frame 1200. A check with no recorded partner is passed over.
    if (Play.frames % kReplayCheckFrames == 0) {
      const size_t i = Play.nextCheck++;
      if (i < Play.replay.checks.size()) {
        CheckAgainst(CurrentState(Play.frames), Play.replay.checks[i], Play.frames - kReplayCheckFrames);
      }
    }
    return;
  }
  // The finished flag makes this final comparison happen once, even if the scene lasts several
  // frames.
  if (FrameStartState == kScenePlayEnd && !Play.verdict.finished) {
    Play.verdict.finished = true;
    const ReplayTrailer& t = Play.replay.trailer;
    // Length is compared before ClearFlags and the final state, because a play of another length
    // would make those differ too and hide the simpler cause.
    if (!Play.differed && Play.frames != t.state.frame) {
      Differ(Play.frames, "the play ended after " + std::to_string(Play.frames) + " frames, recorded " +
                              std::to_string(t.state.frame));
    }
    ReplayState end = CurrentState(Play.frames);
    if (!Play.differed && ClearFlags != t.clearFlags) Differ(Play.frames, "ClearFlags " + Values(ClearFlags, t.clearFlags));
    // Integer division rounds down to the last check: a play of 1500 frames gives 1500 / 600 * 600
    // = 1200.
    const uint32_t lastCheck = Play.frames / kReplayCheckFrames * kReplayCheckFrames;
    if (!Play.differed) CheckAgainst(end, t.state, lastCheck);
    Play.verdict.matched = !Play.differed;
  }
}

// ---------------------------------------------------------------- writing

void MakeFolder(const std::string& folder) {
  // A folder that already exists is fine. After any other failure the write is still tried and
  // reports its own error.
  if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) ReportWriteFailure(folder.c_str(), errno);
}

// Expects a name ending in a four-character extension, which it cuts off to insert a number: if
// a.orr is taken, a_2.orr is tried, then a_3.orr.
std::string FreeName(const std::string& folder, const std::string& name) {
  std::string path = folder + "/" + name;
  const std::string stem = name.substr(0, name.size() - 4);
  for (int n = 2; ::access(path.c_str(), F_OK) == 0 && n < 100; ++n) {
    path = folder + "/" + stem + "_" + std::to_string(n) + ".orr";
  }
  return path;
}

void WriteRecording() {
  ReplayTrailer t;
  t.state = CurrentState(Rec.frames);
  t.clearFlags = ClearFlags;
  // Quitting outranks the boss's defeat: a play quit after the boss has fallen is stored as kQuit.
  t.how = Rec.lastQuit ? ReplayEnd::kQuit : Boss.BossDefeated ? ReplayEnd::kClear : ReplayEnd::kDeath;
  t.hash = CombineReplayParts(t.state.parts);
  // Finishing the stream can also fail, so cut is tested only after it.
  if (!Rec.writer.Finish()) Rec.cut = true;
  if (Rec.cut) {
    std::fprintf(stderr, "orvelle: this play was too long to keep as a replay; it is not saved\n");
    return;
  }
  const std::vector<uint8_t> bytes =
      EncodeReplay(Rec.header, Rec.writer.data(), Rec.writer.size(), Checks, Rec.checks, t);
  const std::string folder = ReplayFolder();
  MakeFolder(folder);
  const std::string path = FreeName(folder, ReplayFileName(Rec.header));
  const int err = PfWriteFileAtomic(path.c_str(), bytes.data(), static_cast<int>(bytes.size()));
  if (err != 0) {
    ReportWriteFailure(path.c_str(), err);
    return;
  }
  // Set only after a successful write, so a failed one leaves the path of the previous replay.
  Rec.lastPath = path;
  PruneReplays(folder, kReplaysKept);
}

void RecordPlayFrame() {
  // The first play frame opens the recording. By then StartStage has settled PlaySeed and the
  // stage, which the header needs.
  if (!Rec.inPlay) {
    Rec.inPlay = true;
    Rec.cut = false;
    Rec.frames = 0;
    Rec.checks = 0;
    ReplayHeader& h = Rec.header;
    h = ReplayHeader{};
    std::snprintf(h.gameVersion, sizeof h.gameVersion, "%s", GameVersion());
    PfDate d{};
    PfDateTime(&d);
    h.year = d.year;
    h.month = d.month;
    h.day = d.day;
    h.hour = d.hour;
    h.minute = d.minute;
    h.second = d.second;
    h.stage = Stage;
    h.difficulty = Difficulty;
    h.practice = PracticeMode;
    h.bulletSpeed = BulletSpeedLevel;
    h.fireSpeed = FireSpeedLevel;
    h.seed = PlaySeed;
    h.bestScore = static_cast<uint32_t>(HiScore);
    // The writer below starts from these same values and playback hands them to the reader. The
    // two must agree or the action stream would be read from a wrong base.
    std::memcpy(h.startValues, Rec.lastValues, sizeof h.startValues);
    Rec.writer.Reset(ActionBuffer, sizeof ActionBuffer, h.startValues);
  }
  uint32_t values[kReplayActions];
  ReadActions(values);
  Rec.lastQuit = values[kActionQuit] == 1;
  // Once the buffer is full nothing more is added. The play itself goes on undisturbed and the
  // recording is dropped at its end.
  if (!Rec.cut && !Rec.writer.Add(values)) Rec.cut = true;
  Rec.playFrame = true;
}

void RecordFrameEnd() {
  // The values of the frame before a play's first are its start values.
  if (!Rec.inPlay) {
    ReadActions(Rec.lastValues);
    return;
  }
  if (Rec.playFrame) {
    Rec.playFrame = false;
    ++Rec.frames;
    if (Rec.frames % kReplayCheckFrames == 0) {
      // Running out of room here cuts the whole recording, as a full action buffer does.
      if (Rec.checks < kMaxChecks)
        Checks[Rec.checks++] = CurrentState(Rec.frames);
      else
        Rec.cut = true;
    }
    return;
  }
  if (FrameStartState == kScenePlayEnd) {
    Rec.inPlay = false;
    WriteRecording();
  }
}

// Also guards the difficulty table in ReplayFileName against an index outside 0..2.
bool ValidHeaderForName(const ReplayHeader& h) {
  return h.stage >= 0 && h.stage <= 99 && h.difficulty >= 0 && h.difficulty <= 2;
}

}  // namespace

// The order must match kReplayHashPartNames, since FirstDifference names a differing part by its
// index.
void HashPlayState(uint64_t parts[kReplayHashParts]) {
  parts[0] = HashCounters();
  parts[1] = HashPlayer();
  parts[2] = HashPlayerShots();
  parts[3] = HashEnemies();
  parts[4] = HashEnemyBullets();
  parts[5] = HashBoss();
  parts[6] = HashBossBullets();
  parts[7] = HashItems();
}

// Must run before the scene's work, both to catch the scene as it was and to put the override in
// place.
void ReplayFrameStart() {
  FrameStartState = FuncState;
  if (Play.armed) PlaybackFrameStart();
}

void ReplayPlayFrame() {
  if (Play.armed) {
    PlaybackPlayFrame();
  } else if (Rec.on) {
    RecordPlayFrame();
  }
}

void ReplayFrameEnd() {
  if (Play.armed) {
    PlaybackFrameEnd();
  } else if (Rec.on) {
    RecordFrameEnd();
  }
}

bool ReplayEndsProgram() { return Play.armed && Play.end; }

// While hurrying, the phase runs 1, 2, 3, 0, so three frames go unshown and the fourth is shown.
// Letting go resets it, and each frame is shown again.
bool ReplayShowsFrame() {
  if (!Play.armed || !Play.fastForward) {
    Play.skipPhase = 0;
    return true;
  }
  Play.skipPhase = (Play.skipPhase + 1) % kFastForward;
  return Play.skipPhase == 0;
}

// Switching off during a play abandons that recording without writing it.
void SetReplayRecording(bool on) {
  Rec.on = on;
  if (!on) Rec.inPlay = false;
}

const std::string& LastReplayPath() { return Rec.lastPath; }

std::string ReplayFolder() {
  char path[1024];
  PfJoinPath(path, sizeof path, PfUserDataDir(), "replays");
  return path;
}

// An empty result means the replay may be played. Any other rules number is refused, older or
// newer.
std::string ReplayRulesProblem(const ReplayHeader& header) {
  if (header.rules == kPlayRulesVersion) return "";
  return "This replay was recorded under play rules " + std::to_string(header.rules) + " (game " +
         header.gameVersion + "); this game plays by rules " + std::to_string(kPlayRulesVersion) +
         " and would not play it as it was played.";
}

void StartReplayPlayback(const Replay& replay, ReplayMode mode) {
  Play = Playback{};
  Play.armed = true;
  Play.mode = mode;
  // Playback keeps its own copy, because the reader is given a pointer into its action bytes and
  // the caller's replay may be gone by then.
  Play.replay = replay;
  const ReplayHeader& h = replay.header;
  RequestDirectPlay(h.stage, h.difficulty, h.practice, h.bulletSpeed, h.fireSpeed);
  // The seed is used up by the next StartStage, which would otherwise take one from the clock and
  // send the play another way.
  SeedNextStage(h.seed);
  // Playback overwrites HiScore with the recorded best score, so saving is held back.
  HoldSaveWrites(true);
  SetReplayRecording(false);
}

const ReplayVerdict& ReplayResult() { return Play.verdict; }

// Returns 0 with playback armed, or 2 after telling the user why the file can't be played. In that
// case nothing has been armed.
int WatchReplayFile(const char* path) {
  Replay replay;
  std::string problem;
  if (!ReadReplayFile(path, &replay, &problem)) {
    problem = std::string("The replay ") + path + " cannot be played: " + problem + ".";
  } else {
    problem = ReplayRulesProblem(replay.header);
  }
  if (!problem.empty()) {
    std::fprintf(stderr, "orvelle: %s\n", problem.c_str());
    PfMessageBox(problem.c_str(), "Orvelle");
    return 2;
  }
  StartReplayPlayback(replay, ReplayMode::kWatch);
  return 0;
}

// The zero-padded date and time come first, so that sorting by name sorts by age, which
// PruneReplays relies on. Stage 3 on difficulty 2 ends in _stage3_hard.orr.
std::string ReplayFileName(const ReplayHeader& h) {
  static const char* const kDifficulty[3] = {"easy", "normal", "hard"};
  char name[96];
  std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d-%02d-%02d_stage%d_%s.orr", h.year, h.month, h.day,
                h.hour, h.minute, h.second, h.stage,
                ValidHeaderForName(h) ? kDifficulty[h.difficulty] : "other");
  return name;
}

// Keeps the newest `keep` replays and also the best-scoring one for each stage and difficulty, so
// more than `keep` files can remain.
void PruneReplays(const std::string& folder, int keep) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> names;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".orr") == 0 && it->is_regular_file(ec)) {
      names.push_back(name);
    }
  }
  if (static_cast<int>(names.size()) <= keep) return;
  // The names begin with the date and time, so the newest sort last.
  std::sort(names.begin(), names.end());
  std::map<int, std::pair<int32_t, std::string>> best;  // stage * 3 + difficulty
  for (const std::string& name : names) {
    Replay r;
    // A file that can't be read never counts as a best one, but it stays in the list and is
    // removed once it is old enough.
    if (!ReadReplayFile((folder + "/" + name).c_str(), &r, nullptr)) continue;
    // Unique while the difficulty is 0..2: stage 2 on difficulty 1 gives 7.
    const int key = r.header.stage * 3 + r.header.difficulty;
    auto found = best.find(key);
    // Only a higher score replaces the holder, so of two equal scores the older replay is kept.
    if (found == best.end() || r.trailer.state.score > found->second.first) {
      best[key] = {r.trailer.state.score, name};
    }
  }
  // The early return above ensures there are more names than `keep`, so this can't wrap. With 12
  // files and a keep of 10, the first two names are candidates for removal.
  const size_t old = names.size() - static_cast<size_t>(keep);
  for (size_t i = 0; i < old; ++i) {
    bool kept = false;
    for (const auto& entry : best) kept = kept || entry.second.second == names[i];
    // A failed removal is ignored: the file stays and is considered again at the next pruning.
    if (!kept) fs::remove(folder + "/" + names[i], ec);
  }
}
