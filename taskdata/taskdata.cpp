// The task-data generator: reads the three digit texts, computes the six task
// values with checked arithmetic and writes them as texts, or explains which
// digit field to fix.
#include "taskdata/taskdata.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace drivecalc {
namespace {

// The captions of the digit fields n00, n01, n02, as the panel shows them.
constexpr std::array<std::string_view, 3> digitCaptions = {"n0", "n1", "n2"};

enum class Problem : unsigned char {
    NotANumber,  // strictValue does not accept the text
    TooLarge,    // the text, or a result computed from it, is beyond the double range
    Negative,    // the field makes a sum under a root negative
};

struct Fault {
    Problem problem;
    std::size_t field;  // index into digitCaptions
};

// A value of the computation and the digit field that dominates it: the
// operand of largest magnitude in the last addition, the field it was read from.
struct Term {
    double value = 0.0;
    std::size_t field = 0;
};

// Runs the formulas one checked operation at a time and keeps the first
// fault; once a fault is kept, every further operation gives a zero term.
class Evaluation {
  public:
    [[nodiscard]] const std::optional<Fault>& fault() const { return fault_; }

    Term strict(const std::string& text, std::size_t field, const NumericLocale& locale) {
        if (fault_) return {};
        const Number number = strictValue(text, locale);
        if (!number.ok()) {
            const bool tooLarge = number.failure.reason == Reason::BeyondDoubleRange;
            fault_ = Fault{tooLarge ? Problem::TooLarge : Problem::NotANumber, field};
            return {};
        }
        return {number.value, field};
    }

    Term leading(const std::string& text, std::size_t field) {
        if (fault_) return {};
        const Number number = leadingValue(text);
        if (!number.ok()) {
            fault_ = Fault{Problem::TooLarge, field};
            return {};
        }
        return {number.value, field};
    }

    Term scale(double factor, Term term) { return check(multiply(factor, term.value), term.field); }

    Term plus(Term a, Term b) {
        const std::size_t dominant = std::fabs(a.value) >= std::fabs(b.value) ? a.field : b.field;
        return check(add(a.value, b.value), dominant);
    }

    Term offset(Term a, double constant) { return check(add(a.value, constant), a.field); }

    // The root of a sum of the values `reads`; a negative sum is blamed on the
    // first field whose value is negative.
    Term root(Term sum, std::span<const Term> reads) {
        if (fault_) return {};
        const Number result = squareRoot(sum.value);
        if (result.ok()) return {result.value, sum.field};
        std::size_t field = sum.field;
        if (result.failure.reason == Reason::InvalidResult) {
            for (const Term& read : reads) {
                if (read.value < 0.0) {
                    field = read.field;
                    break;
                }
            }
            fault_ = Fault{Problem::Negative, field};
        } else {
            fault_ = Fault{Problem::TooLarge, field};
        }
        return {};
    }

  private:
    Term check(const Number& result, std::size_t field) {
        if (fault_) return {};
        if (!result.ok()) {
            fault_ = Fault{Problem::TooLarge, field};
            return {};
        }
        return {result.value, field};
    }

    std::optional<Fault> fault_;
};

std::string faultMessage(const Fault& fault) {
    const std::string caption(digitCaptions[fault.field]);
    std::string message = caption;
    switch (fault.problem) {
        case Problem::NotANumber:
            message += " must be a number";
            break;
        case Problem::TooLarge:
            message += " is too large in magnitude to compute the task";
            break;
        case Problem::Negative:
            message += " must not be negative";
            break;
    }
    message += ": type a digit from 0 to 9 into the field " + caption + ".";
    return message;
}

}  // namespace

TaskOutcome computeTaskData(const TaskDigits& digits, const NumericLocale& locale) {
    const std::array<const std::string*, 3> texts = {&digits.n0, &digits.n1, &digits.n2};
    Evaluation e;

    std::array<Term, 3> s{};
    for (std::size_t i = 0; i < texts.size(); ++i) s[i] = e.strict(*texts[i], i, locale);
    std::array<Term, 3> l{};
    for (std::size_t i = 0; i < texts.size(); ++i) l[i] = e.leading(*texts[i], i);

    // T1 = 100 * ((100*s0 + 10*s1) + s2)^0.5
    const Term number = e.plus(e.plus(e.scale(100, s[0]), e.scale(10, s[1])), s[2]);
    const Term t1 = e.scale(100, e.root(number, s));
    // T2 = 7 * (l0 + l1 + l2)^0.5
    const Term digitSum = e.plus(e.plus(l[0], l[1]), l[2]);
    const Term t2 = e.scale(7, e.root(digitSum, l));
    const Term text1 = e.offset(s[0], 5);
    const Term text2 = e.offset(s[1], 10);
    const Term tj3 = e.offset(s[2], 15);
    const Term tjn = e.offset(digitSum, 10);

    if (e.fault()) return {std::nullopt, faultMessage(*e.fault())};
    return {TaskData{generalText(t1.value, locale), generalText(t2.value, locale),
                     generalText(text1.value, locale), generalText(text2.value, locale),
                     generalText(tj3.value, locale), generalText(tjn.value, locale)},
            {}};
}

}  // namespace drivecalc
