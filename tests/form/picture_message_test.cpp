// The words of the pair-picture messages: one sentence per reason, with the
// figures it names, the file and folder names isolated from the text around
// them.
#include <gtest/gtest.h>

#include <string>

#include "form/handlers.h"
#include "form/messages.h"

namespace drivecalc::form {
namespace {

// The quoted, isolated name as the messages write it.
std::string name(const std::string& text) {
    // The isolates stand inside the quotes: U+2068 opens and U+2069 closes, so right-to-left
    // characters in a name cannot reorder the sentence around it. Both must be present, as an
    // unclosed isolate would run on into the text that follows.
    return "\"\u2068" + text + "\u2069\"";
}

// Sets the problem alone. The figures and the detail keep their defaults, which the messages take
// as unknown and leave out.
PictureFault fault(PictureProblem problem) {
    PictureFault f;
    f.problem = problem;
    return f;
}

TEST(PictureMessages, EachReasonInItsOwnWords) {
    // The expected text is put together from four parts: the opening words with the file name, the
    // case's own message, in most cases starting with the folder, and the closing sentence.
    const std::string file = name("z12.jpg");
    const std::string in = " in the folder " + name("/srv/lab");
    const std::string stays = " The picture shown stays as it was.";

    PictureFault tooLarge = fault(PictureProblem::TooLarge);
    // This is 2 to the power 34, more than 32 bits can hold, so a size narrowed on its way to the
    // message would show up as a wrong number.
    tooLarge.fileBytes = 17179869184;
    PictureFault grown = fault(PictureProblem::TooLarge);  // size unknown: grew while read
    PictureFault pixels = fault(PictureProblem::TooManyPixels);
    // 30000 x 20000 is 600000000 pixels; at 4 bytes each that is 2400000000 bytes, or 2288.8 MB of
    // 1048576 bytes, which the message gives as 2289 MB.
    pixels.width = 30000;
    pixels.height = 20000;
    pixels.memoryLimitBytes = 256 * 1024 * 1024;
    PictureFault components = fault(PictureProblem::TooManyComponents);
    // With a count the message names it; the case that leaves it at its default says "more than 4"
    // instead.
    components.components = 16;
    PictureFault damaged = fault(PictureProblem::Damaged);
    damaged.detail = "Unsupported marker type 0xc3";
    PictureFault notReached = fault(PictureProblem::NotFound);
    // A detail goes in brackets after the reason, and here after the folder too; without one the
    // brackets are left out.
    notReached.detail = "the network could not be reached";
    PictureFault unreadable = fault(PictureProblem::Unreadable);
    unreadable.detail = "Input/output error";

    const struct {
        PictureFault fault;
        // Only the middle of the sentence, from just after the file name up to the full stop
        // before the closing sentence, so each begins with a space.
        std::string message;
    } cases[] = {
        {fault(PictureProblem::NotFound), " was not found" + in + "."},
        {notReached, " was not found" + in + " (the network could not be reached)."},
        {fault(PictureProblem::BrokenLink),
         in + " is a symbolic link to a file that does not exist."},
        {fault(PictureProblem::LinkLoop),
         in + " is a symbolic link that leads round in a loop and never reaches a file."},
        {fault(PictureProblem::NotAFile),
         in + " is not a regular file (it is a folder, a pipe, a device or a socket), so it was "
              "not read."},
        {fault(PictureProblem::NoPermission),
         in + " cannot be read: you have no permission to read it."},
        {tooLarge, in + " is too large to be read: it has 17179869184 bytes, and a picture file "
                        "may have at most 64 MB (67108864 bytes)."},
        {grown, in + " is too large to be read: it has more bytes than the limit, and a picture "
                     "file may have at most 64 MB (67108864 bytes)."},
        {fault(PictureProblem::Empty), in + " is empty (0 bytes)."},
        {fault(PictureProblem::NotAJpeg),
         in + " is not a JPEG picture: it does not begin as a JPEG picture does."},
        {fault(PictureProblem::Incomplete),
         in + " is an incomplete JPEG picture: the file ends before the picture does."},
        {pixels, in + " is a picture of 30000 x 20000 pixels, too big to show: it would take "
                      "2289 MB of memory, and the limit is 256 MB."},
        {components, in + " cannot be shown: its frame header declares 16 colour components, and "
                          "a JPEG picture has at most 4."},
        {fault(PictureProblem::TooManyComponents),
         in + " cannot be shown: its frame header declares more than 4 colour components, and a "
              "JPEG picture has at most 4."},
        {damaged, in + " could not be decoded as a JPEG picture (Unsupported marker type 0xc3)."},
        {fault(PictureProblem::Damaged), in + " could not be decoded as a JPEG picture."},
        {unreadable, in + " could not be read (Input/output error)."},
        {fault(PictureProblem::FolderGone),
         " could not be looked for: the folder " + name("/srv/lab") +
             " that the program works in no longer exists. Start the program again from a "
             "folder that exists."},
    };
    // File and folder are the same throughout, so the cases differ only by their fault.
    for (const auto& c : cases) {
        EXPECT_EQ(pairPictureMessage("z12.jpg", "/srv/lab", c.fault),
                  "The picture file " + file + c.message + stays);
    }
    // A removed folder whose name the system no longer gives.
    EXPECT_EQ(pairPictureMessage("z12.jpg", "", fault(PictureProblem::FolderGone)),
              "The picture file " + file +
                  " could not be looked for: the folder that the program works in no longer "
                  "exists. Start the program again from a folder that exists." +
                  stays);
}

TEST(PictureMessages, RightToLeftOverrideInAFolderNameStaysInsideItsIsolate) {
    // After the override the letters "gpj.21z" are shown from right to left and look like
    // "z12.jpg", so the folder could pass for the picture file if its effect reached further.
    const std::string folder = "/home/lab/\u202Egpj.21z";
    // Goes through the handler and not only the wording, so it also fixes that a failed picture
    // gives a single effect, a message.
    const Effects effects =
        pairPictureFailed(Control::Option1, "z12.jpg", folder, fault(PictureProblem::NotFound));
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].kind, Effect::Kind::ShowMessage);
    // The override is kept in the name as it is, not escaped; the closing isolate ends its effect
    // before the quote and the sentence after it.
    EXPECT_EQ(effects[0].text, "The picture file " + name("z12.jpg") +
                                   " was not found in the folder " + name(folder) + "." +
                                   " The picture shown stays as it was.");
}

