/*
 * Zero-initialised storage shared by the menu screens, plus names in enum order.
 */
#include "menu/cursor.h"

MenuCursorRecord MenuCursor[kMenuCursorCount];

const char* const kMenuCursorNames[kMenuCursorCount] = {
    "title", "stage", "level", "setting", "result",
    "list", "value", "music", "dialogRow", "dialogScreen"};
