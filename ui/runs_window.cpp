#include "ui/runs_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextLayout>
#include <QTextOption>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <list>
#include <memory>
#include <unordered_map>
#include <utility>

#include "chart/chart.h"
#include "form/companion.h"
#include "form/controls.h"
#include "form/steps.h"
#include "qtbridge/qt_bridge.h"
#include "ui/chart_view.h"
#include "ui/form1.h"

namespace drivecalc::ui {

using form::ComparisonColumn;
using qt::qs;

namespace {

// Room for the table of the nine runs above the chart at a width that
// shows every column; smaller on a smaller screen.
constexpr QSize startSize{1200, 900};

// The texts of the cells shaped once for each font and kept: the nine runs
// of a Click mostly show the texts of the Click before, and shaping them
// anew took most of the time from a Click to the table drawn. Each text is
// laid out as QPainter::drawText lays out a single line, so that it lands
// on the same pixels.
class ShapedTexts {
  public:
    // The text's advance in `font`, as QFontMetrics::horizontalAdvance.
    int advance(const QFont& font, const QString& text) {
        Shaped& shaped = entry(font, nullptr, text);
        if (shaped.advance < 0) shaped.advance = QFontMetrics(font).horizontalAdvance(text);
        return shaped.advance;
    }

    // The text laid out as one line in `font` on `device`.
    QTextLine line(const QFont& font, QPaintDevice* device, const QString& text) {
        Shaped& shaped = entry(font, device, text);
        if (!shaped.layout) {
            shaped.layout = std::make_unique<QTextLayout>(text, font, device);
            QTextOption option;
            option.setFlags(QTextOption::IncludeTrailingSpaces);
            shaped.layout->setTextOption(option);
            shaped.layout->beginLayout();
            QTextLine line = shaped.layout->createLine();
            line.setLineWidth(0x01000000);  // no wrap
            line.setPosition(QPointF(0, 0));
            shaped.layout->endLayout();
        }
        return shaped.layout->lineAt(0);
    }

  private:
    struct Shaped {
        int advance = -1;
        std::unique_ptr<QTextLayout> layout;
    };
    struct Face {
        QFont font;
        int dpi = 0;  // the device's for the layouts; 0 for the advances
        std::unordered_map<QString, Shaped> texts;
    };

    Shaped& entry(const QFont& font, QPaintDevice* device, const QString& text) {
        const int dpi = device == nullptr ? 0 : device->logicalDpiY();
        auto face = std::find_if(faces_.begin(), faces_.end(),
                                 [&](const Face& f) { return f.dpi == dpi && f.font == font; });
        if (face == faces_.end()) {
            // A few faces at most (plain and bold, on a screen and in a
            // picture); more only after the font or the screen changed.
            if (faces_.size() >= maxFaces) faces_.clear();
            face = faces_.emplace(faces_.end());
            face->font = font;
            face->dpi = dpi;
        }
        if (const auto known = face->texts.find(text); known != face->texts.end()) {
            return known->second;
        }
        // Kept for the texts of several runs, not for ever.
        if (face->texts.size() >= maxTexts) face->texts.clear();
        return face->texts[text];
    }

    static constexpr std::size_t maxFaces = 8;
    static constexpr std::size_t maxTexts = 512;
    std::list<Face> faces_;
};

// Whether drawText would lay `text` out other than as one plain line:
// control characters (a line break, a tab) or line and paragraph separators.
bool needsFullLayout(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7f || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    });
}

