// The stored teapot: Newell's 32 bicubic Bezier patches (public-domain
// data), built from the profiles of its shapes of revolution and the half
// tubes of its handle and spout, each patch tessellated into 6 x 6 quads.
// Plain C++; no GL, no wx, nothing from the engine.
//
// Sections: patch data, patches, evaluation and frames, tessellation.
#include <cmath>

#include "primgen.h"

namespace {

// Patch data --------------------------------------------------------------------
// In the patches' own frame: units of the original data, z up, spout
// towards +x. Only the y <= 0 half of the handle and spout is listed; the
// other half is its mirror image.

struct point_t {
    double x, y, z;
};

// The control points of a quarter circle from direction a to direction b
// of radius r are r a, r (a + k b), r (b + k a), r b with this k.
constexpr double CIRCLE_K = 0.56;

// Profiles (radius, height) of the shapes of revolution, each in the order
// the surface runs with its outside on the left: the body from the inner
// side of the rim over the lip and down to the centre of the bottom, the
// lid from the top of its knob out to its edge.
const double BODY_PROFILES[4][4][2] = {
    {{1.4, 2.4}, {1.3375, 2.53125}, {1.4375, 2.53125}, {1.5, 2.4}},  // rim
    {{1.5, 2.4}, {1.75, 1.875}, {2.0, 1.35}, {2.0, 0.9}},            // upper body
    {{2.0, 0.9}, {2.0, 0.45}, {1.5, 0.225}, {1.5, 0.15}},            // lower body
    {{1.5, 0.15}, {1.5, 0.075}, {1.425, 0.0}, {0.0, 0.0}},           // bottom
};
const double LID_PROFILES[2][4][2] = {
    {{0.0, 3.15}, {0.8, 3.15}, {0.0, 2.85}, {0.2, 2.7}},   // knob
    {{0.2, 2.7}, {0.4, 2.55}, {1.3, 2.55}, {1.3, 2.4}},    // lid
};

// Half tubes: rows run along the tube from the body outwards, columns
// around it through y < 0.
const point_t HANDLE[2][4][4] = {
    {{{-1.6, 0, 2.025}, {-1.6, -0.3, 2.025}, {-1.5, -0.3, 2.25}, {-1.5, 0, 2.25}},
     {{-2.3, 0, 2.025}, {-2.3, -0.3, 2.025}, {-2.5, -0.3, 2.25}, {-2.5, 0, 2.25}},
     {{-2.7, 0, 2.025}, {-2.7, -0.3, 2.025}, {-3.0, -0.3, 2.25}, {-3.0, 0, 2.25}},
     {{-2.7, 0, 1.8}, {-2.7, -0.3, 1.8}, {-3.0, -0.3, 1.8}, {-3.0, 0, 1.8}}},
    {{{-2.7, 0, 1.8}, {-2.7, -0.3, 1.8}, {-3.0, -0.3, 1.8}, {-3.0, 0, 1.8}},
     {{-2.7, 0, 1.575}, {-2.7, -0.3, 1.575}, {-3.0, -0.3, 1.35}, {-3.0, 0, 1.35}},
     {{-2.5, 0, 1.125}, {-2.5, -0.3, 1.125}, {-2.65, -0.3, 0.9375}, {-2.65, 0, 0.9375}},
     {{-2.0, 0, 0.9}, {-2.0, -0.3, 0.9}, {-1.9, -0.3, 0.6}, {-1.9, 0, 0.6}}},
};
const point_t SPOUT[2][4][4] = {
    {{{1.7, 0, 1.425}, {1.7, -0.66, 1.425}, {1.7, -0.66, 0.6}, {1.7, 0, 0.6}},
     {{2.6, 0, 1.425}, {2.6, -0.66, 1.425}, {3.1, -0.66, 0.825}, {3.1, 0, 0.825}},
     {{2.3, 0, 2.1}, {2.3, -0.25, 2.1}, {2.4, -0.25, 2.025}, {2.4, 0, 2.025}},
     {{2.7, 0, 2.4}, {2.7, -0.25, 2.4}, {3.3, -0.25, 2.4}, {3.3, 0, 2.4}}},
    {{{2.7, 0, 2.4}, {2.7, -0.25, 2.4}, {3.3, -0.25, 2.4}, {3.3, 0, 2.4}},
     {{2.8, 0, 2.475}, {2.8, -0.25, 2.475}, {3.525, -0.25, 2.49375}, {3.525, 0, 2.49375}},
     {{2.9, 0, 2.475}, {2.9, -0.15, 2.475}, {3.45, -0.15, 2.5125}, {3.45, 0, 2.5125}},
     {{2.8, 0, 2.4}, {2.8, -0.15, 2.4}, {3.2, -0.15, 2.4}, {3.2, 0, 2.4}}},
};

// From patch units to table units (x 10 again when the mesh is built): the
// built shape spans x -9.33 ... 10.67, y -3.12 ... 6.68, z -6.22 ... 6.22.
constexpr double TABLE_SCALE = 0.311;
constexpr double TABLE_LIFT = -0.312;  // added to y after scaling

// Patches -----------------------------------------------------------------------

// One bicubic patch: cp[row][column]; u runs along the columns, v along the
// rows, and du x dv points out of the teapot. Its texture coordinates are
// (s0 + u ds, t0 + v dt).
struct patch_t {
    point_t cp[4][4];
    double s0, t0, ds, dt;
};

// Quarter q of a shape of revolution runs from direction QUARTER_DIRS[q] to
// QUARTER_DIRS[q + 1]; exact values, so the axis stays exactly at x = y = 0.
const double QUARTER_DIRS[5][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}, {1, 0}};

