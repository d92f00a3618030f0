#pragma once
// A skin: the named looks of a user interface (drawables, fonts, colours and widget styles),
// read from one JSON file (relaxed form, see platform/core/json/Json.h) or built in code.
//
//   {
//     atlas: ui.atlas,                     // the atlas the drawables cut from (beside this file)
//     fonts: {
//       text: dejavu-sans-20.fnt,          // a bitmap font file beside this file
//       title: { file: dejavu-bold-28.fnt, scale: 1, markup: true },
//       pixel: { builtin: true },          // the built-in default font
//       body: { resource: body },          // a font of the application's resources
//     },
//     colors: { gold: d9a441, night: "1b2340e6", ink: [0.1, 0.1, 0.1, 1] },
//     drawables: {
//       panel: { region: panel },          // a nine-patch when the atlas region has splits
//       button-up: { region: button, split: [8, 8, 8, 8], pad: [12, 12, 6, 6] },
//       dim: { tint: white, color: "000000b0" },
//       knob: { region: knob, minWidth: 24, minHeight: 24 },
//     },
//     styles: {
//       label: { default: { font: text, fontColor: white } },
//       textButton: { default: { up: button-up, down: button-down, font: text, pressedOffsetY: -3 },
//                     small: { parent: default, font: pixel } },
//     },
//   }
//
// - Files named by the skin are relative to the skin file and must stay inside its folder.
// - A resource font is the one font object the application loaded under that resource name
//   (SkinOptions::resourceFont gives it), borrowed and shared with every other user, so that the
//   skin's styles and the widgets that name the font by its resource name hold the same font. It
//   takes no scale or markup of the skin's (they would change it for everyone).
// - split and pad list left, right, top, bottom in pixels of the region (as atlas files do).
// - A colour is a name from "colors", hex "rrggbb" / "rrggbbaa", or 3 or 4 numbers from 0 to 1.
// - A style field that names a drawable may also name an atlas region directly; the section
//   keys and field names are those of Styles.h and SkinKeys.h. A style with `parent` starts as
//   a copy of an earlier style of its kind. Unknown sections or fields, missing names, bad
//   values: platform::Error naming the skin file and what is wrong.
//
// Drawables: the same name gives the same object every time (an atlas region asked for by name
// becomes a drawable the first time and stays). A name that is neither a drawable nor a region
// gives the placeholder drawable (the drawable or region named skinkeys::PLACEHOLDER, or a
// built-in checker) and a log line; the placeholder too is always the same object.
//
// The skin owns what it loaded (atlas, fonts, drawables) and must outlive every widget that uses
// its styles.

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/gfx/Color.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/SkinKeys.h"
#include "platform/ui/Styles.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace platform::gfx {
class AtlasRegion;
class BitmapFont;
class Texture;
class TextureAtlas;
} // namespace platform::gfx

namespace platform::ui {

struct SkinOptions {
    // Drawables cut from this atlas instead of the one the file names; the skin borrows it.
    gfx::TextureAtlas* atlas = nullptr;
    // Without OpenGL: atlas pages, font pages and the built-in placeholder are detached
    // textures (headless layout and drawing).
    bool detached = false;
    // The font of a `{resource: name}` entry, borrowed (it outlives the skin); none when there is
    // no such font. Without it a skin that names a resource font cannot be read.
    std::function<gfx::BitmapFont*(std::string_view name)> resourceFont;
};

// The kind name of a style type, as in the "styles" section.
template <class T> constexpr std::string_view styleKind();
template <> constexpr std::string_view styleKind<LabelStyle>() { return skinkeys::LABEL; }
template <> constexpr std::string_view styleKind<ButtonStyle>() { return skinkeys::BUTTON; }
template <> constexpr std::string_view styleKind<TextButtonStyle>() { return skinkeys::TEXT_BUTTON; }
template <> constexpr std::string_view styleKind<ImageButtonStyle>() { return skinkeys::IMAGE_BUTTON; }
template <> constexpr std::string_view styleKind<CheckBoxStyle>() { return skinkeys::CHECK_BOX; }
template <> constexpr std::string_view styleKind<ListStyle>() { return skinkeys::LIST; }
template <> constexpr std::string_view styleKind<ScrollPaneStyle>() { return skinkeys::SCROLL_PANE; }
template <> constexpr std::string_view styleKind<SelectBoxStyle>() { return skinkeys::SELECT_BOX; }
template <> constexpr std::string_view styleKind<TextFieldStyle>() { return skinkeys::TEXT_FIELD; }
template <> constexpr std::string_view styleKind<ProgressBarStyle>() { return skinkeys::PROGRESS_BAR; }
template <> constexpr std::string_view styleKind<SliderStyle>() { return skinkeys::SLIDER; }
template <> constexpr std::string_view styleKind<WindowStyle>() { return skinkeys::WINDOW; }

class Skin {
public:
    explicit Skin(SkinOptions options = {});
    ~Skin();
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    // Reads a skin file (and the atlas and fonts it names). Throws platform::Error naming the
    // file (or the atlas or font file) and the cause.
    static std::unique_ptr<Skin> load(const FileHandle& file, SkinOptions options = {});
    // The resource names of the resource fonts a skin file names, in file order (what its loader
    // must have loaded first). Throws platform::Error naming the file when it cannot be read.
    static std::vector<std::string> resourceFonts(const FileHandle& file);
    // The atlas file a skin file names, relative to the skin, or none. Throws platform::Error
    // naming the file when it cannot be read.
    static std::optional<std::string> atlasName(const FileHandle& file);

