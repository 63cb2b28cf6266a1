// FormDesigner: the designer of the forms of a form library.
//
//   FormDesigner [LIBRARY] [-REGISTRY] [-AL] [-QVX] [-KTR] [-u<user>] [-P<path>] [Qt options]
//
// The suite starts it on a company's library with "-u<user> -KTR"; the print
// options start it with "-registry" on the form they registered.
#include <QApplication>

#include "FormDesigner/doc/app_choice.h"
#include "FormDesigner/doc/app_options.h"
#include "FormDesigner/doc/form_runtime.h"
#include "FormDesigner/doc/reg_key_tool.h"
#include "FormDesigner/window/main_window.h"
#include "FormDesigner/window/window_services.h"
#include "qtui/qtpresenters.h"

using namespace qvx::designer;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    qvx::InstallQtPresenters();

    std::vector<std::string> args;
    for (const QString& a : app.arguments().mid(1)) args.push_back(a.toStdString());
    const CommandLine line = ParseCommandLine(args);

    // Without the print runtime the designer does not start.
    RegisterRuntimeExports();
    FormRuntime runtime;
    if (!runtime.Bind()) return 1;

    CarryOverOlderSettings();
    const DesignerProfile profile = ReadProfile();
    const Libraries libraries = FindLibraries(line, profile, ChooseApplication);
    if (!libraries.start) return 1;

    MainWindow window(line, libraries, profile);
    const std::string library = !line.file.empty() ? line.file : line.libraryPath;
    if (!library.empty() && !window.openLibrary(library)) return 1;
    const int shown = RestorePlacement(&window);
    shown == kShowMaximized ? window.showMaximized() : shown == kShowMinimized ? window.showMinimized() : window.show();
    const int result = app.exec();
    SavePlacement(&window);
    runtime.Unbind();
    return result;
}
