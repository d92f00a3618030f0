#include "platform/gfx/Texture.h"

#include "platform/core/Error.h"
#include "platform/core/LoadStages.h"
#include "platform/gfx/ImageBands.h"
#include "platform/gfx/TextureMemory.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::gfx {

namespace {

bool isMipMap(TextureFilter f) {
    return f != TextureFilter::Nearest && f != TextureFilter::Linear;
}

GLint glFilter(TextureFilter f) {
    switch (f) {
    case TextureFilter::Nearest: return GL_NEAREST;
    case TextureFilter::Linear: return GL_LINEAR;
    case TextureFilter::MipMapNearestNearest: return GL_NEAREST_MIPMAP_NEAREST;
    case TextureFilter::MipMapLinearNearest: return GL_LINEAR_MIPMAP_NEAREST;
    case TextureFilter::MipMapNearestLinear: return GL_NEAREST_MIPMAP_LINEAR;
    case TextureFilter::MipMapLinearLinear: return GL_LINEAR_MIPMAP_LINEAR;
    }
    return GL_NEAREST;
}

// Magnification has no mipmaps: the nearest sensible filter stands in.
GLint glMagFilter(TextureFilter f) {
    switch (f) {
    case TextureFilter::Nearest:
    case TextureFilter::MipMapNearestNearest:
    case TextureFilter::MipMapNearestLinear: return GL_NEAREST;
    default: return GL_LINEAR;
    }
}

GLint glWrap(TextureWrap w) {
    switch (w) {
    case TextureWrap::ClampToEdge: return GL_CLAMP_TO_EDGE;
    case TextureWrap::Repeat: return GL_REPEAT;
    case TextureWrap::MirroredRepeat: return GL_MIRRORED_REPEAT;
    }
    return GL_CLAMP_TO_EDGE;
}

void checkSize(const std::string& name, int w, int h, int width, int height) {
    if (w != width || h != height)
        throw Error(name, "image is " + std::to_string(w) + "x" + std::to_string(h) + ", expected " +
                              std::to_string(width) + "x" + std::to_string(height));
}

// What a texture keeps of each pixel: all four channels, or a grey and an alpha that sampling
// spreads back over red, green and blue.
GLint internalFormat(PixelLayout layout) { return layout == PixelLayout::GREY_ALPHA ? GL_RG8 : GL_RGBA8; }
GLenum pixelFormat(PixelLayout layout) { return layout == PixelLayout::GREY_ALPHA ? GL_RG : GL_RGBA; }

void applySwizzle(PixelLayout layout) {
    if (layout != PixelLayout::GREY_ALPHA) return;
    const GLint swizzle[] = {GL_RED, GL_RED, GL_RED, GL_GREEN};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
}

// An image larger than the device's largest texture is refused, naming it.
void checkDeviceSize(const std::string& name, int width, int height) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width > maxSize || height > maxSize)
        throw Error(name, "image " + std::to_string(width) + "x" + std::to_string(height) +
                              " exceeds the largest texture of this device (" + std::to_string(maxSize) + ")");
}

// A bound GPU object of `width` x `height` texels laid out as `layout`, its pixels still to come;
// `handle` is set as soon as it exists, so that a failure later can delete it.
void makeImageTexture(const std::string& name, int width, int height, PixelLayout layout, unsigned& handle) {
    const LoadStageTimer timing(LoadStage::TextureUpload);
    checkDeviceSize(name, width, height);
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat(layout), width, height, 0, pixelFormat(layout), GL_UNSIGNED_BYTE,
                 nullptr);
    applySwizzle(layout);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

// A GPU object of an image file that must be `width` x `height`, decoded into it band by band:
// the driver's copy is the only whole one. A file of grey and alpha stays two bytes a texel. A
// file that breaks off halfway leaves no half-drawn texture behind. Returns its GL name and how
// it holds its pixels.
std::pair<unsigned, PixelLayout> uploadImageFile(std::span<const unsigned char> bytes, const std::string& name,
                                                 int width, int height) {
    unsigned handle = 0;
    PixelLayout layout = PixelLayout::RGBA;
    try {
        decodeImageBandsKeepingGrey(
            bytes, name,
            [&](int w, int h, PixelLayout decoded) {
                checkSize(name, w, h, width, height);
                layout = decoded;
                makeImageTexture(name, width, height, layout, handle);
            },
            [&](int first, int rows, const std::uint8_t* pixels) {
                const LoadStageTimer timing(LoadStage::TextureUpload);
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, width, rows, pixelFormat(layout), GL_UNSIGNED_BYTE, pixels);
            });
    } catch (...) {
        if (handle) glDeleteTextures(1, &handle);
        throw;
    }
    return {handle, layout};
}

