// The picture box: a sunken label showing a pixmap at its own size, as
// QLabel does, drawn in bands of rows. Qt's raster engine spreads a drawing
// of more than 95 rows whose pixels it has to convert (the grey stored
// scheme, for one) over the global thread pool, which starts up to five
// threads on the first paint of the window; in bands the GUI thread draws
// it alone, with the same pixels.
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
