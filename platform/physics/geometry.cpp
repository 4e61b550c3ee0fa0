#include "platform/physics/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mma {

namespace {

constexpr float kEps = 1e-6f;
constexpr float kInf = std::numeric_limits<float>::infinity();

float Comp(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
Vector3 Axis(int i) { return i == 0 ? Vector3::right() : (i == 1 ? Vector3::up() : Vector3::forward()); }

Vector3 ClampToBox(Vector3 p, Vector3 h) {
    return {Mathf::Clamp(p.x, -h.x, h.x), Mathf::Clamp(p.y, -h.y, h.y), Mathf::Clamp(p.z, -h.z, h.z)};
}

Vector3 ToLocal(const WorldShape& box, Vector3 p) { return box.rotation.inverse() * (p - box.center); }
Vector3 ToWorld(const WorldShape& box, Vector3 p) { return box.rotation * p + box.center; }

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    if (len2 <= kEps) return a;
    return a + ab * Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
}

// The closest points of two segments (after Ericson, Real-Time Collision Detection 5.1.9).
void ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    if (a <= kEps && e <= kEps) {
        // both points
    } else if (a <= kEps) {
        t = Mathf::Clamp01(f / e);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= kEps) {
            s = Mathf::Clamp01(-c / a);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            s = denom > kEps ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

bool CapsuleCapsule(const WorldShape& A, const WorldShape& B, float margin, ShapeContact& out) {
    Vector3 p, q;
    ClosestSegmentSegment(A.a, A.b, B.a, B.b, p, q);
    Vector3 d = p - q;
    float dist = d.magnitude();
    Vector3 n = dist > kEps ? d / dist : (A.boundsCenter() - B.boundsCenter()).normalized();
    if (n.sqrMagnitude() == 0) n = Vector3::up();
    out.normal = n;
    out.depth = A.radius + B.radius - dist;
    out.point = ((p - n * A.radius) + (q + n * B.radius)) * 0.5f;
    return out.depth > -margin;
}

// The point of the segment from pa to pb (in the box's space) nearest the box of half sizes h.
// The squared gap is convex and quadratic between the places where the segment crosses a face's
// plane, so the least of each piece's minimum is the segment's; of equal ones, the first along it.
float NearestOnSegmentToBox(Vector3 pa, Vector3 pb, Vector3 h) {
    const float p0[3] = {pa.x, pa.y, pa.z}, d[3] = {pb.x - pa.x, pb.y - pa.y, pb.z - pa.z};
    const float half[3] = {h.x, h.y, h.z};
    float cuts[8];
    int n = 0;
    cuts[n++] = 0;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (float plane : {-half[i], half[i]}) {
            float t = (plane - p0[i]) / d[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    cuts[n++] = 1;
    std::sort(cuts + 1, cuts + n - 1);
    auto gap2 = [&](float t) {
        float sum = 0;
        for (int i = 0; i < 3; ++i) {
            float v = p0[i] + d[i] * t;
            float out = v - Mathf::Clamp(v, -half[i], half[i]);
            sum += out * out;
        }
        return sum;
    };
    float best = 0, bestGap = kInf;
    for (int k = 0; k + 1 < n; ++k) {
        const float lo = cuts[k], hi = cuts[k + 1];
        if (!(hi > lo)) continue;
        // Which faces the piece lies beyond, from its middle; the gap along the piece is their sum.
        const float mid = (lo + hi) * 0.5f;
        float num = 0, den = 0;
        for (int i = 0; i < 3; ++i) {
            float v = p0[i] + d[i] * mid;
            float face = v > half[i] ? half[i] : (v < -half[i] ? -half[i] : NAN);
            if (std::isnan(face)) continue;
            num += d[i] * (p0[i] - face);
            den += d[i] * d[i];
        }
        float t = den > 0 ? Mathf::Clamp(-num / den, lo, hi) : lo;
        float g = gap2(t);
        if (g < bestGap) {
            bestGap = g;
            best = t;
        }
    }
    return best;
}

// Of a segment inside the box, the point deepest in it: the least room to a face is concave along
// the segment and straight between the places where it crosses a middle plane or where two
// faces' rooms meet, so its greatest value lies at one of those or an end; of equal ones, the first.
float DeepestOnSegmentInBox(Vector3 pa, Vector3 pb, Vector3 h) {
    const float p0[3] = {pa.x, pa.y, pa.z}, d[3] = {pb.x - pa.x, pb.y - pa.y, pb.z - pa.z};
    const float half[3] = {h.x, h.y, h.z};
    auto room = [&](float t) {
        float least = kInf;
        for (int i = 0; i < 3; ++i) least = std::min(least, half[i] - std::fabs(p0[i] + d[i] * t));
        return least;
    };
    float best = 0, bestRoom = room(0);
    auto consider = [&](float t) {
        if (!(t >= 0 && t <= 1)) return;
        float r = room(t);
        if (r > bestRoom || (r == bestRoom && t < best)) {
            bestRoom = r;
            best = t;
        }
    };
    consider(1);
    for (int i = 0; i < 3; ++i) {
        if (d[i] != 0) consider(-p0[i] / d[i]);
        for (int j = i + 1; j < 3; ++j)
            for (float si : {-1.0f, 1.0f})
                for (float sj : {-1.0f, 1.0f}) {
                    // half_i - si (p_i + d_i t) = half_j - sj (p_j + d_j t)
                    float slope = si * d[i] - sj * d[j];
                    if (slope != 0) consider(((half[i] - si * p0[i]) - (half[j] - sj * p0[j])) / slope);
                }
    }
    return best;
}

bool CapsuleBox(const WorldShape& C, const WorldShape& B, float margin, ShapeContact& out) {
    const Vector3 h = B.halfExtents;
    Vector3 pa = ToLocal(B, C.a), pb = ToLocal(B, C.b);
    auto at = [&](float t) { return pa + (pb - pa) * t; };
    Vector3 p = at(NearestOnSegmentToBox(pa, pb, h));
    Vector3 pointLocal = ClampToBox(p, h);
    float dist = (p - pointLocal).magnitude();
    Vector3 nLocal;
    if (dist > kEps) {
        nLocal = (p - pointLocal) / dist;
        out.depth = C.radius - dist;
    } else {
        // The segment passes inside: take its deepest point and push it out through the nearest face.
        p = at(DeepestOnSegmentInBox(pa, pb, h));
        int axis = 0;
        float least = kInf;
        for (int i = 0; i < 3; ++i) {
            float room = Comp(h, i) - std::fabs(Comp(p, i));
            if (room < least) {
                least = room;
                axis = i;
            }
        }
        float sign = Comp(p, axis) >= 0 ? 1.0f : -1.0f;
        nLocal = Axis(axis) * sign;
        pointLocal = p + nLocal * least;
        out.depth = C.radius + least;
    }
    out.normal = B.rotation * nLocal;
    out.point = ToWorld(B, pointLocal);
    return out.depth > -margin;
}

// The separating axis test of two boxes (after Ericson, Real-Time Collision Detection 4.4.1): the
// three face axes of each and the nine edge crossings, from the dot products of their axes.
// With `onlyOverlap` it answers whether every axis overlaps by more than nothing, and fills no contact.
template <bool onlyOverlap>
bool BoxBox(const WorldShape& A, const WorldShape& B, float margin, ShapeContact& out) {
    const Vector3* ax = A.axes;
    const Vector3* bx = B.axes;
    const float ha[3] = {A.halfExtents.x, A.halfExtents.y, A.halfExtents.z};
    const float hb[3] = {B.halfExtents.x, B.halfExtents.y, B.halfExtents.z};
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::Dot(ax[i], bx[j]);
            AbsR[i][j] = std::fabs(R[i][j]);
        }
    const Vector3 T = A.center - B.center;
    const float ta[3] = {Vector3::Dot(T, ax[0]), Vector3::Dot(T, ax[1]), Vector3::Dot(T, ax[2])};
    float best = kInf;
    Vector3 bestAxis = Vector3::up();
    // Overlap along a unit axis L, with T's length along it; false once the boxes are apart by more
    // than the margin, which no other axis can undo.
    auto consider = [&](float overlap, Vector3 L, float along) {
        if constexpr (onlyOverlap) return overlap > 0;
        if (overlap < best) {
            best = overlap;
            bestAxis = along >= 0 ? L : -L;
        }
        return overlap >= -margin;
    };
    for (int i = 0; i < 3; ++i) {
        float rb = hb[0] * AbsR[i][0] + hb[1] * AbsR[i][1] + hb[2] * AbsR[i][2];
        if (!consider(ha[i] + rb - std::fabs(ta[i]), ax[i], ta[i])) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ha[0] * AbsR[0][j] + ha[1] * AbsR[1][j] + ha[2] * AbsR[2][j];
        float along = Vector3::Dot(T, bx[j]);
        if (!consider(ra + hb[j] - std::fabs(along), bx[j], along)) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            Vector3 L = Vector3::Cross(ax[i], bx[j]);
            float len2 = L.sqrMagnitude();
            if (len2 < 1e-8f) continue;  // parallel edges: the face axes decide
            float ra = ha[i1] * AbsR[i2][j] + ha[i2] * AbsR[i1][j];
            float rb = hb[j1] * AbsR[i][j2] + hb[j2] * AbsR[i][j1];
            float along = ta[i2] * R[i1][j] - ta[i1] * R[i2][j];
            if constexpr (onlyOverlap) {
                if (!(ra + rb - std::fabs(along) > 0)) return false;  // dividing by the length keeps the sign
            } else {
                float len = std::sqrt(len2);
                if (!consider((ra + rb - std::fabs(along)) / len, L / len, along)) return false;
            }
        }
    }
    if constexpr (onlyOverlap) return true;
    out.depth = best;
    out.normal = bestAxis;
    // The points of each box nearest the other's centre, through the boxes' axes.
    auto nearest = [](const WorldShape& box, Vector3 p) {
        Vector3 d = p - box.center;
        Vector3 q = box.center;
        const float h[3] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
        for (int k = 0; k < 3; ++k) q = q + box.axes[k] * Mathf::Clamp(Vector3::Dot(d, box.axes[k]), -h[k], h[k]);
        return q;
    };
    out.point = (nearest(A, B.center) + nearest(B, A.center)) * 0.5f;
    return out.depth > -margin;
}

bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t) {
    Vector3 m = o - c;
    float b = Vector3::Dot(m, d);
    float cc = m.sqrMagnitude() - r * r;
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

}  // namespace

WorldShape WorldShape::Sphere(Vector3 c, float r) { return Capsule(c, c, r); }

WorldShape WorldShape::Capsule(Vector3 a, Vector3 b, float r) {
    WorldShape s;
    s.kind = Kind::Capsule;
    s.a = a;
    s.b = b;
    s.radius = std::max(0.0f, r);
    return s;
}

WorldShape WorldShape::Box(Vector3 c, Quaternion q, Vector3 half) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = c;
    s.rotation = q;
    s.halfExtents = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    for (int i = 0; i < 3; ++i) s.axes[i] = q * Axis(i);
    return s;
}

