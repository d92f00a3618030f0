#pragma once
// The resident memory of this process as the kernel counts it: now (VmRSS) and at its highest
// so far (VmHWM), in kibibytes; -1 when /proc cannot tell.

#include <fstream>
#include <string>

namespace bench {

struct ProcessMemory {
    long residentKb = -1;
    long peakResidentKb = -1;

    static ProcessMemory now() {
        ProcessMemory memory;
        std::ifstream status("/proc/self/status");
        std::string key;
        while (status >> key) {
            if (key == "VmRSS:") status >> memory.residentKb;
            else if (key == "VmHWM:") status >> memory.peakResidentKb;
            status.ignore(1 << 20, '\n');
        }
        return memory;
    }
};

} // namespace bench
