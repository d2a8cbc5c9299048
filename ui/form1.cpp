#include "ui/form1.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QPixmap>
#include <limits>

#include "assets/scheme.h"
#include "checks/range_checks.h"
#include "taskdata/taskdata.h"
#include "ui/control_table.h"
#include "ui/frame_box.h"
#include "ui/layout_font.h"
#include "ui/option_button.h"
#include "ui/picture_box.h"
#include "ui/qt_text.h"
#include "ui/wrapping_button.h"

namespace drivecalc::ui {

namespace {

void place(QWidget* widget, std::string_view name, const Box& box) {
    widget->setObjectName(qs(name));
    widget->setGeometry(box.x, box.y, box.width, box.height);
}

// A caption as a label draws it: plain text from the top-left corner of its
// box, wrapped at word boundaries and cut off at the bottom edge of the box.
QLabel* makeLabel(QWidget* parent, std::string_view name, std::string_view caption,
                  const Box& box) {
    auto* label = new QLabel(qs(caption), parent);
    place(label, name, box);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLineEdit* makeField(QWidget* parent, const FieldRow& row) {
    // Made empty, as QLineEdit lays a starting text out in the application
    // font before it takes the window's.
    auto* field = new QLineEdit(parent);
    // A text field has no length limit of its own (QLineEdit's default is 32767).
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setText(qs(row.startText));
    place(field, row.field, row.fieldBox);
    QLabel* label = makeLabel(parent, row.label, row.caption, row.labelBox);
    label->setBuddy(field);
    field->setAccessibleName(qs(row.caption));
    return field;
}

}  // namespace

NumericLocale systemNumericLocale() {
    const QLocale system = QLocale::system();
    NumericLocale locale;
    locale.decimalSeparator = system.decimalPoint().toStdString();
    locale.groupSeparator = system.groupSeparator().toStdString();
    return locale;
}

Form1::Form1(const Edition& edition, MessageSink* messages, QWidget* parent)
    : QWidget(parent), edition_(edition), locale_(systemNumericLocale()) {
    if (messages == nullptr) {
        ownMessages_ = std::make_unique<MessageBoxSink>(qs(edition_.title), this);
        messages = ownMessages_.get();
    }
    messages_ = messages;

    setObjectName(qs(windowName));
    setWindowTitle(qs(windowName));
    resize(startWidth, startHeight);
    setFont(layoutFont(font(), edition_.taskDataPanel));

    buildControls();
    connectHandlers();
    fields_.at("d1")->setFocus(Qt::OtherFocusReason);
}

Form1::~Form1() = default;

void Form1::buildControls() {
    // Frames first, so that they lie behind the options and buttons drawn
    // over them. None of them is a parent: every control is a direct child of
    // the window.
    for (const CaptionedRow& row : frames) {
        auto* frame = new FrameBox(qs(row.caption), this);
        place(frame, row.name, row.box);
    }

    for (const FieldRow& row : inputFields) {
        fields_[row.field] = makeField(this, row);
    }

    picture_ = new PictureBox(this);
    picture_->setObjectName(qs(pictureName));
    picture_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture_->setLineWidth(pictureBorder);
    picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture_->setFocusPolicy(Qt::TabFocus);
    picture_->setAccessibleName(QStringLiteral("Kinematic scheme of the drive"));
    // Shown in its own grey format, so that the pixmap shares the stored pixels.
    const QPixmap scheme =
        QPixmap::fromImage(schemeImage(devicePixelRatioF()), Qt::NoFormatConversion);
    picture_->setPixmap(scheme);
    const QSize schemeSize = scheme.deviceIndependentSize().toSize();
    picture_->setGeometry(pictureX, pictureY, schemeSize.width() + 2 * pictureBorder,
                          schemeSize.height() + 2 * pictureBorder);

    for (const ResultRow& row : resultLabels) {
        QLabel* caption = makeLabel(this, row.label, row.caption, row.labelBox);
        QLabel* result = makeLabel(this, row.result, "", row.box);
        // A result can be selected and copied with the mouse; it still takes
        // no keyboard focus and looks like any other label.
        result->setTextInteractionFlags(Qt::TextSelectableByMouse);
        result->setFocusPolicy(Qt::NoFocus);
        result->setAccessibleDescription(caption->text());
        results_[row.result] = result;
    }

    for (std::size_t i = 0; i < options.size(); ++i) {
        options_[i] = new OptionButton(qs(options[i].caption), this);
        place(options_[i], options[i].name, options[i].box);
    }

    for (std::size_t i = 0; i < regimeButtons.size(); ++i) {
        regimeButtons_[i] = new WrappingButton(qs(regimeButtons[i].caption), this);
        place(regimeButtons_[i], regimeButtons[i].name, regimeButtons[i].box);
    }

    if (edition_.taskDataPanel) {
        for (const FieldRow& row : panelFields) {
            fields_[row.field] = makeField(this, row);
        }
        dataButton_ = new WrappingButton(qs(dataButton.caption), this);
        place(dataButton_, dataButton.name, dataButton.box);
    }

    QWidget* previous = nullptr;
    auto chain = [this, &previous](std::string_view name) {
        auto* next = findChild<QWidget*>(qs(name), Qt::FindDirectChildrenOnly);
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, next);
        }
        previous = next;
    };
    for (std::string_view name : tabOrder) {
        chain(name);
    }
    if (edition_.taskDataPanel) {
        for (std::string_view name : panelTabOrder) {
            chain(name);
        }
    }
}

