// The kinematic scheme at print resolution, built into drivecalc-report as a
// Qt resource by the library drivecalc_print_scheme (source: scheme.svg,
// rendered to scheme-print.png by scripts/make-pictures.sh).
#pragma once

namespace drivecalc {

// Size of the print scheme in pixels: twice the stored scheme's.
inline constexpr int printSchemeWidth = 1156;
inline constexpr int printSchemeHeight = 604;

// The Qt resource path of the print scheme, ":/drivecalc/scheme-print.png":
// an 8-bit grey PNG of printSchemeWidth x printSchemeHeight px. The resource
// exists in every program that links drivecalc_print_scheme. Never fails;
// the text lives for the whole run.
const char* printSchemeResourcePath() noexcept;

}  // namespace drivecalc
