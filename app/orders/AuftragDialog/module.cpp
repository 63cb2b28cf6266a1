// The exports of AuftragDialog that the host and the command map of Abf
// name: the module entry that opens the document window as the main view,
// the question before closing, the document commands and the download of
// the web shop's orders.
#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/instalment_dialog.h"
#include "KtUtils/entry.h"

namespace {

// Builds the list of names under which the host reaches this module's functions and registers it
// when the module's static objects are initialised. exports() starts from the entries for opening
// and closing the view and chains the rest onto them; the functions themselves live in auftragdlg.
// The library name is a named array because a string literal cannot be a template argument.
constexpr char kLibrary[] = "AuftragDialog";
using Entry = ktutils::Entry<kLibrary>;

LONG openWindow(HWND mainWindow) { return auftragdlg::OpenModule(mainWindow); }
LONG closeWindow(HWND mainWindow) { return auftragdlg::CloseModule(mainWindow); }
// Drops the LPARAM, which the question does not use. 0 means the document was not given up; 1
// means the main dialog has already been closed.
LONG queryEnd(HWND mainWindow, LPARAM) { return auftragdlg::QueryEndModule(mainWindow); }

qvx::ModuleExports exports()
{
    qvx::ModuleExports e = Entry::exportsWithView<openWindow, closeWindow>();
    // The strings are what callers look up, so renaming a C++ function is harmless but changing
    // its string breaks them. Commands such as DateiNeu take a command id and go through
    // handler(); functions with other parameters, such as DoTeilzahlungDlg, go through add().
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
        .add("DoTeilzahlungDlg", auftragdlg::DoTeilzahlungDlg)
        .add("PosZuschlagChangeValue", auftragdlg::PosZuschlagChangeValue)
        .handler("BearbeitenKopfdaten", auftragdlg::BearbeitenKopfdaten)
        .handler("BearbeitenKopfText", auftragdlg::BearbeitenKopfText)
        .handler("BearbeitenText", auftragdlg::BearbeitenText)
        .handler("BearbeitenDetail", auftragdlg::BearbeitenDetail)
        .handler("BearbeitenAktualisieren", auftragdlg::BearbeitenAktualisieren)
        .handler("BearbeitenDurchrechnen", auftragdlg::BearbeitenDurchrechnen)
        .handler("BearbeitenNumerieren", auftragdlg::BearbeitenNumerieren)
        .handler("OrderDownload", auftragdlg::OrderDownload);
    return e;
}

// Runs during static initialisation, before any window exists, so exports() may only collect
// function addresses and must not touch the window state.
const qvx::ModuleRegistration kRegistration(exports());

}  // namespace