// The GPU object of pixels decoded ahead, and how it holds them.
unsigned uploadDecodedPixels(const std::vector<std::uint8_t>& pixels, PixelLayout layout, const std::string& name,
                             int width, int height) {
    unsigned handle = 0;
    try {
        makeImageTexture(name, width, height, layout, handle);
        const LoadStageTimer timing(LoadStage::TextureUpload);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, pixelFormat(layout), GL_UNSIGNED_BYTE, pixels.data());
    } catch (...) {
        if (handle) glDeleteTextures(1, &handle);
        throw;
    }
    return handle;
}

std::size_t levelBytes(int w, int h, PixelLayout layout) {
    return static_cast<std::size_t>(w) * h * static_cast<std::size_t>(bytesPerPixel(layout));
}

// The textures made on first use whose image their file still holds, with that file. Kept here
// rather than in each texture: moves and destruction keep it up to date. Atlases are made on
// the loader's thread, so it is guarded.
struct Reloadable {
    std::mutex mutex;
    std::unordered_map<Texture*, FileHandle> files;

    void add(Texture* t, const FileHandle& file) {
        const std::lock_guard lock(mutex);
        files.insert_or_assign(t, file);
    }
    void remove(Texture* t) {
        const std::lock_guard lock(mutex);
        files.erase(t);
    }
    void moved(Texture* from, Texture* to) {
        const std::lock_guard lock(mutex);
        files.erase(to);
        const auto found = files.find(from);
        if (found == files.end()) return;
        FileHandle file = std::move(found->second);
        files.erase(found);
        files.insert_or_assign(to, std::move(file));
    }
};

// Never destroyed: textures of static lifetime may outlive any static of this file.
Reloadable& reloadable() {
    static Reloadable* registry = new Reloadable;
    return *registry;
}

// The round of drawing under way; the frame thread alone draws and starts rounds.
std::uint64_t currentRound = 1;

std::size_t releaseUploads(std::uint64_t notDrawnSince) {
    std::vector<std::pair<Texture*, FileHandle>> uploaded;
    {
        Reloadable& r = reloadable();
        const std::lock_guard lock(r.mutex);
        for (const auto& [texture, file] : r.files)
            if (texture->isUploaded() && !texture->drawnSince(notDrawnSince)) uploaded.emplace_back(texture, file);
    }
    std::size_t freed = 0;
    for (auto& [texture, file] : uploaded) {
        const std::size_t bytes = texture->gpuBytes();
        try {
            // A fresh texture of the same file in its place: the GPU object goes, the address stays.
            *texture = Texture::onFirstUse(file, texture->width(), texture->height(), texture->params());
            freed += bytes;
        } catch (const Error&) {
            // Its file is gone or changed since: the texture keeps the image it has.
        }
    }
    if (freed > 0) returnFreedMemory();
    return freed;
}

} // namespace

// An image decoded off the frame thread for its texture's first draw. The job and the texture
// share it; whichever comes first decides who decodes.
struct Texture::Ahead {
    enum class State { QUEUED, DECODING, DECODED, TAKEN };
    std::mutex mutex;
    std::condition_variable decoded;
    State state = State::QUEUED;
    PixelLayout layout = PixelLayout::RGBA;
    std::vector<std::uint8_t> pixels;
    std::optional<Error> failure;
};

