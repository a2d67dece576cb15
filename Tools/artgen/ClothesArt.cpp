// Laundry sprites for the world: each piece dry and wet (same size, so a swap does not
// move the drying check points), and the clothes peg.

#include "ArtKit.h"
#include "Clothes.h"

namespace artgen {
namespace {

Sprite clothSprite(ClothKind kind, bool wet) {
    V2 size = clothSize(kind);
    Canvas c(int(size.x), int(size.y));
    Painter p(c);
    drawCloth(p, kind, wet);
    return finish(std::move(c), pivotAtPixel(c, size * 0.5f), 0.03f, 0.015f, 31);
}

Sprite pegSprite() {
    Canvas c(28, 56);
    Painter p(c);
    drawPeg(p);
    return finish(std::move(c), pivotAtPixel(c, {14, 28}), 0.02f, 0.01f);
}

}  // namespace

void addClothes(JobList& jobs) {
    for (ClothKind k : {ClothKind::Shirt, ClothKind::Trousers, ClothKind::Sock, ClothKind::Towel,
                        ClothKind::Dress}) {
        std::string base = std::string("Sprites/World/") + clothName(k);
        jobs.push_back({base + "_wet", [=] { return clothSprite(k, true); }});
        jobs.push_back({base + "_dry", [=] { return clothSprite(k, false); }});
    }
    jobs.push_back({"Sprites/World/clothes_peg", pegSprite});
}

}  // namespace artgen
