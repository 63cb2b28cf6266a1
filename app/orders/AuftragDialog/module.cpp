// The exports of AuftragDialog that the host and the command map of Abf
// name: the module entry that opens the document window as the main view,
// the question before closing, and the document commands. Commands of
// parts still to come say so.
#include "AuftragDialog/doc_window.h"
#include "KtUtils/entry.h"
#include "KtUtils/pending.h"

namespace {

constexpr char kLibrary[] = "AuftragDialog";
using Entry = ktutils::Entry<kLibrary>;

LONG openWindow(HWND mainWindow) { return auftragdlg::OpenModule(mainWindow); }
LONG closeWindow(HWND mainWindow) { return auftragdlg::CloseModule(mainWindow); }
LONG queryEnd(HWND mainWindow, LPARAM) { return auftragdlg::QueryEndModule(mainWindow); }
LONG pending(UINT id) { return KtNotIncluded(Entry::window(), id); }

qvx::ModuleExports exports()
{
    qvx::ModuleExports e = Entry::exportsWithView<openWindow, closeWindow>();
    e.add("ModuleQueryEnd", queryEnd)
        .handler("DateiNeu", auftragdlg::DateiNeu)
        .handler("DateiLoeschen", auftragdlg::DateiLoeschen)
        .handler("DateiDrucken", auftragdlg::DateiDrucken)
        .handler("DateiLaden", auftragdlg::DateiLaden)
        .handler("DateiErzeugen", auftragdlg::DateiErzeugen)
        .handler("DateiAbleiten", auftragdlg::DateiAbleiten)
        .handler("Delete", auftragdlg::Delete)
        .handler("CheckAbf", auftragdlg::CheckAbf)
        .handler("DoSammelrechnung", auftragdlg::DoSammelrechnung)
        .handler("ErfOpt", auftragdlg::ErfOpt)
        .handler("DateiSpeichern", auftragdlg::DateiSpeichern)
        .handler("Clipboard", auftragdlg::Clipboard)
        .handler("BearbeitenLoeschen", auftragdlg::BearbeitenLoeschen)
        .handler("BearbeitenAllesMarkieren", auftragdlg::BearbeitenAllesMarkieren)
        .handler("BearbeitenEinfuegen", auftragdlg::BearbeitenEinfuegen)
        .handler("BearbeitenAltNormPos", auftragdlg::BearbeitenAltNormPos)
        .handler("StueckListeAufloesen", auftragdlg::StueckListeAufloesen)
        .add("BearbeitenAltNormPosEx", auftragdlg::BearbeitenAltNormPosEx)
        .add("ForcedRecalc", auftragdlg::ForcedRecalc)
        .handler("BearbeitenKopfdaten", auftragdlg::BearbeitenKopfdaten)
        .handler("BearbeitenKopfText", auftragdlg::BearbeitenKopfText)
        .handler("BearbeitenText", auftragdlg::BearbeitenText)
        .handler("BearbeitenDetail", auftragdlg::BearbeitenDetail)
        .handler("BearbeitenAktualisieren", auftragdlg::BearbeitenAktualisieren)
        .handler("BearbeitenDurchrechnen", auftragdlg::BearbeitenDurchrechnen)
        .handler("BearbeitenNumerieren", auftragdlg::BearbeitenNumerieren);
    e.placeholder("OrderDownload", pending);
    return e;
}

const qvx::ModuleRegistration kRegistration(exports());

}  // namespace
