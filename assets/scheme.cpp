#include "assets/scheme.h"

#include <QResource>
#include <QString>

namespace drivecalc {

QImage schemeImage(qreal devicePixelRatio) {
    if (devicePixelRatio > 1) {
        QImage sharp(QStringLiteral(":/drivecalc/scheme@2x.png"));
        sharp.setDevicePixelRatio(2);
        return sharp;
    }
    // The rows of the binary PGM, after its header, shown where they lie.
    // Kept for the time budget of the start: decoding scheme.png instead
    // (the image reader and its plugins looked up, then the PNG inflated)
    // took 1.3 ms.
    const QResource pgm(QStringLiteral(":/drivecalc/scheme.pgm"));
    const qsizetype pixels = qsizetype{storedSchemeWidth} * storedSchemeHeight;
    return {pgm.data() + pgm.size() - pixels, storedSchemeWidth, storedSchemeHeight,
            storedSchemeWidth, QImage::Format_Grayscale8};
}

}  // namespace drivecalc