// A cell as plain text in the table's font, on the highlight when selected,
// measured by its text's advance. Qt's own delegate lays every cell's text
// out in full for each paint and each measure, which took most of the time
// from a Click to the table drawn.
class TextCell final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        const QPalette::ColorGroup group =
            (option.state & QStyle::State_Active) != 0 ? QPalette::Active : QPalette::Inactive;
        if (selected)
            painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
        painter->setFont(fontOf(option, index));
        painter->setPen(
            option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        const auto alignment =
            static_cast<Qt::Alignment>(index.data(Qt::TextAlignmentRole).toInt());
        drawText(*painter, option.rect.adjusted(margin, 0, -margin, 0), alignment,
                 index.data(Qt::DisplayRole).toString());
        if ((option.state & QStyle::State_HasFocus) != 0) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.backgroundColor =
                option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
            const QWidget* widget = option.widget;
            QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
    }

    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const override {
        const QFont font = fontOf(option, index);
        return {shaped_.advance(font, index.data(Qt::DisplayRole).toString()) + 2 * margin,
                QFontMetrics(font).height() + 2 * margin};
    }

  private:
    static QFont fontOf(const QStyleOptionViewItem& option, const QModelIndex& index) {
        const QVariant font = index.data(Qt::FontRole);
        return font.isValid() ? font.value<QFont>() : option.font;
    }

    // As painter.drawText(rect, alignment | Qt::TextSingleLine, text), from
    // the text shaped before.
    void drawText(QPainter& painter, const QRect& rect, Qt::Alignment alignment,
                  const QString& text) const {
        if (text.isEmpty()) return;
        const int flags = static_cast<int>(alignment) | Qt::TextSingleLine;
        if (needsFullLayout(text) ||
            (alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignLeft & ~Qt::AlignRight) != 0) {
            painter.drawText(rect, flags, text);
            return;
        }
        const QTextLine line = shaped_.line(painter.font(), painter.device(), text);
        const qreal width = line.naturalTextWidth();
        const qreal height = line.height();
        const QRectF r(rect);
        const qreal x = (alignment & Qt::AlignRight) != 0 ? r.width() - width : 0;
        const qreal y = (alignment & Qt::AlignBottom) != 0    ? r.height() - height
                        : (alignment & Qt::AlignVCenter) != 0 ? (r.height() - height) / 2
                                                              : 0;
        // A text that does not fit (the widest of a column, whose advance
        // is rounded) is clipped to its cell, as drawText does.
        const bool clipped = !r.contains(QRectF(r.x() + x, r.y() + y, width, height));
        if (clipped) {
            painter.save();
            painter.setClipRect(rect, Qt::IntersectClip);
        }
        line.draw(&painter, QPointF(r.x() + x, r.y() + y));
        if (clipped) painter.restore();
    }

    static constexpr int margin = 6;  // px on either side of the text
    mutable ShapedTexts shaped_;
};

QTableWidget* makeTable(int rows, int columns, const QStringList& headings, std::string_view name) {
    auto* table = new QTableWidget(rows, columns);
    table->setItemDelegate(new TextCell(table));
    table->setHorizontalHeaderLabels(headings);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    // Tab leaves the table for the next part; the arrow keys move in it.
    table->setTabKeyNavigation(false);
    table->setAccessibleName(qs(name));
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return table;
}

// A cell shown as text, selectable and copyable, not editable.
QTableWidgetItem* makeCell(Qt::Alignment alignment) {
    auto* item = new QTableWidgetItem();
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

// Each column as wide as its widest cell or its heading, as
// resizeColumnsToContents makes it, resizing only the columns whose width
// changes: that repaints the headings, and a run mostly keeps the widths.
void fitColumns(QTableView& table) {
    QHeaderView& header = *table.horizontalHeader();
    const QAbstractItemView& view = table;  // where the measure is public
    for (int c = 0; c < header.count(); ++c) {
        const int width = std::clamp(std::max(view.sizeHintForColumn(c), header.sectionSizeHint(c)),
                                     header.minimumSectionSize(), header.maximumSectionSize());
        if (header.sectionSize(c) != width) header.resizeSection(c, width);
    }
}

bool isResultColumn(int column) {
    const auto c = static_cast<ComparisonColumn>(column);
    return c >= ComparisonColumn::Mm && c <= ComparisonColumn::N;
}

QFont boldened(QFont font) {
    font.setBold(true);
    return font;
}

}  // namespace

