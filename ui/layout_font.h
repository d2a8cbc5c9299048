// The font the main window draws its captions in. The window's boxes are
// fixed in logical pixels; a caption must read in full inside its box.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace drivecalc::ui {

// The widest result the regimes write with the starting texts; a result
// label must show it on one line.
inline constexpr const char* widestResultSample = "0.793650793650794";

// True when `caption`, wrapped at word boundaries in a box `width` wide,
// has no line wider than the box and the baseline of its last line lies
// inside the box's `height` (descenders of that line may be cut).
bool captionFits(const QFontMetrics& metrics, const QString& caption, int width, int height);

// `base` when every caption of the window (with the panel's when `withPanel`)
// and the widest result fit their boxes in it (captionFits). Otherwise the
// same family, without text shaping (QFont::PreferNoShaping: the Latin
// captions lose only kerning), at the first pixel size, from base's down to
// 10 px, and horizontal stretch, from 100 % down to 80 %, at which they are
// predicted to fit and do fit. The prediction comes from one measurement of
// the captions in `base` (unshaped), widths and heights taken to grow in
// proportion to the pixel size and widths to the stretch, with 5 % to spare
// at a stretch other than base's (which may bring another face); each font
// predicted to fit, base's included, is then measured itself, normally only
// one. 10 px at 80 % when none fits. `candidatesMeasured`, when given, is set
// to the number of candidates measured in their own font.
QFont layoutFont(const QFont& base, bool withPanel, int* candidatesMeasured = nullptr);

}  // namespace drivecalc::ui
