// What the client's launch is measured against: a Qt window of the same size with one line of text.

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    QLabel window("Velmora");
    window.resize(1280, 800);
    window.show();
    return QApplication::exec();
}
