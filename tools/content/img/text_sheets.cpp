// Pictures with words: label sheets, the digit sheet, titles, the how-to pages, the
// loading picture and the stage images (attack banners, stage titles). docs/labels.md
// lists what every cell says; keep the two in step. The attack names come from the
// game's own table, so the banners say what the board says.
#include <cstdio>

#include "boss/attack_table.h"
#include "img/art.h"
#include "text_render.h"

namespace {

// 120x17_chword.png: board, menu and record labels (Japanese). The four screen names
// (51..54) stand 72 pixels apart in the wallpaper dialog and left of a number on the
// options screen, so they are kept to four characters.
const char* const kChWord[64] = {
    "時間減速", "キカ", "回復", "被弾", "グレイズ", "スコア", "ハイスコア", "画面弾数",
    "発射弾数", "弾幕密度", "弾速", "連射速度", "難易度", "イージー", "ノーマル", "ハード",
    "未クリア", "完全無欠", "無傷制覇", "特別クリア", "クリア", "練習クリア", "未撃破", "キカ未使用",
    "ノーミス", "ノーショット", "減速未使用", "ランク", "達成率", "撃破数", "減速時間", "キカ回数",
    "プレイ時間", "ステージ選択へ", "リトライ", "プレイモード", "通常", "練習モード", "", "",
    "", "ゲーム開始", "画面モード", "効果音量", "音楽音量", "中心マーク", "グレイズ円", "明るさ",
    "表示しない", "集中時のみ", "常に表示", "タイトル", "ステージ", "プレイ中", "その他", "壁紙ギャラリー",
    "戦績へ戻る", "合計", "：", "：", "ページ", "解放済み", "この壁紙を使う", "現在の壁紙",
};
// 60x20_enword.png
const char* const kEnWord[7] = {"ver.", "fps", "Back", "Lv", "%", "/", "NEW"};
// 120x31_enwordb.png: screen headings
const char* const kEnWordB[7] = {"STAGE", "LEVEL", "RESULT", "RECORD", "MUSIC", "OPTION", "GALLERY"};
// 120x24_chwordb.png: screen headings under the English ones
const char* const kChWordB[6] = {"ステージ選択", "記録", "結果", "戦績", "音楽室", "設定"};
// 160x40_mode.png: the title menu
const char* const kMode[7] = {"Game Start", "How to Play", "Extra", "Records", "Music Room", "Options", "Quit"};
// 400x17_stagetitle.png: the two stages on offer
const char* const kStageTitle[2] = {"第一景　潮騒の浜辺　　Shore of Murmurs",
                                    "第四十二景　紫炎の回廊　　Corridor of Violet Flame"};
// 60x17_rank.png: grades 0 (best) .. 10, 11 no par score, 12 graded total
const char* const kRank[13] = {"S+", "S", "A+", "A", "B+", "B", "C+", "C", "D", "E", "F", "---", "計"};
// 120x20_enwordl.png: display modes
const char* const kEnWordL[2] = {"Full Screen", "Window"};
// 40x17_wptitle.png: wallpapers 0..11; 12..49 are numbered placeholders
const char* const kWallTitle[12] = {"月夜", "極光", "深海", "黄昏", "星雲", "竹林",
                                     "夕凪", "夜桜", "雪夜", "紅月", "格子", "銀河"};

// Builds the common lettering style: a vertical pair of colours inside a dark outline. The glow
// fields keep the defaults of TextStyle, so a caller that wants a glow sets them on the returned
// copy, as Banner and GameTitle do.
TextStyle Label(FontFace face, double size, Rgb top, Rgb bottom, double outline = 1.2) {
  TextStyle s;
  s.face = face;
  s.size = size;
  s.top = top;
  s.bottom = bottom;
  s.outline = Rgb{0.02, 0.02, 0.08};
  s.outlineWidth = outline;
  s.outlineAlpha = 0.85;
  return s;
}

const Rgb kWhite{1, 1, 1};
const Rgb kPaleBlue{0.72, 0.84, 1.0};

// Draws one word in each cell, all in the same style. The words array needs at least n entries,
// and its order is the cell order, so inserting a word moves every later one to another cell.
Canvas WordSheet(int cw, int ch, int cols, int rows, int n, const char* const* words, const TextStyle& style,
                 bool left) {
  return Sheet(cw, ch, cols, rows, n, [&](Canvas& c, int i) {
    // An empty word leaves its cell undrawn but still takes up an index, so the words after it
    // keep their places.
    if (words[i][0] == 0) return;
    DrawTextInBox(c, 0, 0, cw, ch, words[i], style, left);
  });
}

// The position in glyphs is the cell number, so digit 7 is cell 7 and the signs follow from cell
// 10. Each glyph is centred by its measured width, because the cells are a fixed 10 pixels wide.
Canvas Digits() {
  const char* glyphs[14] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "+", "-", "±"};
  TextStyle s = Label(FontFace::Gothic, 15, kWhite, Rgb{0.6, 0.8, 1.0}, 1.0);
  return Sheet(10, 15, 14, 1, 14, [&](Canvas& c, int i) {
    // The style is copied for each cell so that the smaller size of the last glyph stays local.
    // The size must change before TextWidth runs, or the centring would use the width at size 15.
    TextStyle st = s;
    if (i == 13) st.size = 13;
    double w = TextWidth(glyphs[i], st);
    // A glyph 8 pixels wide starts at x 1, which leaves 1 pixel free on both sides.
    DrawText(c, (10 - w) / 2, 13, glyphs[i], st);
  });
}

