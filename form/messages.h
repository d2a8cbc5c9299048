// The words of the window's own messages, built from the failures the
// calculations report and the captions of the control table. Plain English,
// each sentence ending with a full stop, no leading or trailing whitespace.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/drive.h"
#include "form/controls.h"
#include "taskdata/taskdata.h"

namespace drivecalc::form {

// The message of the gear-sum check.
inline constexpr std::string_view gearSumMessage = "Gears in KS is not OK";

// The message of a failed regime run: which result could not be computed (by
// its caption), why, and what to change, each in a sentence of its own;
// under NoPair it also says to choose a gear pair first. `pair` is the pair
// the run was given. Names fields by their captions.
std::string failureMessage(const StepFailure& failure, GearPair pair);

// The message of a task-data run that gave no data: which digit field to fix
// and how.
std::string taskFailureMessage(const TaskFailure& failure);

// The file a gear-pair option shows in the editions with pair pictures,
// looked up in the current working directory; empty for NoPair.
std::string_view pairPictureFile(GearPair pair);

// The most bytes a pair picture file may have; a larger file is not read.
inline constexpr std::uint64_t maxPictureFileBytes = std::uint64_t{64} * 1024 * 1024;

// The memory a pixel of a picture takes on the screen (32-bit colour); what a
// picture would take is measured with it.
inline constexpr std::uint64_t shownBytesPerPixel = 4;

// Why a pair picture could not be shown. The desktop window can meet every
// one; a front end that fetches the pictures over HTTP meets NotFound,
// NoPermission, TooLarge, Empty, NotAJpeg, Incomplete, TooManyPixels, Damaged
// and Unreadable, but never the ones about the file system (FolderGone,
// BrokenLink, LinkLoop, NotAFile).
enum class PictureProblem : unsigned char {
    NotFound,       // no such file in the folder; `detail` may say why
    FolderGone,     // the working folder itself no longer exists
    BrokenLink,     // a symbolic link to a file that does not exist
    LinkLoop,       // symbolic links that lead round in a loop
    NotAFile,       // a folder, a pipe, a device or a socket: never read
    NoPermission,   // the user may not read it
    TooLarge,       // more than maxPictureFileBytes; `fileBytes` says how many
    Empty,          // no bytes at all
    NotAJpeg,       // does not begin as a JPEG picture does
    Incomplete,     // a JPEG picture whose file ends before the picture does
    TooManyPixels,  // too big to show: `width` x `height` pixels need more
                    // than `memoryLimitBytes` of memory
    Damaged,        // a whole JPEG file that does not decode, or whose data the decoder
                    // finds corrupt; `detail` says why
    Unreadable,     // reading failed for another reason; `detail` says why
};

// A problem with its figures; only the fields its comment names are used.
struct PictureFault {
    PictureProblem problem = PictureProblem::NotFound;
    std::uint64_t fileBytes = 0;  // TooLarge: the file's size; 0 when unknown
    int width = 0;                // TooManyPixels: the picture's size in pixels
    int height = 0;
    std::uint64_t memoryLimitBytes = 0;  // TooManyPixels: the most a picture may take
    std::string detail;  // Damaged, Unreadable: the reader's own words; NotFound: why

    friend bool operator==(const PictureFault&, const PictureFault&) = default;
};

// The message of a pair picture that could not be shown: the file, the
// folder it was looked for in (empty when its name is unknown) and the
// reason; the picture shown stays. File and folder names stand in quotes,
// each wrapped in the Unicode isolates U+2068 ... U+2069 so that
// right-to-left characters in a name cannot reorder the rest of the message.
std::string pairPictureMessage(std::string_view file, std::string_view folder,
                               const PictureFault& fault);

// How fetching a pair picture from a web server went wrong, as the browser
// edition tells the cases apart.
enum class PictureTransfer : unsigned char {
    NotReached,    // no answer at all
    Refused,       // an answer other than the file (an error status)
    RedirectLoop,  // answers that only ever sent it on to another address
    BrokeOff,      // the answer began, then its body broke off or did not decode
    TimedOut,      // not all there within the time limit
    NotDecoded,    // all there, but the browser's decoder refused it
    DataDamaged,   // all there, but its picture data is damaged
    NoNetwork,     // no network, and no copy of the file read before
};

// The fault of such a transfer: Unreadable, Damaged for NotDecoded and
// DataDamaged, NotFound for NoNetwork, with the words that say why.
// `limitMs` is the time limit that TimedOut ran out.
PictureFault transferFault(PictureTransfer transfer, int limitMs);

// The message of text put into a field (pasted, dropped or typed) that did
// not fit: of `offered` characters only `kept` went in, the field holding at
// most maxFieldLength.
std::string fieldCutMessage(Control field, std::size_t kept, std::size_t offered);

// The note beside a drive field that a run read only in part: the number
// read (`value`, written with a full stop) and why the reading stopped at
// `stop`, the comma or decimal separator it met.
std::string partialReadNote(double value, std::string_view stop);

}  // namespace drivecalc::form