std::function<void()> Texture::decodeAhead() const {
    if (!deferred_ || ahead_) return {};
    auto ahead = std::make_shared<Ahead>();
    ahead_ = ahead;
    return [ahead, file = *deferred_, name = name_, width = width_, height = height_] {
        {
            const std::lock_guard lock(ahead->mutex);
            if (ahead->state != Ahead::State::QUEUED) return;
            ahead->state = Ahead::State::DECODING;
        }
        std::vector<std::uint8_t> pixels;
        PixelLayout layout = PixelLayout::RGBA;
        std::optional<Error> failure;
        try {
            std::size_t rowBytes = 0;
            decodeImageBandsKeepingGrey(
                file.readBytes(), name,
                [&](int w, int h, PixelLayout decoded) {
                    checkSize(name, w, h, width, height);
                    layout = decoded;
                    rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel(layout));
                    pixels.resize(rowBytes * static_cast<std::size_t>(height));
                },
                [&](int first, int rows, const std::uint8_t* band) {
                    std::memcpy(pixels.data() + static_cast<std::size_t>(first) * rowBytes, band,
                                static_cast<std::size_t>(rows) * rowBytes);
                });
        } catch (const Error& e) {
            failure = e;
            pixels = {};
        } catch (const std::exception& e) {
            failure = Error(name, e.what());
            pixels = {};
        }
        {
            const std::lock_guard lock(ahead->mutex);
            ahead->pixels = std::move(pixels);
            ahead->layout = layout;
            ahead->failure = std::move(failure);
            ahead->state = Ahead::State::DECODED;
        }
        ahead->decoded.notify_all();
    };
}

void Texture::dropDecodedAhead() const {
    const std::shared_ptr<Ahead> ahead = std::move(ahead_);
    if (!ahead) return;
    const std::lock_guard lock(ahead->mutex);
    ahead->state = Ahead::State::TAKEN;
    ahead->pixels = {};
}

std::size_t dropImagesDecodedAhead() {
    std::vector<Texture*> waiting;
    {
        Reloadable& r = reloadable();
        const std::lock_guard lock(r.mutex);
        for (const auto& [texture, file] : r.files)
            if (texture->isDecodingAhead()) waiting.push_back(texture);
    }
    for (Texture* texture : waiting) texture->dropDecodedAhead();
    if (!waiting.empty()) returnFreedMemory();
    return waiting.size();
}

std::size_t releaseTextureUploads() { return releaseUploads(std::numeric_limits<std::uint64_t>::max()); }

std::uint64_t startTextureRound() { return ++currentRound; }

std::size_t releaseTextureUploadsNotDrawnSince(std::uint64_t round) { return releaseUploads(round); }

unsigned Texture::glHandle() const {
    if (deferred_) uploadDeferred();
    drawnInRound_ = currentRound;
    return handle_;
}

Texture::Texture(const Pixmap& pixmap, TextureParams params, std::string name)
    : width_(pixmap.width()), height_(pixmap.height()), params_(params), name_(std::move(name)) {
    if (pixmap.empty()) throw Error(name_, "cannot make a texture of an empty image");
    create(pixmap.pixels().data());
}

