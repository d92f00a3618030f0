/*
 * Holds the fonts, colours, drawables and widget styles that widgets look up by name, and fills
 * them from one JSON skin file. Loading makes an empty skin, then a reader, a helper class, walks
 * the sections in dependency order: atlas, fonts, colours, drawables, styles. Per-kind tables of
 * key and member pointer tell the reader which style fields a file may set and what type of value
 * goes in each. Drawables are made on first request from atlas regions and kept, so later requests
 * for a name share one object. A name missing at run time gives a logged placeholder for regions
 * and drawables but an exception for fonts and colours, while a name missing during loading stops
 * the load.
 */
#include "platform/ui/Skin.h"

#include "platform/core/Error.h"
#include "platform/core/json/Json.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/NinePatch.h"
#include "platform/gfx/Pixmap.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/TextureAtlas.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <variant>

namespace platform::ui {

namespace keys = skinkeys;
using gfx::Color;

// --- the skin ---------------------------------------------------------------------------------

Skin::Skin(SkinOptions options) : options_(options) {
    // An atlas passed in the options is borrowed: it goes into the raw pointer and not into
    // ownedAtlas_, so the caller has to keep it alive as long as the skin uses it.
    if (options_.atlas != nullptr) atlas_ = options_.atlas;
}

// Defaulted here because unique_ptr members need complete types to delete what they own, and the
// includes above supply them.
Skin::~Skin() = default;

void Skin::throwMissing(std::string_view kind, std::string_view name) const {
    throw Error(file_, "no " + std::string(kind) + " style named '" + std::string(name) + "'");
}

// Logs a missing name once, so a widget asking every frame doesn't flood the log. The record is
// keyed by name alone: after a missing region 'x' is logged, a missing drawable 'x' stays silent.
// A skin with no file shows as "skin".
void Skin::reportMissing(std::string_view what, std::string_view name) {
    if (reported_.find(name) != reported_.end()) return;
    reported_.emplace(name);
    log_.error("{}: no {} named '{}', showing the placeholder", file_.empty() ? "skin" : file_, what, name);
}

// Borrows the atlas. One the skin owned before is destroyed here, so regions pointing into it must
// no longer be in use.
void Skin::setAtlas(gfx::TextureAtlas& atlas) {
    ownedAtlas_.reset();
    atlas_ = &atlas;
}

// Takes ownership; atlas_ is set from the stored pointer because the parameter is empty after the
// move.
void Skin::setAtlas(std::unique_ptr<gfx::TextureAtlas> atlas) {
    ownedAtlas_ = std::move(atlas);
    atlas_ = ownedAtlas_.get();
}

// Returns null both when there is no atlas and when the atlas lacks the name; callers that care
// which it was check atlas_ themselves, as regionDrawable does for its message.
const gfx::AtlasRegion* Skin::findRegion(std::string_view name) const {
    if (atlas_ == nullptr) return nullptr;
    // The cast makes the call go through the const interface of the atlas, since atlas_ itself
    // points to a non-const one.
    return static_cast<const gfx::TextureAtlas*>(atlas_)->findRegion(name);
}

const gfx::AtlasRegion& Skin::getRegion(std::string_view name) {
    if (const gfx::AtlasRegion* region = findRegion(name)) return *region;
    reportMissing("region", name);
    return getPlaceholderRegion();
}

// An atlas region with the placeholder name takes precedence, so a skin can bring its own art;
// otherwise the generated checker is used.
const gfx::AtlasRegion& Skin::getPlaceholderRegion() {
    if (const gfx::AtlasRegion* region = findRegion(keys::PLACEHOLDER)) return *region;
    return builtInPlaceholderRegion();
}

// Made on first need and then reused. The texture is kept in a member next to the region because
// the region refers to it and must not outlive it.
const gfx::AtlasRegion& Skin::builtInPlaceholderRegion() {
    if (placeholderRegion_) return *placeholderRegion_;
    // A checker nobody mistakes for art.
    constexpr int SIZE = 16;
    std::string name(keys::PLACEHOLDER);
    // A detached skin gets a texture with a size and a name but no pixels painted here, so the
    // checker is skipped.
    if (options_.detached) {
        placeholderTexture_ = std::make_unique<gfx::Texture>(gfx::Texture::detached(SIZE, SIZE, name));
    } else {
        gfx::Pixmap pixels(SIZE, SIZE);
        // Cells are 4 pixels wide, giving a 4 by 4 checker. Pixel (5, 2) has 5/4 + 2/4 = 1 + 0,
        // which is odd, so it is dark; (5, 6) has 1 + 1 = 2, which is even, so it is magenta.
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x)
                pixels.setColor(x, y, ((x / 4 + y / 4) % 2 == 0) ? Color::bytes(255, 0, 255) : Color::bytes(27, 35, 64));
        placeholderTexture_ = std::make_unique<gfx::Texture>(pixels, gfx::TextureParams{}, name);
    }
    placeholderRegion_ = std::make_unique<gfx::AtlasRegion>();
    // Assigns just the TextureRegion base part of the atlas region; the atlas-specific name and
    // sizes are filled in by the lines below. Packed and original sizes are equal, as nothing was
    // trimmed.
    static_cast<gfx::TextureRegion&>(*placeholderRegion_) = gfx::TextureRegion(*placeholderTexture_);
    placeholderRegion_->name = name;
    placeholderRegion_->packedWidth = placeholderRegion_->originalWidth = SIZE;
    placeholderRegion_->packedHeight = placeholderRegion_->originalHeight = SIZE;
    return *placeholderRegion_;
}

