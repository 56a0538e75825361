// The start-up benchmark's baseline: the least a Qt program does to put a window of the main
// menu's size on the screen. It ends on SIGTERM, as any program does.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(576, 351);
    window.show();
    return QApplication::exec();
}
