// Telling the player that one of their files could not be written. The game goes on
// (the old file stays as it was), but a loss is never silent.
#pragma once

// A line on standard error naming the file and the cause (err is an errno value),
// every time. The first failure of a run is also shown in the window for a few
// seconds (DrawWriteNotice).
void ReportWriteFailure(const char* path, int err);

// The in-window notice, drawn last of the frame while it has frames left;
// StepWriteNotice counts a drawn frame off them (once per drawn frame, after it).
void DrawWriteNotice();
void StepWriteNotice();
constexpr int kWriteNoticeFrames = 360;

// The run's first failure, when it was never drawn (it happened as the game ended):
// a message box, so that it still reaches the player. Nothing otherwise.
void ShowUnseenWriteNotice();

// A new run in the same process (the tests): the next failure is shown again.
void ResetWriteNotice();

// What the notice says ("" before any failure), and its frames left to show.
const char* WriteNoticeText();
int WriteNoticeFramesLeft();
