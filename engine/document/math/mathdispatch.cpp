// Processor detection and the choice of the math routines at static start-up.
// No GL. No wx.
#include "document/math/mathdispatch.h"

#include "document/math/mathroutines.h"

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
// Set only on x86 targets; elsewhere Math_ReadProcessorFeatures leaves both words zero, so the
// portable set is chosen.
#define VANTREL_HAS_CPUID 1
#endif

namespace {
constexpr uint32_t FEATURE_SSE = 1u << 25;       // standard EDX
constexpr uint32_t FEATURE_3DNOW = 1u << 31;     // extended EDX
constexpr uint32_t EXTENDED_FEATURE_LEAF = 0x80000001u;

// Function addresses only, so both tables are constant-initialised and usable
// by other static initialisers before the choice below has run.
constexpr mathRoutines_t PORTABLE_ROUTINES = {"Portable", &Math_PortableSqrt, &Math_PortableRSqrt,
                                              &Math_PortableMatrixMultiply,
                                              &Math_PortableSkinVertices};
#ifdef VANTREL_MATH_SSE
// Defined only when mathroutines.h defined VANTREL_MATH_SSE, so the SSE case of Math_GetRoutines
// exists only then.
constexpr mathRoutines_t SSE_ROUTINES = {"SSE", &Math_SSESqrt, &Math_SSERSqrt,
                                         &Math_SSEMatrixMultiply, &Math_SSESkinVertices};
#endif
}  // namespace

mathRoutines_t g_math = PORTABLE_ROUTINES;

eMathRoutines Math_ChooseRoutines(uint32_t standardFeatures, uint32_t extendedFeatures) {
    // 3DNow! is tested first, so a processor reporting both, e.g. standard 1 << 25 and extended 1
    // << 31, still gets the portable set.
    if (extendedFeatures & FEATURE_3DNOW) return eMathRoutines_Portable;
    if (standardFeatures & FEATURE_SSE) return eMathRoutines_SSE;
    return eMathRoutines_Portable;
}

void Math_ReadProcessorFeatures(uint32_t& standardFeatures, uint32_t& extendedFeatures) {
    standardFeatures = 0;
    extendedFeatures = 0;
#ifdef VANTREL_HAS_CPUID
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx)) standardFeatures = edx;
    // Leaf 0x80000000 reports the highest extended leaf; leaf 0x80000001 is read only when it is
    // at least that, otherwise the extended word stays 0.
    if (__get_cpuid_max(0x80000000u, nullptr) >= EXTENDED_FEATURE_LEAF &&
        __get_cpuid(EXTENDED_FEATURE_LEAF, &eax, &ebx, &ecx, &edx))
        extendedFeatures = edx;
#endif
}

const mathRoutines_t* Math_GetRoutines(eMathRoutines which) {
    switch (which) {
        case eMathRoutines_Portable: return &PORTABLE_ROUTINES;
#ifdef VANTREL_MATH_SSE
        case eMathRoutines_SSE: return &SSE_ROUTINES;
#endif
        // eMathRoutines_Count, or SSE in a build without its table, lands here.
        default: return nullptr;
    }
}

bool Math_SelectRoutines(eMathRoutines which) {
    const mathRoutines_t* routines = Math_GetRoutines(which);
    // g_math stays as it was when the set is absent.
    if (!routines) return false;
    g_math = *routines;
    return true;
}

namespace {
// Runs once during static start-up.
bool SelectForThisProcessor() {
    uint32_t standardFeatures = 0, extendedFeatures = 0;
    Math_ReadProcessorFeatures(standardFeatures, extendedFeatures);
    // Math_ChooseRoutines can pick SSE in a build without the SSE table; the portable table always
    // exists, so this fallback succeeds.
    if (!Math_SelectRoutines(Math_ChooseRoutines(standardFeatures, extendedFeatures)))
        Math_SelectRoutines(eMathRoutines_Portable);
    return true;
}
// The namespace-scope initialiser runs the choice; its order against other translation units'
// initialisers is unspecified, which is why g_math starts as the portable table.
[[maybe_unused]] const bool s_mathSelected = SelectForThisProcessor();
}  // namespace
