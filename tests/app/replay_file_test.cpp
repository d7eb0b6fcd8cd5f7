// The replay file on its own: the action stream gives back every frame's values, a
// file reads back as it was written, a damaged one is refused with a message box in
// the game, a full buffer stops the stream without harm, and the folder keeps the
// newest replays and the best of each stage and difficulty.
#include <algorithm>
#include <cstring>

#include "app/harness.h"
#include "app/replay.h"
#include "app/replay_file.h"

namespace {

using Frames = std::vector<std::vector<uint32_t>>;

// Values of action 0..2 per frame (the others stay 0), from given values before play.
struct StreamCase {
  const char* name;
  std::vector<uint32_t> before;
  Frames frames;
};

// Pads a short list with zeros up to kReplayActions, so {1, 2} gives action 0 the value 1, action
// 1 the value 2 and the rest 0. A list longer than kReplayActions would be copied past the end of
// the vector.
std::vector<uint32_t> Full(const std::vector<uint32_t>& v) {
  std::vector<uint32_t> out(kReplayActions, 0);
  std::copy(v.begin(), v.end(), out.begin());
  return out;
}

// Each case is a way a count can move between two frames: up by one, back to 0, down to 1 while
// still held, or by a jump. The last frame of the restart case mixes two of them: action 0 goes
// from 2 to 5 while action 1 goes from 0 to 1.
const StreamCase kStreams[] = {
    {"nothing held", {}, {{0}, {0}, {0}}},
    {"a press and a hold", {}, {{1}, {2}, {3}, {0}, {1}}},
    {"held from before play", {40, 0, 7}, {{41, 1, 8}, {42, 2, 0}, {43, 3, 1}}},
    // Key and pad of one action: the count drops while the action stays held.
    {"a count that restarts while held", {}, {{1}, {2}, {3}, {1}, {2}, {5, 1}}},
    {"a count that jumps", {3}, {{9}, {10}, {0}}},
    {"every action at once", {}, {{1, 1, 1}, {2, 2, 2}}},
};

class Stream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(Stream, GivesBackEveryFramesValues) {
  const StreamCase& c = GetParam();
  const std::vector<uint32_t> before = Full(c.before);
  uint8_t buffer[256];
  ReplayActionWriter w;
  w.Reset(buffer, sizeof buffer, before.data());
  for (const auto& f : c.frames) ASSERT_TRUE(w.Add(Full(f).data()));
  ASSERT_TRUE(w.Finish());
  // The reader starts from the same earlier values as the writer. In the case held from before
  // play, action 0 stands at 40 and the first frame must come back as 41.
  ReplayActionReader r;
  r.Reset(buffer, w.size(), before.data());
  uint32_t values[kReplayActions];
  for (const auto& f : c.frames) {
    ASSERT_TRUE(r.Next(values));
    EXPECT_EQ(std::vector<uint32_t>(values, values + kReplayActions), Full(f));
  }
  // Running out of frames is an ordinary end: Next gives false, and damaged() stays false to tell
  // it from a broken stream.
  EXPECT_FALSE(r.Next(values));
  EXPECT_FALSE(r.damaged());
}

INSTANTIATE_TEST_SUITE_P(Cases, Stream, ::testing::ValuesIn(kStreams),
                         [](const ::testing::TestParamInfo<StreamCase>& info) {
                           // GoogleTest takes no spaces in a test name, so "a press and a hold"
                           // becomes a_press_and_a_hold. Names must also be unique, so two cases
                           // may not differ in punctuation alone.
                           std::string n;
                           for (const char* p = info.param.name; *p; ++p) n += std::isalnum(*p) ? *p : '_';
                           return n;
                         });

// A hold must not cost space per frame: 100000 frames of one action counting up by one have to fit
// in 5 bytes.
TEST(ReplayStream, LongHoldsTakeAFewBytes) {
  uint8_t buffer[64];
  const uint32_t zero[kReplayActions] = {};
  ReplayActionWriter w;
  w.Reset(buffer, sizeof buffer, zero);
  uint32_t v[kReplayActions] = {};
  for (int f = 0; f < 100000; ++f) {
    v[8] = static_cast<uint32_t>(f + 1);
    ASSERT_TRUE(w.Add(v));
  }
  ASSERT_TRUE(w.Finish());
  EXPECT_LE(w.size(), 5u);
}

TEST(ReplayStream, AFullBufferStopsTheStreamWithoutHarm) {
  uint8_t buffer[16];
  const uint32_t zero[kReplayActions] = {};
  ReplayActionWriter w;
  w.Reset(buffer, sizeof buffer, zero);
  uint32_t v[kReplayActions] = {};
  bool stopped = false;
  for (int f = 0; f < 1000 && !stopped; ++f) {
    // Flips one action per frame, in turn, while those left at 1 stay at 1 instead of counting up.
    // No frame just carries the last one on, so the 16 bytes run out long before frame 1000.
    v[f % kReplayActions] = v[f % kReplayActions] ? 0 : 1;
    stopped = !w.Add(v);
  }
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(w.full());
  EXPECT_LE(w.size(), sizeof buffer);
  // Full is final: a later frame is refused too, and Finish reports that the stream is not
  // complete.
  EXPECT_FALSE(w.Add(v));
  EXPECT_FALSE(w.Finish());
}

// Builds a replay of 1300 frames whose action stream, checks and trailer agree with each other.
// The caller's values set the file name's second, stage and difficulty, and the final score.
Replay Sample(int stage, int difficulty, int score, int second) {
  Replay r;
  r.header.year = 2026;
  r.header.month = 3;
  r.header.day = 4;
  r.header.hour = 5;
  r.header.minute = 6;
  r.header.second = second;
  r.header.stage = stage;
  r.header.difficulty = difficulty;
  r.header.seed = 77;
  std::snprintf(r.header.gameVersion, sizeof r.header.gameVersion, "%s", kGameVersion);
  const uint32_t zero[kReplayActions] = {};
  uint8_t buffer[1024];
  ReplayActionWriter w;
  w.Reset(buffer, sizeof buffer, zero);
  uint32_t v[kReplayActions] = {};
  for (int f = 0; f < 1300; ++f) {
    // Action 8 counts 1 to 25 and then rests at 0 for 25 frames, over and over.
    v[8] = f % 50 < 25 ? v[8] + 1 : 0;
    EXPECT_TRUE(w.Add(v));
  }
  EXPECT_TRUE(w.Finish());
  r.actions.assign(buffer, buffer + w.size());
  // Gives two checks, at frames 600 and 1200, since 1800 is past the end. The second one therefore
  // has 1200 in parts[3].
  for (uint32_t f = 600; f <= 1300; f += 600) {
    ReplayState s;
    s.frame = f;
    s.score = score / 2;
    s.parts[3] = f;
    r.checks.push_back(s);
  }
  r.trailer.state.frame = 1300;
  r.trailer.state.score = score;
  r.trailer.state.parts[0] = 99;
  r.trailer.clearFlags = 0x1;
  r.trailer.how = ReplayEnd::kQuit;
  // Taken from the parts, so it has to come after they are set.
  r.trailer.hash = CombineReplayParts(r.trailer.state.parts);
  return r;
}

std::vector<uint8_t> Bytes(const Replay& r) {
  return EncodeReplay(r.header, r.actions.data(), r.actions.size(), r.checks.data(), r.checks.size(), r.trailer);
}

TEST(ReplayFile, ReadsBackAsWritten) {
  const Replay r = Sample(42, 2, 12345, 7);
  const std::vector<uint8_t> bytes = Bytes(r);
  Replay back;
  std::string error;
  ASSERT_TRUE(DecodeReplay(bytes.data(), bytes.size(), &back, &error)) << error;
  EXPECT_EQ(back.header.stage, 42);
  EXPECT_EQ(back.header.difficulty, 2);
  EXPECT_EQ(back.header.seed, 77u);
  EXPECT_STREQ(back.header.gameVersion, kGameVersion);
  EXPECT_EQ(back.actions, r.actions);
  ASSERT_EQ(back.checks.size(), 2u);
  EXPECT_EQ(back.checks[1].parts[3], 1200u);
  EXPECT_EQ(back.trailer.state.score, 12345);
  EXPECT_EQ(back.trailer.how, ReplayEnd::kQuit);
  // Encoding the decoded replay again also covers the fields not compared one by one above.
  EXPECT_EQ(Bytes(back), bytes);
  // Little-endian from the first byte: magic, format 1, the play rules.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "ORVR");
  EXPECT_EQ(bytes[4] | bytes[5] << 8, kReplayFormatVersion);
  EXPECT_EQ(bytes[6] | bytes[7] << 8, kPlayRulesVersion);
  EXPECT_EQ(ReplayFileName(back.header), "2026-03-04_05-06-07_stage42_hard.orr");
}

// Every cut and every single-bit change of a file is refused, whatever it hits.
TEST(ReplayFile, EveryCutAndEveryBitFlipIsRefused) {
  const std::vector<uint8_t> bytes = Bytes(Sample(0, 1, 500, 1));
  Replay back;
  std::string error;
  // Starts at 0, so an empty file is refused as well; the whole length is left out because that
  // one is valid.
  for (size_t n = 0; n < bytes.size(); ++n) {
    // Emptied each time, so the text checked below must come from this cut and not from the one
    // before.
    error.clear();
    EXPECT_FALSE(DecodeReplay(bytes.data(), n, &back, &error)) << "cut to " << n;
    EXPECT_FALSE(error.empty());
  }
  for (size_t i = 0; i < bytes.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      std::vector<uint8_t> b = bytes;
      b[i] ^= static_cast<uint8_t>(1 << bit);
      EXPECT_FALSE(DecodeReplay(b.data(), b.size(), &back, &error)) << "byte " << i << " bit " << bit;
    }
  }
}

