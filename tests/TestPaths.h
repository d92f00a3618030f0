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

} // namespace testpaths
