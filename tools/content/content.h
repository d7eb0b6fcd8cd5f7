// The parts of the content tool; each writes its share of OUTDIR/dat/.
#pragma once

#include <string>

bool WriteImages(const std::string& outDir);   // images.cpp: every picture under dat/img/
bool WriteSounds(const std::string& outDir);   // sounds.cpp: the effects under dat/se/
bool WriteMusic(const std::string& outDir);    // music.cpp: the tracks under dat/bgm/
bool WriteScripts(const std::string& outDir);  // scripts.cpp: the stage scripts under dat/csv/
bool WriteContactSheet(const std::string& file);  // images.cpp: every sheet on one picture
// images.cpp: only the sheets whose path contains filter, shown larger (for close review)
bool WriteContactSheet(const std::string& file, const std::string& filter);
// icons.cpp: the desktop icon at every hicolor size, OUTDIR/hicolor/NxN/apps/orvelle.png,
// drawn from the window icon's art.
bool WriteIcons(const std::string& outDir);
