// wuxmain: the host program of the suite. It opens the data folder (the
// first start creates it with the global database), opens the suite's
// application on its main window and runs it.
//
//   wuxmain [--data DIR] [--screenshot FILE [--show-dialog LIBRARY:NAME]] [Qt options]
//
// --screenshot draws the main window after the start into a PNG file and
// ends; with --show-dialog it draws that dialog of that library instead,
// with empty values.
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>

#include <cstdio>
#include <string>

#include "db/db.h"
#include "dlg/dlg.h"
#include "host/frame.h"
#include "host/startup.h"
#include "qtui/browse_view.h"
#include "qtui/dialog_view.h"
#include "qtui/host_dialogs_qt.h"
#include "qtui/host_window.h"
#include "qtui/qtpresenters.h"
#include "win/module.h"

namespace {

struct Options {
    std::string data;
    std::string screenshot;
    std::string dialog;  // LIBRARY:NAME
};

int usage(const char* why)
{
    std::fprintf(stderr, "wuxmain: %s\nAufruf: wuxmain [--data VERZEICHNIS] [--screenshot DATEI.png "
                         "[--show-dialog BIBLIOTHEK:NAME]]\n", why);
    return 2;
}

// Reads the options Qt left over; false (with a message) for a bad one.
bool readOptions(const QStringList& args, Options& o, std::string& error)
{
    for (int i = 1; i < args.size(); ++i) {
        std::string a = args[i].toStdString();
        std::string* target = a == "--data" ? &o.data
                              : a == "--screenshot" ? &o.screenshot
                              : a == "--show-dialog" ? &o.dialog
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
    if (!o.dialog.empty() && o.screenshot.empty()) {
        error = "--show-dialog nur zusammen mit --screenshot";
        return false;
    }
    return true;
}

int fail(bool quiet, const std::string& message)
{
    std::fprintf(stderr, "wuxmain: %s\n", message.c_str());
    if (!quiet) QMessageBox::critical(nullptr, QStringLiteral("Kontora"), QString::fromStdString(message));
    return 1;
}

// Draws dialog NAME of LIBRARY (a number for a numbered template) with
// empty values into the file.
int showDialog(qvx::HostFrame& frame, const std::string& spec, const std::string& file)
{
    auto colon = spec.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == spec.size())
        return fail(true, "--show-dialog erwartet BIBLIOTHEK:NAME, nicht \"" + spec + "\"");
    std::string library = spec.substr(0, colon);
    std::string name = spec.substr(colon + 1);
    HINSTANCE instance = ModuleFind(library);
    if (!instance) return fail(true, "Die Bibliothek " + library + " ist nicht vorhanden.");
    std::string error;
    if (qvx::RenderLibraryDialogToPng(frame.window(), instance, name, file, &error)) return 0;
    return fail(true, "Der Dialog " + name + " von " + library + " kann nicht gezeichnet werden: " + error + ".");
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
    qvx::InstallQtDialogPresenter();
    qvx::InstallQtBrowsePresenter();
    qvx::InstallListPrint();
    if (!frame.start(data.firstStart)) return fail(true, "Der Start wurde abgebrochen.");

    int result = 0;
    if (!opt.dialog.empty()) {
        result = showDialog(frame, opt.dialog, opt.screenshot);
    } else {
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
    qvx::RemoveQtDialogPresenter();
    qvx::RemoveQtHostDialogs();
    qvx::RemoveQtPresenters();
    dbExit(frame.window());
    return result;
}
