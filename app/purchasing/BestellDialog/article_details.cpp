// The article details of a purchasing position: page "ArtDetail" edits the
// article data of the position, page "PreisDetail" compares the purchase
// conditions of the article's suppliers; the toolbar opens the long text.
// The dialog works on the position's work record; the window takes it back
// into the row after OK.
#include <string>
#include <vector>

#include "BestellDialog/doc_window.h"
#include "BestellDialog/header_dialog.h"
#include "BestellLib/purchase_records.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/BestellDialog.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace bestelldlg {

namespace k = ids::KtrWin;
namespace s = ids::BestellDialog;
using qvx::LongField;
using qvx::TextField;

namespace {

constexpr WORD kCmdLongText = 2054;
constexpr int kArticlePage = 0, kPricePage = 1;
constexpr WORD kSupplierFields[] = {k::ArtLiefBestellNr, k::ArtLiefEKPreis, k::ArtLiefRabatt, k::ArtBestellMinimum,
                                    k::ArtEKDatum};

struct DetailsCtx {
    HWND mainWindow = nullptr;
    HWND frame = nullptr;
    tagWUXRECORD* work = nullptr;
    qvx::RecordPtr suppliers;         // *ArtLief rows of the article, when the choice was built
    std::vector<std::string> choice;  // the supplier numbers listed
    std::string article, supplier;    // what the choice was built for
    LONG type = 0;
};

DetailsCtx* running = nullptr;

HWND page(const DetailsCtx& c, int index) { return DlgMultiGetDlg(c.frame, index); }

// Lists the article's suppliers by number and selects the document's.
void buildChoice(DetailsCtx& c, const std::string& article, const std::string& supplier)
{
    HWND p = page(c, kPricePage);
    c.suppliers.reset(dbCreateOpenRecord(c.mainWindow, nullptr, "*ArtLief", ktutils::kOpenRead));
    c.choice.clear();
    DlgListClear(p, s::itPreisLieferant);
    if (c.suppliers) {
        tagWUXRECORD* r = c.suppliers.get();
        ClearRecord(r);
        SetFieldValue(r, k::ArtLiefArtNr, article.c_str());
        for (BOOL on = dbFindGreaterEq(r, k::ArtLiefArtLief); on && TextField(r, k::ArtLiefArtNr) == article;
             on = dbGetNext(r, k::ArtLiefArtLief))
            c.choice.push_back(TextField(r, k::ArtLiefLiefNr));
    }
    int selected = -1;
    for (std::size_t i = 0; i < c.choice.size(); ++i) {
        DlgListAddString(p, s::itPreisLieferant, c.choice[i].c_str(), LONG(i));
        if (c.choice[i] == supplier) selected = int(i);
    }
    DlgListSetCurIndex(p, s::itPreisLieferant, selected);
    c.article = article;
    c.supplier = supplier;
}

// The conditions of the supplier selected (the first without a selection).
void showConditions(DetailsCtx& c)
{
    if (c.type == bestelllib::pos_type::kManuell) return;
    const std::string article = TextField(c.work, k::BestPosArtNr);
    const std::string supplier = TextField(DocRec(), k::BestDocLiefNr);
    // The choice is built anew only for another article and supplier.
    if (article != c.article && supplier != c.supplier) buildChoice(c, article, supplier);
    if (article != c.article || supplier != c.supplier || !c.suppliers || c.choice.empty()) return;
    const int index = DlgListGetCurIndex(page(c, kPricePage), s::itPreisLieferant);
    tagWUXRECORD* r = c.suppliers.get();
    SetFieldValue(r, k::ArtLiefArtNr, article.c_str());
    SetFieldValue(r, k::ArtLiefLiefNr, c.choice[index >= 0 ? std::size_t(index) : 0].c_str());
    if (dbFind(r, k::ArtLiefArtLief)) DlgMultiSetRecord(c.frame, kPricePage, r);
}

void editLongText(DetailsCtx& c)
{
    const std::string title = Text(s::sLangtextZu) + TextField(c.work, k::BestPosArtNr);
    EditDocText(c.work, k::BestPosText, title.c_str());
}

int onDetailsEvent(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    if (!running || !p || event != DLGEVENT_CLICK) return 0;
    if (p->nItemID == kCmdLongText) {
        editLongText(*running);
        return 1;
    }
    if (p->nItemID == s::itPreisLieferant) {
        showConditions(*running);
        return 1;
    }
    return 0;
}

void fillArticlePage(DetailsCtx& c)
{
    HWND p = page(c, kArticlePage);
    FillComboSchlbez(c.mainWindow, p, k::BestPosUStIdx, ktmain2::kSteuerSachkonten, TRUE, nullptr);
    FillComboSchlbez(c.mainWindow, p, k::BestPosErlGrp, ktmain2::kErloesGruppen, TRUE, nullptr);
    DlgMultiSetRecord(c.frame, kArticlePage, c.work);
    DlgItemSetFormat(p, k::BestPosNKS, "$F%$W[0;4]");
    DlgItemSetFocus(p, k::BestPosName1);
    DlgItemEnable(p, k::BestPosArtNr, FALSE);
}

}  // namespace

LONG PosDetailsDlg(HWND mainWindow, tagWUXRECORD* work)
{
    DetailsCtx c;
    c.mainWindow = mainWindow;
    c.work = work;
    c.type = LongField(work, k::BestPosType);
    const bool manual = c.type == bestelllib::pos_type::kManuell;
    c.frame = DlgMultiOpen(mainWindow, Instance(), Text(s::sArtikeldetails).c_str(), DLGMULTI_PAGES, nullptr,
                           "BestArtToolbar", nullptr);
    if (!c.frame) return 0;
    if (!DlgMultiSubOpen(c.frame, Instance(), "ArtDetail") ||
        (!manual && !DlgMultiSubOpen(c.frame, Instance(), "PreisDetail"))) {
        DlgMultiClose(c.frame);
        return 0;
    }
    DlgMultiSelect(c.frame, kArticlePage);
    fillArticlePage(c);
    if (!manual) {
        showConditions(c);
        for (WORD field : kSupplierFields) DlgItemEnable(page(c, kPricePage), field, FALSE);
    }
    running = &c;
    DlgMultiOnEvent(c.frame, -1, 0, DLGEVENT_CLICK, onDetailsEvent);
    const int code = DlgMultiDo(c.frame);
    running = nullptr;
    if (code == IDOK) DlgMultiGetRecord(c.frame, kArticlePage, work);
    c.suppliers.reset();
    DlgMultiClose(c.frame);
    return code == IDOK ? 1 : 0;
}

}  // namespace bestelldlg
