// model_words REQUESTS: prints, as a JSON array, the sentences of the window
// model that REQUESTS (a JSON array) asks for, in order, each from the
// model's own function. A request is an array of the function's name and its
// arguments: controls and fields by their control names, steps, operations
// and reasons by their enumerators' names (cases/printers.h), pairs and
// regimes as the worked rows spell them, an edition by its letter:
//   ["gearSum"]                              the gear-sum check's message
//   ["range", "z1", "tooSmall"|"tooLarge"]   a range check's message about a field
//   ["failure", {"step", "operation", "reason", "field"?}, pair]
//                                            the message of a failed run
//   ["pictureFile", pair]                    the file of a pair's picture
//   ["picture", file, folder, fault]         the message of a picture not shown;
//       fault: {"problem": name} with "width", "height", "memoryLimitBytes"
//       for TooManyPixels, "components" for TooManyComponents, or
//       {"transfer": name, "limitMs": ms}
//   ["fieldCut", field, kept, offered]       the message of text cut short
//   ["partialRead", value, stop]             the note of a field read in part
//   ["step", step, pair, regime, edition]    a step's name and formula in the
//                                            working, as [name, formula]
//   ["linkNote", count, [[why, shown], ...]] the note of a link's parts left out
// A request it does not know ends it with status 2 and a line on stderr.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cases/printers.h"
#include "checks/range_checks.h"
#include "form/controls.h"
#include "form/messages.h"
#include "form/steps.h"

namespace {

using namespace drivecalc;
using Json = nlohmann::json;

[[noreturn]] void refuse(const std::string& what) {
    throw std::invalid_argument(what);
}

// The enumerator called `name` among `names`, whose first has the value `first`.
template <class Enum, std::size_t N>
Enum named(const std::string& name, const std::array<std::string_view, N>& names,
           std::size_t first = 0) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<Enum>(first + i);
    }
    refuse("unknown name \"" + name + '"');
}

form::Control control(const Json& name) {
    const std::optional<form::Control> c = form::controlNamed(name.get<std::string>());
    if (!c) refuse("no control called " + name.dump());
    return *c;
}

Input field(const Json& name) {
    const std::optional<Input> input = form::inputOf(control(name));
    if (!input) refuse(name.dump() + " is no drive field");
    return *input;
}

// A pair by its name in the model, or NoPair.
GearPair pair(const Json& name) {
    const std::string text = name.get<std::string>();
    if (text == "NoPair") return GearPair::NoPair;
    for (const GearPair p : {GearPair::Pair12, GearPair::Pair34, GearPair::Pair56}) {
        if (form::pairName(p) == text) return p;
    }
    refuse("no pair called " + name.dump());
}

// The names of the picture's problems and of the browser's transfers, in
// their enumerators' order, the last of each checked below.
constexpr std::array<std::string_view, 14> problemNames{
    "NotFound",      "FolderGone",        "BrokenLink", "LinkLoop",  "NotAFile",
    "NoPermission",  "TooLarge",          "Empty",      "NotAJpeg",  "Incomplete",
    "TooManyPixels", "TooManyComponents", "Damaged",    "Unreadable"};
constexpr std::array<std::string_view, 9> transferNames{"NotReached", "Refused",     "RedirectLoop",
                                                        "BrokeOff",   "TimedOut",    "TookTooLong",
                                                        "NotDecoded", "DataDamaged", "NoNetwork"};
static_assert(static_cast<std::size_t>(form::PictureProblem::Unreadable) + 1 ==
              problemNames.size());
static_assert(static_cast<std::size_t>(form::PictureTransfer::NoNetwork) + 1 ==
              transferNames.size());

form::PictureFault fault(const Json& json) {
    if (json.contains("transfer")) {
        return form::transferFault(
            named<form::PictureTransfer>(json.at("transfer").get<std::string>(), transferNames),
            json.value("limitMs", 0));
    }
    form::PictureFault f;
    f.problem = named<form::PictureProblem>(json.at("problem").get<std::string>(), problemNames);
    f.width = json.value("width", 0);
    f.height = json.value("height", 0);
    f.memoryLimitBytes = json.value("memoryLimitBytes", std::uint64_t{0});
    f.components = json.value("components", 0);
    return f;
}

