#!/usr/bin/env bash
# Builds the browser build's libraries once from Debian's source packages into $CACHE/prefix.
# Sourced by Tools/web/build; each library leaves a stamp so later runs skip it.
set -euo pipefail

web_install_packages() {
    local packages=(emscripten node-acorn nodejs chromium fonts-wqy-microhei dpkg-dev cmake
                    python3 python3-fonttools brotli webp vorbis-tools libstb-dev)
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    local sudo_cmd=()
    if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
    # Source packages need a deb-src entry for the suites the machine already uses.
    if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
        local uri
        uri=$(grep -h '^URIs:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1 | awk '{print $2}')
        uri=${uri:-$(awk '/^deb /{print $2; exit}' /etc/apt/sources.list)}
        echo "Adding a deb-src entry for $uri"
        printf 'Types: deb-src\nURIs: %s\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' "$uri" |
            "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
        missing+=(dpkg-dev)
        "${sudo_cmd[@]}" apt-get update -qq
    fi
    if [[ ${#missing[@]} -gt 0 ]]; then
        echo "Installing missing packages: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        "${sudo_cmd[@]}" apt-get update -qq
        "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

web_build_deps() {
    local cache=$1 jobs=$2
    local src=$cache/src P=$cache/prefix
    mkdir -p "$src" "$P"
    export NODE_PATH=/usr/share/nodejs
    if [[ ! -e $src/.fetched ]]; then
        (cd "$src" && apt-get source -qq zlib libpng1.6 freetype libsdl2-ttf libsdl2-image box2d libsdl2 nlohmann-json3)
        touch "$src/.fetched"
    fi
    if [[ ! -e $src/.fetched-libwebp ]]; then
        (cd "$src" && apt-get source -qq libwebp)
        touch "$src/.fetched-libwebp"
    fi
    local flags="-O2 -DNDEBUG"
    local common=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS_RELEASE=$flags" "-DCMAKE_CXX_FLAGS_RELEASE=$flags"
                  -DCMAKE_INSTALL_PREFIX="$P" -DCMAKE_PREFIX_PATH="$P" -DCMAKE_FIND_ROOT_PATH="$P"
                  -DBUILD_SHARED_LIBS=OFF)
    srcdir() { find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort | tail -1; }
    cmake_lib() {
        local name=$1 dir=$2
        shift 2
        [[ -e $P/.$name ]] && return 0
        echo "== building $name for the browser"
        (cd "$dir" && emcmake cmake -S . -B build-em "${common[@]}" "$@" >build-em.log 2>&1 &&
            cmake --build build-em -j"$jobs" >>build-em.log 2>&1 && cmake --install build-em >>build-em.log 2>&1) ||
            { tail -30 "$dir/build-em.log"; return 1; }
        touch "$P/.$name"
    }
    if [[ ! -e $P/.zlib ]]; then
        echo "== building zlib for the browser"
        # Debian's zlib source lacks win32/, which its CMake build wants: use configure.
        (cd "$(srcdir zlib)" && CFLAGS=-O2 emconfigure ./configure --static --prefix="$P" >em.log 2>&1 &&
            emmake make -j"$jobs" libz.a >>em.log 2>&1 && emmake make install >>em.log 2>&1)
        touch "$P/.zlib"
    fi
    cmake_lib libpng "$(srcdir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
        -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_LIBRARY="$P/lib/libz.a" -DZLIB_INCLUDE_DIR="$P/include"
    # With its own zlib disabled freetype compiles a bundled copy with public symbols.
    cmake_lib freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=FALSE -DFT_REQUIRE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE \
        -DFT_DISABLE_PNG=TRUE -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
    cmake_lib sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    cmake_lib sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
    local img_off=()
    for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do img_off+=("-DSDL2IMAGE_$f=OFF"); done
    cmake_lib sdl2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_PNG=ON "${img_off[@]}"
    # 64-bit user data on the 32-bit browser target (Tools/web/box2d/b2_user_settings.h).
    local b2flags="$flags -DB2_USER_SETTINGS -I$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/box2d"
    cmake_lib box2d-u64 "$(srcdir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
        -DBOX2D_BUILD_DOCS=OFF "-DCMAKE_CXX_FLAGS_RELEASE=$b2flags"
    cmake_lib json "$(srcdir nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
    # The packed pictures' decoder: libwebp's decoder-only library and its two headers.
    if [[ ! -e $P/.libwebp ]]; then
        echo "== building libwebp's decoder for the browser"
        local dir
        dir=$(srcdir libwebp)
        local tools=()
        for t in ANIM_UTILS CWEBP DWEBP GIF2WEBP IMG2WEBP VWEBP WEBPINFO LIBWEBPMUX WEBPMUX EXTRAS; do
            tools+=("-DWEBP_BUILD_$t=OFF")
        done
        (cd "$dir" && emcmake cmake -S . -B build-em "${common[@]}" \
            -DWEBP_ENABLE_SIMD=OFF -DWEBP_USE_THREAD=OFF "${tools[@]}" >build-em.log 2>&1 &&
            cmake --build build-em -j"$jobs" --target webpdecoder >>build-em.log 2>&1) ||
            { tail -30 "$dir/build-em.log"; return 1; }
        mkdir -p "$P/include/webp"
        cp "$dir/build-em/libwebpdecoder.a" "$P/lib/"
        cp "$dir/src/webp/decode.h" "$dir/src/webp/types.h" "$P/include/webp/"
        touch "$P/.libwebp"
    fi
}
