// Start-up program until the main window exists: creates or opens the data
// folder and says what it found.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    fs::path data;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) data = argv[++i];
    }
    if (data.empty()) {
        if (const char* env = std::getenv("KONTORA_DATA")) data = env;
        else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) data = fs::path(xdg) / "kontora";
        else if (const char* home = std::getenv("HOME")) data = fs::path(home) / ".local/share/kontora";
        else data = "kontora-daten";
    }
    std::error_code ec;
    bool existed = fs::exists(data, ec);
    if (!existed && !fs::create_directories(data, ec)) {
        std::cerr << "Datenverzeichnis " << data << " kann nicht angelegt werden: " << ec.message() << "\n";
        return 1;
    }
    std::cout << (existed ? "Datenverzeichnis geöffnet: " : "Datenverzeichnis angelegt: ") << data.string() << "\n";
    int companies = 0;
    bool global = false;
    for (auto& e : fs::directory_iterator(data, ec)) {
        auto ext = e.path().extension().string();
        if (ext == ".ktr" || ext == ".KTR") ++companies;
        if (e.path().filename() == "Global.qvx") global = true;
    }
    std::cout << "Globale Datenbank: " << (global ? "vorhanden" : "fehlt") << "\n"
              << "Mandanten: " << companies << "\n";
    return 0;
}
