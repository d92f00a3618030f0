// Bitmap font files (.fnt): any text is refused with a platform::Error naming the file, or read as
// font data that makes a font on detached pages. The input's tail after a line "--8<--" (else a
// text with markup, accents, an emoji and broken UTF-8) is then laid out and drawn at three
// scales, with markup off and on, wrapped, aligned and truncated.

#include "platform/core/Error.h"
#include "platform/gfx/Align.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/RecordingRenderBackend.h"
#include "platform/gfx/SpriteBatch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using platform::gfx::BitmapFont;
using platform::gfx::BitmapFontData;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string cut = "\n--8<--\n";
    const std::size_t at = input.find(cut);
    const std::string fnt = at == std::string::npos ? input : input.substr(0, at);
    const std::string text = at == std::string::npos ? "Héllo [RED]wörld[] 🎲\n\xC3 [#12345678]x[]\tend"
                                                    : input.substr(at + cut.size());
    const platform::FileHandle file("fonts/fuzz.fnt");
    BitmapFontData fontData;
    try {
        fontData = BitmapFontData::parse(fnt, file);
    } catch (const platform::Error& e) {
        if (e.file() != file.pathString()) std::abort();
        return 0;
    }
    std::vector<platform::gfx::Texture> pages;
    for (std::size_t i = 0; i < fontData.pageFiles.size(); ++i)
        pages.push_back(platform::gfx::Texture::detached(fontData.pageWidth, fontData.pageHeight));
    BitmapFont font(std::move(fontData), std::move(pages));
    platform::gfx::RecordingRenderBackend backend;
    platform::gfx::SpriteBatch batch(backend, 200);
    batch.begin();
    for (const float scale : {1.0f, 0.37f, 3.0f}) {
        font.setScale(scale);
        for (const bool markup : {false, true}) {
            font.setMarkupEnabled(markup);
            (void)font.canDraw(text);
            font.draw(batch, text, 0, 0);
            font.draw(batch, text, 5, 5, 120, platform::gfx::Align::center, true);
            font.draw(batch, text, 5, 5, 40, platform::gfx::Align::right, false, "...");
            platform::gfx::GlyphLayout layout(font, text);
            font.draw(batch, layout, 1, 1);
        }
    }
    batch.end();
    return 0;
}