// What the browser edition tells apart of a picture fetched from its server:
// a failure before any answer, an answer that is not the file, a body that
// broke off, the time limit in its own unit, and damage the decoder found.
TEST(PictureMessages, EachWayAFetchGoesWrongInItsOwnWords) {
    using enum PictureTransfer;
    const struct {
        PictureTransfer transfer;
        // In milliseconds, and 0 for the ways of failing whose words name no time.
        int limitMs;
        std::string message;
    } cases[] = {
        {NotReached, 0, " could not be read (the server could not be reached)."},
        {Refused, 0, " could not be read (the server refused to send it)."},
        {RedirectLoop, 0,
         " could not be read (the server kept sending it on to other addresses and never sent "
         "the file)."},
        {BrokeOff, 0, " could not be read (the reading broke off)."},
        {TimedOut, 10000, " could not be read (it had not all arrived after 10 seconds)."},
        {TimedOut, 1000, " could not be read (it had not all arrived after 1 second)."},
        {TimedOut, 250, " could not be read (it had not all arrived after 250 milliseconds)."},
        // Not a whole number of seconds: told exactly, never rounded to seconds.
        {TimedOut, 1500, " could not be read (it had not all arrived after 1500 milliseconds)."},
        {TimedOut, 2001, " could not be read (it had not all arrived after 2001 milliseconds)."},
        {TimedOut, 1, " could not be read (it had not all arrived after 1 millisecond)."},
        {TookTooLong, 10000,
         " could not be decoded as a JPEG picture (it took too long: it was not checked and "
         "decoded within 10 seconds, so the decoding was stopped)."},
        {NotDecoded, 0,
         " could not be decoded as a JPEG picture (the browser could not decode it)."},
        {DataDamaged, 0, " could not be decoded as a JPEG picture (its picture data is damaged)."},
        {NoNetwork, 0, " was not found (the network could not be reached)."},
    };
    // The unit follows from the limit: 10000 and 1000 divide evenly and become 10 seconds and 1
    // second, while 1500 and 2001 do not and stay in milliseconds. A count of 1 takes the singular
    // in either unit.
    for (const auto& c : cases) {
        // transferFault turns each way of failing into an ordinary PictureFault, so fetched
        // pictures share the sentences of files read from a folder. The folder is given as empty,
        // and the message then leaves out the words about it.
        EXPECT_EQ(pairPictureMessage("z12.jpg", "", transferFault(c.transfer, c.limitMs)),
                  "The picture file " + name("z12.jpg") + c.message +
                      " The picture shown stays as it was.");
    }
}

}  // namespace
}  // namespace drivecalc::form
