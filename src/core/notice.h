// Telling the player that one of their files could not be written. The game goes on
// (the old file stays as it was), but a loss is never silent.
#pragma once

// A line on standard error naming the file and the cause (err is an errno value).
void ReportWriteFailure(const char* path, int err);
