#pragma once
// Scratch folders for tests. ctest runs every test case in a process of its own and many at once,
// so each case writes below a folder named after itself, never one shared with another case.

#include "TestPaths.h"
#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace testfolders {

// <build dir>/test-output/<area>/<suite>.<test>/, made empty-or-existing; outside a test case
// (suite set-up) the process id stands in for the test's name.
inline platform::FileHandle outputFolder(const std::string& area) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = info ? std::string(info->test_suite_name()) + "." + info->name()
                            : "process-" + std::to_string(::getpid());
    for (char& c : leaf)
        if (c == '/') c = '_';
    platform::FileHandle dir(std::filesystem::path(testpaths::buildDir()) / "test-output" / area / leaf);
    dir.mkdirs();
    return dir;
}

} // namespace testfolders
