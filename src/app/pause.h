// Pausing a play. In the play scene the Pause key, Space (while no action is bound
// to it) and the pad's Start button pause, and so does the window losing the focus;
// the same keys again, or OK, resume. A paused frame is not a frame of the game: no
// state work runs and FrameCount stands, so a paused play goes on exactly as the same
// play never paused would. The quit key while paused ends the play as it does
// unpaused.
#pragma once

// Back to the state before start-up (handles of an earlier start are forgotten).
void ResetPause();

// Once per main-loop iteration, after the input is sampled and before the state
// work. True when the iteration is a paused frame: it has drawn the paused picture,
// and the caller runs no state work. The key that resumes makes one more paused
// frame, which shows the last play frame without the veil; on the next iteration the
// held-frame counts are put back as play last saw them and the result is false: that
// iteration is the next play frame. The quit key while paused returns false at once,
// so the play frame of that iteration sees it.
bool PauseFrame();

bool PauseIsOn();
// Iterations the current play (or the last one) has spent paused.
int PausedFrameCount();

// For the runner: pause or resume on the next PauseFrame, as the keys would (a
// request that does not apply, such as a pause outside play, is dropped).
void RequestPause();
void RequestResume();
