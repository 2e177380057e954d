/* sinf, cosf and atan2f that give the same bits on every platform: musl's float functions,
 * compiled from this copy everywhere instead of taken from the platform's libm. */
#ifndef BK_MATH_H
#define BK_MATH_H

#ifdef __cplusplus
extern "C" {
#endif

float bk_sinf(float x);
float bk_cosf(float x);
float bk_atan2f(float y, float x);

#ifdef __cplusplus
}
#endif

#endif
