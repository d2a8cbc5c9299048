// Drawing task cards into a PDF and writing it safely.
#include "report/cards_pdf.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "assets/scheme.h"
#include "form/edition.h"
#include "qtbridge/qt_bridge.h"
#include "report/a4_pdf.h"
#include "report/output_file.h"
#include "report/printing_application.h"

namespace drivecalc::report {
namespace {

using qt::qs;

// Draws the cards on the pages of a PDF writer, in millimetres of the page.
class CardPainter {
  public:
    // The writer, painter and scheme are held by reference, so all three must outlive this object;
    // the footnote is moved in and owned. The fonts are built once here and shared by the cards.
    // Their sizes are in points, so they do not pass through the millimetre conversion that
    // positions use.
    CardPainter(QPdfWriter& writer, QPainter& painter, const QImage& scheme, QString footnote)
        : writer_(writer), painter_(painter), scheme_(scheme), footnote_(std::move(footnote)) {
        QFont base(QStringLiteral("DejaVu Sans"));
        base.setStyleHint(QFont::SansSerif);
        heading_ = base;
        heading_.setPointSizeF(15);
        heading_.setBold(true);
        small_ = base;
        small_.setPointSizeF(6.5);
        caption_ = base;
        caption_.setPointSizeF(9);
        value_ = base;
        value_.setPointSizeF(9.5);
        value_.setBold(true);
        answerCaption_ = base;
        answerCaption_.setPointSizeF(7.5);
    }

    // The index of a card in the span is its slot on the page, so the caller must pass at most
    // layout::cardsPerPage cards: slot 4 would start at y = 297 mm, below the page. A shorter last
    // page fills from the top left and still gets both cut lines.
    void page(std::span<const TaskCard> cards, std::span<const QString> answerCaptions) {
        cutLines();
        for (std::size_t slot = 0; slot < cards.size(); ++slot) {
            card(cards[slot], layout::card(static_cast<int>(slot)), answerCaptions);
        }
    }

  private:
    [[nodiscard]] static double units(double mm) { return pdfUnits(mm); }
    [[nodiscard]] static QPointF at(double x, double y) { return {units(x), units(y)}; }
    // Turns a rectangle given from a card's corner into page units: `r` supplies the offset and
    // size, while `in`, the card, supplies just its origin.
    [[nodiscard]] static QRectF box(const layout::Rect& r, const layout::Rect& in) {
        return {units(in.x + r.x), units(in.y + r.y), units(r.width), units(r.height)};
    }

    // Flat caps end a stroke exactly at its endpoints; Qt's default square cap would lengthen
    // lines and dashes by half the pen width at either end. Miter joins keep the frame corners
    // sharp.
    [[nodiscard]] static QPen pen(QColor colour, double widthMm) {
        QPen p(colour, units(widthMm));
        p.setCapStyle(Qt::FlatCap);
        p.setJoinStyle(Qt::MiterJoin);
        return p;
    }

    void text(const QFont& font, QColor colour, double x, double baseline, const QString& s) {
        painter_.setFont(font);
        painter_.setPen(colour);
        painter_.drawText(at(x, baseline), s);
    }

    void rightText(const QFont& font, QColor colour, double right, double baseline,
                   const QString& s) {
        // Measured against the PDF writer, because a font sized in points has a width that depends
        // on the device's resolution. The result is already in device units, so it is subtracted
        // after `right` has been converted.
        const double width = QFontMetricsF(font, &writer_).horizontalAdvance(s);
        painter_.setFont(font);
        painter_.setPen(colour);
        painter_.drawText(QPointF(units(right) - width, units(baseline)), s);
    }

    void line(const QPen& p, double x1, double y1, double x2, double y2) {
        painter_.setPen(p);
        painter_.drawLine(QLineF(at(x1, y1), at(x2, y2)));
    }

    // The two cuts through the middle of the page, dashed and light, from
    // edge to edge so that they show on every printer.
    void cutLines() {
        QPen dashed = pen(QColor(0x90, 0x90, 0x90), 0.2);
        // Dash lengths count in pen widths, not millimetres: with a 0.2 mm pen, 10 and 7 give
        // dashes of 2 mm and gaps of 1.4 mm.
        dashed.setDashPattern({10.0, 7.0});
        // Starting at 1 skips the page's outer edge, which leaves the inner boundaries: for two
        // columns one line at x = 105 mm, and for two rows one at y = 148.5 mm.
        for (int c = 1; c < layout::columns; ++c) {
            line(dashed, c * layout::cardWidth, 0, c * layout::cardWidth, layout::pageHeight);
        }
        for (int r = 1; r < layout::rows; ++r) {
            line(dashed, 0, r * layout::cardHeight, layout::pageWidth, r * layout::cardHeight);
        }
    }

