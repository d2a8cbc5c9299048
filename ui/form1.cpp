#include "ui/form1.h"

#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <utility>

#include "assets/scheme.h"
#include "form/messages.h"
#include "picture/picture_file.h"
#include "qtbridge/qt_bridge.h"
#include "ui/drawn_controls.h"
#include "ui/layout_font.h"
#include "ui/option_button.h"
#include "ui/pair_picture.h"
#include "ui/picture_box.h"
#include "ui/runs_window.h"
#include "ui/text_field.h"

namespace drivecalc::ui {

using form::Control;
using form::ControlSpec;
using form::Kind;
using qt::qs;

namespace {

// A caption as a label draws it: plain text from the top-left corner of its
// box, wrapped at word boundaries and cut off at the bottom edge of the box.
QLabel* makeLabel(QWidget* parent, const ControlSpec& spec) {
    auto* label = new QLabel(qs(spec.text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QWidget* makeWidget(QWidget* parent, const ControlSpec& spec) {
    switch (spec.kind) {
        case Kind::Frame:
            return new FrameBox(qs(spec.text), parent);
        case Kind::TextField: {
            // Holds at most form::maxFieldLength characters.
            // Made empty, as QLineEdit lays a starting text out in the
            // application font before it takes the window's.
            auto* field = new TextField(QString(), parent);
            field->setText(qs(spec.text));
            field->setAccessibleName(qs(form::captionOf(spec.id)));
            return field;
        }
        case Kind::Label:
            return makeLabel(parent, spec);
        case Kind::ResultLabel: {
            QLabel* result = makeLabel(parent, spec);
            // A result can be selected and copied with the mouse; it still takes
            // no keyboard focus and looks like any other label.
            result->setTextInteractionFlags(Qt::TextSelectableByMouse);
            result->setFocusPolicy(Qt::NoFocus);
            result->setAccessibleDescription(qs(form::captionOf(spec.id)));
            return result;
        }
        case Kind::OptionButton:
            return new OptionButton(qs(spec.text), parent);
        case Kind::CommandButton:
            return new WrappingButton(qs(spec.text), parent);
        case Kind::PictureBox: {
            auto* picture = new PictureBox(parent);
            picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            picture->setLineWidth(form::pictureBorder);
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            picture->setFocusPolicy(Qt::TabFocus);
            picture->setAccessibleName(qs(spec.text));
            // Shown in its own grey format, so that the pixmap shares the
            // stored pixels; the picture made for the screen's pixel ratio.
            picture->setPixmap(QPixmap::fromImage(schemeImage(parent->devicePixelRatioF()),
                                                  Qt::NoFormatConversion));
            return picture;
        }
    }
    return nullptr;
}

}  // namespace

Form1::Form1(const Edition& edition, MessageSink* messages, QWidget* parent)
    : QWidget(parent), edition_(edition), locale_(qt::systemNumericLocale()) {
    if (messages == nullptr) {
        ownMessages_ = std::make_unique<MessageBoxSink>(qs(edition_.title), this);
        messages = ownMessages_.get();
    }
    messages_ = messages;

    setObjectName(qs(form::windowName));
    setWindowTitle(qs(form::windowName));
    resize(form::startWidth, form::startHeight);
    setFont(layoutFont(font(), edition_.taskDataPanel));

    buildControls();
    runs_ = new RunsCompanion(*this, edition_, locale_);
    connectHandlers();
    connect(&pictures_, &PictureLoader::settled, this, &Form1::pictureSettled);
    widget(Control::d1)->setFocus(Qt::OtherFocusReason);
}

Form1::~Form1() = default;

void Form1::buildControls() {
    // In the table's order: frames first, so that they lie behind the options
    // and buttons drawn over them. None of them is a parent: every control is
    // a direct child of the window.
    for (const ControlSpec& spec : form::controls()) {
        if (!form::carries(edition_, spec.id)) continue;
        QWidget* w = makeWidget(this, spec);
        w->setObjectName(qs(spec.name));
        w->setGeometry(spec.box.x, spec.box.y, spec.box.width, spec.box.height);
        widgets_[form::indexOf(spec.id)] = w;
    }
    for (const ControlSpec& spec : form::controls()) {
        // Only a text field is the buddy of its label: a result label keeps
        // its own text as its accessible name.
        if (spec.role.kind == form::RoleKind::Caption && widget(spec.id) != nullptr &&
            form::spec(static_cast<Control>(spec.role.index)).kind == Kind::TextField) {
            static_cast<QLabel*>(widget(spec.id))
                ->setBuddy(widget(static_cast<Control>(spec.role.index)));
        }
    }

    QWidget* previous = nullptr;
    for (Control c : form::tabOrder(edition_)) {
        if (previous != nullptr) QWidget::setTabOrder(previous, widget(c));
        previous = widget(c);
    }
}

void Form1::connectHandlers() {
    // Connected only after every starting text is set, so that no handler
    // runs while the window is built. Each signal is one kind of event; the
    // model decides what it does.
    using form::EventKind;
    for (const ControlSpec& spec : form::controls()) {
        QWidget* w = widget(spec.id);
        if (w == nullptr) continue;
        const Control c = spec.id;
        switch (spec.kind) {
            case Kind::TextField:
                connect(lineEdit(c), &QLineEdit::textChanged, this, [this, c] {
                    handle({EventKind::Change, c});
                });
                connect(static_cast<TextField*>(w), &TextField::textCut, this,
                        [this, c](qsizetype kept, qsizetype offered) {
                            handle({EventKind::TextCut, c, static_cast<std::size_t>(kept),
                                    static_cast<std::size_t>(offered)});
                        });
                break;
            case Kind::CommandButton:
                connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, this,
                        [this, c] {
                            handle({EventKind::Click, c});
                        });
                break;
            case Kind::OptionButton:
                // The options are one exclusive group: the one that becomes
                // selected deselects the others, then its Click runs. The
                // Click comes when it becomes selected, by the mouse or the
                // keyboard; a click on the option already selected is none.
                connect(option(c), &QRadioButton::toggled, this, [this, c](bool on) {
                    if (!on) return;
                    for (const ControlSpec& other : form::controls()) {
                        if (other.kind == Kind::OptionButton && other.id != c)
                            option(other.id)->setChecked(false);
                    }
                    handle({EventKind::Click, c});
                });
                break;
            default:
                break;
        }
    }
}

QLineEdit* Form1::lineEdit(Control c) const {
    return static_cast<QLineEdit*>(widget(c));
}

QRadioButton* Form1::option(Control c) const {
    return static_cast<QRadioButton*>(widget(c));
}

std::string Form1::text(Control c) const {
    return lineEdit(c)->text().toStdString();
}

GearPair Form1::engagedPair() const {
    for (GearPair pair : allPairs) {
        if (option(form::optionOf(pair))->isChecked()) return pair;
    }
    return GearPair::NoPair;
}

form::WindowState Form1::state() const {
    form::WindowState state;
    state.textOf = [this](Control c) {
        return form::spec(c).kind == Kind::TextField && widget(c) != nullptr ? text(c)
                                                                             : std::string();
    };
    state.engaged = engagedPair();
    state.edition = edition_;
    state.locale = locale_;
    return state;
}

void Form1::handle(const form::Event& event) {
    form::Handled handled = form::handle(event, state());
    apply(handled.effects);
    if (handled.run) {
        form::RegimeRun& run = *handled.run;
        runs_->regimeRun(run.inputs, run.pair, run.regime, std::move(run.outcome));
    }
}

void Form1::apply(const form::Effects& effects) {
    for (const form::Effect& effect : effects) {
        switch (effect.kind) {
            case form::Effect::Kind::SetText:
                setText(effect.control, effect.text);
                break;
            case form::Effect::Kind::ShowMessage:
                messages_->showMessage(qs(effect.text));
                break;
            case form::Effect::Kind::ShowPairPicture:
                showPairPicture(effect.control, effect.text);
                break;
            case form::Effect::Kind::NoteField:
                setNote(effect.control, qs(effect.text));
                break;
        }
    }
}

void Form1::setText(Control c, const std::string& text) {
    if (form::spec(c).kind == Kind::TextField) {
        QLineEdit* field = lineEdit(c);
        field->setText(qs(text));
        field->setCursorPosition(0);  // a long number shows its first digits
        return;
    }
    auto* label = static_cast<QLabel*>(widget(c));
    label->setText(qs(text));
    label->setAccessibleName(label->text());
}

void Form1::setNote(Control field, const QString& note) {
    QLineEdit* edit = lineEdit(field);
    if (edit->toolTip() == note && edit->accessibleDescription() == note) return;
    edit->setToolTip(note);
    edit->setAccessibleDescription(note);
}

void Form1::showPairPicture(Control option, const std::string& name) {
    // Read afresh at every Click, from the working directory of the moment,
    // and named as that folder in a message. The answer may come later: the
    // busy cursor says meanwhile that the window still takes input.
    const std::string folder = picture::workingFolder().path;
    setCursor(Qt::BusyCursor);
    pictures_.load(name, [this, option, name, folder](const PairPicture& loaded) {
        unsetCursor();
        if (loaded.fault) {
            apply(form::pairPictureFailed(option, name, folder, *loaded.fault));
            return;
        }
        const QImage& image = loaded.image;
        auto* picture = static_cast<QLabel*>(widget(Control::Picture1));
        picture->setPixmap(QPixmap::fromImage(image));
        const form::Box& box = form::spec(Control::Picture1).box;
        picture->setGeometry(box.x, box.y, image.width() + 2 * form::pictureBorder,
                             image.height() + 2 * form::pictureBorder);
        if (const auto pair = form::pairOf(option)) {
            picture->setAccessibleName(qs(form::pairPictureName(*pair)));
        }
    });
}

}  // namespace drivecalc::ui
