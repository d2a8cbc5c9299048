// The chart's drawing painted with QPainter into an image of device pixel
// ratio 2, in both palettes: the background, every filled mark at its centre
// in its role's colour, every outlined mark hollow, and the texts drawn
// where the drawing puts them.
#include <gtest/gtest.h>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "chart/chart.h"
#include "chart/layout.h"
#include "chartpaint/chart_painter.h"
#include "form/comparison.h"
#include "form/controls.h"
#include "form/edition.h"

namespace drivecalc::chartpaint {
namespace {

using chart::Role;

constexpr int ratio = 2;

chart::Drawing defaultDrawing(double width) {
    const NumericLocale locale = decimalPointLocale();
    const form::Comparison c = form::compareRuns(form::startingInputs(), editionD, locale,
                                                 GearPair::Pair34, Regime::Nominal);
    return chart::layOut(chart::windowChart(c, editionD, "200", "5", locale), width);
}

QImage painted(const chart::Drawing& d, const chart::Palette& palette) {
    QImage image(static_cast<int>(std::ceil(d.width)) * ratio,
                 static_cast<int>(std::ceil(d.height)) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);  // anything left unpainted shows
    QPainter painter(&image);
    paintDrawing(painter, d, palette);
    painter.end();
    return image;
}

bool near(QColor a, chart::Colour b, int tolerance = 8) {
    return std::abs(a.red() - b.red) <= tolerance && std::abs(a.green() - b.green) <= tolerance &&
           std::abs(a.blue() - b.blue) <= tolerance;
}

QColor at(const QImage& image, double x, double y) {
    return image.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
}

TEST(ChartPainter, MarksLieWhereTheDrawingPutsThemInTheirColours) {
    for (const double width : {320.0, 800.0}) {
        const chart::Drawing d = defaultDrawing(width);
        for (const chart::Palette& palette : {chart::lightPalette(), chart::darkPalette()}) {
            SCOPED_TRACE(width);
            const QImage image = painted(d, palette);
            EXPECT_TRUE(near(image.pixelColor(0, 0), palette[Role::Background], 0));
            EXPECT_TRUE(near(image.pixelColor(image.width() - 1, image.height() - 1),
                             palette[Role::Background], 0));
            for (const chart::Mark& m : d.marks) {
                if (m.shape == chart::Shape::Cross) continue;
                // A filled mark is its colour at its centre; an outlined
                // one the background, its outline half its size away.
                const QColor centre = at(image, m.centre.x, m.centre.y);
                if (m.prominent) {
                    EXPECT_TRUE(near(centre, palette[m.role])) << m.title;
                } else {
                    EXPECT_TRUE(near(centre, palette[Role::Background])) << m.title;
                }
            }
        }
    }
}

TEST(ChartPainter, TextsAreDrawnAtTheirPlaces) {
    const chart::Drawing d = defaultDrawing(800);
    const chart::Palette palette = chart::lightPalette();
    const QImage image = painted(d, palette);
    for (const chart::Text& t : d.texts) {
        // Some pixel on the text's baseline row band carries ink.
        const double w = chart::textWidth(t.content, t.size);
        const double left = t.anchor == chart::Anchor::Start    ? t.at.x
                            : t.anchor == chart::Anchor::Middle ? t.at.x - w / 2
                                                                : t.at.x - w;
        bool ink = false;
        for (double y = t.at.y - t.size * 0.7; y < t.at.y && !ink; y += 0.5) {
            for (double x = left; x < left + w && !ink; x += 0.5) {
                const QColor c = at(image, x, y);
                ink = c.lightness() < 160;
            }
        }
        EXPECT_TRUE(ink) << "'" << t.content << "' at " << t.at.x << "," << t.at.y;
    }
}

// The frame painted first and the points over it, their texts kept shaped
// from drawing to drawing, give the very pixels of the drawing painted in
// order, so that a view may keep the frame; and the
// frame of the same texts is the same whichever pair is engaged and
// whichever regime was run, so that it is kept from one Click to the next.
TEST(ChartPainter, FrameAndPointsPaintTheDrawing) {
    const NumericLocale locale = decimalPointLocale();
    struct Case {
        const char* what;
        Input input;
        const char* text;  // typed into `input`
        const char* t1;
        const char* t2;  // the task's Mn and speed
    };
    const Case cases[] = {
        {"the starting texts and a task", Input::z3, "20", "200", "5"},
        {"no task", Input::z3, "20", "", ""},
        {"a task at the origin", Input::z3, "20", "0", "0"},
        {"a failing pair: notes", Input::z4, "0", "200", "5"},
        {"nothing reaches a point", Input::d2, "0", "", ""},
        {"huge values", Input::Nm, "1e300", "1e300", "1e-300"},
    };
    TextShapes shapes;  // kept over every case, as a view keeps them
    for (const Case& c : cases) {
        DriveInputs inputs = form::startingInputs();
        inputs[c.input] = c.text;
        std::optional<chart::Drawing> firstFrame;
        for (const GearPair pair : {GearPair::NoPair, GearPair::Pair12, GearPair::Pair34}) {
            for (const Regime regime : allRegimes) {
                const form::Comparison comparison =
                    form::compareRuns(inputs, editionD, locale, pair, regime);
                for (const double width : {320.0, 900.0}) {
                    SCOPED_TRACE(std::string(c.what) + ", pair " +
                                 std::to_string(static_cast<int>(pair)) + ", regime " +
                                 std::to_string(static_cast<int>(regime)) + ", width " +
                                 std::to_string(width));
                    const chart::Drawing d = chart::layOut(
                        chart::windowChart(comparison, editionD, c.t1, c.t2, locale), width);
                    const chart::Palette palette =
                        width < 640 ? chart::darkPalette() : chart::lightPalette();
                    QImage layered(painted(d, palette).size(), QImage::Format_RGB32);
                    layered.setDevicePixelRatio(ratio);
                    layered.fill(Qt::magenta);
                    QPainter painter(&layered);
                    paintFrame(painter, d, palette);
                    paintPoints(painter, d, palette, &shapes);
                    painter.end();
                    EXPECT_TRUE(layered == painted(d, palette));
                    if (pair == GearPair::NoPair || width < 640) continue;
                    if (!firstFrame) firstFrame = d;
                    EXPECT_TRUE(sameFrame(*firstFrame, d));
                }
            }
        }
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace drivecalc::chartpaint

// Fonts need a QGuiApplication; the offscreen platform needs no display,
// also when the tests are only listed.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    char name[] = "chartpaint_test";
    char option[] = "-platform";
    char platform[] = "offscreen";
    int qtArgc = 3;
    char* qtArgv[] = {name, option, platform, nullptr};
    const QGuiApplication app(qtArgc, qtArgv);
    return RUN_ALL_TESTS();
}