// Paints the ribbon first and the name over it. The accent colours the ribbon's edges, the lower
// part of the letters and their glow, so one argument sets the whole look.
Canvas Banner(const char* name, Rgb accent) {
  Canvas c(319, 49);
  // A dark ribbon with a light edge, fading out at both ends.
  c.Paint(0, 0, 319, 49, [&](double x, double y) {
    // Zero at both sides and full from x 40 to x 279; at x 20 it is 0.5.
    double ends = Smooth(0, 40, x) * Smooth(0, 40, 319 - x);
    // The ribbon's body rises between y 4 and 7 and falls between y 42 and 45, so the rows outside
    // stay clear.
    double body = Smooth(4, 7, y) * Smooth(4, 7, 49 - y);
    // Two narrow bell curves peak at y 6 and y 43, the same distance from the top and the bottom
    // of the 49 pixel cell. They give the light lines along the ribbon.
    double edge = std::exp(-std::pow((y - 6) / 1.2, 2)) + std::exp(-std::pow((y - 43) / 1.2, 2));
    Rgb col = Mix(Rgb{0.03, 0.02, 0.08}, accent, Clamp01(edge));
    // The body alone has alpha 0.7, and an edge line lifts the sum above 1, hence the clamp. The
    // end fade is multiplied in after the clamp; inside it, the bright edges would stay solid for
    // longer towards the sides.
    return Solid(col, Clamp01(body * 0.7 + edge) * ends);
  });
  TextStyle s = Label(FontFace::Mincho, 22, kWhite, Mix(accent, kWhite, 0.5), 1.6);
  s.glow = accent;
  s.glowRadius = 2.5;
  s.glowAlpha = 0.7;
  // The box leaves 12 pixels free on the left and right and 5 above and below.
  DrawTextInBox(c, 12, 5, 295, 39, name, s);
  return c;
}

// The stage's colour on its banners and title.
Rgb StageAccent(int stage) { return stage == 42 ? Hex(0xB050FF) : Hex(0x40A8FF); }

// The banner picture of a stage: cell id - 1 names the attack with that number, in the
// words the board shows while it runs.
Canvas Banners(int stage) {
  // AddTextJobs takes the row count of the picture's job from the same function, so the canvas
  // height and the job agree.
  const int cells = BannerCells(stage);
  Canvas c(319, 49 * cells);
  for (int cell = 0; cell < cells; ++cell)
    c.Blit(Banner(AttackWords(stage, cell + 1), StageAccent(stage)), 0, 49 * cell);
  return c;
}

