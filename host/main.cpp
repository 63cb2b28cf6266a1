// wuxmain: the host program of the suite. It opens the data folder (the
// first start creates it with the global database), opens the suite's
// application on its main window and runs it.
//
//   wuxmain [--data DIR] [--screenshot FILE] [Qt options]
//
// --screenshot draws the main window after the start into a PNG file and
// ends.
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>

#include <cstdio>
#include <string>

#include "db/db.h"
#include "host/frame.h"
#include "host/startup.h"
#include "qtui/host_dialogs_qt.h"
#include "qtui/host_window.h"
#include "qtui/qtpresenters.h"

namespace {

struct Options {
    std::string data;
    std::string screenshot;
};

int usage(const char* why)
{
    std::fprintf(stderr, "wuxmain: %s\nAufruf: wuxmain [--data VERZEICHNIS] [--screenshot DATEI.png]\n", why);
    return 2;
}

// Reads the options Qt left over; false (with a message) for a bad one.
bool readOptions(const QStringList& args, Options& o, std::string& error)
{
    for (int i = 1; i < args.size(); ++i) {
        std::string a = args[i].toStdString();
        std::string* target = a == "--data" ? &o.data
                              : a == "--screenshot" ? &o.screenshot
                                                    : nullptr;
        if (!target) {
            error = "unbekannte Option " + a;
            return false;
        }
        if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
            error = "zu " + a + " fehlt der Wert";
            return false;
        }
        *target = args[++i].toStdString();
    }
    return true;
}

int fail(bool quiet, const std::string& message)
{
    std::fprintf(stderr, "wuxmain: %s\n", message.c_str());
    if (!quiet) QMessageBox::critical(nullptr, QStringLiteral("Kontora"), QString::fromStdString(message));
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Options opt;
    std::string error;
    if (!readOptions(QApplication::arguments(), opt, error)) return usage(error.c_str());
    bool picture = !opt.screenshot.empty();

    qvx::HostFrame frame;
    frame.app_folder = QApplication::applicationDirPath().toStdString();
    qvx::DataFolderResult data = qvx::OpenDataFolder(frame, opt.data.empty() ? qvx::DefaultDataFolder() : opt.data);
    if (!data.ok) return fail(picture, data.error);

    qvx::InstallQtPresenters();
    qvx::InstallQtHostDialogs();
    if (!frame.start(data.firstStart)) return fail(true, "Der Start wurde abgebrochen.");

    int result = 0;
    {
        qvx::QtHostWindow window(frame);
        window.show();
        window.refresh();
        if (picture) {
            QApplication::processEvents();
            QImage image = window.grab().toImage();
            if (image.isNull() || !image.save(QString::fromStdString(opt.screenshot), "PNG"))
                result = fail(true, "Das Bild " + opt.screenshot + " kann nicht geschrieben werden.");
        } else {
            result = QApplication::exec();
        }
        frame.closeAll();
    }
    qvx::RemoveQtHostDialogs();
    qvx::RemoveQtPresenters();
    dbExit(frame.window());
    return result;
}