Vector3 WorldShape::boundsCenter() const { return kind == Kind::Box ? center : (a + b) * 0.5f; }

float WorldShape::boundsRadius() const {
    return kind == Kind::Box ? halfExtents.magnitude() : (b - a).magnitude() * 0.5f + radius;
}

bool WorldShape::Contains(Vector3 p) const {
    if (kind == Kind::Capsule) return (p - ClosestOnSegment(a, b, p)).sqrMagnitude() <= radius * radius;
    Vector3 l = ToLocal(*this, p);
    return std::fabs(l.x) <= halfExtents.x && std::fabs(l.y) <= halfExtents.y && std::fabs(l.z) <= halfExtents.z;
}

bool ShapesTouch(const WorldShape& first, const WorldShape& second, float margin, ShapeContact& out) {
    float reach = first.boundsRadius() + second.boundsRadius() + margin;
    if ((first.boundsCenter() - second.boundsCenter()).sqrMagnitude() > reach * reach) return false;
    using K = WorldShape::Kind;
    if (first.kind == K::Capsule && second.kind == K::Capsule) return CapsuleCapsule(first, second, margin, out);
    if (first.kind == K::Box && second.kind == K::Box) return BoxBox<false>(first, second, margin, out);
    if (first.kind == K::Capsule) return CapsuleBox(first, second, margin, out);
    bool touching = CapsuleBox(second, first, margin, out);
    out.normal = -out.normal;
    return touching;
}

