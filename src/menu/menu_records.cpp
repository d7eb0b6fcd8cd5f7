// The records screen, the wallpaper gallery, the viewer and the assignment dialog.
#include "core/game_state.h"
#include "core/save.h"
#include "menu/menu_steps.h"

namespace {

// The records screen and the gallery share these two cursors: row and column in one, position and
// page in the other. Each switch between the two screens by OK therefore resets both.
MenuCursorRecord& List() { return MenuCursor[kCursorList]; }
MenuCursorRecord& Value() { return MenuCursor[kCursorValue]; }
MenuCursorRecord& Row() { return MenuCursor[kCursorDialogRow]; }
MenuCursorRecord& Screen() { return MenuCursor[kCursorDialogScreen]; }

// Gallery positions: 0 back to the records, 1 the page selector, 2..19 the thumbnails
// of the page (3 rows of 6), 20 back to the title. Page 2 holds only wallpapers
// 36..49, positions 2..15.
constexpr int kTopEntry = 0;
constexpr int kPageEntry = 1;
constexpr int kFirstThumb = 2;
constexpr int kBottomEntry = 20;

int LastThumb(int page) { return page == 2 ? 15 : 19; }

// Page 1, position 5 gives 18 + 5 - 2 = 21; page 2, position 15 gives 49, the last wallpaper.
int WallpaperAt(int page, int pos) { return page * 18 + pos - kFirstThumb; }

// Silent, unlike MoveCursor, so a caller that also resets the position sounds once for the whole
// move.
void TurnPage(int page) {
  MenuCursorRecord& v = Value();
  v.prev = v.cur;
  v.cur = page;
  v.frames = 0;
}

// A thumbnail moves down a row only if one lies directly below. On page 0, 13 goes to 19 but 14
// goes to the bottom entry; on page 2, 9 goes to 15 and 10 leaves the grid.
void GalleryDown(int c, int p) {
  int to;
  if (c < kFirstThumb) {
    to = c + 1;
  } else if ((p < 2 && c < 14) || (p == 2 && c < 10)) {
    to = c + 6;
  } else {
    to = c == kBottomEntry ? kTopEntry : kBottomEntry;
  }
  MoveCursor(List(), to);
}

// Needs no page: 14, reached from the bottom entry, starts the third row and exists even on the
// short page 2.
void GalleryUp(int c) {
  int to;
  if (c == kTopEntry) to = kBottomEntry;
  else if (c == kPageEntry) to = kTopEntry;
  else if (c <= 7) to = kPageEntry;
  else if (c <= 19) to = c - 6;
  else to = 14;
  MoveCursor(List(), to);
}

void GalleryRight(int c, int p) {
  if (c == kPageEntry) {
    TurnPage((p + 1) % 3);
  } else if (c >= kFirstThumb && c < LastThumb(p)) {
    // MoveCursor makes the select sound itself, hence the return before the shared one below.
    MoveCursor(List(), c + 1);
    return;
  } else if (c == LastThumb(p)) {
    ResetCursor(List(), kFirstThumb);
    TurnPage((p + 1) % 3);
  } else {
    return;
  }
  Sound(kSeSelect);
}

void GalleryLeft(int c, int p) {
  if (c == kPageEntry) {
    TurnPage((p + 2) % 3);
  } else if (c > kFirstThumb && c <= 19) {
    MoveCursor(List(), c - 1);
    return;
  } else if (c == kFirstThumb) {
    // The new page comes first because its length decides the landing position: left from page 0
    // lands on page 2 at 15, not 19.
    int page = (p + 2) % 3;
    ResetCursor(List(), LastThumb(page));
    TurnPage(page);
  } else {
    return;
  }
  Sound(kSeSelect);
}

void GalleryChoose(int c, int p) {
  if (c == kTopEntry) {
    ResetCursor(List(), 0);
    ResetCursor(Value(), 0);
    StateFrames = 0;
    Sound(kSeDecide);
    FuncState = kSceneRecords;
  } else if (c == kBottomEntry) {
    Sound(kSeDecide);
    BackToTitle();
  } else if (c >= kFirstThumb && c <= LastThumb(p)) {
    int w = WallpaperAt(p, c);
    if (w < 0 || w >= 50 || WallUnlock[w] <= 0) return;  // locked: nothing, silently
    // Slot 4 holds the wallpaper being viewed; the dialog later copies it into one of slots 0..3.
    Wallpaper[4] = w;
    Brightness[4] = 100;
    Sound(kSeDecide);
    ChangeBackground(4, -8);
    // Only the first viewing turns 1 into 2, so later viewings write no save.
    if (WallUnlock[w] == 1) {
      WallUnlock[w] = 2;
      WriteSave();
    }
    StateFrames = 0;
    FuncState = kSceneViewer;
  }
}

// Back to the gallery as it was left, over the menus' wallpaper.
void ReturnToGallery() {
  // Both cur values stay, which keeps the page and thumbnail.
  List().prev = Value().prev = -1;
  List().frames = Value().frames = 0;
  ChangeBackground(3, -8);
  StateFrames = 0;
  FuncState = kSceneGallery;
}

}  // namespace

