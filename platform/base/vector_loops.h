#pragma once
// The one switch for the loops built more than once, for the processor's wider vector units,
// and chosen when the program starts by what the processor has: on x86-64 with GCC, a loop
// marked FIELDVIEW_ROW_LOOP is also built for AVX2 and one marked FIELDVIEW_WIDE_ROW_LOOP for
// AVX2 and AVX-512, with the same IEEE operations in the same order (no fused multiply-add),
// so every copy gives the same bits. FIELDVIEW_VECTOR_LOOPS is set where that happens, for
// loops written with the vector units' own instructions.
//
// The build option FIELDVIEW_PLAIN_LOOPS (CMake, off by default) builds the plain loops alone,
// as other compilers and processors do, so that the tests run them on any machine.

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && \
    !defined(FIELDVIEW_PLAIN_LOOPS)
#define FIELDVIEW_VECTOR_LOOPS 1
#define FIELDVIEW_ROW_LOOP __attribute__((target_clones("avx2", "default")))
#define FIELDVIEW_WIDE_ROW_LOOP __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define FIELDVIEW_ROW_LOOP
#define FIELDVIEW_WIDE_ROW_LOOP
#endif
