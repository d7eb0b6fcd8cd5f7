// The main loop's own scene steps, which the scene table (scenes.cpp) names. Each is
// one frame of its scene and draws the frame where the scene's order of work puts it.
#pragma once

void LoadingPictureStep();  // shows the loading picture; nothing else is drawn
void LoadingStep();         // loads everything, then the title (or a direct play)
void FadeSceneStep();       // the white-out and the hold before play
void StageStartStep();
void PlayFrame();
void PlayEndStep();
void DarkeningStep();
void ResultSceneStep();
void ResultLeaveStep();
void QuitSceneStep();       // the program ends after this frame: no work

// What the quit key does in the scenes that take it.
void QuitPlay();            // the play ends as if lost, through the result
void LeaveResult();         // back to the stage select

// Draws the frame and runs the music: the end of every drawn frame.
void DrawAndMusic();
