// LegacyConverter: converts a company, or the shared tables, of the older
// Btrieve-based product generation.
//
//   LegacyConverter [/NoForms] [Qt options]
//
// It needs a Btrieve client installed and named in the setting
// "LegacyConverter\BtrieveEngine"; without one it says so and ends.
#include <QApplication>
#include <QCoreApplication>

#include <string>
#include <vector>

#include "LegacyConverter/main_dialog.h"
#include "qtui/qtpresenters.h"
#include "win/host.h"
#include "win/window.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    qvx::InstallQtPresenters();
    std::vector<std::string> args;
    for (const QString& a : app.arguments().mid(1))
        args.push_back(a.toStdString());
    legacy::ConverterStart start;
    start.moduleDir = QCoreApplication::applicationDirPath().toStdString();
    start.formsAvailable = !legacy::NoFormsSwitch(args);
    HeadlessHost host;
    host.app_folder = start.moduleDir;
    HWND main = CreateWindowHandle(nullptr, nullptr, "LegacyConverter");
    SetWindowHost(main, &host);
    bool ran = legacy::RunConverterDialog(main, host, start);
    DestroyWindow(main);
    return ran ? 0 : 1;
}