// Takes ownership of a font, which must not be null. Adding a name again redirects it to the new
// font, but the old one stays in ownedFonts_, so styles that already point to it remain valid.
gfx::BitmapFont& Skin::addFont(std::string name, std::unique_ptr<gfx::BitmapFont> font) {
    // Taken before the move, which leaves `font` empty; the font object itself doesn't change
    // address.
    gfx::BitmapFont& ref = *font;
    ownedFonts_.push_back(std::move(font));
    fonts_.insert_or_assign(std::move(name), &ref);
    return ref;
}

// Registers a borrowed font: nothing goes into ownedFonts_, so its owner must keep it alive while
// the skin or its styles point to it.
void Skin::addFont(std::string name, gfx::BitmapFont& font) { fonts_.insert_or_assign(std::move(name), &font); }

gfx::BitmapFont* Skin::findFont(std::string_view name) const {
    const auto it = fonts_.find(name);
    return it == fonts_.end() ? nullptr : it->second;
}

// Throws where getDrawable would fall back, as there is no placeholder font. Use findFont when a
// missing name is acceptable.
gfx::BitmapFont& Skin::getFont(std::string_view name) const {
    if (gfx::BitmapFont* font = findFont(name)) return *font;
    throw Error(file_, "no font named '" + std::string(name) + "'");
}

void Skin::addColor(std::string name, const Color& color) { colors_.insert_or_assign(std::move(name), color); }

// Returns a copy, so the result is unaffected if the colour is later replaced under the same name.
std::optional<Color> Skin::findColor(std::string_view name) const {
    const auto it = colors_.find(name);
    if (it == colors_.end()) return std::nullopt;
    return it->second;
}

Color Skin::getColor(std::string_view name) const {
    if (const std::optional<Color> c = findColor(name)) return *c;
    throw Error(file_, "no colour named '" + std::string(name) + "'");
}

// Takes ownership and returns a reference that stays good while the skin keeps the drawable, since
// it lives on the heap and the map holds its pointer.
Drawable& Skin::addDrawable(std::string name, std::unique_ptr<Drawable> drawable) {
    // Unlike fonts and colours, a drawable can't be replaced: styles hold raw pointers to
    // drawables, and swapping one out would destroy the object they point to.
    if (drawables_.find(name) != drawables_.end())
        throw Error(file_, "drawable '" + name + "' is defined twice");
    // Has to come before the emplace below, which moves the name away.
    drawable->setName(name);
    Drawable& ref = *drawable;
    drawables_.emplace(std::move(name), std::move(drawable));
    return ref;
}

// Picks the drawable from the atlas data: a region with splits becomes a nine-patch, one without
// becomes a plain textured drawable. Pads are read just for the nine-patch case. The result isn't
// registered; that is left to the caller.
std::unique_ptr<Drawable> Skin::drawableOfRegion(const gfx::AtlasRegion& region) const {
    if (region.splits) {
        const auto& s = *region.splits;
        gfx::NinePatch patch(region, s[0], s[1], s[2], s[3]);
        if (region.pads) {
            const auto& p = *region.pads;
            patch.setPadding(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]),
                             static_cast<float>(p[3]));
        }
        return std::make_unique<NinePatchDrawable>(patch);
    }
    return std::make_unique<TextureRegionDrawable>(region);
}

// Looks among registered drawables first, then makes and registers one from the atlas region of
// that name. This is why it isn't const: a successful lookup may add to the skin. Null means
// neither exists.
Drawable* Skin::findDrawable(std::string_view name) {
    if (const auto it = drawables_.find(name); it != drawables_.end()) return it->second.get();
    // Checked before the atlas so that asking for the placeholder by name succeeds even without an
    // atlas or such a region.
    if (name == keys::PLACEHOLDER) return &getPlaceholder();
    const gfx::AtlasRegion* region = findRegion(name);
    if (region == nullptr) return nullptr;
    return &addDrawable(std::string(name), drawableOfRegion(*region));
}

// Falls back to the shared placeholder, so the caller can draw something in any case;
// isPlaceholder tells whether that happened.
Drawable& Skin::getDrawable(std::string_view name) {
    if (Drawable* drawable = findDrawable(name)) return *drawable;
    reportMissing("drawable", name);
    return getPlaceholder();
}

Drawable& Skin::getPlaceholder() {
    // A drawable the skin file defines under the placeholder name is already in the map by then
    // and is used as it is.
    if (const auto it = drawables_.find(keys::PLACEHOLDER); it != drawables_.end()) return *it->second;
    // Goes from the region straight to a drawable instead of through findDrawable, which would
    // call back into this method.
    return addDrawable(std::string(keys::PLACEHOLDER), drawableOfRegion(getPlaceholderRegion()));
}

// Compares addresses, so a tinted drawable made over the placeholder doesn't count as one. Before
// the placeholder has been made, the answer is false for every drawable.
bool Skin::isPlaceholder(const Drawable& drawable) const {
    const auto it = drawables_.find(keys::PLACEHOLDER);
    return it != drawables_.end() && it->second.get() == &drawable;
}

// The new drawable belongs to the caller and isn't registered under a name, so the same name can
// be tinted many times without clashing in addDrawable.
std::unique_ptr<Drawable> Skin::newDrawable(std::string_view name, const Color& tint) {
    return std::make_unique<TintedDrawable>(getDrawable(name), tint);
}

// --- reading ----------------------------------------------------------------------------------

