#include "tests/support/save_dir.h"

#include <gtest/gtest.h>

namespace test_support {

namespace {

// A fatal failure of the running test; the directory goes on, and so may the test.
void fail_test(const std::string& what) { GTEST_FAIL() << what; }

}  // namespace

save_dir::save_dir(const std::string& save_folder) : testkit::save_dir(fail_test, "test", save_folder) {}

}  // namespace test_support
