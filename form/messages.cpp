// Building the messages of failed runs and pictures from their causes.
#include "form/messages.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

#include "core/numeric.h"
#include "form/controls.h"

namespace drivecalc::form {
namespace {

// `text` between `open` and `close`. (Built by appending: GCC 12 warns falsely
// on "\"" + std::string(...) at -O3.)
std::string enclosed(std::string_view open, std::string_view text, std::string_view close) {
    // Reserving the exact total first means the three appends need at most one allocation. Nothing
    // is trimmed or escaped, so spaces and punctuation must come in with `open` and `close`.
    std::string out;
    out.reserve(open.size() + text.size() + close.size());
    out += open;
    out += text;
    out += close;
    return out;
}

// A caption in double quotes.
std::string quoted(std::string_view caption) {
    return enclosed("\"", caption, "\"");
}

// Passes the control's caption on to the overload above, so a field has the same quoted form in
// each message that names it this way.
std::string quoted(Control c) {
    return quoted(quotedCaption(c));
}

// A file or folder name in double quotes, inside FIRST STRONG ISOLATE (U+2068)
// and POP DIRECTIONAL ISOLATE (U+2069): a right-to-left or override character
// in the name then reorders nothing outside it.
std::string quotedName(std::string_view name) {
    // The isolates stand inside the quotation marks, so the quotes belong to the surrounding
    // left-to-right sentence and keep their places whatever the name contains.
    return enclosed("\"\u2068", name, "\u2069\"");
}

// The largest 64-bit value has 20 digits, so 24 characters suffice and the error code of to_chars
// need not be read. to_chars writes no terminating zero, which is why the length comes from
// `result.ptr`.
std::string decimal(std::uint64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

// Whole mebibytes, rounded up; the window and Qt both call them MB.
std::string megabytes(std::uint64_t bytes) {
    constexpr std::uint64_t mebibyte = std::uint64_t{1024} * 1024;
    // Rounds up by looking at the remainder; adding mebibyte - 1 before dividing could wrap for
    // values near the top of the range. 1048576 bytes give "1 MB", 1048577 give 1 + 1 = "2 MB",
    // and 0 gives "0 MB".
    return decimal(bytes / mebibyte + (bytes % mebibyte != 0 ? 1 : 0)) + " MB";
}

// " (the reader's words)." or, without words, the full stop alone.
std::string inParentheses(std::string_view detail) {
    // Either result ends the sentence, and the space before the parenthesis is part of it, so
    // callers append it straight after their last word.
    if (detail.empty()) return ".";
    return enclosed(" (", detail, ").");
}

// The first sentence: what could not be computed.
std::string whatFailed(Step step, GearPair pair) {
    // The steps up to the motor speed write no label, so their failure leaves no result at all.
    // From the motor moment on, earlier labels may already be filled, and the sentence names the
    // first one that is not.
    const auto beforeResults = [](std::string_view quantity) {
        return std::string(quantity) + " could not be computed, so no result was written.";
    };
    const auto result = [](Output output) {
        return quoted(controlOf(output)) + " and the results after it could not be computed.";
    };
    switch (step) {
        case Step::BeltRatio:
            return beforeResults("The belt ratio D1/D2");
        case Step::FinalRatio:
            return beforeResults("The final ratio z7/z8");
        case Step::GearRatio: {
            // Without a gear pair there are no two fields to name, so the sentence falls back to
            // the bare quantity. With one, the names are joined as driving/driven, the way the
            // ratio is divided.
            const std::optional<GearInputs> g = gearInputs(pair);
            if (!g) return beforeResults("The gear ratio");
            std::string quantity = "The gear ratio ";
            quantity += spec(controlOf(g->driving)).name;
            quantity += '/';
            quantity += spec(controlOf(g->driven)).name;
            return beforeResults(quantity);
        }
        case Step::TotalRatio:
            return beforeResults("The total ratio");
        case Step::MotorSpeed:
            return beforeResults("The motor speed");
        case Step::MotorMoment:
            return result(Output::Mm);
        case Step::OutputSpeed:
            return result(Output::spn);
        case Step::OutputRpm:
            return result(Output::rpmn);
        case Step::LoadMoment:
            return result(Output::Mn);
        case Step::Inertia:
            return result(Output::J);
        case Step::GearSumCheck:
            return "The teeth sums of the gear pairs could not be compared, so " +
                   quoted(controlOf(Output::N)) + " was not computed.";
        // The last step has no results after it, so it leaves the switch for the shorter sentence
        // below, which also serves a value that matches no case.
        case Step::MotorPower:
            break;
    }
    return quoted(controlOf(Output::N)) + " could not be computed.";
}

// The three captions come from the options themselves, so the advice names them as the window
// shows them even after a caption changes.
std::string choosePair() {
    const auto option = [](GearPair p) { return captionOf(optionOf(p)); };
    std::string text = "No gear pair is chosen. Choose a gear pair (";
    text += option(GearPair::Pair12);
    text += ", ";
    text += option(GearPair::Pair34);
    text += " or ";
    text += option(GearPair::Pair56);
    text += ") first.";
    return text;
}

// One character of UTF-8 text at the start of `text`: its code point and
// its length in bytes; a byte that does not begin a well-formed sequence
// (overlong, surrogate, beyond U+10FFFF, cut short) is a character of one
// byte with no code point.
struct Decoded {
    // 0 when `valid` is false, which is also the code point of a real NUL character; test `valid`
    // before using it.
    char32_t codePoint;
    // At least 1, also for a bad byte, so a loop that advances by it comes to an end.
    std::size_t length;
    bool valid;
};

// `text` must not be empty, since its first byte is read unconditionally. After any malformed
// sequence only the first byte is consumed, so decoding resumes at the very next one: E2 followed
// by 41 gives a stray byte and then the letter A.
Decoded decodeOne(std::string_view text) {
    // Plain char may be signed; without the cast a byte such as 0xE2 could turn negative and fail
    // the range tests below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(0);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length = 0;
    char32_t low = 0;  // the smallest code point of that length, against overlong forms
    // C0 and C1 could only begin overlong two-byte forms, and F5 and above would exceed U+10FFFF.
    // They are in none of the three ranges and end, like a lone continuation byte, in the final
    // else.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        low = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = 0x10000;
    } else {
        return {0, 1, false};
    }
    // Must precede the loop, which reads `length` bytes without looking at the size again.
    if (text.size() < length) return {0, 1, false};
    // The shift leaves just the payload bits of the lead byte: masks 0x1F, 0x0F and 0x07 for
    // lengths 2, 3 and 4. For E2 80 AE the value goes from 0x2 to 0x80 and then to 0x202E, as each
    // continuation byte adds six bits.
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {0, 1, false};
        value = (value << 6) | (byte(i) & 0x3F);
    }
    // Catches what the byte patterns let through: E0 80 80 decodes to 0, below 0x800 (overlong),
    // ED A0 80 to the surrogate 0xD800, and F4 90 80 80 to 0x110000.
    if (value < low || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return {0, 1, false};
    }
    return {value, length, true};
}

// Characters a terminal would act on rather than show: the C0 and C1
// controls and DEL, the line and paragraph separators, and the marks,
// embeddings, overrides and isolates that reorder bidirectional text.
bool actsOnTerminal(char32_t c) {
    // The highest value accepted is 0x2069, so four hexadecimal digits hold any of them. echoed
    // relies on that; a character above 0xFFFF added here would need a longer escape there.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Writes a fixed width from the highest digit down, with leading zeros: 0x0A in two digits is
// "0a". Bits above the requested digits are dropped, so the caller must ask for enough of them.
void appendHex(std::string& out, std::uint32_t value, int digits) {
    constexpr std::string_view hex = "0123456789abcdef";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += hex[(value >> shift) & 0xF];
}

}  // namespace

// Joins up to four parts with single spaces: what failed, why, what to change and, under NoPair,
// the request to choose a pair. `pair` must be the one the run was given, because both the gear
// ratio's name and the last part depend on it.
std::string failureMessage(const StepFailure& failure, GearPair pair) {
    const Reason reason = failure.failure.reason;
    const Operation operation = failure.failure.operation;
    std::string message = whatFailed(failure.step, pair);

    if (!failure.input) {
        // Only the load moment of a run without a gear pair has no field.
        message += ' ';
        message += pair == GearPair::NoPair ? choosePair() : "Check the input fields.";
        return message;
    }

    const std::string field = quoted(controlOf(*failure.input));
    // A field read is leadingValue anywhere, or strictValue of Nm or spm for
    // the motor moment; any other strictValue reads back a text of the run.
    const bool fieldRead =
        operation == Operation::LeadingValue ||
        (operation == Operation::StrictValue && failure.step == Step::MotorMoment);
    // The two reasons stand for a nonzero number divided by 0 and for 0 divided by 0. `division`
    // below has a meaning only when this is true, and both branches that use it test `zero` first.
    const bool zero = reason == Reason::DivisionByZero || reason == Reason::InvalidResult;
    const std::string_view division =
        reason == Reason::DivisionByZero ? "It would divide by zero: " : "It would divide 0 by 0: ";

    // This advice stands unless a branch below replaces it, which happens where the message can
    // say what kind of text the field needs.
    std::string why, change = "Change " + field + ".";
    // Has to come before the general zero case: the load moment is divided by the total ratio, not
    // by a field, so the text must say that the field makes that ratio 0, not that the field is
    // read as 0.
    if (zero && failure.step == Step::LoadMoment) {
        why = std::string(division) + field + " makes the total ratio 0.";
    } else if (zero) {
        why = std::string(division) + field +
              " is 0, empty, or does not start with a number as the program reads it (digits "
              "0-9 and a full stop).";
        change = "Enter a number other than 0 in " + field + ".";
    } else if (reason == Reason::NotANumber) {
        why = "The text in " + field + " is not a number.";
        change = "Type only a number in " + field + ".";
    } else if (reason == Reason::BeyondDoubleRange && fieldRead) {
        why = "The number in " + field + " is too large.";
    } else if (reason == Reason::OutOfRange) {
        why = "The output speed is too large for a whole number of rpm.";
    } else {
        // Reached when a calculated value, not the text of a field, left the range of double. The
        // advice still names the field that the failure reports.
        why = "A value in the calculation is too large.";
    }
    message += ' ' + why + ' ' + change;
    // Correcting the field alone would not complete the run: without a pair the gear ratio is 0,
    // hence the total ratio too, and the load moment divides by it.
    if (pair == GearPair::NoPair) {
        message += ' ';
        message += choosePair();
    }
    return message;
}

std::string taskFailureMessage(const TaskFailure& failure) {
    // A failure that names no input is reported against n0, so the message can name a field in any
    // case.
    const TaskInput input = failure.input.value_or(TaskInput::n0);
    const std::string caption(captionOf(controlOf(input)));
    std::string message = caption;
    switch (failure.failure.reason) {
        case Reason::NotANumber:
            message += " must be a number";
            break;
        case Reason::InvalidResult:
            message += " must not be negative";
            break;
        // Covers each remaining reason with one wording about size, so a new Reason would be
        // described that way until it gets a case of its own.
        default:
            message += " is too large in magnitude to compute the task";
            break;
    }
    message += ": type a digit from 0 to 9 into the field " + caption + ".";
    return message;
}

// The views refer to string literals, so they stay valid for the whole run of the program. NoPair
// leaves the switch and gives the empty view, which callers must test before they ask for a file.
std::string_view pairPictureFile(GearPair pair) {
    switch (pair) {
        case GearPair::Pair12:
            return "z12.jpg";
        case GearPair::Pair34:
            return "z34.jpg";
        case GearPair::Pair56:
            return "z56.jpg";
        case GearPair::NoPair:
            break;
    }
    return {};
}

// Expects a real pair: unlike runName, it has no wording of its own for NoPair.
std::string pairPictureName(GearPair pair) {
    return enclosed(captionOf(Control::Picture1), ", gear pair ", captionOf(optionOf(pair))) +
           " engaged";
}

namespace {

// What the problems that need no figures say after the file and its folder.
std::string_view plainReason(PictureProblem problem) {
    using enum PictureProblem;
    // Each text begins with a space and ends with a full stop, since pairPictureMessage puts it
    // directly after the file and folder. The row count is part of the type, so adding a row means
    // raising the 7.
    constexpr std::array<std::pair<PictureProblem, std::string_view>, 7> reasons{{
        {BrokenLink, " is a symbolic link to a file that does not exist."},
        {LinkLoop, " is a symbolic link that leads round in a loop and never reaches a file."},
        {NotAFile,
         " is not a regular file (it is a folder, a pipe, a device or a socket), so it was not "
         "read."},
        {NoPermission, " cannot be read: you have no permission to read it."},
        {Empty, " is empty (0 bytes)."},
        {NotAJpeg, " is not a JPEG picture: it does not begin as a JPEG picture does."},
        {Incomplete, " is an incomplete JPEG picture: the file ends before the picture does."},
    }};
    for (const auto& [known, reason] : reasons) {
        if (known == problem) return reason;
    }
    // For a problem that is neither in the table nor among the cases of pairPictureMessage.
    return " could not be read.";
}

}  // namespace

std::string pairPictureMessage(std::string_view file, std::string_view folder,
                               const PictureFault& fault) {
    // Each case continues this beginning with a leading space and closes its own sentence; the
    // sentence after the switch is then added to all of them.
    std::string message = "The picture file " + quotedName(file);
    // Empty when the folder is unknown, so the phrase drops out without leaving a double space or
    // empty quotes.
    const std::string where =
        folder.empty() ? std::string() : " in the folder " + quotedName(folder);
    switch (fault.problem) {
        case PictureProblem::NotFound:
            message += " was not found" + where + inParentheses(fault.detail);
            break;
        case PictureProblem::FolderGone:
            // Does not use `where`, because here the folder itself is the subject. With no name
            // known the text runs on as "the folder that the program works in".
            message += " could not be looked for: the folder ";
            if (!folder.empty()) message += quotedName(folder) + ' ';
            message +=
                "that the program works in no longer exists. Start the program again from a "
                "folder that exists.";
            break;
        case PictureProblem::TooLarge:
            message += where + " is too large to be read: it has ";
            // The exact size is given only if it really exceeds the limit; otherwise the message
            // would name a size that contradicts it.
            message += fault.fileBytes > maxPictureFileBytes ? decimal(fault.fileBytes) + " bytes"
                                                             : "more bytes than the limit";
            message += ", and a picture file may have at most " + megabytes(maxPictureFileBytes) +
                       " (" + decimal(maxPictureFileBytes) + " bytes).";
            break;
        case PictureProblem::TooManyPixels: {
            // Negative dimensions are raised to 0 first, as the conversion to an unsigned type
            // would turn them into enormous numbers. The 64-bit type is needed for the product
            // below: 50000 x 50000 is 2500000000, more than a 32-bit int holds.
            const auto width = static_cast<std::uint64_t>(std::max(fault.width, 0));
            const auto height = static_cast<std::uint64_t>(std::max(fault.height, 0));
            message += where + " is a picture of " + decimal(width) + " x " + decimal(height) +
                       " pixels, too big to show: it would take " +
                       megabytes(width * height * shownBytesPerPixel) +
                       " of memory, and the limit is " + megabytes(fault.memoryLimitBytes) + ".";
            break;
        }
        case PictureProblem::TooManyComponents:
            // As with the file size, the declared number is quoted only when it is above the
            // maximum; otherwise the text says just "more than" that maximum.
            message += where + " cannot be shown: its frame header declares ";
            message += fault.components > picture::maxJpegComponents
                           ? decimal(static_cast<std::uint64_t>(fault.components))
                           : "more than " +
                                 decimal(static_cast<std::uint64_t>(picture::maxJpegComponents));
            message += " colour components, and a JPEG picture has at most " +
                       decimal(static_cast<std::uint64_t>(picture::maxJpegComponents)) + ".";
            break;
        case PictureProblem::Damaged:
            message +=
                where + " could not be decoded as a JPEG picture" + inParentheses(fault.detail);
            break;
        case PictureProblem::Unreadable:
            message += where + " could not be read" + inParentheses(fault.detail);
            break;
        // The problems without figures or details share one form, with the words taken from the
        // table in plainReason.
        default:
            message += where + std::string(plainReason(fault.problem));
            break;
    }
    message += " The picture shown stays as it was.";
    return message;
}

namespace {

// A time limit in whole seconds where it is one, else in milliseconds.
std::string duration(int limitMs) {
    // A negative limit counts as 0. 30000 gives "30 seconds", 1000 "1 second", 1500 "1500
    // milliseconds" and 0 "0 seconds".
    const auto ms = static_cast<std::uint64_t>(std::max(limitMs, 0));
    const bool seconds = ms % 1000 == 0;
    const std::uint64_t count = seconds ? ms / 1000 : ms;
    return decimal(count) + (seconds ? " second" : " millisecond") + (count == 1 ? "" : "s");
}

}  // namespace

// The details are fragments without a capital or full stop, because pairPictureMessage sets them
// in parentheses at the end of its sentence. It does so for exactly the three problems used here;
// with another problem the detail would not be shown.
PictureFault transferFault(PictureTransfer transfer, int limitMs) {
    PictureFault fault;
    // The default for the cases that only fill in `detail`; the later ones override it. A transfer
    // that matches no case stays Unreadable without a detail, and its message ends after "could
    // not be read".
    fault.problem = PictureProblem::Unreadable;
    switch (transfer) {
        case PictureTransfer::NotReached:
            fault.detail = "the server could not be reached";
            break;
        case PictureTransfer::Refused:
            fault.detail = "the server refused to send it";
            break;
        case PictureTransfer::RedirectLoop:
            fault.detail =
                "the server kept sending it on to other addresses and never sent the file";
            break;
        case PictureTransfer::BrokeOff:
            fault.detail = "the reading broke off";
            break;
        case PictureTransfer::TimedOut:
            fault.detail = "it had not all arrived after " + duration(limitMs);
            break;
        case PictureTransfer::TookTooLong:
            fault.problem = PictureProblem::Damaged;
            fault.detail = "it took too long: it was not checked and decoded within " +
                           duration(limitMs) + ", so the decoding was stopped";
            break;
        case PictureTransfer::NotDecoded:
            fault.problem = PictureProblem::Damaged;
            fault.detail = "the browser could not decode it";
            break;
        case PictureTransfer::DataDamaged:
            fault.problem = PictureProblem::Damaged;
            fault.detail = "its picture data is damaged";
            break;
        case PictureTransfer::NoNetwork:
            fault.problem = PictureProblem::NotFound;
            fault.detail = "the network could not be reached";
            break;
    }
    return fault;
}

std::string fieldCutMessage(Control field, std::size_t kept, std::size_t offered) {
    const std::string limit = decimal(static_cast<std::uint64_t>(maxFieldLength));
    // With nothing kept, the field was full beforehand, and "only the first 0 of its 12
    // characters" would not tell the user that.
    if (kept == 0) {
        return "Nothing was added to " + quoted(field) + ": it already holds " + limit +
               " characters, the most a field can hold.";
    }
    return "The text put into " + quoted(field) + " was cut short: a field holds at most " + limit +
           " characters, so only the first " + decimal(kept) + " of its " + decimal(offered) +
           " characters went in.";
}

// For the text "1,5" read as 1 with the stop at the comma, the note begins: Only 1 was read: the
// number stops at ",". The separator goes through quotedName because it may come from the locale
// and could be a character that affects text direction.
std::string partialReadNote(double value, std::string_view stop) {
    // Written as the program reads numbers, whatever the locale writes.
    return "Only " + generalText(value, decimalPointLocale()) + " was read: the number stops at " +
           quotedName(stop) + " because only a full stop is a decimal point here.";
}

// Starts with the bare caption, since a spoken text has no place beside the field as the note has.
// The number is written with a full stop here too.
std::string partialReadSaid(Control field, double value) {
    return std::string(quotedCaption(field)) + ": only " +
           generalText(value, decimalPointLocale()) + " was read";
}

// Walks through the whole text even after the limit, because the closing part gives the full
// length. With a limit of 3, "abc" becomes 'abc' and "abcd" becomes 'abc…' (4 characters).
std::string echoed(std::string_view text, std::size_t maxCharacters) {
    std::string out = "'";
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = decodeOne(text.substr(i));
        if (characters < maxCharacters) {
            if (!d.valid || (d.codePoint < 0x80 && actsOnTerminal(d.codePoint))) {
                // A stray byte, or an ASCII control: the byte itself.
                out += "\\x";
                appendHex(out, static_cast<unsigned char>(text[i]), 2);
            } else if (actsOnTerminal(d.codePoint)) {
                out += "\\u";
                appendHex(out, d.codePoint, 4);
            } else {
                out += text.substr(i, d.length);
            }
        }
        // Outside the condition, so characters that are no longer written still count towards the
        // length.
        ++characters;
        i += d.length;
    }
    if (characters <= maxCharacters) {
        out += "'";
        return out;
    }
    out += "\u2026' (" + decimal(characters) + " characters)";
    return out;
}

