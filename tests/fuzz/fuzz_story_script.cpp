// The story script: any text is either refused with a platform::Error or read into scenes whose
// operations all carry a line of the text, in order within each scene.

#include "game/story/StoryScript.h"
#include "platform/core/Error.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using tessaria6::scenes::StoryScript;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> cast = {"Zarya", "Maren", "Bram", "Hulda", "Vask", "Lio", "Siniestra",
                                                  "Dragon", "Morvath", "Nessa", "Cedric", "IceDragon", "Phantom"};
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    StoryScript script;
    try {
        script = StoryScript::parse(text, "story.txt", cast);
    } catch (const platform::Error&) {
        return 0;
    }
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const StoryScript::Scene& scene : script.scenes) {
        int last = scene.line;
        for (const StoryScript::Operation& op : scene.operations) {
            const int line = StoryScript::lineOf(op);
            if (line <= last || line > lines) std::abort();
            last = line;
        }
    }
    return 0;
}
