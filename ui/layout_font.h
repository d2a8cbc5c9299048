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

// `base` without text shaping (QFont::PreferNoShaping) when every caption of
// the window (with the panel's when `withPanel`) and the widest result fit
// their boxes in it (captionFits). Otherwise the first font of the same
// family, also unshaped, in which they fit, trying pixel sizes from base's
// down to 10 px and, at each, horizontal stretches from 100 % down to 80 %;
// 10 px at 80 % when none fits.
QFont layoutFont(const QFont& base, bool withPanel);

}  // namespace drivecalc::ui
