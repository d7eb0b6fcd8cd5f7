// The draw operations and the draw state (blend mode, colour multiplier, filter, clip).
// Each draw becomes one quad (or the caller's triangles) in the batcher.
#include <cmath>

#include "platform/gl/gfx.h"

using pfi::gfx::G;
using pfi::gfx::Image;
using pfi::gfx::QuadCorners;

namespace {

// The common checks of every draw: a live image, not the target being drawn on.
// Returns nullptr when the draw does nothing.
const Image* Drawable(int handle, int* result) {
  const Image* img = pfi::gfx::ImageOf(handle);
  if (!img) {
    *result = -1;
    return nullptr;
  }
  auto& g = G();
  *result = 0;
  // Without video only the drawing itself is skipped; a texture cannot be read
  // while it is being drawn on.
  if (!g.video || img->tex == g.state.targetTex) {
    if (img->tex == g.state.targetTex) *result = -1;
    return nullptr;
  }
  return img;
}

void ImageCornersUV(const Image& img, QuadCorners* q, bool mirror) {
  const float u0 = static_cast<float>(img.x), u1 = static_cast<float>(img.x + img.w);
  const float v0 = static_cast<float>(img.y), v1 = static_cast<float>(img.y + img.h);
  const float left = mirror ? u1 : u0, right = mirror ? u0 : u1;
  q->u[0] = left, q->u[1] = right, q->u[2] = right, q->u[3] = left;
  q->v[0] = v0, q->v[1] = v0, q->v[2] = v1, q->v[3] = v1;
}

void AxisCorners(double x1, double y1, double x2, double y2, QuadCorners* q) {
  const float fx1 = static_cast<float>(x1), fx2 = static_cast<float>(x2);
  const float fy1 = static_cast<float>(y1), fy2 = static_cast<float>(y2);
  q->x[0] = fx1, q->x[1] = fx2, q->x[2] = fx2, q->x[3] = fx1;
  q->y[0] = fy1, q->y[1] = fy1, q->y[2] = fy2, q->y[3] = fy2;
}

// An image at its own size with its top-left corner at (x, y), tinted by (r, g, b).
int DrawImageAt(double x, double y, int image, int transparent, int r, int g, int b) {
  int result = 0;
  const Image* img = Drawable(image, &result);
  if (!img) return result;
  QuadCorners q{};
  AxisCorners(x, y, x + img->w, y + img->h, &q);
  ImageCornersUV(*img, &q, false);
  pfi::gfx::PushQuad(*img, q, transparent, r, g, b);
  return 0;
}

}  // namespace

namespace pfi {

int DrawImageTinted(double x, double y, int image, int r, int g, int b) {
  return DrawImageAt(x, y, image, 1, r, g, b);
}

}  // namespace pfi

int PfDrawImage(double x, double y, int image, int transparent) {
  return DrawImageAt(x, y, image, transparent, 255, 255, 255);
}

int PfDrawImagePart(double x, double y, int srcX, int srcY, int w, int h, int image,
                    int transparent) {
  int result = 0;
  const Image* img = Drawable(image, &result);
  if (!img) return result;
  // Only the part inside the image is drawn, at the place it would have had.
  if (srcX < 0) x -= srcX, w += srcX, srcX = 0;
  if (srcY < 0) y -= srcY, h += srcY, srcY = 0;
  if (w > img->w - srcX) w = img->w - srcX;
  if (h > img->h - srcY) h = img->h - srcY;
  if (w <= 0 || h <= 0) return 0;
  const Image part{true, img->tex, img->x + srcX, img->y + srcY, w, h};
  QuadCorners q{};
  AxisCorners(x, y, x + w, y + h, &q);
  ImageCornersUV(part, &q, false);
  pfi::gfx::PushQuad(part, q, transparent, 255, 255, 255);
  return 0;
}

int PfDrawImageStretched(double x1, double y1, double x2, double y2, int image,
                         int transparent) {
  int result = 0;
  const Image* img = Drawable(image, &result);
  if (!img) return result;
  QuadCorners q{};
  AxisCorners(x1, y1, x2, y2, &q);  // x2 < x1 mirrors, y2 < y1 flips
  ImageCornersUV(*img, &q, false);
  pfi::gfx::PushQuad(*img, q, transparent, 255, 255, 255);
  return 0;
}