namespace {

// Gives the words without parentheses; linkLeftOutNote adds those and, for a text that is too
// long, slips the limit in before the closing one.
std::string_view leftOutReason(LinkLeftOut why) {
    switch (why) {
        case LinkLeftOut::NotEncoded:
            return "not URL-encoded";
        case LinkLeftOut::NoText:
            return "no \"=\" and no text after the name";
        case LinkLeftOut::NoSuchField:
            return "no text field of that name";
        case LinkLeftOut::TooLong:
            return "a text longer than a field holds";
        case LinkLeftOut::NoSuchPair:
            return "no such gear pair";
    }
    return "not understood";
}

}  // namespace

std::string linkLeftOutNote(std::size_t count, std::span<const LinkPart> first) {
    // `count` may exceed the size of `first`, which holds only different parts. Taking the
    // smallest of the three keeps the index within the span and `count - named` from wrapping
    // below 0. With 7 parts left out and 5 given, five are named and the note ends "and 2 more."
    const std::size_t named = std::min({count, first.size(), linkNoteParts});
    std::string note = "Left out of the link";
    if (count > 1) note += ", " + decimal(count) + " parts";
    note += ": ";
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0) note += ", ";
        note += echoed(first[i].shown, linkNoteCharacters);
        note += enclosed(" (", leftOutReason(first[i].why), ")");
        if (first[i].why == LinkLeftOut::TooLong) {
            // Inserts before the last character, which is the closing parenthesis just appended;
            // the position is right only while the line above ends the note with it.
            note.insert(note.size() - 1,
                        ", " + decimal(static_cast<std::uint64_t>(maxFieldLength)) + " characters");
        }
    }
    if (count > named) note += " and " + decimal(count - named) + " more";
    note += '.';
    return note;
}

std::string linkCopiedNote() {
    return "The link is copied: it opens the calculator with these inputs.";
}

std::string linkNotCopiedNote() {
    return "The link could not be copied here: copy the address from the address bar.";
}

// The limit is only printed; comparing the link's length with it is up to the caller.
std::string linkTooLongNote(std::size_t maxCharacters) {
    return "No link was made: the inputs are too long for a link, which browsers keep only up to "
           "about " +
           decimal(maxCharacters) + " characters.";
}

}  // namespace drivecalc::form
