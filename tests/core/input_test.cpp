#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "core/input.h"
#include "platform/platform.h"
#include "app/harness.h"

namespace {

struct ParseCase {
  const char* text;
  int parsed;
  std::vector<int32_t> first;  // expected leading entries; the rest keep 77
};

TEST(ConfigLine, ParsesLikeScanfAndKeepsTheRest) {
  const ParseCase cases[] = {
      {"1,200,205", 3, {1, 200, 205}},
      {"1, 200", 2, {1, 200}},            // white space may precede a number
      {"1 ,200", 1, {1}},                 // but a comma must follow one directly
      {"", 0, {}},
      {"  \t7,8", 2, {7, 8}},
      {"1,,2", 1, {1}},
      {"+3,-4,x", 2, {3, -4}},
      {"a,1", 0, {}},
      {"1,2,", 2, {1, 2}},
      {"1,2,3,4,5,6,7,8,9,10,11,12,13", 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"99999999999,-99999999999,5", 3, {INT_MAX, INT_MIN, 5}},
      {"14,3,2,0,1,4,5,10,4,11,7,13", 12, {14, 3, 2, 0, 1, 4, 5, 10, 4, 11, 7, 13}},
  };
  for (const ParseCase& c : cases) {
    int32_t conf[kActionCount];
    for (int32_t& v : conf) v = 77;
    EXPECT_EQ(ParseConfigLine(c.text, conf), c.parsed) << c.text;
    for (int i = 0; i < kActionCount; ++i) {
      int32_t want = i < static_cast<int>(c.first.size()) ? c.first[i] : 77;
      EXPECT_EQ(conf[i], want) << '"' << c.text << "\" entry " << i;
    }
  }
}

// The action tests bind by hand after the files have been read once (in a scratch
// directory), as the game does at start-up.
class ActionValue : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    PfUseHeadless({});
    ResetInput();
    ReadKeyConfig();
  }
  void TearDown() override {
    ResetInput();
    ScratchDir::TearDown();
  }
};

TEST_F(ActionValue, NothingIsHeldBeforeTheBindingsAreRead) {
  ResetInput();
  for (uint32_t& c : KeyCount) c = 1;
  for (uint32_t& c : PadCount) c = 1;
  for (int a = 0; a < kActionCount; ++a) EXPECT_EQ(Action(a), 0u) << a;
  ReadKeyConfig();
  EXPECT_EQ(Action(0), 1u);
}

TEST_F(ActionValue, LongerHeldOfKeyAndButtonComparedUnsigned) {
  KeyConf[5] = 44;
  PadConf[5] = 4;
  KeyCount[44] = 3;
  PadCount[4] = 9;
  EXPECT_EQ(Action(5), 9u);
  KeyCount[44] = 0x80000000u;  // would be negative if compared signed
  EXPECT_EQ(Action(5), 0x80000000u);
  EXPECT_EQ(Action(-1), 0u);
  EXPECT_EQ(Action(12), 0u);
}

TEST_F(ActionValue, CodesOutsideTheirRangeAreNeverHeld) {
  for (uint32_t& c : KeyCount) c = 5;
  for (uint32_t& c : PadCount) c = 6;
  const int32_t badKeys[] = {256, -1, INT_MAX, INT_MIN};
  const int32_t badBits[] = {16, -1, INT_MAX, INT_MIN};
  for (int32_t key : badKeys) {
    for (int32_t bit : badBits) {
      KeyConf[3] = key;
      PadConf[3] = bit;
      EXPECT_EQ(Action(3), 0u) << key << " " << bit;
    }
  }
  KeyConf[3] = 255;
  PadConf[3] = 16;
  EXPECT_EQ(Action(3), 5u);
  KeyConf[3] = 256;
  PadConf[3] = 15;
  EXPECT_EQ(Action(3), 6u);
}

