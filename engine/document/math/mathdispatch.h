// The four hot math routines (square root, reciprocal square root, 4x4 matrix
// product, vertex skinning) as a process-wide table of function pointers,
// chosen once at static start-up from the processor's features.
// No GL. No wx.
#pragma once
#include <cstdint>

struct vertex_t;

struct mathRoutines_t {
    const char* name;  // "Portable" or "SSE"; for logs and benchmarks
    float (*sqrt)(float x);
    float (*rsqrt)(float x);  // 1 / sqrt(x)
    // out[4i + j] = sum over k of a[4i + k] * b[4k + j]: with column-major
    // matrices that is out = b x a. out may alias a or b.
    void (*matrixMultiply)(float* out, const float* a, const float* b);
    // Transforms count vertices from src into dst by one column-major matrix:
    // the position as (x, y, z, w), tangent, binormal and normal by the upper
    // 3x3 (their w kept); texture coordinate, colour and spare copied. dst may
    // equal src; both should be 16-byte aligned.
    void (*skinVertices)(vertex_t* dst, const vertex_t* src, int count, const float* matrix);
};

enum eMathRoutines {
    eMathRoutines_Portable,
    eMathRoutines_SSE,
    eMathRoutines_Count
};

// The routines in use. Starts with the portable set (so static initialisers
// elsewhere may use it) and is switched during static start-up.
extern mathRoutines_t g_math;

// Feature words as CPUID reports them: standard leaf 1 EDX, extended leaf
// 0x80000001 EDX. 3DNow! (extended bit 31) takes precedence, as on the
// processors that had it; its routines are served by the portable set.
// SSE is standard bit 25.
eMathRoutines Math_ChooseRoutines(uint32_t standardFeatures, uint32_t extendedFeatures);
// Reads the running processor's feature words (zero where CPUID is absent).
void Math_ReadProcessorFeatures(uint32_t& standardFeatures, uint32_t& extendedFeatures);
// The table of one implementation, or null when this build lacks it (SSE on
// a processor family without it).
const mathRoutines_t* Math_GetRoutines(eMathRoutines which);
// Makes one implementation current; false (and no change) when it is absent.
bool Math_SelectRoutines(eMathRoutines which);
