// What the client's launch is measured against: a Qt window of the client's first size with one line of text. In the
// browser it fills the page, as the client's window does there.

#include <QApplication>
#include <QLabel>
#include <QScreen>

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    QLabel window("Velmora");
#ifdef Q_OS_WASM
    window.showFullScreen();
#else
    // The client's stage, which its window keeps within the screen.
    window.resize(QSize(1280, 800).boundedTo(window.screen()->availableSize()));
    window.show();
#endif
    return QApplication::exec();
}
