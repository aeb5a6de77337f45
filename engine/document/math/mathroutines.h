// The implementations behind the math dispatch table: the portable set and,
// on x86 processors, the SSE set. Include mathdispatch.h to use them.
// No GL. No wx.
#pragma once

struct vertex_t;

float Math_PortableSqrt(float x);
float Math_PortableRSqrt(float x);
void Math_PortableMatrixMultiply(float* out, const float* a, const float* b);
void Math_PortableSkinVertices(vertex_t* dst, const vertex_t* src, int count, const float* matrix);

#if defined(__SSE__) || defined(__x86_64__) || defined(_M_X64)
#define VANTREL_MATH_SSE 1
float Math_SSESqrt(float x);
float Math_SSERSqrt(float x);
void Math_SSEMatrixMultiply(float* out, const float* a, const float* b);
void Math_SSESkinVertices(vertex_t* dst, const vertex_t* src, int count, const float* matrix);
#endif
