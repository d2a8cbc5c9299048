// The browser edition's entry points over the window model and handlers.
#include "web/exports.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "form/controls.h"
#include "form/handlers.h"
#include "form/messages.h"
#include "form/steps.h"
#include "picture/jpeg_bytes.h"

namespace {

using drivecalc::DriveInputs;
using drivecalc::Edition;
using drivecalc::GearPair;
using drivecalc::NumericLocale;
using drivecalc::TaskDigits;
namespace form = drivecalc::form;
using form::Control;

// The text the last call returned.
std::string reply;

const char* give(std::string text) {
    reply = std::move(text);
    return reply.c_str();
}

std::string_view view(const char* text) {
    return text == nullptr ? std::string_view{} : std::string_view{text};
}

// A small JSON writer: strings escaped, no pretty printing.
class Json {
  public:
    Json& raw(std::string_view text) {
        out_ += text;
        return *this;
    }

    Json& string(std::string_view text) {
        constexpr std::string_view hex = "0123456789abcdef";
        out_ += '"';
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (byte < 0x20) {
                out_ += "\\u00";
                out_ += hex[byte >> 4U];
                out_ += hex[byte & 0xFU];
            } else {
                out_ += c;
            }
        }
        out_ += '"';
        return *this;
    }

    Json& integer(int value) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out_.append(digits, end);
        return *this;
    }

    Json& boolean(bool value) { return raw(value ? "true" : "false"); }

    // `"name":` after a comma unless it opens its object.
    Json& key(std::string_view name) {
        if (!out_.empty() && out_.back() != '{') out_ += ',';
        string(name);
        out_ += ':';
        return *this;
    }

    Json& comma(bool first) {
        if (!first) out_ += ',';
        return *this;
    }

    std::string take() { return std::move(out_); }

  private:
    std::string out_;
};

Edition editionOf(const char* text) {
    return drivecalc::editionNamed(view(text)).value_or(drivecalc::editionD);
}

std::optional<Control> controlOf(const char* name) {
    return form::controlNamed(view(name));
}

// The texts of the window's controls, in the model's order.
class WindowTexts {
  public:
    WindowTexts(const char* texts, int size) {
        std::string_view rest(texts == nullptr ? "" : texts,
                              texts == nullptr ? 0 : static_cast<std::size_t>(std::max(size, 0)));
        for (std::string& text : texts_) {
            const std::size_t end = rest.find('\n');
            text = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        }
    }

    const std::string& operator()(Control c) const { return texts_[form::indexOf(c)]; }

  private:
    std::array<std::string, form::controlCount> texts_;
};

NumericLocale localeOf(const char* decimal, const char* group) {
    return NumericLocale{std::string(view(decimal)), std::string(view(group))};
}

// The names of the enumerators, in their order.
constexpr std::array<std::string_view, 7> kindNames{
    "TextField", "Label", "ResultLabel", "CommandButton", "OptionButton", "Frame", "PictureBox"};
constexpr std::array<std::string_view, 10> roleNames{
    "None", "DriveInput", "Result",  "TaskInput", "TaskOutput",
    "Pair", "RegimeRun",  "TaskRun", "Scheme",    "Caption"};
constexpr std::array<std::string_view, 3> effectNames{"SetText", "ShowMessage", "ShowPairPicture"};
static_assert(static_cast<std::size_t>(form::Kind::PictureBox) + 1 == kindNames.size());
static_assert(static_cast<std::size_t>(form::RoleKind::Caption) + 1 == roleNames.size());
static_assert(static_cast<std::size_t>(form::Effect::Kind::ShowPairPicture) + 1 ==
              effectNames.size());

template <std::size_t N, class Enum>
std::string_view nameOf(const std::array<std::string_view, N>& names, Enum value) {
    return names[static_cast<std::size_t>(value)];
}

void writeEdition(Json& json, const Edition& edition) {
    json.raw("{");
    json.key("letter").string(edition.name.substr(edition.name.size() - 1));
    json.key("name").string(edition.name);
    json.key("title").string(edition.title);
    json.key("strictMotorReads").boolean(edition.strictMotorReads);
    json.key("taskDataPanel").boolean(edition.taskDataPanel);
    json.key("pairPictures").boolean(edition.pairPictures);
    json.raw("}");
}

std::string sizeCss(int width, int height) {
    Json text;
    text.raw("width:").integer(width).raw("px;height:").integer(height).raw("px");
    return text.take();
}

std::string boxCss(const form::Box& box) {
    Json text;
    text.raw("left:").integer(box.x).raw("px;top:").integer(box.y).raw("px;");
    return text.take() + sizeCss(box.width, box.height);
}