// Stacks three centred lines with boxes at y 2 to 22, 22 to 68 and 70 to 92. Only the name in the
// middle has a glow colour and radius set; the number above takes most of its tint from the
// accent.
Canvas StageTitle(const char* number, const char* name, const char* english, Rgb accent) {
  Canvas c(320, 96);
  TextStyle small = Label(FontFace::Gothic, 14, Mix(accent, kWhite, 0.6), accent, 1.2);
  DrawTextInBox(c, 0, 2, 320, 20, number, small);
  TextStyle big = Label(FontFace::Mincho, 34, kWhite, Mix(accent, kWhite, 0.4), 2.0);
  big.glow = accent;
  big.glowRadius = 3;
  DrawTextInBox(c, 0, 22, 320, 46, name, big);
  TextStyle sub = Label(FontFace::PMincho, 15, kPaleBlue, kWhite, 1.2);
  DrawTextInBox(c, 0, 70, 320, 22, english, sub);
  return c;
}

// Outline and glow grow with the letter size, so the name looks alike wherever it is used: size 40
// gives an outline of about 2.2 pixels, and size 64 about 3.6.
Canvas GameTitle(int w, int h, double size) {
  Canvas c(w, h);
  TextStyle s = Label(FontFace::PMincho, size, kWhite, Hex(0xB8A0FF), size / 18);
  s.glow = Hex(0x8060FF);
  s.glowRadius = size / 14;
  s.glowAlpha = 0.8;
  DrawTextInBox(c, 0, 0, w, h, "Orvelle", s);
  return c;
}

Canvas Emblem() {
  // The board's corner emblem: a crescent where the turning circle sits, and the name.
  Canvas c(84, 132);
  c.Paint(0, 0, 84, 132, [](double x, double y) {
    // Taking the larger of one distance and the negated other cuts the second circle out of the
    // first. The second centre lies 8 right and 6 up, 10 pixels away, so the crescent opens to the
    // upper right and is 20 - (17 - 10) = 13 pixels thick at the lower left.
    double moon = std::max(SdCircle(x - 39, y - 60, 20), -SdCircle(x - 47, y - 54, 17));
    return GlowPixel(moon, Hex(0xFFE8A0), {3, 0.6, 3, 0.5});
  });
  TextStyle s = Label(FontFace::PMincho, 20, kWhite, Hex(0xC0B0FF), 1.5);
  DrawTextInBox(c, 0, 104, 84, 26, "Orvelle", s);
  return c;
}

// A translucent panel for the how-to pages.
void Panel(Canvas& c, double x, double y, double w, double h) {
  // The painted area is 2 pixels larger on each side, because the border line reaches up to 1
  // pixel outside the box and would otherwise be cut off.
  c.Paint(static_cast<int>(x) - 2, static_cast<int>(y) - 2, static_cast<int>(w) + 4, static_cast<int>(h) + 4,
          [&](double px, double py) {
            double d = SdBox(px - (x + w / 2), py - (y + h / 2), w / 2, h / 2, 6);
            // The border is strongest, at 0.8, right on the box edge and gone 1 pixel to either
            // side.
            double line = Clamp01(1 - std::fabs(d)) * 0.8;
            Px fill = Solid(Rgb{0.04, 0.05, 0.12}, Cover(d) * 0.72);
            Px edge = Solid(Hex(0x7090D0), line);
            // Lays the border over the fill by hand, since Paint takes a single premultiplied
            // colour per pixel. On the edge itself the border has 0.8 and the fill 0.36, which
            // gives 0.8 + 0.36 * 0.2 = 0.872.
            return Px{edge.r + fill.r * (1 - edge.a), edge.g + fill.g * (1 - edge.a), edge.b + fill.b * (1 - edge.a),
                      edge.a + fill.a * (1 - edge.a)};
          });
}

