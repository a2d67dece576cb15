#include "Engine/Render/Backend/SoftTarget.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace engine {
namespace {

inline uint8_t Byte(float v) {
    return static_cast<uint8_t>(v <= 0 ? 0 : (v >= 1 ? 255 : v * 255.f + 0.5f));
}

// A quantity varying linearly over the triangle: value = c + dx * x + dy * y.
struct Plane {
    float c, dx, dy;
    float At(float x, float y) const { return c + dx * x + dy * y; }
};

Plane MakePlane(float x0, float y0, float v0, float x1, float y1, float v1, float x2, float y2,
                float v2) {
    float det = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    float dx = ((v1 - v0) * (y2 - y0) - (v2 - v0) * (y1 - y0)) / det;
    float dy = ((v2 - v0) * (x1 - x0) - (v1 - v0) * (x2 - x0)) / det;
    return {v0 - dx * x0 - dy * y0, dx, dy};
}

}  // namespace

SoftTarget::SoftTarget(int width, int height)
    : frame_(std::make_shared<Texture>(width, height, Color32{0, 0, 0, 255})) {}

void SoftTarget::Clear(Color c) {
    Color32 b = Color32::FromColor(c);
    uint8_t* p = frame_->MutableData();
    size_t n = size_t(frame_->width()) * frame_->height();
    for (size_t i = 0; i < n; ++i, p += 4) {
        p[0] = b.r;
        p[1] = b.g;
        p[2] = b.b;
        p[3] = 255;
    }
    frame_->MarkChanged();
}

std::shared_ptr<Texture> SoftTarget::Capture() const {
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
    if (mesh.vertices.size() < 3) return;
    DrawRows(mesh, *TextureFor(mesh), 0, height());
    frame_->MarkChanged();
}

void SoftTarget::DrawAll(const std::vector<Mesh>& meshes) {
    // Textures and mip levels are made here, before any thread reads them.
    std::vector<std::shared_ptr<const Texture>> textures;
    textures.reserve(meshes.size());
    for (const Mesh& m : meshes)
        textures.push_back(m.vertices.size() < 3 ? nullptr : TextureFor(m));
    auto band = [&](int rowBegin, int rowEnd) {
        for (size_t i = 0; i < meshes.size(); ++i)
            if (textures[i]) DrawRows(meshes[i], *textures[i], rowBegin, rowEnd);
    };
    const int H = height();
    unsigned threads = 1;
#ifndef __EMSCRIPTEN__
    // Each band is drawn by one thread in mesh order, so every pixel sees the same
    // sequence of blends as in one pass: the picture does not depend on the thread count.
    if (size_t(width()) * size_t(H) >= 256 * 256)
        threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
#endif
    if (threads <= 1) {
        band(0, H);
    } else {
        std::vector<std::thread> pool;
        const int rows = (H + static_cast<int>(threads) - 1) / static_cast<int>(threads);
        for (unsigned t = 1; t < threads; ++t) {
            int begin = static_cast<int>(t) * rows, end = std::min(H, begin + rows);
            if (begin < end) pool.emplace_back(band, begin, end);
        }
        band(0, std::min(H, rows));
        for (std::thread& t : pool) t.join();
    }
    frame_->MarkChanged();
}

void SoftTarget::DrawRows(const Mesh& mesh, const Texture& texture, int rowBegin, int rowEnd) {
    const Texture* tex = &texture;
    int W = width(), H = height();
    // Clip in row space (row 0 = top), as a half-open pixel box.
    int cx0 = 0, cy0 = std::max(0, rowBegin), cx1 = W, cy1 = std::min(H, rowEnd);
    if (cy1 <= cy0) return;
    if (mesh.clip) {
        const Rect& c = *mesh.clip;
        cx0 = std::max(cx0, static_cast<int>(std::lround(c.x)));
        cx1 = std::min(cx1, static_cast<int>(std::lround(c.xMax())));
        cy0 = std::max(cy0, static_cast<int>(std::lround(H - c.yMax())));
        cy1 = std::min(cy1, static_cast<int>(std::lround(H - c.y)));
        if (cx1 <= cx0 || cy1 <= cy0) return;
    }
    for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3)
        Triangle(mesh.vertices[i], mesh.vertices[i + 1], mesh.vertices[i + 2], *tex, mesh.blend,
                 cx0, cy0, cx1, cy1);
}

