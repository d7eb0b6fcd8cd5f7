/*
 * Answers hit tests, crossings and headings from the arguments alone. The swept tests try the
 * current position first, then walk forward from where the body was a frame ago, with SweepSteps
 * setting the number of stops. ShapedSegmentHit projects the target on the body's axis, takes the
 * half-width there from the head or tail profile and compares squared distances; the shaped sweep
 * repeats it at each stop.
 */
#include "core/geometry.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"

namespace {

// (3 - sqrt 5) / 2, tan 36 degrees and tan 72 degrees: the proportions of a
// five-pointed star whose points sit at v = 0 and v = 1.
constexpr double kStarInner = 0.38196601125010515;
constexpr double kTan36 = 0.7265425280053609;
constexpr double kTan72 = 3.0776835371752536;

// The number of sweep steps for a path of `step` at `spacing`, or 0 when the path
// is no longer than the spacing or the values are not ones a sweep can walk (NaN,
// infinite, a spacing of 0 or less, or more steps than any real speed needs).
int SweepSteps(double step, double spacing) {
  // The comparisons are negated so that a NaN spacing fails them too.
  if (!std::isfinite(step) || !(spacing > 0) || !(spacing < step)) return 0;
  const double n = std::trunc(step / spacing);
  // This must come before the cast, because converting a double beyond the range of int is
  // undefined.
  if (!(n <= kMaxSweepSteps)) return 0;
  return static_cast<int>(n);
}

}  // namespace

int32_t Orientation(double ax, double ay, double bx, double by, double cx, double cy) {
  // For A (0,0), B (1,0) and C (0,1) this gives g = 1.
  const double g = (cy - ay) * bx + (by - cy) * ax + (ay - by) * cx;
  if (g > 0) return 1;
  if (g < 0) return -1;
  return 0;
}

GeoPoint LineCross(double x1, double y1, double x2, double y2, double x3, double y3,
                   double x4, double y4) {
  const double m = x2 != x1 ? (y2 - y1) / (x2 - x1) : 0;
  const double n = x4 != x3 ? (y4 - y3) / (x4 - x3) : 0;
  const double t = y1 - x1 * m;
  // Solves t + m * x for both lines at once. For (0,0)-(2,2) and (0,2)-(2,0), m is 1, n is -1 and
  // t is 0, so x = 2 / 2 = 1. The y returned is taken from the first line.
  const double x = m - n != 0 ? (y3 - x3 * n - t) / (m - n) : (x1 + x2 + x3 + x4) * 0.25;
  return GeoPoint{x, t + m * x};
}

int32_t SegmentsCross(double x1, double y1, double x2, double y2, double x3, double y3,
                      double x4, double y4) {
  // Each factor tells on which side of the first line an end of the second segment lies, so the
  // product is negative only when the ends lie on opposite sides. An end exactly on the line gives
  // 0 and no crossing.
  const double s1 = ((y1 - y2) * (x1 - x3) + (x1 - x2) * (y3 - y1)) *
                    ((y1 - y2) * (x1 - x4) + (x1 - x2) * (y4 - y1));
  if (!(s1 < 0)) return 0;
  const double s2 = ((x3 - x4) * (y1 - y3) + (y3 - y4) * (x3 - x1)) *
                    ((x3 - x4) * (y2 - y3) + (y3 - y4) * (x3 - x2));
  return s2 < 0 ? 1 : 0;
}

GeoPoint BezierPoint(int32_t num, int32_t den, const BezierControl& c) {
  if (den == 0) return num <= 0 ? c.p0 : c.p3;
  const double t = static_cast<double>(num) / static_cast<double>(den);
  const double u = 1 - t;
  // Repeated mixing of neighbours narrows four points to three, two and one. At t = 0.5 the x
  // values 0, 0, 1, 1 become 0, 0.5, 1, then 0.25, 0.75, then 0.5. Since t is not clamped, a num
  // outside 0..den runs past the curve's ends.
  auto mix = [u, t](GeoPoint a, GeoPoint b) { return GeoPoint{a.x * u + b.x * t, a.y * u + b.y * t}; };
  const GeoPoint a = mix(c.p0, c.p1), b = mix(c.p1, c.p2), d = mix(c.p2, c.p3);
  const GeoPoint e = mix(a, b), f = mix(b, d);
  return mix(e, f);
}

