// Brikolt: buffer sizes checked before they reach b2Alloc, whose int32 size would otherwise
// wrap (a pair buffer past 2 GiB became a small allocation written far beyond its end).

#ifndef B2_CHECKED_SIZE_H
#define B2_CHECKED_SIZE_H

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include "box2d/b2_settings.h"

/// The size in bytes of `count` elements of `elementSize` bytes, or -1 when it does not fit the
/// int32 that b2Alloc takes.
inline int32 b2CheckedBytes(int64_t count, size_t elementSize)
{
	if (count < 0 || count > (int64_t)(INT32_MAX / elementSize))
	{
		return -1;
	}
	return (int32)(count * (int64_t)elementSize);
}

/// Stops the program, saying why, when a buffer Box2D cannot do without would pass what
/// b2Alloc can hand out.
[[noreturn]] inline void b2SizeExhausted(const char* what)
{
	fprintf(stderr, "Box2D: %s would pass the 2 GiB b2Alloc can hand out; stopping\n", what);
	abort();
}

#endif
