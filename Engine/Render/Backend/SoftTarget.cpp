#include "Engine/Render/Backend/SoftTarget.h"

#include <cmath>

namespace engine {
namespace {

struct Rgba {
    float r, g, b, a;
};

// Texel fetch with the texture's wrap mode; (x, y) in row space (row 0 = top).
inline const uint8_t* Texel(const Texture& t, int x, int y, bool repeat) {
    int w = t.width(), h = t.height();
    if (repeat) {
        x %= w;
        if (x < 0) x += w;
        y %= h;
        if (y < 0) y += h;
    } else {
        x = x < 0 ? 0 : (x >= w ? w - 1 : x);
        y = y < 0 ? 0 : (y >= h ? h - 1 : y);
    }
    return t.data() + (size_t(y) * w + x) * 4;
}

inline Rgba SampleTexture(const Texture& t, float u, float v, bool bilinear, bool repeat) {
    // Row space: v = 1 is the top row.
    float fx = u * t.width(), fy = (1.f - v) * t.height();
    if (!bilinear) {
        const uint8_t* p =
            Texel(t, static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy)), repeat);
        return {p[0] * (1 / 255.f), p[1] * (1 / 255.f), p[2] * (1 / 255.f), p[3] * (1 / 255.f)};
    }
    fx -= 0.5f;
    fy -= 0.5f;
    float flx = std::floor(fx), fly = std::floor(fy);
    int x0 = static_cast<int>(flx), y0 = static_cast<int>(fly);
    float tx = fx - flx, ty = fy - fly;
    const uint8_t* p00 = Texel(t, x0, y0, repeat);
    const uint8_t* p10 = Texel(t, x0 + 1, y0, repeat);
    const uint8_t* p01 = Texel(t, x0, y0 + 1, repeat);
    const uint8_t* p11 = Texel(t, x0 + 1, y0 + 1, repeat);
    float w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty, w11 = tx * ty;
    // Weight colour by alpha so transparent texels do not bleed their colour into edges.
    float a00 = p00[3] * w00, a10 = p10[3] * w10, a01 = p01[3] * w01, a11 = p11[3] * w11;
    float a = a00 + a10 + a01 + a11;
    if (a <= 0) return {0, 0, 0, 0};
    float inv = 1.f / a;
    return {(p00[0] * a00 + p10[0] * a10 + p01[0] * a01 + p11[0] * a11) * inv * (1 / 255.f),
            (p00[1] * a00 + p10[1] * a10 + p01[1] * a01 + p11[1] * a11) * inv * (1 / 255.f),
            (p00[2] * a00 + p10[2] * a10 + p01[2] * a01 + p11[2] * a11) * inv * (1 / 255.f),
            a * (1 / 255.f)};
}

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

void SoftTarget::Draw(const Mesh& mesh) {
    if (mesh.vertices.size() < 3) return;
    std::shared_ptr<const Texture> tex = mesh.texture ? mesh.texture : Texture::White();
    if (int level = MipLevelFor(mesh, *tex); level > 0)
        if (auto mip = tex->MipLevel(level)) tex = mip;
    int W = width(), H = height();
    // Clip in row space (row 0 = top), as a half-open pixel box.
    int cx0 = 0, cy0 = 0, cx1 = W, cy1 = H;
    if (mesh.clip) {
        const Rect& c = *mesh.clip;
        cx0 = std::max(0, static_cast<int>(std::lround(c.x)));
        cx1 = std::min(W, static_cast<int>(std::lround(c.xMax())));
        cy0 = std::max(0, static_cast<int>(std::lround(H - c.yMax())));
        cy1 = std::min(H, static_cast<int>(std::lround(H - c.y)));
        if (cx1 <= cx0 || cy1 <= cy0) return;
    }
    for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3)
        Triangle(mesh.vertices[i], mesh.vertices[i + 1], mesh.vertices[i + 2], *tex, mesh.blend,
                 cx0, cy0, cx1, cy1);
    frame_->MarkChanged();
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

    const bool bilinear = tex.filter == FilterMode::Bilinear;
    const bool repeat = tex.wrap == WrapMode::Repeat;
    const bool plain = tex.width() == 1 && tex.height() == 1;
    Rgba white{1, 1, 1, 1};
    if (plain) {
        const uint8_t* p = tex.data();
        white = {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
    }
    uint8_t* fb = frame_->MutableData();
    const int W = width();
    for (int py = minY; py <= maxY; ++py) {
        float fy = py + 0.5f;
        for (int px = minX; px <= maxX; ++px) {
            float fx = px + 0.5f;
            bool inside = true;
            for (const Edge& ed : e) {
                float w = ed.At(fx, fy);
                if (w < 0 || (w == 0 && !ed.topLeft)) {
                    inside = false;
                    break;
                }
            }
            if (!inside) continue;
            Rgba t =
                plain ? white : SampleTexture(tex, pu.At(fx, fy), pv.At(fx, fy), bilinear, repeat);
            float sa = t.a * pa.At(fx, fy);
            if (sa <= 0.5f / 255.f) continue;
            float sr = t.r * pr.At(fx, fy), sg = t.g * pg.At(fx, fy), sb = t.b * pb.At(fx, fy);
            uint8_t* d = fb + (size_t(py) * W + px) * 4;
            float dr = d[0] / 255.f, dg = d[1] / 255.f, db = d[2] / 255.f, da = d[3] / 255.f;
            if (blend == BlendMode::Additive) {
                d[0] = Byte(dr + sr * sa);
                d[1] = Byte(dg + sg * sa);
                d[2] = Byte(db + sb * sa);
            } else {
                sa = std::min(sa, 1.f);
                d[0] = Byte(sr * sa + dr * (1 - sa));
                d[1] = Byte(sg * sa + dg * (1 - sa));
                d[2] = Byte(sb * sa + db * (1 - sa));
                d[3] = Byte(sa + da * (1 - sa));
            }
        }
    }
}

}  // namespace engine
