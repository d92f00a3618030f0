#pragma once
// An image on the GPU. Made from a pixmap (or a PNG file) with a filter and mipmap choice.
//
// A texture can also be *detached*: it has a size but no GPU object, so that code drawing
// through the sprite batch runs headless over the recording backend (scene-graph tests).
//
// A texture made `onFirstUse` knows its file and size but reads and uploads the image only when
// it is first bound for drawing (or drawn into): atlas pages of screens not shown yet cost no
// memory. Its header is read at once, so a missing file or a wrong size is still an error where
// the texture is made; an image that turns out undecodable throws platform::Error naming the file
// from the draw that first needs it.
// Such a texture's image can also be decoded ahead, off the frame thread (`decodeAhead`): its
// first draw then only uploads the pixels, or waits for a decoding under way, or decodes them
// itself when the job has not started yet (which then does nothing).
// An image file of grey and alpha only (as the font baker writes its pages) stays two bytes a
// texel on the GPU, sampled as the same RGBA its pixels stand for: half the memory of RGBA.
// The batch tells textures apart by identity (their address), never by GL name.

#include "platform/core/Files.h"
#include "platform/gfx/Pixmap.h"

#include <cstdint>
#include <functional>
#include <memory>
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
    // The image of `file`, which must be `width` x `height`, uploaded when first needed (see above).
    static Texture onFirstUse(const FileHandle& file, int width, int height, TextureParams params = {});

    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    int width() const { return width_; }
    int height() const { return height_; }
    // The GL texture name (uploading a texture made `onFirstUse`); 0 for a detached texture.
    // Asked for every draw: the texture counts as drawn in the current round (TextureMemory.h).
    unsigned glHandle() const;
    bool isDetached() const { return handle_ == 0 && !deferred_; }
    // Whether its image is on the GPU yet: false only for a detached texture and for one made
    // `onFirstUse` that nothing has drawn yet.
    bool isUploaded() const { return handle_ != 0; }
    // Whether it was drawn in round `round` or a later one.
    bool drawnSince(std::uint64_t round) const { return drawnInRound_ >= round; }
    const TextureParams& params() const { return params_; }
    // The file it came from, or the name it was given.
    const std::string& name() const { return name_; }

    // Changes the filters (and builds mipmaps if a mipmap filter needs them).
    void setFilter(TextureFilter minFilter, TextureFilter magFilter);
    void setWrap(TextureWrap u, TextureWrap v);
    // How it holds its pixels on the GPU: GREY_ALPHA only for an image file of grey and alpha.
    PixelLayout layout() const { return layout_; }
    // Replaces the pixels of a part of the texture (the pixmap must fit at (x, y)); a GREY_ALPHA
    // texture takes the pixmap's red as its grey.
    void draw(const Pixmap& pixmap, int x, int y);
    // Bytes on the GPU (with mipmaps), for budgets and the log.
    std::size_t gpuBytes() const;

    // The job that decodes the image of a texture made `onFirstUse` ahead of its first draw, to
    // run once on any thread (it touches neither GL nor the texture, which may go meanwhile);
    // none when the image is uploaded, is being decoded ahead already, or nothing needs it.
    std::function<void()> decodeAhead() const;
    // Whether its image was decoded ahead (or is being) and waits for its first draw.
    bool isDecodingAhead() const { return ahead_ != nullptr; }
    // Forgets an image decoded ahead that no draw has taken (its job, if not started, does nothing).
    void dropDecodedAhead() const;

private:
    struct Ahead;
    Texture() = default;
    void create(const std::uint8_t* pixels);
    void applyParams();
    void uploadDeferred() const;

    // Mutable for the upload on first use, which changes no observable property but `isUploaded`.
    mutable unsigned handle_ = 0;
    mutable std::unique_ptr<FileHandle> deferred_;
    mutable std::shared_ptr<Ahead> ahead_;
    int width_ = 0;
    int height_ = 0;
    TextureParams params_;
    mutable PixelLayout layout_ = PixelLayout::RGBA;
    mutable std::uint64_t drawnInRound_ = 0;
    bool hasMipMaps_ = false;
    std::string name_;
};

} // namespace platform::gfx