    // The file the skin was read from; empty for a skin built in code.
    const std::string& file() const { return file_; }

    // --- atlas -----------------------------------------------------------------------------------
    void setAtlas(gfx::TextureAtlas& atlas);
    void setAtlas(std::unique_ptr<gfx::TextureAtlas> atlas);
    gfx::TextureAtlas* getAtlas() const { return atlas_; }
    // The atlas region of that name, or none.
    const gfx::AtlasRegion* findRegion(std::string_view name) const;
    // The atlas region of that name; the placeholder region (and a log line) when there is none.
    const gfx::AtlasRegion& getRegion(std::string_view name);
    const gfx::AtlasRegion& getPlaceholderRegion();

    // --- fonts -----------------------------------------------------------------------------------
    gfx::BitmapFont& addFont(std::string name, std::unique_ptr<gfx::BitmapFont> font);
    // Borrowed: the caller keeps it alive as long as the skin.
    void addFont(std::string name, gfx::BitmapFont& font);
    gfx::BitmapFont* findFont(std::string_view name) const;
    // Throws platform::Error when there is no font of that name.
    gfx::BitmapFont& getFont(std::string_view name) const;

    // --- colours ---------------------------------------------------------------------------------
    void addColor(std::string name, const gfx::Color& color);
    std::optional<gfx::Color> findColor(std::string_view name) const;
    // Throws platform::Error when there is no colour of that name.
    gfx::Color getColor(std::string_view name) const;

    // --- drawables -------------------------------------------------------------------------------
    // Throws platform::Error when the name is taken (handed-out drawables never change).
    Drawable& addDrawable(std::string name, std::unique_ptr<Drawable> drawable);
    // The drawable of that name (made from the atlas region of that name on first use), or none.
    Drawable* findDrawable(std::string_view name);
    // The drawable of that name, or the placeholder and a log line.
    Drawable& getDrawable(std::string_view name);
    Drawable& getPlaceholder();
    bool isPlaceholder(const Drawable& drawable) const;
    // A new drawable, kept by the caller: the named one tinted.
    std::unique_ptr<Drawable> newDrawable(std::string_view name, const gfx::Color& tint);

    // --- styles ----------------------------------------------------------------------------------
    // Adds or replaces a style (widgets keep the copies they were given).
    template <class T> void add(std::string name, const T& style) { styles<T>().insert_or_assign(std::move(name), style); }
    template <class T> const T* find(std::string_view name) const {
        const auto& map = styles<T>();
        const auto it = map.find(name);
        return it == map.end() ? nullptr : &it->second;
    }
    // Throws platform::Error naming the skin file, the kind and the name when it is missing.
    template <class T> const T& get(std::string_view name = skinkeys::DEFAULT_STYLE) const {
        if (const T* style = find<T>(name)) return *style;
        throwMissing(styleKind<T>(), name);
    }
    template <class T> bool has(std::string_view name) const { return find<T>(name) != nullptr; }

private:
    friend class SkinReader;
    template <class T> using StyleMap = std::map<std::string, T, std::less<>>;
    using Styles = std::tuple<StyleMap<LabelStyle>, StyleMap<ButtonStyle>, StyleMap<TextButtonStyle>,
                              StyleMap<ImageButtonStyle>, StyleMap<CheckBoxStyle>, StyleMap<ListStyle>,
                              StyleMap<ScrollPaneStyle>, StyleMap<SelectBoxStyle>, StyleMap<TextFieldStyle>,
                              StyleMap<ProgressBarStyle>, StyleMap<SliderStyle>, StyleMap<WindowStyle>>;
    template <class T> StyleMap<T>& styles() { return std::get<StyleMap<T>>(styles_); }
    template <class T> const StyleMap<T>& styles() const { return std::get<StyleMap<T>>(styles_); }
    [[noreturn]] void throwMissing(std::string_view kind, std::string_view name) const;
    // Reports a missing name once.
    void reportMissing(std::string_view what, std::string_view name);
    std::unique_ptr<Drawable> drawableOfRegion(const gfx::AtlasRegion& region) const;
    const gfx::AtlasRegion& builtInPlaceholderRegion();

    SkinOptions options_;
    std::string file_;
    std::unique_ptr<gfx::TextureAtlas> ownedAtlas_;
    gfx::TextureAtlas* atlas_ = nullptr;
    std::vector<std::unique_ptr<gfx::BitmapFont>> ownedFonts_;
    std::map<std::string, gfx::BitmapFont*, std::less<>> fonts_;
    std::map<std::string, gfx::Color, std::less<>> colors_;
    std::map<std::string, std::unique_ptr<Drawable>, std::less<>> drawables_;
    Styles styles_;
    // The built-in placeholder's texture and region, made when first needed.
    std::unique_ptr<gfx::Texture> placeholderTexture_;
    std::unique_ptr<gfx::AtlasRegion> placeholderRegion_;
    std::set<std::string, std::less<>> reported_;
    Logger log_{"Skin"};
};

} // namespace platform::ui
