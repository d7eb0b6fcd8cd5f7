// The stage script reader: a byte stream of fields separated by commas or line
// feeds, 14 to a row, after two free header lines.
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "stage/stage.h"

namespace {

constexpr int kFieldMax = 64;
constexpr int kColumns = 14;

// Leading-number rules: blanks skipped, the longest prefix that is a number, 0 if none.
int32_t FieldInt(const char* s) {
  while (std::isspace(static_cast<unsigned char>(*s))) ++s;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  int64_t v = 0;
  while (*s >= '0' && *s <= '9') {
    v = v * 10 + (*s++ - '0');
    if (v > static_cast<int64_t>(INT32_MAX) + 1) v = static_cast<int64_t>(INT32_MAX) + 1;
  }
  if (negative) v = -v;
  if (v > INT32_MAX) v = INT32_MAX;
  return static_cast<int32_t>(v);
}

// Decimal reals only: digits, one point, an exponent. strtod alone would also take
// hexadecimal, "inf" and "nan", none of which belongs in a script.
double FieldReal(const char* s) {
  while (std::isspace(static_cast<unsigned char>(*s))) ++s;
  char buf[kFieldMax + 1];
  int n = 0;
  const char* p = s;
  if (*p == '+' || *p == '-') buf[n++] = *p++;
  int digits = 0;
  while (*p >= '0' && *p <= '9') buf[n++] = *p++, ++digits;
  if (*p == '.') {
    buf[n++] = *p++;
    while (*p >= '0' && *p <= '9') buf[n++] = *p++, ++digits;
  }
  if (digits == 0) return 0.0;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    if (*q >= '0' && *q <= '9') {
      while (p < q) buf[n++] = *p++;
      while (*p >= '0' && *p <= '9') buf[n++] = *p++;
    }
  }
  buf[n] = '\0';
  double v = std::strtod(buf, nullptr);
  if (!std::isfinite(v)) return 0.0;
  // Far beyond any use in a 640-pixel frame, and small enough that positions and
  // speeds built from it stay finite for the enemy's whole life.
  constexpr double kRealLimit = 1e6;
  if (v > kRealLimit) return kRealLimit;
  if (v < -kRealLimit) return -kRealLimit;
  return v;
}

// fireAt + a uniform offset in -n..n. A negative spread counts as its size, and both
// are bounded so that the sum stays an int32.
int32_t SpreadFireAt(int32_t fireAt, int32_t n) {
  int64_t m = n < 0 ? -static_cast<int64_t>(n) : n;
  if (m > 0x3fffffff) m = 0x3fffffff;
  int64_t v = static_cast<int64_t>(fireAt) + PfRand(static_cast<int>(2 * m)) - m;
  if (v > INT32_MAX) v = INT32_MAX;
  if (v < INT32_MIN) v = INT32_MIN;
  return static_cast<int32_t>(v);
}

void StoreField(EnOrderRecord& r, int column, const char* text) {
  switch (column) {
    case 0: r.frame = FieldInt(text); break;
    case 1: r.pattern = FieldInt(text); break;
    case 2: r.kind = FieldInt(text); break;
    case 3: r.x = FieldReal(text); break;
    case 4: r.y = FieldReal(text); break;
    case 5: r.speed = FieldReal(text); break;
    case 6: r.fireAt = FieldInt(text); break;
    case 7: r.fireAt = SpreadFireAt(r.fireAt, FieldInt(text)); break;
    case 8: r.shotPattern = FieldInt(text); break;
    case 9: r.bulletColour = FieldInt(text); break;
    case 10: r.hp = FieldInt(text); break;
    case 11: r.bulletKind = FieldInt(text); break;
    case 12: r.wait = FieldInt(text); break;
    case 13: r.colour = FieldInt(text); break;
    default: break;
  }
}

}  // namespace

int ParseStageScript(int handle) {
  int lineFeeds = 0;
  while (lineFeeds < 2) {
    int c = PfReadContentChar(handle);
    if (c == -1) {
      PfCloseContent(handle);
      return 0;
    }
    if (c == '\n') ++lineFeeds;
  }
  char field[kFieldMax + 1];
  int length = 0;
  int column = 0;
  int rows = 0;
  for (;;) {
    int c = PfReadContentChar(handle);
    if (c == -1) break;
    bool complete = false;
    if (c == ',' || c == '\n') {
      complete = true;
    } else if (c == '/') {
      // A comment runs to the end of its line and takes the field's text with it;
      // the field goes on after the line feed.
      length = 0;
      do c = PfReadContentChar(handle);
      while (c != -1 && c != '\n');
      if (c == -1) break;
      continue;
    } else {
      field[length++] = static_cast<char>(c);
      complete = length == kFieldMax;
    }
    if (!complete) continue;
    field[length] = '\0';
    StoreField(EnOrder[rows], column, field);
    length = 0;
    if (++column == kColumns) {
      column = 0;
      // The table has no room past its last row: the rest of the script is dropped.
      if (++rows == kEnOrderCount) break;
    }
  }
  PfCloseContent(handle);
  return rows;
}
