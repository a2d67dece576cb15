// Box2D settings for the browser build: as Box2D's defaults, except that user data holds
// 64 bits on every target. The engine keeps an object id and its generation there, and
// the browser's 32-bit pointers would drop the generation (and every contact with it).
#pragma once

#include <stdarg.h>
#include <stdint.h>

#define b2_lengthUnitsPerMeter 1.0f
#define b2_maxPolygonVertices 8

struct B2_API b2BodyUserData {
    uint64_t pointer = 0;
};
struct B2_API b2FixtureUserData {
    uint64_t pointer = 0;
};
struct B2_API b2JointUserData {
    uint64_t pointer = 0;
};

B2_API void* b2Alloc_Default(int32 size);
B2_API void b2Free_Default(void* mem);
inline void* b2Alloc(int32 size) {
    return b2Alloc_Default(size);
}
inline void b2Free(void* mem) {
    b2Free_Default(mem);
}
B2_API void b2Log_Default(const char* string, va_list args);
inline void b2Log(const char* string, ...) {
    va_list args;
    va_start(args, string);
    b2Log_Default(string, args);
    va_end(args);
}