Canvas HowTo1() {
  Canvas c(640, 480);
  // Rows follow the order in which the game prints the key names, at y = 25 + 35 r.
  const char* action[11] = {"決定", "キャンセル", "上", "下", "左", "右", "中断", "ショット", "低速移動", "時間減速", "キカ"};
  // Paired with the action names by index, so a new row needs an entry in both arrays and a higher
  // loop bound. The space between the two text columns, x 180 to 372, gets no words here.
  const char* what[11] = {"メニューで選ぶ", "メニューで戻る", "上へ移動", "下へ移動", "左へ移動", "右へ移動",
                          "プレイをやめる", "弾を撃つ", "押している間ゆっくり動く", "世界の時間を半分に（入／切）",
                          "かすりで溜めた力で弾を返す"};
  Panel(c, 16, 14, 608, 392);
  TextStyle head = Label(FontFace::Gothic, 20, Hex(0xFFE0A0), Hex(0xFFB060), 1.5);
  TextStyle desc = Label(FontFace::Gothic, 16, kWhite, kPaleBlue, 1.2);
  for (int r = 0; r < 11; ++r) {
    double y = 25 + 35 * r;
    DrawTextInBox(c, 30, y, 150, 32, action[r], head, true);
    DrawTextInBox(c, 372, y, 244, 32, what[r], desc, true);
    // A thin rule separates neighbouring rows: row 0 has its text box at y 25 to 57, the rule at
    // 58 and the next row at 60. The last row gets none, as the panel ends there.
    if (r < 10) {
      c.Paint(30, static_cast<int>(y + 33), 580, 1, [](double, double) { return Solid(Hex(0x506090), 0.6); });
    }
  }
  // The note ends above y 460: the frame rate counter stands in the corner below.
  Panel(c, 16, 412, 608, 44);
  TextStyle note = Label(FontFace::Gothic, 15, kWhite, kPaleBlue, 1.2);
  DrawTextInBox(c, 30, 413, 580, 21, "キーはkey.txt、パッドのボタンはpad.txtで変えられます。", note, true);
  DrawTextInBox(c, 30, 433, 580, 21, "決定キーで次のページへ。", note, true);
  return c;
}

Canvas HowTo2() {
  Canvas c(640, 480);
  struct Topic {
    const char* title;
    const char* lines[3];
    // A palette index for PaletteColour, not an RGB value: 7 is azure and 4 is green.
    int colour;
  };
  const Topic topics[5] = {
      {"時間減速", {"世界の速さが半分になり、画面の色が反転します。", "ゲージが続く間だけ使え、自分の速さは変わりません。", ""}, 7},
      {"グレイズ", {"敵の弾のすぐそばをかすめると、グレイズになります。", "かすった分だけキカゲージが溜まります。", ""}, 6},
      {"キカ", {"キカゲージを払うと、広がる円の中の敵弾が", "反撃の弾に変わって敵へ飛んでいきます。", ""}, 10},
      {"回復アイテム", {"ボスの攻撃を破ると、残った弾が花になって", "自分のもとへ飛んできます。集めると回復します。", ""}, 11},
      {"体力", {"残機はなく、体力ゲージがなくなるとプレイ終了です。", "練習モードでは倒れても体力が満たされます。", ""}, 4},
  };
  TextStyle head = Label(FontFace::Gothic, 20, Hex(0xFFE0A0), Hex(0xFFB060), 1.5);
  TextStyle desc = Label(FontFace::Gothic, 15, kWhite, kPaleBlue, 1.2);
  // Five panels that end above y 460, where the frame rate counter stands.
  for (int i = 0; i < 5; ++i) {
    // Panels 80 pixels high with gaps of 8: they start at 12, 100, 188, 276 and 364, and the last
    // ends at 444.
    double y = 12 + i * 88;
    Panel(c, 16, y, 608, 80);
    // A bullet-like mark in the topic's palette colour.
    Rgb col = PaletteColour(topics[i].colour);
    // Paint passes canvas coordinates, so the centre (40, y + 26) is taken off by hand. The 40
    // pixel square leaves 11 pixels around the radius of 9, where the glow has fallen to about
    // 0.02 and its cut edge does not show.
    c.Paint(20, static_cast<int>(y) + 6, 40, 40, [&](double x, double py) {
      return GlowPixel(SdCircle(x - 40, py - (y + 26), 9), col, {3, 0.9, 3, 0.6});
    });
    DrawTextInBox(c, 64, y + 6, 300, 28, topics[i].title, head, true);
    // The two lines start at y + 34 and y + 56, and the second ends at y + 78, just inside the
    // panel.
    for (int l = 0; l < 2; ++l) DrawTextInBox(c, 64, y + 34 + 22 * l, 550, 22, topics[i].lines[l], desc, true);
  }
  return c;
}

