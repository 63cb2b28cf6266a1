// The browse list of one kind of key descriptions with its edit page: new
// numbers, the names of collective and asset accounts beside them, the
// price-group factors, the checks before storing and deleting, and the
// ledger check of the customer and supplier groups when the list closes.
#include <algorithm>
#include <cstdio>
#include <string>

#include "KtMain1/module_instance.h"
#include "KtMain2/fields.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/ledger_accounts.h"
#include "KtMain2/module_instance.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "br/br.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {

namespace {

constexpr DWORD kKeyEditFlags = 0x24000 | BRF_NEW | BRF_PRINT | BRF_SEARCH | BRF_CHOOSE | BRF_DELETE | BRF_EDIT;
constexpr DWORD kKeyViewFlags = 0x24000 | BRF_PRINT | BRF_SEARCH | BRF_CHOOSE;
// Price groups 1 to 3 are fixed: shown() locks their factors, refuseDelete() keeps them, and
// takePriceGroupNames() copies their names to the constants.
constexpr LONG kLastFixedPriceGroup = 3;
constexpr WORD kName = m::itSchlbezKontoName;
constexpr WORD kAssetName = m::itSchlbezAnlageName;
constexpr WORD kDepreciationName = m::itSchlbezAfaName;

// Selects the edit page through pageName() and also the handling in shown(), changed(), lookup()
// and refuseStore(). A new value needs a look at each of them.
enum class KindPage { Plain, Collective, Factors, ArticleCommission, Commission, Assets };

struct KindList {
    LONG kind;
    const char* browse;
    KindPage page;
};

// The kinds that BrowseSchlBez can open; for others kindList() finds nothing and no list appears.
// Several kinds share a page, and differences within a page, such as kEurHauptkonten among the
// collective accounts, are decided by kind_.
constexpr KindList kKindLists[] = {
    {kKundenGruppen, "KundenGr", KindPage::Collective},
    {kLieferantenGruppen, "LieferantenGr", KindPage::Collective},
    {kMitarbeiterGruppen, "MitarbeiterGr", KindPage::Plain},
    {kSteuerKunden, "SteuerKunden", KindPage::Plain},
    {kSteuerLieferanten, "SteuerLieferanten", KindPage::Plain},
    {kSteuerSachkonten, "SteuerSachkonten", KindPage::Plain},
    {kSteuerArtikel, "SteuerArtikel", KindPage::Plain},
    {kVersandArten, "VersandArt", KindPage::Plain},
    {kErloesGruppen, "Erloesgr", KindPage::Plain},
    {kPreisGruppen, "Preisgr", KindPage::Factors},
    {kMaZusatzZeilen, "BrMaZusatzZeilen", KindPage::Plain},
    {kLagerorte, "Lagerorte", KindPage::Plain},
    {kStbezUst, "StbezUst", KindPage::Plain},
    {kStbezVst, "StbezVst", KindPage::Plain},
    {kProvArtikel, "ProvArtikel", KindPage::ArticleCommission},
    {kProvVertreter, "ProvVertreter", KindPage::Commission},
    {kAnlagenGruppen, "AnlGruppe", KindPage::Assets},
    {kEurHauptkonten, "EURMaske", KindPage::Collective},
};

const char* pageName(KindPage page)
{
    switch (page) {
    case KindPage::Collective: return "SchlbezSammel";
    case KindPage::Factors: return "SchlbezFaktor";
    case KindPage::ArticleCommission: return "SchlbezProvisionArt";
    case KindPage::Commission: return "SchlbezProvision";
    case KindPage::Assets: return "SchlbezAnlage";
    case KindPage::Plain: break;
    }
    return "Schlbez";
}

// The pointer leads into the static table and stays valid for the whole run, so KeyDescriptionList
// can keep a reference to the entry.
const KindList* kindList(LONG kind)
{
    for (const KindList& l : kKindLists)
        if (l.kind == kind) return &l;
    return nullptr;
}

// An empty number gives an empty name without a search, which lets callers clear the name field by
// writing the result.
std::string accountName(HWND mainWindow, const std::string& number)
{
    std::string name;
    if (!number.empty()) SachKtoBezeichnung(mainWindow, number.c_str(), &name);
    return name;
}

// Browser for one kind of key descriptions. open() must succeed before Run(); from then on events
// arrive in OnEvent(), which hands most of them to a private method. Those work on the edit page
// through page(), so BREVENT_EDITOPEN has to come first and set frame_. The account names beside
// the numbers exist only on the page; they are looked up from the ledger accounts and not written
// to the row.
class KeyDescriptionList : public CBrowser {
public:
    KeyDescriptionList(HWND mainWindow, const KindList& list) : mainWindow_(mainWindow), list_(list), kind_(list.kind)
    {
    }
    bool open(tagWUXRECORD* record);
    bool mayEdit() const { return mayEdit_; }

