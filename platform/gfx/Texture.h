#pragma once
// An image on the GPU. Made from a pixmap (or a PNG file) with a filter and mipmap choice.
//
// A texture can also be *detached*: it has a size but no GPU object, so that code drawing
// through the sprite batch runs headless over the recording backend (scene-graph tests).
// The batch tells textures apart by identity (their address), never by GL name.

#include "platform/core/Files.h"
#include "platform/gfx/Pixmap.h"

#include <string>

namespace platform::gfx {

enum class TextureFilter {
    Nearest,
    Linear,
    MipMapNearestNearest, // minifying only: nearest texel of the nearest mipmap
    MipMapLinearNearest,
    MipMapNearestLinear,
    MipMapLinearLinear,   // trilinear
};

enum class TextureWrap { ClampToEdge, Repeat, MirroredRepeat };

struct TextureParams {
    TextureFilter minFilter = TextureFilter::Nearest;
    TextureFilter magFilter = TextureFilter::Nearest;
    TextureWrap wrapU = TextureWrap::ClampToEdge;
    TextureWrap wrapV = TextureWrap::ClampToEdge;
    // Builds the mipmap chain; implied by a mipmap minifying filter.
    bool genMipMaps = false;

    static constexpr TextureParams linear() {
        return {TextureFilter::Linear, TextureFilter::Linear, TextureWrap::ClampToEdge, TextureWrap::ClampToEdge, false};
    }
};

class Texture {
public:
    // Uploads the pixmap; needs a current OpenGL context.
    explicit Texture(const Pixmap& pixmap, TextureParams params = {}, std::string name = {});
    // Loads a PNG and uploads it. A bad file throws platform::Error naming it.
    static Texture load(const FileHandle& file, TextureParams params = {});
    // A texture with a size and no GPU object, for headless drawing.
    static Texture detached(int width, int height, std::string name = {});

    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    int width() const { return width_; }
    int height() const { return height_; }
    // The GL texture name; 0 for a detached texture.
    unsigned glHandle() const { return handle_; }
    bool isDetached() const { return handle_ == 0; }
    const TextureParams& params() const { return params_; }
    // The file it came from, or the name it was given.
    const std::string& name() const { return name_; }

    // Changes the filters (and builds mipmaps if a mipmap filter needs them).
    void setFilter(TextureFilter minFilter, TextureFilter magFilter);
    void setWrap(TextureWrap u, TextureWrap v);
    // Replaces the pixels of a part of the texture (the pixmap must fit at (x, y)).
    void draw(const Pixmap& pixmap, int x, int y);
    // Bytes on the GPU (with mipmaps), for budgets and the log.
    std::size_t gpuBytes() const;

private:
    Texture() = default;
    void applyParams();

    unsigned handle_ = 0;
    int width_ = 0;
    int height_ = 0;
    TextureParams params_;
    bool hasMipMaps_ = false;
    std::string name_;
};

} // namespace platform::gfx