namespace {

// One style field the file may set: its key and where it goes.
template <class S> struct Field {
    std::string_view key;
    // The member pointer's type also selects how the JSON value is read, in SkinReader::setField.
    // A field of a new type needs an alternative here and a branch there. The last two
    // alternatives embed a whole named style, as select boxes do.
    std::variant<Drawable* S::*, gfx::BitmapFont* S::*, Color S::*, std::optional<Color> S::*, float S::*,
                 ScrollPaneStyle S::*, ListStyle S::*>
        member;
};

// An inherited member's pointer has the base's type: &CheckBoxStyle::font, if declared in
// TextButtonStyle, is a pointer to a member of TextButtonStyle. B is therefore deduced apart from
// S, and the cast converts it to a member of S so that one table can hold own and inherited
// fields.
template <class S, class B, class M> Field<S> field(std::string_view key, M B::* member) {
    return Field<S>{key, static_cast<M S::*>(member)};
}

// Shared by the styles derived from ButtonStyle, so a field added here becomes readable in all of
// their sections. S must be ButtonStyle or derive from it, or the casts in field() don't compile.
template <class S> void buttonFields(std::vector<Field<S>>& f) {
    f.push_back(field<S>("up", &ButtonStyle::up));
    f.push_back(field<S>("down", &ButtonStyle::down));
    f.push_back(field<S>("over", &ButtonStyle::over));
    f.push_back(field<S>("focused", &ButtonStyle::focused));
    f.push_back(field<S>("checked", &ButtonStyle::checked));
    f.push_back(field<S>("checkedOver", &ButtonStyle::checkedOver));
    f.push_back(field<S>("checkedDown", &ButtonStyle::checkedDown));
    f.push_back(field<S>("checkedFocused", &ButtonStyle::checkedFocused));
    f.push_back(field<S>("disabled", &ButtonStyle::disabled));
    f.push_back(field<S>("pressedOffsetX", &ButtonStyle::pressedOffsetX));
    f.push_back(field<S>("pressedOffsetY", &ButtonStyle::pressedOffsetY));
    f.push_back(field<S>("unpressedOffsetX", &ButtonStyle::unpressedOffsetX));
    f.push_back(field<S>("unpressedOffsetY", &ButtonStyle::unpressedOffsetY));
    f.push_back(field<S>("checkedOffsetX", &ButtonStyle::checkedOffsetX));
    f.push_back(field<S>("checkedOffsetY", &ButtonStyle::checkedOffsetY));
}

// Starts with the button fields, so callers must not add those again themselves.
template <class S> void textButtonFields(std::vector<Field<S>>& f) {
    buttonFields(f);
    f.push_back(field<S>("font", &TextButtonStyle::font));
    f.push_back(field<S>("fontColor", &TextButtonStyle::fontColor));
    f.push_back(field<S>("downFontColor", &TextButtonStyle::downFontColor));
    f.push_back(field<S>("overFontColor", &TextButtonStyle::overFontColor));
    f.push_back(field<S>("focusedFontColor", &TextButtonStyle::focusedFontColor));
    f.push_back(field<S>("checkedFontColor", &TextButtonStyle::checkedFontColor));
    f.push_back(field<S>("checkedOverFontColor", &TextButtonStyle::checkedOverFontColor));
    f.push_back(field<S>("disabledFontColor", &TextButtonStyle::disabledFontColor));
}

// Used for progress bars and for sliders, which add their hover and pressed variants on top.
template <class S> void progressBarFields(std::vector<Field<S>>& f) {
    f.push_back(field<S>("background", &ProgressBarStyle::background));
    f.push_back(field<S>("disabledBackground", &ProgressBarStyle::disabledBackground));
    f.push_back(field<S>("knob", &ProgressBarStyle::knob));
    f.push_back(field<S>("disabledKnob", &ProgressBarStyle::disabledKnob));
    f.push_back(field<S>("knobBefore", &ProgressBarStyle::knobBefore));
    f.push_back(field<S>("knobAfter", &ProgressBarStyle::knobAfter));
    f.push_back(field<S>("disabledKnobBefore", &ProgressBarStyle::disabledKnobBefore));
    f.push_back(field<S>("disabledKnobAfter", &ProgressBarStyle::disabledKnobAfter));
}

// Declared without a general body: reading a style kind that has no specialisation fails at link
// time instead of quietly accepting no fields.
template <class S> std::vector<Field<S>> fieldsOf();

template <> std::vector<Field<LabelStyle>> fieldsOf() {
    using S = LabelStyle;
    return {field<S>("font", &S::font), field<S>("fontColor", &S::fontColor), field<S>("background", &S::background)};
}
template <> std::vector<Field<ButtonStyle>> fieldsOf() {
    std::vector<Field<ButtonStyle>> f;
    buttonFields(f);
    return f;
}
template <> std::vector<Field<TextButtonStyle>> fieldsOf() {
    std::vector<Field<TextButtonStyle>> f;
    textButtonFields(f);
    return f;
}
template <> std::vector<Field<ImageButtonStyle>> fieldsOf() {
    using S = ImageButtonStyle;
    std::vector<Field<S>> f;
    buttonFields(f);
    f.push_back(field<S>("imageUp", &S::imageUp));
    f.push_back(field<S>("imageDown", &S::imageDown));
    f.push_back(field<S>("imageOver", &S::imageOver));
    f.push_back(field<S>("imageChecked", &S::imageChecked));
    f.push_back(field<S>("imageCheckedOver", &S::imageCheckedOver));
    f.push_back(field<S>("imageCheckedDown", &S::imageCheckedDown));
    f.push_back(field<S>("imageDisabled", &S::imageDisabled));
    return f;
}
template <> std::vector<Field<CheckBoxStyle>> fieldsOf() {
    using S = CheckBoxStyle;
    std::vector<Field<S>> f;
    textButtonFields(f);
    f.push_back(field<S>("checkboxOn", &S::checkboxOn));
    f.push_back(field<S>("checkboxOff", &S::checkboxOff));
    f.push_back(field<S>("checkboxOnOver", &S::checkboxOnOver));
    f.push_back(field<S>("checkboxOver", &S::checkboxOver));
    f.push_back(field<S>("checkboxOnDisabled", &S::checkboxOnDisabled));
    f.push_back(field<S>("checkboxOffDisabled", &S::checkboxOffDisabled));
    return f;
}
template <> std::vector<Field<ListStyle>> fieldsOf() {
    using S = ListStyle;
    return {field<S>("font", &S::font),           field<S>("fontColorSelected", &S::fontColorSelected),
            field<S>("fontColorUnselected", &S::fontColorUnselected), field<S>("selection", &S::selection),
            field<S>("over", &S::over),           field<S>("down", &S::down),
            field<S>("background", &S::background)};
}
template <> std::vector<Field<ScrollPaneStyle>> fieldsOf() {
    using S = ScrollPaneStyle;
    return {field<S>("background", &S::background), field<S>("corner", &S::corner),
            field<S>("hScroll", &S::hScroll),       field<S>("hScrollKnob", &S::hScrollKnob),
            field<S>("vScroll", &S::vScroll),       field<S>("vScrollKnob", &S::vScrollKnob)};
}
template <> std::vector<Field<SelectBoxStyle>> fieldsOf() {
    using S = SelectBoxStyle;
    // scrollStyle and listStyle name styles of other kinds, which is why those kinds have to be
    // read before select boxes.
    return {field<S>("font", &S::font),
            field<S>("fontColor", &S::fontColor),
            field<S>("overFontColor", &S::overFontColor),
            field<S>("disabledFontColor", &S::disabledFontColor),
            field<S>("background", &S::background),
            field<S>("backgroundOver", &S::backgroundOver),
            field<S>("backgroundOpen", &S::backgroundOpen),
            field<S>("backgroundDisabled", &S::backgroundDisabled),
            field<S>("scrollStyle", &S::scrollStyle),
            field<S>("listStyle", &S::listStyle)};
}
template <> std::vector<Field<TextFieldStyle>> fieldsOf() {
    using S = TextFieldStyle;
    return {field<S>("font", &S::font),
            field<S>("fontColor", &S::fontColor),
            field<S>("focusedFontColor", &S::focusedFontColor),
            field<S>("disabledFontColor", &S::disabledFontColor),
            field<S>("background", &S::background),
            field<S>("focusedBackground", &S::focusedBackground),
            field<S>("disabledBackground", &S::disabledBackground),
            field<S>("cursor", &S::cursor),
            field<S>("selection", &S::selection),
            field<S>("messageFont", &S::messageFont),
            field<S>("messageFontColor", &S::messageFontColor)};
}
template <> std::vector<Field<ProgressBarStyle>> fieldsOf() {
    std::vector<Field<ProgressBarStyle>> f;
    progressBarFields(f);
    return f;
}
template <> std::vector<Field<SliderStyle>> fieldsOf() {
    using S = SliderStyle;
    std::vector<Field<S>> f;
    progressBarFields(f);
    f.push_back(field<S>("backgroundOver", &S::backgroundOver));
    f.push_back(field<S>("backgroundDown", &S::backgroundDown));
    f.push_back(field<S>("knobOver", &S::knobOver));
    f.push_back(field<S>("knobDown", &S::knobDown));
    f.push_back(field<S>("knobBeforeOver", &S::knobBeforeOver));
    f.push_back(field<S>("knobBeforeDown", &S::knobBeforeDown));
    f.push_back(field<S>("knobAfterOver", &S::knobAfterOver));
    f.push_back(field<S>("knobAfterDown", &S::knobAfterDown));
    return f;
}
template <> std::vector<Field<WindowStyle>> fieldsOf() {
    using S = WindowStyle;
    return {field<S>("background", &S::background), field<S>("titleFont", &S::titleFont),
            field<S>("titleFontColor", &S::titleFontColor), field<S>("stageBackground", &S::stageBackground)};
}

std::string inQuotes(std::string_view s) { return "'" + std::string(s) + "'"; }

// Shared by the full load and by the two quick queries at the end. Just the reading is wrapped in
// the try, to put the skin's path on the error; the parser gets the path itself and its errors
// pass through unchanged.
json::Value readSkinFile(const FileHandle& file) {
    const std::string path = file.pathString();
    std::string text;
    try {
        text = file.readText();
    } catch (const Error& e) {
        throw Error(path, "cannot read the skin: " + e.cause());
    }
    return json::parse(text, path);
}

} // namespace