// Layers are painted from back to front: the background, the rings, the name and the notice. Each
// is composited over the last, so the order matters.
Canvas Loading() {
  Canvas c(640, 480);
  c.Paint(0, 0, 640, 480, [](double x, double y) {
    double t = y / 480;
    double r = std::hypot(x - 320, y - 220) / 400;
    Rgb base = Mix(Hex(0x0A0820), Hex(0x1A1440), t);
    // The brightness falls from 1.1 at (320, 220) to about 0.58 in the lower corners. The base
    // colours are dark enough that 1.1 does not push a channel past 1. Alpha is 1 everywhere, so
    // no pixel of the picture stays transparent.
    return Solid(base * (1.1 - 0.5 * r), 1);
  });
  // A faint circle behind the name, then the name and the notice.
  c.Paint(0, 0, 640, 480, [](double x, double y) {
    double d = std::fabs(SdCircle(x - 320, y - 200, 120)) - 1;
    double d2 = std::fabs(SdCircle(x - 320, y - 200, 104)) - 0.6;
    // Both rings are drawn at half strength, and only the outer one has a haze, fading over about
    // 6 pixels. The sum stays at or below 0.65, so it needs no clamp.
    double v = std::max(Cover(d), Cover(d2)) * 0.5 + std::exp(-std::fabs(d) / 6) * 0.15;
    return Solid(Hex(0x8070FF), v);
  });
  Canvas title = GameTitle(400, 90, 64);
  // The 400x90 title placed here has its middle at (320, 200), the centre of the rings.
  c.Blit(title, 120, 155);
  TextStyle s = Label(FontFace::PGothic, 18, kWhite, kPaleBlue, 1.2);
  DrawTextInBox(c, 380, 430, 240, 30, "Now Loading...", s, true);
  return c;
}

}  // namespace

