// Enumerations that know the names of their enumerators: one list gives both
// the enum and the names, so that the two cannot drift apart.
//
//   DRIVECALC_NAMED_ENUM(GearPair, std::uint8_t, NoPair, Pair12, Pair34, Pair56);
//
// declares `enum class GearPair : std::uint8_t { NoPair, Pair12, Pair34, Pair56 };`
// in the namespace it stands in (never in a class), and for it:
//  - enumName(GearPair::Pair12) gives "Pair12", and "" for a value that is
//    no enumerator;
//  - enumNamed<GearPair>("Pair12") gives GearPair::Pair12, and nullopt for a
//    text that names none (the names are matched exactly);
//  - enumValues<GearPair> holds every enumerator in the order of the list and
//    enumCount<GearPair> how many there are;
//  - a JSON value (nlohmann's) made from an enumerator is its name.
// An enumerator may be given a decimal value (`BeltRatio = 1`); the ones after
// it count on from there. Comments may stand between the enumerators. A list
// with any other initializer does not compile.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace drivecalc {
namespace named_enum {

template <class E>
struct Enumerator {
    E value{};
    std::string_view name;
};

constexpr bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

constexpr std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Not constexpr: reaching it while a list is read at compile time is an error.
inline void listNotUnderstood() {}

// The enumerators of a list as the preprocessor writes it out: "A, B = 3, C".
template <class Each>
constexpr void forEachItem(std::string_view list, Each each) {
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view item = trimmed(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        if (!item.empty()) each(item);  // the empty item after a trailing comma
    }
}

constexpr std::size_t countOf(std::string_view list) {
    std::size_t count = 0;
    forEachItem(list, [&count](std::string_view) { ++count; });
    return count;
}

constexpr long long decimal(std::string_view text) {
    if (text.empty()) listNotUnderstood();
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') listNotUnderstood();
        value = value * 10 + (c - '0');
    }
    return value;
}

template <class E, std::size_t N>
constexpr std::array<Enumerator<E>, N> parse(std::string_view list) {
    std::array<Enumerator<E>, N> out{};
    std::size_t n = 0;
    long long next = 0;
    forEachItem(list, [&](std::string_view item) {
        const std::size_t equals = item.find('=');
        if (equals != std::string_view::npos) {
            next = decimal(trimmed(item.substr(equals + 1)));
            item = trimmed(item.substr(0, equals));
        }
        out[n++] = {static_cast<E>(next), item};
        ++next;
    });
    return out;
}

template <class E, std::size_t N>
constexpr std::array<E, N> valuesOf(const std::array<Enumerator<E>, N>& list) {
    std::array<E, N> values{};
    std::size_t n = 0;
    for (const Enumerator<E>& e : list) values[n++] = e.value;
    return values;
}

}  // namespace named_enum

// An enum declared by DRIVECALC_NAMED_ENUM.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    enumeratorsOf(e);
};

// Every enumerator of E with its name, in the order of its list.
template <NamedEnum E>
inline constexpr auto enumerators = enumeratorsOf(E{});

template <NamedEnum E>
inline constexpr std::size_t enumCount = enumerators<E>.size();

template <NamedEnum E>
inline constexpr std::array<E, enumCount<E>> enumValues = named_enum::valuesOf(enumerators<E>);

template <NamedEnum E>
constexpr std::string_view enumName(E value) {
    for (const auto& e : enumerators<E>) {
        if (e.value == value) return e.name;
    }
    return {};
}

template <NamedEnum E>
constexpr std::optional<E> enumNamed(std::string_view name) {
    for (const auto& e : enumerators<E>) {
        if (e.name == name) return e.value;
    }
    return std::nullopt;
}

}  // namespace drivecalc

// The enum and its names; see the top of this file. The to_json is found by
// nlohmann's lookup and chosen over its own, which writes the number.
#define DRIVECALC_NAMED_ENUM(Name, Underlying, ...)                                                \
    enum class Name : Underlying { __VA_ARGS__ };                                                  \
    constexpr auto enumeratorsOf(Name) {                                                           \
        constexpr std::string_view list = #__VA_ARGS__;                                            \
        return ::drivecalc::named_enum::parse<Name, ::drivecalc::named_enum::countOf(list)>(list); \
    }                                                                                              \
    template <class Json>                                                                          \
    void to_json(Json& json, const Name& value) {                                                  \
        json = std::string(::drivecalc::enumName(value));                                          \
    }                                                                                              \
    static_assert(::drivecalc::named_enum::countOf(#__VA_ARGS__) > 0, "an enum without names")
