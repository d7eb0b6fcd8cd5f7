// The sprite batcher: every draw becomes vertices in one buffer; a draw call goes out
// only when the next draw needs a different texture, blend group, filter, clip, target
// or projection, so order is kept exactly and a bullet-heavy frame is a handful of
// calls. What a draw takes from the draw state is worked out once per change of the
// state, not once per quad, and quads share one index buffer made at start. The
// fragment shader writes premultiplied colour, which lets opaque, alpha, additive and
// inverted-alpha draws share one GL blend state.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/gl/gfx.h"

namespace pfi::gfx {
namespace {

constexpr int kMaxVertices = 1 << 18;  // a full field of bullets and curved lasers fits a few batches
// Six indices for every four vertices, the ratio of a quad: 262144 vertices hold 65536 quads with
// 393216 indices. Triangles use one index per vertex, so they run out of vertices first.
constexpr int kMaxIndices = kMaxVertices / 4 * 6;

Vertex gVertices[kMaxVertices];
QuadVertex gQuadVertices[kMaxVertices];
QuadRect gQuadRects[kMaxVertices / 4];
uint8_t gQuadFlags[kMaxVertices / 4];
int gVertexCount = 0;  // of gVertices in a 3D batch, of gQuadVertices in a 2D one

struct BatchKey {
  GLuint tex = 0;
  BlendGroup group = BlendGroup::Over;
  bool bilinear = true;
  ClipRect clip;
  // An index into Gfx::textures, while tex above is a GL name.
  int targetTex = -1;
  bool perspective = false;
  bool mipmap = false;
  bool operator==(const BatchKey&) const = default;
};
BatchKey gKey;
// gKey's state fields match the draw state last learnt (so only the texture and the
// projection need comparing).
bool gKeyCurrent = false;

// What draws take from the draw state, learnt when the state differs from gLearnt.
struct LearntState {
  bool known = false;
  DrawState of;
  BlendGroup group = BlendGroup::Over;
  ClipRect clip;
  bool clipEmpty = false;
  uint8_t r = 255, g = 255, b = 255, a = 255;  // vertex colour of an untinted draw
  uint32_t modeFlags = 0;
};
LearntState gLearnt;

// The locations must match the attribute setup in InitBatcher. The rectangle and flags are flat,
// which works because all vertices of a primitive carry the same values.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aRect;
layout(location = 3) in vec4 aCol;
layout(location = 4) in uint aFlags;
uniform mat4 uProj;
out vec2 vUV;
flat out vec4 vRect;
out vec4 vCol;
flat out uint vFlags;
void main() {
  gl_Position = uProj * vec4(aPos, 1.0);
  vUV = aUV;
  vRect = aRect;
  vCol = aCol;
  vFlags = aFlags;
}
)";

// The quads' corners: the clamp rectangle and flags of corner n are those of quad n / 4.
const char* kQuadVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 3) in vec4 aCol;
uniform mat4 uProj;
uniform samplerBuffer uRects;
uniform usamplerBuffer uFlags;
out vec2 vUV;
flat out vec4 vRect;
out vec4 vCol;
flat out uint vFlags;
void main() {
  gl_Position = uProj * vec4(aPos, 0.0, 1.0);
  vUV = aUV;
  vRect = texelFetch(uRects, gl_VertexID / 4);
  vCol = aCol;
  vFlags = texelFetch(uFlags, gl_VertexID / 4).r;
}
)";

const char* kFragmentShader = R"(#version 330 core
uniform sampler2D uTex;
in vec2 vUV;
flat in vec4 vRect;
in vec4 vCol;
flat in uint vFlags;
out vec4 outColor;
void main() {
  vec4 t = texture(uTex, clamp(vUV, vRect.xy, vRect.zw));
  if ((vFlags & 16u) != 0u) t.rgb = t.a > 0.0 ? t.rgb / t.a : vec3(0.0);
  float texA = (vFlags & 32u) != 0u ? 1.0 : t.a;
  float cover = (vFlags & 1u) != 0u ? texA : 1.0;
  vec3 s = t.rgb * vCol.rgb;
  if ((vFlags & 4u) != 0u) s = vec3(1.0) - s;
  float a = vCol.a * cover;
  if ((vFlags & 8u) != 0u) {
    outColor = vec4(s * a + vec3(1.0 - a), 1.0);
  } else {
    outColor = vec4(s * a, (vFlags & 2u) != 0u ? 0.0 : a);
  }
}
)";