patch_t RevolvedPatch(const double (&profile)[4][2], int quarter) {
    patch_t patch = {};
    const double* a = QUARTER_DIRS[quarter];
    const double* b = QUARTER_DIRS[quarter + 1];
    const double around[4][2] = {{a[0], a[1]},
                                 {a[0] + CIRCLE_K * b[0], a[1] + CIRCLE_K * b[1]},
                                 {b[0] + CIRCLE_K * a[0], b[1] + CIRCLE_K * a[1]},
                                 {b[0], b[1]}};
    for (int i = 0; i < 4; ++i) {
        const double r = profile[i][0];
        for (int j = 0; j < 4; ++j) patch.cp[i][j] = {r * around[j][0], r * around[j][1], profile[i][1]};
    }
    return patch;
}

// The half tube itself, or its mirror image in y = 0 with the columns
// reversed so that du x dv still points outwards.
patch_t TubePatch(const point_t (&half)[4][4], bool mirrored) {
    patch_t patch = {};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const point_t& p = half[i][mirrored ? 3 - j : j];
            patch.cp[i][j] = {p.x, mirrored ? -p.y : p.y, p.z};
        }
    }
    return patch;
}

void SetTexRect(patch_t& patch, int column, int columns, int row, int rows) {
    patch.ds = 1.0 / columns;
    patch.dt = 1.0 / rows;
    patch.s0 = column * patch.ds;
    patch.t0 = row * patch.dt;
}

// The 32 patches: body (16), lid (8), handle (4), spout (4). Around a shape
// of revolution s runs once over 0 ... 1 and t down its profile; around a
// tube s runs once and t along it.
std::vector<patch_t> TeapotPatches() {
    std::vector<patch_t> patches;
    const auto revolve = [&](const double (*profiles)[4][2], int count) {
        for (int k = 0; k < count; ++k) {
            for (int q = 0; q < 4; ++q) {
                patches.push_back(RevolvedPatch(profiles[k], q));
                SetTexRect(patches.back(), q, 4, k, count);
            }
        }
    };
    const auto tube = [&](const point_t (*sections)[4][4]) {
        for (int k = 0; k < 2; ++k) {
            for (int h = 0; h < 2; ++h) {
                patches.push_back(TubePatch(sections[k], h == 1));
                SetTexRect(patches.back(), h, 2, k, 2);
            }
        }
    };
    revolve(BODY_PROFILES, 4);
    revolve(LID_PROFILES, 2);
    tube(HANDLE);
    tube(SPOUT);
    return patches;
}

// Evaluation and frames ------------------------------------------------------------