const char* giveEffects(const form::Effects& effects) {
    Json json;
    json.raw("[");
    bool first = true;
    for (const form::Effect& effect : effects) {
        json.comma(first).raw("{");
        first = false;
        json.key("kind").string(nameOf(effectNames, effect.kind));
        json.key("control").string(form::spec(effect.control).name);
        json.key("text").string(effect.text);
        json.raw("}");
    }
    json.raw("]");
    return give(json.take());
}

// The problems a page can meet with a pair picture, by the names the page
// uses for them; the file-system ones (a removed folder, links, special
// files) cannot happen behind a web server.
constexpr std::array<std::pair<std::string_view, form::PictureProblem>, 9> pictureProblems{{
    {"NotFound", form::PictureProblem::NotFound},
    {"NoPermission", form::PictureProblem::NoPermission},
    {"TooLarge", form::PictureProblem::TooLarge},
    {"Empty", form::PictureProblem::Empty},
    {"NotAJpeg", form::PictureProblem::NotAJpeg},
    {"Incomplete", form::PictureProblem::Incomplete},
    {"TooManyPixels", form::PictureProblem::TooManyPixels},
    {"Damaged", form::PictureProblem::Damaged},
    {"Unreadable", form::PictureProblem::Unreadable},
}};

std::string_view problemName(form::PictureProblem problem) {
    for (const auto& [name, value] : pictureProblems) {
        if (value == problem) return name;
    }
    return "Unreadable";
}

std::optional<form::PictureProblem> problemNamed(std::string_view name) {
    for (const auto& [known, value] : pictureProblems) {
        if (known == name) return value;
    }
    return std::nullopt;
}

}  // namespace

