// The images and fonts loaded at start-up.
#pragma once

void LoadImagesAndFonts();
