// Writing the output file with openat, write, fsync and renameat2, every
// name relative to the folder opened once, so that a long folder path or a
// folder renamed meanwhile changes nothing.
#include "report/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>
#include <system_error>
#include <utility>

#include "report/arguments.h"
#include "report/report.h"

namespace drivecalc::report {
namespace {

constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};

// What the signal handler removes, a name in a folder: set, with the signals
// blocked, before the temporary file is created and cleared once it is gone
// or renamed.
volatile std::sig_atomic_t removeFolder = -1;
const char* volatile removeName = nullptr;

extern "C" void removeAndEnd(int signal) {
    const char* name = removeName;
    if (name != nullptr) ::unlinkat(removeFolder, name, 0);
    ::signal(signal, SIG_DFL);
    sigset_t set;
    ::sigemptyset(&set);
    ::sigaddset(&set, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
}

// Blocks the handled signals for its lifetime, so that the temporary file
// and the handler's path change together.
class SignalsHeld {
  public:
    SignalsHeld() {
        sigset_t set;
        ::sigemptyset(&set);
        for (const int s : kSignals) ::sigaddset(&set, s);
        ::pthread_sigmask(SIG_BLOCK, &set, &before_);
    }
    ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

  private:
    sigset_t before_{};
};

std::string systemWords(int error) {
    return std::system_category().message(error);
}

// The folder part of `path` as typed: "." for a bare name.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// What an existing name that is not a regular file is, for the reason.
std::string kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISDIR(mode)) return "a folder";
    return "not a regular file";
}

OutputFailure usage(std::string reason) {
    return {kExitUsage, std::move(reason)};
}

// "cannot write 'path': why".
std::string cannotWrite(const std::string& path, const std::string& why) {
    return "cannot write " + quotedArgument(path) + ": " + why;
}

// A failure of writing or committing, with the system's words for `error`.
OutputFailure writeFailed(const std::string& path, int error) {
    return {kExitFailure, cannotWrite(path, systemWords(error))};
}

std::string leftAsItIs(const std::string& path, const std::string& what) {
    return quotedArgument(path) + " is " + what +
           ": only a regular file can be replaced (with --force), so it is left as it is";
}

std::string existsReason(const std::string& path) {
    return quotedArgument(path) + " exists: add --force to replace it";
}

// Why the name `path` cannot be replaced as it stands now; `regular` is set to
// the regular file it names (through a link) when there is one.
std::optional<OutputFailure> existingProblem(const std::string& path, bool force,
                                             std::optional<struct stat>& regular) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) {
        // Nothing there yet, or no folder (told apart by the caller); a name
        // longer than the folder allows is told here, before any work.
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return std::nullopt;
        return usage(cannotWrite(path, systemWords(error)));
    }
    struct stat found {};
    if (::stat(path.c_str(), &found) != 0) {
        const int error = errno;
        if (error == ENOENT) {
            return usage(leftAsItIs(path, "a symbolic link to a file that does not exist"));
        }
        if (error == ELOOP) {
            return usage(leftAsItIs(path, "a symbolic link that leads round in a loop"));
        }
        return usage(cannotWrite(path, systemWords(error)));
    }
    if (S_ISDIR(found.st_mode)) {
        return usage(quotedArgument(path) + " is a folder: give the name of a PDF file");
    }
    if (!S_ISREG(found.st_mode)) {
        const std::string what = kindOf(found.st_mode);
        return usage(leftAsItIs(path, S_ISLNK(link.st_mode) ? "a symbolic link to " + what : what));
    }
    if (!force) return usage(existsReason(path));
    regular = found;
    return std::nullopt;
}

constexpr std::size_t kRandomLetters = 6;

// Six letters or digits for a temporary name.
std::string randomLetters() {
    static constexpr char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string out;
    for (std::size_t i = 0; i < kRandomLetters; ++i) out += letters[pick(engine)];
    return out;
}

