#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/headless.h"
#include "platform/text/font_render.h"
#include "platform/text/sjis.h"

// fontconfig keeps 288 bytes from its first FcInit that it never frees, in any
// program; the leak checker of the sanitizer build is told so.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

std::string FamilyOf(const std::string& file) {
  if (!TTF_WasInit()) TTF_Init();
  TTF_Font* f = TTF_OpenFont(file.c_str(), 12);
  if (!f) return "";
  std::string family = TTF_FontFaceFamilyName(f) ? TTF_FontFaceFamilyName(f) : "";
  TTF_CloseFont(f);
  return family;
}

TEST(TextFonts, FaceNamesResolveToTheInstalledStandIns) {
  struct Case {
    const char* face;
    const char* family;
  } cases[] = {
      {"ＭＳ ゴシック", "IPAGothic"},
      {"ＭＳ 明朝", "IPAMincho"},
      {"DejaVu Serif", "DejaVu Serif"},    // an installed face is itself
      {"Some Face Nobody Has", "IPAGothic"},  // anything else: a face with Japanese glyphs
      {"", "IPAGothic"},
  };
  for (const Case& c : cases) EXPECT_EQ(FamilyOf(pfi::text::ResolveFontFile(c.face)), c.family) << c.face;
  EXPECT_EQ(FamilyOf(pfi::text::ResolveFontFile(nullptr)), "IPAGothic");
}

// A machine without the IPA fonts: fontconfig set up from a folder of its own that
// holds DejaVu Sans and one Japanese font under a family name of another maker.
// Every face then falls back to what fontconfig has for Japanese, never to DejaVu
// Sans, which has no Japanese glyphs.
TEST(TextFonts, WithoutTheIpaFontsAFontThatCoversJapaneseIsChosen) {
  const std::filesystem::path ipa = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
  const std::filesystem::path dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(ipa) || !std::filesystem::exists(dejavu))
    GTEST_SKIP() << "the fonts of the set-up are not installed";
  char pattern[] = "/tmp/orvelle-fonts-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path dir = pattern;
  std::filesystem::create_directory(dir / "fonts");
  std::filesystem::create_symlink(ipa, dir / "fonts" / "gothic.ttf");
  std::filesystem::create_symlink(dejavu, dir / "fonts" / "dejavu.ttf");
  {
    std::ofstream conf(dir / "fonts.conf");
    conf << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
         << "  <dir>" << (dir / "fonts").string() << "</dir>\n"
         << "  <cachedir>" << (dir / "cache").string() << "</cachedir>\n"
         // The IPA font, as another maker's Japanese font would be named.
         << "  <match target=\"scan\"><test name=\"family\"><string>IPAGothic</string></test>\n"
         << "    <edit name=\"family\" mode=\"assign_replace\"><string>Kaku Test</string></edit></match>\n"
         // The system's rules, which add sans-serif to every family and prefer DejaVu
         // Sans for it, without the system's folders of fonts.
         << "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
         << "</fontconfig>\n";
  }
  const char* before = std::getenv("FONTCONFIG_FILE");
  const std::string saved = before ? before : "";
  setenv("FONTCONFIG_FILE", (dir / "fonts.conf").c_str(), 1);
  ASSERT_TRUE(FcInitReinitialize());
  const std::string japanese = (dir / "fonts" / "gothic.ttf").string();
  for (const char* face : {"ＭＳ ゴシック", "ＭＳ 明朝", "Some Face Nobody Has", ""})
    EXPECT_EQ(pfi::text::ResolveFontFile(face), japanese) << face;
  EXPECT_EQ(pfi::text::ResolveFontFile("DejaVu Sans"), (dir / "fonts" / "dejavu.ttf").string())
      << "an installed face is still itself";

  if (before) setenv("FONTCONFIG_FILE", saved.c_str(), 1);
  else unsetenv("FONTCONFIG_FILE");
  EXPECT_TRUE(FcInitReinitialize());
  std::filesystem::remove_all(dir);
}

struct Pixels {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  const uint8_t* at(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * w + x) * 4; }
};

Pixels Render(const char* face, int size, int type, const char* text) {
  std::unique_ptr<pfi::text::Font> font(pfi::text::Font::Open(face, size, 6, type));
  Pixels p;
  EXPECT_TRUE(font);
  if (font) {
    EXPECT_TRUE(font->Render(text, &p.rgba, &p.w, &p.h)) << text;
  }
  return p;
}

