// The file a command writes: created under a temporary name beside its
// target and renamed when complete, so that the target is never seen half
// written and a failed or interrupted run leaves nothing behind. Only a
// regular file, or a symbolic link to one, is ever replaced. POSIX.
#pragma once

#include <sys/types.h>

#include <csignal>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace drivecalc::report {

// Why a file could not be written: the exit status (kExitUsage when the
// name cannot be used, kExitFailure when writing failed) and the line to
// show, the path in it as quotedArgument gives it, e.g.
// "cannot write 'keep.pdf': No space left on device".
struct OutputFailure {
    int status = 0;
    std::string reason;
};

// The write(2) the file's bytes go through; tests put a failing one in.
using WriteCall = ssize_t (*)(int fd, const void* data, std::size_t size);

class OutputFile {
  public:
    // `path` as the user typed it; `force` allows replacing an existing file.
    OutputFile(std::string path, bool force);
    // Removes the temporary file unless committed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Checks the name and creates the temporary file. Refused (kExitUsage):
    // a folder; an existing name of any kind (a broken or looping link too)
    // without `force`; with it, anything but a regular file or a link to
    // one (a named pipe, a socket, a device, a broken or looping link), left
    // as it is; a missing folder or one where the file cannot be created.
    // The new file gets the permissions of the file it replaces, or those of
    // a new file under the umask, never an execute bit. While the temporary
    // file exists, SIGINT, SIGTERM and SIGHUP remove it before the process
    // ends by them (unless they were ignored at the start). One OutputFile
    // at a time in a process.
    std::optional<OutputFailure> open();

    // Appends `bytes` (kExitFailure with the system's words on failure, a
    // short write followed by the error included).
    std::optional<OutputFailure> write(std::string_view bytes, WriteCall call = ::write);

    // Flushes the file to disk and gives it its name, after checking once
    // more that what it replaces is still a regular file.
    std::optional<OutputFailure> commit();

    // The temporary file's path while it exists, else empty.
    [[nodiscard]] const std::string& temporaryPath() const { return temporary_; }

  private:
    void discard();

    std::string path_;    // as typed
    std::string target_;  // the name that is replaced: `path_`, or where its link leads
    bool force_;
    int fd_ = -1;
    std::string temporary_;
    struct sigaction previous_[3]{};
    bool handled_[3] = {false, false, false};
};

}  // namespace drivecalc::report