void Texture::create(const std::uint8_t* pixels) {
    const LoadStageTimer timing(LoadStage::TextureUpload);
    checkDeviceSize(name_, width_, height_);
    glGenTextures(1, &handle_);
    glBindTexture(GL_TEXTURE_2D, handle_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    applyParams();
}

Texture Texture::onFirstUse(const FileHandle& file, int width, int height, TextureParams params) {
    const auto [w, h] = Pixmap::readSize(file);
    checkSize(file.pathString(), w, h, width, height);
    Texture t;
    t.width_ = width;
    t.height_ = height;
    t.params_ = params;
    t.name_ = file.pathString();
    t.deferred_ = std::make_unique<FileHandle>(file);
    reloadable().add(&t, file);
    return t;
}

void Texture::uploadDeferred() const {
    // Taken first: a file that fails to decode is reported once, not at every draw.
    const std::unique_ptr<FileHandle> file = std::move(deferred_);
    std::optional<std::vector<std::uint8_t>> decoded;
    if (const std::shared_ptr<Ahead> ahead = std::move(ahead_)) {
        std::unique_lock lock(ahead->mutex);
        // A job not started yet is left with nothing to do: the image is decoded here.
        if (ahead->state != Ahead::State::QUEUED) {
            ahead->decoded.wait(lock, [&] { return ahead->state == Ahead::State::DECODED; });
            if (ahead->failure) {
                ahead->state = Ahead::State::TAKEN;
                throw *ahead->failure;
            }
            decoded = std::move(ahead->pixels);
            layout_ = ahead->layout;
        }
        ahead->state = Ahead::State::TAKEN;
    }
    if (decoded) {
        handle_ = uploadDecodedPixels(*decoded, layout_, name_, width_, height_);
        decoded.reset();
    } else {
        std::tie(handle_, layout_) = uploadImageFile(file->readBytes(), name_, width_, height_);
    }
    const_cast<Texture&>(*this).applyParams();
    // The file's bytes are freed by now; the driver holds the only copy of the pixels.
    returnFreedMemory();
}

Texture Texture::load(const FileHandle& file, TextureParams params) {
    if (!file.exists()) throw Error(file.pathString(), "image file not found");
    const std::vector<unsigned char> bytes = file.readBytes();
    Texture t;
    t.name_ = file.pathString();
    t.params_ = params;
    std::tie(t.width_, t.height_) = readImageSize(bytes, t.name_);
    std::tie(t.handle_, t.layout_) = uploadImageFile(bytes, t.name_, t.width_, t.height_);
    t.applyParams();
    return t;
}

Texture Texture::detached(int width, int height, std::string name) {
    Texture t;
    t.width_ = width;
    t.height_ = height;
    t.name_ = std::move(name);
    return t;
}

Texture::Texture(Texture&& o) noexcept
    : handle_(std::exchange(o.handle_, 0)), deferred_(std::move(o.deferred_)), ahead_(std::move(o.ahead_)),
      width_(o.width_), height_(o.height_),
      params_(o.params_), layout_(o.layout_), drawnInRound_(o.drawnInRound_), hasMipMaps_(o.hasMipMaps_),
      name_(std::move(o.name_)) {
    reloadable().moved(&o, this);
}

Texture& Texture::operator=(Texture&& o) noexcept {
    if (this != &o) {
        if (handle_) glDeleteTextures(1, &handle_);
        handle_ = std::exchange(o.handle_, 0);
        dropDecodedAhead();
        deferred_ = std::move(o.deferred_);
        ahead_ = std::move(o.ahead_);
        width_ = o.width_;
        height_ = o.height_;
        params_ = o.params_;
        layout_ = o.layout_;
        drawnInRound_ = o.drawnInRound_;
        hasMipMaps_ = o.hasMipMaps_;
        name_ = std::move(o.name_);
        reloadable().moved(&o, this);
    }
    return *this;
}

Texture::~Texture() {
    dropDecodedAhead();
    reloadable().remove(this);
    if (handle_) glDeleteTextures(1, &handle_);
}

void Texture::applyParams() {
    if (!handle_) return;
    glBindTexture(GL_TEXTURE_2D, handle_);
    const bool wantMips = params_.genMipMaps || isMipMap(params_.minFilter);
    if (wantMips && !hasMipMaps_) {
        const LoadStageTimer timing(LoadStage::TextureUpload);
        glGenerateMipmap(GL_TEXTURE_2D);
        hasMipMaps_ = true;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter(params_.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glMagFilter(params_.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glWrap(params_.wrapU));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glWrap(params_.wrapV));
}

void Texture::setFilter(TextureFilter minFilter, TextureFilter magFilter) {
    params_.minFilter = minFilter;
    params_.magFilter = magFilter;
    applyParams();
}

void Texture::setWrap(TextureWrap u, TextureWrap v) {
    params_.wrapU = u;
    params_.wrapV = v;
    applyParams();
}

void Texture::draw(const Pixmap& pixmap, int x, int y) {
    if (x < 0 || y < 0 || x + pixmap.width() > width_ || y + pixmap.height() > height_)
        throw Error(name_, "image drawn outside the texture");
    if (!glHandle()) return;
    // From now on its file no longer holds what it shows.
    reloadable().remove(this);
    glBindTexture(GL_TEXTURE_2D, handle_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (layout_ == PixelLayout::GREY_ALPHA) {
        // A grey texture takes the red of what is drawn into it as its grey.
        const std::vector<std::uint8_t>& rgba = pixmap.pixels();
        std::vector<std::uint8_t> greyAlpha(rgba.size() / 2);
        for (std::size_t i = 0, o = 0; i < rgba.size(); i += 4, o += 2) {
            greyAlpha[o] = rgba[i];
            greyAlpha[o + 1] = rgba[i + 3];
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pixmap.width(), pixmap.height(), GL_RG, GL_UNSIGNED_BYTE,
                        greyAlpha.data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pixmap.width(), pixmap.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        pixmap.pixels().data());
    }
    if (hasMipMaps_) glGenerateMipmap(GL_TEXTURE_2D);
}

std::size_t Texture::gpuBytes() const {
    if (!handle_) return 0;
    std::size_t total = levelBytes(width_, height_, layout_);
    if (hasMipMaps_) {
        int w = width_, h = height_;
        while (w > 1 || h > 1) {
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            total += levelBytes(w, h, layout_);
        }
    }
    return total;
}

} // namespace platform::gfx
