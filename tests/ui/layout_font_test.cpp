// The window font: the base font when every caption reads in full in it, else
// the largest candidate at which they do.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>
#include <optional>
#include <ostream>
#include <string>

#include "form/controls.h"
#include "qtbridge/qt_bridge.h"
#include "ui/layout_font.h"

namespace drivecalc::ui::test {
namespace {

using qt::qs;

bool everyCaptionFits(const QFont& font, bool withPanel) {
    const QFontMetrics metrics(font);
    bool all = true;
    for (const form::ControlSpec& spec : form::controls()) {
        if (spec.panel && !withPanel) continue;
        const form::Box& box = spec.box;
        if (spec.kind == form::Kind::Label) {
            all = all && captionFits(metrics, qs(spec.text), box.width, box.height);
        } else if (spec.kind == form::Kind::ResultLabel) {
            all = all && captionFits(metrics, QString::fromLatin1(widestResultSample), box.width,
                                     box.height);
        }
    }
    return all;
}

// The same question as captionFits, answered the way a label draws its
// text: laid out by QTextLayout, wrapped at word boundaries, each line no
// wider than the box and the last line's baseline inside it.
bool readsInFull(const QFont& font, const QString& caption, int width, int height) {
    QTextLayout layout(caption, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const QFontMetricsF metrics(font);
    qreal y = 0;
    qreal lastBaseline = 0;
    bool wide = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        wide = wide || line.naturalTextWidth() > width;
        lastBaseline = y + line.ascent();
        y += metrics.lineSpacing();
    }
    layout.endLayout();
    return !wide && lastBaseline <= height;
}

// Whether every caption reads in full in `font`; the first that does not is
// put in `first`.
bool everyCaptionReadsInFull(const QFont& font, bool withPanel, std::string* first = nullptr) {
    for (const form::ControlSpec& spec : form::controls()) {
        if (spec.panel && !withPanel) continue;
        const form::Box& box = spec.box;
        QString text;
        if (spec.kind == form::Kind::Label) {
            text = qs(spec.text);
        } else if (spec.kind == form::Kind::ResultLabel) {
            text = QString::fromLatin1(widestResultSample);
        } else {
            continue;
        }
        if (!readsInFull(font, text, box.width, box.height)) {
            if (first != nullptr) *first = text.toStdString();
            return false;
        }
    }
    return true;
}

// The candidate tried just before `font` (a stretch 5 % wider, or at 80 %
// one pixel larger), if `font` is not the first.
std::optional<QFont> candidateBefore(const QFont& base, const QFont& font) {
    QFont before = font;
    const int pixels = QFontInfo(font).pixelSize();
    if (font.stretch() < 100) {
        before.setStretch(font.stretch() + 5);
    } else if (pixels < std::max(QFontInfo(base).pixelSize(), 10)) {
        before.setPixelSize(pixels + 1);
        before.setStretch(80);
    } else {
        return std::nullopt;
    }
    return before;
}

struct BaseCase {
    const char* name;
    const char* family;
    qreal points;  // or, when 0, `pixels`
    int pixels;
};

void PrintTo(const BaseCase& c, std::ostream* os) {
    *os << c.name;
}

QFont baseFont(const BaseCase& c) {
    QFont font(QString::fromLatin1(c.family));
    if (c.points > 0) {
        font.setPointSizeF(c.points);
    } else {
        font.setPixelSize(c.pixels);
    }
    return font;
}

class LayoutFont : public testing::TestWithParam<BaseCase> {};

// Whatever the base font, every caption fits its box in the font chosen,
// drawn without shaping: the base font when they fit in it, else the first
// candidate in which they do, of the same family.
TEST_P(LayoutFont, EveryCaptionFitsInTheFontChosen) {
    const QFont base = baseFont(GetParam());
    for (const bool withPanel : {false, true}) {
        SCOPED_TRACE(withPanel ? "with the panel" : "without the panel");
        const QFont chosen = layoutFont(base, withPanel);
        EXPECT_TRUE(everyCaptionFits(chosen, withPanel)) << chosen.toString().toStdString();
        // And as a label lays it out, which does not go through captionFits.
        std::string cut;
        EXPECT_TRUE(everyCaptionReadsInFull(chosen, withPanel, &cut))
            << chosen.toString().toStdString() << " cuts \"" << cut << "\"";
        EXPECT_TRUE(chosen.styleStrategy() & QFont::PreferNoShaping);
        EXPECT_EQ(chosen.family(), base.family());
        QFont unshaped = base;
        unshaped.setStyleStrategy(QFont::PreferNoShaping);
        if (everyCaptionFits(unshaped, withPanel)) {
            EXPECT_EQ(QFontInfo(chosen).pixelSize(), QFontInfo(base).pixelSize());
            EXPECT_EQ(chosen.stretch(), base.stretch());
            continue;
        }
        if (const std::optional<QFont> before = candidateBefore(base, chosen)) {
            EXPECT_FALSE(everyCaptionFits(*before, withPanel))
                << "a larger candidate fits: " << before->toString().toStdString();
            EXPECT_FALSE(everyCaptionReadsInFull(*before, withPanel))
                << "a larger candidate reads in full: " << before->toString().toStdString();
        }
    }
}

constexpr BaseCase baseCases[] = {
    {"Sans9pt", "Sans Serif", 9, 0},    // the usual desktop font
    {"Sans10pt", "Sans Serif", 10, 0},  // 13.3 px
    {"Sans12pt", "Sans Serif", 12, 0},
    {"Sans8px", "Sans Serif", 0, 8},  // fits as it is
    {"Sans11px", "Sans Serif", 0, 11},
    {"Sans20px", "Sans Serif", 0, 20},
    {"Serif9pt", "Serif", 9, 0},
    {"Monospace9pt", "Monospace", 9, 0},  // no condensed face
    // 9 px: judged by an estimate alone, this base would seem to fit, but
    // it cuts captions.
    {"Monospace6pt75", "Monospace", 6.75, 0},
    {"Sans7pt5", "Sans Serif", 7.5, 0},  // 10 px: no smaller candidate
};

// The window's captions drawn without shaping look as shaped: they have no
// kerning pair that moves a glyph by half a pixel, and no ligature.
TEST(LayoutFont, CaptionsNeedNoShaping) {
    QFont shaped = layoutFont(QFont(QStringLiteral("Sans Serif"), 9), true);
    shaped.setStyleStrategy(QFont::PreferDefault);
    QFont unshaped = shaped;
    unshaped.setStyleStrategy(QFont::PreferNoShaping);
    const QFontMetricsF withShaping(shaped);
    const QFontMetricsF without(unshaped);
    auto expectAlike = [&](std::string_view caption) {
        const QString text = qs(caption);
        EXPECT_NEAR(withShaping.horizontalAdvance(text), without.horizontalAdvance(text), 0.5)
            << caption;
    };
    for (const form::ControlSpec& spec : form::controls()) {
        if (spec.kind != form::Kind::TextField && spec.kind != form::Kind::ResultLabel &&
            spec.kind != form::Kind::PictureBox) {
            expectAlike(spec.text);
        }
    }
    expectAlike(widestResultSample);
}

INSTANTIATE_TEST_SUITE_P(Bases, LayoutFont, testing::ValuesIn(baseCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace drivecalc::ui::test