extern "C" {

const char* dc_edition(const char* edition) {
    Json json;
    writeEdition(json, editionOf(edition));
    return give(json.take());
}

const char* dc_window(const char* editionText) {
    const Edition edition = editionOf(editionText);
    int width = form::startWidth;
    int height = form::startHeight;
    for (const form::ControlSpec& spec : form::controls()) {
        if (!form::carries(edition, spec.id)) continue;
        width = std::max(width, spec.box.x + spec.box.width);
        height = std::max(height, spec.box.y + spec.box.height);
    }

    Json json;
    json.raw("{");
    json.key("edition");
    writeEdition(json, edition);
    json.key("window").raw("{");
    json.key("name").string(form::windowName);
    json.key("caption").string(form::windowName);
    json.key("width").integer(width);
    json.key("height").integer(height);
    json.key("css").string(sizeCss(width, height));
    json.key("pictureBorder").integer(form::pictureBorder);
    json.key("focus").string(form::spec(Control::d1).name);  // the focus at start
    json.raw("}");
    // The desktop's message box: the edition's title and one OK button.
    json.key("messageBox").raw("{");
    json.key("title").string(edition.title);
    json.key("ok").string("OK");
    json.raw("}");

    // Each control's place in the keyboard order, from 1; 0 for none.
    std::array<int, form::controlCount> tabIndex{};
    int place = 0;
    for (const Control c : form::tabOrder(edition)) tabIndex[form::indexOf(c)] = ++place;

    json.key("controls").raw("[");
    bool first = true;
    for (const form::ControlSpec& spec : form::controls()) {
        json.comma(first).raw("{");
        first = false;
        const form::Box& box = spec.box;
        json.key("name").string(spec.name);
        json.key("kind").string(nameOf(kindNames, spec.kind));
        json.key("text").string(spec.text);
        json.key("box").raw("{");
        json.key("x").integer(box.x);
        json.key("y").integer(box.y);
        json.key("width").integer(box.width);
        json.key("height").integer(box.height);
        json.raw("}");
        json.key("css").string(boxCss(box));
        json.key("role").string(nameOf(roleNames, spec.role.kind));
        json.key("panel").boolean(spec.panel);
        json.key("carried").boolean(form::carries(edition, spec.id));
        json.key("tabIndex").integer(tabIndex[form::indexOf(spec.id)]);
        if (spec.role.kind == form::RoleKind::Caption) {
            json.key("names").string(form::spec(static_cast<Control>(spec.role.index)).name);
        }
        if (spec.kind == form::Kind::TextField || spec.kind == form::Kind::ResultLabel) {
            json.key("caption").string(form::captionOf(spec.id));
        }
        if (spec.kind == form::Kind::TextField) {
            json.key("change").boolean(form::hasChangeHandler(spec.id));
        }
        json.raw("}");
    }
    json.raw("]");

    json.key("tabOrder").raw("[");
    first = true;
    for (const Control c : form::tabOrder(edition)) {
        json.comma(first).string(form::spec(c).name);
        first = false;
    }
    json.raw("]}");
    return give(json.take());
}

const char* dc_has_change_handler(const char* field) {
    const std::optional<Control> c = controlOf(field);
    return give(c && form::hasChangeHandler(*c) ? "1" : "0");
}

const char* dc_regime_click(const char* button, const char* option, const char* texts, int size,
                            const char* edition, const char* decimalSeparator,
                            const char* groupSeparator) {
    const std::optional<Control> clicked = controlOf(button);
    const auto regime = clicked ? form::regimeOf(*clicked) : std::nullopt;
    if (!regime) return giveEffects({});
    const std::optional<Control> selected = controlOf(option);
    const GearPair pair =
        selected ? form::pairOf(*selected).value_or(GearPair::NoPair) : GearPair::NoPair;
    const WindowTexts window(texts, size);
    return giveEffects(form::regimeClick(*regime, form::readDriveInputs(window), pair,
                                         editionOf(edition),
                                         localeOf(decimalSeparator, groupSeparator)));
}

const char* dc_working_heading() {
    Json json;
    json.raw("{").key("caption").string(form::workingCaption).key("columns").raw("[");
    bool first = true;
    for (std::string_view column : form::workingColumns) {
        json.comma(first).string(column);
        first = false;
    }
    json.raw("]}");
    return give(json.take());
}

const char* dc_regime_steps(const char* button, const char* option, const char* texts, int size,
                            const char* edition, const char* decimalSeparator,
                            const char* groupSeparator) {
    const std::optional<Control> clicked = controlOf(button);
    const auto regime = clicked ? form::regimeOf(*clicked) : std::nullopt;
    Json json;
    json.raw("[");
    if (regime) {
        const std::optional<Control> selected = controlOf(option);
        const GearPair pair =
            selected ? form::pairOf(*selected).value_or(GearPair::NoPair) : GearPair::NoPair;
        const Edition e = editionOf(edition);
        const NumericLocale locale = localeOf(decimalSeparator, groupSeparator);
        const drivecalc::RegimeOutcome outcome =
            drivecalc::runRegime(form::readDriveInputs(WindowTexts(texts, size)), pair, *regime,
                                 e.strictMotorReads, locale);
        bool first = true;
        for (const form::StepRow& row : form::stepRows(outcome, pair, *regime, e, locale)) {
            json.comma(first).raw("{");
            first = false;
            char digits[4];
            const auto end =
                std::to_chars(digits, digits + sizeof digits, static_cast<int>(row.step)).ptr;
            json.key("step").string(
                std::string_view(digits, static_cast<std::size_t>(end - digits)));
            json.key("name").string(row.name);
            json.key("formula").string(row.formula);
            json.key("value").string(row.value);
            json.raw("}");
        }
    }
    json.raw("]");
    return give(json.take());
}

const char* dc_field_change(const char* field, const char* texts, int size) {
    const std::optional<Control> c = controlOf(field);
    if (!c || !form::hasChangeHandler(*c)) return giveEffects({});
    const WindowTexts window(texts, size);
    return giveEffects(form::fieldChange(*c, form::readDriveInputs(window)));
}

const char* dc_data_click(const char* texts, int size, const char* decimalSeparator,
                          const char* groupSeparator) {
    const WindowTexts window(texts, size);
    return giveEffects(
        form::dataClick(form::readTaskDigits(window), localeOf(decimalSeparator, groupSeparator)));
}

const char* dc_option_click(const char* option, const char* edition) {
    const std::optional<Control> c = controlOf(option);
    const auto pair = c ? form::pairOf(*c) : std::nullopt;
    if (!pair) return giveEffects({});
    return giveEffects(form::optionClick(*pair, editionOf(edition)));
}

int dc_max_field_length() {
    return form::maxFieldLength;
}

const char* dc_field_text_cut(const char* field, int kept, int offered) {
    const std::optional<Control> c = controlOf(field);
    if (!c || kept < 0 || offered < 0) return giveEffects({});
    return giveEffects(
        form::fieldTextCut(*c, static_cast<std::size_t>(kept), static_cast<std::size_t>(offered)));
}

int dc_pair_picture_limit() {
    return static_cast<int>(form::maxPictureFileBytes);
}

const char* dc_pair_picture_check(const unsigned char* bytes, int size) {
    const std::string_view data(reinterpret_cast<const char*>(bytes),
                                size > 0 ? static_cast<std::size_t>(size) : 0U);
    const auto problem = drivecalc::picture::jpegBytesProblem(data);
    return give(problem ? std::string(problemName(*problem)) : std::string());
}

const char* dc_pair_picture_message(const char* file, const char* folder, const char* problem,
                                    const char* detail) {
    form::PictureFault fault;
    fault.problem = problemNamed(view(problem)).value_or(form::PictureProblem::Unreadable);
    fault.detail = std::string(view(detail));
    if (view(problem) == "Offline") {
        fault.problem = form::PictureProblem::NotFound;
        fault.detail = form::networkUnreachable;
    }
    return give(form::pairPictureMessage(view(file), view(folder), fault));
}

}  // extern "C"