int32_t SweptCircleHit(double ax, double ay, double bx, double by, double ra, double rb,
                       double step, double dir) {
  const double s = ra + rb;
  const double s2 = s * s;
  // Any hit among the positions is a hit, so the current one (the cheapest) goes
  // first and the walk back along the path only runs for a miss.
  const double dx = ax - bx, dy = ay - by;
  if (dx * dx + dy * dy < s2) return 1;
  const int n = SweepSteps(step, s);
  if (n == 0) return 0;
  const double c = std::cos(dir), d = std::sin(dir);
  // Starts at last frame's position and moves before each test. With step 10 and s 4, n is 2 and
  // the stops lie 4 and 8 pixels along the path; the end at 10 was tested above.
  double qx = ax - step * c, qy = ay - step * d;
  for (int k = 0; k < n; ++k) {
    qx += s * c;
    qy += s * d;
    const double ex = qx - bx, ey = qy - by;
    if (ex * ex + ey * ey < s2) return 1;
  }
  return 0;
}

int32_t ShapedSegmentHit(const BodyShape& shape, double x1, double y1, double x2, double y2,
                         double w, double px, double py, double r) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double l2 = dx * dx + dy * dy;
  // Without a length there is no axis to project on, so the body is a plain circle and its
  // profiles and open ends are ignored.
  if (l2 == 0) {
    const double ex = x1 - px, ey = y1 - py;
    return ex * ex + ey * ey < (r + w) * (r + w) ? 1 : 0;
  }
  double v = ((px - x1) * dx + (py - y1) * dy) / l2;
  if (v < 0) {
    // A closed end rejects targets beyond it. An open one measures from the end point, with the
    // half-width its profile gives there: for a pointed head that is 0, leaving only r.
    if (shape.openHead == 0) return 0;
    v = 0;
  } else if (v > 1) {
    if (shape.openTail == 0) return 0;
    v = 1;
  }
  const double qx = x1 + v * dx - px, qy = y1 + v * dy - py;
  const double d2 = qx * qx + qy * qy;
  const double l = shape.headEnd, m = shape.tailStart;
  const double f = 2 * v - 1;
  double e = r;
  double c = w;
  // The head is asked first, so it wins where the two ranges overlap; between them the half-width
  // stays w.
  if (v <= l) {
    switch (shape.headType) {
      // With w 8 and l 0.2, a target at v 0.1 meets a half-width of 4.
      case 1: c = w * v / l; break;
      case 2: {
        const double k = 1 - v / l;
        c = w * std::sqrt(1 - k * k);
        break;
      }
      // A target clamped to the end has v exactly 0 and keeps the plain width, so the wide part
      // does not reach beyond the end.
      case 3: c = v > 0 ? 10 * w : w; break;
      case 4:
        // Only targets on one side of the axis meet the wider body; the tail's hook tests for the
        // opposite sign.
        c = v > 0 && Orientation(px, py, x1, y1, x2, y2) == -1 ? 5 * w : w;
        break;
      case 5: {
        // While h is negative, for v below about 0.31, a gap of half-width i lies along the axis,
        // and a target's circle that stays inside it misses. At v 0.2 the gap reaches about 0.30 w
        // and the outer edge 0.52 w.
        const double h = f + kStarInner;
        const double i = w * h / -kTan36;
        if (i > 0 && d2 < (e + i) * (e + i)) return 0;
        c = w * std::max((1 - f) / kTan72, h / kTan36);
        break;
      }
      case 6: {
        // The notch opens only past v 0.5. With l 1, w 8 and v 0.75, h is 2, so distances under r
        // + 4 miss and those from there to below r + 6 hit.
        const double h = w * (v - 0.5);
        if (2 * h / l > 0) {
          e += 2 * h / l;
          if (d2 < e * e) return 0;
        }
        c = w * v / l;
        break;
      }
      default: break;
    }
  } else if (v >= m) {
    // Measured back from the tail end, so the formulas below mirror those of the head.
    const double h = 1 - v, i = 1 - m;
    switch (shape.tailType) {
      case 1: c = w * h / i; break;
      case 2: {
        const double k = 1 - h / i;
        c = w * std::sqrt(1 - k * k);
        break;
      }
      case 3: c = v < 1 ? 10 * w : w; break;
      case 4:
        c = v < 1 && Orientation(px, py, x1, y1, x2, y2) == 1 ? 5 * w : w;
        break;
      case 5: c = w * (1 - f) / kTan72; break;
      case 6: {
        const double j = w * (h - 0.5);
        if (2 * j / i > 0) {
          e += 2 * j / i;
          if (d2 < e * e) return 0;
        }
        c = w * h / i;
        break;
      }
      default: break;
    }
  }
  return (r + c) * (r + c) > d2 ? 1 : 0;
}

