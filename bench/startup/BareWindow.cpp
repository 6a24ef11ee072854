// The floor of the start-up benchmark: a Qt Widgets program that shows one
// window sized to a line of text and waits. The text matters: measuring the
// first one loads the system's fonts, which any window with text pays for.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Ventana"));
    window.adjustSize();
    window.show();
    return QApplication::exec();
}