// Returns 0 on failure, which is never a valid shader name.
GLuint Compile(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    std::fprintf(stderr, "platform: shader does not compile: %s\n", log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

BlendGroup GroupOf(int mode) {
  switch (mode) {
    case kPfBlendSubtract: return BlendGroup::Subtract;
    case kPfBlendInvert: return BlendGroup::Invert;
    case kPfBlendMultiply: return BlendGroup::Multiply;
    default: return BlendGroup::Over;
  }
}

// The source colour is already multiplied by its alpha, hence GL_ONE as the source factor. Every
// group but Over leaves the destination alpha as it was.
void ApplyBlend(BlendGroup group) {
  glEnable(GL_BLEND);
  switch (group) {
    case BlendGroup::Over:
      glBlendEquation(GL_FUNC_ADD);
      glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendGroup::Subtract:
      // Reverse subtract computes destination minus source; alpha keeps the plain add so that ZERO
      // and ONE preserve it.
      glBlendEquationSeparate(GL_FUNC_REVERSE_SUBTRACT, GL_FUNC_ADD);
      glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
      break;
    case BlendGroup::Invert:
      glBlendEquation(GL_FUNC_ADD);
      // Gives source x (1 - destination) + destination x (1 - a). Opaque white over 0.25 gives
      // 0.75, and a = 0 changes nothing.
      glBlendFuncSeparate(GL_ONE_MINUS_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
      break;
    case BlendGroup::Multiply:
      glBlendEquation(GL_FUNC_ADD);
      glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
      break;
  }
}

// Column-major projection for the target: pixels for 2D draws, the background camera
// for 3D ones. Row 0 of every target's memory is its top row, so y is flipped here
// and textures, surfaces and the screen all read the same way up.
void Projection(bool perspective, int w, int h, float m[16]) {
  std::memset(m, 0, sizeof(float) * 16);
  if (!perspective) {
    // Maps 0..w and 0..h to -1..1: on a target 640 wide, x = 160 becomes 0.5 - 1 = -0.5. y = 0
    // lands on -1, the first row of the framebuffer's memory.
    m[0] = 2.0f / static_cast<float>(w);
    m[5] = 2.0f / static_cast<float>(h);
    m[10] = 1.0f;
    m[12] = -1.0f;
    m[13] = -1.0f;
    m[15] = 1.0f;
    return;
  }
  // Camera at (w/2, h/2, -d) looking along +z, +y up, 60 degree vertical view:
  // d = (h/2) / tan 30, so the plane z = 0 shows one unit per pixel.
  const double f = 1.0 / std::tan(30.0 * M_PI / 180.0);
  // For h = 480, f is about 1.732 and d about 415.7.
  const double d = (h / 2.0) * f;
  const double aspect = static_cast<double>(w) / h;
  // The planes are distances from the camera, so the visible depth runs from z = -0.9 d to z =
  // 20000; triangles beyond either end are cut off.
  const double n = 0.1 * d, fa = d + 20000.0;
  // Chosen so that depth after the divide is -1 at distance n and +1 at distance fa.
  const double A = (fa + n) / (fa - n), B = -2.0 * fa * n / (fa - n);
  // clip.x = f/aspect (x - w/2); clip.y = -f (y - h/2); clip.z = A (z + d) + B; clip.w = z + d
  m[0] = static_cast<float>(f / aspect);
  m[12] = static_cast<float>(-f / aspect * w / 2.0);
  // Negative because +y is up in the scene while higher rows of the target lie further down.
  m[5] = static_cast<float>(-f);
  m[13] = static_cast<float>(f * h / 2.0);
  m[10] = static_cast<float>(A);
  m[14] = static_cast<float>(A * d + B);
  // Puts z + d into clip.w, so the GPU's divide shrinks things with distance.
  m[11] = 1.0f;
  m[15] = static_cast<float>(d);
}

// Clip rectangle of the state, inside the target; empty when nothing can be drawn.
ClipRect EffectiveClip() {
  // The state's targetTex must be a valid texture index here. Cutting to the target also gives
  // clips that differ only outside it the same key.
  const Gfx& g = G();
  const Texture& t = g.textures[g.state.targetTex];
  ClipRect c = g.state.clip;
  if (c.x1 < 0) c.x1 = 0;
  if (c.y1 < 0) c.y1 = 0;
  if (c.x2 > t.w) c.x2 = t.w;
  if (c.y2 > t.h) c.y2 = t.h;
  // An inverted range collapses to zero width, which Begin tests for. On a target 640 wide, a clip
  // of 700..800 becomes 700..640 and then 700..700.
  if (c.x2 < c.x1) c.x2 = c.x1;
  if (c.y2 < c.y1) c.y2 = c.y1;
  return c;
}

// Saturates, because a plain cast would wrap 256 round to 0.
uint8_t Channel(int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

void Learn() {
  const DrawState& s = G().state;
  LearntState& l = gLearnt;
  // Bullets switch between alpha and additive draw by draw: only what changed is
  // worked out again, and the batch key only when one of its parts changed.
  if (!l.known || !(s.clip == l.of.clip) || s.targetTex != l.of.targetTex) {
    l.clip = EffectiveClip();
    l.clipEmpty = l.clip.x1 == l.clip.x2 || l.clip.y1 == l.clip.y2;
    gKeyCurrent = false;
  }
  const BlendGroup group = GroupOf(s.blendMode);
  if (!l.known || group != l.group || s.bilinear != l.of.bilinear) gKeyCurrent = false;
  l.known = true;
  l.of = s;
  l.group = group;
  // (b * 255 + 127) / 255 is b: the untinted colour is the multiplier itself.
  l.r = Channel(s.brightR);
  l.g = Channel(s.brightG);
  l.b = Channel(s.brightB);
  // Opaque and invert modes take no parameter.
  l.a = (s.blendMode == kPfBlendOpaque || s.blendMode == kPfBlendInvert) ? 255 : Channel(s.blendParam);
  l.modeFlags = 0;
  if (s.blendMode == kPfBlendAdd) l.modeFlags |= kAdditive;
  if (s.blendMode == kPfBlendInvertedAlpha) l.modeFlags |= kInvertSource;
  if (s.blendMode == kPfBlendMultiply) l.modeFlags |= kMultiply;
}

// Makes room for the draw under key; false when the clip leaves nothing to draw.
bool Begin(GLuint tex, bool perspective, int vertices, bool mipmap = false) {
  const Gfx& g = G();
  if (!gLearnt.known || !(g.state == gLearnt.of)) Learn();
  if (gLearnt.clipEmpty) return false;
  if (!gKeyCurrent || gKey.tex != tex || gKey.perspective != perspective || gKey.mipmap != mipmap) {
    BatchKey key;
    key.tex = tex;
    key.group = gLearnt.group;
    key.bilinear = g.state.bilinear != 0;
    key.clip = gLearnt.clip;
    key.targetTex = g.state.targetTex;
    key.perspective = perspective;
    key.mipmap = mipmap;
    if (gVertexCount > 0 && !(key == gKey)) Flush();
    gKey = key;
    gKeyCurrent = true;
  }
  if (gVertexCount > 0 && gVertexCount + vertices > kMaxVertices) Flush();
  return true;
}

// The vertex colour: the multiplier (with a tint on top) and the blend parameter.
void VertexColour(int tintR, int tintG, int tintB, Vertex* v) {
  const DrawState& s = G().state;
  v->r = tintR == 255 ? gLearnt.r : Channel((s.brightR * tintR + 127) / 255);
  v->g = tintG == 255 ? gLearnt.g : Channel((s.brightG * tintG + 127) / 255);
  v->b = tintB == 255 ? gLearnt.b : Channel((s.brightB * tintB + 127) / 255);
  v->a = gLearnt.a;
}

uint32_t FlagsFor(const Texture& t, int transparent) {
  uint32_t f = gLearnt.modeFlags;
  if (transparent) f |= kUseTexAlpha;
  if (t.premultiplied) f |= kPremultiplied;
  if (!t.hasAlpha) f |= kNoTexAlpha;
  return f;
}

// A texel coordinate of the texture, in the float the shader samples with.
float TexU(const Texture& t, float texels) { return static_cast<float>(texels * t.invW); }
float TexV(const Texture& t, float texels) { return static_cast<float>(texels * t.invH); }

void ClampRect(const Image& img, const Texture& t, Vertex* v) {
  v->u0 = TexU(t, static_cast<float>(img.x) + 0.5f);
  v->v0 = TexV(t, static_cast<float>(img.y) + 0.5f);
  v->u1 = TexU(t, static_cast<float>(img.x + img.w) - 0.5f);
  v->v1 = TexV(t, static_cast<float>(img.y + img.h) - 0.5f);
}

}  // namespace

void PushQuad(const Image& img, const QuadCorners& q, int transparent, int tintR, int tintG,
              int tintB) {
  Gfx& g = G();
  const Texture& t = g.textures[img.tex];
  if (!Begin(t.tex, false, 4, t.mipmapped)) return;
  Vertex proto;
  VertexColour(tintR, tintG, tintB, &proto);
  ClampRect(img, t, &proto);
  const int quad = gVertexCount / 4;
  gQuadRects[quad] = QuadRect{proto.u0, proto.v0, proto.u1, proto.v1};
  gQuadFlags[quad] = static_cast<uint8_t>(FlagsFor(t, transparent));
  QuadVertex* out = &gQuadVertices[gVertexCount];
  gVertexCount += 4;
  for (int i = 0; i < 4; ++i) {
    QuadVertex& v = out[i];
    v.x = q.x[i];
    v.y = q.y[i];
    v.u = TexU(t, q.u[i]);
    v.v = TexV(t, q.v[i]);
    v.r = proto.r, v.g = proto.g, v.b = proto.b, v.a = proto.a;
  }
}

void PushTriangles3D(const Image& img, const PfVertex3D* src, int triangleCount, int transparent) {
  Gfx& g = G();
  const Texture& t = g.textures[img.tex];
  const DrawState& s = g.state;
  while (triangleCount > 0) {
    int n = triangleCount < kMaxVertices / 3 ? triangleCount : kMaxVertices / 3;
    if (!Begin(t.tex, true, n * 3, t.mipmapped)) return;
    Vertex proto{};
    proto.flags = FlagsFor(t, transparent);
    ClampRect(img, t, &proto);
    for (int i = 0; i < n * 3; ++i) {
      const PfVertex3D& in = src[i];
      Vertex& v = gVertices[gVertexCount];
      v = proto;
      v.x = in.x;
      v.y = in.y;
      v.z = in.z;
      v.u = TexU(t, static_cast<float>(img.x) + in.u * static_cast<float>(img.w));
      v.v = TexV(t, static_cast<float>(img.y) + in.v * static_cast<float>(img.h));
      v.r = Channel((s.brightR * in.r + 127) / 255);
      v.g = Channel((s.brightG * in.g + 127) / 255);
      v.b = Channel((s.brightB * in.b + 127) / 255);
      // The vertex alpha is part of the picture's transparency; the parameter
      // scales it where the mode takes one.
      int param = (s.blendMode == kPfBlendOpaque || s.blendMode == kPfBlendInvert) ? 255 : s.blendParam;
      v.a = transparent ? Channel((param * in.a + 127) / 255) : Channel(param);
      ++gVertexCount;
    }
    src += n * 3;
    triangleCount -= n;
  }
}

void PushBox(float x1, float y1, float x2, float y2, uint32_t color) {
  Gfx& g = G();
  // The box colour becomes the tint of a white texel, so brightness, blend mode and parameter act
  // on boxes as they do on images.
  const Image white{true, g.whiteTex, 0, 0, 1, 1};
  QuadCorners q{{x1, x2, x2, x1}, {y1, y1, y2, y2}, {0, 1, 1, 0}, {0, 0, 1, 1}};
  PushQuad(white, q, 0, static_cast<int>((color >> 16) & 255), static_cast<int>((color >> 8) & 255),
           static_cast<int>(color & 255));
}

void Flush() {
  Gfx& g = G();
  if (gVertexCount == 0 || !g.video) {
    gVertexCount = 0;
    return;
  }
  if (g.holdDraws) {
    ++g.drawCallsThisFrame;
    gVertexCount = 0;
    return;
  }
  if (gKey.targetTex == g.screenTex && g.screenIsPresented) KeepPresentedFrame();
  const Texture& target = g.textures[gKey.targetTex];
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  glViewport(0, 0, target.w, target.h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(gKey.clip.x1, gKey.clip.y1, gKey.clip.x2 - gKey.clip.x1, gKey.clip.y2 - gKey.clip.y1);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, target.hasAlpha ? GL_TRUE : GL_FALSE);
  ApplyBlend(gKey.group);
  float proj[16];
  Projection(gKey.perspective, target.w, target.h, proj);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gKey.tex);
  glBindSampler(0, !gKey.bilinear ? g.samplerNearest
                   : gKey.mipmap  ? g.samplerMipmap
                                  : g.samplerLinear);
  if (gKey.perspective) {
    // 3D draws are plain triangle lists.
    glUseProgram(g.program);
    glUniformMatrix4fv(g.uProj, 1, GL_FALSE, proj);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(Vertex) * gVertexCount), gVertices,
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, gVertexCount);
  } else {
    // Quads take their corners TL TR BR, TL BR BL from the shared index buffer
    // (bound with the vertex array).
    const int quads = gVertexCount / 4;
    glUseProgram(g.quadProgram);
    glUniformMatrix4fv(g.uQuadProj, 1, GL_FALSE, proj);
    glBindBuffer(GL_TEXTURE_BUFFER, g.rectBuf);
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(sizeof(QuadRect) * quads), gQuadRects,
                 GL_STREAM_DRAW);
    glBindBuffer(GL_TEXTURE_BUFFER, g.flagBuf);
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(quads), gQuadFlags, GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_BUFFER, g.rectTex);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_BUFFER, g.flagTex);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(g.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.quadVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(QuadVertex) * gVertexCount),
                 gQuadVertices, GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT, nullptr);
  }
  ++g.drawCallsThisFrame;
  gVertexCount = 0;
}

