// Writing a sample league into a throw-away save directory, for the tests that open it with the
// programs' own loaders and screens.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/save_dir.h"
#include "tools/sample_league/generator.h"

namespace sample_test {

inline sample_league::summary generate_sample(const test_support::save_dir& dir, sample_league::options o = {}) {
    o.directory = dir.root();
    sample_league::summary s;
    std::string error;
    EXPECT_TRUE(sample_league::generate(o, s, error)) << error;
    return s;
}

}  // namespace sample_test
