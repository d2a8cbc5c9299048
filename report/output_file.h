// The file a command writes: created under a short temporary name in the
// folder of its target and renamed when complete, so that the target is never
// seen half written and a failed or interrupted run leaves nothing behind.
// Only a regular file, or a symbolic link to one, is ever replaced, and the
// rename itself makes sure of it. Linux: it relies on renameat2 (exchange and
// no-replace) and flock.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <functional>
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

// The write(2) the file's bytes go through.
using WriteCall = ssize_t (*)(int fd, const void* data, std::size_t size);
// The fsync(2) that flushes the file before its rename.
using SyncCall = int (*)(int fd);

// The calls an OutputFile makes that tests replace, to fail a write, to see
// the flush, or to change what stands at the name between the last check and
// the rename. The defaults are the system's, and no pause.
struct OutputCalls {
    WriteCall write = ::write;
    SyncCall sync = ::fsync;
    std::function<void()> beforeRename{};
};

// The temporary files are named kTemporaryPrefix, six letters or digits and
// kTemporarySuffix, 28 bytes in all, so that any name the folder allows can
// be written. A run holds an flock on its temporary file while it exists;
// one that nobody holds is left over by a run that was killed.
inline constexpr std::string_view kTemporaryPrefix = ".drivecalc-report-";
inline constexpr std::string_view kTemporarySuffix = ".tmp";

class OutputFile {
  public:
    // `path` as the user typed it; `force` allows replacing an existing file.
    OutputFile(std::string path, bool force, OutputCalls calls = {});
    // Removes the temporary file unless committed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Checks the name and creates the temporary file. Refused (kExitUsage):
    // a folder; an existing name of any kind (a broken or looping link too)
    // without `force`; with it, anything but a regular file or a link to
    // one (a named pipe, a socket, a device, a broken or looping link), left
    // as it is; a missing folder or one where the file cannot be created.
    // First removes the temporary files of this program in that folder that
    // no run holds and that belong to this user. The new file gets the
    // permissions of the file it replaces, or those of a new file under the
    // umask, never an execute bit. While the temporary file exists, SIGINT,
    // SIGTERM and SIGHUP remove it before the process ends by them (unless
    // they were ignored at the start). One OutputFile at a time in a process.
    std::optional<OutputFailure> open();

    // Appends `bytes` (kExitFailure with the system's words on failure, a
    // short write followed by the error included).
    std::optional<OutputFailure> write(std::string_view bytes);

    // Flushes the file to disk and gives it its name. What the name holds
    // at that moment is replaced only when it is a regular file (with
    // `force`) and kept otherwise, with the reasons open() gives, even when
    // it was put there after open().
    std::optional<OutputFailure> commit();

  private:
    void discard();
    [[nodiscard]] bool ownsTemporary() const;
    std::optional<OutputFailure> replace();
    std::optional<OutputFailure> place();

    std::string path_;  // as typed
    bool force_;
    OutputCalls calls_;
    int folder_ = -1;        // the folder of the name that is replaced
    std::string name_;       // that name in it: of `path_`, or of where its link leads
    int fd_ = -1;            // the temporary file, for writing
    int lock_ = -1;          // the same open file, holding the flock until the rename
    std::string temporary_;  // its name in `folder_` while it exists, else empty
    struct sigaction previous_[3]{};
    bool handled_[3] = {false, false, false};
};

}  // namespace drivecalc::report
