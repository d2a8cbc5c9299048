// The browser edition's entry points over the window model and handlers.
#include "web/exports.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chart/chart.h"
#include "chart/layout.h"
#include "chart/svg.h"
#include "checks/range_checks.h"
#include "form/comparison.h"
#include "form/controls.h"
#include "form/events.h"
#include "form/handlers.h"
#include "form/messages.h"
#include "form/steps.h"
#include "picture/jpeg_bytes.h"
#include "picture/jpeg_size.h"

namespace {

using drivecalc::DriveInputs;
using drivecalc::Edition;
using drivecalc::GearPair;
using drivecalc::NumericLocale;
namespace form = drivecalc::form;
using form::Control;
using Json = nlohmann::ordered_json;

// How long a pair picture may take to arrive whole from the server.
constexpr int pictureArrivalMs = form::pictureTimeLimitMs;
// The most memory a shown picture may take, at form::shownBytesPerPixel: the
// desktop's limit, Qt's image allocation limit as Debian 12's Qt 6.4 sets it
// (QImageReader::allocationLimit(), 128 MB).
constexpr std::uint64_t shownPictureLimitBytes = std::uint64_t{128} * 1024 * 1024;
// The most pixels a shown picture may have within that memory.
constexpr std::uint64_t shownPictureLimitPixels = shownPictureLimitBytes / form::shownBytesPerPixel;
// The most memory the page's check of the picture data (jpeg-js) may count
// for a picture of that many pixels: jpeg-js counts 4 bytes a pixel for the
// coefficients and 1 for the samples of each colour component (at most
// picture::maxJpegComponents of them), and 3 for the colours it gives.
constexpr std::uint64_t pictureCheckMemoryBytes =
    shownPictureLimitPixels * (drivecalc::picture::maxJpegComponents * 5 + 3);

// The numeric conventions of a browser whose language names no locale (as
// "C" does): a full stop and commas, as the program reads numbers.
constexpr std::string_view fallbackLocaleTag = "en-US";

// The longest address the page puts its inputs into: Firefox keeps no
// address of more than 1 MB, Chromium opens none of more than 2 MB.
constexpr std::size_t linkMaxCharacters = 1000000;

// The text the last call returned.
std::string reply;

// The ids of the page's table of the nine runs, which is the chart's long
// description, and of the chart's own elements.
constexpr std::string_view runsTableId = "runs-table";
constexpr std::string_view chartIdPrefix = "drive-chart";

// The chart of the last regime run, kept so that the page can lay it out
// again for another width without running again.
std::optional<drivecalc::chart::Chart> lastChart;
// The nine runs of the last regime run, whose outcomes the next one takes
// where the drive texts are the same.
std::optional<form::Comparison> lastRuns;

// `second`, where given, follows the JSON text after its NUL.
const char* give(const Json& json, const std::string* second = nullptr) {
    // A text cut inside a character must not stop the module: such bytes
    // become U+FFFD.
    reply = json.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (second != nullptr) {
        reply.push_back('\0');
        reply.append(*second);
    }
    return reply.c_str();
}

std::string_view view(const char* text) {
    // Building a string_view from a null char pointer is undefined, so null is caught first and
    // reads as the empty text. A null option or edition therefore behaves just like "".
    return text == nullptr ? std::string_view{} : std::string_view{text};
}

// The `size` bytes at `text`; none for a null pointer or a size below 1.
std::string_view view(const char* text, int size) {
    // The sign is tested before the cast: a size of -1 turned into std::size_t would become the
    // largest value there is and the view would run far past the buffer.
    return text == nullptr || size <= 0 ? std::string_view{}
                                        : std::string_view{text, static_cast<std::size_t>(size)};
}

Edition editionOf(std::string_view text) {
    return drivecalc::editionNamed(text).value_or(drivecalc::fullestEdition);
}

GearPair pairOf(std::string_view option) {
    const std::optional<Control> c = form::controlNamed(option);
    return c ? form::pairOf(*c).value_or(GearPair::NoPair) : GearPair::NoPair;
}

// The members of an event's JSON object, each read as its type or as none:
// the text at `key` ("" for none or another type), the flag (false), the
// count (0 for none, a negative number or one that is not whole).
std::string_view textAt(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string()
               ? std::string_view{found->get_ref<const std::string&>()}
               : std::string_view{};
}

bool flagAt(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

std::size_t countAt(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number_unsigned() ? found->get<std::size_t>() : 0;
}

double numberAt(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number() ? found->get<double>() : 0.0;
}

// `language`: the language of the messages among the effects, where it is
// not the page's own.
Json effectsOf(const form::Effects& effects, std::string_view language = {}) {
    Json list = Json::array();
    for (const form::Effect& effect : effects) {
        list.push_back({{"kind", effect.kind},
                        {"control", form::spec(effect.control).name},
                        {"text", effect.text}});
        if (effect.kind == form::Effect::Kind::ShowMessage && !language.empty()) {
            list.back()["lang"] = language;
        }
    }
    return Json{{"effects", std::move(list)}};
}

// The chart laid out `width` px wide, as the SVG element of the page.
std::string chartSvg(const drivecalc::chart::Chart& chart, double width) {
    drivecalc::chart::SvgOptions options;
    options.describedBy = runsTableId;
    options.idPrefix = chartIdPrefix;
    return drivecalc::chart::svgOf(drivecalc::chart::layOut(chart, width), options);
}

// The nine runs of a regime run as the table's rows and tab-separated text;
// the chart the window shows of them (with the task panel's point where the
// edition has the panel) is kept, and laid out `width` px wide into `svg`
// where one is asked for.
Json runsOf(const form::Comparison& comparison, const form::WindowState& state, double width,
            std::string* svg) {
    Json rows = Json::array();
    for (const form::ComparisonRun& run : comparison.runs) {
        rows.push_back({{"cells", form::comparisonCells(run)},
                        {"thisRun", run.thisRun},
                        {"stopped", run.outcome.failure.has_value()}});
    }
    lastChart = drivecalc::chart::windowChart(
        comparison, state.edition, state.textOf(form::controlOf(drivecalc::TaskOutput::T1)),
        state.textOf(form::controlOf(drivecalc::TaskOutput::T2)), state.locale);
    if (svg != nullptr) *svg = chartSvg(*lastChart, width);
    return Json{{"rows", std::move(rows)}, {"tsv", form::comparisonTsv(comparison)}};
}

const char* giveEffects(const form::Effects& effects, std::string_view language = {}) {
    return give(effectsOf(effects, language));
}

Json controlJson(const form::ControlSpec& spec, const Edition& edition, int tabIndex) {
    const form::Box& box = spec.box;
    Json json{{"name", spec.name},
              {"kind", spec.kind},
              {"text", spec.text},
              {"box", {{"x", box.x}, {"y", box.y}, {"width", box.width}, {"height", box.height}}},
              {"role", spec.role.kind}};
    switch (spec.role.kind) {
        case form::RoleKind::Pair:
            json["roleIndex"] = spec.role.index;
            json["roleName"] = static_cast<GearPair>(spec.role.index);
            break;
        case form::RoleKind::RegimeRun:
            json["roleIndex"] = spec.role.index;
            json["roleName"] = static_cast<drivecalc::Regime>(spec.role.index);
            break;
        case form::RoleKind::DriveInput:
        case form::RoleKind::Result:
        case form::RoleKind::TaskInput:
        case form::RoleKind::TaskOutput:
            json["roleIndex"] = spec.role.index;
            break;
        default:
            break;
    }
    json["carried"] = form::carries(edition, spec.id);
    json["tabIndex"] = tabIndex;
    if (spec.role.kind == form::RoleKind::Caption) {
        json["names"] = form::spec(static_cast<Control>(spec.role.index)).name;
    }
    if (spec.kind == form::Kind::TextField || spec.kind == form::Kind::ResultLabel) {
        json["caption"] = form::captionOf(spec.id);
    }
    if (spec.kind == form::Kind::TextField) json["change"] = form::hasChangeHandler(spec.id);
    json["keyboard"] = form::keyboardOf(spec.id);
    if (const auto pair = form::pairOf(spec.id)) json["pictureName"] = form::pairPictureName(*pair);
    return json;
}

// The problems a page can name for a pair picture that did not come, beside
// every PictureTransfer: the file-system ones (a removed folder, links,
// special files) cannot happen behind a web server, and the checks of the
// bytes are made here.
constexpr std::array<form::PictureProblem, 3> pictureProblems{form::PictureProblem::NotFound,
                                                              form::PictureProblem::NoPermission,
                                                              form::PictureProblem::TooLarge};

form::PictureFault faultFor(std::string_view reason, int limitMs) {
    if (const auto transfer = drivecalc::enumNamed<form::PictureTransfer>(reason)) {
        return form::transferFault(*transfer, limitMs);
    }
    form::PictureFault fault;
    fault.problem = form::PictureProblem::Unreadable;
    for (const form::PictureProblem problem : pictureProblems) {
        if (drivecalc::enumName(problem) == reason) fault.problem = problem;
    }
    return fault;
}

// The message of a picture that `option` asked for and that is not shown.
const char* givePictureFailed(const char* option, const char* folder,
                              const form::PictureFault& fault) {
    const GearPair pair = pairOf(view(option));
    if (pair == GearPair::NoPair) return giveEffects({});
    return giveEffects(form::pairPictureFailed(form::optionOf(pair), form::pairPictureFile(pair),
                                               view(folder), fault));
}

}  // namespace

extern "C" {

const char* dc_window(const char* editionText, int size) {
    const Edition edition = editionOf(view(editionText, size));
    int width = form::startWidth;
    int height = form::startHeight;
    for (const form::ControlSpec& spec : form::controls()) {
        if (!form::carries(edition, spec.id)) continue;
        width = std::max(width, spec.box.x + spec.box.width);
        height = std::max(height, spec.box.y + spec.box.height);
    }

    // Each control's place in the keyboard order, from 1; 0 for none.
    std::array<int, form::controlCount> tabIndex{};
    int place = 0;
    Json tabOrder = Json::array();
    for (const Control c : form::tabOrder(edition)) {
        tabIndex[form::indexOf(c)] = ++place;
        tabOrder.push_back(form::spec(c).name);
    }
    Json controls = Json::array();
    for (const form::ControlSpec& spec : form::controls()) {
        controls.push_back(controlJson(spec, edition, tabIndex[form::indexOf(spec.id)]));
    }

    Json json;
    json["edition"] = {{"letter", edition.name.substr(edition.name.size() - 1)},
                       {"name", edition.name},
                       {"title", edition.title},
                       {"pairPictures", edition.pairPictures}};
    json["window"] = {{"width", width},
                      {"height", height},
                      {"focus", form::spec(Control::d1).name}};  // the focus at start
    // The desktop's message box: the edition's title and one OK button.
    json["messageBox"] = {{"title", edition.title}, {"ok", "OK"}};
    json["fallbackLocale"] = fallbackLocaleTag;
    json["link"] = {{"maxCharacters", linkMaxCharacters},
                    {"noteParts", form::linkNoteParts},
                    {"copied", form::linkCopiedNote()},
                    {"notCopied", form::linkNotCopiedNote()},
                    {"tooLong", form::linkTooLongNote(linkMaxCharacters)}};
    json["working"] = {{"caption", form::workingCaption}, {"columns", form::workingColumns}};
    json["layoutChoice"] = {{"label", form::layoutChoiceLabel}, {"choices", form::layoutChoices}};
    {
        Json headings = Json::array();
        for (const std::string_view heading : form::comparisonHeadings())
            headings.push_back(heading);
        const auto column = [](form::ComparisonColumn c) { return static_cast<int>(c); };
        json["runs"] = {{"caption", drivecalc::chart::runsAndChartCaption},
                        {"tableCaption", form::comparisonCaption},
                        {"tableId", runsTableId},
                        {"headings", std::move(headings)},
                        {"rowHeadings", form::comparisonRowHeaderColumns},
                        {"thisRunColumn", column(form::ComparisonColumn::ThisRun)},
                        {"stoppedColumn", column(form::ComparisonColumn::Stopped)},
                        {"copy", form::copyTableCaption},
                        {"copied", form::tableCopiedText},
                        {"notCopied", form::tableNotCopiedText},
                        {"cellWords",
                         {{"thisRun", form::thisRunText},
                          {"shown", form::shownText},
                          {"notShown", form::notShownText}}},
                        {"chartTitle", drivecalc::chart::chartTitle},
                        {"taskLabel", drivecalc::chart::taskLabel},
                        {"narrowestChart", drivecalc::chart::narrowestWidth}};
    }
    json["limits"] = {{"fieldLength", form::maxFieldLength},
                      {"pictureFileBytes", form::maxPictureFileBytes},
                      {"pictureArrivalMs", pictureArrivalMs},
                      {"pictureMemoryBytes", shownPictureLimitBytes},
                      {"picturePixels", shownPictureLimitPixels},
                      {"pictureCheckMemoryBytes", pictureCheckMemoryBytes}};
    json["controls"] = std::move(controls);
    json["tabOrder"] = std::move(tabOrder);
    // The column: its groups in order, each with its heading and members.
    Json groups = Json::array();
    for (const form::ColumnGroup& group : form::columnGroups()) {
        if (!form::carries(edition, group)) continue;
        Json members = Json::array();
        for (const Control c : group.members) members.push_back(form::spec(c).name);
        groups.push_back({{"heading", group.heading}, {"members", std::move(members)}});
    }
    json["groups"] = std::move(groups);
    Json order = Json::array();
    for (const form::WindowPlace& entry : form::windowOrder(edition)) {
        if (entry.control) {
            order.push_back(form::spec(*entry.control).name);
        } else {
            order.push_back(entry.group);
        }
    }
    json["windowOrder"] = std::move(order);
    return give(json);
}

const char* dc_event(const char* json, int size) {
    const Json event = Json::parse(view(json, size), nullptr, false);
    if (!event.is_object()) return giveEffects({});
    const auto kind = drivecalc::enumNamed<form::EventKind>(textAt(event, "kind"));
    const std::optional<Control> control = form::controlNamed(textAt(event, "control"));
    if (!kind || !control) return giveEffects({});

    // The texts of the text fields, by name; any other reads as "".
    std::array<std::string, form::controlCount> texts;
    if (const auto given = event.find("texts"); given != event.end() && given->is_object()) {
        for (const auto& [name, text] : given->items()) {
            const std::optional<Control> c = form::controlNamed(name);
            if (c && text.is_string()) texts[form::indexOf(*c)] = text.get<std::string>();
        }
    }
    form::WindowState state;
    state.textOf = [&texts](Control c) { return texts[form::indexOf(c)]; };
    state.edition = editionOf(textAt(event, "edition"));
    state.engaged = pairOf(textAt(event, "option"));
    if (const auto locale = event.find("locale"); locale != event.end() && locale->is_object()) {
        state.locale = NumericLocale{std::string(textAt(*locale, "decimal")),
                                     std::string(textAt(*locale, "group"))};
    }
    state.working = flagAt(event, "working");
    state.runs = flagAt(event, "runs");
    state.lastRuns = lastRuns ? &*lastRuns : nullptr;

    form::Event e{*kind, *control, countAt(event, "kept"), countAt(event, "offered")};
    const form::Handled handled = form::handle(e, state);
    // The range messages of a Change are in the language of the checks.
    Json answer =
        effectsOf(handled.effects, e.kind == form::EventKind::Change ? drivecalc::messageLanguage
                                                                     : std::string_view{});
    if (!handled.run) return give(answer);

    const form::RegimeRun& run = *handled.run;
    Json steps = Json::array();
    for (const form::StepRow& row : run.steps) {
        steps.push_back({{"step", std::to_string(static_cast<int>(row.step))},
                         {"name", row.name},
                         {"formula", row.formula},
                         {"value", row.value}});
    }
    Json shown{{"name", form::runName(run.regime, run.pair)},
               {"workingCaption", form::workingCaptionOf(run.regime, run.pair)},
               {"readInPart", run.readInPart},
               {"steps", std::move(steps)}};
    answer["run"] = std::move(shown);
    if (!run.runs) return give(answer);
    lastRuns = run.runs;
    std::string chart;
    const double width = numberAt(event, "chartWidth");
    answer["run"]["runs"] = runsOf(*run.runs, state, width, width > 0 ? &chart : nullptr);
    return give(answer, &chart);
}

const char* dc_runs_chart(int width) {
    if (!lastChart) return give(Json{{"chart", ""}});
    return give(Json{{"chart", chartSvg(*lastChart, width)}});
}

const char* dc_pair_picture_arrived(const char* option, const char* folder,
                                    const unsigned char* bytes, int size) {
    const std::string_view data = view(reinterpret_cast<const char*>(bytes), size);
    form::PictureFault fault;
    if (const auto problem = drivecalc::picture::jpegBytesProblem(data)) {
        fault.problem = *problem;
        fault.components = drivecalc::picture::jpegFrameComponents(data).value_or(0);
        return givePictureFailed(option, folder, fault);
    }
    // The size it would be shown at, from the header, before any pixel is
    // decoded; a header without one is left for the decoders to judge.
    if (const auto size = drivecalc::picture::jpegShownSize(data)) {
        const std::uint64_t need = static_cast<std::uint64_t>(size->width) *
                                   static_cast<std::uint64_t>(size->height) *
                                   form::shownBytesPerPixel;
        if (need > shownPictureLimitBytes) {
            fault.problem = form::PictureProblem::TooManyPixels;
            fault.width = size->width;
            fault.height = size->height;
            fault.memoryLimitBytes = shownPictureLimitBytes;
            return givePictureFailed(option, folder, fault);
        }
    }
    return giveEffects({});
}

const char* dc_pair_picture_failed(const char* option, const char* folder, const char* reason,
                                   int limitMs) {
    return givePictureFailed(option, folder, faultFor(view(reason), limitMs));
}

const char* dc_link_left_out(int count, const char* parts, int size) {
    std::vector<form::LinkPart> first;
    const Json list = Json::parse(view(parts, size), nullptr, false);
    if (list.is_array()) {
        for (const Json& part : list) {
            if (first.size() == form::linkNoteParts) break;
            if (!part.is_array() || part.size() != 2 || !part[0].is_string() ||
                !part[1].is_string()) {
                continue;
            }
            form::LinkPart known;
            // A reason it does not know leaves the part's default.
            known.why =
                drivecalc::enumNamed<form::LinkLeftOut>(part[0].get_ref<const std::string&>())
                    .value_or(known.why);
            known.shown = part[1].get<std::string>();
            first.push_back(std::move(known));
        }
    }
    const auto total = static_cast<std::size_t>(std::max(count, static_cast<int>(first.size())));
    if (total == 0) return give(Json{{"note", ""}});
    return give(Json{{"note", form::linkLeftOutNote(total, first)}});
}

}  // extern "C"
