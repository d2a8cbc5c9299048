// The window font: the largest candidate at which every caption reads in full,
// found from one measurement in the base font and checked in its own.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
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

// Trying every candidate in turn, largest first, each in its own font.
QFont firstThatFits(const QFont& base, bool withPanel) {
    if (everyCaptionFits(base, withPanel)) {
        return base;
    }
    QFont font = base;
    font.setStyleStrategy(QFont::PreferNoShaping);
    for (int pixels = std::max(QFontInfo(base).pixelSize(), 10); pixels >= 10; --pixels) {
        for (int stretch : {100, 95, 90, 85, 80}) {
            font.setPixelSize(pixels);
            font.setStretch(stretch);
            if (everyCaptionFits(font, withPanel)) {
                return font;
            }
        }
    }
    return font;
}

struct BaseCase {
    const char* name;
    const char* family;
    qreal points;  // or, when 0, `pixels`
    int pixels;
    bool likeEveryCandidateTried;  // the font is the one trying every candidate finds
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

// Whatever the base font, every caption fits its box in the font chosen. For
// the sans-serif and serif families, in which the window is normally drawn,
// the font is the one that trying every candidate finds: the prediction
// loses nothing there.
TEST_P(LayoutFont, EveryCaptionFitsInTheFontChosen) {
    const QFont base = baseFont(GetParam());
    for (const bool withPanel : {false, true}) {
        SCOPED_TRACE(withPanel ? "with the panel" : "without the panel");
        int measured = -1;
        const QFont chosen = layoutFont(base, withPanel, &measured);
        EXPECT_TRUE(everyCaptionFits(chosen, withPanel)) << chosen.toString().toStdString();
        if (chosen != base) {
            EXPECT_TRUE(chosen.styleStrategy() & QFont::PreferNoShaping);
        }
        if (GetParam().likeEveryCandidateTried) {
            const QFont expected = firstThatFits(base, withPanel);
            EXPECT_EQ(QFontInfo(chosen).pixelSize(), QFontInfo(expected).pixelSize());
            EXPECT_EQ(chosen.stretch(), expected.stretch());
            EXPECT_EQ(chosen.family(), base.family());
            // One font measured besides the base, none when the base will do.
            EXPECT_EQ(measured, chosen == base ? 0 : 1);
        }
    }
}

constexpr BaseCase baseCases[] = {
    {"Sans9pt", "Sans Serif", 9, 0, true},    // the usual desktop font
    {"Sans10pt", "Sans Serif", 10, 0, true},  // 13.3 px
    {"Sans12pt", "Sans Serif", 12, 0, true},
    {"Sans8px", "Sans Serif", 0, 8, true},  // fits as it is
    {"Sans11px", "Sans Serif", 0, 11, true},
    {"Sans20px", "Sans Serif", 0, 20, true},
    {"Serif9pt", "Serif", 9, 0, true},
    {"Monospace9pt", "Monospace", 9, 0, false},  // no condensed face
    {"Sans7pt5", "Sans Serif", 7.5, 0, false},   // 10 px: no smaller candidate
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
