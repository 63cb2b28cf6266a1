/*
 * Proposes a first voucher number, lets the user change it in a dialog, and then numbers the rows
 * not taken over in sequence. KabuRenumber fills the dialog from RenumberVorschlag and only after
 * OK hands the confirmed text to RenumberZeilen, which changes the caller's rows in memory;
 * nothing here stores them.
 */
#include "KasseLib/renumbering.h"

#include "KasseLib/module_instance.h"
#include "dlg/cdlg.h"
#include "ids/KasseLib.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace s = ids::KasseLib;

namespace kasse {

std::string RenumberVorschlag(const std::vector<KassenZeile>& zeilen)
{
    std::string nummer = "0";
    // Searching from the end finds the last numbered row taken over: if that is "17", the proposal
    // is "18", even when open rows follow it.
    for (auto it = zeilen.rbegin(); it != zeilen.rend(); ++it) {
        if (it->verarb == kUebernommen && !it->belegNr.empty()) {
            nummer = it->belegNr;
            break;
        }
    }
    IncrementString(nummer, 1);
    return nummer;
}

std::vector<std::size_t> RenumberZeilen(std::vector<KassenZeile>& zeilen, std::string erste)
{
    std::vector<std::size_t> geaendert;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        KassenZeile& z = zeilen[i];
        if (z.verarb == kUebernommen || z.belegNr.empty()) continue;
        // A skipped row uses up no number: starting from "5", an open, a taken-over and another
        // open row end up with "5", their old number and "6".
        z.belegNr = erste;
        if (z.verarb == kGebucht) z.verarb = kGeaendert;
        geaendert.push_back(i);
        IncrementString(erste, 1);
    }
    return geaendert;
}

}  // namespace kasse

using namespace kasse;

LONG KabuRenumber(HWND mainWindow, std::vector<KassenZeile>* zeilen, std::vector<std::size_t>* geaendert)
{
    if (!zeilen) return 0;
    qvx::RecordPtr wert(CreateRecord(mainWindow, Instance(), "$tKbReNum"));
    CDlg dialog;
    if (!wert || !dialog.Open(mainWindow, Instance(), "DlgReNum")) return 0;
    SetFieldValue(wert.get(), s::tDlgRenumberBelegNr, RenumberVorschlag(*zeilen).c_str());
    dialog.SetRecord(wert.get());
    const int code = dialog.Run();
    if (code != IDOK) return 0;
    dialog.GetRecord(wert.get());
    MouseWait();
    const std::vector<std::size_t> changed =
        RenumberZeilen(*zeilen, qvx::TextField(wert.get(), s::tDlgRenumberBelegNr));
    MouseNormal();
    if (geaendert) *geaendert = changed;
    return code;
}
