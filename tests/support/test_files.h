#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/files.h"

// The whole content of a file; a failure to read fails the test.
inline std::string slurp(const std::filesystem::path& p) {
    std::string bytes, error;
    EXPECT_TRUE(tarvel::files::readAll(p.string(), bytes, error)) << error;
    return bytes;
}

inline void spit(const std::filesystem::path& p, const std::string& bytes) {
    std::string error;
    ASSERT_TRUE(tarvel::files::writeAtomically(p.string(), bytes, error)) << error;
}

// A new empty folder for the running test, named after it.
inline std::filesystem::path freshTestFolder(const std::string& prefix) {
    const auto* test = ::testing::UnitTest::GetInstance();
    auto dir = std::filesystem::temp_directory_path() /
               (prefix + std::to_string(test->random_seed()) + "-" +
                test->current_test_info()->test_suite_name() + "-" +
                test->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
