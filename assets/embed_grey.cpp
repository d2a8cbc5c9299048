// embed_grey: writes the pixels of 8-bit grey PNG pictures into a C++ source
// file as constant data, so that the programs show them without an image
// plugin. Run by the build (see CMakeLists.txt).
//
//   embed_grey OUTPUT.cpp [--compressed] NAME=PICTURE.png...
//
// For each NAME, OUTPUT.cpp defines drivecalc::pictures::NAME, a GreyPixels
// declared in assets/scheme_pixels.h: the rows from the top, each padded with
// white to a multiple of 4 bytes. They are stored as they are, ready to be
// shown, the pixels of all such pictures in one array in the order given; a
// picture after --compressed is stored packed by qCompress instead, a few
// per cent of its size, for qUncompress to unpack when it is needed. Exits 1,
// writing nothing, when a picture cannot be read or is not grey.
#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// `count` bytes, then white (255) up to `paddedTo` bytes, as one line of a
// string literal of octal escapes (three digits each, so that no escape runs
// into the next character).
void appendLiteral(std::string& out, const uchar* bytes, qsizetype count, qsizetype paddedTo) {
    out += "    \"";
    for (qsizetype i = 0; i < std::max(count, paddedTo); ++i) {
        const unsigned value = i < count ? bytes[i] : 255U;
        out += '\\';
        out += static_cast<char>('0' + ((value >> 6U) & 7U));
        out += static_cast<char>('0' + ((value >> 3U) & 7U));
        out += static_cast<char>('0' + (value & 7U));
    }
    out += "\"\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: embed_grey OUTPUT.cpp [--compressed] NAME=PICTURE.png...\n", stderr);
        return 2;
    }
    std::string pixels;           // the rows of the pictures stored as they are
    std::string compressed;       // an array for each compressed picture
    std::ostringstream pictures;  // the GreyPixels
    qsizetype offset = 0;
    bool compress = false;
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--compressed") {
            compress = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            std::fprintf(stderr, "embed_grey: %s is not NAME=PICTURE.png\n", argv[i]);
            return 2;
        }
        const std::string name(arg.substr(0, equals));
        const QString path = QString::fromUtf8(arg.substr(equals + 1).data(),
                                               static_cast<qsizetype>(arg.size() - equals - 1));
        QImageReader reader(path, "png");
        QImage image;
        if (!reader.read(&image)) {
            std::fprintf(stderr, "embed_grey: cannot read %s: %s\n", qPrintable(path),
                         qPrintable(reader.errorString()));
            return 1;
        }
        if (!image.allGray()) {
            std::fprintf(stderr, "embed_grey: %s has colours other than grey\n", qPrintable(path));
            return 1;
        }
        const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        const int width = grey.width();
        const int height = grey.height();
        const int bytesPerLine = (width + 3) / 4 * 4;
        const std::string size = std::to_string(width) + ", " + std::to_string(height) + ", " +
                                 std::to_string(bytesPerLine);
        const std::string comment = "// " + QFileInfo(path).fileName().toStdString() + ": " +
                                    std::to_string(width) + " x " + std::to_string(height) +
                                    " px\n";
        if (compress) {
            QByteArray rows;
            rows.reserve(static_cast<qsizetype>(bytesPerLine) * height);
            for (int y = 0; y < height; ++y) {
                rows.append(reinterpret_cast<const char*>(grey.constScanLine(y)), width);
                rows.append(bytesPerLine - width, '\xff');
            }
            const QByteArray packed = qCompress(rows, 9);
            const std::string data = name + "Packed";
            compressed.append(comment)
                .append("alignas(4) constexpr unsigned char ")
                .append(data)
                .append("[] =\n");
            for (qsizetype at = 0; at < packed.size(); at += 64) {
                const auto* bytes = reinterpret_cast<const uchar*>(packed.constData()) + at;
                appendLiteral(compressed, bytes, std::min<qsizetype>(64, packed.size() - at), 0);
            }
            compressed += "    ;\n";
            pictures << "extern const GreyPixels " << name << "{" << size << ", " << data << ", "
                     << packed.size() << "};\n";
        } else {
            pixels.append("    ").append(comment);
            for (int y = 0; y < height; ++y) {
                appendLiteral(pixels, grey.constScanLine(y), width, bytesPerLine);
            }
            pictures << "extern const GreyPixels " << name << "{" << size << ", pixels + " << offset
                     << ", 0};\n";
            offset += static_cast<qsizetype>(bytesPerLine) * height;
        }
        compress = false;
    }

    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << "// Made by embed_grey from the pictures named below at build time; not to be "
            "edited.\n"
            "#include \"assets/scheme_pixels.h\"\n\n"
            "namespace drivecalc::pictures {\n\n"
            "namespace {\n\n";
    // The pictures stored as they are share one array in the order given: the
    // kernel may map pages of the program next to those it reads, so the
    // picture shown at start comes first and is followed by no other.
    if (offset > 0) {
        file << "alignas(4) constexpr unsigned char pixels[] =\n"
             << pixels << "    ;\n"
             << "static_assert(sizeof pixels == " << offset << " + 1);  // and the closing NUL\n\n";
    }
    file << compressed << "\n}  // namespace\n\n"
         << pictures.str() << "\n}  // namespace drivecalc::pictures\n";
    file.close();
    if (!file) {
        std::fprintf(stderr, "embed_grey: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