bool ShapesOverlap(const WorldShape& first, const WorldShape& second) {
    float reach = first.boundsRadius() + second.boundsRadius();
    float apart = (first.boundsCenter() - second.boundsCenter()).sqrMagnitude();
    if (apart > reach * reach) return false;
    ShapeContact sc;
    if (first.kind == WorldShape::Kind::Box && second.kind == WorldShape::Kind::Box) {
        // Boxes whose inner spheres overlap overlap along every axis; the 1 % keeps rounding out of it.
        auto inner = [](Vector3 h) { return std::min({h.x, h.y, h.z}); };
        float deep = 0.99f * (inner(first.halfExtents) + inner(second.halfExtents));
        if (apart < deep * deep) return true;
        return BoxBox<true>(first, second, 0, sc);
    }
    if (first.kind != second.kind) {
        // An end of the capsule nearer the box than its radius settles it: the nearest point of
        // the whole segment can only be nearer.
        const WorldShape& capsule = first.kind == WorldShape::Kind::Capsule ? first : second;
        const WorldShape& box = first.kind == WorldShape::Kind::Capsule ? second : first;
        const float r2 = capsule.radius * capsule.radius;
        auto near = [&](Vector3 end) {
            const Vector3 p = ToLocal(box, end);
            return (p - ClampToBox(p, box.halfExtents)).sqrMagnitude() < r2;
        };
        if (capsule.radius > 1e-3f && (near(capsule.a) || near(capsule.b))) return true;
    }
    return ShapesTouch(first, second, 0, sc) && sc.depth > 0;
}