// Reads one skin file into a skin; every failure names the file.
class SkinReader {
public:
    // Keeps references to the skin and the file, so both must outlive the reader; Skin::load uses
    // it as a temporary for a single read().
    SkinReader(Skin& skin, const FileHandle& file) : skin_(skin), file_(file), path_(file.pathString()) {}

    void read() {
        const json::Value root = readSkinFile(file_);
        if (!root.isObject()) fail("the skin must be an object");
        // Section names are checked before anything is loaded, so a misspelt section stops the
        // load at once instead of being ignored.
        for (const auto& [key, value] : root.asObject()) {
            if (key != keys::ATLAS && key != keys::FONTS && key != keys::COLORS && key != keys::DRAWABLES &&
                key != keys::STYLES)
                fail("unknown section " + inQuotes(key));
        }
        // The order matters: drawables need atlas regions and colours, and styles need fonts,
        // colours and drawables. Every section may be left out.
        if (const json::Value* atlas = root.find(keys::ATLAS)) readAtlas(*atlas);
        if (const json::Value* fonts = root.find(keys::FONTS)) readFonts(object(*fonts, keys::FONTS));
        if (const json::Value* colors = root.find(keys::COLORS)) readColors(object(*colors, keys::COLORS));
        if (const json::Value* drawables = root.find(keys::DRAWABLES)) {
            // Set before the loop because defining one drawable may look up another in the
            // section. It points into `root`, so it is valid just while this method runs.
            drawableSection_ = &object(*drawables, keys::DRAWABLES);
            // The value isn't passed on: defineDrawable finds it by name, as it must when called
            // for a tint's base. An entry already made that way is returned without being built
            // twice.
            for (const auto& [name, value] : *drawableSection_) defineDrawable(name);
        }
        if (const json::Value* styles = root.find(keys::STYLES)) readStyles(object(*styles, keys::STYLES));
    }

private:
    // Marked noreturn so that methods ending in a call to it need no return value after it.
    [[noreturn]] void fail(const std::string& cause) const { throw Error(path_, cause); }

