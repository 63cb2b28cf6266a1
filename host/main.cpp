// wuxmain: the host program of the suite. It opens the data folder (the
// first start creates it with the global database), opens the suite's
// application on its main window and runs it.
//
//   wuxmain [--data DIR] [--screenshot FILE [--show-dialog LIBRARY:NAME]] [Qt options]
//   wuxmain --help | --version
//
// --screenshot draws the main window after the start into a PNG file and
// ends; with --show-dialog it draws that dialog of that library instead,
// with empty values.
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FrankierCom/stamp.h"
#include "Ticket/shop_catalog.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/frame.h"
#include "host/startup.h"
#include "qtui/browse_view.h"
#include "qtui/dialog_view.h"
#include "qtui/host_dialogs_qt.h"
#include "qtui/host_window.h"
#include "qtui/print_output.h"
#include "qtui/qtpresenters.h"
#include "win/module.h"

namespace {

struct Options {
    std::string data;
    std::string screenshot;
    std::string dialog;  // LIBRARY:NAME
    std::string startLine;  // the system module's switches: /TL name /PW password /MA file
};

int usage(const char* why)
{
    std::fprintf(stderr, "wuxmain: %s\nAufruf: wuxmain [--data VERZEICHNIS] [--screenshot DATEI.png "
                         "[--show-dialog BIBLIOTHEK:NAME]]\n", why);
    return 2;
}

constexpr const char* kHelp =
    "Aufruf: wuxmain [--data VERZEICHNIS] [--screenshot DATEI.png [--show-dialog BIBLIOTHEK:NAME]]\n"
    "               [Qt-Optionen wie -platform offscreen]\n"
    "       wuxmain --help | --version\n"
    "\n"
    "Startet Kontora, Buchhaltung und Auftragsbearbeitung.\n"
    "\n"
    "  --data VERZEICHNIS     das Datenverzeichnis (sonst $KONTORA_DATA, sonst\n"
    "                         $XDG_DATA_HOME/kontora, normalerweise ~/.local/share/kontora);\n"
    "                         der erste Start legt es mit der globalen Datenbank an\n"
    "  --screenshot DATEI     zeichnet das Hauptfenster nach dem Start in eine PNG-Datei und endet\n"
    "  --show-dialog BIB:NAME zeichnet mit --screenshot den Dialog NAME der Bibliothek BIB\n"
    "  /TL NAME /MA DATEI     meldet NAME an und öffnet den Mandanten DATEI (die Anmeldung fragt\n"
    "                         nach dem Kennwort); /PW KENNWORT gibt es noch für alte Verknüpfungen,\n"
    "                         ist aber für andere Benutzer in der Prozessliste sichtbar\n"
    "  --help                 zeigt diese Hilfe\n"
    "  --version              zeigt die Version\n"
    "\n"
    "Umgebung:\n"
    "  KONTORA_DATA    das Datenverzeichnis\n"
    "  KONTORA_LOG     das Protokoll (sonst $XDG_STATE_HOME/kontora/kontora.log,\n"
    "                  normalerweise ~/.local/state/kontora/kontora.log)\n"
    "  KONTORA_CONFIG  die Einstellungen (sonst $XDG_CONFIG_HOME/kontora/settings.ini,\n"
    "                  normalerweise ~/.config/kontora/settings.ini)\n"
    "  QT_QPA_PLATFORM die Qt-Plattform; ohne Bildschirm: offscreen (nur mit --screenshot sinnvoll)\n";

// --help and --version answer before Qt starts, so they work without a
// display too; -1 when neither is given.
int answerInfoOption(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("wuxmain (Kontora) %s\n", KONTORA_VERSION);
            return 0;
        }
    }
    return -1;
}

bool envSet(const char* name)
{
    const char* v = std::getenv(name);
    return v && *v;
}

void tellNoDisplay(const std::string& why)
{
    std::fprintf(stderr,
                 "wuxmain: Es ist kein Bildschirm erreichbar (%s).\n"
                 "Kontora bitte in einer grafischen Sitzung starten. Ohne Bildschirm zeichnet\n"
                 "  QT_QPA_PLATFORM=offscreen wuxmain --screenshot DATEI.png\n"
                 "das Hauptfenster in eine Datei.\n",
                 why.c_str());
}

