// The browse lists of the output- and input-tax keys with their edit page:
// the key descriptions beside the numbers, the enable states of the
// automatic transfer posting, the account checks on leaving a field and
// before storing, and the account look-up.
#include <string>
#include <vector>

#include "KtFibu/closing/consistency_check.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/tax_key_checks.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtMain1/module_instance.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/ledger_accounts.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "br/br.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {

namespace {

// No search field: the list's key begins with the type, which the filter
// fixes, so a search would not find a number.
constexpr DWORD kEditFlags = 0x24000 | BRF_NEW | BRF_PRINT | BRF_CHOOSE | BRF_DELETE | BRF_EDIT;
constexpr DWORD kViewFlags = 0x24000 | BRF_PRINT | BRF_CHOOSE;
constexpr WORD kDescriptionColumn = 1;
constexpr int kDescriptionWidth = 20;

// The browse parameter: the type and the product variant.
struct ListParameter {
    char type;
    LONG variant;
};

class TaxKeyList : public CBrowser {
public:
    TaxKeyList(HWND mainWindow, char type)
        : mainWindow_(mainWindow),
          parameter_{type, KtGetAppType(mainWindow)},
          incomeSurplus_(IncomeSurplusAccounting(mainWindow))
    {
    }
    bool open();
    int OnEvent(int event, tagBROWSEREVENTPARAMS* p) override;

private:
    HWND page() const { return DlgMultiGetDlg(frame_, 0); }
    void editOpened(HWND frame);
    void newRecord(tagWUXRECORD* row);
    void enableTransfer();
    int columnText(tagBROWSEREVENTPARAMS* p);
    void switched(WORD item);
    void fieldLeft(WORD item);
    int lookup(WORD item);
    int refuseStore(const tagWUXRECORD* row);
    const char* lookupKinds(WORD item) const;
    std::string fieldTitle(WORD field) const;

