// Tests of drivecalc's pictures: the scheme built into the programs and the
// committed picture files under assets/ (pair pictures and icons).

#include "assets/scheme.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QSizeF>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace {

const QString assetsDir = QStringLiteral(DRIVECALC_ASSETS_DIR);

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

// What the segments before the scan data of a JPEG file say.
struct JpegHeader {
    bool startsWithJfif = false;  // SOI followed directly by an APP0 "JFIF" segment
    int frameMarker = 0;          // 0xC0 baseline, 0xC2 progressive, ...; 0 if none
    int precision = 0;
    int height = 0;
    int width = 0;
    int components = 0;
    std::string error;  // empty when the segments could be walked up to SOS
};

JpegHeader readJpegHeader(const QByteArray& data) {
    JpegHeader header;
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(data[i]); };
    if (data.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) {
        header.error = "no SOI marker";
        return header;
    }
    qsizetype at = 2;
    bool first = true;
    while (at + 4 <= data.size()) {
        if (byte(at) != 0xFF) {
            header.error = "segment without a marker at offset " + std::to_string(at);
            return header;
        }
        const int marker = byte(at + 1);
        const qsizetype length = byte(at + 2) * 256 + byte(at + 3);
        if (length < 2 || at + 2 + length > data.size()) {
            header.error = "segment runs past the end at offset " + std::to_string(at);
            return header;
        }
        const qsizetype body = at + 4;
        if (first) {
            header.startsWithJfif =
                marker == 0xE0 && length >= 7 && data.mid(body, 5) == QByteArray("JFIF\0", 5);
            first = false;
        }
        const bool isFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (isFrame && length >= 8) {
            header.frameMarker = marker;
            header.precision = byte(body);
            header.height = byte(body + 1) * 256 + byte(body + 2);
            header.width = byte(body + 3) * 256 + byte(body + 4);
            header.components = byte(body + 5);
        }
        if (marker == 0xDA) {
            return header;
        }
        at += 2 + length;
    }
    header.error = "no SOS marker";
    return header;
}

struct PictureCase {
    const char* name;
    const char* path;  // a resource path, or relative to assets/
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name << " (" << c.path << ")";
}

QString fullPath(const char* path) {
    const QString p = QString::fromUtf8(path);
    return p.startsWith(u':') ? p : assetsDir + u'/' + p;
}

class JpegPicture : public testing::TestWithParam<PictureCase> {};

// The sample pair pictures the program shows: baseline JFIF pictures of
// 578 x 302 px with three colour components of 8 bits.
TEST_P(JpegPicture, IsBaselineJfif578x302WithThreeComponents) {
    const QString path = fullPath(GetParam().path);
    const QByteArray data = readAll(path);
    ASSERT_FALSE(data.isEmpty()) << "cannot read " << path.toStdString();

    const JpegHeader header = readJpegHeader(data);
    ASSERT_EQ(header.error, "");
    EXPECT_TRUE(header.startsWithJfif);
    EXPECT_EQ(header.frameMarker, 0xC0) << "frame marker 0x" << std::hex << header.frameMarker;
    EXPECT_EQ(header.precision, 8);
    EXPECT_EQ(header.components, 3);
    EXPECT_EQ(header.width, 578);
    EXPECT_EQ(header.height, 302);

    const QImage image(path);
    ASSERT_FALSE(image.isNull()) << "Qt cannot decode " << path.toStdString();
    EXPECT_EQ(image.width(), 578);
    EXPECT_EQ(image.height(), 302);
}

constexpr PictureCase jpegCases[] = {
    {"PairZ12", "pairs/z12.jpg"},
    {"PairZ34", "pairs/z34.jpg"},
    {"PairZ56", "pairs/z56.jpg"},
};

