// Draws the main menu's pictures into a folder, as the build does before it compiles them
// into the tool's resources, in the files and the layout MainMenuArt names.
//
//     make_pictures FOLDER
//
// Runs on any display, the offscreen one included; the letters take the tool's own faces.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <cstdio>

#include "AppFonts.h"
#include "MainMenuArt.h"

using vt::gui::MainMenuArt;

namespace {

bool save(const QImage& picture, const QString& path) {
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const qsizetype rowBytes = qsizetype(pixels.width()) * 4;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const char*>(pixels.constScanLine(y));
        if (file.write(row, rowBytes) != rowBytes) return false;
    }
    return file.flush();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures FOLDER\n");
        return 2;
    }
    QApplication app(argc, argv);
    if (!vt::gui::AppFonts::install())
        std::fprintf(stderr,
                     "make_pictures: the tool's faces are missing; the letters take "
                     "the machine's fallback face\n");
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    bool ok = save(MainMenuArt::background(), folder + MainMenuArt::backgroundFile());
    for (const auto& button : MainMenuArt::kButtons)
        ok = save(MainMenuArt::buttonPicture(QString::fromLatin1(button.label)),
                  folder + MainMenuArt::buttonFile(button.number)) &&
             ok;
    ok = save(MainMenuArt::icon(), folder + MainMenuArt::iconFile()) && ok;
    if (!ok) {
        std::fprintf(stderr, "make_pictures: could not write the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
