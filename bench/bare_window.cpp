// The plain side of bench_start_bench: a bare Qt main window of the suite's
// main window size, drawn and saved as a PNG, the least a Qt program with a
// window and a picture of it does. Usage: bench_bare_window FILE.png
#include <QApplication>
#include <QImage>
#include <QMainWindow>

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1240, 760);
    window.show();
    QApplication::processEvents();
    const QImage image = window.grab().toImage();
    return !image.isNull() && image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