    HWND mainWindow_;
    ListParameter parameter_;
    bool incomeSurplus_;
    HWND frame_ = nullptr;
    qvx::RecordPtr descriptions_;
};

bool TaxKeyList::open()
{
    const char type = parameter_.type;
    const DWORD flags = ktmain1::MayEditMasterData(mainWindow_) ? kEditFlags : kViewFlags;
    descriptions_.reset(dbCreateOpenRecord(mainWindow_, nullptr, "*sSchlbez", ktutils::kOpenRead));
    const char* name = type == kOutputTax ? "BrStTabUst" : "BrStTabVst";
    if (!Open(mainWindow_, Instance(), name, nullptr, flags, reinterpret_cast<LPARAM>(&parameter_))) return false;
    HBROWSER list = GetSafeHwnd();
    BrowserSetSQLFilter(list, "StTabTyp = ?", {static_cast<int>(type)});
    const UINT revenue = type == kOutputTax ? f::sStTabErtragskonto : f::sStTabAufwandskonto;
    BrowserSetFieldTitle(list, f::StTabSammelKonto, Text(revenue).c_str(), 0);
    BrowserSetFieldTitle(list, kDescriptionColumn, Text(f::sStTabBezeichnung).c_str(), kDescriptionWidth);
    if (type == kInputTax && !incomeSurplus_) BrowserSetFieldTitle(list, f::StTabPrivatKonto, "", -1);
    AddEditDlg(Instance(), type == kOutputTax ? "StTabUst" : "StTabVst");
    return true;
}

int TaxKeyList::OnEvent(int event, tagBROWSEREVENTPARAMS* p)
{
    switch (event) {
    case BREVENT_PRINT: StTabList(mainWindow_, p->pRecord, reinterpret_cast<LPARAM>(&parameter_)); return 1;
    case BREVENT_EDITOPEN: editOpened(p->hDlg); return 1;
    case BREVENT_NEWRECORD: newRecord(p->pRecord); return 0;
    case BREVENT_LOADRECORD:
        enableTransfer();
        DlgItemEnable(page(), f::StTabGueltigAb, FALSE);
        return 0;
    case BREVENT_COLUMNTEXT: return columnText(p);
    case BREVENT_CLICK: switched(p->nID); return 0;
    case BREVENT_CHANGED: fieldLeft(p->nID); return 0;
    case BREVENT_LOOKUP: return lookup(p->nID);
    case BREVENT_CHECKSTORE: return refuseStore(p->pRecord);
    // A stored row is followed by the data check of its tax kind, which
    // shows the first fault of the table.
    case BREVENT_STORED:
        FibuCheck(mainWindow_, parameter_.type == kOutputTax ? kCheckOutputTax : kCheckInputTax);
        return 0;
    default: return CBrowser::OnEvent(event, p);
    }
}

void TaxKeyList::editOpened(HWND frame)
{
    frame_ = frame;
    HWND one = page();
    const UINT revenue = parameter_.type == kOutputTax ? f::sStTabErtragskonto : f::sStTabAufwandskonto;
    DlgSetItemValue(one, f::itStTabSammelTitel, QVT_TEXT, (Text(revenue) + ":").c_str());
    DlgListClear(one, f::StTabAutoFunktion);
    const UINT kinds[] = {f::sUmbuchungGesamt, f::sUmbuchungSteuer, f::sUmbuchungEu};
    for (LONG kind = kTransferFromTotal; kind <= kTransferEuTax; ++kind)
        DlgListAddString(one, f::StTabAutoFunktion, Text(kinds[kind]).c_str(), kind);
}

void TaxKeyList::newRecord(tagWUXRECORD* row)
{
    SetFieldValue(row, f::StTabTyp, &parameter_.type);
    DlgItemEnable(page(), f::StTabGueltigAb, TRUE);
    enableTransfer();
}

// The transfer kind, account and share count only with an automatic
// posting; a transfer from the tax amount goes to the tax account itself.
void TaxKeyList::enableTransfer()
{
    HWND one = page();
    LONG on = 0;
    DlgGetItemValue(one, f::StTabAutoBuchung, QVT_LONG, &on);
    const int kind = DlgListGetCurIndex(one, f::StTabAutoFunktion);
    DlgItemEnable(one, f::StTabAutoFunktion, on != 0);
    DlgItemEnable(one, f::StTabAutoKonto, on != 0 && kind != kTransferFromTax);
    DlgItemEnable(one, f::StTabAutoAnteil, on != 0);
}

int TaxKeyList::columnText(tagBROWSEREVENTPARAMS* p)
{
    if (p->nID != kDescriptionColumn || !p->pszText || !descriptions_) return 0;
    const LONG kind = DescriptionKind(parameter_.type);
    const LONG number = qvx::LongField(p->pRecord, f::StTabNummer);
    SetFieldValue(descriptions_.get(), k::SchlbezTyp, &kind);
    SetFieldValue(descriptions_.get(), k::SchlbezNr, &number);
    const std::string text = dbFind(descriptions_.get(), k::SchlbezTypNr)
                                 ? qvx::TextField(descriptions_.get(), k::SchlbezBez)
                                 : "";
    std::snprintf(p->pszText, p->nTextSize, "%s", text.c_str());
    return 1;
}

std::string TaxKeyList::fieldTitle(WORD field) const
{
    if (field == f::StTabSammelKonto)
        return Text(parameter_.type == kOutputTax ? f::sStTabErtragskonto : f::sStTabAufwandskonto);
    qvx::RecordPtr probe(CreateRecord(mainWindow_, Instance(), "$sStTab"));
    const char* title = probe ? GetFieldTitle(probe.get(), field) : nullptr;
    return title ? title : "";
}

// The automatic posting switched or its kind chosen.
void TaxKeyList::switched(WORD item)
{
    if (item != f::StTabAutoBuchung && item != f::StTabAutoFunktion) return;
    if (item == f::StTabAutoFunktion && DlgListGetCurIndex(page(), item) == kTransferFromTax)
        DlgSetItemValue(page(), f::StTabAutoKonto, QVT_TEXT, "");
    enableTransfer();
}

// The account just left must be given and be of its kinds.
void TaxKeyList::fieldLeft(WORD item)
{
    // The private-share account is a field of the page even where the rules
    // leave it unchecked; it may then stay empty. The statistics account of
    // an input-tax key is checked when left, not before storing.
    std::vector<AccountRule> rules = AccountRules(parameter_.type, incomeSurplus_);
    if (parameter_.type == kInputTax) rules.push_back({f::StTabStatistikKonto, "", f::sStTabStatistikFalsch});
    for (const AccountRule& rule : rules) {
        if (rule.field != item) continue;
        const std::string account = ktutils::ItemText(page(), item);
        if (account.empty()) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, page(), f::sStTabFeldLeer, fieldTitle(item).c_str());
        } else if (!AccountHasKind(mainWindow_, account, rule.kinds)) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, page(), rule.message);
        }
        return;
    }
}

const char* TaxKeyList::lookupKinds(WORD item) const
{
    switch (item) {
    case f::StTabSteuerKonto:
    case f::StTabSteuerKontoIst: return "B";
    case f::StTabSkontoKonto:
    case f::StTabSammelKonto: return "EA";
    case f::StTabStatistikKonto: return "*";
    case f::StTabPrivatKonto: return "E";
    case f::StTabAkontoKonto: return "BE";
    case f::StTabAutoKonto: return "AB";
    default: return nullptr;
    }
}

int TaxKeyList::lookup(WORD item)
{
    const char* kinds = lookupKinds(item);
    if (!kinds) return 0;
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow_, nullptr, "*sSachKto", ktutils::kOpenRead));
    if (!account) return 1;
    const std::string typed = ktutils::ItemText(page(), item);
    if (BrowseSachKtoEx(mainWindow_, account.get(), typed.c_str(), kinds, '*') == 1)
        DlgSetItemValue(page(), item, QVT_TEXT, qvx::TextField(account.get(), k::SachKtoNummer).c_str());
    return 1;
}

int TaxKeyList::refuseStore(const tagWUXRECORD* row)
{
    const UINT refusal = RefusalOf(mainWindow_, ReadTaxKey(row), incomeSurplus_);
    if (!refusal) return 0;
    DLLMsgBox(Instance(), ktutils::kInfoBox, page(), refusal);
    return 1;
}

}  // namespace

}  // namespace ktfibu

using namespace ktfibu;

LONG BrowseStTab(HWND mainWindow, char type)
{
    if (type != kOutputTax && type != kInputTax) return 0;
    TaxKeyList list(mainWindow, type);
    if (!list.open()) return 0;
    // The list's key orders by type, number and date: the keys by number.
    const int result = list.Run(0, nullptr);
    list.Close();
    return result;
}
