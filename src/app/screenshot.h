// Screenshots of the presented frame into the folder ss of the data folder.
#pragma once

constexpr int kCaptureNoticeFrames = 180;

// The path the next screenshot would take at the given local time: "ss" itself is
// tested first, then ss/YYYYyMMmDDdHHhMMmSSs_N.bmp for N = 1.. until a name is free
// or N reaches 99 (which is then reused). Writes at most size bytes.
void ScreenshotPath(int year, int month, int day, int hour, int minute, int second, char* out,
                    int size);
// Saves the whole screen as a BMP in ss (made when missing), whole or not at all.
// True when the shot was written; a failure is reported (ReportWriteFailure) and
// leaves no file.
bool TakeScreenshot();
