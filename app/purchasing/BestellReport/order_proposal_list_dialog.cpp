// The dialog "BestVorschlag" of the order proposal list: sort, basis,
// currency and the from-to selection of supplier groups, suppliers,
// article groups, articles, revenue groups and storage locations. The
// dialog stays open after a list that could not be printed.
#include "BestellLib/report_dialogs.h"
#include "BestellReport/goods_receipt_journal.h"
#include "BestellReport/order_proposal_list.h"
#include "BestellReport/report_support.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/module_instance.h"
#include "dlg/cdlg.h"
#include "ids/BestellLib.h"
#include "ids/BestellReport.h"
#include "utils/msgbox.h"
#include "wux/wux.h"

namespace {

namespace r = ids::BestellReport;
namespace b = ids::BestellLib;

// OK copies the controls into a new selection, prints from it and lets AnswerListResult decide
// whether the dialog closes. The lookup events work on selection_, which is separate from the
// selection that is printed.
class ProposalListDialog : public CDlg {
public:
    explicit ProposalListDialog(HWND mainWindow) : mainWindow_(mainWindow) { selection_.mainWindow = mainWindow; }

    int OnInitDialog() override
    {
        fill(r::itBvSortierung, {r::sSortLieferantennummer, r::sSortArtikelnummer});
        fill(r::itBvBasis, {r::sBasisMinimal, r::sBasisMelde, r::sBasisMaximal, r::sBasisAuftrag});
        // Without these fields there are no limits to choose, so the dialog ends with 0 and
        // Bestellvorschlag returns 0.
        if (!bestelllib::AddReportSelection(mainWindow_, m_hWnd, {b::BBLiefGrp, b::BBLiefNr, b::BBAGR, b::BBArtNr,
                                                                  b::BBErloesGruppe, b::BBLagerort})) {
            End(0);
            return 0;
        }
        return 0;
    }
    int OnOk() override
    {
        bestellreport::ProposalListSelection s;
        s.sort = int(ktutils::SelectedData(m_hWnd, r::itBvSortierung, 0));
        // The data of an entry is its position in the fill call, so the order of the basis texts
        // has to follow the values of ProposalBasis: the second entry gives ProposalBasis(1). The
        // sort depends on its order in the same way, 0 by supplier and 1 by article.
        s.basis = bestelllib::ProposalBasis(ktutils::SelectedData(m_hWnd, r::itBvBasis, 0));
        s.currency = int(ktutils::SelectedData(m_hWnd, bestelllib::kSelectionCurrency, -1));
        s.bounds = bestelllib::ReadReportBounds(mainWindow_, m_hWnd);
        const LONG result = bestellreport::PrintOrderProposal(mainWindow_, s);
        // Result 2 brings no message from AnswerListResult. Like 0 and 3 it leaves the dialog
        // open, so the user can change the entries and press OK again.
        if (bestellreport::AnswerListResult(mainWindow_, result)) End(1);
        return 1;
    }
    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        return BestRepSel(DLGEVENT_LOOKUP, p, reinterpret_cast<LPARAM>(&selection_));
    }

private:
    void fill(WORD item, std::initializer_list<UINT> texts)
    {
        LONG index = 0;
        for (UINT text : texts) ListAddString(item, bestellreport::Text(text).c_str(), index++);
        ktutils::SelectData(m_hWnd, item, 0);
    }

    HWND mainWindow_;
    bestelllib::ReportSelection selection_;
};

}  // namespace

LONG Bestellvorschlag(HWND mainWindow)
{
    using namespace bestellreport;
    if (!HasModuleRight(mainWindow, kPurchaseRights, kRightReports)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, r::sKeinRechtAuswertung);
        return 0;
    }
    ProposalListDialog dialog(mainWindow);
    if (!dialog.Open(mainWindow, Instance(), "BestVorschlag")) return 0;
    // Only End(1) after a printed list counts as success; each other way out gives 0.
    return dialog.Run() == 1 ? 1 : 0;
}
