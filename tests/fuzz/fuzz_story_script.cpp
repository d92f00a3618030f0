// The story script: any text is read into scenes whose operations all carry a line of the text,
// in order within each scene; a broken scene's fault is one of the script's faults; a script with
// a fault never ships, and one that ships has no stray, dropped or reopened line.

#include "game/story/StoryScript.h"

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
    const StoryScript script = StoryScript::parse(text, "story.txt", cast);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const StoryScript::Scene& scene : script.scenes) {
        if (scene.isBroken() && std::find(script.faults.begin(), script.faults.end(), scene.fault) == script.faults.end())
            std::abort();
        int last = scene.line;
        for (const StoryScript::Operation& op : scene.operations) {
            const int line = StoryScript::lineOf(op);
            if (line <= last || line > lines) std::abort();
            last = line;
        }
    }
    const auto shipping = script.shippingFault("story.txt", 21);
    if (!script.faults.empty() && shipping != script.faults.front()) std::abort();
    if (!shipping && (!script.ignoredLines.empty() || !script.droppedLines.empty() || !script.reopenedLines.empty()))
        std::abort();
    return 0;
}
