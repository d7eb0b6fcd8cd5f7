// UTF-8 texts of the game's tables kept in Shift-JIS, as the records that hold them
// were laid out.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/text/sjis.h"

namespace {

std::string ToSjis(const char* utf8, int size = 64) {
  char out[64];
  const int n = PfUtf8ToSjis(utf8, out, size);
  EXPECT_EQ(n, static_cast<int>(std::string(out).size()));
  return out;
}

TEST(TextSjisEncode, Utf8BecomesShiftJisAndBack) {
  struct Case {
    const char* utf8;
    const char* sjis;
  } cases[] = {
      {"タイトル", "\x83\x5E\x83\x43\x83\x67\x83\x8B"},
      {"Stage 1", "Stage 1"},
      {"灯符「迷い火の環」", "\x93\x94\x95\x84\x81\x75\x96\xc0\x82\xa2\x89\xce\x82\xcc\x8a\xc2\x81\x76"},
      {"①～", "\x87\x40\x81\x60"},       // code page 932 forms
      {"A\xF0\x9F\x98\x80" "B", "A?B"},  // no Shift-JIS code: one mark for the character
      {"A\xFF" "B", "A?B"},              // not UTF-8
      {"A\xE3\x81", "A?"},               // a character cut off
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToSjis(c.utf8), c.sjis) << c.utf8;
    if (std::string(c.sjis).find('?') == std::string::npos) {
      EXPECT_EQ(pfi::SjisToUtf8(c.sjis), c.utf8);
    }
  }
  EXPECT_EQ(ToSjis(nullptr), "");
}

TEST(TextSjisEncode, AShortBufferCutsAtAWholeCharacter) {
  // 21 bytes hold 20 of Shift-JIS: ten characters, not ten and a half.
  EXPECT_EQ(ToSjis("あいうえおかきくけこさ", 21),
            "\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8\x82\xa9\x82\xab\x82\xad\x82\xaf\x82\xb1");
  EXPECT_EQ(ToSjis("あい", 4), "\x82\xa0");
  char one[1] = {'x'};
  EXPECT_EQ(PfUtf8ToSjis("あ", one, 1), 0);
  EXPECT_EQ(one[0], '\0');
  EXPECT_EQ(PfUtf8ToSjis("あ", nullptr, 0), 0);
}

}  // namespace