RunsWindow::RunsWindow(const Edition& edition, NumericLocale locale)
    : QWidget(nullptr, Qt::Window), edition_(edition), locale_(std::move(locale)) {
    // Form1 alone keeps the program running: closing it ends the program
    // whether this window is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    setObjectName(QStringLiteral("RunsWindow"));
    setWindowTitle(qs(form::companionTitle(edition_)));
    setAccessibleName(windowTitle());

    pages_ = new QTabWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    buildRunsPage();
    buildWorkingPage();
    // Only the page in view follows a run at once; the other when it comes
    // into view.
    connect(pages_, &QTabWidget::currentChanged, this, [this] {
        if (isVisible()) refreshShownPage();
    });

    QSize size = startSize;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableSize());
    }
    resize(size);
}

RunsWindow::~RunsWindow() = default;

void RunsWindow::buildRunsPage() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);

    noRun_ = new QLabel(qs(form::noRunYetText()));
    noRun_->setWordWrap(true);
    column->addWidget(noRun_);

    caption_ = new QLabel(qs(form::comparisonCaption));
    caption_->setFont(boldened(caption_->font()));
    column->addWidget(caption_);

    QStringList headings;
    for (std::string_view heading : form::comparisonHeadings()) headings << qs(heading);
    table_ =
        makeTable(static_cast<int>(form::comparisonRowCount),
                  static_cast<int>(form::comparisonColumnCount), headings, form::comparisonCaption);
    for (int row = 0; row < table_->rowCount(); ++row) {
        for (int c = 0; c < table_->columnCount(); ++c) {
            table_->setItem(row, c, makeCell(isResultColumn(c) ? Qt::AlignRight : Qt::AlignLeft));
        }
    }
    // The mark of the run just made beside the pair and regime it names,
    // in view however narrow the window; the copied table keeps the
    // model's order.
    table_->horizontalHeader()->moveSection(static_cast<int>(ComparisonColumn::ThisRun),
                                            static_cast<int>(ComparisonColumn::Regime) + 1);
    // As tall as its nine rows, so that the page scrolls and not the table.
    table_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    caption_->setBuddy(table_);
    column->addWidget(table_);

    copy_ = new QPushButton(qs(form::copyTableCaption));
    connect(copy_, &QPushButton::clicked, this, &RunsWindow::copyTable);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy_);
    buttons->addStretch();
    column->addLayout(buttons);

    chart_ = new ChartView;
    chart_->setAccessibleDescription(qs(form::chartDescription()));
    column->addWidget(chart_);
    column->addStretch();

    setRunPartsShown(false);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    pages_->addTab(scroll, qs(form::runsPageCaption));
}

void RunsWindow::setRunPartsShown(bool shown) {
    for (QWidget* part : std::initializer_list<QWidget*>{caption_, table_, copy_, chart_}) {
        part->setVisible(shown);
    }
}

void RunsWindow::buildWorkingPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    workingHeading_ = new QLabel(qs(form::noRunYetText()));
    workingHeading_->setWordWrap(true);
    workingHeading_->setFont(boldened(workingHeading_->font()));
    column->addWidget(workingHeading_);

    QStringList headings;
    for (std::string_view heading : form::workingColumns) headings << qs(heading);
    working_ =
        makeTable(0, static_cast<int>(form::workingColumns.size()), headings, form::workingCaption);
    working_->horizontalHeader()->setStretchLastSection(true);
    workingHeading_->setBuddy(working_);
    working_->hide();
    column->addWidget(working_);
    pages_->addTab(page, qs(form::workingCaption));
}

void RunsWindow::setRun(const RegimeRun& run) {
    run_ = run;
    runsStale_ = true;
    workingStale_ = true;
    if (isVisible()) refreshShownPage();
}

void RunsWindow::showEvent(QShowEvent* event) {
    refreshShownPage();
    QWidget::showEvent(event);
}

void RunsWindow::refreshShownPage() {
    if (!run_) return;
    if (pages_->currentIndex() == 0) {
        if (runsStale_) refreshRuns();
    } else if (workingStale_) {
        refreshWorking();
    }
}

