// The scene table: a row per scene with its step, its screen and what it is. Adding
// a scene is one row here and its two functions.
#include "app/scene_steps.h"
#include "core/game_state.h"
#include "menu/menu_steps.h"
#include "platform/platform.h"
#include "render/screens.h"

namespace {

// The menu goes down first because the lights are drawn over it; their alpha is asked for anew on
// every draw.
void DrawTitleScreen() {
  DrawTitleMenu();
  DrawDriftingLights(LightsRisingAlpha());
}

// The how-to pages lie over the title and its lights.
void DrawHowToScreen() {
  DrawTitleScreen();
  DrawHowTo();
}

// The difficulty screen is drawn again beneath the settings on every call, so swapping the two
// calls would cover the settings.
void DrawPlaySettingsScreen() {
  DrawDifficultySelect();
  DrawPlaySettings();
}

// Only logs and changes no state, so a bad scene number is logged again each time this step runs.
void UnknownSceneStep() { PfDebugPrint("不明なFuncState\n"); }

// The menu rows leave out kSceneTakesQuit, which the play rows carry.
constexpr unsigned kMenuFlags = kSceneMenu | kSceneScreenFade;
constexpr unsigned kPlayFlags = kScenePlayField | kSceneBoard | kSceneScreenFade | kSceneTakesQuit;

// Columns are the scene, its step, its screen, its quit action and its flags. A step may serve
// several rows: HowToStep has three and FadeSceneStep two. The flag and the quit action are
// separate: kScenePlayEnd and kSceneDarkening take kSceneTakesQuit from kPlayFlags but name no
// action of their own.
const SceneRow kScenes[] = {
    {kSceneLoadingPicture, LoadingPictureStep, nullptr, nullptr, 0},
    {kSceneLoading, LoadingStep, nullptr, nullptr, 0},
    {kSceneTitle, TitleStep, DrawTitleScreen, nullptr, kMenuFlags | kSceneTitleLights},
    {kSceneStageSelect, StageSelectStep, DrawStageSelect, nullptr, kMenuFlags},
    {kSceneDifficulty, DifficultyStep, DrawDifficultySelect, nullptr, kMenuFlags},
    {kScenePlaySettings, PlaySettingsStep, DrawPlaySettingsScreen, nullptr, kMenuFlags},
    {kSceneHowToKeys, HowToStep, DrawHowToScreen, nullptr, kMenuFlags | kSceneTitleLights},
    {kSceneHowToPlay, HowToStep, DrawHowToScreen, nullptr, kMenuFlags | kSceneTitleLights},
    {kSceneHowToEnd, HowToStep, DrawHowToScreen, nullptr, kMenuFlags | kSceneTitleLights},
    {kSceneRecords, RecordsStep, DrawRecords, nullptr, kMenuFlags},
    {kSceneGallery, GalleryStep, DrawGallery, nullptr, kMenuFlags},
    {kSceneViewer, ViewerStep, nullptr, nullptr, kMenuFlags},  // the wallpaper alone
    {kSceneWallpaperDialog, DialogStep, DrawWallpaperDialog, nullptr, kMenuFlags},
    {kSceneMusicRoom, MusicRoomStep, DrawMusicRoom, nullptr, kMenuFlags},
    {kSceneOptions, OptionsStep, DrawOptions, nullptr, kMenuFlags},
    {kSceneWhiteOut, FadeSceneStep, nullptr, nullptr, kSceneScreenFade | kSceneTakesQuit},
    {kSceneStageStart, StageStartStep, nullptr, nullptr, kSceneScreenFade | kSceneTakesQuit},
    {kSceneStageHold, FadeSceneStep, nullptr, nullptr, kSceneScreenFade | kSceneTakesQuit},
    {kScenePlay, PlayFrame, nullptr, QuitPlay, kPlayFlags},
    {kScenePlayEnd, PlayEndStep, nullptr, nullptr, kPlayFlags},
    {kSceneDarkening, DarkeningStep, nullptr, nullptr, kPlayFlags},
    {kSceneResult, ResultSceneStep, DrawResult, LeaveResult,
     kSceneBoard | kSceneScreenFade | kSceneFieldVeil | kSceneTakesQuit},
    {kSceneResultLeave, ResultLeaveStep, nullptr, nullptr, kSceneBoard | kSceneScreenFade},
    {kSceneQuit, QuitSceneStep, nullptr, nullptr, kSceneBoard | kSceneScreenFade},
};

// Kept outside kScenes as the fallback of SceneRowOf, with a real step so that the row can be run
// like the others.
const SceneRow kUnknownScene = {static_cast<Scene>(-1), UnknownSceneStep, nullptr, nullptr, 0};

}  // namespace

// Searches by value, so the order of the rows need not follow the scene numbers; with duplicates
// the first row wins. The reference stays valid for the whole run, since both kinds of row are
// static.
const SceneRow& SceneRowOf(int scene) {
  for (const SceneRow& row : kScenes)
    if (row.scene == scene) return row;
  return kUnknownScene;
}