void ForgetLearntState() { gLearnt.known = false; }

namespace {

GLuint Link(const char* vertexSource) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::fprintf(stderr, "platform: shader program does not link\n");
    glDeleteProgram(program);
    return 0;
  }
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "uTex"), 0);
  return program;
}

// The quads' program, vertex array and buffers.
bool InitQuads() {
  Gfx& g = G();
  g.quadProgram = Link(kQuadVertexShader);
  if (!g.quadProgram) return false;
  g.uQuadProj = glGetUniformLocation(g.quadProgram, "uProj");
  glUniform1i(glGetUniformLocation(g.quadProgram, "uRects"), 1);
  glUniform1i(glGetUniformLocation(g.quadProgram, "uFlags"), 2);
  glGenBuffers(1, &g.rectBuf);
  glGenBuffers(1, &g.flagBuf);
  glGenTextures(1, &g.rectTex);
  glGenTextures(1, &g.flagTex);
  glBindBuffer(GL_TEXTURE_BUFFER, g.rectBuf);
  glBufferData(GL_TEXTURE_BUFFER, sizeof(QuadRect), nullptr, GL_STREAM_DRAW);
  glBindTexture(GL_TEXTURE_BUFFER, g.rectTex);
  glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, g.rectBuf);
  glBindBuffer(GL_TEXTURE_BUFFER, g.flagBuf);
  glBufferData(GL_TEXTURE_BUFFER, 1, nullptr, GL_STREAM_DRAW);
  glBindTexture(GL_TEXTURE_BUFFER, g.flagTex);
  glTexBuffer(GL_TEXTURE_BUFFER, GL_R8UI, g.flagBuf);
  glBindTexture(GL_TEXTURE_BUFFER, 0);

  glGenVertexArrays(1, &g.quadVao);
  glBindVertexArray(g.quadVao);
  glGenBuffers(1, &g.quadVbo);
  glGenBuffers(1, &g.ebo);
  glBindBuffer(GL_ARRAY_BUFFER, g.quadVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  std::vector<uint32_t> quads(kMaxIndices);
  const uint32_t pattern[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < kMaxIndices; ++i) quads[i] = static_cast<uint32_t>(i / 6 * 4) + pattern[i % 6];
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(uint32_t) * kMaxIndices),
               quads.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(QuadVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, u)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, r)));
  return true;
}

}  // namespace