    const json::Object& object(const json::Value& value, std::string_view where) const {
        if (!value.isObject()) fail(std::string(where) + " must be an object");
        return value.asObject();
    }

    float number(const json::Value& value, const std::string& where) const {
        if (!value.isNumber()) fail(where + " must be a number");
        return static_cast<float>(value.asDouble());
    }

    const std::string& string(const json::Value& value, const std::string& where) const {
        if (!value.isString()) fail(where + " must be a text");
        return value.asString();
    }

    // A file the skin names: relative to the skin and inside its folder.
    FileHandle inside(const std::string& name, const std::string& where) const {
        // Rejects an empty name, a rooted one such as "/a.fnt" and, on Windows, one with a drive
        // such as "C:a.fnt". "fonts/a.fnt" passes.
        const std::filesystem::path p(name);
        if (name.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory())
            fail(where + " " + inQuotes(name) + " must be a file beside the skin");
        // Any ".." part is refused, even in "a/../b.fnt", which would end up in the folder; the
        // parts are compared as written and not resolved first.
        for (const auto& part : p)
            if (part == "..") fail(where + " " + inQuotes(name) + " must not leave the skin's folder");
        return file_.sibling(name);
    }

    void readAtlas(const json::Value& value) {
        const FileHandle atlasFile = inside(string(value, std::string(keys::ATLAS)), std::string(keys::ATLAS));
        // Placed after the name check, so a malformed atlas entry fails in the same way whether or
        // not the caller brings an atlas.
        if (skin_.options_.atlas != nullptr) return; // the caller's atlas takes its place
        try {
            skin_.setAtlas(skin_.options_.detached ? gfx::TextureAtlas::loadDetached(atlasFile)
                                                   : gfx::TextureAtlas::load(atlasFile));
        } catch (const Error& e) {
            fail("atlas: " + std::string(e.what()));
        }
    }

    // A font is given in one of three ways: a text naming a file, an object with a file or
    // builtin: true plus optional scale and markup, or an object naming a resource font that is
    // borrowed from the caller.
    void readFonts(const json::Object& fonts) {
        for (const auto& [name, value] : fonts) {
            const std::string where = "font " + inQuotes(name);
            if (const json::Value* resource = value.isObject() ? value.find(keys::FONT_RESOURCE) : nullptr) {
                borrowResourceFont(name, value.asObject(), *resource, where);
                continue;
            }
            std::unique_ptr<gfx::BitmapFont> font;
            float scale = 1;
            bool markup = false;
            if (value.isString()) {
                font = loadFont(inside(value.asString(), where));
            } else {
                const json::Object& entry = object(value, where);
                for (const auto& [key, v] : entry)
                    if (key != keys::FONT_FILE && key != keys::FONT_BUILTIN && key != keys::FONT_SCALE &&
                        key != keys::FONT_MARKUP)
                        fail(where + ": unknown field " + inQuotes(key));
                const json::Value* fileValue = value.find(keys::FONT_FILE);
                const json::Value* builtin = value.find(keys::FONT_BUILTIN);
                // Fails when both sides agree. File and builtin: true gives true == true, neither
                // gives false == false, and both are refused. A file with builtin: false gives
                // true == false and is accepted; builtin: false alone is refused.
                if ((fileValue != nullptr) == (builtin != nullptr && builtin->isBool() && builtin->asBool()))
                    fail(where + " needs either a file or builtin: true");
                if (fileValue != nullptr)
                    font = loadFont(inside(string(*fileValue, where + " file"), where));
                else
                    font = gfx::BitmapFont::createDefault(skin_.options_.detached);
                if (const json::Value* s = value.find(keys::FONT_SCALE)) scale = number(*s, where + " scale");
                if (const json::Value* m = value.find(keys::FONT_MARKUP)) {
                    if (!m->isBool()) fail(where + " markup must be true or false");
                    markup = m->asBool();
                }
            }
            // Written as a negation so that NaN is refused too; `scale <= 0` would let it through.
            if (!(scale > 0)) fail(where + " scale must be above 0");
            font->setScale(scale);
            font->setMarkupEnabled(markup);
            skin_.addFont(name, std::move(font));
        }
    }

    void borrowResourceFont(const std::string& name, const json::Object& entry, const json::Value& resource,
                            const std::string& where) {
        // The entry is known to contain the resource key, so a size of 1 means it has nothing
        // else. Scale or markup here would change the font for its other users as well.
        if (entry.size() != 1)
            fail(where + ": a resource font is shared and takes nothing but " + inQuotes(keys::FONT_RESOURCE));
        const std::string& resourceName = string(resource, where + " resource");
        // With no lookup function set in the options the font is null, which gives the same error
        // as an unknown name.
        gfx::BitmapFont* font = skin_.options_.resourceFont ? skin_.options_.resourceFont(resourceName) : nullptr;
        if (font == nullptr) fail(where + ": no resource font " + inQuotes(resourceName));
        skin_.addFont(name, *font);
    }

