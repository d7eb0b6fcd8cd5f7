// Shift-JIS (Windows code page 932) to UTF-8, for the Japanese texts stored in
// content fields (track titles and notes, names) before they are drawn.
#pragma once

#include <cstddef>
#include <string>

namespace pfi {

// Converts the zero-terminated Shift-JIS text into out (outSize bytes, always
// zero-terminated when outSize > 0), cutting it at a whole character when it does
// not fit. A byte sequence that is not Shift-JIS becomes '?'. Returns the length
// written. Allocates nothing, so it may run every frame.
size_t SjisToUtf8(const char* sjis, char* out, size_t outSize);
std::string SjisToUtf8(const char* sjis);

}  // namespace pfi