int32_t SweptShapedHit(const BodyShape& shape, double x1, double y1, double x2, double y2,
                       double w, double px, double py, double r, double step, double dir) {
  if (ShapedSegmentHit(shape, x1, y1, x2, y2, w, px, py, r) == 1) return 1;
  // Spares the cosine and sine when there is nothing to sweep.
  if (SweepSteps(step, w) == 0) return 0;
  return SweptShapedHitAlong(shape, x1, y1, x2, y2, w, px, py, r, step, std::cos(dir),
                             std::sin(dir));
}

int32_t SweptShapedHitAlong(const BodyShape& shape, double x1, double y1, double x2, double y2,
                            double w, double px, double py, double r, double step, double c,
                            double d) {
  // Counted again here because callers may enter with a ready cosine and sine.
  const int n = SweepSteps(step, w);
  double ax = x1 - step * c, ay = y1 - step * d;
  double bx = x2 - step * c, by = y2 - step * d;
  for (int k = 0; k < n; ++k) {
    ax += w * c;
    ay += w * d;
    bx += w * c;
    by += w * d;
    if (ShapedSegmentHit(shape, ax, ay, bx, by, w, px, py, r) == 1) return 1;
  }
  return 0;
}

int32_t PointSegmentHit(double x1, double y1, double x2, double y2, double w, double px,
                        double py, double r) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double l2 = dx * dx + dy * dy;
  double ox = x1 - px, oy = y1 - py;
  if (l2 != 0) {
    const double v = ((px - x1) * dx + (py - y1) * dy) / l2;
    // Targets beyond either end miss, but a segment of no length skips this and is tested as a
    // circle.
    if (v < 0 || v > 1) return 0;
    ox += v * dx;
    oy += v * dy;
  }
  return ox * ox + oy * oy < (w + r) * (w + r) ? 1 : 0;
}

GeoPoint SegmentNearest(double x1, double y1, double x2, double y2, double px, double py) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double l2 = dx * dx + dy * dy;
  if (l2 == 0) return GeoPoint{x1, y1};
  // Clamping keeps the answer on the segment; the return above avoids dividing by 0.
  const double v = std::clamp(((px - x1) * dx + (py - y1) * dy) / l2, 0.0, 1.0);
  return GeoPoint{x1 + v * dx, y1 + v * dy};
}

double MotionAngle(double angle, double speed, double vx, double vy) {
  const double x = std::cos(angle) * speed + vx;
  const double y = std::sin(angle) * speed + vy;
  // atan2(0, 0) would give 0, a heading to the right; with y down, -kPi / 2 points up.
  if (x == 0 && y == 0) return -kPi / 2;
  return std::atan2(y, x);
}
