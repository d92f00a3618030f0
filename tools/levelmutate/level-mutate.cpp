// level-mutate: writes changed copies of level files for the mutation sweep (scripts/level-sweep).
// A developer command, never shipped.
//
//   level-mutate --out FOLDER --seed S --variants N LEVELFILE...
//
// For each level file NAME.json and each I from 1 to N it writes FOLDER/NAME.vI.json: the level
// with one or two of its fields changed (tools/levelmutate/LevelMutator.h), headed by a comment
// naming the level, the seed and the changes. The variant keeps the level's place in the campaign:
// level-run takes it from the file name before its first dot. The changes depend on the seed, the
// level's name and I alone, so one variant can be made again without the others.
// One line per variant on the standard output, "FILE | CHANGES | reads" (or "| does not read:
// CAUSE" when the changed record does not read back as a level), and a last line counting both.
// Exit status: 0, or 1 when a level file does not read (naming it); 2 for a usage error.

#include "game/levelfile/LevelQyr.h"
#include "platform/core/Error.h"
#include "platform/core/Files.h"
#include "tools/CommandLine.h"
#include "tools/levelmutate/LevelMutator.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The name's own seed (FNV-1a), so that a variant does not depend on the other files named.
std::uint64_t nameSeed(const std::string& name) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return hash;
}

} // namespace

int main(int argc, char** argv) {
    return tools::runBaker("level-mutate", "--out FOLDER --seed S --variants N LEVELFILE...", [&] {
        tools::CommandLine line(argc, argv);
        std::string out;
        int seed = -1;
        int variants = -1;
        std::vector<std::string> files;
        while (line.next()) {
            if (line.arg() == "--out") out = line.value();
            else if (line.arg() == "--seed") seed = line.intValue();
            else if (line.arg() == "--variants") variants = line.intValue();
            else if (line.isOption()) throw tools::CommandLine::UsageError{};
            else files.push_back(line.arg());
        }
        if (out.empty() || seed < 0 || variants < 1 || files.empty()) throw tools::CommandLine::UsageError{};
        const platform::FileHandle folder(out);
        folder.mkdirs();
        int made = 0;
        int reading = 0;
        for (const std::string& path : files) {
            const platform::FileHandle file(path);
            const std::string text = file.readText();
            // A level that does not read is refused here, naming it, rather than never changed.
            (void)tessaria6::LevelQyr::parse(text, path);
            const std::string name = file.nameWithoutExtension();
            for (int i = 1; i <= variants; ++i) {
                tools::levelmutate::LevelMutator mutator(nameSeed(name) ^ (static_cast<std::uint64_t>(seed) << 20) ^
                                                         static_cast<std::uint64_t>(i));
                std::string changes;
                const std::string variant = *mutator.mutateText(text, &changes);
                const platform::FileHandle target = folder.child(name + ".v" + std::to_string(i) + ".json");
                target.writeText("// " + path + ", variant " + std::to_string(i) + " of seed " + std::to_string(seed) +
                                 ": " + changes + "\n" + variant + "\n");
                ++made;
                std::string verdict = "reads";
                try {
                    (void)tessaria6::LevelQyr::parse(variant, target.pathString());
                    ++reading;
                } catch (const platform::Error& e) {
                    verdict = "does not read: " + e.cause();
                }
                std::printf("%s | %s | %s\n", target.pathString().c_str(), changes.c_str(), verdict.c_str());
            }
        }
        std::printf("%d variants of %zu levels, %d of them read as levels\n", made, files.size(), reading);
    });
}
