// A checked evaluation: a computation run one checked operation at a time,
// where the first failure sticks and names the step it happened at and the
// input to change. After that failure every operation is a no-op giving 0, so
// a computation reads like its formula and checks failed() once per step.
//
// Each value carries the input most responsible for its size, so that a result
// beyond the double range can name the input a user should change. Constants
// carry none.
#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "core/numeric.h"

namespace drivecalc {

// Where and why a checked evaluation stopped, and the input to blame (none
// when no single input is to blame).
template <class StepT, class InputT>
struct Fault {
    StepT step{};
    Failure failure{};
    std::optional<InputT> input;

    friend bool operator==(const Fault&, const Fault&) = default;
};

// The value a step of an evaluation ended with, recorded as it was computed.
template <class StepT>
struct StepValue {
    StepT step{};
    double value = 0.0;

    friend bool operator==(const StepValue&, const StepValue&) = default;
};

template <class InputT>
struct Traced {
    double value = 0.0;
    std::optional<InputT> input;  // the input that dominates the value
};

template <class StepT, class InputT>
class CheckedEvaluation {
  public:
    using Value = Traced<InputT>;
    using Blame = std::optional<InputT>;

    void at(StepT step) { step_ = step; }
    [[nodiscard]] bool failed() const { return fault_.has_value(); }
    [[nodiscard]] const std::optional<Fault<StepT, InputT>>& fault() const { return fault_; }

    static Value constant(double value) { return {value, std::nullopt}; }

    // Records `v` as the value the current step ended with; nothing after a
    // failure.
    void done(const Value& v) {
        if (!failed()) steps_.push_back({step_, v.value});
    }
    [[nodiscard]] const std::vector<StepValue<StepT>>& steps() const { return steps_; }

    // A number read for `input` (leadingValue or strictValue of its text).
    Value read(const Number& n, Blame input) {
        if (failed()) return {};
        return take(n, input);
    }

    // The sum; a result beyond the range blames the operand larger in magnitude.
    Value add(const Value& a, const Value& b) {
        if (failed()) return {};
        const Blame larger =
            !a.input || (b.input && std::fabs(b.value) > std::fabs(a.value)) ? b.input : a.input;
        return take(drivecalc::add(a.value, b.value), larger);
    }

    // The product; a result beyond the range blames the operand farther from 1.
    Value multiply(const Value& a, const Value& b) {
        if (failed()) return {};
        return take(drivecalc::multiply(a.value, b.value), fartherFromOne(a, b));
    }

    // a / b. A zero divisor (0/0 included) blames `zeroBlame`, the input that
    // made b zero; a result beyond the range the operand farther from 1.
    Value divide(const Value& a, const Value& b, Blame zeroBlame) {
        if (failed()) return {};
        const Number n = drivecalc::divide(a.value, b.value);
        const bool zero =
            n.failure.reason == Reason::DivisionByZero || n.failure.reason == Reason::InvalidResult;
        return take(n, zero ? zeroBlame : fartherFromOne(a, b));
    }

    // The root of a; a negative a blames `negativeBlame`, or a's input.
    Value squareRoot(const Value& a, Blame negativeBlame) {
        if (failed()) return {};
        return take(drivecalc::squareRoot(a.value), negativeBlame ? negativeBlame : a.input);
    }

    // roundToLong of a; out of range blames a's input.
    Integer round(const Value& a) {
        if (failed()) return {};
        const Integer i = roundToLong(a.value);
        if (!i.ok()) fail(i.failure, a.input);
        return i;
    }

    void fail(const Failure& failure, Blame input) {
        if (!failed()) fault_ = Fault<StepT, InputT>{step_, failure, input};
    }

  private:
    Value take(const Number& n, Blame input) {
        if (!n.ok()) {
            fail(n.failure, input);
            return {};
        }
        return {n.value, input};
    }

    // Orders of magnitude between |x| and 1; 0 counts as the farthest of all.
    static double ordersFromOne(double x) {
        if (x == 0.0) return std::numeric_limits<double>::infinity();
        return std::fabs(std::log10(std::fabs(x)));
    }

    // The input of the operand farther from 1; an operand without an input
    // yields to one with an input, and a tie goes to the first.
    static Blame fartherFromOne(const Value& a, const Value& b) {
        if (!a.input) return b.input;
        if (!b.input) return a.input;
        return ordersFromOne(a.value) >= ordersFromOne(b.value) ? a.input : b.input;
    }

    StepT step_{};
    std::optional<Fault<StepT, InputT>> fault_;
    std::vector<StepValue<StepT>> steps_;
};

}  // namespace drivecalc
