// Compares pictures for the window tests.
//   png_compare same A.png B.png   exit 0 when both have one size and look alike
//   png_compare size A.png WxH     exit 0 when A has that size
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "Engine/Render/Texture.h"

using engine::Color32;
using engine::Texture;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: png_compare same A B | png_compare size A WxH\n";
        return 2;
    }
    std::string mode = argv[1];
    auto a = Texture::LoadFile(argv[2]);
    if (!a) {
        std::cerr << "cannot read " << argv[2] << '\n';
        return 2;
    }
    if (mode == "size") {
        int w = 0, h = 0;
        std::sscanf(argv[3], "%dx%d", &w, &h);
        std::cout << argv[2] << ": " << a->width() << "x" << a->height() << '\n';
        return a->width() == w && a->height() == h ? 0 : 1;
    }
    auto b = Texture::LoadFile(argv[3]);
    if (!b) {
        std::cerr << "cannot read " << argv[3] << '\n';
        return 2;
    }
    if (a->width() != b->width() || a->height() != b->height()) {
        std::cout << "sizes differ: " << a->width() << "x" << a->height() << " and " << b->width()
                  << "x" << b->height() << '\n';
        return 1;
    }
    double sum = 0;
    long far = 0;
    for (int y = 0; y < a->height(); ++y)
        for (int x = 0; x < a->width(); ++x) {
            Color32 p = a->GetPixel(x, y), q = b->GetPixel(x, y);
            int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            sum += d;
            if (d > 64) ++far;
        }
    double n = double(a->width()) * a->height();
    double mean = sum / n, farShare = far / n;
    std::cout << "mean difference " << mean << " of 255, " << farShare * 100
              << " % of pixels far off\n";
    // The GPU samples and rounds a little differently: a small even difference is fine,
    // a missing ground or line is not.
    return mean < 6 && farShare < 0.02 ? 0 : 1;
}