void RunsWindow::refreshRuns() {
    runsStale_ = false;
    const RegimeRun& run = *run_;
    // The runs shown before, once there are any, are taken again where the
    // texts are the same: a Click of another regime or pair only marks its run.
    const form::Comparison* before = noRun_->isHidden() ? &comparison_ : nullptr;
    comparison_ = form::compareRuns(run.inputs, edition_, locale_, run.pair, run.regime, before);

    const QVariant bold = boldened(table_->font());
    for (int row = 0; row < table_->rowCount(); ++row) {
        const form::ComparisonRun& one = comparison_.runs[static_cast<std::size_t>(row)];
        const auto cells = form::comparisonCells(one);
        for (int c = 0; c < table_->columnCount(); ++c) {
            QTableWidgetItem* item = table_->item(row, c);
            item->setText(qs(cells[static_cast<std::size_t>(c)]));
            // The run just made in bold, besides its mark in words.
            item->setData(Qt::FontRole, one.thisRun ? bold : QVariant());
        }
    }
    fitColumns(*table_);
    // One update of the whole table: the cells' own updates leave a region
    // of many pieces, and the view paints its grid lines once for each.
    table_->viewport()->update();

    chart_->setChart(
        chart::windowChart(comparison_, edition_, run.taskMoment, run.taskSpeed, locale_));

    noRun_->hide();
    setRunPartsShown(true);
}

void RunsWindow::refreshWorking() {
    workingStale_ = false;
    const RegimeRun& run = *run_;
    const std::vector<form::StepRow> steps =
        form::stepRows(run.outcome, run.pair, run.regime, edition_, locale_);
    working_->setRowCount(static_cast<int>(steps.size()));
    for (int row = 0; row < working_->rowCount(); ++row) {
        const form::StepRow& step = steps[static_cast<std::size_t>(row)];
        const std::array<std::string, 4> cells{generalText(static_cast<double>(step.step), locale_),
                                               std::string(step.name), step.formula, step.value};
        for (int c = 0; c < working_->columnCount(); ++c) {
            QTableWidgetItem* item = working_->item(row, c);
            if (item == nullptr) {
                item = makeCell(Qt::AlignLeft);
                working_->setItem(row, c, item);
            }
            item->setText(qs(cells[static_cast<std::size_t>(c)]));
        }
    }
    working_->resizeColumnsToContents();
    workingHeading_->setText(qs(form::workingHeading(run.pair, run.regime)));
    working_->show();
}

void RunsWindow::copyTable() {
    QGuiApplication::clipboard()->setText(qs(form::comparisonTsv(comparison_)));
}

RunsCompanion::RunsCompanion(Form1& form, const Edition& edition, NumericLocale locale)
    : QObject(&form), form_(form), edition_(edition), locale_(std::move(locale)) {
    open_ = new QAction(qs(form::openCompanionCaption), this);
    open_->setShortcut(QKeySequence(qs(form::companionShortcut), QKeySequence::PortableText));
    open_->setShortcutContext(Qt::WindowShortcut);
    connect(open_, &QAction::triggered, this, &RunsCompanion::open);
    form.addAction(open_);
    // A right click on the window, or the menu key on a button, shows it.
    form.setContextMenuPolicy(Qt::ActionsContextMenu);

    const QString hint = qs(form::companionHint());
    form.setAccessibleDescription(hint);
    for (Regime regime : allRegimes) form.widget(form::buttonOf(regime))->setToolTip(hint);
    for (std::size_t i = 0; i < outputCount; ++i) {
        form.widget(form::controlOf(static_cast<Output>(i)))->setToolTip(hint);
    }
}

RunsCompanion::~RunsCompanion() = default;

void RunsCompanion::regimeRun(const DriveInputs& inputs, GearPair pair, Regime regime,
                              RegimeOutcome outcome) {
    const auto taskText = [this](form::Control c) {
        const auto* field = qobject_cast<const QLineEdit*>(form_.widget(c));
        return field == nullptr ? std::string() : field->text().toStdString();
    };
    last_ = RegimeRun{inputs,
                      pair,
                      regime,
                      std::move(outcome),
                      taskText(form::Control::T1),
                      taskText(form::Control::T2)};
    if (window_) window_->setRun(*last_);
}

void RunsCompanion::open() {
    if (!window_) {
        window_ = std::make_unique<RunsWindow>(edition_, locale_);
        if (last_) window_->setRun(*last_);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

}  // namespace drivecalc::ui