int PfDrawImageRotated(double cx, double cy, double scale, double angle, int image,
                       int transparent, int mirror) {
  int result = 0;
  const Image* img = Drawable(image, &result);
  if (!img) return result;
  const double hw = img->w * 0.5 * scale, hh = img->h * 0.5 * scale;
  // y runs down the screen, so this turns clockwise for a positive angle.
  const double c = std::cos(angle), s = std::sin(angle);
  const double dx[4] = {-hw, hw, hw, -hw}, dy[4] = {-hh, -hh, hh, hh};
  QuadCorners q{};
  for (int i = 0; i < 4; ++i) {
    q.x[i] = static_cast<float>(cx + dx[i] * c - dy[i] * s);
    q.y[i] = static_cast<float>(cy + dx[i] * s + dy[i] * c);
  }
  ImageCornersUV(*img, &q, mirror != 0);
  pfi::gfx::PushQuad(*img, q, transparent, 255, 255, 255);
  return 0;
}

int PfDrawImageQuad(double x1, double y1, double x2, double y2, double x3, double y3,
                    double x4, double y4, int image, int transparent) {
  int result = 0;
  const Image* img = Drawable(image, &result);
  if (!img) return result;
  QuadCorners q{{static_cast<float>(x1), static_cast<float>(x2), static_cast<float>(x3),
                 static_cast<float>(x4)},
                {static_cast<float>(y1), static_cast<float>(y2), static_cast<float>(y3),
                 static_cast<float>(y4)},
                {},
                {}};
  ImageCornersUV(*img, &q, false);
  pfi::gfx::PushQuad(*img, q, transparent, 255, 255, 255);
  return 0;
}

int PfDrawTriangles3D(const PfVertex3D* vertices, int triangleCount, int image,
                      int transparent) {
  if (!vertices || triangleCount < 0) return -1;
  int result = 0;
  const Image* img = Drawable(image, &result);
  if (!img) return result;
  pfi::gfx::PushTriangles3D(*img, vertices, triangleCount, transparent);
  return 0;
}

uint32_t PfColor(int r, int g, int b) {
  return (static_cast<uint32_t>(r & 255) << 16) | (static_cast<uint32_t>(g & 255) << 8) |
         static_cast<uint32_t>(b & 255);
}

int PfDrawBox(int x1, int y1, int x2, int y2, uint32_t color, int filled) {
  auto& g = G();
  if (!g.ready) return -1;
  if (!g.video) return 0;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2) return 0;
  const float fx1 = static_cast<float>(x1), fy1 = static_cast<float>(y1);
  const float fx2 = static_cast<float>(x2), fy2 = static_cast<float>(y2);
  if (filled || x2 - x1 <= 2 || y2 - y1 <= 2) {
    pfi::gfx::PushBox(fx1, fy1, fx2, fy2, color);
    return 0;
  }
  // The outline is the one-pixel rim inside the rectangle, each pixel drawn once.
  pfi::gfx::PushBox(fx1, fy1, fx2, fy1 + 1, color);
  pfi::gfx::PushBox(fx1, fy2 - 1, fx2, fy2, color);
  pfi::gfx::PushBox(fx1, fy1 + 1, fx1 + 1, fy2 - 1, color);
  pfi::gfx::PushBox(fx2 - 1, fy1 + 1, fx2, fy2 - 1, color);
  return 0;
}

int PfDrawImageFile(int x, int y, const char* path, int transparent) {
  int image = PfLoadImage(path);
  if (image == kPfFail) return -1;
  PfDrawImage(x, y, image, transparent);
  PfReleaseHandle(image);
  return 0;
}

int PfSetBlend(int mode, int param) {
  switch (mode) {
    case kPfBlendOpaque: case kPfBlendAlpha: case kPfBlendAdd: case kPfBlendSubtract:
    case kPfBlendInvert: case kPfBlendInvertedAlpha: case kPfBlendMultiply: break;
    default: return -1;
  }
  auto& s = G().state;
  s.blendMode = mode;
  s.blendParam = param < 0 ? 0 : param > 255 ? 255 : param;
  return 0;
}

int PfSetBright(int r, int g, int b) {
  auto clamp = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
  auto& s = G().state;
  s.brightR = clamp(r);
  s.brightG = clamp(g);
  s.brightB = clamp(b);
  return 0;
}

int PfSetFilter(int bilinear) {
  G().state.bilinear = bilinear != 0;
  return 0;
}

int PfSetClipArea(int x1, int y1, int x2, int y2) {
  G().state.clip = pfi::gfx::ClipRect{x1, y1, x2, y2};
  return 0;
}
