#include <gtest/gtest.h>

#include <string>

#include "common/files.h"
#include "support/temp_folder.h"

namespace {

using tarvel::files::readAll;

TEST(ReadAll, GivesEveryByteOfAFileOfAnySize) {
    TempFolder folder;
    std::string big;
    for (int i = 0; i < 300000; ++i) big += static_cast<char>(i * 7 % 256);  // zero bytes too
    for (const std::string& content : {std::string(), std::string("x"), big}) {
        folder.write("f.bin", content);
        std::string bytes = "left over", error;
        ASSERT_TRUE(readAll((folder.path() / "f.bin").string(), bytes, error)) << error;
        EXPECT_EQ(bytes, content);
    }
}

// The system gives such a file a size of 0: it is read to its end all the same.
TEST(ReadAll, AFileOfUnknownSizeIsReadToItsEnd) {
    std::string bytes, error;
    ASSERT_TRUE(readAll("/proc/self/status", bytes, error)) << error;
    EXPECT_NE(bytes.find("Name:"), std::string::npos);
}

TEST(ReadAll, AMissingFileSaysWhy) {
    TempFolder folder;
    const std::string path = (folder.path() / "none.tvl").string();
    std::string bytes = "left over", error;
    EXPECT_FALSE(readAll(path, bytes, error));
    EXPECT_TRUE(bytes.empty());
    EXPECT_NE(error.find(path), std::string::npos);
}

}  // namespace
