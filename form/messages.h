// The words of the window's own messages, built from the failures the
// calculations report and the captions of the control table. Plain English,
// each sentence ending with a full stop, no leading or trailing whitespace.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/drive.h"
#include "core/named_enum.h"
#include "form/controls.h"
#include "picture/picture_fault.h"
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

// The accessible name of the scheme picture while it shows the picture of
// `pair`: the picture box's own name and the pair.
std::string pairPictureName(GearPair pair);

// The picture's limits and faults are the picture reader's own; the
// messages below put them into words.
using picture::maxPictureFileBytes;
using picture::PictureFault;
using picture::PictureProblem;
using picture::pictureTimeLimitMs;
using picture::shownBytesPerPixel;

// The message of a pair picture that could not be shown: the file, the
// folder it was looked for in (empty when its name is unknown) and the
// reason; the picture shown stays. File and folder names stand in quotes,
// each wrapped in the Unicode isolates U+2068 ... U+2069 so that
// right-to-left characters in a name cannot reorder the rest of the message.
std::string pairPictureMessage(std::string_view file, std::string_view folder,
                               const PictureFault& fault);

// How fetching a pair picture from a web server went wrong, as the browser
// edition tells the cases apart. The desktop window meets TookTooLong too:
// it gives up on a picture whose decoding has not ended within the limit.
// clang-format off
DRIVECALC_NAMED_ENUM(PictureTransfer, unsigned char,
    NotReached,    // no answer at all
    Refused,       // an answer other than the file (an error status)
    RedirectLoop,  // answers that only ever sent it on to another address
    BrokeOff,      // the answer began, then its body broke off or did not decode
    TimedOut,      // not all there within the time limit
    TookTooLong,   // all there, but not checked and decoded within the time limit
    NotDecoded,    // all there, but the browser's decoder refused it
    DataDamaged,   // all there, but its picture data is damaged
    NoNetwork,     // no network, and no copy of the file read before
);
// clang-format on

// The fault of such a transfer: Unreadable, Damaged for TookTooLong,
// NotDecoded and DataDamaged, NotFound for NoNetwork, with the words that say why.
// `limitMs` is the time limit that TimedOut or TookTooLong ran out.
PictureFault transferFault(PictureTransfer transfer, int limitMs);

// The message of text put into a field (pasted, dropped or typed) that did
// not fit: of `offered` characters only `kept` went in, the field holding at
// most maxFieldLength.
std::string fieldCutMessage(Control field, std::size_t kept, std::size_t offered);

// The note beside a drive field that a run read only in part: the number
// read (`value`, written with a full stop) and why the reading stopped at
// `stop`, the comma or decimal separator it met.
std::string partialReadNote(double value, std::string_view stop);

// What a screen reader is told first after a run that read `field` only in
// part: the field's caption and the number read, "efficiency of motor, %:
// only 0 was read".
std::string partialReadSaid(Control field, double value);
// `text` as the program's error lines and notes echo what they were given:
// in single quotes, each character a terminal would act on written as an
// escape instead (a control character or DEL as \x1b, a C1 control, a line
// or paragraph separator or a bidirectional control as \u202e, a byte that
// is not UTF-8 as \xff), and when longer than `maxCharacters` characters
// (code points; a stray byte counts as one), only those, then "…" inside the
// quotes and the whole length after them: 'dddd…' (131072 characters).
std::string echoed(std::string_view text, std::size_t maxCharacters);

// Why a part of a link to the window was left out when the link was opened.
// clang-format off
DRIVECALC_NAMED_ENUM(LinkLeftOut, unsigned char,
    NotEncoded,   // not URL-encoded (a malformed escape)
    NoText,       // a name without "=" and a text
    NoSuchField,  // a name the window has no text field of
    TooLong,      // a text longer than a field holds
    NoSuchPair,   // pair=K with no option K
);
// clang-format on

// One part left out: why, and what the note shows of it (the part as it
// stood, its name, or "pair=K").
struct LinkPart {
    LinkLeftOut why = LinkLeftOut::NoSuchField;
    std::string shown;
};

// How many parts the note of a link names; the rest it only counts.
inline constexpr std::size_t linkNoteParts = 5;
// How much of each part the note shows, in characters.
inline constexpr std::size_t linkNoteCharacters = 40;

// The note below the window after a link was opened of which `count` parts
// were left out (count > 0): the first different ones (`first`, at most
// linkNoteParts are used), each echoed (see echoed) cut at
// linkNoteCharacters with why it was left out, and how many more there were.
std::string linkLeftOutNote(std::size_t count, std::span<const LinkPart> first);

// What Copy link says: the link was copied (it opens the window with the
// same inputs), the page may not copy here, or the inputs make a link longer
// than `maxCharacters`, which browsers do not open or keep.
std::string linkCopiedNote();
std::string linkNotCopiedNote();
std::string linkTooLongNote(std::size_t maxCharacters);

}  // namespace drivecalc::form
