// The stored kinematic scheme of the drive (z3/z4 in mesh), built into every
// edition by the library drivecalc_assets as a Qt resource: drawn in
// scheme.svg, rendered to scheme.png and scheme@2x.png by
// scripts/make-pictures.sh.
#pragma once

#include <QImage>

namespace drivecalc {

// The logical size of the stored scheme, in pixels.
inline constexpr int storedSchemeWidth = 578;
inline constexpr int storedSchemeHeight = 302;

// The stored scheme for a screen of `devicePixelRatio`: a black line drawing
// on white, 578 x 302 logical pixels, in QImage::Format_Grayscale8. Up to
// ratio 1 the picture of 578 x 302 px, which wraps the constant pixels: no
// decoding, no copy (it is read-only: anything that writes to it, its device
// pixel ratio included, copies it first). Above 1 the drawing rendered at
// 1156 x 604 px with device pixel ratio 2, decoded into memory of its own.
// Never null. Keep the format when making a pixmap (QPixmap::fromImage with
// Qt::NoFormatConversion) to show it uncopied.
QImage schemeImage(qreal devicePixelRatio);

}  // namespace drivecalc
