#pragma once
// Where each kind of asset lies below the resources root, and how its files are named.
//
// The bakers write this layout, the asset kinds take their directories from it, and the widget
// converters and the asset refresher form identifiers with it, so data files, code and the baked
// resources folder agree on one set of texts. Every folder ends with a slash (the asset kinds
// store their directories that way); every name and extension is lower case.
//
// Contents:
//   - folders and extensions of the seven engine kinds and the five custom kinds
//   - atlas paths: atlas A is the file A inside the folder A of the image folder
//   - image names: atlas name, separator, region name; the index mark of numbered regions
//   - names of the first set that start-up and the widgets rely on
//   - the bitmap fonts of the first set, their faces and sizes
//   - window icons

#include <array>
#include <string>
#include <string_view>

namespace zoltra::app::assets {

// One asset kind's place in the resources folder.
struct ResourceFolder {
    std::string_view folder;    // relative to the resources root, ends with '/'
    std::string_view extension; // with its dot
};

// Engine kinds: loaded by the platform's asset manager.
inline constexpr ResourceFolder BITMAP_FONT_FOLDER{"fonts/", ".fnt"};
inline constexpr ResourceFolder TEXTURE_FOLDER{"images/", ".png"};
inline constexpr ResourceFolder TEXTURE_ATLAS_FOLDER{"images/", ".atlas"};
inline constexpr ResourceFolder SOUND_FOLDER{"sounds/", ".ogg"};
inline constexpr ResourceFolder MUSIC_FOLDER{"music/", ".ogg"};
inline constexpr ResourceFolder SKIN_FOLDER{"skins/", ".json"};
inline constexpr ResourceFolder PARTICLE_FOLDER{"particles/", ".json"};

// Custom kinds: data files whose loaders belong to the framework.
inline constexpr ResourceFolder LEVEL_FOLDER{"levels/", ".json"};
inline constexpr ResourceFolder SCENE_FOLDER{"scenes/", ".json"};
inline constexpr ResourceFolder STAGE_FOLDER{"stages/", ".json"};
inline constexpr ResourceFolder STRINGSTABLE_FOLDER{"strings/", ".txt"};
inline constexpr ResourceFolder STRINGLIST_FOLDER{"strings/", ".txt"};
// Shader sources read by the board views (a vertex and a fragment file of one name).
inline constexpr ResourceFolder SHADER_VERTEX_FOLDER{"shaders/", ".vert"};
inline constexpr ResourceFolder SHADER_FRAGMENT_FOLDER{"shaders/", ".frag"};

// The font baker's description of a font (which face, size and outline a bitmap font is baked
// from) lies in the sources beside nothing else; the widgets only name its extension.
inline constexpr std::string_view FONT_DESCRIPTION_EXTENSION = ".fontdesc";

// Page images of atlases and bitmap fonts.
inline constexpr std::string_view PAGE_EXTENSION = ".png";

// Joins an image name's atlas and region: "board/gem-blue". Splitting takes the last one.
inline constexpr char IMAGE_SEPARATOR = '/';
// Marks the index of one numbered region of a sequence: "fx/sparkle#2".
inline constexpr char REGION_INDEX_MARK = '#';

// Names of the first set. Each is a file name below its kind's folder, without extension.
inline constexpr std::string_view DEFAULT_SKIN_NAME = "default";
inline constexpr std::string_view BUTTON_SOUND_NAME = "click";
inline constexpr std::string_view SOUND_TEST_SOUND_NAME = "sound-test";
inline constexpr std::string_view DEFAULT_PARTICLES_NAME = "sparkle";
// The drawable of the default skin shown where an image cannot be resolved.
inline constexpr std::string_view PLACEHOLDER_DRAWABLE_NAME = "placeholder";
// The image a widget shows when its data names none: the placeholder region of the ui atlas.
inline constexpr std::string_view DEFAULT_IMAGE_NAME = "ui/placeholder";

// Which bakes of a font carry, besides the game's own text, the letters of the Latin, Greek and
// Cyrillic alphabets that players' names are written in: those drawn by a widget that shows a
// name (the players list, the name entry, the players' windows, the renaming box, the main menu's
// welcome). They lie on pages of their own, which the game uploads only when one of them is drawn;
// still, they cost bake time and disk room, so no other bake carries them.
enum class NameLetters { NONE, PLAIN, PLAIN_AND_OUTLINED };

// A bitmap font of the first set: the name its .fnt file is baked under, the DejaVu face it is
// baked from (a TrueType file name without ".ttf"), its pixel size on the 1920 x 1200 design and
// which of its bakes draw names. The bakers read the lines below, so each stays one line of this
// very form.
struct BakedFont {
    std::string_view name;
    std::string_view face;
    int size;
    NameLetters nameLetters = NameLetters::NONE;
};

inline constexpr BakedFont TITLE_FONT{"title", "DejaVuSans-Bold", 64};
inline constexpr BakedFont HEADING_FONT{"heading", "DejaVuSans-Bold", 40, NameLetters::PLAIN_AND_OUTLINED};
inline constexpr BakedFont NUMBER_FONT{"number", "DejaVuSans-Bold", 36, NameLetters::PLAIN};
inline constexpr BakedFont BODY_FONT{"body", "DejaVuSans", 28, NameLetters::PLAIN};
inline constexpr BakedFont SMALL_FONT{"small", "DejaVuSans", 22};
inline constexpr BakedFont STORY_FONT{"story", "DejaVuSerif", 30};

inline constexpr std::array<BakedFont, 6> BAKED_FONTS{TITLE_FONT, HEADING_FONT, NUMBER_FONT,
                                                      BODY_FONT, SMALL_FONT, STORY_FONT};

// Every font is baked a second time with a dark rim of this many pixels, for text over pictures,
// under its name followed by the suffix: "title-outline".
inline constexpr int FONT_OUTLINE_WIDTH = 2;
inline constexpr std::string_view OUTLINED_FONT_SUFFIX = "-outline";

// The font of a widget whose data names none.
inline constexpr std::string_view DEFAULT_FONT_NAME = BODY_FONT.name;

// Window icons: square textures "icon-<size>.png" in the image folder.
inline constexpr std::array<int, 4> WINDOW_ICON_SIZES{32, 64, 96, 128};

// "<name><extension>": the file name below the kind's folder.
inline std::string fileName(std::string_view name, const ResourceFolder& kind) {
    return std::string(name).append(kind.extension);
}

// "<folder><name><extension>": the path below the resources root.
inline std::string resourcePath(std::string_view name, const ResourceFolder& kind) {
    return std::string(kind.folder).append(name).append(kind.extension);
}

// "<atlas>/<atlas>.atlas": an atlas's file below the image folder (atlas A is the file A inside
// the folder A, so its pages can sit beside it without clashing with another atlas's).
inline std::string atlasFileName(std::string_view atlas) {
    return std::string(atlas).append(1, IMAGE_SEPARATOR).append(atlas).append(TEXTURE_ATLAS_FOLDER.extension);
}

// "images/<atlas>/<atlas>.atlas": the same below the resources root.
inline std::string atlasPath(std::string_view atlas) {
    return std::string(TEXTURE_ATLAS_FOLDER.folder).append(atlasFileName(atlas));
}

// "<font>-outline": the name of a font's outlined variant.
inline std::string outlinedFontName(const BakedFont& font) {
    return std::string(font.name).append(OUTLINED_FONT_SUFFIX);
}

// "icon-<size>": the texture name of the window icon of that size.
inline std::string windowIconName(int size) {
    return "icon-" + std::to_string(size);
}

} // namespace zoltra::app::assets
