#pragma once
// Base of loaded resources (sprites, clips, templates, text...). Assets are shared,
// immutable after loading, and remember the resource path they came from.

#include <string>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    /// Path without extension under a Resources folder, e.g. "Sprites/UI/button".
    std::string resourcePath;
    /// Whether the resource store keeps it for the next Load of its path. Big assets that
    /// are used one at a time (music) say no: they live while something holds them and
    /// load again when asked again.
    virtual bool KeptByCache() const { return true; }
    /// Last part of the path, like an asset's name.
    std::string name() const {
        auto slash = resourcePath.rfind('/');
        return slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
    }
};

/// A text asset: the file's whole contents.
class TextAsset : public Asset {
public:
    std::string text;
};

}  // namespace engine