// Qt ends the program when its platform cannot start (a display that is set
// but cannot be reached); while the application starts, that end says so in
// German and leaves with 1 instead of aborting.
void onQtStartMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (envSet(name)) {
            tellNoDisplay(std::string(name) + "=" + std::getenv(name) + " antwortet nicht");
            std::_Exit(1);
        }
    tellNoDisplay("die Qt-Plattform kann nicht starten");
    std::_Exit(1);
}

// Qt aborts when it finds no display; without one and without a platform
// chosen (QT_QPA_PLATFORM, -platform) the start says so in German instead.
bool displayAvailable(int argc, char** argv)
{
    if (envSet("QT_QPA_PLATFORM") || envSet("DISPLAY") || envSet("WAYLAND_DISPLAY")) return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return true;
    tellNoDisplay("weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt");
    return false;
}

// Reads the options Qt left over; false (with a message) for a bad one.
bool readOptions(const QStringList& args, Options& o, std::string& error)
{
    for (int i = 1; i < args.size(); ++i) {
        std::string a = args[i].toStdString();
        if (a == "/TL" || a == "/PW" || a == "/MA") {
            // The system module parses the line; a file name keeps its blanks in quotes.
            const std::string value = i + 1 < args.size() ? args[++i].toStdString() : "";
            o.startLine += a + (a == "/MA" ? " \"" + value + "\" " : " " + value + " ");
            continue;
        }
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
    if (int info = answerInfoOption(argc, argv); info >= 0) return info;
    if (!displayAvailable(argc, argv)) return 1;
    QtMessageHandler qtMessages = qInstallMessageHandler(onQtStartMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtMessages);
    qvx::InstallQtGermanTranslations();
    Options opt;
    std::string error;
    if (!readOptions(QApplication::arguments(), opt, error)) return usage(error.c_str());
    bool picture = !opt.screenshot.empty();

    qvx::HostFrame frame;
    frame.app_folder = QApplication::applicationDirPath().toStdString();
    // A start with a picture shows no boxes: a problem goes to the error
    // output only (the headless answers decline the offer of a restore).
    if (!picture) qvx::InstallQtPresenters();
    qvx::InstanceLock lock;
    qvx::DataFolderResult data = qvx::StartDataFolder(frame, opt.data.empty() ? qvx::DefaultDataFolder() : opt.data,
                                                      lock);
    if (!data.ok) {
        qvx::RemoveQtPresenters();
        return fail(true, data.error);
    }

    // The online-services ticket the modules reach from their windows.
    ticket::Ticket siteTicket;
    ticket::LoadSavedTicket(siteTicket);
    ticket::TicketServices onlineServices(siteTicket);
    ktutils::SetHostOnlineServices(frame.window(), &onlineServices);

    qvx::InstallQtHostDialogs();
    // A picture waits for nobody: message boxes and dialogs of the start (the
    // login, the first-start wizard) are answered headless, and a single
    // dialog is drawn without starting at all.
    if (!picture) {
        qvx::InstallQtPresenters();
        qvx::InstallQtDialogPresenter();
        qvx::InstallQtBrowsePresenter();
    }
    qvx::InstallListPrint();
    qvx::InstallQtFormOutput();
    // Forms with a postage imprint reach the franking component.
    qvx::forms::SetFrankingFactory(qvx::frankiercom::CreateStamp);
    // The imprint's lettering font comes with the franking service; placed
    // beside the program it is used by this program only.
    const QString frankingFont = QCoreApplication::applicationDirPath() + "/FRANKIERCOM.TTF";
    if (QFile::exists(frankingFont)) QFontDatabase::addApplicationFont(frankingFont);
    // A picture alone shows the main window before anyone logs in: the
    // system module's start-up (login, first-start wizard) needs a person, or
    // a start line with participant, password and company.
    const bool startModules = !picture || !opt.startLine.empty();
    if (opt.dialog.empty() && !(startModules ? frame.start(data.firstStart, opt.startLine) : frame.openMain() != nullptr))
        return fail(true, "Der Start wurde abgebrochen.");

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
    ktutils::SetHostOnlineServices(frame.window(), nullptr);
    dbExit(frame.window());
    return result;
}