    int OnEvent(int event, tagBROWSEREVENTPARAMS* p) override;

private:
    HWND page() const { return DlgMultiGetDlg(frame_, 0); }
    void editOpened(HWND frame);
    void newRecord(tagWUXRECORD* row);
    void copied(tagWUXRECORD* row);
    void shown(int event, const tagWUXRECORD* row);
    void changed(WORD item);
    int lookup(WORD item);
    int refuseStore(const tagWUXRECORD* row);
    int refuseDelete(const tagWUXRECORD* row);
    bool accountKindFits(WORD item, const std::string& number, std::string* name);
    void factorChanged(WORD item);
    int refuse(UINT text);

    HWND mainWindow_;
    const KindList& list_;
    LONG kind_;  // the kind word of the list
    HWND frame_ = nullptr;
    bool mayEdit_ = false;
};

bool KeyDescriptionList::open(tagWUXRECORD* record)
{
    mayEdit_ = ktmain1::MayEditMasterData(mainWindow_);
    DWORD flags = mayEdit_ ? kKeyEditFlags : kKeyViewFlags;
    // Extra lines of employees are only changed, never added or deleted.
    if (kind_ == kMaZusatzZeilen) flags &= ~(BRF_NEW | BRF_DELETE);
    if (!Open(mainWindow_, Instance(), list_.browse, record, flags, reinterpret_cast<LPARAM>(&kind_))) return false;
    BrowserSetSelectionField(GetSafeHwnd(), k::SchlbezTyp, std::to_string(kind_).c_str());
    if (kind_ == kPreisGruppen) {
        BrowserSetFieldTitle(GetSafeHwnd(), k::SchlbezLohnFaktor, Text(m::sSchlbezLohnMin).c_str(), 0);
        BrowserSetFieldTitle(GetSafeHwnd(), k::SchlbezLohnFaktorStd, Text(m::sSchlbezLohnStd).c_str(), 0);
    } else if (kind_ == kEurHauptkonten) {
        BrowserSetFieldTitle(GetSafeHwnd(), k::SchlbezBez, Text(m::sSchlbezUmsatzkonto).c_str(), 0);
        BrowserSetFieldTitle(GetSafeHwnd(), k::SchlbezSammelKonto, Text(m::sSachkonto).c_str(), 0);
    }
    AddEditDlg(Instance(), pageName(list_.page));
    return true;
}

// For the two check events the result decides: refuseStore() and refuseDelete() return 1 to stop
// the action and 0 to let it go on. Events without a case go to CBrowser.
int KeyDescriptionList::OnEvent(int event, tagBROWSEREVENTPARAMS* p)
{
    switch (event) {
    case BREVENT_PRINT: SchlBezList(mainWindow_, p->pRecord, &kind_); return 1;
    case BREVENT_EDITOPEN: editOpened(p->hDlg); return 1;
    case BREVENT_EDITCANCEL: return 1;
    case BREVENT_NEWRECORD: newRecord(p->pRecord); return 0;
    case BREVENT_COPYRECORD: copied(p->pRecord); return 0;
    case BREVENT_LOADRECORD: shown(event, p->pRecord); return 0;
    case BREVENT_CHANGED: changed(p->nID); return 0;
    case BREVENT_LOOKUP: return lookup(p->nID);
    case BREVENT_CHECKSTORE: return refuseStore(p->pRecord);
    case BREVENT_CHECKDELETE: return refuseDelete(p->pRecord);
    default: return CBrowser::OnEvent(event, p);
    }
}

void KeyDescriptionList::editOpened(HWND frame)
{
    // Has to come first, since page() takes the page from frame_.
    frame_ = frame;
    HWND one = page();
    if (kind_ == kPreisGruppen) {
        // The time factors are amounts of the sales-statistics currency.
        int currency = 0;
        char code[16] = "";
        KtGetAbfStatWaehrung(mainWindow_, &currency);
        KtGetWaehrungCode(currency, code, sizeof code);
        // The code is appended to the title already on the page, so a title Text and the code EUR
        // give Text [EUR].
        for (WORD title : {WORD(m::itSchlbezLohnMinTitel), WORD(m::itSchlbezLohnStdTitel)}) {
            const std::string text = ItemText(one, title);
            DlgSetItemValue(one, title, QVT_TEXT, (text + " [" + code + "]").c_str());
        }
        KtSetDlgWaehrung(one, currency);
    } else if (kind_ == kEurHauptkonten) {
        DlgSetItemValue(one, m::itSchlbezBezTitel, QVT_TEXT, (Text(m::sSchlbezUmsatzkonto) + ":").c_str());
        DlgSetItemValue(one, m::itSchlbezKontoTitel, QVT_TEXT, (Text(m::sSachkonto) + ":").c_str());
    }
}

// A new price group gets its number, a description and the factors 1.
void KeyDescriptionList::newRecord(tagWUXRECORD* row)
{
    if (kind_ == kPreisGruppen) {
        // Price groups need their number before anything else, as the description is chosen and
        // counted by it: number 2 gives sSchlbezPauschal with 2, number 5 gives
        // sSchlbezKalkulation with 5 - 3 = 2.
        SchlbezNextFreeNumber(mainWindow_, row, kind_);
        const LONG number = std::max<LONG>(ktutils::LongField(row, k::SchlbezNr), 1);
        char text[64] = "";
        if (number <= kLastFixedPriceGroup)
            std::snprintf(text, sizeof text, Text(m::sSchlbezPauschal).c_str(), static_cast<int>(number));
        else
            std::snprintf(text, sizeof text, Text(m::sSchlbezKalkulation).c_str(),
                          static_cast<int>(number - kLastFixedPriceGroup));
        SetFieldValue(row, k::SchlbezBez, text);
        // tagCY counts ten-thousandths, so 10000 is the factor 1.
        const tagCY one{10000};
        SetFieldValue(row, k::SchlbezMatFaktor, &one);
        SetFieldValue(row, k::SchlbezLohnFaktor, &one);
    }
    copied(row);
}

void KeyDescriptionList::copied(tagWUXRECORD* row)
{
    // When no number is free the user learns the range of the kind, the row still gets its kind
    // and the page is still filled. Whether it can be stored is then judged by refuseStore().
    if (!SchlbezNextFreeNumber(mainWindow_, row, kind_)) {
        const NumberRange range = SchlbezNumberRange(kind_);
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, m::sSchlbezNrVoll, static_cast<int>(range.first),
                  static_cast<int>(range.last));
        SetFieldValue(row, k::SchlbezTyp, &kind_);
    }
    // Passing the copy event rather than the load event keeps the rate of a new commission key
    // open for input even if its number is 0.
    shown(BREVENT_COPYRECORD, row);
}