StepFailure failure(const Json& json) {
    StepFailure f;
    f.step = named<Step>(json.at("step").get<std::string>(), printers::stepNames, 1);
    f.failure.operation =
        named<Operation>(json.at("operation").get<std::string>(), printers::operationNames);
    f.failure.reason = named<Reason>(json.at("reason").get<std::string>(), printers::reasonNames);
    if (json.contains("field")) f.input = field(json.at("field"));
    return f;
}

std::string rangeMessage(const Json& name, const Json& side) {
    const Input tested = field(name);
    for (const RangeRule& rule : rangeRules()) {
        if (rule.testedField != tested) continue;
        if (side == "tooSmall") return std::string(rule.tooSmall);
        if (side == "tooLarge") return std::string(rule.tooLarge);
        refuse("a range message is tooSmall or tooLarge, not " + side.dump());
    }
    refuse("no range check tests " + name.dump());
}

Regime regime(const Json& name) {
    for (const Regime r : {Regime::Nominal, Regime::RegimeI, Regime::RegimeII}) {
        if (form::regimeName(r) == name.get<std::string>()) return r;
    }
    refuse("no regime called " + name.dump());
}

Edition edition(const Json& name) {
    const std::optional<Edition> e = editionNamed(name.get<std::string>());
    if (!e) refuse("no edition called " + name.dump());
    return *e;
}

Json answer(const Json& request) {
    if (!request.is_array() || request.empty()) refuse("a request is [name, arguments...]");
    const std::string name = request.at(0).get<std::string>();
    const auto arg = [&request](std::size_t i) -> const Json& { return request.at(i + 1); };
    if (name == "gearSum") return std::string(form::gearSumMessage);
    if (name == "range") return rangeMessage(arg(0), arg(1));
    if (name == "failure") return form::failureMessage(failure(arg(0)), pair(arg(1)));
    if (name == "pictureFile") return std::string(form::pairPictureFile(pair(arg(0))));
    if (name == "picture") {
        return form::pairPictureMessage(arg(0).get<std::string>(), arg(1).get<std::string>(),
                                        fault(arg(2)));
    }
    if (name == "fieldCut") {
        return form::fieldCutMessage(control(arg(0)), arg(1).get<std::size_t>(),
                                     arg(2).get<std::size_t>());
    }
    if (name == "partialRead") {
        return form::partialReadNote(arg(0).get<double>(), arg(1).get<std::string>());
    }
    if (name == "step") {
        const Step step = named<Step>(arg(0).get<std::string>(), printers::stepNames, 1);
        return Json::array(
            {form::stepName(step),
             form::stepFormula(step, pair(arg(1)), regime(arg(2)), edition(arg(3)))});
    }
    if (name == "linkNote") {
        constexpr std::array<std::string_view, 5> whyNames{"NotEncoded", "NoText", "NoSuchField",
                                                           "TooLong", "NoSuchPair"};
        static_assert(static_cast<std::size_t>(form::LinkLeftOut::NoSuchPair) + 1 ==
                      whyNames.size());
        std::vector<form::LinkPart> parts;
        for (const Json& part : arg(1)) {
            parts.push_back({named<form::LinkLeftOut>(part.at(0).get<std::string>(), whyNames),
                             part.at(1).get<std::string>()});
        }
        return form::linkLeftOutNote(arg(0).get<std::size_t>(), parts);
    }
    refuse("unknown request \"" + name + '"');
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: model_words REQUESTS (a JSON array of requests)\n", stderr);
        return 2;
    }
    try {
        Json answers = Json::array();
        for (const Json& request : Json::parse(argv[1])) answers.push_back(answer(request));
        std::puts(answers.dump().c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fputs(("model_words: " + std::string(e.what()) + '\n').c_str(), stderr);
        return 2;
    }
}