bool isTemporaryName(std::string_view name) {
    if (name.size() != kTemporaryPrefix.size() + kRandomLetters + kTemporarySuffix.size() ||
        !name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) {
        return false;
    }
    const std::string_view letters = name.substr(kTemporaryPrefix.size(), kRandomLetters);
    return std::ranges::all_of(letters, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `name` in `folder` is, at this moment, the open file `fd`.
bool names(int folder, const char* name, int fd) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           sameFile(opened, named);
}

// Removes the temporary files in `folder` that a killed run left: this
// user's regular files of the temporary kind whose flock nobody holds. A run
// that is alive holds the lock on its own file from just after creating it
// until the rename; should a cleaner lock a new file in that moment and
// remove it, the run finds its name gone and takes another (OutputFile::open).
// The name is checked, under the lock, to lead to the file locked, so nothing
// that took the name since is removed. What cannot be read or locked stays.
void removeLeftovers(int folder) {
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* dir = ::fdopendir(listing);
    if (dir == nullptr) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (!isTemporaryName(name)) continue;
        struct stat named {};
        if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
            named.st_uid != ::geteuid()) {
            continue;
        }
        const int fd =
            ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && names(folder, name, fd)) {
            ::unlinkat(folder, name, 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

// What stands at a name that is kept, for the reason.
std::string standing(mode_t mode) {
    return S_ISLNK(mode) ? "a symbolic link" : kindOf(mode);
}

}  // namespace

OutputFile::OutputFile(std::string path, bool force, OutputCalls calls)
    : path_(std::move(path)), force_(force), calls_(std::move(calls)) {}

OutputFile::~OutputFile() {
    discard();
    if (folder_ >= 0) ::close(folder_);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (handled_[i]) ::sigaction(kSignals[i], &previous_[i], nullptr);
    }
}

bool OutputFile::ownsTemporary() const {
    const int fd = lock_ >= 0 ? lock_ : fd_;
    return !temporary_.empty() && fd >= 0 && names(folder_, temporary_.c_str(), fd);
}

void OutputFile::discard() {
    const SignalsHeld held;
    if (ownsTemporary()) ::unlinkat(folder_, temporary_.c_str(), 0);
    for (int* fd : {&fd_, &lock_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
    removeName = nullptr;
    temporary_.clear();
}

std::optional<OutputFailure> OutputFile::open() {
    std::optional<struct stat> replaced;
    if (auto problem = existingProblem(path_, force_, replaced)) return problem;
    const std::string folder = folderOf(path_);
    struct stat folderStat {};
    if (::stat(folder.c_str(), &folderStat) != 0) {
        const int error = errno;
        const std::string words = error == ENOENT || error == ENOTDIR
                                      ? "the folder " + quotedArgument(folder) + " does not exist"
                                      : systemWords(error);
        return usage(cannotWrite(path_, words));
    }
    if (!S_ISDIR(folderStat.st_mode)) {
        return usage(cannotWrite(path_, quotedArgument(folder) + " is not a folder"));
    }

    // A link is replaced where it leads, so the link stays a link.
    std::string target = path_;
    if (replaced) {
        char* real = ::realpath(path_.c_str(), nullptr);
        if (real == nullptr) {
            return usage(cannotWrite(path_, systemWords(errno)));
        }
        target = real;
        std::free(real);  // NOLINT(cppcoreguidelines-no-malloc): realpath's own buffer
    }
    const std::size_t slash = target.find_last_of('/');
    name_ = slash == std::string::npos ? target : target.substr(slash + 1);
    // Read access lets the folder be flushed after the rename and its
    // leftovers be found; writing needs only the search and write bits.
    folder_ = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) folder_ = ::open(folderOf(target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) return usage(cannotWrite(path_, systemWords(errno)));
    removeLeftovers(folder_);

    const SignalsHeld held;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (handled_[i]) continue;
        struct sigaction action {};
        action.sa_handler = removeAndEnd;
        ::sigemptyset(&action.sa_mask);
        if (::sigaction(kSignals[i], nullptr, &previous_[i]) != 0) continue;
        if (previous_[i].sa_handler == SIG_IGN) continue;  // NOLINT: the C library's constant
        handled_[i] = ::sigaction(kSignals[i], &action, nullptr) == 0;
    }
    removeFolder = folder_;
    int error = EEXIST;  // when every name tried was taken
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temporary_ =
            std::string(kTemporaryPrefix) + randomLetters() + std::string(kTemporarySuffix);
        removeName = temporary_.c_str();
        const int fd = ::openat(folder_, temporary_.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            error = errno;
            if (error == EEXIST) continue;
            break;
        }
        // Another run clearing leftovers may have locked the new file in the
        // moment before this one could, to remove it: then a new name is
        // tried, and the empty file goes with that run. Once the lock is held
        // and the name still leads here, no other run removes it. A file
        // system without flock keeps the file unlocked, and such a folder's
        // leftovers are never removed, since no lock can be taken there.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(fd);
            continue;
        }
        if (!names(folder_, temporary_.c_str(), fd)) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
        lock_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
        if (lock_ < 0) {
            error = errno;
            discard();
            return usage(cannotWrite(path_, systemWords(error)));
        }
    }
    if (fd_ < 0) {
        removeName = nullptr;
        temporary_.clear();
        return usage(cannotWrite(path_, systemWords(error)));
    }
    // The permissions of the file replaced, less any execute, set-id or
    // sticky bit; a new file has those of the umask already.
    if (replaced && ::fchmod(fd_, replaced->st_mode & 0666) != 0) {
        error = errno;
        discard();
        return usage(cannotWrite(path_, systemWords(error)));
    }
    return std::nullopt;
}