void Form1::connectHandlers() {
    // Connected only after every starting text is set, so that no handler
    // runs while the window is built.

    // The options are one exclusive group: the one that becomes selected
    // deselects the others, before any handler of its Click runs.
    for (std::size_t i = 0; i < options_.size(); ++i) {
        connect(options_[i], &QRadioButton::toggled, this, [this, i](bool selected) {
            if (selected) {
                for (std::size_t other = 0; other < options_.size(); ++other) {
                    if (other != i) {
                        options_[other]->setChecked(false);
                    }
                }
            }
        });
    }

    connect(regimeButtons_[0], &QPushButton::clicked, this,
            [this] { regimeClick(Regime::Nominal); });
    connect(regimeButtons_[1], &QPushButton::clicked, this,
            [this] { regimeClick(Regime::RegimeI); });
    connect(regimeButtons_[2], &QPushButton::clicked, this,
            [this] { regimeClick(Regime::RegimeII); });

    for (std::string_view name : DriveInputs::fieldNames) {
        if (isFiringField(name)) {
            connect(fields_.at(name), &QLineEdit::textChanged, this,
                    [this, name] { firingFieldChange(name); });
        }
    }

    if (edition_.taskDataPanel) {
        connect(dataButton_, &QPushButton::clicked, this, [this] { command4Click(); });
    }

    if (edition_.pairPictures) {
        // The Click of an option comes when it becomes selected, by the mouse
        // or the keyboard; a click on the option already selected is none.
        for (std::size_t i = 0; i < options_.size(); ++i) {
            connect(options_[i], &QRadioButton::toggled, this, [this, i](bool selected) {
                if (selected) {
                    optionClick(i);
                }
            });
        }
    }
}

DriveInputs Form1::readInputs() const {
    DriveInputs inputs;
    for (std::string_view name : DriveInputs::fieldNames) {
        *inputs.field(name) = fields_.at(name)->text().toStdString();
    }
    return inputs;
}

GearPair Form1::engagedPair() const {
    if (options_[0]->isChecked()) {
        return GearPair::Pair12;
    }
    if (options_[1]->isChecked()) {
        return GearPair::Pair34;
    }
    if (options_[2]->isChecked()) {
        return GearPair::Pair56;
    }
    return GearPair::NoPair;
}

void Form1::setResult(std::string_view name, const std::string& text) {
    QLabel* label = results_.at(name);
    label->setText(qs(text));
    label->setAccessibleName(label->text());
}

void Form1::regimeClick(Regime regime) {
    const GearPair pair = engagedPair();
    const RegimeOutcome outcome =
        runRegime(readInputs(), pair, regime, edition_.strictMotorReads, locale_);
    const RegimeResults& r = outcome.results;

    // The labels appear one by one in the order of the steps; a label the run
    // did not reach keeps its text.
    const std::array<std::pair<std::string_view, const std::optional<std::string>*>, 5> written{
        {{"Mm", &r.Mm}, {"spn", &r.spn}, {"rpmn", &r.rpmn}, {"Mn", &r.Mn}, {"J", &r.J}}};
    for (const auto& [name, text] : written) {
        if (text->has_value()) {
            setResult(name, **text);
        }
    }
    if (outcome.gearSumMessage) {
        messages_->showMessage(qs(gearSumMessageText));
    }
    if (r.N) {
        setResult("N", *r.N);
    }
    if (outcome.failure) {
        messages_->showMessage(qs(failureMessage(*outcome.failure, pair)));
    }
}

void Form1::firingFieldChange(std::string_view field) {
    for (const std::string& message : rangeMessages(field, readInputs())) {
        messages_->showMessage(qs(message));
    }
}

void Form1::command4Click() {
    const TaskDigits digits{fields_.at("n00")->text().toStdString(),
                            fields_.at("n01")->text().toStdString(),
                            fields_.at("n02")->text().toStdString()};
    const TaskOutcome outcome = computeTaskData(digits, locale_);
    if (!outcome.data) {
        messages_->showMessage(qs(outcome.message));
        return;
    }
    const TaskData& data = *outcome.data;
    const std::array<std::pair<std::string_view, const std::string*>, 6> outputs{
        {{"T1", &data.T1},
         {"T2", &data.T2},
         {"Text1", &data.Text1},
         {"Text2", &data.Text2},
         {"TJ3", &data.TJ3},
         {"TJn", &data.TJn}}};
    for (const auto& [name, text] : outputs) {
        QLineEdit* output = fields_.at(name);
        output->setText(qs(*text));
        output->setCursorPosition(0);  // a long number shows its first digits
    }
}

void Form1::optionClick(std::size_t index) {
    // Read afresh at every Click, from the working directory of the moment.
    const QString file = qs(pairPictureFiles[index]);
    QImageReader reader(file, "jpeg");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull()) {
        const QString folder = QDir::toNativeSeparators(QDir::currentPath());
        const QString message =
            QFileInfo::exists(file)
                ? QStringLiteral(
                      "The picture file \"%1\" in the folder \"%2\" could not be read "
                      "as a JPEG picture (%3). The picture shown stays as it was.")
                      .arg(file, folder, reader.errorString())
                : QStringLiteral(
                      "The picture file \"%1\" was not found in the folder \"%2\". "
                      "The picture shown stays as it was.")
                      .arg(file, folder);
        messages_->showMessage(message);
        return;
    }
    picture_->setPixmap(QPixmap::fromImage(image));
    picture_->setGeometry(pictureX, pictureY, image.width() + 2 * pictureBorder,
                          image.height() + 2 * pictureBorder);
}

}  // namespace drivecalc::ui