void KeyDescriptionList::shown(int event, const tagWUXRECORD* row)
{
    HWND one = page();
    const LONG number = ktutils::LongField(row, k::SchlbezNr);
    switch (list_.page) {
    case KindPage::Collective:
        DlgSetItemValue(one, kName, QVT_TEXT, accountName(mainWindow_, TextField(row, k::SchlbezSammelKonto)).c_str());
        break;
    case KindPage::Factors: {
        // Group 3 is locked; group 4 is the first with editable factors.
        const bool editable = number > kLastFixedPriceGroup;
        for (WORD cell : {WORD(k::SchlbezMatFaktor), WORD(k::SchlbezLohnFaktor), WORD(k::SchlbezLohnFaktorStd)})
            DlgItemEnable(one, cell, editable);
        break;
    }
    case KindPage::ArticleCommission:
    case KindPage::Commission:
        // The rate of key 0 is fixed once stored.
        DlgItemEnable(one, k::SchlbezSatz, !(event == BREVENT_LOADRECORD && number == 0));
        break;
    case KindPage::Assets:
        DlgSetItemValue(one, kAssetName, QVT_TEXT,
                        accountName(mainWindow_, TextField(row, k::SchlbezSammelKonto)).c_str());
        DlgSetItemValue(one, kDepreciationName, QVT_TEXT,
                        accountName(mainWindow_, TextField(row, k::SchlbezSammelKonto2)).c_str());
        break;
    case KindPage::Plain: break;
    }
}

// An asset account must be a balance-sheet or financial account, a
// depreciation account an expense account.
bool KeyDescriptionList::accountKindFits(WORD item, const std::string& number, std::string* name)
{
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow_, nullptr, "*sSachKto", ktutils::kOpenRead));
    if (!account || !FindSachKto(account.get(), number.c_str())) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, m::sSchlbezKontoFehlt);
        return false;
    }
    char kind = 0;
    GetFieldValue(account.get(), k::SachKtoKontenArt, &kind);
    // The field decides which kinds are allowed: B or F for SchlbezSammelKonto, A for the other.
    // An account of kind F thus passes in the first field and is refused in the second.
    const bool fits = item == k::SchlbezSammelKonto ? (kind == 'B' || kind == 'F') : kind == 'A';
    if (!fits) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, m::sSchlbezFalscheArt);
        return false;
    }
    *name = TextField(account.get(), k::SachKtoBezeichnung);
    return true;
}

