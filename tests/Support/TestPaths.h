#pragma once
// Folders the tests read from and write to, fixed when the suite is built. They live in one
// generated source file (TestPaths.cpp.in), so the other test objects are the same in every
// build folder and the compiler cache can share them. ELVES_TEST_DIR (tests/ of the
// checkout) and ELVES_BIN_DIR (the programs of the build) name them in tests.

namespace testing_support {

const char* TestDir();
const char* BinDir();

}  // namespace testing_support

#define ELVES_TEST_DIR (::testing_support::TestDir())
#define ELVES_BIN_DIR (::testing_support::BinDir())
