// The resource path of the stored scheme; the picture itself is compiled in
// by qt_add_resources (see CMakeLists.txt).
#include "assets/scheme_resource.h"

namespace drivecalc {

const char* schemeResourcePath() noexcept {
    return ":/drivecalc/scheme.jpg";
}

}  // namespace drivecalc