void KeyDescriptionList::changed(WORD item)
{
    HWND one = page();
    if (list_.page == KindPage::Factors) {
        factorChanged(item);
        return;
    }
    if (item != k::SchlbezSammelKonto && item != k::SchlbezSammelKonto2) return;
    const std::string number = ItemText(one, item);
    if (list_.page == KindPage::Collective) {
        DlgSetItemValue(one, kName, QVT_TEXT, accountName(mainWindow_, number).c_str());
        return;
    }
    if (list_.page != KindPage::Assets) return;
    const WORD nameItem = item == k::SchlbezSammelKonto ? kAssetName : kDepreciationName;
    std::string name;
    // An empty number skips the check and leaves name empty, so the next line clears the name
    // field without a message.
    if (!number.empty() && !accountKindFits(item, number, &name)) return;
    DlgSetItemValue(one, nameItem, QVT_TEXT, name.c_str());
}

// The time factor per minute and per hour follow each other.
void KeyDescriptionList::factorChanged(WORD item)
{
    // Only the field that did not change is written. 0.5 per minute gives 0.5 * 60 = 30 per hour,
    // and 45 per hour gives 45 / 60 = 0.75 per minute; a change of the material factor does
    // nothing here.
    HWND one = page();
    tagCY value{};
    if (item == k::SchlbezLohnFaktor) {
        DlgGetItemValue(one, item, QVT_CURRENCY, &value);
        Currency hour = Currency(value) * 60;
        hour.Round(1, 0);
        const tagCY out = hour.Cy();
        DlgSetItemValue(one, k::SchlbezLohnFaktorStd, QVT_CURRENCY, &out);
    } else if (item == k::SchlbezLohnFaktorStd) {
        DlgGetItemValue(one, item, QVT_CURRENCY, &value);
        Currency minute = Currency(value) / 60;
        minute.Round(3, 0);
        const tagCY out = minute.Cy();
        DlgSetItemValue(one, k::SchlbezLohnFaktor, QVT_CURRENCY, &out);
    }
}

int KeyDescriptionList::lookup(WORD item)
{
    // Fields other than the two accounts return 0. For those two the result is 1 in each case,
    // whether or not an account was chosen or the table could be opened.
    if (item != k::SchlbezSammelKonto && item != k::SchlbezSammelKonto2) return 0;
    HWND one = page();
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow_, nullptr, "*sSachKto", ktutils::kOpenRead));
    if (!account) return 1;
    const std::string typed = ItemText(one, item);
    LONG chosen = 0;
    WORD nameItem = kName;
    if (list_.page == KindPage::Assets) {
        const bool asset = item == k::SchlbezSammelKonto;
        nameItem = asset ? kAssetName : kDepreciationName;
        // Asks for the same kinds that accountKindFits() accepts: B and F for the asset account, A
        // for the depreciation account.
        chosen = BrowseSachKto(mainWindow_, account.get(), typed.c_str(), asset ? "BF" : "A");
    } else {
        chosen = BrowseSachKtoSammel(mainWindow_, account.get(), typed.c_str(), kind_ == kEurHauptkonten ? "F" : "B");
    }
    // Number and name are written together and only after a choice; a cancelled look-up leaves
    // both as they were.
    if (chosen == 1) {
        DlgSetItemValue(one, item, QVT_TEXT, TextField(account.get(), k::SachKtoNummer).c_str());
        DlgSetItemValue(one, nameItem, QVT_TEXT, TextField(account.get(), k::SachKtoBezeichnung).c_str());
    }
    return 1;
}

// Returns 1 so that refuseStore() can show its message and refuse in one statement. The range
// message is the only one that takes numbers, so it has its own call with the first and last
// number of the kind.
int KeyDescriptionList::refuse(UINT text)
{
    HWND one = page();
    if (text == m::sSchlbezNrBereich) {
        const NumberRange range = SchlbezNumberRange(kind_);
        DLLMsgBox(Instance(), ktutils::kInfoBox, one, text, static_cast<int>(range.first),
                  static_cast<int>(range.last));
    } else {
        DLLMsgBox(Instance(), ktutils::kInfoBox, one, text);
    }
    return 1;
}

