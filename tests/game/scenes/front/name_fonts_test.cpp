// Players' names as the widgets that show them draw them, in the baked fonts their stages give
// them: the players list, the name entry, the players' windows, the renaming box and the main
// menu's welcome. A name in the Latin, Greek or Cyrillic alphabet is drawn letter for letter; a
// letter of a script the fonts were not baked for is drawn as the replacement glyph, never left
// out. The name entry takes only the letters its font draws: such a letter cannot be typed.

#include "TestPaths.h"
#include "framework/app/assets/ResourceLayout.h"
#include "game/scenes/front/ScenePlayers.h"
#include "platform/core/Files.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/RecordingRenderBackend.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/Viewport.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Utf8.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>

namespace {

namespace gfx = platform::gfx;
namespace ui = platform::ui;
namespace layout = zoltra::app::assets;
using platform::FileHandle;

std::filesystem::path bakedResources() { return std::filesystem::path(testpaths::bakedDir()); }

// The font a stage file gives a widget, by the widget's name (a member of the stage or a named
// child of one).
std::string fontOf(const std::string& stage, const std::string& widget) {
    const std::string text = FileHandle(bakedResources() / "stages" / stage).readText();
    std::smatch m;
    const std::regex font("(name: " + widget + "|\\b" + widget + ": \")[^}]*?font: ([a-z-]+)");
    if (!std::regex_search(text, m, font)) throw std::runtime_error(stage + " gives " + widget + " no font");
    return m[2];
}

// The characters a widget's quads on the font's pages show, in drawing order, told by where on the
// page each quad's picture lies.
class GlyphReader {
public:
    explicit GlyphReader(const gfx::BitmapFont& font) : font_(font) {
        for (const auto& [c, glyph] : font.data().glyphs) {
            const gfx::TextureRegion& r = font.glyphRegion(glyph);
            at_[{r.texture(), r.u(), r.v()}] = c;
        }
    }
    std::u32string shown(const gfx::RecordingRenderBackend& backend) const {
        std::u32string out;
        for (const auto& quad : backend.quads()) {
            const auto it = at_.find({quad.texture, quad.corners[1].u, quad.corners[1].v});
            if (it != at_.end()) out += it->second;
        }
        return out;
    }

private:
    const gfx::BitmapFont& font_;
    std::map<std::tuple<const gfx::Texture*, float, float>, char32_t> at_;
};

struct NameWidget {
    const char* what;
    const char* stage;
    const char* widget;
    // Takes only the characters its font has glyphs of.
    bool refusesUnbaked;
    // Puts the name into a new widget of the font, on the stage.
    std::function<void(platform::scene::Stage&, gfx::BitmapFont&, const std::string&)> show;
};

void showNameInLabel(platform::scene::Stage& stage, gfx::BitmapFont& font, const std::string& name) {
    ui::LabelStyle style;
    style.font = &font;
    auto& label = stage.addActor(std::make_unique<ui::Label>(name, style));
    label.setSize(900, 200);
}

const NameWidget NAME_WIDGETS[] = {
    {"the players list", "players.json", "lblListFont", false,
     [](platform::scene::Stage& stage, gfx::BitmapFont& font, const std::string& name) {
         ui::ListStyle style;
         style.font = &font;
         auto& list = stage.addActor(std::make_unique<ui::List>(style));
         list.setItems({name});
         list.setSize(703, 400);
     }},
    {"the name entry", "players.json", "lblFieldFont", true,
     [](platform::scene::Stage& stage, gfx::BitmapFont& font, const std::string& name) {
         static tessaria6::scenes::ScenePlayers::MyTextFieldFilter filter;
         ui::TextFieldStyle style;
         style.font = &font;
         auto& field = stage.addActor(std::make_unique<ui::TextField>("", style));
         field.setSize(546, 76);
         field.setOnlyFontChars(true);
         field.setFilter(&filter);
         field.appendText(name);
     }},
    {"the duplicate-name window", "players.json", "labelDuplicateName", false, showNameInLabel},
    {"the delete window", "players.json", "labelDeleteName", false, showNameInLabel},
    {"the renaming box", "msgbox.json", "lblMsgBoxText", false, showNameInLabel},
    {"the main menu's welcome", "mainmenu.json", "lblWelcome", false, showNameInLabel},
};

TEST(NameFonts, EveryNameIsDrawnLetterForLetterOrWithTheReplacementGlyph) {
    constexpr char32_t R = gfx::BitmapFontData::REPLACEMENT_CHARACTER;
    struct Name {
        const char* script;
        std::string text;
        std::u32string shown;
    };
    const Name names[] = {
        {"Latin", "Łukasz", U"Łukasz"},
        {"Latin (Romanian)", "Ștefan", U"Ștefan"},
        {"Latin (Vietnamese)", "Nguyễn", U"Nguyễn"},
        {"Greek", "Σοφία", U"Σοφία"},
        {"Greek", "σοφια", U"σοφια"},
        {"Cyrillic", "Иван", U"Иван"},
        {"Cyrillic", "Ўлмас", U"Ўлмас"},
        {"CJK, not baked", "李明", {R, R}},
        {"Armenian, not baked", "Արամ", {R, R, R, R}},
        {"mixed", "Ana李2", {U'A', U'n', U'a', R, U'2'}},
    };
    std::map<std::string, std::unique_ptr<gfx::BitmapFont>> fonts;
    for (const NameWidget& w : NAME_WIDGETS) {
        const std::string fontName = fontOf(w.stage, w.widget);
        SCOPED_TRACE(std::string(w.what) + " in " + fontName);
        auto& font = fonts[fontName];
        if (!font) font = gfx::BitmapFont::loadDetached(FileHandle(bakedResources() / "fonts" / (fontName + ".fnt")));
        const GlyphReader reader(*font);
        for (const Name& n : names) {
            gfx::RecordingRenderBackend backend;
            gfx::SpriteBatch batch(backend, 200);
            auto viewport = std::make_unique<gfx::ScreenViewport>();
            viewport->update(1920, 1200, true);
            platform::scene::Stage stage(std::move(viewport), batch);
            w.show(stage, *font, n.text);
            stage.act(0);
            stage.getViewport().apply(batch);
            stage.draw();
            std::u32string expected = n.shown;
            if (w.refusesUnbaked) std::erase(expected, R);
            EXPECT_EQ(platform::ui::utf8::encode(reader.shown(backend)), platform::ui::utf8::encode(expected))
                << n.script << ": " << n.text;
        }
    }
    // The fonts of those widgets are the bakes that carry the names' letters, and no other.
    for (const layout::BakedFont& f : layout::BAKED_FONTS) {
        const bool plain = f.nameLetters != layout::NameLetters::NONE;
        const bool outlined = f.nameLetters == layout::NameLetters::PLAIN_AND_OUTLINED;
        EXPECT_EQ(fonts.contains(std::string(f.name)), plain) << f.name;
        EXPECT_EQ(fonts.contains(layout::outlinedFontName(f)), outlined) << f.name;
    }
}

} // namespace
