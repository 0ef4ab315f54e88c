// The tests' throw-away save directory: the test kit's, with basesave/ (or another save folder
// name) in it, whose failures to make or write anything are test failures. The scripted PC
// resolves DOS paths against root(); it is removed with everything in it at the end.
#pragma once

#include <string>

#include "tools/testkit/save_dir.h"

namespace test_support {

class save_dir : public testkit::save_dir {
public:
    // `save_folder` is the name the basesave folder gets on disk ("BASESAVE" for a directory
    // copied from a DOS machine).
    explicit save_dir(const std::string& save_folder = "basesave");
};

}  // namespace test_support
