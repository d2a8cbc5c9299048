// The main window, Form1, built from the window model (form/): the drive
// inputs, the gear-pair options, the regime buttons, the result labels, the
// scheme picture and, in the editions that carry it, the task-data panel. The
// window holds every value of the program in the texts of its controls; its
// handlers read texts, call the model's handlers and apply their effects.
#pragma once

#include <QLabel>
#include <QWidget>
#include <array>
#include <chrono>
#include <memory>
#include <string>

#include "core/numeric.h"
#include "form/controls.h"
#include "form/edition.h"
#include "form/events.h"
#include "form/handlers.h"
#include "ui/message_sink.h"
#include "ui/picture_loader.h"

class QLineEdit;
class QRadioButton;

namespace drivecalc::ui {

class RunsCompanion;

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

    // The widget of a control; null for a panel control of an edition
    // without the panel.
    [[nodiscard]] QWidget* widget(form::Control c) const {
        // cppcheck takes the array of widget pointers for integers here.
        // cppcheck-suppress CastIntegerToAddressAtReturn
        return widgets_[form::indexOf(c)];
    }

    // Whether a pair picture is on its way: chosen, and neither shown nor
    // refused yet. It is decoded off the window's thread; the window answers
    // meanwhile and gives up on it at the time limit, with a message.
    [[nodiscard]] bool pictureLoading() const { return pictures_.busy(); }
    // The time limit of a pair picture, form::pictureTimeLimitMs unless set
    // (tests shorten it).
    void setPictureTimeLimit(std::chrono::milliseconds limit) { pictures_.setTimeLimit(limit); }

  signals:
    // A pair picture that was on its way has been shown or refused.
    void pictureSettled();

  private:
    void buildControls();
    void connectHandlers();

    [[nodiscard]] QLineEdit* lineEdit(form::Control c) const;
    [[nodiscard]] QRadioButton* option(form::Control c) const;
    [[nodiscard]] std::string text(form::Control c) const;
    [[nodiscard]] GearPair engagedPair() const;
    // What the model's handlers read of the window now.
    [[nodiscard]] form::WindowState state() const;

    // An event of a control: its effects applied in order; a regime run is
    // then handed to the companion window.
    void handle(const form::Event& event);
    void apply(const form::Effects& effects);
    void setText(form::Control c, const std::string& text);
    // The note a field shows as its tooltip and accessible description; an
    // empty note removes it.
    void setNote(form::Control field, const QString& note);
    void showPairPicture(form::Control option, const std::string& file);

    Edition edition_;
    NumericLocale locale_;
    std::unique_ptr<MessageSink> ownMessages_;
    MessageSink* messages_;
    std::array<QWidget*, form::controlCount> widgets_{};
    PictureLoader pictures_;
    // The companion window of all runs, the chart and the working, offered
    // in the context menu; owned as a child object, built on first use.
    RunsCompanion* runs_ = nullptr;
};

}  // namespace drivecalc::ui
