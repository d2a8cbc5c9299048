// The picture box: a sunken label showing a pixmap at its own size, as
// QLabel does, drawn in bands of rows. Qt's raster engine spreads a drawing
// of more than 95 rows whose pixels it has to convert (the grey stored
// scheme, for one) over the global thread pool, which starts up to five
// threads on the first paint of the window; in bands the GUI thread draws
// it alone, with the same pixels. Kept for the time budget of the start: a
// plain QLabel, with its threads, took drivecalc-d about 2 ms longer to be
// shown and painted (1.26x the one-label window's time against 1.19x, in
// one run of 80 starts), and converting the scheme to the screen's format
// instead, 0.7 MiB more memory at the peak (1.055x against the 1.05x
// allowed).
#pragma once

#include <QLabel>

namespace drivecalc::ui {

class PictureBox final : public QLabel {
  public:
    explicit PictureBox(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace drivecalc::ui