    // Detached fonts load without texture parameters; the others use linear filtering. A failure
    // is rethrown under the skin's path, with the font's own message kept inside.
    std::unique_ptr<gfx::BitmapFont> loadFont(const FileHandle& fnt) const {
        try {
            return skin_.options_.detached ? gfx::BitmapFont::loadDetached(fnt)
                                           : gfx::BitmapFont::load(fnt, gfx::TextureParams::linear());
        } catch (const Error& e) {
            fail("font: " + std::string(e.what()));
        }
    }

    void readColors(const json::Object& colors) {
        // Each colour is added before the next is read, so a colour can be an alias of one that
        // comes earlier in the iteration, but not of a later one.
        for (const auto& [name, value] : colors) skin_.addColor(name, color(value, "colour " + inQuotes(name)));
    }

    // Used for the colours section, tints and style fields, so the same notations work in all
    // three.
    Color color(const json::Value& value, const std::string& where) const {
        if (value.isString()) {
            // Names are tried before hex, so a colour that is itself named "ffffff" wins over the
            // hex reading of that text.
            if (const std::optional<Color> named = skin_.findColor(value.asString())) return *named;
            if (const std::optional<Color> hex = Color::fromHex(value.asString())) return *hex;
            fail(where + ": " + inQuotes(value.asString()) + " is neither a colour name nor rrggbb(aa)");
        }
        if (value.isArray()) {
            const json::Array& a = value.asArray();
            if (a.size() != 3 && a.size() != 4) fail(where + " needs 3 or 4 numbers");
            // Alpha starts at 1 and stays so when three numbers are given: [1, 0.5, 0] becomes (1,
            // 0.5, 0, 1).
            float c[4] = {0, 0, 0, 1};
            for (std::size_t i = 0; i < a.size(); ++i) {
                c[i] = number(a[i], where);
                if (c[i] < 0 || c[i] > 1) fail(where + ": components run from 0 to 1");
            }
            return {c[0], c[1], c[2], c[3]};
        }
        fail(where + " must be a colour name, rrggbb(aa) or a list of numbers");
    }

    // Reads splits and pads in the file's order of left, right, top, bottom. Callers rely on that
    // order when they rearrange the values for setPadding.
    std::array<int, 4> fourInts(const json::Value& value, const std::string& where) const {
        if (!value.isArray() || value.asArray().size() != 4) fail(where + " needs four numbers: left, right, top, bottom");
        std::array<int, 4> out{};
        for (std::size_t i = 0; i < 4; ++i) {
            const json::Value& v = value.asArray()[i];
            // The upper limit keeps the cast to int below from overflowing. Values such as 2.5, -1
            // or 100001 are refused.
            if (!v.isInteger() || v.asInt64() < 0 || v.asInt64() > 100000) fail(where + " needs whole numbers from 0");
            out[i] = static_cast<int>(v.asInt64());
        }
        return out;
    }

    // Drawables may name each other (a tint of another): defined on demand, in any order.
    Drawable& defineDrawable(const std::string& name) {
        // The name must be a key of the drawables section unless the skin already has it, since
        // the entry found below is dereferenced without a check.
        if (const auto it = skin_.drawables_.find(name); it != skin_.drawables_.end()) return *it->second;
        const std::string where = "drawable " + inQuotes(name);
        // defining_ is the chain of drawables being built. If a tints b and b tints a, the chain
        // is [a, b] when a is asked for again, and the load fails here instead of recursing
        // without end.
        if (std::find(defining_.begin(), defining_.end(), name) != defining_.end())
            fail(where + " is defined through itself");
        defining_.push_back(name);
        const json::Value* value = nullptr;
        for (const auto& [key, v] : *drawableSection_)
            if (key == name) value = &v;
        // Making the drawable may re-enter this method for the base of a tint, so that base is
        // registered before this one.
        Drawable& made = skin_.addDrawable(name, makeDrawable(*value, where));
        // Reached on success alone; a failure throws out of the whole load, so the leftover chain
        // is not used again.
        defining_.pop_back();
        return made;
    }