point_t operator+(const point_t& a, const point_t& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
point_t operator*(double k, const point_t& a) { return {k * a.x, k * a.y, k * a.z}; }
double Dot(const point_t& a, const point_t& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
point_t Cross(const point_t& a, const point_t& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
point_t Normalized(const point_t& a) { return (1.0 / std::sqrt(Dot(a, a))) * a; }

// The patches' frame is z up; the engine's is y up (a rotation about x, so
// cross products keep their sense).
point_t ToYUp(const point_t& p) { return {p.x, p.z, -p.y}; }

// The cubic Bernstein polynomials at t and their derivatives.
void Bernstein(double t, double (&b)[4], double (&d)[4]) {
    const double s = 1.0 - t;
    b[0] = s * s * s;
    b[1] = 3.0 * t * s * s;
    b[2] = 3.0 * t * t * s;
    b[3] = t * t * t;
    d[0] = -3.0 * s * s;
    d[1] = 3.0 * s * s - 6.0 * t * s;
    d[2] = 6.0 * t * s - 3.0 * t * t;
    d[3] = 3.0 * t * t;
}

struct surfacePoint_t {
    point_t p, du, dv;  // position and its partial derivatives, patch units
};

surfacePoint_t Evaluate(const patch_t& patch, double u, double v) {
    double bu[4], du[4], bv[4], dv[4];
    Bernstein(u, bu, du);
    Bernstein(v, bv, dv);
    surfacePoint_t out = {};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const point_t& c = patch.cp[i][j];
            out.p = out.p + (bv[i] * bu[j]) * c;
            out.du = out.du + (bv[i] * du[j]) * c;
            out.dv = out.dv + (dv[i] * bu[j]) * c;
        }
    }
    return out;
}

// Where a whole row of control points meets in one point (the top of the
// knob, the centre of the bottom) du vanishes and du x dv with it. The frame
// there is the limit of the frames next to it, taken a small step inside the
// patch, so every vertex gets a finite unit frame.
constexpr double DEGENERATE_CROSS = 1e-12;  // squared length of du x dv below which it is not used
constexpr double INWARD_STEP = 1e-5;        // in u and v

double Inward(double t) { return t < 0.5 ? t + INWARD_STEP : t - INWARD_STEP; }

struct frame_t {
    point_t tangent, binormal, normal;  // unit, orthogonal, binormal = normal x tangent
};

// Tangent along du (s grows), normal du x dv (outwards), binormal in the
// plane of du and dv (t grows).
frame_t Frame(const patch_t& patch, double u, double v) {
    surfacePoint_t at = Evaluate(patch, u, v);
    const point_t cross = Cross(at.du, at.dv);
    if (Dot(cross, cross) < DEGENERATE_CROSS) at = Evaluate(patch, Inward(u), Inward(v));
    const point_t normal = Normalized(Cross(at.du, at.dv));
    const point_t tangent = Normalized(at.du);
    return {tangent, Cross(normal, tangent), normal};
}

// Tessellation ------------------------------------------------------------------------

constexpr int STEPS = PRIMGEN_TEAPOT_PATCH_STEPS;
constexpr int ROW = STEPS + 1;  // vertices in a row of a patch's grid

void AddGridVertex(primitiveTableData_t& data, const patch_t& patch, double u, double v) {
    const point_t p = ToYUp(Evaluate(patch, u, v).p);
    PrimGen_Push(data.positions, {TABLE_SCALE * p.x, TABLE_SCALE * p.y + TABLE_LIFT, TABLE_SCALE * p.z});
    PrimGen_Push(data.texCoords, {patch.s0 + u * patch.ds, patch.t0 + v * patch.dt});
    const frame_t f = Frame(patch, u, v);
    for (const point_t& axis : {f.tangent, f.binormal, f.normal}) {
        const point_t a = ToYUp(axis);
        PrimGen_Push(data.frames, {a.x, a.y, a.z});
    }
}

// A (STEPS + 1) x (STEPS + 1) grid of vertices, rows along v; two
// triangles per cell, counter-clockwise seen from outside. Cells that touch
// a row collapsed to one point keep both triangles, one of them of zero
// area, so every patch has the same count.
void AddPatch(primitiveTableData_t& data, const patch_t& patch) {
    const int base = static_cast<int>(data.positions.size() / 3);
    for (int r = 0; r <= STEPS; ++r)
        for (int c = 0; c <= STEPS; ++c) AddGridVertex(data, patch, double(c) / STEPS, double(r) / STEPS);
    for (int r = 0; r < STEPS; ++r) {
        for (int c = 0; c < STEPS; ++c) {
            const uint16_t a = static_cast<uint16_t>(base + r * ROW + c);
            const uint16_t b = static_cast<uint16_t>(a + 1), below = static_cast<uint16_t>(a + ROW);
            const uint16_t d = static_cast<uint16_t>(below + 1);
            data.tris.insert(data.tris.end(), {a, b, d, a, d, below});
        }
    }
}

}  // namespace

primitiveTableData_t PrimGen_Teapot() {
    primitiveTableData_t data;
    for (const patch_t& patch : TeapotPatches()) AddPatch(data, patch);
    PrimGen_PadVertices(data, PRIMGEN_TEAPOT_VERTICES);
    return data;
}
