// Whole-game runs: the player's steps inside the real play frame.
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/harness.h"
#include "app/main_loop.h"
#include "boss/boss.h"
#include "meters/meters.h"
#include "player/player.h"
#include "stage/enemy.h"
#include "stage/shot.h"

namespace {

// Default bindings (key.txt is written with them in the fresh working directory).
constexpr int kKeyUp = 200, kKeyRight = 205, kKeyZ = 44, kKeyX = 45, kKeyA = 30;

struct PlaySettings {
  int practice = 0, bulletSpeed = 9, fireSpeed = 9;
};

class PlayRun : public ScratchDir {
 protected:
  // Runs a play of stage 0 on Easy for `playFrames` play frames. `each` runs before
  // every iteration with n = the play frame about to run (1 for the first; 0 before
  // play), and sets the keys held in it.
  void Play(int playFrames, const std::function<void(int n, Keys&)>& each, PlaySettings s = {}) {
    RequestDirectPlay(0, 0, s.practice, s.bulletSpeed, s.fireSpeed);
    int n = 0;
    bool done = false;
    RunFrames(1000 + playFrames, [&](int, Keys& keys, uint32_t&) {
      if (FuncState == 100 && !done) ++n;
      if (n > playFrames) {
        done = true;
        n = 0;
      }
      if (each && n > 0) each(n, keys);
    });
    ASSERT_TRUE(done) << "the play did not run for " << playFrames << " frames";
  }

  // A stage script with the given rows after its two header lines.
  static void WriteScript(const std::string& rows) {
    std::filesystem::create_directories("dat/csv");
    WriteFile("dat/csv/storyE000.csv", "header\nheader\n" + rows);
  }

