// The resource path of the print scheme; the picture itself is compiled in
// by qt_add_resources (see CMakeLists.txt).
#include "assets/print_scheme.h"

namespace drivecalc {

const char* printSchemeResourcePath() noexcept {
    return ":/drivecalc/scheme-print.png";
}

}  // namespace drivecalc
