#include "ui/layout_font.h"

#include <QFontInfo>
#include <algorithm>
#include <array>
#include <vector>

#include "form/controls.h"
#include "qtbridge/qt_bridge.h"

namespace drivecalc::ui {

namespace {

bool allCaptionsFit(const QFont& font, bool withPanel) {
    const QFontMetrics metrics(font);
    for (const form::ControlSpec& spec : form::controls()) {
        if (spec.panel && !withPanel) continue;
        const form::Box& box = spec.box;
        if (spec.kind == form::Kind::Label &&
            !captionFits(metrics, qt::qs(spec.text), box.width, box.height)) {
            return false;
        }
        if (spec.kind == form::Kind::ResultLabel &&
            !captionFits(metrics, QString::fromLatin1(widestResultSample), box.width, box.height)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool captionFits(const QFontMetrics& metrics, const QString& caption, int width, int height) {
    constexpr int unbounded = 1 << 20;
    const QRect used = metrics.boundingRect(
        QRect(0, 0, width, unbounded), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption);
    const int lineSpacing = std::max(1, metrics.lineSpacing());
    const int lines = std::max(1, (used.height() + lineSpacing / 2) / lineSpacing);
    const int lastBaseline = (lines - 1) * lineSpacing + metrics.ascent();
    return used.width() <= width && lastBaseline <= height;
}

QFont layoutFont(const QFont& base, bool withPanel) {
    if (allCaptionsFit(base, withPanel)) {
        return base;
    }
    // The candidates from the largest to the smallest. Every font costs a
    // load when it is first measured, so search them by halving: a font that
    // fits keeps fitting when it gets smaller.
    constexpr int smallestPixelSize = 10;
    constexpr std::array stretches{100, 95, 90, 85, 80};
    std::vector<QFont> candidates;
    for (int pixels = std::max(QFontInfo(base).pixelSize(), smallestPixelSize);
         pixels >= smallestPixelSize; --pixels) {
        for (int stretch : stretches) {
            QFont font = base;
            font.setPixelSize(pixels);
            font.setStretch(stretch);
            candidates.push_back(font);
        }
    }
    std::size_t low = 0;
    std::size_t high = candidates.size();  // candidates[high] and after are known to fit
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (allCaptionsFit(candidates[middle], withPanel)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return candidates[std::min(low, candidates.size() - 1)];
}

}  // namespace drivecalc::ui
