// The stored kinematic scheme of the drive, built into every edition as a Qt
// resource by the library drivecalc_assets (source: scheme.svg, rendered to
// scheme.jpg by scripts/make-pictures.sh).
#pragma once

namespace drivecalc {

// Size of the stored scheme in pixels.
inline constexpr int schemeWidth = 578;
inline constexpr int schemeHeight = 302;

// The Qt resource path of the stored scheme, ":/drivecalc/scheme.jpg": a
// baseline JFIF JPEG of schemeWidth x schemeHeight px with three 8-bit colour
// components. The resource exists in every program that links
// drivecalc_assets. Never fails; the text lives for the whole run.
const char* schemeResourcePath() noexcept;

}  // namespace drivecalc