// Each job gives a path, the cell size, the columns and rows, a flag and the function that draws
// the picture. The cell size and grid are repeated in the Sheet or WordSheet call and must be
// changed together, along with the word table's length.
void AddTextJobs(std::vector<ImageJob>& jobs) {
  TextStyle ch = Label(FontFace::Gothic, 14, kWhite, kPaleBlue);
  TextStyle en = Label(FontFace::PGothic, 15, kWhite, kPaleBlue);
  jobs.push_back({"dat/img/text/author's_right.png", 320, 16, 1, 1, false, [] {
                    Canvas c(320, 16);
                    DrawTextInBox(c, 0, 0, 320, 16, "(C) The Orvelle developers",
                                  Label(FontFace::PGothic, 12, kPaleBlue, kWhite, 1.0));
                    return c;
                  }});
  jobs.push_back({"dat/img/text/250x48_title.png", 250, 48, 1, 1, false, [] { return GameTitle(250, 48, 40); }});
  jobs.push_back({"dat/img/text/160x40_mode.png", 160, 40, 1, 7, false, [] {
                    // Drawn with Sheet directly rather than WordSheet, because the style differs
                    // between cells.
                    return Sheet(160, 40, 1, 7, 7, [](Canvas& c, int i) {
                      // The entry that leads nowhere is greyed.
                      Rgb top = i == 2 ? Rgb{0.55, 0.55, 0.6} : kWhite;
                      Rgb bottom = i == 2 ? Rgb{0.4, 0.4, 0.45} : Hex(0xB0C8FF);
                      TextStyle s = Label(FontFace::PMincho, 25, top, bottom, 1.6);
                      s.glow = Hex(0x6080FF);
                      s.glowRadius = i == 2 ? 0 : 2;
                      DrawTextInBox(c, 0, 0, 160, 40, kMode[i], s, true);
                    });
                  }});
  // The style is captured by value: the job stays in the caller's vector after ch is gone, so a
  // reference would dangle.
  jobs.push_back({"dat/img/text/120x17_chword.png", 120, 17, 1, 64, false,
                  [ch] { return WordSheet(120, 17, 1, 64, 64, kChWord, ch, true); }});
  jobs.push_back({"dat/img/text/60x20_enword.png", 60, 20, 1, 7, false,
                  [en] { return WordSheet(60, 20, 1, 7, 7, kEnWord, en, true); }});
  jobs.push_back({"dat/img/text/400x17_stagetitle.png", 400, 17, 1, 2, false,
                  [ch] { return WordSheet(400, 17, 1, 2, 2, kStageTitle, ch, true); }});
  jobs.push_back({"dat/img/text/60x17_rank.png", 60, 17, 1, 13, false, [] {
                    TextStyle s = Label(FontFace::Gothic, 15, Hex(0xFFF0B0), Hex(0xFFB040));
                    return WordSheet(60, 17, 1, 13, 13, kRank, s, true);
                  }});
  jobs.push_back({"dat/img/text/120x31_enwordb.png", 120, 31, 1, 7, false, [] {
                    TextStyle s = Label(FontFace::PMincho, 26, kWhite, Hex(0xB0A0FF), 1.8);
                    s.glow = Hex(0x6060FF);
                    s.glowRadius = 2;
                    return WordSheet(120, 31, 1, 7, 7, kEnWordB, s, true);
                  }});
  jobs.push_back({"dat/img/text/120x24_chwordb.png", 120, 24, 1, 6, false, [] {
                    TextStyle s = Label(FontFace::Mincho, 20, kWhite, Hex(0xFFD0A0), 1.5);
                    return WordSheet(120, 24, 1, 6, 6, kChWordB, s, true);
                  }});
  jobs.push_back({"dat/img/text/120x20_enwordl.png", 120, 20, 1, 2, false,
                  [en] { return WordSheet(120, 20, 1, 2, 2, kEnWordL, en, true); }});
  jobs.push_back({"dat/img/text/40x17_wptitle.png", 40, 17, 1, 50, false, [] {
                    TextStyle s = Label(FontFace::Gothic, 12, kWhite, kPaleBlue, 1.0);
                    return Sheet(40, 17, 1, 50, 50, [&](Canvas& c, int i) {
                      char buf[16];
                      // Cell numbers start at 0 and the printed ones at 1, so cell 12, the first
                      // without a name, reads No.13.
                      std::snprintf(buf, sizeof buf, "No.%02d", i + 1);
                      DrawTextInBox(c, 0, 0, 40, 17, i < 12 ? kWallTitle[i] : buf, s);
                    });
                  }});
  jobs.push_back({"dat/img/text/10x15_num.png", 10, 15, 14, 1, false, Digits});
  jobs.push_back({"dat/img/title.png", 84, 132, 1, 1, false, Emblem});
  jobs.push_back({"dat/img/howto_01.png", 640, 480, 1, 1, false, HowTo1});
  jobs.push_back({"dat/img/howto_02.png", 640, 480, 1, 1, false, HowTo2});
  jobs.push_back({"dat/img/loading.png", 640, 480, 1, 1, true, Loading});
  for (const BossStageRow& row : kBossStages) {
    // A plain copy of the number lets the drawing function keep its own value for each pass of the
    // loop.
    const int stage = row.stage;
    // A stage with no banners would make a picture with no rows, so it gets no job.
    if (BannerCells(stage) == 0) continue;
    char path[64];
    // The number is padded to three digits: stage 42 gives danmaku042.png.
    std::snprintf(path, sizeof path, "dat/img/danmaku%03d.png", stage);
    jobs.push_back({path, 319, 49, 1, BannerCells(stage), false, [stage] { return Banners(stage); }});
  }
  // The stage titles are written out by hand, unlike the banners above, so a new stage needs its
  // own job here. The names also stand in kStageTitle and have to be changed in both places.
  jobs.push_back({"dat/img/stagetitle000.png", 320, 96, 1, 1, false, [] {
                    return StageTitle("STAGE 0", "潮騒の浜辺", "Shore of Murmurs", StageAccent(0));
                  }});
  // Stage 42 is the one number for which StageAccent returns a colour of its own; other stages
  // share the blue.
  jobs.push_back({"dat/img/stagetitle042.png", 320, 96, 1, 1, false, [] {
                    return StageTitle("STAGE 42", "紫炎の回廊", "Corridor of Violet Flame", StageAccent(42));
                  }});
}