    // Draws one card whose page rectangle is `c`, adding the card's origin to the offsets from
    // layout. Inside this function `scheme` is the layout rectangle, while `scheme_` is the
    // picture drawn into it.
    void card(const TaskCard& card, const layout::Rect& c, std::span<const QString> answers) {
        using namespace layout;
        const double left = c.x + margin;
        const double right = c.x + cardWidth - margin;
        const QColor black(Qt::black);
        const QColor grey(0x55, 0x55, 0x55);

        text(heading_, black, left, c.y + headingBaseline, qs(cardHeading(card)));
        rightText(small_, grey, right, c.y + headingBaseline, footnote_);

        // The same QImage on every card: the PDF holds the picture once. The
        // frame keeps clear of the drawing, which runs up to its edges.
        const QRectF picture = box(scheme, c);
        painter_.drawImage(picture, scheme_);
        const double padding = units(schemePadding);
        painter_.setPen(pen(QColor(0x80, 0x80, 0x80), 0.2));
        // Without a fill, drawRect strokes the outline alone and leaves the picture just drawn
        // visible.
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(picture.adjusted(-padding, -padding, padding, padding));

        const QPen rule = pen(QColor(0xb0, 0xb0, 0xb0), 0.15);
        // The rule above the first value; the loop then adds one below each row. Six rows of 4.6
        // mm from 59.5 end at 87.1 mm, which leaves 2.4 mm before the answer boxes at 89.5.
        line(rule, left, c.y + valuesTop, right, c.y + valuesTop);
        for (std::size_t i = 0; i < card.values.size(); ++i) {
            const double top = c.y + valuesTop + static_cast<double>(i) * valueRowHeight;
            // Text sits 1.25 mm above the row's lower rule, so the first baseline is at 59.5 + 4.6
            // - 1.25 = 62.85 mm from the card's top.
            const double baseline = top + valueRowHeight - 1.25;
            text(caption_, black, left + 0.5, baseline, qs(card.values[i].caption));
            rightText(value_, black, right - 0.5, baseline, qs(card.values[i].text));
            line(rule, left, top + valueRowHeight, right, top + valueRowHeight);
        }

        const QPen frame = pen(QColor(0x40, 0x40, 0x40), 0.25);
        const QPen writing = pen(QColor(0xa8, 0xa8, 0xa8), 0.15);
        // The boxes follow the order of the captions, left to right and then down. The last, index
        // 5, ends at 89.5 + 2 * 17.55 + 15.8 = 140.4 mm, just inside the limit of 140.5 that the
        // margin sets, so a taller box or gap would break the margin.
        for (std::size_t i = 0; i < answers.size(); ++i) {
            const layout::Rect r = answer(i);
            const double x = c.x + r.x;
            const double y = c.y + r.y;
            painter_.setPen(frame);
            painter_.setBrush(Qt::NoBrush);
            painter_.drawRect(box(r, c));
            text(answerCaption_, grey, x + 1.5, y + 3.4, answers[i]);
            // Two lines to write on, measured from the top of the box; the lower one stays 1.9 mm
            // above the bottom of a 15.8 mm box.
            for (const double lineY : {y + 9.6, y + 13.9}) {
                line(writing, x + 1.5, lineY, x + r.width - 1.5, lineY);
            }
        }
    }

    QPdfWriter& writer_;
    QPainter& painter_;
    const QImage& scheme_;
    QString footnote_;
    QFont heading_, small_, caption_, value_, answerCaption_;
};

}  // namespace

QByteArray cardsPdf(std::span<const TaskCard> cards, const CardsDocument& document) {
    // The scheme made for sharp screens, 1156 x 604 px: over 300 dpi on a card.
    const QImage scheme = schemeImage(2);
    // Checked before a4Pdf is called, so an empty list does not turn into a document with a blank
    // page.
    if (cards.empty() || scheme.isNull()) return {};

    std::vector<QString> answers;
    for (const std::string& caption : answerCaptions()) answers.push_back(qs(caption));

    return a4Pdf(document.title, [&](QPdfWriter& writer, QPainter& painter) {
        // Lossless: the scheme is line art, which JPEG would blur.
        painter.setRenderHint(QPainter::LosslessImageRendering);
        // The picture is resampled to the size of its frame, and smoothing applies to that
        // scaling.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        CardPainter draw(writer, painter, scheme, qs(document.footnote));
        const auto perPage = static_cast<std::size_t>(layout::cardsPerPage);
        for (std::size_t first = 0; first < cards.size(); first += perPage) {
            // The writer already stands on its first page, so a new one is started just before
            // later groups. Nine cards give groups of 4, 4 and 1 on three pages.
            if (first > 0 && !writer.newPage()) return false;
            const std::size_t count = std::min(perPage, cards.size() - first);
            draw.page(cards.subspan(first, count), answers);
        }
        return true;
    });
}

// The output is opened first, so a target that cannot be used is refused before any card is
// computed. options.output must be set, since it is dereferenced without a check; parseArguments
// refuses the cards command without it.
RunResult runCards(const Options& options, const NumericLocale& locale) {
    // Created under a temporary name beside its target; removed unless
    // committed, whatever path leads out of here.
    OutputFile file(*options.output, options.force);
    if (const auto failure = file.open()) return failedRun(failure->status, failure->reason);

    // The texts before the application, which sets the C library's locale
    // from the environment: they depend on `locale` alone.
    const std::vector<TaskCard> cards = taskCards(options.range, locale);
    // Also guards front() and back() below, which need at least one card.
    if (cards.empty()) return failedRun(kExitUsage, "no cards in the range");
    CardsDocument document;
    document.title = "Task cards " + cards.front().number + "-" + cards.back().number;
    document.footnote = std::string(options.edition.name) + " " + std::string(programVersion);

    // Has to stay alive until cardsPdf returns, because the fonts depend on it.
    const PrintingApplication application;
    if (!application.usable()) {
        return failedRun(kExitFailure, "cards need a QGuiApplication for their fonts");
    }
    const QByteArray pdf = cardsPdf(cards, document);
    if (pdf.isEmpty()) return failedRun(kExitFailure, "the PDF of the cards could not be made");
    auto failure =
        file.write(std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
    // Commits after a successful write alone, so that a partly written file never takes the
    // target's place; the check below then reports whichever step failed.
    if (!failure) failure = file.commit();
    if (failure) return failedRun(failure->status, failure->reason);
    return {};
}

}  // namespace drivecalc::report
