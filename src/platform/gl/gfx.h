// The drawing layer's shared state: textures, images, draw targets and the sprite
// batcher. Only the files under platform/gl and platform/window include this.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "platform/platform_internal.h"

namespace pfi::gfx {

// One GL texture. Sheets, their cells and sub-images share one; surfaces and the
// screen own a framebuffer as well. Without video the texture is only its size.
struct Texture {
  bool used = false;
  GLuint tex = 0;
  GLuint fbo = 0;      // made on first need for loaded textures (captures, reads)
  int w = 0, h = 0;
  int refs = 0;        // images naming this texture
  bool surface = false;
  bool hasAlpha = true;     // false: alpha is always 1 (opaque surfaces, the screen)
  bool premultiplied = false;  // alpha surfaces hold blended, premultiplied colour
  bool atlas = false;         // a shared page of loaded pictures (atlas.cpp)
  bool mipmapped = false;      // has a mipmap chain; bilinear draws filter between levels
  // 1/w and 1/h in double: a texel coordinate times these, rounded to float, is exactly
  // the float quotient (the error of the double product is far below half a float step).
  double invW = 0, invH = 0;
};

// What a handle names: a rectangle of a texture.
struct Image {
  bool used = false;
  int tex = -1;
  int x = 0, y = 0, w = 0, h = 0;
  int region = -1;  // the atlas region it lies in, -1 on a texture of its own
};

// Blend state groups: draws of one group can share a draw call because the shader
// folds the mode's difference into the vertex.
enum class BlendGroup : uint8_t { Over, Subtract, Invert, Multiply };

// Per-vertex switches of the fragment shader.
enum VertexFlag : uint32_t {
  kUseTexAlpha = 1,     // the draw honours the image's transparency
  kAdditive = 2,        // leave destination coverage alone (mode 2)
  kInvertSource = 4,    // 1 - source (mode 10)
  kMultiply = 8,        // destination x (source x a + 1 - a) (mode 11)
  kPremultiplied = 16,  // texture holds premultiplied colour
  kNoTexAlpha = 32,     // texture alpha is meaningless, read it as 1
};

// A vertex of the 3D triangles.
struct Vertex {
  float x, y, z;
  float u, v;
  float u0, v0, u1, v1;  // texel-centre clamp of the image's rectangle
  uint8_t r, g, b, a;    // multiplier and blend parameter
  uint32_t flags;
};

// A corner of a 2D quad; what the four corners share (the clamp rectangle and the
// flags) is stored once a quad beside them and fetched by the vertex shader.
struct QuadVertex {
  float x, y;
  float u, v;
  uint8_t r, g, b, a;
};
struct QuadRect {
  float u0, v0, u1, v1;
};

struct ClipRect {
  int x1 = 0, y1 = 0, x2 = kPfScreenW, y2 = kPfScreenH;
  bool operator==(const ClipRect&) const = default;
};

struct DrawState {
  int blendMode = kPfBlendOpaque;
  int blendParam = 255;
  int brightR = 255, brightG = 255, brightB = 255;
  int bilinear = 1;
  ClipRect clip;
  int target = kPfBackBuffer;  // kPfBackBuffer or a surface handle
  int targetTex = -1;          // texture index of the target
  bool operator==(const DrawState&) const = default;
};

struct Gfx {
  bool ready = false;      // GfxInit ran (with or without video)
  bool video = false;      // GL objects exist
  std::vector<Texture> textures;
  std::vector<Image> images;
  int nextImage = 0;       // freed slots are reused last, so stale handles stay stale longer
  int screenTex = -1;
  // The frame shown last. Presenting leaves it in screenTex; the next clear of the
  // screen swaps the two, so the shown frame survives the new frame's drawing.
  int presentedTex = -1;
  bool screenIsPresented = false;
  int whiteTex = -1;       // 1x1 white for boxes
  DrawState state;
  int drawCallsThisFrame = 0;
  int drawCallsLastFrame = 0;
  bool holdDraws = false;  // batches are built and counted but never reach the driver
  // GL objects
  GLuint program = 0, vao = 0, vbo = 0, ebo = 0;  // 3D triangles
  GLuint quadProgram = 0, quadVao = 0, quadVbo = 0;  // 2D quads, indexed through ebo
  GLuint rectBuf = 0, rectTex = 0, flagBuf = 0, flagTex = 0;  // a quad's shared fields
  GLint uQuadProj = -1;
  GLuint samplerNearest = 0, samplerLinear = 0, samplerMipmap = 0;
  GLint uProj = -1;
  GLint maxTextureSize = 0;
};
extern Gfx gGfx;
inline Gfx& G() { return gGfx; }

// Life of the drawing layer; GfxInit runs with the GL context current (or with no
// video at all) and makes the screen target.
bool GfxInit(bool video);
void GfxQuit();

// Images and textures.
// nullptr for invalid or released handles; inline, as every draw starts with it.
inline Image* ImageOf(int handle) {
  Gfx& g = G();
  if (!g.ready || !HandleIs(handle, Kind::Image)) return nullptr;
  const int slot = HandleSlot(handle);
  if (slot < 0 || slot >= static_cast<int>(g.images.size()) || !g.images[slot].used) return nullptr;
  return &g.images[slot];
}
int NewTexture(int w, int h, const uint8_t* rgba, bool surface, bool hasAlpha);  // -1 on failure
// A GL texture of RGBA8 texels (rgba may be null), linear and clamped, left bound; 0
// when the driver refuses it.
GLuint MakeGlTexture(int w, int h, const uint8_t* rgba);
// Handle, kPfFail when the table is full; an image in an atlas region holds a
// reference on it.
int NewImage(int tex, int x, int y, int w, int h, int region = -1);
GLuint TextureFbo(int tex);              // the texture's framebuffer, made on demand
bool MakeMipmaps(int tex);               // builds the chain below level 0
void ReleaseAllTextures();

// Atlas pages (atlas.cpp): loaded pictures of up to 1024x1024 pixels share pages, so
// the batcher can send draws of different pictures in one call. Pixels never change:
// every draw clamps its samples to its own rectangle.
bool AtlasFits(int w, int h);
// Copies the picture into a free place of a page; returns the texture and the
// region (with no reference yet), or -1 when no page can take it.
int AtlasPlace(int w, int h, const uint8_t* rgba, int* x, int* y, int* region);
void AtlasRef(int region);
void AtlasUnref(int region);       // the last reference frees the place for the next picture
void AtlasDropIfUnused(int region);  // a placed picture that no image came to name
void AtlasForgetPage(int tex);     // the page's texture is being deleted
void AtlasReset();
int AtlasPageCount();

// Batcher.
struct QuadCorners {
  float x[4], y[4];  // TL, TR, BR, BL on the target
  float u[4], v[4];  // texture coordinates in texels of the texture
};
void PushQuad(const Image& img, const QuadCorners& q, int transparent, int tintR, int tintG,
              int tintB);
void PushTriangles3D(const Image& img, const PfVertex3D* v, int triangleCount, int transparent);
void PushBox(float x1, float y1, float x2, float y2, uint32_t color);
void Flush();
// Textures came or went: what the batcher learnt of the draw state (the target's
// size) is worked out again on the next draw.
void ForgetLearntState();
// Before anything is drawn onto a presented screen that was not cleared: keeps a
// copy of it as the presented frame.
void KeepPresentedFrame();
bool InitBatcher();
void QuitBatcher();
// Reads a rectangle of a texture as RGBA, top row first.
bool ReadTexture(int tex, int x, int y, int w, int h, std::vector<uint8_t>* rgba);
// The largest rectangle of the screen's shape that fits a window of this size,
// centred: where presenting puts the picture (black bars around it).
struct WindowRect {
  int x, y, w, h;
};
WindowRect Letterbox(int drawableW, int drawableH);
// Where and how one present draws the screen: into `out` of the drawable, sampled
// linearly or with nearest texels; upscale > 1 samples linearly the picture as if
// enlarged that many times with nearest texels first (the sharp filter).
struct PresentPlan {
  WindowRect out;
  int upscale;
  bool linear;
};
PresentPlan PlanPresent(int drawableW, int drawableH, int filter);
// The screen target into the window's back buffer through the filter (kPfFilter*);
// `into` names another framebuffer of the drawable's size instead (for benchmarks).
void PresentToWindow(int drawableW, int drawableH, int filter, GLuint into = 0);

}  // namespace pfi::gfx
