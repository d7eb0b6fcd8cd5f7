// The 3D background planes: rows of textured segments that stream toward the viewer,
// fade in far away and out close up, and wrap from the near end back to the far end
// so their textures scroll without end.
#pragma once

#include "platform/platform.h"

constexpr int kObjectSlots = 9;
constexpr int kObjectSegments = 11;

// type: what kind of plane the segments form.
constexpr int kObjectPanel = 0;   // upright, facing the viewer
constexpr int kObjectWall = 1;    // upright, running along the depth axis
constexpr int kObjectFloor = 2;   // horizontal (floor, water)

struct ObjectSegment {
  float x, y, z;            // centre
  PfVertex3D vertex[6];     // two triangles
};

struct ObjectRecord {
  int type;
  int image;
  int texSize;              // texels of the texture side; divides the UV range
  int texWidth, texHeight;  // texels used across and down
  float width, height;      // half-extents
  float step;               // depth spacing of the segments
  float From[2];            // far, near: the band where segments fade in
  float To[2];              // far, near: the band where they fade out
  int segments;
  float speed;              // depth units per frame toward the viewer (MoveObjects)
  int blendMode, blendParam;
  ObjectSegment seg[kObjectSegments];
};

extern ObjectRecord Object[kObjectSlots];
extern int ObjectCount;

void RegisterObject(int slot, int type, int image, int texSize, int texWidth, int texHeight,
                    float width, float height, float fromFar, float fromNear, float toFar,
                    float toNear, float x, float y, float speed, int blendMode, int blendParam);
void PlaceObject(int slot, float x, float y);
// One frame of the registered objects: moves, fades and sorts them far first.
void MoveObjects();
// Draws them as they stand onto the current draw target.
void DrawObjects();
// Empties the pool (stage start).
void ClearObjects();
