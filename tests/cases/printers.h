// Readable names of the core's enumerations in GoogleTest output: an
// operation, a reason and a step print as their enumerators' names, a failure
// as {Division, DivisionByZero}. The worked rows use the same names.
#pragma once

#include <ostream>
#include <string_view>

#include "core/drive.h"
#include "core/named_enum.h"
#include "core/numeric.h"

namespace drivecalc {

namespace printers {

// The enumerator's name, or unknown(value) for a value that is none.
template <NamedEnum E>
std::ostream& print(std::ostream& os, E e) {
    const std::string_view name = enumName(e);
    if (name.empty()) return os << "unknown(" << static_cast<long long>(e) << ")";
    return os << name;
}

}  // namespace printers

inline std::ostream& operator<<(std::ostream& os, Operation operation) {
    return printers::print(os, operation);
}

inline std::ostream& operator<<(std::ostream& os, Reason reason) {
    return printers::print(os, reason);
}

inline std::ostream& operator<<(std::ostream& os, const Failure& failure) {
    return os << "{" << failure.operation << ", " << failure.reason << "}";
}

inline std::ostream& operator<<(std::ostream& os, Step step) {
    return printers::print(os, step);
}

}  // namespace drivecalc
