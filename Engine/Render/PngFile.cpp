#include "Engine/Render/PngFile.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "Engine/Core/StdioFile.h"

namespace engine {

namespace {

using File = StdioFile;

// What a decode or encode works on. libpng reports errors by longjmp, so the functions that
// call setjmp keep everything they change in here, never in their own locals (which a
// longjmp may leave stale), and build no C++ strings of their own.
struct PngJob {
    char error[256] = {};
    png_uint_32 width = 0, height = 0;
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
    if (job) std::snprintf(job->error, sizeof job->error, "%s", message ? message : "PNG error");
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void SetError(PngJob& job, const char* text) {
    std::snprintf(job.error, sizeof job.error, "%s", text);
}

// Decodes an opened PNG (past its signature) into job.pixels as 8-bit RGBA.
bool Decode(std::FILE* f, PngJob& job) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        SetError(job, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (!job.error[0]) SetError(job, "damaged PNG data");
        return false;
    }
    png_init_io(png, f);
    png_set_sig_bytes(png, 8);
    // The zlib checksum costs a sixth of the decoding; a damaged stream still fails in
    // inflate, and the chunk CRCs are still checked.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    job.width = png_get_image_width(png, info);
    job.height = png_get_image_height(png, info);
    if (job.width == 0 || job.height == 0 || job.width > 16384 || job.height > 16384) {
        png_destroy_read_struct(&png, &info, nullptr);
        SetError(job, "picture size out of range");
        return false;
    }
    // Whatever the file holds, read 8-bit RGBA.
    const int colorType = png_get_color_type(png, info);
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);  // only where there is none
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(job.width) * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        SetError(job, "unsupported PNG layout");
        return false;
    }
    job.pixels.resize(size_t(job.width) * job.height * 4);
    job.rows.resize(job.height);
    for (png_uint_32 y = 0; y < job.height; ++y)
        job.rows[y] = job.pixels.data() + size_t(y) * job.width * 4;
    png_read_image(png, job.rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Encodes job.rows (job.width x job.height RGBA) into an opened file.
bool Encode(std::FILE* f, PngJob& job, const PngWriteOptions& options) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        SetError(job, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, job.width, job.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, options.subFilter ? PNG_FILTER_SUB : PNG_FILTER_NONE);
    png_set_compression_level(png, std::clamp(options.compressionLevel, 0, 9));
    png_set_rows(png, info, job.rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool ReadPngFile(const std::string& file, PngPixels& out, std::string& error) {
    File f(std::fopen(file.c_str(), "rb"));
    if (!f) {
        error = "cannot open the file";
        return false;
    }
    unsigned char signature[8];
    if (std::fread(signature, 1, 8, f.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
        error = "not a PNG file";
        return false;
    }
    PngJob job;
    if (!Decode(f.get(), job)) {
        error = job.error;
        return false;
    }
    out.width = static_cast<int>(job.width);
    out.height = static_cast<int>(job.height);
    out.rgba = std::move(job.pixels);
    return true;
}

bool WritePngFile(const std::string& file, int width, int height, const uint8_t* rgba,
                  const PngWriteOptions& options, std::string& error) {
    if (width <= 0 || height <= 0 || !rgba) {
        error = "nothing to write";
        return false;
    }
    File f(std::fopen(file.c_str(), "wb"));
    if (!f) {
        error = "cannot open " + file + " for writing";
        return false;
    }
    PngJob job;
    job.width = static_cast<png_uint_32>(width);
    job.height = static_cast<png_uint_32>(height);
    job.rows.resize(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        job.rows[size_t(y)] = const_cast<png_bytep>(rgba + size_t(y) * size_t(width) * 4);
    if (!Encode(f.get(), job, options)) {
        error = "cannot write " + file + ": " + job.error;
        return false;
    }
    if (std::fflush(f.get()) != 0 || std::ferror(f.get())) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace engine