void SoftTarget::Triangle(const Vertex& va, const Vertex& vb, const Vertex& vc, const Texture& tex,
                          BlendMode blend, int cx0, int cy0, int cx1, int cy1) {
    const float H = static_cast<float>(height());
    // Row space coordinates (y down), pixel centres at +0.5.
    float x[3] = {va.position.x, vb.position.x, vc.position.x};
    float y[3] = {H - va.position.y, H - vb.position.y, H - vc.position.y};
    const Vertex* v[3] = {&va, &vb, &vc};
    float area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (std::fabs(area) < 1e-8f || !std::isfinite(area)) return;
    if (area < 0) {  // make the winding consistent so the edge tests share one sign
        std::swap(x[1], x[2]);
        std::swap(y[1], y[2]);
        std::swap(v[1], v[2]);
        area = -area;
    }
    int minX = std::max(cx0, static_cast<int>(std::floor(std::min({x[0], x[1], x[2]}))));
    int maxX = std::min(cx1 - 1, static_cast<int>(std::ceil(std::max({x[0], x[1], x[2]}))));
    int minY = std::max(cy0, static_cast<int>(std::floor(std::min({y[0], y[1], y[2]}))));
    int maxY = std::min(cy1 - 1, static_cast<int>(std::ceil(std::max({y[0], y[1], y[2]}))));
    if (minX > maxX || minY > maxY) return;

    // Edge i runs from vertex i to vertex i+1; a pixel is inside when every edge function is
    // positive, or zero on a top or left edge (so shared edges are drawn exactly once).
    struct Edge {
        float a, b, c;
        bool topLeft;
        float At(float px, float py) const { return a * px + b * py + c; }
    } e[3];
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3;
        // Positive inside for our winding (area > 0 in row space).
        e[i].a = y[i] - y[j];
        e[i].b = x[j] - x[i];
        e[i].c = x[i] * y[j] - x[j] * y[i];
        bool top = y[i] == y[j] && x[j] < x[i];
        bool left = y[j] < y[i];
        e[i].topLeft = top || left;
    }
    // Interpolated attributes: u, v, r, g, b, a.
    auto plane = [&](auto get) {
        return MakePlane(x[0], y[0], get(*v[0]), x[1], y[1], get(*v[1]), x[2], y[2], get(*v[2]));
    };
    Plane pu = plane([](const Vertex& q) { return q.uv.x; });
    Plane pv = plane([](const Vertex& q) { return q.uv.y; });
    Plane pr = plane([](const Vertex& q) { return q.color.r; });
    Plane pg = plane([](const Vertex& q) { return q.color.g; });
    Plane pb = plane([](const Vertex& q) { return q.color.b; });
    Plane pa = plane([](const Vertex& q) { return q.color.a; });

    const bool plain = tex.width() == 1 && tex.height() == 1;
    Color white = Color::white();
    if (plain) {
        const uint8_t* p = tex.data();
        white = {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
    }
    uint8_t* fb = frame_->MutableData();
    const int W = width();
    auto inside = [&](float fx, float fy) {
        for (const Edge& ed : e) {
            float w = ed.At(fx, fy);
            if (w < 0 || (w == 0 && !ed.topLeft)) return false;
        }
        return true;
    };
    for (int py = minY; py <= maxY; ++py) {
        float fy = py + 0.5f;
        // The row's span between the edges; only its end pixels need the exact edge test.
        float left = -1e30f, right = 1e30f;
        bool empty = false;
        for (const Edge& ed : e) {
            float rest = ed.b * fy + ed.c;
            if (ed.a > 0)
                left = std::max(left, -rest / ed.a);
            else if (ed.a < 0)
                right = std::min(right, -rest / ed.a);
            else if (rest < 0)
                empty = true;
        }
        if (empty || left > right + 1) continue;
        int xs = std::max(minX, static_cast<int>(std::floor(left - 0.5f)) - 1);
        int xe = std::min(maxX, static_cast<int>(std::ceil(right - 0.5f)) + 1);
        uint8_t* d = fb + (size_t(py) * W + xs) * 4;
        for (int px = xs; px <= xe; ++px, d += 4) {
            float fx = px + 0.5f;
            bool nearEnd = fx < left + 1.5f || fx > right - 1.5f;
            if (nearEnd && !inside(fx, fy)) continue;
            Color t = plain ? white : tex.Sample(pu.At(fx, fy), pv.At(fx, fy));
            float sa = t.a * pa.At(fx, fy);
            if (sa <= 0.5f / 255.f) continue;
            float sr = t.r * pr.At(fx, fy), sg = t.g * pg.At(fx, fy), sb = t.b * pb.At(fx, fy);
            if (blend == BlendMode::Additive) {
                d[0] = Byte(d[0] / 255.f + sr * sa);
                d[1] = Byte(d[1] / 255.f + sg * sa);
                d[2] = Byte(d[2] / 255.f + sb * sa);
            } else if (sa >= 1.f) {
                d[0] = Byte(sr);
                d[1] = Byte(sg);
                d[2] = Byte(sb);
                d[3] = 255;
            } else {
                float keep = (1 - sa) / 255.f;
                d[0] = Byte(sr * sa + d[0] * keep);
                d[1] = Byte(sg * sa + d[1] * keep);
                d[2] = Byte(sb * sa + d[2] * keep);
                d[3] = Byte(sa + d[3] * keep);
            }
        }
    }
}

}  // namespace engine
