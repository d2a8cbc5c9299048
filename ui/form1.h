// The main window, Form1: the drive inputs, the gear-pair options, the regime
// buttons, the result labels, the scheme picture and, in the editions that
// carry it, the task-data panel. The window holds every value of the program
// in the texts of its controls; its handlers read texts, call the core and
// write texts.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/drive.h"
#include "core/numeric.h"
#include "editions/edition.h"
#include "ui/message_sink.h"

namespace drivecalc::ui {

// The user's numeric conventions as the environment gives them
// (QLocale::system(): decimal point and group separator, as UTF-8).
NumericLocale systemNumericLocale();

class Form1 final : public QWidget {
    Q_OBJECT

  public:
    // Builds the window of `edition` in its starting state: starting texts,
    // empty results, no option selected, the stored scheme, focus on d1, and
    // the panel controls only when edition.taskDataPanel is on. The numeric
    // locale is read once, here. Messages go to `messages` when given (it must
    // outlive the window), otherwise to the standard message box with the
    // edition's title. No handler runs while the window is built.
    explicit Form1(const Edition& edition, MessageSink* messages = nullptr,
                   QWidget* parent = nullptr);
    ~Form1() override;

    // The numeric locale the handlers compute with.
    [[nodiscard]] const NumericLocale& numericLocale() const { return locale_; }

  private:
    void buildControls();
    void connectHandlers();

    [[nodiscard]] DriveInputs readInputs() const;
    [[nodiscard]] GearPair engagedPair() const;
    void setResult(std::string_view name, const std::string& text);

    // Handlers, named after their control and event.
    void regimeClick(Regime regime);
    void firingFieldChange(std::string_view field);
    void command4Click();
    void optionClick(std::size_t index);

    Edition edition_;
    NumericLocale locale_;
    std::unique_ptr<MessageSink> ownMessages_;
    MessageSink* messages_;

    std::map<std::string_view, QLineEdit*> fields_;  // drive inputs and panel fields
    std::map<std::string_view, QLabel*> results_;
    std::array<QRadioButton*, 3> options_{};
    std::array<QPushButton*, 3> regimeButtons_{};
    QPushButton* dataButton_ = nullptr;
    QLabel* picture_ = nullptr;
};

}  // namespace drivecalc::ui