TEST_F(ActionValue, SamplingCountsHeldFramesAndRestartsOnRelease) {
  KeyConf[1] = 200;
  PadConf[1] = 3;
  Keys keys;
  keys.k[200] = 1;
  PfHeadlessSetInput(keys.k, 0xFFFFFFFFu);  // bits above 15 have no counter
  SampleInput();
  SampleInput();
  EXPECT_EQ(KeyCount[200], 2u);
  EXPECT_EQ(Action(1), 2u);
  for (int bit = 0; bit < 16; ++bit) EXPECT_EQ(PadCount[bit], 2u);
  // Letting go of the key while the button stays held keeps the count going.
  keys.k[200] = 0;
  PfHeadlessSetInput(keys.k, 1u << 3);
  SampleInput();
  EXPECT_EQ(KeyCount[200], 0u);
  EXPECT_EQ(Action(1), 3u);
  PfHeadlessSetInput(keys.k, 0);
  SampleInput();
  EXPECT_EQ(Action(1), 0u);
  keys.k[200] = 1;
  PfHeadlessSetInput(keys.k, 0);
  SampleInput();
  EXPECT_EQ(Action(1), 1u);
}

// The menus read OK from the pad's Start button as well, which no binding holds;
// play and every other action read only the bindings.
TEST_F(ActionValue, MenusTakeStartAsOk) {
  PadCount[kPfPadStartBit] = 1;
  EXPECT_EQ(MenuAction(5), 1u);
  EXPECT_EQ(Action(5), 0u);
  for (int a = 0; a < kActionCount; ++a) {
    if (a != 5) {
      EXPECT_EQ(MenuAction(a), 0u) << a;
    }
  }
  // Start and the bound button together: the longer held, as for a key and a button.
  PadCount[4] = 7;
  EXPECT_EQ(MenuAction(5), 7u);
  PadCount[4] = 0;
  PadCount[kPfPadStartBit] = 3;
  EXPECT_EQ(MenuAction(5), 3u);
  ResetInput();
  PadCount[kPfPadStartBit] = 1;
  EXPECT_EQ(MenuAction(5), 0u) << "nothing before the bindings are read";
}

TEST(MenuRepeatTest, ActsAtOnceThenFromFifteenOnTheStep) {
  std::vector<uint32_t> every5, every8;
  for (uint32_t v = 0; v <= 40; ++v) {
    if (MenuRepeat(v)) every5.push_back(v);
    if (MenuRepeat(v, 8)) every8.push_back(v);
  }
  EXPECT_EQ(every5, (std::vector<uint32_t>{1, 15, 20, 25, 30, 35, 40}));
  EXPECT_EQ(every8, (std::vector<uint32_t>{1, 16, 24, 32, 40}));
}

TEST(KeyNames, TableAndLookUp) {
  const std::pair<int, const char*> named[] = {
      {1, "ESC"},    {30, "A"},      {44, "Z"},      {25, "P"},       {57, "SPACE"},
      {201, "PRIOR"}, {210, "INSERT"}, {42, "左SHIFT"}, {54, "右SHIFT"}, {200, "↑"},
      {203, "←"},    {205, "→"},    {208, "↓"},    {11, "0"},       {0x3B, "F1"},
      {0, ""},       {0x54, ""},     {255, ""},
  };
  for (const auto& [code, name] : named) EXPECT_STREQ(KeyName[code], name) << code;

  std::set<std::string> seen;
  for (int code = 0; code < 256; ++code) {
    ASSERT_LT(std::strlen(KeyName[code]), 16u);
    if (!KeyName[code][0]) continue;
    EXPECT_TRUE(seen.insert(KeyName[code]).second) << "duplicate " << KeyName[code];
    EXPECT_EQ(KeyCodeFromName(KeyName[code]), code) << KeyName[code];
  }
  const std::pair<const char*, int> lookups[] = {
      {"esc", 1}, {"Escape", 1}, {"LSHIFT", 42}, {"rshift", 54}, {"UP", 200},
      {"left", 203}, {"RIGHT", 205}, {"down", 208}, {"z", 44}, {"", -1},
      {"NOSUCHKEY", -1}, {"ES", -1},
  };
  for (const auto& [name, code] : lookups) EXPECT_EQ(KeyCodeFromName(name), code) << name;
  EXPECT_EQ(KeyCodeFromName(nullptr), -1);
}

using KeyFiles = ScratchDir;

