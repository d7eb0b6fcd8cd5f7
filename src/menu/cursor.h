// The cursor records of the menu screens. Every screen moves one or two of them; the
// frame drawing fades highlights by `frames` and forgets `prev` on a change of scene.
#pragma once

struct MenuCursorRecord {
  int cur;      // current entry
  int prev;     // entry the highlight is leaving, -1 for none
  int frames;   // frames since the cursor last moved
  int entered;  // frames since the screen was entered, where StateFrames is not reset
};

enum MenuCursorIndex {
  kCursorTitle,
  kCursorStage,
  kCursorLevel,
  kCursorSetting,
  kCursorResult,
  kCursorList,
  kCursorValue,
  kCursorMusic,
  kCursorDialogRow,
  kCursorDialogScreen,
  kMenuCursorCount
};

extern MenuCursorRecord MenuCursor[kMenuCursorCount];

// The report names of the records, by index: "title", "stage", ... "dialogScreen".
extern const char* const kMenuCursorNames[kMenuCursorCount];
