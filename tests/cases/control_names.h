// The control table as the tests read it: the entry of a control, and the
// name by which the window, the report and the worked rows call it.
#pragma once

#include <string_view>

#include "form/controls.h"

namespace drivecalc::test {

inline const form::ControlSpec& entryOf(form::Control c) {
    return form::controls()[form::indexOf(c)];
}

inline std::string_view nameOf(form::Control c) {
    return entryOf(c).name;
}

// The name of the control of an input, result, digit or task output.
template <class Role>
std::string_view nameOf(Role role) {
    return nameOf(form::controlOf(role));
}

}  // namespace drivecalc::test