TEST_F(KeyFiles, MissingFilesAreWrittenWithTheDefaultLines) {
  PfUseHeadless({});
  ResetInput();
  ReadKeyConfig();
  EXPECT_EQ(ReadFile("key.txt"), "1,200,205,208,203,44,45,42,44,45,30,25");
  EXPECT_EQ(ReadFile("pad.txt"), "14,3,2,0,1,4,5,10,4,11,7,13");
  const int32_t keys[] = {1, 200, 205, 208, 203, 44, 45, 42, 44, 45, 30, 25};
  const int32_t bits[] = {14, 3, 2, 0, 1, 4, 5, 10, 4, 11, 7, 13};
  for (int i = 0; i < kActionCount; ++i) {
    EXPECT_EQ(KeyConf[i], keys[i]);
    EXPECT_EQ(PadConf[i], bits[i]);
  }
}

TEST_F(KeyFiles, ExistingFilesBindWhatTheyHoldAndAreNotRewritten) {
  struct Case {
    std::string key, pad;
    std::vector<int32_t> keys, bits;  // leading entries; the rest are 0
  };
  const Case cases[] = {
      {"1,200,205", "14,3", {1, 200, 205}, {14, 3}},
      {"1,200,205,208,203,44,45,42,44,45,30,25\r\nrest", "0x5", {1, 200, 205, 208, 203, 44, 45, 42, 44, 45, 30, 25}, {0}},
      {"300,-2,57", "99,15", {300, -2, 57}, {99, 15}},
  };
  for (const Case& c : cases) {
    PfUseHeadless({});
    ResetInput();
    WriteFile("key.txt", c.key);
    WriteFile("pad.txt", c.pad);
    ReadKeyConfig();
    for (int i = 0; i < kActionCount; ++i) {
      EXPECT_EQ(KeyConf[i], i < static_cast<int>(c.keys.size()) ? c.keys[i] : 0) << c.key << " " << i;
      EXPECT_EQ(PadConf[i], i < static_cast<int>(c.bits.size()) ? c.bits[i] : 0) << c.pad << " " << i;
    }
    EXPECT_EQ(ReadFile("key.txt"), c.key);
    EXPECT_EQ(ReadFile("pad.txt"), c.pad);
  }
}

// Through the whole game: with both files missing, the defaults are written and used
// (Esc on the title menu ends the program).
TEST_F(KeyFiles, TheGameStartsWithTheDefaultBindings) {
  RunLog log = RunFrames(200, [](int frame, Keys& keys, uint32_t&) {
    if (frame == 40) keys.k[1] = 1;
  });
  EXPECT_EQ(log.result, 0);
  EXPECT_EQ(log.stateAtPump.size(), 41u);
  EXPECT_EQ(ReadFile("key.txt"), "1,200,205,208,203,44,45,42,44,45,30,25");
  EXPECT_EQ(ReadFile("pad.txt"), "14,3,2,0,1,4,5,10,4,11,7,13");
}

// Before the bindings are read every action would be pad down: holding the stick
// down at launch must not quit the game on its first frame.
TEST_F(KeyFiles, PadDownHeldAtLaunchDoesNotQuit) {
  RunLog log = RunFrames(5, [](int, Keys&, uint32_t& pad) { pad = 1; });
  EXPECT_EQ(log.stateAtPump.size(), 6u);
  EXPECT_EQ(log.stateAtPump[2], 10);
}