    std::unique_ptr<Drawable> makeDrawable(const json::Value& value, const std::string& where) {
        // A bare text is short for a region with the atlas's own splits and pads. The lookup goes
        // to the atlas and not to the section, so a drawable may carry the same name as its
        // region.
        if (value.isString()) return regionDrawable(value.asString(), nullptr, nullptr, where);
        const json::Object& entry = object(value, where);
        for (const auto& [key, v] : entry)
            if (key != keys::DRAWABLE_REGION && key != keys::DRAWABLE_SPLIT && key != keys::DRAWABLE_PAD &&
                key != keys::DRAWABLE_TINT && key != keys::DRAWABLE_COLOR && key != keys::DRAWABLE_MIN_WIDTH &&
                key != keys::DRAWABLE_MIN_HEIGHT)
                fail(where + ": unknown field " + inQuotes(key));
        const json::Value* region = value.find(keys::DRAWABLE_REGION);
        const json::Value* tint = value.find(keys::DRAWABLE_TINT);
        const json::Value* split = value.find(keys::DRAWABLE_SPLIT);
        const json::Value* pad = value.find(keys::DRAWABLE_PAD);
        const json::Value* tintColor = value.find(keys::DRAWABLE_COLOR);
        // True when both or neither are given. The checks that follow refuse options that belong
        // to the other form, so a misplaced field is reported and not dropped.
        if ((region != nullptr) == (tint != nullptr)) fail(where + " needs either a region or a tint");
        std::unique_ptr<Drawable> made;
        if (region != nullptr) {
            if (tintColor != nullptr) fail(where + ": a colour goes with a tint of another drawable");
            made = regionDrawable(string(*region, where + " region"), split, pad, where);
        } else {
            if (split != nullptr) fail(where + ": a split goes with a region");
            if (tintColor == nullptr) fail(where + ": a tint needs a colour");
            const std::string& baseName = string(*tint, where + " tint");
            // The base may be another entry of the section, in any position, or an atlas region.
            // If a section entry has the tinted region's name, it refers to itself here and fails
            // as a cycle.
            Drawable& base = drawableNamed(baseName, where + " tint");
            made = std::make_unique<TintedDrawable>(base, color(*tintColor, where + " colour"));
            if (pad != nullptr) {
                const auto p = fourInts(*pad, where + " pad");
                // Drawable::setPadding is called with top, left, bottom, right, unlike the file's
                // order. A pad of [1, 2, 3, 4] therefore arrives as (3, 1, 4, 2).
                made->setPadding(static_cast<float>(p[2]), static_cast<float>(p[0]), static_cast<float>(p[3]),
                                 static_cast<float>(p[1]));
            }
        }
        // Applied last, so an explicit minimum size replaces whatever the drawable's construction
        // set, for region and tint forms alike.
        if (const json::Value* w = value.find(keys::DRAWABLE_MIN_WIDTH)) made->setMinWidth(number(*w, where + " minWidth"));
        if (const json::Value* h = value.find(keys::DRAWABLE_MIN_HEIGHT))
            made->setMinHeight(number(*h, where + " minHeight"));
        return made;
    }

    // Combines the atlas data with the file's overrides; `split` and `pad` are null when the entry
    // doesn't give them.
    std::unique_ptr<Drawable> regionDrawable(const std::string& regionName, const json::Value* split,
                                             const json::Value* pad, const std::string& where) {
        const gfx::AtlasRegion* region = skin_.findRegion(regionName);
        if (region == nullptr)
            fail(where + ": " + (skin_.atlas_ == nullptr ? std::string("the skin has no atlas for region ")
                                                         : std::string("no atlas region ")) +
                 inQuotes(regionName));
        // With no overrides the atlas decides everything, the same way as for drawables made on
        // demand.
        if (split == nullptr && pad == nullptr) return skin_.drawableOfRegion(*region);
        // A split from the file wins over the atlas's, and a pad alone keeps the atlas's splits.
        // Once either is given, region->pads is not consulted, so a split without a pad gets the
        // nine-patch's default padding.
        std::array<int, 4> s{0, 0, 0, 0};
        if (split != nullptr)
            s = fourInts(*split, where + " split");
        else if (region->splits)
            s = *region->splits;
        std::unique_ptr<Drawable> made;
        if (split != nullptr || region->splits) {
            // Errors from building the patch are rethrown with the drawable's name, so the message
            // points to the entry in the skin file.
            try {
                gfx::NinePatch patch(*region, s[0], s[1], s[2], s[3]);
                if (pad != nullptr) {
                    const auto p = fourInts(*pad, where + " pad");
                    // NinePatch::setPadding takes the values in the file's own order, so they pass
                    // straight through here.
                    patch.setPadding(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]),
                                     static_cast<float>(p[3]));
                }
                made = std::make_unique<NinePatchDrawable>(patch);
            } catch (const Error& e) {
                fail(where + ": " + e.cause());
            }
        } else {
            // Reached just when a pad is given and there are no splits at all, so `pad` can be
            // dereferenced without a check. The values are reordered as for a tint.
            made = std::make_unique<TextureRegionDrawable>(*region);
            const auto p = fourInts(*pad, where + " pad");
            made->setPadding(static_cast<float>(p[2]), static_cast<float>(p[0]), static_cast<float>(p[3]),
                             static_cast<float>(p[1]));
        }
        return made;
    }

    // A drawable a style or tint names: one of the section, or an atlas region.
    Drawable& drawableNamed(const std::string& name, const std::string& where) {
        // The section must be searched first. findDrawable would register the plain atlas region
        // under that name, and defineDrawable would then return it in place of the section's own
        // definition.
        if (drawableSection_ != nullptr)
            for (const auto& [key, v] : *drawableSection_)
                if (key == name) return defineDrawable(name);
        // Uses findDrawable and not getDrawable, so a wrong name in the file stops the load
        // instead of showing a placeholder.
        if (Drawable* d = skin_.findDrawable(name)) return *d;
        fail(where + ": no drawable or atlas region " + inQuotes(name));
    }

    void readStyles(const json::Object& styles) {
        // Serves as the list of known kinds for the check below; the reading order comes from the
        // calls after it. A new kind needs an entry here, a readKind call and a fieldsOf
        // specialisation.
        static constexpr std::string_view ORDER[] = {
            keys::LABEL,       keys::BUTTON,     keys::TEXT_BUTTON,  keys::IMAGE_BUTTON, keys::CHECK_BOX,
            keys::LIST,        keys::SCROLL_PANE, keys::SELECT_BOX,  keys::TEXT_FIELD,   keys::PROGRESS_BAR,
            keys::SLIDER,      keys::WINDOW};
        for (const auto& [kind, value] : styles)
            if (std::find(std::begin(ORDER), std::end(ORDER), kind) == std::end(ORDER))
                fail("unknown style kind " + inQuotes(kind));
        // Kinds that others refer to (lists and scroll panes in select boxes) come first.
        readKind<LabelStyle>(styles);
        readKind<ButtonStyle>(styles);
        readKind<TextButtonStyle>(styles);
        readKind<ImageButtonStyle>(styles);
        readKind<CheckBoxStyle>(styles);
        readKind<ListStyle>(styles);
        readKind<ScrollPaneStyle>(styles);
        readKind<SelectBoxStyle>(styles);
        readKind<TextFieldStyle>(styles);
        readKind<ProgressBarStyle>(styles);
        readKind<SliderStyle>(styles);
        readKind<WindowStyle>(styles);
    }

    // Reads one section into styles of type S, with styleKind giving its key. A missing section is
    // fine and adds nothing.
    template <class S> void readKind(const json::Object& styles) {
        const std::string_view kind = styleKind<S>();
        const json::Value* section = nullptr;
        for (const auto& [key, v] : styles)
            if (key == kind) section = &v;
        if (section == nullptr) return;
        const std::vector<Field<S>> fields = fieldsOf<S>();
        for (const auto& [name, value] : object(*section, std::string(kind) + " styles")) {
            const std::string where = std::string(kind) + " style " + inQuotes(name);
            S style{};
            const json::Object& entry = object(value, where);
            // The parent is copied before any field is set, so the entry's own values override it
            // wherever "parent" stands among the keys. It must be of the same kind and already
            // read, so a style can't inherit from itself or from a later one.
            if (const json::Value* parent = value.find(keys::STYLE_PARENT)) {
                const std::string& parentName = string(*parent, where + " parent");
                const S* base = skin_.find<S>(parentName);
                if (base == nullptr) fail(where + ": parent " + inQuotes(parentName) + " must come before it");
                style = *base;
            }
            for (const auto& [key, v] : entry) {
                if (key == keys::STYLE_PARENT) continue;
                const Field<S>* f = nullptr;
                for (const Field<S>& candidate : fields)
                    if (candidate.key == key) f = &candidate;
                if (f == nullptr) fail(where + ": unknown field " + inQuotes(key));
                setField(style, *f, v, where + " " + key);
            }
            // Added inside the loop so that the following styles in the section can name this one
            // as their parent.
            skin_.add<S>(name, style);
        }
    }

    template <class S> void setField(S& style, const Field<S>& f, const json::Value& v, const std::string& where) {
        // The visitor is compiled for every alternative of the variant, so the branches use `if
        // constexpr`: an ordinary `if` would need each assignment to compile for each member type.
        // decltype(style.*member) is a reference, which has to be stripped before the types can be
        // compared.
        std::visit(
            [&](auto member) {
                using M = std::remove_reference_t<decltype(style.*member)>;
                if constexpr (std::is_same_v<M, Drawable*>) {
                    style.*member = &drawableNamed(string(v, where), where);
                } else if constexpr (std::is_same_v<M, gfx::BitmapFont*>) {
                    // Fonts, unlike drawables, aren't made on demand: the name must come from the
                    // fonts section or already be in the skin.
                    gfx::BitmapFont* font = skin_.findFont(string(v, where));
                    if (font == nullptr) fail(where + ": no font " + inQuotes(v.asString()));
                    style.*member = font;
                } else if constexpr (std::is_same_v<M, Color> || std::is_same_v<M, std::optional<Color>>) {
                    style.*member = color(v, where);
                } else if constexpr (std::is_same_v<M, float>) {
                    style.*member = number(v, where);
                } else {
                    using Named = M;
                    // The named style is copied into this one, so it must already be complete; a
                    // select box holds its own copy of its list and scroll pane styles.
                    const Named* other = skin_.find<Named>(string(v, where));
                    if (other == nullptr) fail(where + ": no " + std::string(styleKind<Named>()) + " style " + inQuotes(v.asString()));
                    style.*member = *other;
                }
            },
            f.member);
    }

    Skin& skin_;
    const FileHandle& file_;
    std::string path_;
    // Null until the drawables section is reached and when the file has none; drawableNamed then
    // goes straight to the skin and its atlas.
    const json::Object* drawableSection_ = nullptr;
    std::vector<std::string> defining_;
};

