// The QGuiApplication that drawing with fonts (the PDF files of the cards
// and the chart) needs, made for the length of a command.
#pragma once

#include <QGuiApplication>
#include <optional>

namespace drivecalc::report {

// A QGuiApplication on the offscreen platform whatever QT_QPA_PLATFORM says,
// made only when the process has none, so that no display is needed. Qt's
// note that XDG_RUNTIME_DIR is not set (usual under su, sudo, ssh or cron) is
// kept quiet while it exists.
class PrintingApplication {
  public:
    PrintingApplication();
    ~PrintingApplication();
    PrintingApplication(const PrintingApplication&) = delete;
    PrintingApplication& operator=(const PrintingApplication&) = delete;

    // False when the process has a QCoreApplication without fonts (only a
    // test makes one).
    [[nodiscard]] bool usable() const { return usable_; }

  private:
    char name_[17] = "drivecalc-report";
    char platformOption_[10] = "-platform";
    char platform_[10] = "offscreen";
    int argc_ = 3;
    char* argv_[4] = {name_, platformOption_, platform_, nullptr};
    bool usable_ = true;
    std::optional<QGuiApplication> app_;
};

}  // namespace drivecalc::report