void RecordsStep() {
  MenuCursorRecord& l = List();
  MenuCursorRecord& v = Value();
  if (Moves(kActionDown)) MoveCursor(l, (l.cur + 1) % 3);
  if (Moves(kActionUp)) MoveCursor(l, (l.cur + 2) % 3);
  if (l.cur == 1 && Moves(kActionRight)) MoveCursor(v, (v.cur + 1) % 4);
  if (l.cur == 1 && Moves(kActionLeft)) MoveCursor(v, (v.cur + 3) % 4);
  if (Pressed(kActionCancel)) {
    Sound(kSeCancel);
    BackToTitle();
  } else if (Pressed(kActionOk)) {
    // OK on row 1 does nothing; that row only takes left and right.
    if (l.cur == 0) {
      ResetCursor(l, 0);
      ResetCursor(v, 0);
      StateFrames = 0;
      Sound(kSeDecide);
      FuncState = kSceneGallery;
    } else if (l.cur == 2) {
      Sound(kSeDecide);
      BackToTitle();
    }
  }
  ++l.frames;
  ++v.frames;
}

void GalleryStep() {
  MenuCursorRecord& l = List();
  MenuCursorRecord& v = Value();
  // Each move reads the position as the moves before it in this frame left it.
  if (Moves(kActionDown)) GalleryDown(l.cur, v.cur);
  if (Moves(kActionUp)) GalleryUp(l.cur);
  if (Moves(kActionRight)) GalleryRight(l.cur, v.cur);
  if (Moves(kActionLeft)) {
    GalleryLeft(l.cur, v.cur);
    // A left move ends the step early, so cancel and OK are not read in that frame, and the
    // counters must advance here.
    ++l.frames;
    ++v.frames;
    return;
  }
  if (Pressed(kActionCancel)) {
    Sound(kSeCancel);
    BackToTitle();
  } else if (Pressed(kActionOk)) {
    GalleryChoose(l.cur, v.cur);
  }
  ++l.frames;
  ++v.frames;
}

void ViewerStep() {
  if (Pressed(kActionCancel)) {
    Sound(kSeCancel);
    ReturnToGallery();
  } else if (Pressed(kActionOk)) {
    Sound(kSeDecide);
    ResetCursor(Row(), 0);
    ResetCursor(Screen(), 0);
    StateFrames = 0;
    FuncState = kSceneWallpaperDialog;
  }
}

void DialogStep() {
  MenuCursorRecord& r = Row();
  MenuCursorRecord& s = Screen();
  // With two rows, down and up are the same toggle, and both together still move once.
  if (Moves(kActionDown) || Moves(kActionUp)) {
    MoveCursor(r, (r.cur + 1) % 2);
    s.frames = 0;
    s.prev = -1;
  }
  if (r.cur == 0 && Moves(kActionRight)) MoveCursor(s, (s.cur + 1) % 4);
  if (r.cur == 0 && Moves(kActionLeft)) MoveCursor(s, (s.cur + 3) % 4);
  if (Pressed(kActionCancel)) {
    Sound(kSeCancel);
    StateFrames = 0;
    FuncState = kSceneViewer;
  } else if (Pressed(kActionOk)) {
    // Row 1 closes the dialog without assigning or saving anything.
    if (r.cur == 0 && s.cur >= 0 && s.cur < 4) {
      Wallpaper[s.cur] = Wallpaper[4];
      WriteSave();
    }
    Sound(kSeDecide);
    ReturnToGallery();
  }
  ++r.frames;
  ++s.frames;
}
