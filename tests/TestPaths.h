#pragma once
// The build's and the source tree's folders, as the tests find their baked resources, fixtures
// and screenshot folders. The two paths live in one generated source file rather than on every
// test's compile line, so that a clone at another path still finds the tests' objects in the
// compiler cache.

namespace testpaths {

const char* buildDir();
const char* sourceDir();
// The baked resources folder the tests read, the one the game beside it reads.
const char* bakedDir();
// The tree that baked that folder: this one, or the one TESSARIA_BAKED_DIR names. Its bake
// commands are the ones to run again.
const char* bakingTreeDir();

} // namespace testpaths
