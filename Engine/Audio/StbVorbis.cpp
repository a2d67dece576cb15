// The Ogg Vorbis decoder itself: Debian's single-header stb_vorbis (libstb-dev), compiled
// once here, without our warnings (Engine/CMakeLists.txt) since it is not our code.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>
