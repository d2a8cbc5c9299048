// strictValue on any bytes under several locales (the first byte chooses
// one): never an infinity or NaN, only the two failures of the reader, a
// grouping separator after the first digit changes nothing, and what it
// reads is written and read back unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/numeric.h"
#include "fuzz/fuzz_support.h"

using namespace drivecalc;
using drivecalc::fuzz::check;
using drivecalc::fuzz::sameBits;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const NumericLocale& locale = fuzz::localeNumber(data[0]);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const Number n = strictValue(text, locale);
    if (!n.ok()) {
        check(n.failure.operation == Operation::StrictValue,
              "strictValue failure names another "
              "operation",
              text);
        check(
            n.failure.reason == Reason::NotANumber || n.failure.reason == Reason::BeyondDoubleRange,
            "strictValue failed for another reason", text);
        check(n.value == 0.0, "a failed strictValue holds a value", text);
        return 0;
    }
    check(std::isfinite(n.value), "strictValue gave a non-finite value", text);

    // A grouping separator right after the first digit of the integer part
    // is skipped (and takes the exact reader).
    std::size_t first = text.find_first_not_of(' ');
    if (first != std::string_view::npos && (text[first] == '+' || text[first] == '-')) ++first;
    if (first != std::string_view::npos && first < text.size() && text[first] >= '0' &&
        text[first] <= '9') {
        std::string grouped(text.substr(0, first + 1));
        grouped += locale.groupSeparator;
        grouped += text.substr(first + 1);
        const Number g = strictValue(grouped, locale);
        check(g.ok() && sameBits(g.value, n.value), "a grouping separator changed strictValue",
              grouped);
    }

    // What generalText writes of it reads back, and is written again alike.
    const std::string written = generalText(n.value, locale);
    const Number back = strictValue(written, locale);
    const double expected = n.value == 0 ? 0.0 : fuzz::roundedTo15(n.value);
    check(back.ok() && sameBits(back.value, expected),
          "strictValue(generalText(x)) is not x rounded to 15 digits", written);
    check(generalText(back.value, locale) == written, "generalText is not stable", written);
    return 0;
}