  static int OpenGroups() {
    int n = 0;
    for (const ShotRecord& g : Shot) n += g.flag != 0;
    return n;
  }
  static int LiveEnemies() {
    int n = 0;
    for (const EnRecord& e : En) n += e.flag == 1;
    return n;
  }
};

TEST_F(PlayRun, TimeSlowHalvesTheWorldButNotThePlayer) {
  struct Seen {
    double gameTime, speed, x, y, gauge;
    int slowFrames;
  };
  Seen at[80] = {};
  double centreY[80] = {};
  Play(79, [&](int n, Keys& keys) {
    // State after play frame n - 1.
    at[n - 1] = {GameTime, GameSpeed, Ch.x, Ch.y, Ch.slowGauge, SlowFrames};
    centreY[n - 1] = ChShot[247].y;
    if (n == 5 || n == 50 || n == 70) keys.k[kKeyA] = 1;  // on, off after 45, on too soon
    if (n >= 10 && n < 30) keys.k[kKeyUp] = 1;
    if (n >= 20 && n < 25) keys.k[kKeyRight] = 1;
    if (n == 10) keys.k[kKeyZ] = 1;
  });
  // at[k] is the state after play frame k.
  EXPECT_EQ(at[4].gameTime, 5);
  EXPECT_EQ(at[5].speed, 0.5);
  EXPECT_EQ(at[5].gameTime, 6);      // the start frame still advanced at full speed
  EXPECT_EQ(at[25].gameTime, 16);    // then half a frame per frame
  // Full-speed movement: 20 frames up, 5 of them also right (diagonal).
  const double d = 4 * 0.7071067811865475;
  EXPECT_NEAR(at[29].y, 364 - 15 * 4 - 5 * d, 1e-9);
  EXPECT_NEAR(at[29].x, 320 + 5 * d, 1e-9);
  // The centre shot of the volley of frame 10 flies 20 pixels a frame.
  EXPECT_NEAR(centreY[12] - centreY[11], -20, 1e-12);
  // Off at frame 50: 45 slow frames, the clock rounded back on whole frames.
  EXPECT_EQ(at[49].speed, 0.5);
  EXPECT_EQ(at[50].speed, 1.0);
  EXPECT_EQ(at[50].slowFrames, 45);
  EXPECT_EQ(at[50].gameTime, std::trunc(at[49].gameTime + 0.5 + 0.5));
  EXPECT_EQ(at[51].gameTime, at[50].gameTime + 1);
  EXPECT_NEAR(at[50].gauge, 50 + 4 * 0.01 + 0.01 - 45 * 0.1, 1e-9);
  // Frame 70 is only 20 normal frames later: no new start.
  EXPECT_EQ(at[70].speed, 1.0);
}

TEST_F(PlayRun, KikaRunsItsCourseThenCanBeTriggeredAgain) {
  int specials[200] = {}, left[200] = {};
  Play(199, [&](int n, Keys& keys) {
    specials[n - 1] = SpecialCount;
    left[n - 1] = Ch.kikaLeft;
    if (n == 2 || n == 100) Ch.kikaGauge = 100;
    if (n == 3 || n == 60 || n == 152 || n == 153) keys.k[kKeyX] = 1;
  });
  EXPECT_EQ(specials[3], 1);
  EXPECT_EQ(left[3], 150);
  EXPECT_EQ(specials[60], 1);  // the running kika ignores a second press
  // Pressed on frame 152 while it still runs, and held on through frame 153, on
  // which it ends: no fresh press, no new kika.
  EXPECT_EQ(left[152], 1);
  EXPECT_EQ(specials[153], 1);
  EXPECT_EQ(left[153], 0);
}

TEST_F(PlayRun, KikaPressOnTheFrameItEndsTriggersAgain) {
  int specials[170] = {}, left[170] = {};
  Play(169, [&](int n, Keys& keys) {
    specials[n - 1] = SpecialCount;
    left[n - 1] = Ch.kikaLeft;
    if (n == 2 || n == 100) Ch.kikaGauge = 100;
    if (n == 3 || n == 153) keys.k[kKeyX] = 1;
  });
  ASSERT_EQ(left[152], 1);
  EXPECT_EQ(specials[153], 2);
  EXPECT_EQ(left[153], 150);
}

TEST_F(PlayRun, HighScoreFollowsOnlyAtStandardLevelsOutsidePractice) {
  struct Case {
    PlaySettings settings;
    bool recorded;
  };
  const Case cases[] = {{{0, 9, 9}, true}, {{1, 9, 9}, false}, {{0, 10, 9}, false}, {{0, 9, 0}, false}};
  for (const Case& c : cases) {
    Play(40, [&](int n, Keys&) {
      if (n == 1) Ch.slowGauge = 100;  // a capped gauge pays a point every 2 frames
    }, c.settings);
    EXPECT_GE(Score, 19);
    EXPECT_EQ(HiScore, c.recorded ? Score : 0)
        << c.settings.practice << " " << c.settings.bulletSpeed << "/" << c.settings.fireSpeed;
  }
}

TEST_F(PlayRun, EndingTimeSlowAtAHalfFrameCountSkipsAFiringAgeOf60) {
  // Time-slow from play frame 5 (GameTime 6); an enemy that stays put appears at
  // GameTime 10 (frame 13) and is 0.5 frames older after each slow frame, 59.5 after
  // frame 131. Ending time-slow in frame 132 puts its count on 60, and the update of
  // that frame makes it 61 before the firing test: it never fires. Ending one frame
  // earlier (count 59) lets it fire on its next update.
  WriteScript("10,9,0,50,30,0,60,0,0,0,1000,0,10000,0\n");
  for (int endFrame : {131, 132}) {
    int groupsAfter = -1;
    double countAfter = -1;
    Play(140, [&](int n, Keys& keys) {
      if (n == 5 || n == endFrame) keys.k[kKeyA] = 1;
      if (n == 140) {
        groupsAfter = OpenGroups();
        countAfter = En[0].count;
      }
    });
    EXPECT_EQ(LiveEnemies(), 1) << endFrame;
    EXPECT_EQ(countAfter, std::floor(countAfter)) << endFrame;
    EXPECT_EQ(groupsAfter, endFrame == 131 ? 1 : 0) << endFrame;
  }
}

TEST_F(PlayRun, EndingTimeSlowOnAHalfGameTimeMeetsTheNextWholeRowOnlyFromTheMeterStep) {
  // From play frame 5, GameTime runs 6, 6.5, 7, ...; frame 52 reaches 29.5. Ending
  // time-slow in its meter step sets 30 before the enemies of that frame appear.
  // Ending it after they appeared (as a hit does, later in the frame) rounds 29.5 to
  // 30 too late, and the next frame goes on to 31: the row is never met.
  WriteScript("30,9,0,50,30,0,0,0,0,0,1000,0,10000,0\n");
  for (bool fromMeterStep : {true, false}) {
    int enemies = -1;
    Play(60, [&](int n, Keys& keys) {
      if (n == 5 || (fromMeterStep && n == 52)) keys.k[kKeyA] = 1;
      if (!fromMeterStep && n == 53) TimeSlowEnd();  // right after frame 52
      if (n == 60) enemies = LiveEnemies();
    });
    EXPECT_EQ(enemies, fromMeterStep ? 1 : 0) << fromMeterStep;
  }
}

TEST_F(PlayRun, BulletRateChangesOncePerSixtyDrawnFramesAndAveragesThreeWindows) {
  std::vector<int> changedAt;
  std::vector<int> values;
  int last = 0;
  Play(300, [&](int n, Keys&) {
    if (BulletRate != last) {
      changedAt.push_back(n - 1);
      values.push_back(BulletRate);
      last = BulletRate;
    }
    for (int i = 0; i < 3; ++i) CountBulletCreated();  // 3 bullets in every frame
  });
  ASSERT_GE(changedAt.size(), 3u);
  for (size_t i = 1; i < changedAt.size(); ++i) EXPECT_EQ(changedAt[i] - changedAt[i - 1], 60);
  // Once three whole windows are counted the meter shows 180 a window and stays.
  EXPECT_EQ(values.back(), 180);
  EXPECT_LT(values.front(), 180);
}

// The runner's trace of a play with shot held, a move, and time-slow on and off.
using PlayTrace = ScratchDir;

double TraceValue(const std::string& line, const std::string& key) {
  const std::string tag = "\"" + key + "\":";
  const size_t at = line.find(tag);
  if (at == std::string::npos) {
    ADD_FAILURE() << key << " missing from " << line.substr(0, 200);
    return NAN;
  }
  return std::strtod(line.c_str() + at + tag.size(), nullptr);
}

TEST_F(PlayTrace, ShowsThePlayerAndTheGaugeFrameByFrame) {
  WriteFile("input.txt",
            "110 key down 44   # shot, held to the end\n"
            "120 key down 205  # right for 10 frames\n"
            "130 key up 205\n"
            "140 tap 30        # time-slow on\n"
            "150 key down 200  # up for 20 frames, at full speed\n"
            "170 key up 200\n"
            "180 tap 30        # time-slow off after 40 slow frames\n");
  const std::string command = std::string(ORVELLE_SIM) +
                              " --play 0:0 --video none --frames 215 --input input.txt"
                              " --trace trace.jsonl --report report.json";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::vector<std::string> lines;
  {
    std::istringstream in(ReadFile("trace.jsonl"));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
  }
  ASSERT_EQ(lines.size(), 215u);
  // The play runs from iteration 103 on (the white-out and the hold come first).
  ASSERT_EQ(TraceValue(lines[101], "FuncState"), 99);
  ASSERT_EQ(TraceValue(lines[102], "FuncState"), 100);

  struct Row {
    int frame;
    double gameSpeed, gameTime, x, y, gauge;
    int slowElapsed, normalElapsed, slowFrames;
  };
  const double busy = 10 * 0.0011111111111111111;
  const Row rows[] = {
      // 17 idle play frames (+0.01 each) before the move.
      {119, 1, 18, 320, 364, 50.17, 0, 197, 0},
      // 10 frames moving and shooting fill the gauge by 1/900 each.
      {129, 1, 28, 360, 364, 50.17 + busy, 0, 207, 0},
      // The start frame fills once more and advances GameTime by a whole frame.
      {140, 0.5, 39, 360, 364, 50.28 + busy, 0, 0, 0},
      {141, 0.5, 39.5, 360, 364, 50.18 + busy, 1, 0, 1},
      {169, 0.5, 53.5, 360, 284, 47.38 + busy, 29, 0, 29},
      {179, 0.5, 58.5, 360, 284, 46.38 + busy, 39, 0, 39},
      {180, 1, 59, 360, 284, 46.28 + busy, 0, 0, 40},
      {194, 1, 73, 360, 284, 46.42 + busy, 0, 14, 40},
  };
  for (const Row& r : rows) {
    const std::string& l = lines[r.frame];
    EXPECT_EQ(TraceValue(l, "GameSpeed"), r.gameSpeed) << r.frame;
    EXPECT_EQ(TraceValue(l, "GameTime"), r.gameTime) << r.frame;
    EXPECT_EQ(TraceValue(l, "Ch.x"), r.x) << r.frame;
    EXPECT_EQ(TraceValue(l, "Ch.y"), r.y) << r.frame;
    EXPECT_NEAR(TraceValue(l, "Ch.slowGauge"), r.gauge, 1e-9) << r.frame;
    EXPECT_EQ(TraceValue(l, "Ch.slowElapsed"), r.slowElapsed) << r.frame;
    EXPECT_EQ(TraceValue(l, "Ch.normalElapsed"), r.normalElapsed) << r.frame;
    EXPECT_EQ(TraceValue(l, "SlowFrames"), r.slowFrames) << r.frame;
    EXPECT_EQ(TraceValue(l, "Ch.hp"), 100) << r.frame;
  }
  // Shot held from 110: a volley on held frames 1, 4, 7, 10.
  EXPECT_EQ(TraceValue(lines[110], "chShots.2"), 1);
  EXPECT_EQ(TraceValue(lines[119], "chShots.0"), 4);
  EXPECT_EQ(TraceValue(lines[119], "chShots.1"), 4);
  EXPECT_EQ(TraceValue(lines[119], "chShots.2"), 4);
  EXPECT_EQ(TraceValue(lines[119], "chShots.3"), 0);
  // Moving right shows the right-hand row of the sheet.
  EXPECT_GE(TraceValue(lines[125], "Ch.cell"), 8);
  EXPECT_LT(TraceValue(lines[135], "Ch.cell"), 4);
}

}  // namespace