// Lists the resource fonts a skin file asks for without building a skin, so a caller can have them
// ready for options.resourceFont. Entries of the wrong shape are skipped and left for the full
// load to report, but an unreadable or malformed file still throws. Two fonts naming one resource
// give it twice.
std::vector<std::string> Skin::resourceFonts(const FileHandle& file) {
    const json::Value root = readSkinFile(file);
    std::vector<std::string> names;
    const json::Value* fonts = root.isObject() ? root.find(keys::FONTS) : nullptr;
    if (fonts == nullptr || !fonts->isObject()) return names;
    for (const auto& [name, value] : fonts->asObject()) {
        const json::Value* resource = value.isObject() ? value.find(keys::FONT_RESOURCE) : nullptr;
        if (resource != nullptr && resource->isString()) names.push_back(resource->asString());
    }
    return names;
}

// Returns the atlas name as written in the file, without the path checks of a full load. A missing
// entry or one that isn't a text gives nullopt.
std::optional<std::string> Skin::atlasName(const FileHandle& file) {
    const json::Value root = readSkinFile(file);
    const json::Value* atlas = root.isObject() ? root.find(keys::ATLAS) : nullptr;
    if (atlas == nullptr || !atlas->isString()) return std::nullopt;
    return atlas->asString();
}

// Builds a whole skin or throws: on a failure the unique_ptr destroys the partly filled skin, so
// callers don't see one.
std::unique_ptr<Skin> Skin::load(const FileHandle& file, SkinOptions options) {
    auto skin = std::make_unique<Skin>(options);
    // Set before reading because the skin's own errors, such as a drawable defined twice, use
    // file_ to say where they come from.
    skin->file_ = file.pathString();
    SkinReader(*skin, file).read();
    return skin;
}

} // namespace platform::ui
