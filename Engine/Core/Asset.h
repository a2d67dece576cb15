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
