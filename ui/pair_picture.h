// Loading a pair picture for the window: the file read by
// picture::readPictureFile (only a regular file, at most
// form::maxPictureFileBytes), its bytes checked by picture::jpegBytesProblem,
// then decoded as JPEG from memory.
//
// Contract: never blocks on the file (a pipe, a device, a socket or a folder
// is refused before any read), reads at most the limit plus one byte, and
// decodes only a picture whose bytes are complete and whose size in pixels
// fits Qt's allocation limit (QImageReader::allocationLimit(), at
// form::shownBytesPerPixel a pixel); so a bad file costs a few milliseconds
// and never shows half a picture: a picture the decoder warns about (corrupt
// data it patched up with grey) is Damaged, with the decoder's words. The
// image is turned as its EXIF orientation says; its size in messages is the
// size as shown. Either the image or the fault is set.
#pragma once

#include <QImage>
#include <optional>
#include <string>

#include "form/messages.h"

namespace drivecalc::ui {

struct PairPicture {
    QImage image;  // null when `fault` is set
    std::optional<form::PictureFault> fault;
};

// Loads the picture file `name`, relative to the working directory.
PairPicture loadPairPicture(const std::string& name);

}  // namespace drivecalc::ui
