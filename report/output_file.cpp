// Writing the output file with open, write, fsync and rename.
#include "report/output_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <system_error>
#include <utility>

#include "report/arguments.h"
#include "report/report.h"

namespace drivecalc::report {
namespace {

constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};

// What the signal handler removes: set, with the signals blocked, before the
// temporary file is created and cleared once it is gone or renamed.
const char* volatile removeOnSignal = nullptr;

extern "C" void removeAndEnd(int signal) {
    const char* path = removeOnSignal;
    if (path != nullptr) ::unlink(path);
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
    if (::lstat(path.c_str(), &link) != 0) return std::nullopt;  // nothing there yet, or no folder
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

// Six letters or digits for a temporary name.
std::string randomSuffix() {
    static constexpr char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string out;
    for (int i = 0; i < 6; ++i) out += letters[pick(engine)];
    return out;
}

}  // namespace

OutputFile::OutputFile(std::string path, bool force) : path_(std::move(path)), force_(force) {}

OutputFile::~OutputFile() {
    discard();
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (handled_[i]) ::sigaction(kSignals[i], &previous_[i], nullptr);
    }
}

void OutputFile::discard() {
    const SignalsHeld held;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    removeOnSignal = nullptr;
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
    target_ = path_;
    if (replaced) {
        char* real = ::realpath(path_.c_str(), nullptr);
        if (real == nullptr) {
            return usage(cannotWrite(path_, systemWords(errno)));
        }
        target_ = real;
        std::free(real);  // NOLINT(cppcoreguidelines-no-malloc): realpath's own buffer
    }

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
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary_ = target_ + "." + randomSuffix();
        removeOnSignal = temporary_.c_str();
        fd_ =
            ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) {
        const int error = errno;
        removeOnSignal = nullptr;
        temporary_.clear();
        return usage(cannotWrite(path_, systemWords(error)));
    }
    // The permissions of the file replaced, less any execute, set-id or
    // sticky bit; a new file has those of the umask already.
    if (replaced && ::fchmod(fd_, replaced->st_mode & 0666) != 0) {
        const int error = errno;
        discard();
        return usage(cannotWrite(path_, systemWords(error)));
    }
    return std::nullopt;
}

std::optional<OutputFailure> OutputFile::write(std::string_view bytes, WriteCall call) {
    if (fd_ < 0) return writeFailed(path_, EBADF);
    while (!bytes.empty()) {
        const ssize_t written = call(fd_, bytes.data(), bytes.size());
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
    if (::fsync(fd_) != 0) return writeFailed(path_, errno);
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) return writeFailed(path_, errno);

    // What the name holds now: a pipe or a device put there meanwhile stays.
    struct stat now {};
    if (::lstat(target_.c_str(), &now) == 0) {
        if (!S_ISREG(now.st_mode)) {
            return usage(
                leftAsItIs(path_, S_ISLNK(now.st_mode) ? "a symbolic link" : kindOf(now.st_mode)));
        }
        if (!force_) return usage(existsReason(path_));
    }
    const SignalsHeld held;
    int renamed = force_ ? ::rename(temporary_.c_str(), target_.c_str())
                         : ::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(),
                                       RENAME_NOREPLACE);
    if (renamed != 0 && !force_ && (errno == EINVAL || errno == ENOSYS)) {
        renamed = ::rename(temporary_.c_str(), target_.c_str());  // a file system without it
    }
    if (renamed != 0) {
        const int error = errno;
        if (error == EEXIST) return usage(existsReason(path_));
        return writeFailed(path_, error);
    }
    removeOnSignal = nullptr;
    temporary_.clear();
    return std::nullopt;
}

}  // namespace drivecalc::report
