/* The few definitions the vendored float functions need from musl's internal libm.h (same
 * MIT licence, see COPYRIGHT). Their names carry the bk_ prefix so that they never clash with
 * the platform's own libm, which keeps the exact ones (fabsf, floor, scalbn). */
#ifndef BK_LIBM_INTERNAL_H
#define BK_LIBM_INTERNAL_H

#include <float.h>
#include <math.h>
#include <stdint.h>

#include "bk_math.h"

#define sinf bk_sinf
#define cosf bk_cosf
#define atanf bk_atanf
#define atan2f bk_atan2f
#define __sindf bk___sindf
#define __cosdf bk___cosdf
#define __rem_pio2f bk___rem_pio2f
#define __rem_pio2_large bk___rem_pio2_large

float bk_atanf(float);
float bk___sindf(double);
float bk___cosdf(double);
int bk___rem_pio2f(float, double *);
int bk___rem_pio2_large(double *, double *, int, int, int);

#define predict_false(x) __builtin_expect(x, 0)

/* Evaluate an expression for its floating-point side effect (raising flags). */
#define FORCE_EVAL(x) do {                        \
	if (sizeof(x) == sizeof(float)) {         \
		volatile float __x;               \
		__x = (x);                        \
		(void)__x;                        \
	} else if (sizeof(x) == sizeof(double)) { \
		volatile double __x;              \
		__x = (x);                        \
		(void)__x;                        \
	} else {                                  \
		volatile long double __x;         \
		__x = (x);                        \
		(void)__x;                        \
	}                                         \
} while(0)

#define GET_FLOAT_WORD(w,d)                       \
do {                                              \
  union {float f; uint32_t i;} __u;               \
  __u.f = (d);                                    \
  (w) = __u.i;                                    \
} while (0)

#define SET_FLOAT_WORD(d,w)                       \
do {                                              \
  union {float f; uint32_t i;} __u;               \
  __u.i = (w);                                    \
  (d) = __u.f;                                    \
} while (0)

#endif
