// The five built-in shapes ($quad, $cube, $sphere, $teapot, $torus) built
// as one-mesh models: quad, cube and sphere from formulas, teapot and torus
// from stored tables. No GL. No wx.
#pragma once

class CBoneModel;

enum ePrimitive {
    ePrimitive_Quad = 0,
    ePrimitive_Cube = 1,
    ePrimitive_Sphere = 2,
    ePrimitive_Teapot = 3,
    ePrimitive_Torus = 4,
    ePrimitive_Count = 5
};

// The kind of a "$" name (compared lower-cased), or -1.
int Primitive_Find(const char* name);
// Gives model one mesh with the shape's geometry, white vertex colours,
// tangent frames, the "$default" shader and bounds; false (reported, the
// name as passed) for a name that is no primitive.
bool BuildPrimitive(const char* name, CBoneModel& model);
