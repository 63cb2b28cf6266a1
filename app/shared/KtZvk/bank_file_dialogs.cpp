// The bank-file and ASCII parameter dialogs.
#include "KtZvk/bank_file_dialogs.h"

#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/fields.h"
#include "KtZvk/module_instance.h"
#include "dlg/cdlg.h"
#include "ids/KtZvk.h"
#include "utils/date.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace ktzvk {

namespace z = ids::KtZvk;

namespace {

constexpr LONG kSwitzerland = 41;

std::string itemText(CDlg& dialog, WORD item)
{
    char text[260] = {};
    dialog.GetItemValue(item, QVT_TEXT, text, sizeof text);
    return text;
}

// Lets the user choose the file of the item (empty: the default first);
// the item keeps its name when the user cancels.
int chooseFile(CDlg& dialog, HWND owner, WORD item, const std::string& fallback, const std::string& title,
               const std::string& filter)
{
    std::string name = itemText(dialog, item);
    if (name.empty()) name = fallback;
    const int chosen = DlgOpenFile(owner, title.c_str(), filter.c_str(), name, DOF_SAVE);
    if (chosen) dialog.SetItemValue(item, QVT_TEXT, name.c_str());
    return chosen;
}

class DdtaInfoDlg : public CDlg {
public:
    DdtaInfoDlg(HWND window, const BankdateiTexte& texts) : window_(window), texts_(texts) {}

    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID != z::DTA_Datei) return 0;
        const std::string filter = texts_.dateiFilter + "|*.|" + Text(z::sAlleDateien);
        chooseFile(*this, m_hWnd, z::DTA_Datei, texts_.defaultDatei, texts_.auftragName, filter);
        return 1;
    }
    // A proposed name that ends where the id's first three letters follow
    // ("DTALSV.") gets them when the id is typed, so that it is the name the
    // run proposes.
    int OnExit(tagDLGEVENTPARAMS* p) override
    {
        const std::string& stem = texts_.defaultDatei;
        if (!p || p->nItemID != z::DTA_ID || stem.empty() || stem.back() != '.') return 0;
        const std::string name = itemText(*this, z::DTA_Datei);
        if (name.size() < stem.size() || name.compare(name.size() - stem.size(), stem.size(), stem) != 0) return 0;
        SetItemValue(z::DTA_Datei, QVT_TEXT, (name + Utf8Teil(itemText(*this, z::DTA_ID), 0, 3)).c_str());
        return 0;
    }
    int OnOk() override
    {
        if (KtGetLand(window_) != kSwitzerland || !itemText(*this, z::DTA_ID).empty()) return 0;
        DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, z::sIdentifikationFehlt);
        DlgItemSetFocus(m_hWnd, z::DTA_ID);
        return 1;
    }

private:
    HWND window_;
    const BankdateiTexte& texts_;
};

class AsciiInfoDlg : public CDlg {
public:
    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID != z::ASCII_Datei) return 0;
        chooseFile(*this, m_hWnd, z::ASCII_Datei, kAsciiDatei, Text(z::sAsciiDatei), Text(z::sAsciiFilter));
        return 1;
    }
};

// Runs the dialog on the record with the file item preset when empty; the
// items go back into the record whatever the answer.
int runOnRecord(CDlg& dialog, tagWUXRECORD* record, WORD fileItem, const std::string& fallback)
{
    dialog.SetRecord(record);
    if (itemText(dialog, fileItem).empty()) dialog.SetItemValue(fileItem, QVT_TEXT, fallback.c_str());
    const int result = dialog.Run();
    dialog.GetRecord(record);
    return result;
}

}  // namespace

int DoDDTAInfo(HWND window, const BankdateiTexte& texts, tagWUXRECORD* record)
{
    if (!record) return 0;
    DdtaInfoDlg dialog(window, texts);
    if (!dialog.Open(window, Instance(), "ExecDDTA")) return 0;
    DlgSetCaption(dialog.GetSafeHwnd(), texts.auftragName.c_str());
    dialog.SetItemFormat(z::DTA_ID, texts.idFormat.c_str());
    dialog.SetItemValue(z::itDtaIdText, QVT_TEXT, texts.idBezeichnung.c_str());
    tagKDATE tomorrow{};
    GetCurDate(&tomorrow);
    JulianToDate(&tomorrow, DateToJulian(&tomorrow) + 1);
    SetFieldValue(record, z::DTA_Datum, &tomorrow);
    return runOnRecord(dialog, record, z::DTA_Datei, texts.defaultDatei);
}

int DoASCIIInfo(HWND window, tagWUXRECORD* record)
{
    if (!record) return 0;
    AsciiInfoDlg dialog;
    if (!dialog.Open(window, Instance(), "ExecASCII")) return 0;
    return runOnRecord(dialog, record, z::ASCII_Datei, kAsciiDatei);
}

}  // namespace ktzvk
