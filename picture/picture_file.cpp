// Reading a pair picture file with open, fstat and read.
#include "picture/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace drivecalc::picture {
namespace {

PictureFile failed(PictureProblem problem) {
    PictureFault fault;
    fault.problem = problem;
    return {{}, std::move(fault)};
}

PictureFile unreadable(int error) {
    PictureFile file = failed(PictureProblem::Unreadable);
    file.fault->detail = std::system_category().message(error);
    return file;
}

// The working directory has been removed: it has no links left.
bool folderGone() {
    struct stat folder {};
    if (::stat(".", &folder) != 0) return errno == ENOENT;
    return folder.st_nlink == 0;
}

// The fault of a failed stat or open of `name` with `error` in errno.
PictureFile lookUpFailed(const std::string& name, int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: {
            if (name.find('/') == std::string::npos && folderGone()) {
                return failed(PictureProblem::FolderGone);
            }
            struct stat link {};
            if (::lstat(name.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
                return failed(PictureProblem::BrokenLink);
            }
            return failed(PictureProblem::NotFound);
        }
        case ELOOP:
            return failed(PictureProblem::LinkLoop);
        case EACCES:
        case EPERM:
            return failed(PictureProblem::NoPermission);
        case ENXIO:  // a socket, or a device without its driver
        case ENODEV:
        case EISDIR:
            return failed(PictureProblem::NotAFile);
        default:
            return unreadable(error);
    }
}

PictureFile tooLarge(std::uint64_t fileBytes) {
    PictureFile file = failed(PictureProblem::TooLarge);
    file.fault->fileBytes = fileBytes;
    return file;
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

PictureFile readPictureFile(const std::string& name, std::uint64_t maxBytes) {
    // A first look by name, so that a device is not even opened (opening one
    // can have effects of its own).
    struct stat found {};
    if (::stat(name.c_str(), &found) != 0) return lookUpFailed(name, errno);
    if (!S_ISREG(found.st_mode)) return failed(PictureProblem::NotAFile);

    // Non-blocking, so that a pipe put in its place meanwhile cannot hold
    // the open; what was opened is checked again on the descriptor.
    const Descriptor file(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) return lookUpFailed(name, errno);
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0) return unreadable(errno);
    if (!S_ISREG(opened.st_mode)) return failed(PictureProblem::NotAFile);
    const auto size = static_cast<std::uint64_t>(opened.st_size);
    if (size > maxBytes) return tooLarge(size);

    // Up to one byte beyond the limit, to tell a file that has grown since.
    const std::uint64_t most = maxBytes + 1;
    PictureFile result;
    std::string& bytes = result.bytes;
    bytes.resize(static_cast<std::size_t>(size < most ? size + 1 : most));
    std::size_t total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (total >= most) return tooLarge(0);
            const std::uint64_t grown = std::uint64_t{total} * 2 + 4096;
            bytes.resize(static_cast<std::size_t>(grown < most ? grown : most));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + total, bytes.size() - total);
        if (got < 0) {
            if (errno == EINTR) continue;
            return unreadable(errno);
        }
        if (got == 0) break;
        total += static_cast<std::size_t>(got);
    }
    if (total > maxBytes) return tooLarge(0);
    if (total == 0) return failed(PictureProblem::Empty);
    bytes.resize(total);
    return result;
}

WorkingFolder workingFolder() {
    std::vector<char> buffer(256);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
            return {std::string(buffer.data()), false};
        }
        if (errno != ERANGE) break;
        buffer.resize(buffer.size() * 2);
    }
    WorkingFolder folder{{}, errno == ENOENT || folderGone()};
    // Linux still names a removed working directory, with " (deleted)" after it.
    buffer.assign(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/cwd", buffer.data(), buffer.size());
    if (length > 0 && static_cast<std::size_t>(length) < buffer.size()) {
        std::string_view path(buffer.data(), static_cast<std::size_t>(length));
        constexpr std::string_view deleted = " (deleted)";
        if (path.ends_with(deleted)) path.remove_suffix(deleted.size());
        if (path.starts_with('/')) folder.path = std::string(path);
    }
    return folder;
}

}  // namespace drivecalc::picture
