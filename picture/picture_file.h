// Reading a pair picture file from the working directory without ever
// blocking on it: only a regular file is read, found by its name (symbolic
// links followed) and checked again on the opened descriptor, so that a named
// pipe, a device, a socket or a folder of that name is refused without
// waiting for a writer or reading an endless stream; a file larger than
// maxPictureFileBytes is refused before a byte is read. POSIX.
//
// Why not in the Qt window: the reading is plain system calls whose every
// outcome is a PictureFault, and it is tested without a window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "picture/picture_fault.h"

namespace drivecalc::picture {

struct PictureFile {
    std::string bytes;  // the whole file; empty when `fault` is set
    std::optional<PictureFault> fault;
};

// Reads the file `name` (relative to the working directory, or absolute).
// The fault, if any, is one of:
//  - NotFound: no file of that name; FolderGone when the working directory
//    itself has been removed; BrokenLink for a symbolic link to nothing;
//    LinkLoop for symbolic links that loop;
//  - NotAFile: anything but a regular file (the descriptor is checked, so a
//    file swapped for a pipe between the look-up and the opening is refused);
//  - NoPermission: the user may not read it, or may not search the folder;
//  - TooLarge: more than `maxBytes` bytes (fileBytes gives its size, or 0
//    when it grew past the limit while being read);
//  - Empty: a regular file without bytes;
//  - Unreadable, with the system's words as detail, for any other failure.
// At most maxBytes + 1 bytes are ever read. Never throws but std::bad_alloc.
PictureFile readPictureFile(const std::string& name, std::uint64_t maxBytes = maxPictureFileBytes);

// The working directory as messages name it: its path, or, when it has been
// removed (`gone`), the path it had as far as the system still knows it
// (empty when it does not).
struct WorkingFolder {
    std::string path;
    bool gone = false;
};
WorkingFolder workingFolder();

}  // namespace drivecalc::picture
