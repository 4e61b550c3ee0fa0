// Collider shapes in world space and the tests between them: overlap with depth and normal, and
// rays. Spheres and capsules are one kind (a segment with a radius; a sphere's segment is a point),
// boxes are oriented boxes.
#pragma once

#include "platform/core/math.h"

namespace mma {

struct WorldShape {
    enum class Kind { Capsule, Box };
    Kind kind = Kind::Capsule;
    // Capsule: the segment from a to b, and the radius around it.
    Vector3 a, b;
    float radius = 0;
    // Box: centre, rotation and half sizes, and the rotation's axes (made by Box()).
    Vector3 center;
    Quaternion rotation;
    Vector3 halfExtents;
    Vector3 axes[3];

    static WorldShape Sphere(Vector3 c, float r);
    static WorldShape Capsule(Vector3 a, Vector3 b, float r);
    static WorldShape Box(Vector3 c, Quaternion q, Vector3 half);
    // A sphere that holds the whole shape, for a quick rejection.
    Vector3 boundsCenter() const;
    float boundsRadius() const;
    bool Contains(Vector3 p) const;
};

struct ShapeContact {
    Vector3 normal;  // unit, pointing from the second shape towards the first
    float depth = 0; // > 0 overlapping by this much; < 0 apart by about this much
    Vector3 point;   // roughly where they touch
};

// Depth, normal and point of two shapes; false only when they are further apart than `margin`.
// (Not `Touch`: that is the input's touch, and a function of that name would hide the type.)
bool ShapesTouch(const WorldShape& first, const WorldShape& second, float margin, ShapeContact& out);
// Whether they overlap by more than nothing (ShapesTouch's depth > 0 with no margin), without
// working out where: what a trigger contact needs.
bool ShapesOverlap(const WorldShape& first, const WorldShape& second);

// Where a ray (unit direction) first enters the shape within maxDistance. A ray that starts inside
// the shape does not hit it, as the engine's rays do.
bool RayHit(const WorldShape& shape, Vector3 origin, Vector3 direction, float maxDistance, float& distance,
            Vector3& normal);

}  // namespace mma