bool InitBatcher() {
  Gfx& g = G();
  if (!InitQuads()) return false;
  g.program = Link(kVertexShader);
  if (!g.program) return false;
  g.uProj = glGetUniformLocation(g.program, "uProj");

  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u0)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
  glEnableVertexAttribArray(4);
  glVertexAttribIPointer(4, 1, GL_UNSIGNED_INT, stride, reinterpret_cast<void*>(offsetof(Vertex, flags)));

  glGenSamplers(1, &g.samplerNearest);
  glSamplerParameteri(g.samplerNearest, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glSamplerParameteri(g.samplerNearest, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenSamplers(1, &g.samplerLinear);
  glSamplerParameteri(g.samplerLinear, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(g.samplerLinear, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glGenSamplers(1, &g.samplerMipmap);
  glSamplerParameteri(g.samplerMipmap, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glSamplerParameteri(g.samplerMipmap, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  for (GLuint s : {g.samplerNearest, g.samplerLinear, g.samplerMipmap}) {
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gVertexCount = 0;
  gKey = BatchKey{};
  gKeyCurrent = false;
  gLearnt = LearntState{};
  return true;
}

void QuitBatcher() {
  Gfx& g = G();
  gVertexCount = 0;
  gLearnt = LearntState{};
  if (!g.video) return;
  if (g.program) glDeleteProgram(g.program);
  if (g.vao) glDeleteVertexArrays(1, &g.vao);
  if (g.vbo) glDeleteBuffers(1, &g.vbo);
  if (g.ebo) glDeleteBuffers(1, &g.ebo);
  if (g.quadProgram) glDeleteProgram(g.quadProgram);
  if (g.quadVao) glDeleteVertexArrays(1, &g.quadVao);
  if (g.quadVbo) glDeleteBuffers(1, &g.quadVbo);
  if (g.rectBuf) glDeleteBuffers(1, &g.rectBuf);
  if (g.flagBuf) glDeleteBuffers(1, &g.flagBuf);
  if (g.rectTex) glDeleteTextures(1, &g.rectTex);
  if (g.flagTex) glDeleteTextures(1, &g.flagTex);
  if (g.samplerNearest) glDeleteSamplers(1, &g.samplerNearest);
  if (g.samplerLinear) glDeleteSamplers(1, &g.samplerLinear);
  if (g.samplerMipmap) glDeleteSamplers(1, &g.samplerMipmap);
  g.program = g.vao = g.vbo = g.ebo = g.samplerNearest = g.samplerLinear = g.samplerMipmap = 0;
  g.quadProgram = g.quadVao = g.quadVbo = g.rectBuf = g.flagBuf = g.rectTex = g.flagTex = 0;
}

}  // namespace pfi::gfx