// A bindings file that holds nothing, cannot be read, never ends or names no code
// gives the default bindings (never "everything unbound", which would leave the
// game without a way out); only a file with nothing to lose is written anew, and
// nothing is ever written through a link.
TEST_F(KeyFiles, UnusableFilesGiveTheDefaultBindings) {
  namespace fs = std::filesystem;
  enum class Left { Rewritten, AsItWas };
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    Left left;
  };
  const std::string tenMegabytes = std::string(10 << 20, '1');
  const Case cases[] = {
      {"empty", [](const fs::path& p) { WriteFile(p, ""); }, Left::Rewritten},
      {"white space only", [](const fs::path& p) { WriteFile(p, " \t\r\n"); }, Left::Rewritten},
      {"a byte-order mark only", [](const fs::path& p) { WriteFile(p, "\xEF\xBB\xBF"); }, Left::Rewritten},
      {"no code at its start", [](const fs::path& p) { WriteFile(p, "up=200\n"); }, Left::AsItWas},
      {"a 10 MB line", [&](const fs::path& p) { WriteFile(p, tenMegabytes); }, Left::AsItWas},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, Left::AsItWas},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, Left::AsItWas},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, Left::AsItWas},
  };
  const int32_t keys[] = {1, 200, 205, 208, 203, 44, 45, 42, 44, 45, 30, 25};
  const int32_t bits[] = {14, 3, 2, 0, 1, 4, 5, 10, 4, 11, 7, 13};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* file : {"key.txt", "pad.txt"}) {
      const fs::path p = dir_ / file;
      const fs::path other = dir_ / (std::string(file) == "key.txt" ? "pad.txt" : "key.txt");
      fs::remove_all(p);
      fs::remove_all(other);
      c.make(p);
      const auto before = fs::symlink_status(p).type();
      PfUseHeadless({});
      ResetInput();
      ReadKeyConfig();
      for (int i = 0; i < kActionCount; ++i) {
        EXPECT_EQ(KeyConf[i], keys[i]) << file << " " << i;
        EXPECT_EQ(PadConf[i], bits[i]) << file << " " << i;
      }
      if (c.left == Left::Rewritten) {
        EXPECT_EQ(ReadFile(p), std::string(file) == "key.txt" ? kDefaultKeyLine : kDefaultPadLine);
      } else {
        EXPECT_EQ(fs::symlink_status(p).type(), before);
        if (before == fs::file_type::regular) {
          EXPECT_NE(ReadFile(p), std::string(file) == "key.txt" ? kDefaultKeyLine : kDefaultPadLine);
        }
      }
    }
  }
}

TEST_F(KeyFiles, AByteOrderMarkBeforeTheLineBindsAsWithoutIt) {
  for (const char* line : {"1,200,205", "45,44,30,25,1,2,3,4,5,6,7,8"}) {
    int32_t plainKeys[kActionCount], plainBits[kActionCount];
    for (bool mark : {false, true}) {
      PfUseHeadless({});
      ResetInput();
      WriteFile("key.txt", (mark ? "\xEF\xBB\xBF" : "") + std::string(line));
      WriteFile("pad.txt", (mark ? "\xEF\xBB\xBF" : "") + std::string("14,3"));
      ReadKeyConfig();
      if (!mark) {
        std::memcpy(plainKeys, KeyConf, sizeof plainKeys);
        std::memcpy(plainBits, PadConf, sizeof plainBits);
        continue;
      }
      for (int i = 0; i < kActionCount; ++i) {
        EXPECT_EQ(KeyConf[i], plainKeys[i]) << line << " " << i;
        EXPECT_EQ(PadConf[i], plainBits[i]) << line << " " << i;
      }
    }
  }
}

// A link left where key.txt belongs, pointing at a file that does not exist: the
// defaults replace the link itself; nothing is made where it pointed.
TEST_F(KeyFiles, ADanglingLinkIsReplacedAndNothingIsMadeOutside) {
  namespace fs = std::filesystem;
  const fs::path outside = dir_ / "elsewhere";
  fs::create_directory(outside);
  fs::create_symlink(outside / "key.txt", dir_ / "key.txt");
  fs::create_symlink(outside / "pad.txt", dir_ / "pad.txt");
  PfUseHeadless({});
  ResetInput();
  ReadKeyConfig();
  EXPECT_TRUE(fs::is_empty(outside));
  EXPECT_FALSE(fs::is_symlink(dir_ / "key.txt"));
  EXPECT_EQ(ReadFile("key.txt"), kDefaultKeyLine);
  EXPECT_EQ(ReadFile("pad.txt"), kDefaultPadLine);
}

// With the default pad.txt, Start on the title goes on as OK and Back quits.
TEST_F(KeyFiles, StartGoesOnFromTheTitleAndBackQuits) {
  constexpr uint32_t kStart = 1u << kPfPadStartBit, kBack = 1u << 14;
  int stateAfterStart = -1;
  RunLog log = RunFrames(200, [&](int frame, Keys&, uint32_t& pad) {
    if (frame == 40) pad = kStart;
    if (frame == 41) stateAfterStart = FuncState;
    if (frame == 100) pad = kBack;
  });
  EXPECT_EQ(stateAfterStart, 20) << "the title's first entry, chosen by Start";
  EXPECT_EQ(log.result, 0);
  EXPECT_EQ(log.stateAtPump.size(), 101u) << "Back ends the program at once";
}

}  // namespace
