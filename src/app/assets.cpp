/*
 * LoadImagesAndFonts has an empty body here, so calling it loads nothing.
 */
#include "app/assets.h"

void LoadImagesAndFonts() {}