int KeyDescriptionList::refuseStore(const tagWUXRECORD* row)
{
    const auto empty = [&](WORD id) { return qvx::trim(TextField(row, id)).empty(); };
    const auto exists = [&](WORD id) {
        std::string name;
        return SachKtoBezeichnung(mainWindow_, TextField(row, id).c_str(), &name);
    };
    if (list_.page == KindPage::Collective && empty(k::SchlbezSammelKonto)) return refuse(m::sSchlbezSammelLeer);
    if (list_.page == KindPage::Assets) {
        // The depreciation account is required and must exist. The asset account may stay empty,
        // but once given it must exist too.
        if (empty(k::SchlbezSammelKonto2)) return refuse(m::sSchlbezAfaLeer);
        if (!exists(k::SchlbezSammelKonto2)) return refuse(m::sSchlbezKontoNichtGefunden);
        if (!empty(k::SchlbezSammelKonto) && !exists(k::SchlbezSammelKonto))
            return refuse(m::sSchlbezKontoNichtGefunden);
        if (empty(k::SchlbezBez)) return refuse(m::sSchlbezBezLeer);
    }
    const LONG number = ktutils::LongField(row, k::SchlbezNr);
    const NumberRange range = SchlbezNumberRange(kind_);
    // Must stand before the general range check, which would catch the same number with the other
    // message. A price group below the range still gets the range message.
    if (kind_ == kPreisGruppen && number > range.last) return refuse(m::sSchlbezPreisGrNr);
    if (number < range.first || number > range.last) return refuse(m::sSchlbezNrBereich);
    return 0;
}

// The fixed price groups and commission key 0 stay.
int KeyDescriptionList::refuseDelete(const tagWUXRECORD* row)
{
    const LONG number = ktutils::LongField(row, k::SchlbezNr);
    // Price groups up to 3 and commission keys below 1 are refused; for price group 4 or
    // commission key 1 deletion goes ahead.
    const bool fixed = (kind_ == kPreisGruppen && number <= kLastFixedPriceGroup) ||
                       ((kind_ == kProvArtikel || kind_ == kProvVertreter) && number < 1);
    if (!fixed) return 0;
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, m::sSchlbezFest);
    return 1;
}

// The names of price groups 1-3 go to the order-processing constants.
void takePriceGroupNames(HWND mainWindow)
{
    tagWUXRECORD* constants = nullptr;
    if (!KtGetFKAbf(mainWindow, &constants, TRUE) || !constants) return;
    const WORD fields[] = {k::FKAbfPreisGrp1, k::FKAbfPreisGrp2, k::FKAbfPreisGrp3};
    for (LONG number = 1; number <= kLastFixedPriceGroup; ++number) {
        char name[32] = "";
        // A group without a description keeps the name the constants already hold. Number 1
        // belongs to index 0 of fields, hence the - 1; the array needs as many entries as there
        // are fixed groups.
        if (GetSchlBez(mainWindow, kPreisGruppen, number, name)) SetFieldValue(constants, fields[number - 1], name);
    }
    KtUpdateFKAbf(mainWindow);
}

}  // namespace

}  // namespace ktmain2

using namespace ktmain2;

LONG BrowseSchlBez(HWND mainWindow, tagWUXRECORD* record, LONG kind)
{
    const KindList* list = kindList(kind);
    if (!list) return 0;
    KeyDescriptionList browser(mainWindow, *list);
    if (!browser.open(record)) return 0;
    // Selects what LedgerCheck() is asked for: 16 for customer groups, 8 for supplier groups. With
    // 0 the loop below runs once and no check is made.
    const DWORD check = kind == kKundenGruppen ? 16 : kind == kLieferantenGruppen ? 8 : 0;
    int result = 0;
    // The groups' collective accounts should be consistent before the list
    // closes: whoever may edit them is offered to correct them, but may
    // always leave.
    do {
        // Each Yes shows the list again, and the check is repeated afterwards. The conditions are
        // read from left to right, so a user without edit rights is neither checked nor asked. No
        // is the default button.
        result = browser.Run(0, nullptr);
    } while (check && browser.mayEdit() && !LedgerCheck(mainWindow, check) &&
             DLLMsgBox(Instance(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, mainWindow,
                       m::sCheckGruppenKorrigieren) == IDYES);
    browser.Close();
    // Runs after the list is closed and only when the last run gave a nonzero result; otherwise
    // the constants keep their names.
    if (kind == kPreisGruppen && result) takePriceGroupNames(mainWindow);
    return result;
}
