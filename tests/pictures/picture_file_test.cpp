// Reading a picture file's bytes: what is read of a regular file, directly or
// through a symbolic link, where the size limit falls, and that a named pipe
// is refused without being opened. The refusals of folders, devices and the
// rest are tested through the window.
#include "picture/picture_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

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

// Opening a named pipe for reading releases a writer that waits in open():
// the pipe is refused by its name alone, so the writer keeps waiting.
TEST_F(PictureFileTest, NamedPipeIsRefusedWithoutReleasingItsWriter) {
    const std::string pipe = path("z12.jpg");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    std::atomic<bool> writerOpened = false;
    std::thread writer([&] {
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
        writerOpened = true;
        if (fd >= 0) ::close(fd);
    });
    // Time for the writer to reach its open() and wait there.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    EXPECT_EQ(problemOf(pipe), PictureProblem::NotAFile);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(writerOpened) << "reading the picture opened the pipe";

    // A reader of our own releases the writer.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(reader, 0);
    writer.join();
    EXPECT_TRUE(writerOpened);
    if (reader >= 0) ::close(reader);
}

}  // namespace
}  // namespace drivecalc::picture
