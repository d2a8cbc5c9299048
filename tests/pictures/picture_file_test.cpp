// Reading a picture file's bytes: what is read of a regular file, directly or
// through a symbolic link, and where the size limit falls. The refusals of
// pipes, folders, devices and the rest are tested through the window.
#include "picture/picture_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace drivecalc::picture {
namespace {

namespace fs = std::filesystem;

class PictureFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "drivecalc-picture-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const char* name) const { return (folder_ / name).string(); }
    void write(const char* name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }

    fs::path folder_;
};

std::optional<PictureProblem> problemOf(const std::string& path) {
    const PictureFile file = readPictureFile(path);
    if (!file.fault) return std::nullopt;
    return file.fault->problem;
}

TEST_F(PictureFileTest, RegularFileIsReadWholeDirectlyAndThroughALink) {
    std::string bytes(100000, 'x');
    bytes[0] = '\0';
    bytes.back() = '\xFF';
    write("z12.jpg", bytes);
    fs::create_symlink("z12.jpg", path("z34.jpg"));

    for (const char* name : {"z12.jpg", "z34.jpg"}) {
        const PictureFile file = readPictureFile(path(name));
        EXPECT_FALSE(file.fault) << name;
        EXPECT_EQ(file.bytes, bytes) << name;
    }
}

TEST_F(PictureFileTest, SizeLimitKeepsAFileOfExactlyTheLimit) {
    write("z12.jpg", std::string(1000, 'a'));
    EXPECT_EQ(readPictureFile(path("z12.jpg"), 1000).bytes.size(), 1000u);

    const PictureFile over = readPictureFile(path("z12.jpg"), 999);
    ASSERT_TRUE(over.fault);
    EXPECT_EQ(over.fault->problem, PictureProblem::TooLarge);
    EXPECT_EQ(over.fault->fileBytes, 1000u);
    EXPECT_TRUE(over.bytes.empty());
}

TEST_F(PictureFileTest, EmptyAndMissingFiles) {
    write("z12.jpg", "");
    EXPECT_EQ(problemOf(path("z12.jpg")), PictureProblem::Empty);
    EXPECT_EQ(problemOf(path("z56.jpg")), PictureProblem::NotFound);
}

}  // namespace
}  // namespace drivecalc::picture
