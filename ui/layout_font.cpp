#include "ui/layout_font.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>
#include <vector>

#include "form/controls.h"
#include "qtbridge/qt_bridge.h"

namespace drivecalc::ui {

namespace {

constexpr int smallestPixelSize = 10;
constexpr std::array stretches{100, 95, 90, 85, 80};

// Below the base font's stretch Qt may take a narrower face of the family
// (DejaVu Sans Condensed for DejaVu Sans) and stretch it from the width the
// face claims, which it seldom has exactly; widths there are predicted to a
// few per cent only, so a prediction asks for this much room.
constexpr qreal otherFaceRoom = 1.05;

// The base font is measured without shaping, as the candidates are drawn;
// drawn with it, kerning may make a caption up to this much narrower.
constexpr qreal kerningRoom = 0.98;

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

// The advances of the characters of the captions in a font: text that is not
// shaped is as wide as the advances of its characters.
class Advances {
  public:
    Advances(const QFont& font, const std::vector<Caption>& captions) {
        QString characters;
        for (const Caption& caption : captions) {
            for (const QChar c : caption.text) {
                if (!characters.contains(c)) {
                    characters.append(c);
                }
            }
        }
        if (!fromMetricsTables(font, characters)) {
            const QFontMetricsF metrics(font);
            for (const QChar c : characters) {
                known_.emplace(c.unicode(), metrics.horizontalAdvance(c));
            }
        }
    }

    [[nodiscard]] qreal of(QStringView text) const {
        qreal width = 0;
        for (const QChar c : text) {
            const auto at = known_.find(c.unicode());
            width += at == known_.end() ? 0 : at->second;
        }
        return width;
    }

  private:
    // From the font's horizontal metrics tables ('hhea', 'hmtx'): the design
    // advances, which Qt lays text out with under light or no hinting, read
    // without loading a glyph or running the font's hinting programs. False
    // for a font without such tables, or stretched by Qt (the tables do not
    // know it).
    bool fromMetricsTables(const QFont& font, const QString& characters) {
        if (font.stretch() != QFont::AnyStretch && font.stretch() != QFont::Unstretched) {
            return false;
        }
        const QRawFont raw = QRawFont::fromFont(font);
        const QByteArray hhea = raw.fontTable("hhea");
        const QByteArray hmtx = raw.fontTable("hmtx");
        constexpr qsizetype longMetricsAt = 34;  // numberOfHMetrics, in hhea
        if (!raw.isValid() || raw.unitsPerEm() <= 0 || hhea.size() < longMetricsAt + 2) {
            return false;
        }
        const quint32 longMetrics = qFromBigEndian<quint16>(hhea.constData() + longMetricsAt);
        if (longMetrics == 0 || hmtx.size() < 4 * static_cast<qsizetype>(longMetrics)) {
            return false;
        }
        const QList<quint32> glyphs = raw.glyphIndexesForString(characters);
        if (glyphs.size() != characters.size()) {
            return false;
        }
        const qreal scale = raw.pixelSize() / raw.unitsPerEm();
        for (qsizetype i = 0; i < characters.size(); ++i) {
            // Glyphs past the long metrics share the last advance.
            const quint32 entry = std::min(glyphs[i], longMetrics - 1);
            known_.emplace(
                characters[i].unicode(),
                qFromBigEndian<quint16>(hmtx.constData() + std::size_t{4} * entry) * scale);
        }
        return true;
    }

    std::unordered_map<char16_t, qreal> known_;
};

// widest[n - 1]: the width of the widest line when `text` is wrapped into at
// most n lines as narrowly as it goes. Lines break where Unicode allows;
// spaces at the end of a line take no room.
std::vector<qreal> narrowestWraps(const Advances& advances, const QString& text) {
    // The pieces between the places where a line may break.
    std::vector<qreal> inner;  // without the spaces at its end
    std::vector<qreal> whole;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        if (end <= start) {
            continue;
        }
        qsizetype kept = end;
        while (kept > start && text[kept - 1].isSpace()) {
            --kept;
        }
        const QStringView piece(text.constData() + start, end - start);
        inner.push_back(advances.of(piece.first(kept - start)));
        whole.push_back(inner.back() + advances.of(piece.sliced(kept - start)));
        start = end;
    }
    const std::size_t pieces = inner.size();
    auto lineWidth = [&](std::size_t first, std::size_t last) {  // pieces [first, last)
        qreal width = inner[last - 1];
        for (std::size_t i = first; i + 1 < last; ++i) {
            width += whole[i];
        }
        return width;
    };
    // best[j]: the narrowest widest line of the first j pieces in the lines so far.
    constexpr qreal none = std::numeric_limits<qreal>::infinity();
    std::vector<qreal> best(pieces + 1, none);
    best[0] = 0;
    std::vector<qreal> widest;
    for (std::size_t lines = 1; lines <= std::max<std::size_t>(pieces, 1); ++lines) {
        std::vector<qreal> next(pieces + 1, none);
        next[0] = 0;
        for (std::size_t j = 1; j <= pieces; ++j) {
            next[j] = best[j];
            for (std::size_t i = 0; i < j; ++i) {
                next[j] = std::min(next[j], std::max(best[i], lineWidth(i, j)));
            }
        }
        best = std::move(next);
        widest.push_back(pieces == 0 ? 0 : best[pieces]);
    }
    return widest;
}

// What one measurement of the captions in the base font tells about the
// same family at other pixel sizes and stretches: vertical metrics and
// widths taken to grow in proportion.
class Prediction {
  public:
    Prediction(const QFont& base, const std::vector<Caption>& captions) : captions_(captions) {
        const Advances advances(base, captions);
        const QFontMetricsF metrics(base);
        const QFontInfo info(base);
        basePixels_ = info.pointSizeF() * metrics.fontDpi() / 72;
        baseTopPixels_ = info.pixelSize();
        baseStretch_ = base.stretch() > 0 ? base.stretch() : 100;
        ascent_ = metrics.ascent();
        descent_ = metrics.descent();
        leading_ = metrics.leading();
        for (const Caption& caption : captions_) {
            wraps_.push_back(narrowestWraps(advances, caption.text));
        }
    }

