// Shift-JIS (Windows code page 932) to UTF-8, for the Japanese texts stored in
// content fields (track titles and notes, names) before they are drawn, and back.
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

// UTF-8 to Shift-JIS under the same rules: a character with no Shift-JIS code, or a
// byte that is not UTF-8, becomes '?'; the text is cut at a whole character.
size_t Utf8ToSjis(const char* utf8, char* out, size_t outSize);

}  // namespace pfi
