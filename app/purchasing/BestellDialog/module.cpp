// The exports of BestellDialog that the host and the command map of Zudi
// (module 13) name: the module entry that opens the purchasing document
// window as the main view, the question before closing, and the commands
// of the window.
#include "BestellDialog/doc_window.h"
#include "KtUtils/entry.h"

namespace {

constexpr char kLibrary[] = "BestellDialog";
using Entry = ktutils::Entry<kLibrary>;

LONG openWindow(HWND mainWindow) { return bestelldlg::OpenModule(mainWindow); }
LONG closeWindow(HWND mainWindow) { return bestelldlg::CloseModule(mainWindow); }
LONG queryEnd(HWND mainWindow, LPARAM) { return bestelldlg::QueryEndModule(mainWindow); }

qvx::ModuleExports exports()
{
    namespace b = bestelldlg;
    qvx::ModuleExports e = Entry::exportsWithView<openWindow, closeWindow>();
    e.add("ModuleQueryEnd", queryEnd)
        .handler("DateiNeu", b::DateiNeu)
        .handler("DateiLaden", b::DateiLaden)
        .handler("DateiSpeichern", b::DateiSpeichern)
        .handler("DateiDrucken", b::DateiDrucken)
        .handler("DateiLoeschen", b::DateiLoeschen)
        .handler("Clipboard", b::Clipboard)
        .handler("BearbeitenLoeschen", b::BearbeitenLoeschen)
        .handler("BearbeitenAllesMarkieren", b::BearbeitenAllesMarkieren)
        .handler("BearbeitenEinfuegen", b::BearbeitenEinfuegen)
        .handler("BearbeitenKopfdaten", b::BearbeitenKopfdaten)
        .handler("BearbeitenNotiz", b::BearbeitenNotiz)
        .handler("BearbeitenText", b::BearbeitenText)
        .handler("BearbeitenDetails", b::BearbeitenDetails)
        .handler("BearbeitenDurchrechnen", b::BearbeitenDurchrechnen)
        .handler("BearbeitenNumerieren", b::BearbeitenNumerieren)
        .handler("InventurMainDlg", b::InventurMainDlg)
        .handler("DeleteBew", b::DeleteBew)
        .handler("CheckBest", b::CheckBest);
    return e;
}

const qvx::ModuleRegistration kRegistration(exports());

}  // namespace
