// Reading worked_rows.json into the rows, checking every key on the way.
#include "worked_rows.h"
#include "cases/control_names.h"
#include "cases/printers.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "form/controls.h"

namespace drivecalc::cases {
namespace {

using Json = nlohmann::ordered_json;
using test::entryOf;

// Turns a fault into a std::runtime_error that reads path, place, fault; after the path it may
// say: stops row 2 (name): unknown step "X". Because it never returns, oneOf and readFile can end
// on a call to it without a return statement.
[[noreturn]] void refuse(const std::string& where, const std::string& what) {
    throw std::runtime_error(std::string(DRIVECALC_WORKED_ROWS_FILE) + ": " + where + ": " + what);
}

// Gives a reference into object, not a copy, so the parsed tree must outlive it; file() keeps that
// tree in a static. A missing key and a value that is no object get the same message.
const Json& member(const Json& object, const char* key, const std::string& where) {
    if (!object.is_object() || !object.contains(key))
        refuse(where, std::string("no \"") + key + '"');
    return object.at(key);
}

// Refuses a JSON number instead of converting it: the rows hold texts as typed and shown, where
// "5.50" and "5.5" differ.
std::string text(const Json& object, const char* key, const std::string& where) {
    const Json& value = member(object, key, where);
    if (!value.is_string()) refuse(where, std::string("\"") + key + "\" is not a string");
    return value.get<std::string>();
}

template <class Enum, std::size_t N>
Enum oneOf(const std::string& value, const std::pair<const char*, Enum> (&names)[N],
           const std::string& where) {
    for (const auto& [name, e] : names) {
        if (value == name) return e;
    }
    refuse(where, "unknown value \"" + value + '"');
}

Locale localeOf(const Json& row, const std::string& where) {
    static constexpr std::pair<const char*, Locale> names[] = {{"point", Locale::Point},
                                                               {"comma", Locale::Comma}};
    return oneOf(text(row, "locale", where), names, where);
}

// The control called `name`, which must have the role `kind`.
form::Control controlNamed(const std::string& name, form::RoleKind kind, const std::string& where) {
    // The lookup by name alone would accept a result's name where an input is wanted. The kind
    // must match too, because the callers turn the control into an enumerator of that kind.
    const std::optional<form::Control> c = form::controlNamed(name);
    if (!c || entryOf(*c).role.kind != kind) refuse(where, "no such control: \"" + name + '"');
    return *c;
}

// The results, keyed by the names of their controls; all `count` of them
// must be there unless `some` (a run that stops writes only the first few).
template <class Out, class Texts>
void readResults(const Json& row, form::RoleKind kind, std::size_t count, Texts& texts,
                 const std::string& where, bool some = false) {
    const Json& results = member(row, "results", where);
    // With some set, from none up to count entries pass; without it the number must be exact. Each
    // name is checked below, so a misspelt one cannot make up the number.
    if (!results.is_object() || (some ? results.size() > count : results.size() != count)) {
        refuse(where, "\"results\" must name each of the " + std::to_string(count) + " outputs");
    }
    for (const auto& item : results.items()) {
        const std::string& name = item.key();
        const Json& value = item.value();
        if (!value.is_string()) refuse(where, "result \"" + name + "\" is not a string");
        const form::Control c = controlNamed(name, kind, where);
        // role.index counts within one kind of control, so the cast to Out is right only after
        // controlNamed has checked the kind.
        texts[static_cast<Out>(entryOf(c).role.index)] = value.get<std::string>();
    }
}

// A parse error is caught and thrown again through refuse(), so a file that cannot be opened and a
// malformed one both reach the caller as std::runtime_error.
Json readFile() {
    std::ifstream in(DRIVECALC_WORKED_ROWS_FILE);
    if (!in) refuse("reading", "cannot open the file");
    try {
        return Json::parse(in);
    } catch (const Json::exception& e) {
        refuse("parsing", e.what());
    }
}

const Json& file() {
    // Parsed at the first call and shared afterwards. If readFile throws, the static stays
    // uninitialised and the next call reads the file again.
    static const Json json = readFile();
    return json;
}

// The enumerator of Enum that `object[key]` names.
template <NamedEnum Enum>
Enum named(const Json& object, const char* key, const std::string& where) {
    // The word must be a name that enumNamed knows for Enum; the message gives the key, as in
    // unknown reason "X".
    const std::string value = text(object, key, where);
    const std::optional<Enum> e = enumNamed<Enum>(value);
    if (!e) refuse(where, "unknown " + std::string(key) + " \"" + value + '"');
    return *e;
}

// The letters of the editions, from the earliest to the fullest.
std::string editionLetters() {
    std::string letters;
    // The letter is the last character of the name: "drivecalc-d" gives d.
    for (const Edition& e : editions) letters += e.name.back();
    return letters;
}

StepFailure failureOf(const Json& row, const std::string& where) {
    const Json& failure = member(row, "failure", where);
    StepFailure f;
    f.step = named<Step>(failure, "step", where);
    f.failure.operation = named<Operation>(failure, "operation", where);
    f.failure.reason = named<Reason>(failure, "reason", where);
    // The field is optional, as a step may fail with no input to blame. f.input then keeps its
    // default, which PrintTo shows as "no field".
    if (failure.contains("field")) {
        const form::Control c =
            controlNamed(text(failure, "field", where), form::RoleKind::DriveInput, where);
        f.input = form::inputOf(c);
    }
    return f;
}

RegimeRow regimeRowOf(const Json& row, const std::string& where, bool stops) {
    RegimeRow r;
    r.name = text(row, "name", where);
    // The name is read first so that the messages from here on can give it besides the row's
    // number.
    const std::string at = where + " (" + r.name + ")";
    r.editions = text(row, "editions", at);
    // An empty text needs its own test, as find_first_not_of finds nothing wrong in it.
    if (r.editions.empty() || r.editions.find_first_not_of(editionLetters()) != std::string::npos) {
        refuse(at, "\"editions\" must be letters out of \"" + editionLetters() + '"');
    }
    r.locale = localeOf(row, at);
    r.regime = named<Regime>(row, "regime", at);
    // Only a run that stops may have no gear pair (its load moment fails).
    r.pair = named<GearPair>(row, "pair", at);
    if (r.pair == GearPair::NoPair && !stops) refuse(at, "a run that goes through has a pair");
    const Json& typed = member(row, "typed", at);
    if (!typed.is_object()) refuse(at, "\"typed\" is not an object");
    // It is ordered_json that keeps these keys in the file's order; plain nlohmann::json would
    // sort them by name.
    for (const auto& [name, value] : typed.items()) {
        if (!value.is_string()) refuse(at, "typed \"" + name + "\" is not a string");
        const form::Control c = controlNamed(name, form::RoleKind::DriveInput, at);
        r.typed.emplace_back(*form::inputOf(c), value.get<std::string>());
    }
    readResults<Output>(row, form::RoleKind::Result, outputCount, r.results, at, stops);
    const Json& gearSum = member(row, "gearSumMessage", at);
    if (!gearSum.is_boolean()) refuse(at, "\"gearSumMessage\" is not true or false");
    r.gearSumMessage = gearSum.get<bool>();
    // A failure is required in a stopping row and forbidden in a completing one, so a row put in
    // the wrong list is refused.
    if (stops) {
        r.failure = failureOf(row, at);
    } else if (row.contains("failure")) {
        refuse(at, "a row that fails belongs in \"stops\"");
    }
    return r;
}

TaskRow taskRowOf(const Json& row, const std::string& where) {
    TaskRow r;
    r.name = text(row, "name", where);
    const std::string at = where + " (" + r.name + ")";
    r.locale = localeOf(row, at);
    const Json& digits = member(row, "digits", at);
    if (!digits.is_array() || digits.size() != taskInputCount) {
        refuse(at, "\"digits\" must be the three texts of n0, n1 and n2");
    }
    // The position in the list decides the digit: entry i becomes the TaskInput with value i.
    for (std::size_t i = 0; i < taskInputCount; ++i) {
        if (!digits[i].is_string()) refuse(at, "a digit is not a string");
        r.digits[static_cast<TaskInput>(i)] = digits[i].get<std::string>();
    }
    readResults<TaskOutput>(row, form::RoleKind::TaskOutput, taskOutputCount, r.results, at);
    return r;
}

template <class Row, class Read>
std::vector<Row> readRows(const char* key, Read read) {
    const Json& list = member(file(), key, "the file");
    if (!list.is_array()) refuse(key, "not a list");
    std::vector<Row> rows;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Row row = read(list[i], std::string(key) + " row " + std::to_string(i + 1));
        // Names must be unique because regimeRow looks rows up by name and rowName names the tests
        // after them.
        for (const Row& earlier : rows) {
            if (earlier.name == row.name) refuse(key, "two rows called " + row.name);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

template <class Row>
std::vector<Row> ofLocale(const std::vector<Row>& all, Locale locale) {
    std::vector<Row> rows;
    std::ranges::copy_if(all, std::back_inserter(rows),
                         [locale](const Row& row) { return row.locale == locale; });
    return rows;
}

}  // namespace

NumericLocale numericLocale(Locale locale) {
    return locale == Locale::Point ? decimalPointLocale() : decimalCommaLocale();
}

std::string_view nameOf(Locale locale) {
    return locale == Locale::Point ? "point" : "comma";
}

// The view points into the edition's name and holds its last character. An empty name would make
// substr throw std::out_of_range.
std::string_view letterOf(const Edition& edition) {
    return edition.name.substr(edition.name.size() - 1);
}

bool RegimeRow::holdsFor(const Edition& edition) const {
    return editions.find(letterOf(edition)) != std::string::npos;
}

DriveInputs RegimeRow::inputs() const {
    DriveInputs texts = form::startingInputs();
    for (const auto& [input, typedText] : typed) texts[input] = typedText;
    return texts;
}

const std::vector<RegimeRow>& regimeRows() {
    static const std::vector<RegimeRow> rows = readRows<RegimeRow>(
        "regimes",
        [](const Json& row, const std::string& where) { return regimeRowOf(row, where, false); });
    return rows;
}

const std::vector<RegimeRow>& stopRows() {
    static const std::vector<RegimeRow> rows = [] {
        std::vector<RegimeRow> stops =
            readRows<RegimeRow>("stops", [](const Json& row, const std::string& where) {
                return regimeRowOf(row, where, true);
            });
        // Names must differ across the two lists as well, since regimeRow searches both.
        // regimeRows() is loaded during this initialisation, so it must not call stopRows() in
        // turn: re-entering a static under initialisation is undefined.
        for (const RegimeRow& row : stops) {
            if (std::ranges::find(regimeRows(), row.name, &RegimeRow::name) != regimeRows().end())
                refuse("stops", "a row of \"regimes\" is called " + row.name + " too");
        }
        return stops;
    }();
    return rows;
}

const std::vector<TaskRow>& taskRows() {
    static const std::vector<TaskRow> rows = readRows<TaskRow>("tasks", taskRowOf);
    return rows;
}

std::vector<RegimeRow> regimeRows(Locale locale) {
    return ofLocale(regimeRows(), locale);
}

std::vector<TaskRow> taskRows(Locale locale) {
    return ofLocale(taskRows(), locale);
}

// The reference stays valid for the rest of the run, as both lists are statics that are not
// changed after loading.
const RegimeRow& regimeRow(std::string_view name) {
    for (const auto* rows : {&regimeRows(), &stopRows()}) {
        const auto it = std::ranges::find(*rows, name, &RegimeRow::name);
        if (it != rows->end()) return *it;
    }
    throw std::out_of_range("no worked row called " + std::string(name));
}

void PrintTo(const RegimeRow& row, std::ostream* os) {
    *os << row.name;
}

void PrintTo(const TaskRow& row, std::ostream* os) {
    *os << row.name;
}

void PrintTo(Locale locale, std::ostream* os) {
    *os << nameOf(locale);
}

}  // namespace drivecalc::cases

namespace drivecalc {

// Declared in drivecalc, the namespace of Edition, because GoogleTest finds PrintTo by
// argument-dependent lookup.
void PrintTo(const Edition& edition, std::ostream* os) {
    *os << edition.name;
}

void PrintTo(const StepFailure& failure, std::ostream* os) {
    *os << "{" << failure.step << ", " << failure.failure.operation << ", "
        << failure.failure.reason << ", "
        << (failure.input ? test::nameOf(*failure.input) : std::string_view("no field")) << "}";
}

}  // namespace drivecalc