INSTANTIATE_TEST_SUITE_P(Pictures, JpegPicture, testing::ValuesIn(jpegCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SchemeCase {
    const char* name;
    qreal screenRatio;
    const char* file;  // the committed picture it must show, relative to assets/
    qreal imageRatio;
};

void PrintTo(const SchemeCase& c, std::ostream* os) {
    *os << c.name << " (ratio " << c.screenRatio << ")";
}

class StoredScheme : public testing::TestWithParam<SchemeCase> {};

// The built-in scheme is the committed picture for the screen, pixel for
// pixel, 578 x 302 logical pixels at any ratio; sharper screens get the
// picture of twice the resolution.
TEST_P(StoredScheme, IsTheCommittedPictureForTheScreen) {
    const SchemeCase& c = GetParam();
    const QImage scheme = drivecalc::schemeImage(c.screenRatio);
    ASSERT_FALSE(scheme.isNull());
    EXPECT_EQ(scheme.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(scheme.devicePixelRatio(), c.imageRatio);
    EXPECT_EQ(scheme.deviceIndependentSize(), QSizeF(578, 302));

    const QImage committed(fullPath(c.file), "PNG");
    ASSERT_FALSE(committed.isNull()) << "cannot read " << c.file;
    ASSERT_EQ(committed.size(), scheme.size());
    // QImage compares pixels, not the padding at the ends of rows.
    EXPECT_TRUE(committed.convertToFormat(QImage::Format_Grayscale8) == scheme)
        << "the built-in pixels are not those of " << c.file;
}

constexpr SchemeCase schemeCases[] = {
    {"BelowOne", 0.5, "scheme.png", 1},
    {"One", 1, "scheme.png", 1},
    {"OneAndAQuarter", 1.25, "scheme@2x.png", 2},
    {"Two", 2, "scheme@2x.png", 2},
    {"Three", 3, "scheme@2x.png", 2},
};

INSTANTIATE_TEST_SUITE_P(Ratios, StoredScheme, testing::ValuesIn(schemeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Share of the pixels darker than mid-grey.
double darkShare(const QImage& grey) {
    qsizetype dark = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            dark += row[x] < 128 ? 1 : 0;
        }
    }
    return static_cast<double>(dark) / static_cast<double>(grey.width() * grey.height());
}

// Both resolutions show the same line drawing on white: white at the edges,
// thin dark lines over a few per cent of the area, and the sharper picture
// shrunk to half size is the smaller one but for the smoothing of edges.
TEST(StoredScheme, IsOneLineDrawingOnWhiteAtBothResolutions) {
    const QImage normal = drivecalc::schemeImage(1);
    const QImage sharp = drivecalc::schemeImage(2);
    for (const QImage* image : {&normal, &sharp}) {
        SCOPED_TRACE(image->width());
        const int right = image->width() - 1;
        const int bottom = image->height() - 1;
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}) {
            EXPECT_EQ(qGray(image->pixel(corner)), 255) << corner.x() << "," << corner.y();
        }
        const double share = darkShare(*image);
        EXPECT_GT(share, 0.01);
        EXPECT_LT(share, 0.10);
    }
    const QImage halved =
        sharp.scaled(normal.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    long long difference = 0;
    for (int y = 0; y < normal.height(); ++y) {
        for (int x = 0; x < normal.width(); ++x) {
            difference += std::abs(qGray(normal.pixel(x, y)) - qGray(halved.pixel(x, y)));
        }
    }
    const double mean =
        static_cast<double>(difference) / static_cast<double>(normal.width() * normal.height());
    EXPECT_LT(mean, 4.0) << "the two resolutions do not show the same drawing";
}

// The picture at ratio 1 is the built-in pixels themselves: nothing is
// decoded or copied when a window asks for it.
TEST(StoredScheme, IsNotCopiedAtRatioOne) {
    const QImage first = drivecalc::schemeImage(1);
    const QImage second = drivecalc::schemeImage(1);
    EXPECT_EQ(first.constBits(), second.constBits());
}

// Each pair picture shows its own pair in mesh, so no two are alike.
TEST(PairPictures, DifferFromEachOther) {
    const QImage z12(assetsDir + QStringLiteral("/pairs/z12.jpg"));
    const QImage z34(assetsDir + QStringLiteral("/pairs/z34.jpg"));
    const QImage z56(assetsDir + QStringLiteral("/pairs/z56.jpg"));
    ASSERT_FALSE(z12.isNull() || z34.isNull() || z56.isNull());
    EXPECT_NE(z12, z34);
    EXPECT_NE(z34, z56);
    EXPECT_NE(z12, z56);
}

struct IconCase {
    const char* name;
    const char* path;  // relative to assets/
    int size;
};

void PrintTo(const IconCase& c, std::ostream* os) {
    *os << c.name << " (" << c.path << ")";
}

class IconPicture : public testing::TestWithParam<IconCase> {};

TEST_P(IconPicture, HasItsSizeAndTransparentCorners) {
    const QString path = fullPath(GetParam().path);
    const QImage image(path);
    ASSERT_FALSE(image.isNull()) << "cannot load " << path.toStdString();
    EXPECT_EQ(image.width(), GetParam().size);
    EXPECT_EQ(image.height(), GetParam().size);
    EXPECT_TRUE(image.hasAlphaChannel());
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

constexpr IconCase iconCases[] = {
    {"A16", "icons/16x16/drivecalc-a.png", 16}, {"B16", "icons/16x16/drivecalc-b.png", 16},
    {"C16", "icons/16x16/drivecalc-c.png", 16}, {"D16", "icons/16x16/drivecalc-d.png", 16},
    {"A32", "icons/32x32/drivecalc-a.png", 32}, {"B32", "icons/32x32/drivecalc-b.png", 32},
    {"C32", "icons/32x32/drivecalc-c.png", 32}, {"D32", "icons/32x32/drivecalc-d.png", 32},
};

INSTANTIATE_TEST_SUITE_P(Icons, IconPicture, testing::ValuesIn(iconCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