    // The base font's pixel size as QFontInfo gives it, where candidates start.
    [[nodiscard]] int basePixelSize() const { return baseTopPixels_; }

    // Whether every caption is expected to fit in the family at `pixels` and
    // `stretch`, by the rule of captionFits.
    [[nodiscard]] bool fits(int pixels, int stretch) const {
        return fits(pixels, stretch, stretch == baseStretch_ ? 1.0 : otherFaceRoom);
    }

    // Whether every caption is expected to fit in the base font itself.
    [[nodiscard]] bool fitsBase() const { return fits(basePixels_, baseStretch_, kerningRoom); }

  private:
    // The same, with every width taken `widthFactor` times as predicted.
    [[nodiscard]] bool fits(qreal pixels, int stretch, qreal widthFactor) const {
        const qreal scale = pixels / basePixels_;
        // QFontMetrics rounds each part on its own.
        const int ascent = qRound(ascent_ * scale);
        const int lineSpacing = ascent + qRound(descent_ * scale) + qRound(leading_ * scale);
        const qreal widthScale = scale * stretch / baseStretch_ * widthFactor;
        for (std::size_t c = 0; c < captions_.size(); ++c) {
            const Caption& caption = captions_[c];
            bool fits = false;
            for (std::size_t lines = 1; lines <= wraps_[c].size() && !fits; ++lines) {
                const int lastBaseline = static_cast<int>(lines - 1) * lineSpacing + ascent;
                fits = lastBaseline <= caption.height &&
                       wraps_[c][lines - 1] * widthScale <= caption.width;
            }
            if (!fits) {
                return false;
            }
        }
        return true;
    }

    const std::vector<Caption>& captions_;
    std::vector<std::vector<qreal>> wraps_;  // narrowestWraps of each caption
    qreal basePixels_ = 0;
    int baseTopPixels_ = 0;
    int baseStretch_ = 100;
    qreal ascent_ = 0, descent_ = 0, leading_ = 0;
};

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

QFont layoutFont(const QFont& base, bool withPanel, int* candidatesMeasured) {
    int measured = 0;
    if (candidatesMeasured == nullptr) {
        candidatesMeasured = &measured;
    }
    *candidatesMeasured = 0;
    const std::vector<Caption> captions = allCaptions(withPanel);
    // Every font costs a load when it is first measured, so all of them are
    // judged by the measurement in the base font, and only one predicted to
    // fit is measured itself: normally the first is the one. The captions
    // are Latin text, which needs no shaping but for kerning: they are
    // measured unshaped, by the advances of their characters, and the
    // candidates skip shaping, so that the layout tables of their face (a
    // condensed one, say) are never loaded.
    const Prediction prediction(base, captions);
    QFont font = base;
    font.setStyleStrategy(
        static_cast<QFont::StyleStrategy>(base.styleStrategy() | QFont::PreferNoShaping));
    if (prediction.fitsBase() && allFit(base, captions)) {
        return base;
    }
    for (int pixels = std::max(prediction.basePixelSize(), smallestPixelSize);
         pixels >= smallestPixelSize; --pixels) {
        for (int stretch : stretches) {
            font.setPixelSize(pixels);
            font.setStretch(stretch);
            if (!prediction.fits(pixels, stretch)) {
                continue;
            }
            ++*candidatesMeasured;
            if (allFit(font, captions)) {
                return font;
            }
        }
    }
    return font;  // the smallest candidate
}

}  // namespace drivecalc::ui