// The edged font is the plain glyphs in white with a dark ring one pixel wide.
TEST(TextFonts, TheEdgedFontRingsThePlainGlyphsWithAOnePixelDarkEdge) {
  Pixels plain = Render("ＭＳ ゴシック", 12, kPfFontAntialias, "撮影完了");
  Pixels edged = Render("ＭＳ ゴシック", 12, kPfFontAntialiasEdge, "撮影完了");
  ASSERT_GT(plain.w, 40);  // four full-width characters of about 12 pixels
  ASSERT_LT(plain.w, 56);
  ASSERT_GE(plain.h, 12);
  ASSERT_LE(plain.h, 18);
  ASSERT_EQ(edged.w, plain.w + 2);
  ASSERT_EQ(edged.h, plain.h + 2);
  int glyph = 0, dark = 0;
  for (int y = 0; y < plain.h; ++y) {
    for (int x = 0; x < plain.w; ++x) {
      const uint8_t* p = plain.at(x, y);
      EXPECT_EQ(p[0], 255);  // plain glyphs are white, shaped by alpha alone
      if (p[3] < 255) continue;
      ++glyph;
      // A solid glyph pixel stays solid white, its place shifted by the edge.
      const uint8_t* e = edged.at(x + 1, y + 1);
      EXPECT_EQ(e[0], 255);
      EXPECT_EQ(e[3], 255);
      // Its neighbours are covered: glyph or edge.
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) EXPECT_GT(edged.at(x + 1 + dx, y + 1 + dy)[3], 0);
    }
  }
  for (int y = 0; y < edged.h; ++y)
    for (int x = 0; x < edged.w; ++x) dark += edged.at(x, y)[3] == 255 && edged.at(x, y)[0] == 0;
  EXPECT_GT(glyph, 60);
  EXPECT_GT(dark, 60);
  // The outermost rows and columns hold only edge, never glyph.
  for (int x = 0; x < edged.w; ++x) {
    EXPECT_TRUE(edged.at(x, 0)[3] == 0 || edged.at(x, 0)[0] == 0);
    EXPECT_TRUE(edged.at(x, edged.h - 1)[3] == 0 || edged.at(x, edged.h - 1)[0] == 0);
  }
}

TEST(TextFonts, SizesAndFacesGiveTheirOwnShapes) {
  Pixels gothic24 = Render("ＭＳ ゴシック", 24, kPfFontAntialias, "得点");
  Pixels mincho24 = Render("ＭＳ 明朝", 24, kPfFontAntialias, "得点");
  Pixels gothic12 = Render("ＭＳ ゴシック", 12, kPfFontAntialias, "得点");
  EXPECT_NEAR(gothic24.w, 2 * gothic12.w, 3);
  EXPECT_EQ(gothic24.w, mincho24.w);  // both full width
  EXPECT_NE(gothic24.rgba, mincho24.rgba);
}

TEST(TextFonts, BadFontsAndEmptyTextAreRefused) {
  PfUseHeadless({});
  for (int size : {0, -12, 100000}) EXPECT_EQ(PfCreateFont("ＭＳ ゴシック", size, 6, 18), kPfFail) << size;
  int f = PfCreateFont("ＭＳ ゴシック", 12, 6, 19);
  ASSERT_NE(f, kPfFail);
  EXPECT_EQ(PfDrawText(0, 0, 0xFFFFFF, f, "%s %d", "score", 10), 0);
  EXPECT_EQ(PfDrawText(0, 0, 0xFFFFFF, f, "%s", ""), 0);
  EXPECT_EQ(PfReleaseHandle(f), 0);
  for (int bad : {f, 0, kPfFail}) {
    EXPECT_EQ(PfDrawText(0, 0, 0xFFFFFF, bad, "x"), -1);
    EXPECT_EQ(PfReleaseHandle(bad), -1);
  }
  std::unique_ptr<pfi::text::Font> font(pfi::text::Font::Open("ＭＳ ゴシック", 12, 6, 18));
  Pixels p;
  EXPECT_FALSE(font->Render("", &p.rgba, &p.w, &p.h));
}

TEST(TextSjis, ShiftJisBecomesUtf8) {
  struct Case {
    const char* sjis;
    const char* utf8;
  } cases[] = {
      {"\x83\x5E\x83\x43\x83\x67\x83\x8B", "タイトル"},
      {"Stage 1", "Stage 1"},
      {"\xB1\xB2\xB3", "ｱｲｳ"},                            // half-width katakana
      {"\x87\x40\x81\x60", "①～"},                        // code page 932 forms
      {"\x8E\x9E\x8A\xD4\x81\x46 12", "時間： 12"},
      {"A\x80" "B", "A?B"},                                // not Shift-JIS
      {"\x83\x5E\x83", "タ?"},                             // a lead byte cut off
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(pfi::SjisToUtf8(c.sjis), c.utf8) << c.utf8;
  EXPECT_EQ(pfi::SjisToUtf8(nullptr), "");
}

TEST(TextSjis, AShortBufferCutsAtAWholeCharacter) {
  const char* sjis = "\x83\x5E\x83\x43\x83\x67\x83\x8B";
  char out[8];
  EXPECT_EQ(pfi::SjisToUtf8(sjis, out, sizeof out), 6u);  // two characters of three bytes
  EXPECT_STREQ(out, "タイ");
  char one[1] = {'x'};
  EXPECT_EQ(pfi::SjisToUtf8(sjis, one, 1), 0u);
  EXPECT_EQ(one[0], '\0');
  EXPECT_EQ(pfi::SjisToUtf8(sjis, nullptr, 0), 0u);
}

}  // namespace