std::optional<OutputFailure> OutputFile::write(std::string_view bytes) {
    if (fd_ < 0) return writeFailed(path_, EBADF);
    while (!bytes.empty()) {
        const ssize_t written = calls_.write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return writeFailed(path_, errno);
        }
        // A write that takes nothing without an error: the disk is full.
        if (written == 0) return writeFailed(path_, ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

std::optional<OutputFailure> OutputFile::commit() {
    if (fd_ < 0) return writeFailed(path_, EBADF);
    if (calls_.sync(fd_) != 0) return writeFailed(path_, errno);
    // Closed for the errors a network file system reports only here; the
    // lock stays with `lock_`, the same open file.
    if (::close(std::exchange(fd_, -1)) != 0) return writeFailed(path_, errno);

    // What the name holds now: a pipe or a device put there meanwhile stays.
    struct stat now {};
    if (::fstatat(folder_, name_.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(now.st_mode)) return usage(leftAsItIs(path_, standing(now.st_mode)));
        if (!force_) return usage(existsReason(path_));
    }
    if (calls_.beforeRename) calls_.beforeRename();

    std::optional<OutputFailure> failure;
    {
        const SignalsHeld held;
        failure = force_ ? replace() : place();
        if (!failure) {
            removeName = nullptr;
            temporary_.clear();
        }
    }
    if (failure) return failure;
    // The new name on disk too. An O_PATH folder, or a file system that
    // cannot flush folders, fails here, and the file is in place all the same.
    static_cast<void>(::fsync(folder_));
    ::close(std::exchange(lock_, -1));
    return std::nullopt;
}

// Without --force nothing is replaced: RENAME_NOREPLACE fails if anything
// stands at the name, whenever it came.
std::optional<OutputFailure> OutputFile::place() {
    if (::renameat2(folder_, temporary_.c_str(), folder_, name_.c_str(), RENAME_NOREPLACE) == 0) {
        return std::nullopt;
    }
    int error = errno;
    if (error == EINVAL || error == ENOSYS) {
        // A file system without it: the check in commit() is all there is.
        if (::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) == 0) {
            return std::nullopt;
        }
        error = errno;
    }
    if (error == EEXIST) return usage(existsReason(path_));
    return writeFailed(path_, error);
}

// With --force only a regular file is replaced. A rename replaces whatever
// the name holds when it happens, and the name can change after any check,
// so the check comes after the replacement instead: RENAME_EXCHANGE swaps
// the new file and the old one in one step, which leaves the old one under
// the temporary name, where it is looked at. A regular file is then
// removed; anything else is swapped back at once and kept, and the new file
// is removed. No moment exists at which the old thing is gone, and if the
// run is killed between the two swaps, the old thing lies under the
// temporary name, a regular file to be cleared as a leftover, or anything
// else left alone. A name with nothing at it takes the file by
// RENAME_NOREPLACE, and if something came there meanwhile, it is exchanged
// and looked at the same way.
std::optional<OutputFailure> OutputFile::replace() {
    const char* temporary = temporary_.c_str();
    const char* name = name_.c_str();
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (::renameat2(folder_, temporary, folder_, name, RENAME_EXCHANGE) == 0) {
            struct stat old {};
            if (::fstatat(folder_, temporary, &old, AT_SYMLINK_NOFOLLOW) == 0 &&
                !S_ISREG(old.st_mode)) {
                ::renameat2(folder_, temporary, folder_, name, RENAME_EXCHANGE);
                return usage(leftAsItIs(path_, standing(old.st_mode)));
            }
            ::unlinkat(folder_, temporary, 0);
            return std::nullopt;
        }
        const int error = errno;
        if (error == EINVAL || error == ENOSYS) {
            // A file system that cannot exchange: the check in commit() is
            // all there is.
            if (::renameat(folder_, temporary, folder_, name) == 0) return std::nullopt;
            return writeFailed(path_, errno);
        }
        if (error != ENOENT || !ownsTemporary()) return writeFailed(path_, error);
        if (::renameat2(folder_, temporary, folder_, name, RENAME_NOREPLACE) == 0) {
            return std::nullopt;
        }
        if (errno == EINVAL || errno == ENOSYS) {
            if (::renameat(folder_, temporary, folder_, name) == 0) return std::nullopt;
            return writeFailed(path_, errno);
        }
        if (errno != EEXIST) return writeFailed(path_, errno);
    }
    return writeFailed(path_, EAGAIN);
}

}  // namespace drivecalc::report
