// The dialog "Export": the kind of master data (person accounts with their
// four kinds, articles, postcodes, banks) and the way out ("Ok" to a file,
// "Zwischenablage" to the clipboard). The dialog ends after an export that
// wrote everything and stays open otherwise.
#include "KtApi/export/exports.h"
#include "KtApi/export/master_data_export.h"
#include "KtApi/module_instance.h"
#include "KtUtils/company_dialog.h"
#include "dlg/cdlg.h"
#include "ids/KtApi.h"
#include "utils/values.h"

namespace ktapi {

namespace a = ids::KtApi;

namespace {

constexpr WORD kPersonKinds[] = {a::itExpKunden, a::itExpLieferanten, a::itExpMitarbeiter, a::itExpAdressen};
constexpr WORD kKindButtons[] = {a::itExpPersonen, a::itExpArtikel, a::itExpPlz, a::itExpBanken};

class CExportDlg : public CDlg {
public:
    explicit CExportDlg(HWND mainWindow) : main_(mainWindow) {}

    int OnInitDialog() override
    {
        const LONG on = 1;
        SetItemValue(a::itExpPersonen, QVT_LONG, &on);
        followKind();
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (!p) return 0;
        for (WORD item : kKindButtons)
            if (p->nItemID == item) {
                followKind();
                return 0;
            }
        if (p->nItemID != a::itExpOk && p->nItemID != a::itExpZwischenablage) return 0;
        if (ExportMasterData(main_, m_hWnd, choice(), p->nItemID == a::itExpOk)) End(1);
        return 1;
    }

private:
    // The kinds of person account are offered, and all taken, only while
    // person accounts are chosen.
    void followKind()
    {
        const bool persons = on(a::itExpPersonen);
        for (WORD item : kPersonKinds) {
            CheckButton(item, persons);
            EnableItem(item, persons);
        }
    }

    MasterChoice choice()
    {
        MasterChoice c;
        c.customers = on(a::itExpKunden);
        c.suppliers = on(a::itExpLieferanten);
        c.employees = on(a::itExpMitarbeiter);
        c.addresses = on(a::itExpAdressen);
        c.articles = on(a::itExpArtikel);
        c.postcodes = on(a::itExpPlz);
        c.banks = on(a::itExpBanken);
        return c;
    }

    bool on(WORD item) { return ktutils::IsChecked(m_hWnd, item); }

    HWND main_;
};

}  // namespace

}  // namespace ktapi

LONG RunExport(HWND mainWindow)
{
    ktapi::CExportDlg dialog(mainWindow);
    if (!dialog.Open(mainWindow, ktapi::Instance(), "Export")) return 0;
    dialog.Run();
    return 1;
}
