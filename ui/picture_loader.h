// The pair picture on its way to the window: read and checked at once on the
// window's thread, decoded on a worker thread within a time limit, so that a
// picture that takes long to decode (a progressive JPEG of thousands of
// scans) never holds up the window. One picture at a time: a newer one
// supersedes the one on its way, whose answer then never comes.
//
// A decode cannot be cut off from outside, so a decode the window no longer
// waits for (superseded, given up at the limit, or its loader gone) is
// stopped: its decoder gets no more bytes and ends within a fraction of a
// second, on threads of the loader's own pool (at most two, so that stopped
// decodes cannot pile up their memory). The loader's destructor waits for
// them to end, which at the program's end takes no longer than that.
#pragma once

#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "ui/pair_picture.h"

namespace drivecalc::ui {

class PictureLoader final : public QObject {
    Q_OBJECT

  public:
    // What becomes of a picture: shown (the image) or not (the fault).
    using Answer = std::function<void(PairPicture)>;

    explicit PictureLoader(QObject* parent = nullptr);
    ~PictureLoader() override;
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Loads the picture file `name` and gives `answer` what became of it, on
    // this thread, exactly once unless a later load supersedes it first: at
    // once when the file is refused by the first stage (ui/pair_picture.h),
    // otherwise from the event loop when the decode has ended, or at the
    // time limit, counted from this call, with the fault of
    // form::PictureTransfer::TookTooLong.
    void load(const std::string& name, Answer answer);

    // Whether a picture is on its way: loaded, and not yet answered.
    [[nodiscard]] bool busy() const { return current_ != nullptr; }

    // The time limit; form::pictureTimeLimitMs unless set.
    void setTimeLimit(std::chrono::milliseconds limit) { limit_ = limit; }
    [[nodiscard]] std::chrono::milliseconds timeLimit() const { return limit_; }

  signals:
    // A picture on its way has been answered.
    void settled();

  private:
    struct Job;

    // Ends the wait for the current job, if any, and stops its decode.
    void abandon();
    void finish(const std::shared_ptr<Job>& job);
    void giveUp();

    std::chrono::milliseconds limit_;
    QTimer timer_;
    QThreadPool pool_;
    std::shared_ptr<Job> current_;
};

}  // namespace drivecalc::ui
