// Autorun: the start program of the installation CD. Reads "Autorun.ini"
// beside the program (or in its folder "Autorun"), plays its sound once and
// shows the menu until the window is closed or an item ends it.
#include <QApplication>
#include <fstream>

#include "Autorun/autorun_window.h"
#include "qtui/qtpresenters.h"
#include "utils/process.h"

int main(int argc, char** argv)
{
    using namespace qvx::autorun;
    QApplication app(argc, argv);
    qvx::InstallQtPresenters();
    const std::string folder = ProgramFolder(QApplication::applicationFilePath().toStdString());
    const std::string iniPath = FindAutorunIni(folder);
    std::optional<qvx::ProfileFile> ini = iniPath.empty() ? std::nullopt : qvx::ProfileFile::load(iniPath);
    Menu menu(ini ? *ini : qvx::ProfileFile::parse(""), folder);
    // The sound plays when the file opens and a player is there, else not at all.
    const std::string& sound = menu.layout().sound;
    if (!sound.empty() && std::ifstream(sound) && !qvx::ProgramPath("aplay").empty())
        qvx::StartProgram("aplay", {"-q", sound});
    AutorunWindow window(std::move(menu));
    window.show();
    return app.exec();
}
