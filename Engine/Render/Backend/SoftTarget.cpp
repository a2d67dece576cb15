#include "Engine/Render/Backend/SoftTarget.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "Engine/Render/Backend/BandWorkers.h"
#include "Engine/Render/Backend/SoftRaster.h"

namespace engine {

SoftTarget::SoftTarget(int width, int height)
    : frame_(std::make_shared<Texture>(width, height, Color32{0, 0, 0, 255})) {}

SoftTarget::~SoftTarget() = default;

void SoftTarget::Clear(Color c) {
    // Filled when the frame is drawn, by the threads that draw each band.
    Color32 b = Color32::FromColor(c);
    b.a = 255;
    pendingClear_ = b;
    frame_->MarkChanged();
}

void SoftTarget::FillRows(int rowBegin, int rowEnd) const {
    const Color32 b = *pendingClear_;
    uint8_t* p = frame_->MutableData() + size_t(rowBegin) * frame_->width() * 4;
    const size_t n = size_t(rowEnd - rowBegin) * frame_->width();
    for (size_t i = 0; i < n; ++i, p += 4) {
        p[0] = b.r;
        p[1] = b.g;
        p[2] = b.b;
        p[3] = b.a;
    }
}

void SoftTarget::ApplyClear() const {
    if (!pendingClear_) return;
    FillRows(0, frame_->height());
    pendingClear_.reset();
}

const Texture& SoftTarget::frame() const {
    ApplyClear();
    return *frame_;
}

std::shared_ptr<Texture> SoftTarget::Capture() const {
    ApplyClear();
    auto copy = std::make_shared<Texture>(frame_->width(), frame_->height());
    copy->SetData(std::vector<uint8_t>(
        frame_->data(), frame_->data() + size_t(frame_->width()) * frame_->height() * 4));
    return copy;
}

std::shared_ptr<const Texture> SoftTarget::TextureFor(const Mesh& mesh) {
    std::shared_ptr<const Texture> tex = mesh.texture ? mesh.texture : Texture::White();
    if (int level = MipLevelFor(mesh, *tex); level > 0)
        if (auto mip = tex->MipLevel(level)) tex = mip;
    return tex;
}

void SoftTarget::Draw(const Mesh& mesh) {
    ApplyClear();
    if (mesh.vertices.size() < 3) return;
    DrawRows(mesh, *TextureFor(mesh), 0, height());
    frame_->MarkChanged();
}

void SoftTarget::DrawAll(const std::vector<Mesh>& meshes) {
    // Textures, mip levels and each mesh's rows are found here, before any thread reads them.
    const int H = height();
    textures_.clear();
    rows_.clear();
    for (const Mesh& m : meshes) {
        textures_.push_back(m.vertices.size() < 3 ? nullptr : TextureFor(m));
        float top = 1e30f, bottom = -1e30f;
        for (const Vertex& v : m.vertices) {
            top = std::min(top, H - v.position.y);
            bottom = std::max(bottom, H - v.position.y);
        }
        // Rows the mesh may touch (triangles with corners that are not numbers draw nothing).
        const float lo = -1.f, hi = H + 1.f;
        if (top > bottom)
            rows_.push_back({0, H});
        else
            rows_.push_back({static_cast<int>(std::floor(std::clamp(top, lo, hi))) - 1,
                             static_cast<int>(std::ceil(std::clamp(bottom, lo, hi))) + 1});
    }
    // Each band is drawn by one thread in mesh order, so every pixel sees the same sequence
    // of blends as in one pass: the picture does not depend on the thread count. Bands are
    // smaller than a thread's share so that threads finishing early take more.
    const size_t pixels = size_t(width()) * size_t(H);
    if (!workers_ && pixels >= 256 * 256)
        workers_ =
            std::make_unique<BandWorkers>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    const int threads = workers_ ? static_cast<int>(workers_->threads()) : 1;
    const int bandRows = threads <= 1 ? H : std::max(16, (H + threads * 4 - 1) / (threads * 4));
    const size_t bands = size_t((H + bandRows - 1) / bandRows);
    auto band = [&](size_t b) {
        const int rowBegin = static_cast<int>(b) * bandRows;
        const int rowEnd = std::min(H, rowBegin + bandRows);
        if (pendingClear_) FillRows(rowBegin, rowEnd);
        for (size_t i = 0; i < meshes.size(); ++i)
            if (textures_[i] && rows_[i].first < rowEnd && rows_[i].second >= rowBegin)
                DrawRows(meshes[i], *textures_[i], rowBegin, rowEnd);
    };
    if (workers_)
        workers_->Run(bands, band);
    else
        for (size_t b = 0; b < bands; ++b) band(b);
    pendingClear_.reset();
    textures_.clear();  // the frame holds no textures alive
    frame_->MarkChanged();
}

void SoftTarget::DrawRows(const Mesh& mesh, const Texture& tex, int rowBegin, int rowEnd) {
    int W = width(), H = height();
    // Clip in row space (row 0 = top), as a half-open pixel box.
    PixelBox box{0, std::max(0, rowBegin), W, std::min(H, rowEnd)};
    if (box.y1 <= box.y0) return;
    if (mesh.clip) {
        const Rect& c = *mesh.clip;
        box.x0 = std::max(box.x0, static_cast<int>(std::lround(c.x)));
        box.x1 = std::min(box.x1, static_cast<int>(std::lround(c.xMax())));
        box.y0 = std::max(box.y0, static_cast<int>(std::lround(H - c.yMax())));
        box.y1 = std::min(box.y1, static_cast<int>(std::lround(H - c.y)));
        if (box.x1 <= box.x0 || box.y1 <= box.y0) return;
    }
    RasterFrame frame{frame_->MutableData(), W, H};
    for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3)
        RasterTriangle(mesh.vertices[i], mesh.vertices[i + 1], mesh.vertices[i + 2], tex,
                       mesh.blend, box, frame);
}

}  // namespace engine
