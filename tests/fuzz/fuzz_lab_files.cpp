// The level lab's files: any text is either refused with a platform::Error or read as a
// definition or a solution that writes as a text reading back the same. A definition that is
// read makes a random level, which the lab then plays for a few turns.
// The first byte picks the kind of file: even a definition, odd a solution.

#include "game/turk/RandomLevel.h"
#include "game/turk/TurkLab2.h"
#include "game/turk/TurkSolution.h"
#include "platform/core/Error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using tessaria6::turk::RandomLevel;
using tessaria6::turk::TurkLab2;
using tessaria6::turk::TurkSolution;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        RandomLevel::Definition definition;
        try {
            definition = RandomLevel::Definition::parse(text, "1.json");
        } catch (const platform::Error&) {
            return 0;
        }
        if (RandomLevel::Definition::parse(definition.toText(), "written.json").toText() != definition.toText())
            std::abort();
        platform::Random random(size);
        TurkLab2 lab(random);
        lab.generate(definition);
        lab.solveWrapper(1, 3);
        return 0;
    }
    TurkSolution solution;
    try {
        solution = TurkSolution::parse(text, "1-1-sol.json");
    } catch (const platform::Error&) {
        return 0;
    }
    if (TurkSolution::parse(solution.toText(), "written.json").toText() != solution.toText()) std::abort();
    return 0;
}
