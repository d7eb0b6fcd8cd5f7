// The headless screen with the built game's pictures and fonts loaded, the save at
// its defaults and the tables built: what every drawing test starts from.
#pragma once

#include <gtest/gtest.h>

#include "app/harness.h"
#include "core/assets.h"

class ShippedPictures : public ShippedGame {
 protected:
  void SetUp() override {
    ShippedGame::SetUp();
    StartShippedGame(true);
    if (HasFatalFailure()) return;
    LoadImagesAndFonts();
  }
  void TearDown() override {
    ReleaseImagesAndFonts();
    ShippedGame::TearDown();
  }
};
