// The headless screen with the built game's pictures and fonts loaded, the save at
// its defaults and the tables built: what every drawing test starts from.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/harness.h"
#include "core/assets.h"
#include "core/save.h"
#include "menu/tables.h"
#include "platform/headless.h"
#include "platform/platform.h"

class ShippedPictures : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    std::filesystem::create_directory_symlink(std::string(ORVELLE_GAME_DIR) + "/dat", "dat");
    PfHeadlessOptions options;
    options.video = true;
    PfUseHeadless(options);
    PfHeadlessSetHooks({});
    ASSERT_EQ(PfInit(), 0);
    BuildSaveMask();
    SetSaveDefaults();
    BuildTables();
    LoadImagesAndFonts();
  }
  void TearDown() override {
    ReleaseImagesAndFonts();
    PfEnd();
    ScratchDir::TearDown();
  }
};
