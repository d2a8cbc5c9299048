// Reading and checking a pair picture at once, decoding it on a worker.
#include "ui/picture_loader.h"

#include <QPointer>
#include <atomic>
#include <utility>

namespace drivecalc::ui {

// One picture on its way. The worker writes `result` before it posts the
// answer; the window's thread reads it only when the answer comes.
struct PictureLoader::Job {
    Answer answer;
    std::string bytes;
    PairPicture result;
    std::atomic<bool> stopped = false;
};

PictureLoader::PictureLoader(QObject* parent) : QObject(parent), limit_(form::pictureTimeLimitMs) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &PictureLoader::giveUp);
    pool_.setMaxThreadCount(2);
}

PictureLoader::~PictureLoader() {
    abandon();
    // Every decode still running has been stopped and ends soon; a worker
    // that posts its answer does so before this returns, and the answer dies
    // with the loader.
    pool_.waitForDone();
}

void PictureLoader::abandon() {
    timer_.stop();
    if (current_ != nullptr) {
        current_->stopped = true;
        current_.reset();
    }
}

void PictureLoader::load(const std::string& name, Answer answer) {
    abandon();
    // The limit counts from the choice, the reading of the file included.
    timer_.start(limit_);
    CheckedPicture checked = checkPairPicture(name);
    if (checked.fault) {
        timer_.stop();
        answer({QImage(), std::move(checked.fault)});
        return;
    }
    auto job = std::make_shared<Job>();
    job->answer = std::move(answer);
    job->bytes = std::move(checked.bytes);
    current_ = job;
    pool_.start([this, job] {
        PairPicture result = decodePairPicture(job->bytes, [&job] { return job->stopped.load(); });
        job->bytes = std::string();
        if (job->stopped) return;  // nobody waits for it any more
        job->result = std::move(result);
        QMetaObject::invokeMethod(
            this, [this, job] { finish(job); }, Qt::QueuedConnection);
    });
}

void PictureLoader::finish(const std::shared_ptr<Job>& job) {
    // A late answer of a picture superseded or given up on is dropped.
    if (job != current_) return;
    timer_.stop();
    current_.reset();
    const QPointer<PictureLoader> self(this);
    job->answer(std::move(job->result));
    if (self) emit settled();
}

void PictureLoader::giveUp() {
    if (current_ == nullptr) return;
    const std::shared_ptr<Job> job = current_;
    abandon();
    const QPointer<PictureLoader> self(this);
    job->answer({QImage(), form::transferFault(form::PictureTransfer::TookTooLong,
                                               static_cast<int>(limit_.count()))});
    if (self) emit settled();
}

}  // namespace drivecalc::ui
