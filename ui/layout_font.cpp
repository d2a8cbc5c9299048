#include "ui/layout_font.h"

#include <QFontInfo>
#include <algorithm>
#include <vector>

#include "form/controls.h"
#include "qtbridge/qt_bridge.h"

namespace drivecalc::ui {

namespace {

constexpr int smallestPixelSize = 10;
constexpr int stretches[] = {100, 95, 90, 85, 80};

// A caption and the box it must fit.
struct Caption {
    QString text;
    int width;
    int height;
};

std::vector<Caption> allCaptions(bool withPanel) {
    std::vector<Caption> captions;
    for (const form::ControlSpec& spec : form::controls()) {
        if (spec.panel && !withPanel) continue;
        const form::Box& box = spec.box;
        if (spec.kind == form::Kind::Label) {
            captions.push_back({qt::qs(spec.text), box.width, box.height});
        } else if (spec.kind == form::Kind::ResultLabel) {
            captions.push_back({QString::fromLatin1(widestResultSample), box.width, box.height});
        }
    }
    return captions;
}

bool allFit(const QFont& font, const std::vector<Caption>& captions) {
    const QFontMetrics metrics(font);
    return std::all_of(captions.begin(), captions.end(), [&metrics](const Caption& caption) {
        return captionFits(metrics, caption.text, caption.width, caption.height);
    });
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
    const std::vector<Caption> captions = allCaptions(withPanel);
    // Without text shaping, in which the Latin captions lose only kerning.
    // Kept for the memory budget of the start: shaping loads the layout
    // tables of each face measured, 0.9 MiB more at drivecalc-d's peak
    // (about 1.06x the one-label window's, against the 1.05x allowed).
    QFont font = base;
    font.setStyleStrategy(
        static_cast<QFont::StyleStrategy>(base.styleStrategy() | QFont::PreferNoShaping));
    if (allFit(font, captions)) {
        return font;
    }
    for (int pixels = std::max(QFontInfo(base).pixelSize(), smallestPixelSize);
         pixels >= smallestPixelSize; --pixels) {
        for (const int stretch : stretches) {
            font.setPixelSize(pixels);
            font.setStretch(stretch);
            if (allFit(font, captions)) {
                return font;
            }
        }
    }
    return font;  // the smallest candidate
}

}  // namespace drivecalc::ui
