// Wine's math.h (8.0) gives the C99 classification tests (isnan, isinf, ...) as macros only.
// libc++, set up for Microsoft's C runtime, removes those macros and counts on that runtime's C++
// forms in their place, which <compare> (and so <utility>) needs. They are given here, for the
// three floating types, through the compiler's builtins. Only the clang-cl build sees this file.
#pragma once

#include_next <math.h>

#if defined(__cplusplus)
extern "C++" {

#define CLANG_CL_CLASSIFY(T)                                                                        \
    inline bool isnan(T x) noexcept { return __builtin_isnan(x); }                                 \
    inline bool isinf(T x) noexcept { return __builtin_isinf(x); }                                 \
    inline bool isfinite(T x) noexcept { return __builtin_isfinite(x); }                           \
    inline bool isnormal(T x) noexcept { return __builtin_isnormal(x); }                           \
    inline bool signbit(T x) noexcept { return __builtin_signbit(x); }                             \
    inline int fpclassify(T x) noexcept {                                                          \
        return __builtin_fpclassify(FP_NAN, FP_INFINITE, FP_NORMAL, FP_SUBNORMAL, FP_ZERO, x);     \
    }

CLANG_CL_CLASSIFY(float)
CLANG_CL_CLASSIFY(double)
CLANG_CL_CLASSIFY(long double)
#undef CLANG_CL_CLASSIFY

}
#endif
