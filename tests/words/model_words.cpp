// model_words REQUESTS: prints, as a JSON array, the sentences of the window
// model that REQUESTS (a JSON array) asks for, in order, each from the
// model's own function. A request is an array of the function's name and its
// arguments: controls and fields by their control names, steps, operations,
// reasons, pairs, regimes, picture problems, transfers and the reasons a link's
// part is left out by their enumerators' names (as the worked rows spell
// them), an edition by its letter:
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
//   ["partialReadSaid", field, value]        what is told first of it after a run
//   ["run", regime, pair]                    a run's name, "Regime II, z3/z4"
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

// The enumerator of Enum called `name`.
template <NamedEnum Enum>
Enum named(const Json& name) {
    const std::optional<Enum> e = enumNamed<Enum>(name.get<std::string>());
    if (!e) refuse("unknown name " + name.dump());
    return *e;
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

form::PictureFault fault(const Json& json) {
    if (json.contains("transfer")) {
        return form::transferFault(named<form::PictureTransfer>(json.at("transfer")),
                                   json.value("limitMs", 0));
    }
    form::PictureFault f;
    f.problem = named<form::PictureProblem>(json.at("problem"));
    f.width = json.value("width", 0);
    f.height = json.value("height", 0);
    f.memoryLimitBytes = json.value("memoryLimitBytes", std::uint64_t{0});
    f.components = json.value("components", 0);
    return f;
}

StepFailure failure(const Json& json) {
    StepFailure f;
    f.step = named<Step>(json.at("step"));
    f.failure.operation = named<Operation>(json.at("operation"));
    f.failure.reason = named<Reason>(json.at("reason"));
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
    if (name == "failure") return form::failureMessage(failure(arg(0)), named<GearPair>(arg(1)));
    if (name == "pictureFile") return std::string(form::pairPictureFile(named<GearPair>(arg(0))));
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
    if (name == "partialReadSaid") {
        return form::partialReadSaid(control(arg(0)), arg(1).get<double>());
    }
    if (name == "run") return form::runName(named<Regime>(arg(0)), named<GearPair>(arg(1)));
    if (name == "step") {
        const Step step = named<Step>(arg(0));
        return Json::array(
            {form::stepName(step), form::stepFormula(step, named<GearPair>(arg(1)),
                                                     named<Regime>(arg(2)), edition(arg(3)))});
    }
    if (name == "linkNote") {
        std::vector<form::LinkPart> parts;
        for (const Json& part : arg(1)) {
            parts.push_back({named<form::LinkLeftOut>(part.at(0)), part.at(1).get<std::string>()});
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
