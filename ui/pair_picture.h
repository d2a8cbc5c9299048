// Loading a pair picture for the window, in two stages. The first, on the
// window's thread: the file read by picture::readPictureFile (only a regular
// file, at most form::maxPictureFileBytes), its bytes checked by
// picture::jpegBytesProblem and the size in its header held to Qt's
// allocation limit. The second, on any thread: the checked bytes decoded as
// JPEG from memory, in a way that can be stopped.
//
// Contract: never blocks on the file (a pipe, a device, a socket or a folder
// is refused before any read), reads at most the limit plus one byte, and
// decodes only a picture whose bytes are complete and whose size in pixels
// fits Qt's allocation limit (QImageReader::allocationLimit(), at
// form::shownBytesPerPixel a pixel); so a bad file is refused in a few
// milliseconds and never shows half a picture: a picture the decoder warns
// about (corrupt data it patched up with grey) is Damaged, with the decoder's
// words. The image is turned as its EXIF orientation says; its size in
// messages is the size as shown. Either the image or the fault is set.
#pragma once

#include <QImage>
#include <functional>
#include <optional>
#include <string>

#include "form/messages.h"

namespace drivecalc::ui {

struct PairPicture {
    QImage image;  // null when `fault` is set
    std::optional<form::PictureFault> fault;
};

// A picture file that passed the first stage: its bytes, or why it failed.
struct CheckedPicture {
    std::string bytes;  // empty when `fault` is set
    std::optional<form::PictureFault> fault;
};

// The first stage for the file `name`, relative to the working directory.
CheckedPicture checkPairPicture(const std::string& name);

// The second stage: decodes `bytes` that passed the first stage. The decoder
// is handed the bytes a few hundred at a time and `stopped` is asked before
// each handful; once it says yes the decoder gets no more, ends the picture
// where it is and finishes its last pass, so that a decode that would take
// minutes (a progressive picture of thousands of scans) ends within a fraction
// of a second of being stopped. What a stopped decode gives is not the
// picture and is for throwing away. Safe on any thread, several at a time.
PairPicture decodePairPicture(const std::string& bytes, const std::function<bool()>& stopped);

}  // namespace drivecalc::ui
