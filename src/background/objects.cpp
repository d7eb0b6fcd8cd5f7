#include "background/objects.h"

ObjectRecord Object[kObjectSlots];
int ObjectCount;

namespace {

// Corner factors and texture corners of the two triangles of a segment.
constexpr float kTx[6] = {-1, 1, -1, 1, -1, 1};
constexpr float kTy[6] = {1, 1, -1, -1, -1, 1};
constexpr float kTu[6] = {0, 1, 0, 1, 0, 1};
constexpr float kTv[6] = {0, 0, 1, 1, 1, 0};

// Neighbouring wall segments overlap by this much so no seam opens while they scroll.
constexpr float kWallOverlap = 5;

uint8_t DepthAlpha(const ObjectRecord& o, float z) {
  const float toFar = o.To[0], toNear = o.To[1];
  const float fromFar = o.From[0], fromNear = o.From[1];
  if (z <= toNear) return 0;
  if (z < toFar) return static_cast<uint8_t>(255 * (z - toNear) / (toFar - toNear));
  if (z <= fromNear) return 255;
  if (z < fromFar) return static_cast<uint8_t>(255 * (fromFar - z) / (fromFar - fromNear));
  return 0;
}

void BuildVertices(const ObjectRecord& o, ObjectSegment& s) {
  for (int i = 0; i < 6; ++i) {
    PfVertex3D& v = s.vertex[i];
    switch (o.type) {
      case kObjectWall:
        v.x = s.x;
        v.y = s.y + o.height * kTy[i];
        v.z = s.z + 0.5f * (o.step + kWallOverlap) * kTx[i];
        break;
      case kObjectFloor:
        v.x = s.x + o.width * kTx[i];
        v.y = s.y;
        v.z = s.z + 0.5f * o.step * kTy[i];
        break;
      default:
        v.x = s.x + o.width * kTx[i];
        v.y = s.y + o.height * kTy[i];
        v.z = s.z;
        break;
    }
  }
}

void Wrap(const ObjectRecord& o, ObjectSegment& s) {
  // The row spans exactly eleven steps, so a segment leaving one end comes back at
  // the other in its place in the row.
  const float lo = o.To[1] - o.step / 2;
  const float hi = o.From[0] + o.step / 2;
  if (s.z < lo) {
    s.z = hi - (lo - s.z);
  } else if (s.z > hi) {
    s.z = lo + (s.z - hi);
  }
}

void SortFarFirst(ObjectRecord& o) {
  // No depth test: far segments must be drawn first.
  for (int i = 0; i < kObjectSegments; ++i) {
    for (int j = i + 1; j < kObjectSegments; ++j) {
      if (o.seg[j].z > o.seg[i].z) {
        const ObjectSegment t = o.seg[i];
        o.seg[i] = o.seg[j];
        o.seg[j] = t;
      }
    }
  }
}

void Update(int slot) {
  ObjectRecord& o = Object[slot];
  for (ObjectSegment& s : o.seg) {
    s.z -= o.speed;
    BuildVertices(o, s);
  }
  if (o.From[0] - o.From[1] <= 0) {
    PfDebugPrint("Object[%d].Fromの設定がおかしい\n", slot);
    return;
  }
  if (o.To[0] - o.To[1] <= 0) {
    PfDebugPrint("Object[%d].Toの設定がおかしい\n", slot);
    return;
  }
  for (ObjectSegment& s : o.seg) {
    Wrap(o, s);
    // Each vertex fades by its own depth, taken before the wrap: a segment that
    // wrapped is still drawn where it stood this frame, at its faded-out edge.
    for (PfVertex3D& v : s.vertex) v.a = DepthAlpha(o, v.z);
  }
}

int DrawnCount() { return ObjectCount < kObjectSlots ? ObjectCount : kObjectSlots; }

}  // namespace

void RegisterObject(int slot, int type, int image, int texSize, int texWidth, int texHeight,
                    float width, float height, float fromFar, float fromNear, float toFar,
                    float toNear, float x, float y, float speed, int blendMode, int blendParam) {
  if (ObjectCount >= kObjectSlots || slot < 0 || slot >= kObjectSlots) {
    PfDebugPrint("オブジェクト登録オーバー\n");
    return;
  }
  ++ObjectCount;
  ObjectRecord& o = Object[slot];
  o.type = type;
  o.image = image;
  o.texSize = texSize;
  o.texWidth = texWidth;
  o.texHeight = texHeight;
  o.width = width;
  o.height = height;
  o.From[0] = fromFar;
  o.From[1] = fromNear;
  o.To[0] = toFar;
  o.To[1] = toNear;
  o.segments = kObjectSegments;
  o.speed = speed;
  o.blendMode = blendMode;
  o.blendParam = blendParam;
  o.step = (fromFar - toNear) / 10;
  // Real division: a texture used over part of its width (255 of 512 texels, say)
  // must show that part, not collapse to its first column.
  const float size = texSize > 0 ? static_cast<float>(texSize) : 1.0f;
  const float uMax = static_cast<float>(texWidth) / size;
  const float vMax = static_cast<float>(texHeight) / size;
  for (int i = 0; i < kObjectSegments; ++i) {
    ObjectSegment& s = o.seg[i];
    s.x = x;
    s.y = y;
    // The row starts one step nearer than the fade-out band, so the band is full.
    s.z = toNear + static_cast<float>(i - 1) * o.step;
    for (int k = 0; k < 6; ++k) {
      PfVertex3D& v = s.vertex[k];
      v.b = v.g = v.r = v.a = 255;
      v.u = kTu[k] * uMax;
      v.v = kTv[k] * vMax;
    }
    BuildVertices(o, s);
  }
}

void PlaceObject(int slot, float x, float y) {
  if (slot < 0 || slot >= kObjectSlots) return;
  for (ObjectSegment& s : Object[slot].seg) {
    s.x = x;
    s.y = y;
  }
}

void MoveObjects() {
  const int count = DrawnCount();
  for (int i = 0; i < count; ++i) Update(i);
  for (int i = 0; i < count; ++i) SortFarFirst(Object[i]);
}

void DrawObjects() {
  const int count = DrawnCount();
  PfSetFilter(1);
  for (int i = 0; i < count; ++i) {
    const ObjectRecord& o = Object[i];
    PfSetBlend(o.blendMode, o.blendParam);
    for (const ObjectSegment& s : o.seg) PfDrawTriangles3D(s.vertex, 2, o.image, 1);
  }
  PfSetBlend(kPfBlendOpaque, 255);
  PfSetFilter(1);
}

void ClearObjects() {
  for (ObjectRecord& o : Object) o = ObjectRecord{};
  ObjectCount = 0;
}
