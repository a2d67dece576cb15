#pragma once
// A review sheet: every sprite shrunk into a grid cell over a checkerboard (not shipped).

#include <cstddef>
#include <map>

#include "Canvas.h"

namespace artgen {

class ContactSheet {
public:
    explicit ContactSheet(int cell = 176) : cell_(cell) {}
    /// Adds the sprite with its position in the job list (cells follow that order).
    void add(size_t index, const Canvas& image);
    Canvas render() const;

private:
    int cell_;
    std::map<size_t, Canvas> thumbs_;
};

}  // namespace artgen
