#pragma once
// What drawables hand to the renderer each frame: textured quads (or triangle lists) already
// placed in SCREEN pixels (origin bottom-left, y up), with a colour, an optional material and
// a blend mode. The renderer sorts them, runs material effects and gives them to a backend.

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Texture.h"

namespace engine {

/// One corner of a custom triangle: screen pixels, texture coordinates (0..1, bottom-left
/// origin) and a colour multiplied with the texture.
struct Vertex {
    Vector2 position;
    Vector2 uv;
    Color color = Color::white();
};

struct DrawItem {
    /// The picture; null draws plain colour (a white texture).
    std::shared_ptr<Texture> texture;
    /// The quad's corners in screen pixels, in the order bottom-left, top-left, top-right,
    /// bottom-right of the picture (rotated quads keep this order).
    std::array<Vector2, 4> corners{};
    /// The part of the texture stretched over the quad, normalised, bottom-left origin.
    Rect uv{0, 0, 1, 1};
    /// Multiplied with every texel (and with the material's "_Color").
    Color color = Color::white();
    /// Optional drawing effect and its properties (see Material.h).
    std::shared_ptr<Material> material;
    /// Used unless the material asks for another blend.
    BlendMode blend = BlendMode::Alpha;
    /// Where the quad lies in the space the material's position properties use ("_Center",
    /// "_SliderX"...): the rectangle spanned from the bottom-left to the top-right corner.
    /// A UI image passes its rect in canvas-local units; unset means screen pixels.
    std::optional<Rect> effectRect;
    /// Only pixels inside this screen rectangle are drawn (UI masks); unset draws anywhere.
    std::optional<Rect> clip;
    /// A custom mesh: three vertices per triangle. When not empty it is drawn instead of the
    /// quad (corners and uv are then ignored; material effects that reshape the quad apply
    /// only to quads).
    std::vector<Vertex> triangles;

    /// Sets the corners to an axis-aligned screen rectangle.
    void SetRect(const Rect& screen) {
        corners = {Vector2{screen.x, screen.y}, Vector2{screen.x, screen.yMax()},
                   Vector2{screen.xMax(), screen.yMax()}, Vector2{screen.xMax(), screen.y}};
    }
};

/// Where an item sorts. World items draw first, ordered by sorting layer, then order in
/// layer, then depth (larger z is farther, drawn first); screen-space canvases draw over the
/// world, ordered by canvas sort order, and within one canvas in the order submitted. World
/// items on the "Overlay" sorting layer (touch marks) draw last, over every canvas, sorted
/// as world items. Equal keys keep submission order.
struct SortKey {
    enum class Space { World = 0, Screen = 1, Overlay = 2 } space = Space::World;
    int layer = 0;         // world and overlay: sorting layer index; screen: canvas sort order
    int order = 0;         // world and overlay: order in layer
    float depth = 0;       // world and overlay: z (greater is farther)
    int64_t group = 0;     // set by the renderer: which drawable submitted (keeps canvases apart)
    int64_t sequence = 0;  // set by the renderer: submission order
};

/// The list one frame's drawables fill. Kept from frame to frame by its owner: its entries
/// (with their triangle buffers) are reused, so a steady frame fills it without allocating.
class DrawList {
public:
    /// Adds a world item (sprites, particles, lights, world-space canvases).
    DrawItem& AddWorld(int sortingLayer, int sortingOrder, float depth);
    /// Adds an item of a screen-space canvas with sort order `canvasSortOrder`. Submit a
    /// canvas's items in hierarchy order (parent before children, earlier siblings first):
    /// later items draw over earlier ones.
    DrawItem& AddScreen(int canvasSortOrder);

    struct Entry {
        SortKey key;
        DrawItem item;
    };
    /// Renderer: marks which drawable submits the next items.
    void BeginGroup(int64_t group) { group_ = group; }
    /// Sorts into drawing order (stable: equal keys keep submission order).
    void Sort();
    std::span<const Entry> Entries() const { return {entries_.data(), size_}; }
    std::span<Entry> Entries() { return {entries_.data(), size_}; }
    /// Empties the list (its entries drop their textures and materials, keep their buffers).
    void Clear();
    size_t Size() const { return size_; }

private:
    DrawItem& Add(SortKey key);
    std::vector<Entry> entries_;  // the first size_ are this frame's; the rest are spare
    size_t size_ = 0;
    std::vector<std::vector<Vertex>> triangleBuffers_;  // by submission place, between frames
    int64_t group_ = 0;
};

}  // namespace engine
