// Any text is either refused with a platform::Error or read as a record that each output form
// writes as a text that reads back as an equal record.

#include "platform/core/json_sample.h"

#include "platform/core/Error.h"
#include "platform/core/json/Record.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace platform::json;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    jsontest::Sample sample;
    try {
        sample = readRecord<jsontest::Sample>(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const platform::Error&) {
        return 0;
    }
    for (const OutputType output : {OutputType::Json, OutputType::Minimal})
        for (const bool pretty : {false, true}) {
            const std::string text = writeRecord(sample, {output, pretty});
            if (!equalValues(readRecord<jsontest::Sample>(text, "written.json"), sample)) std::abort();
        }
    return 0;
}
