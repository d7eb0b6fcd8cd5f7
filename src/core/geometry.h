// The hit-test geometry of play: plain functions over doubles, no state, no
// allocation. A hit test answers 1 or 0; touching exactly is not a hit, so every
// comparison is strict, and distances are compared squared.
#pragma once

#include <cstdint>

struct GeoPoint {
  double x, y;
};

// The four points of a cubic Bezier curve by name: start, the two inner control
// points, end. Two places of the game list them in different orders, so nothing
// takes them by position.
struct BezierControl {
  GeoPoint p0;  // start
  GeoPoint p1;  // first inner control point
  GeoPoint p2;  // second inner control point
  GeoPoint p3;  // end
};

// How a thick segment's half-width behaves near its two ends. v runs 0 at the head
// end point A to 1 at the tail end point B; the head profile applies for v up to
// headEnd, the tail profile from tailStart. Profiles: 0 plain, 1 pointed,
// 2 elliptic, 3 wide head, 4 one-sided hook, 5 star point, 6 notch. An open end
// also counts targets beyond it, measured from the end point.
struct BodyShape {
  int32_t openHead, openTail;
  int32_t headType, tailType;
  double headEnd, tailStart;
};

// A sweep walks back along the last frame's path in steps no longer than the tested
// size. Beyond this many steps the value is not a speed any play makes, and only the
// current position is tested.
constexpr int kMaxSweepSteps = 4096;

// 1 when C lies to the left of A->B in screen coordinates (y down) as the cross
// product (B - A) x (C - A) is positive, -1 when negative, 0 on the line.
int32_t Orientation(double ax, double ay, double bx, double by, double cx, double cy);

// Where the lines through (x1,y1)-(x2,y2) and (x3,y3)-(x4,y4) meet. A vertical line
// counts as slope 0 and parallel lines give the mean x of the four points: the bank
// shots only ever ask about lines for which that answer is the one they aim by.
GeoPoint LineCross(double x1, double y1, double x2, double y2, double x3, double y3,
                   double x4, double y4);

// 1 when segment (x1,y1)-(x2,y2) and segment (x3,y3)-(x4,y4) cross strictly.
int32_t SegmentsCross(double x1, double y1, double x2, double y2, double x3, double y3,
                      double x4, double y4);

// The point at t = num / den of the curve. den 0 gives the start for num <= 0 and
// the end otherwise.
GeoPoint BezierPoint(int32_t num, int32_t den, const BezierControl& curve);

// Circle A (radius ra), which moved `step` pixels along `dir` during the last frame,
// against circle B (radius rb).
int32_t SweptCircleHit(double ax, double ay, double bx, double by, double ra, double rb,
                       double step, double dir);

// The thick segment A-B of half-width w shaped by `shape`, against circle P of
// radius r.
int32_t ShapedSegmentHit(const BodyShape& shape, double x1, double y1, double x2, double y2,
                         double w, double px, double py, double r);

// The same body moved `step` pixels along `dir` during the last frame; the sweep
// spacing is its half-width w.
int32_t SweptShapedHit(const BodyShape& shape, double x1, double y1, double x2, double y2,
                       double w, double px, double py, double r, double step, double dir);

// The sweep of SweptShapedHit alone (earlier positions only, not the current one),
// with the heading given by its cosine c and sine d.
int32_t SweptShapedHitAlong(const BodyShape& shape, double x1, double y1, double x2, double y2,
                            double w, double px, double py, double r, double step, double c,
                            double d);

// A thick segment without end caps (a piece of a curved laser's trail).
int32_t PointSegmentHit(double x1, double y1, double x2, double y2, double w, double px,
                        double py, double r);

// The point of segment A-B nearest to P.
GeoPoint SegmentNearest(double x1, double y1, double x2, double y2, double px, double py);

// The heading of a body moving `speed` along `angle` plus (vx, vy); straight up when
// it does not move at all.
double MotionAngle(double angle, double speed, double vx, double vy);