using ReplayInGame = ScratchDir;

TEST_F(ReplayInGame, ADamagedFileGetsAMessageBoxAndIsNotPlayed) {
  PfHeadlessOptions options;
  options.video = false;
  PfUseHeadless(options);
  std::vector<uint8_t> bytes = Bytes(Sample(0, 0, 10, 2));
  bytes[50] ^= 1;
  WriteFile("bad.orr", std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(WatchReplayFile("bad.orr"), 2);
  EXPECT_NE(PfHeadlessLastMessageBox().find("checksum"), std::string::npos) << PfHeadlessLastMessageBox();
  // A file that is not there returns the same 2 as a damaged one; only the text of the box tells
  // them apart.
  EXPECT_EQ(WatchReplayFile("missing.orr"), 2);
  EXPECT_NE(PfHeadlessLastMessageBox().find("cannot be opened"), std::string::npos);
}

TEST_F(ReplayInGame, TheFolderKeepsTheNewestAndTheBestOfEachStage) {
  std::filesystem::create_directory("replays");
  // Oldest first: a best stage-42 Hard play and a best stage-0 Easy play, then newer
  // and lower ones, more than the folder keeps.
  std::vector<std::string> names;
  auto add = [&](const Replay& r) {
    const std::vector<uint8_t> b = Bytes(r);
    const std::string name = ReplayFileName(r.header);
    WriteFile("replays/" + name, std::string(b.begin(), b.end()));
    names.push_back(name);
  };
  Replay bestHard = Sample(42, 2, 90000, 0);
  // Minute 0 makes the first three replays older than the five below at minute 10, both by header
  // and by file name, in step with the order they are written.
  bestHard.header.minute = 0;
  add(bestHard);
  Replay bestEasy = Sample(0, 0, 80000, 1);
  bestEasy.header.minute = 0;
  add(bestEasy);
  Replay lowEasy = Sample(0, 0, 10, 2);
  lowEasy.header.minute = 0;
  add(lowEasy);
  for (int i = 0; i < 5; ++i) {
    // Even i gives stage 0 on Easy, odd i stage 42 on Hard, with scores 100 to 104, far below the
    // two best.
    Replay r = Sample(i % 2 ? 42 : 0, i % 2 ? 2 : 0, 100 + i, i);
    r.header.minute = 10;
    add(r);
  }
  WriteFile("replays/notes.txt", "kept");
  PruneReplays("replays", 4);
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator("replays")) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  // The newest four are names[4] to names[7], and the two best stay on top of that number. Gone
  // are names[2] and names[3], neither new enough nor the best of stage 0 on Easy. The text file
  // is no replay and stays.
  std::vector<std::string> want = {names[0], names[1], names[4], names[5], names[6], names[7], "notes.txt"};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(left, want);
}

}  // namespace
