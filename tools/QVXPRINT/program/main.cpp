// QVXPRINT: prints a page file when started with the print-to command line
// "/pt <file> <printer> <driver> <port>"; any other start does nothing. The
// printer is found by its name (driver and port are the printing system's
// business); an unknown printer prints nothing. No window, no message.
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>

#include "QVXPRINT/page_printer.h"
#include "QVXPRINT/qt_page_device.h"

int main(int argc, char** argv)
{
    using namespace qvx::qvxprint;
    const std::optional<PrintTo> request = ParsePrintTo(std::vector<std::string>(argv + 1, argv + argc));
    if (!request) return 0;
    QGuiApplication app(argc, argv);  // fonts for the text items
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(request->printer));
    if (info.isNull()) return 0;
    QPrinter printer(info, QPrinter::HighResolution);
    QtPageDevice device(printer);
    PrintPageFile(request->file, device);
    return 0;
}