bool RayHit(const WorldShape& s, Vector3 o, Vector3 d, float maxDistance, float& distance, Vector3& normal) {
    if (s.Contains(o)) return false;
    float best = kInf;
    if (s.kind == WorldShape::Kind::Capsule) {
        float t;
        for (Vector3 c : {s.a, s.b})
            if (RaySphere(o, d, c, s.radius, t) && t < best) {
                best = t;
                normal = (o + d * t - c).normalized();
            }
        Vector3 axis = s.b - s.a;
        float len = axis.magnitude();
        if (len > kEps) {
            Vector3 u = axis / len;
            Vector3 m = o - s.a;
            Vector3 mp = m - u * Vector3::Dot(m, u);
            Vector3 dp = d - u * Vector3::Dot(d, u);
            float A = dp.sqrMagnitude(), B = 2 * Vector3::Dot(mp, dp), C = mp.sqrMagnitude() - s.radius * s.radius;
            float disc = B * B - 4 * A * C;
            if (A > kEps && disc >= 0) {
                t = (-B - std::sqrt(disc)) / (2 * A);
                float along = Vector3::Dot(o + d * t - s.a, u);
                if (t >= 0 && along >= 0 && along <= len && t < best) {
                    best = t;
                    Vector3 hit = o + d * t;
                    normal = (hit - (s.a + u * along)).normalized();
                }
            }
        }
    } else {
        Vector3 lo = ToLocal(s, o), ld = s.rotation.inverse() * d;
        float tmin = -kInf, tmax = kInf;
        int enter = -1;
        float enterSign = 1;
        for (int i = 0; i < 3; ++i) {
            float oi = Comp(lo, i), di = Comp(ld, i), hi = Comp(s.halfExtents, i);
            if (std::fabs(di) < kEps) {
                if (std::fabs(oi) > hi) return false;
                continue;
            }
            float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
            float sign = -1;  // entering through the -hi face
            if (t1 > t2) {
                std::swap(t1, t2);
                sign = 1;
            }
            if (t1 > tmin) {
                tmin = t1;
                enter = i;
                enterSign = sign;
            }
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return false;
        }
        if (enter >= 0 && tmin >= 0) {
            best = tmin;
            normal = s.rotation * (Axis(enter) * enterSign);
        }
    }
    if (!(best <= maxDistance)) return false;
    distance = best;
    return true;
}

}  // namespace mma
