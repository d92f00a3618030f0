// Any text is either refused with a platform::Error or read as a value that each output form
// writes as a text that reads back as the same value, and writes again as the same text.

#include "platform/core/Error.h"
#include "platform/core/json/Json.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace platform::json;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Value value;
    try {
        value = parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const platform::Error&) {
        return 0;
    }
    for (const OutputType output : {OutputType::Json, OutputType::Minimal})
        for (const bool pretty : {false, true}) {
            const std::string text = write(value, {output, pretty});
            const Value back = parse(text, "written.json");
            if (!(back == value) || write(back, {output, pretty}) != text) std::abort();
        }
    return 0;
}
