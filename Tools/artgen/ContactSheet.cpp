/*
 * Collects thumbnails scaled to fit a cell and lays them out centred on a checkerboard that shows
 * where a sprite is transparent. The sorted map decides the cell order, so images may be added in
 * any order.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>

namespace artgen {

void ContactSheet::add(size_t index, const Canvas& image) {
    int inner = cell_ - 12;
    // The tighter side sets the scale, with enlargement capped at 4: a 150 x 142 image in a 176
    // cell has 164 to fill and becomes 164 x 155.
    float k = std::min(4.0f, std::min(float(inner) / image.width(), float(inner) / image.height()));
    int w = std::max(1, int(std::lround(image.width() * k)));
    int h = std::max(1, int(std::lround(image.height() * k)));
    thumbs_[index] = image.resized(w, h);
}

Canvas ContactSheet::render() const {
    int n = int(thumbs_.size());
    // Ten thumbnails give ceil(3.74) = 4 columns and 3 rows.
    int cols = std::max(1, int(std::ceil(std::sqrt(n * 1.4))));
    int rows = (n + cols - 1) / cols;
    Canvas sheet(cols * cell_, std::max(1, rows) * cell_);
    sheet.clear(hex(0x3A3A40));
    int i = 0;
    for (const auto& [index, thumb] : thumbs_) {
        int cx = (i % cols) * cell_, cy = (i / cols) * cell_;
        for (int y = 4; y < cell_ - 4; ++y)
            for (int x = 4; x < cell_ - 4; ++x) {
                bool light = ((x / 12) + (y / 12)) % 2 == 0;
                sheet.at(cx + x, cy + y) =
                    light ? Px{0.86f, 0.86f, 0.86f, 1} : Px{0.7f, 0.7f, 0.7f, 1};
            }
        sheet.draw(thumb, cx + (cell_ - thumb.width()) / 2, cy + (cell_ - thumb.height()) / 2);
        ++i;
    }
    return sheet;
}

}  // namespace artgen
