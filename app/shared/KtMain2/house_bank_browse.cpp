// The browse list of the house banks with its three edit pages: the layout
// by the company's country, the agreed payment types with their properties
// per house bank, the ledger accounts with their names, the checks before
// storing, and the removal of a deleted house bank's payment rows.
#include <string>

#include "KtMain1/module_instance.h"
#include "KtMain2/account_lookup.h"
#include "KtMain2/fields.h"
#include "KtMain2/house_banks.h"
#include "KtMain2/ledger_accounts.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/payment_types.h"
#include "KtMain2/person_accounts.h"
#include "KtUtils/chart_data.h"
#include "KtUtils/context.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "br/br.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/module_exports.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/text.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {
namespace {

constexpr DWORD kBankEditFlags = 0x240000 | BRF_NEW | BRF_PRINT | BRF_SEARCH | BRF_CHOOSE | BRF_DELETE | BRF_EDIT;
constexpr DWORD kBankViewFlags = 0x240000 | BRF_PRINT | BRF_SEARCH | BRF_CHOOSE;
constexpr WORD kPaymentTypes = 3004;
constexpr WORD kProperties = 3005;
constexpr WORD kLedgerName = 3009;
constexpr WORD kTransitName = 3010;
constexpr WORD kCreditorName = 3011;
constexpr WORD kCurrencyTitle = 3012;
constexpr WORD kCreditLineTitle = 3016;
constexpr WORD kBankCodeTitle = 3011;
constexpr WORD kStreetTitle = 3015;
constexpr int kBankPage = 0;
constexpr int kTypesPage = 1;
constexpr int kHouseBankLedgerPage = 2;

class HouseBankList : public CBrowser {
public:
    explicit HouseBankList(HWND mainWindow) : mainWindow_(mainWindow), country_(KtGetLand(mainWindow)) {}
    bool open(tagWUXRECORD* record, bool editable);

    int OnEvent(int event, tagBROWSEREVENTPARAMS* p) override;

private:
    HWND page(int number) const { return DlgMultiGetDlg(frame_, number); }
    void editOpened(HWND frame);
    void countryLayout();
    void shown(const tagWUXRECORD* row);
    void showNames();
    void fillTypes();
    int lookedUp(HWND page, WORD item);
    void toggle();
    LONG selectedType() const;
    void propertiesButton();
    void properties();
    void stored(const tagWUXRECORD* row);
    int refuseStore(tagWUXRECORD* row);
    void deleted(const tagWUXRECORD* row);

    HWND mainWindow_;
    LONG country_;
    HWND frame_ = nullptr;
    LONG number_ = 0;
    DWORD types_ = 0;
};

bool HouseBankList::open(tagWUXRECORD* record, bool editable)
{
    const bool mayEdit = editable && ktmain1::MayEditMasterData(mainWindow_);
    const DWORD flags = mayEdit ? kBankEditFlags : kBankViewFlags;
    if (!Open(mainWindow_, Instance(), "BrHausBank", record, flags, 0)) return false;
    for (const char* name : {"HausBank", "HausBankZArt", "HausBankFiBu"}) AddEditDlg(Instance(), name);
    return true;
}

int HouseBankList::OnEvent(int event, tagBROWSEREVENTPARAMS* p)
{
    switch (event) {
    case BREVENT_PRINT: HausBankList(mainWindow_, p->pRecord); return 1;
    case BREVENT_EDITOPEN: editOpened(p->hDlg); return 1;
    case BREVENT_EDITCANCEL:
        // Properties confirmed in the dialog go with it.
        if (const auto drop = qvx::GetModuleProc<LONG (*)()>("KtZvk", "ZvkDropHBInfo")) drop();
        return 0;
    case BREVENT_NEWRECORD:
    case BREVENT_COPYRECORD:
        HouseBankDefaults(mainWindow_, p->pRecord);
        shown(p->pRecord);
        return 0;
    case BREVENT_LOADRECORD: shown(p->pRecord); return 0;
    case BREVENT_READDIALOG: SetFieldValue(p->pRecord, k::HBZArten, &types_); return 0;
    case BREVENT_DELETED: deleted(p->pRecord); return 1;
    case BREVENT_LOOKUP: return lookedUp(p->hDlg, p->nID);
    case BREVENT_CHANGED: showNames(); return 0;
    case BREVENT_CHECKSTORE: return refuseStore(p->pRecord);
    case BREVENT_STORED: stored(p->pRecord); return 0;
    case BREVENT_LISTSEL:
        if (p->nID == kPaymentTypes) toggle();
        return 1;
    case BREVENT_CLICK:
        if (p->nID == kPaymentTypes) propertiesButton();
        else if (p->nID == kProperties) properties();
        else return CBrowser::OnEvent(event, p);
        return 1;
    default: return CBrowser::OnEvent(event, p);
    }
}

void HouseBankList::editOpened(HWND frame)
{
    frame_ = frame;
    countryLayout();
    // A supplier number with the look-up button of the person accounts.
    DlgItemSetFormat(page(kHouseBankLedgerPage), k::hbScheckKreditor, PersonKindOf(kKindSupplier)->mask);
    propertiesButton();
}

// Germany and most countries: 8-digit bank codes and 10-digit accounts,
// without the Swiss participant numbers or the Austrian EDIFACT identifier.
void HouseBankList::countryLayout()
{
    HWND bank = page(kBankPage);
    HWND ledger = page(kHouseBankLedgerPage);
    const auto hide = [](HWND dialog, std::initializer_list<WORD> items) {
        for (WORD item : items) DlgItemShow(dialog, item, FALSE);
    };
    if (country_ == kCountrySwitzerland) {
        DlgItemSetFormat(bank, k::hbBankKonto, "$L[24]");
        DlgSetItemValue(bank, kBankCodeTitle, QVT_TEXT, "Clearing-Nummer:");
        DlgSetItemValue(bank, kStreetTitle, QVT_TEXT, "Strasse:");
        hide(bank, {k::hbEdifactKennung, 3019});
        hide(ledger, {kCurrencyTitle, k::HBWhrgNr, kCreditLineTitle, k::HBDispo});
        return;
    }
    hide(bank, {k::hbBADNr, 3017, k::hbBESRNr, 3018});
    if (country_ == kCountryAustria) {
        DlgItemSetFormat(bank, k::hbBankKonto, "$L[11]");
        hide(ledger, {kCreditLineTitle, k::HBDispo});
        return;
    }
    // No character filter on the account: an IBAN typed there is refused
    // with a message, never cut to its digits.
    DlgItemSetFormat(bank, k::hbBankleitzahl, "$L[8]");
    DlgItemSetFormat(bank, k::hbBankKonto, "$L[34]");
    hide(bank, {k::hbEdifactKennung, 3019});
}

void HouseBankList::shown(const tagWUXRECORD* row)
{
    LONG currency = 0;
    GetFieldValue(row, k::HBWhrgNr, &currency);
    HWND ledger = page(kHouseBankLedgerPage);
    DlgListClear(ledger, k::HBWhrgNr);
    FillComboWaehrung(mainWindow_, ledger, k::HBWhrgNr, currency, TRUE, nullptr);
    GetFieldValue(row, k::hbNummer, &number_);
    LONG types = 0;
    GetFieldValue(row, k::HBZArten, &types);
    types_ = types ? DWORD(types) : PresetZArten(country_);
    fillTypes();
    showNames();
}

// The list of the country's payment types with their agreement marks comes
// from the payments library, which builds on the master data and so is
// reached by name; without it the list stays empty.
void HouseBankList::fillTypes()
{
    using FillComboHBProc = LONG (*)(HWND, HWND, WORD, DWORD, LONG);
    HWND types = page(kTypesPage);
    if (const auto fill = qvx::GetModuleProc<FillComboHBProc>("KtZvk", "FillComboHB"))
        fill(mainWindow_, types, kPaymentTypes, types_, country_);
    else
        DlgListClear(types, kPaymentTypes);
}

// The names of the two ledger accounts and the short name of the cheque
// creditor.
void HouseBankList::showNames()
{
    HWND ledger = page(kHouseBankLedgerPage);
    if (!ledger) return;
    for (auto [item, name] : {std::pair{WORD(k::hbFibuKto), kLedgerName}, {WORD(k::hbGeldtransitKto), kTransitName}}) {
        std::string text;
        SachKtoBezeichnung(mainWindow_, ItemText(ledger, item).c_str(), &text);
        DlgSetItemValue(ledger, name, QVT_TEXT, text.c_str());
    }
    const std::string creditor = PersKtoKurzbez(mainWindow_, ItemText(ledger, k::hbScheckKreditor));
    DlgSetItemValue(ledger, kCreditorName, QVT_TEXT, creditor.c_str());
}

int HouseBankList::lookedUp(HWND dialog, WORD item)
{
    if (item == k::hbScheckKreditor) {
        char number[16] = "";
        qvx::copyText(number, sizeof number, ItemText(dialog, item));
        if (BrowseKto(mainWindow_, kKindSupplier, number)) {
            DlgSetItemValue(dialog, item, QVT_TEXT, number);
            showNames();
        }
        return 1;
    }
    if (item != k::hbFibuKto && item != k::hbGeldtransitKto) return 0;
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow_, nullptr, "*sSachKto", ktutils::kOpenRead));
    if (account && BrowseSachKto(mainWindow_, account.get(), ItemText(dialog, item).c_str(), "F")) {
        DlgSetItemValue(dialog, item, QVT_TEXT, TextField(account.get(), k::SachKtoNummer).c_str());
        showNames();
    }
    return 1;
}

// Agrees the selected payment type or revokes it; BTX and ONLINE exclude
// each other.
void HouseBankList::toggle()
{
    HWND types = page(kTypesPage);
    const int index = DlgListGetCurIndex(types, kPaymentTypes);
    if (index < 0) return;
    const LONG type = DlgListGetItemData(types, kPaymentTypes, index);
    const bool agree = !HatZArt(types_, type);
    if (agree) {
        if (UINT conflict = PaymentTypeConflict(types_, type)) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, types, conflict);
            return;
        }
        // The payment type may ask for the bank's details first; a German
        // IBAN gives the bank code as it will when the bank is stored.
        using MayAgreeProc = LONG (*)(HWND, LONG, const char*);
        const auto mayAgree = qvx::GetModuleProc<MayAgreeProc>("KtZvk", "ZvkDarfHBAnlegen");
        HWND bank = page(kBankPage);
        HouseBankEntry entry;
        entry.bankCode = ItemText(bank, k::hbBankleitzahl);
        entry.bankAccount = ItemText(bank, k::hbBankKonto);
        entry.iban = ItemText(bank, k::hbIBAN);
        if (mayAgree && !mayAgree(mainWindow_, type, CompletedHouseBank(entry).bankCode.c_str())) return;
    }
    UpdateZArten(&types_, type, agree ? TRUE : FALSE);
    fillTypes();
    DlgListSetCurIndex(types, kPaymentTypes, index);
    propertiesButton();
}

// The payment type of the selected entry, 0 when none is selected.
LONG HouseBankList::selectedType() const
{
    HWND types = page(kTypesPage);
    const int index = DlgListGetCurIndex(types, kPaymentTypes);
    return index < 0 ? 0 : DlgListGetItemData(types, kPaymentTypes, index);
}

// "Eigenschaften" serves an agreed payment type that keeps properties per
// house bank; those live in the payments library, reached by name.
void HouseBankList::propertiesButton()
{
    const LONG type = selectedType();
    const auto has = qvx::GetModuleProc<LONG (*)(LONG)>("KtZvk", "ZvkHatHBInfo");
    DlgItemEnable(page(kTypesPage), kProperties, type && HatZArt(types_, type) && has && has(type) ? TRUE : FALSE);
}

// The properties of the selected type for this house bank; what the user
// confirms is stored with the house bank.
void HouseBankList::properties()
{
    const LONG type = selectedType();
    if (!type || !HatZArt(types_, type)) return;
    if (const auto edit = qvx::GetModuleProc<LONG (*)(HWND, LONG, LONG)>("KtZvk", "ZvkHBInfo"))
        edit(mainWindow_, number_, type);
}

void HouseBankList::stored(const tagWUXRECORD* row)
{
    LONG number = 0;
    GetFieldValue(row, k::hbNummer, &number);
    if (const auto save = qvx::GetModuleProc<LONG (*)(HWND, LONG)>("KtZvk", "ZvkSaveHBInfo")) save(mainWindow_, number);
}

int HouseBankList::refuseStore(tagWUXRECORD* row)
{
    const HouseBankRefusalOf refusal = PrepareHouseBankStore(mainWindow_, row, country_);
    if (!refusal.message) return 0;
    DLLMsgBox(Instance(), ktutils::kInfoBox, refusal.onLedgerPage ? page(kHouseBankLedgerPage) : frame_,
              refusal.message, refusal.account.c_str());
    DlgMultiSelect(frame_, refusal.onLedgerPage ? kHouseBankLedgerPage : kBankPage);
    return 1;
}

// The list deletes the row and calls this in one transaction; when the
// payment rows cannot go, the list's transaction is rolled back too, so the
// house bank stays with its payments.
void HouseBankList::deleted(const tagWUXRECORD* row)
{
    LONG number = 0, types = 0;
    GetFieldValue(row, k::hbNummer, &number);
    GetFieldValue(row, k::HBZArten, &types);
    // The properties the payment types keep for the bank go with it.
    if (const auto remove = qvx::GetModuleProc<LONG (*)(HWND, LONG, DWORD)>("KtZvk", "ZvkRemoveHBData"))
        remove(mainWindow_, number, static_cast<DWORD>(types));
    if (DeleteHouseBankPayments(mainWindow_, number)) return;
    dbAbortTrans(mainWindow_);
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, m::sHBLoeschFehler, int(number));
}

}  // namespace
}  // namespace ktmain2

using namespace ktmain2;

LONG BrowseHausbankEx(HWND mainWindow, LONG* number, char* name, BOOL editable)
{
    qvx::RecordPtr bank(dbCreateOpenRecord(mainWindow, nullptr, "*sHBank", ktutils::kOpenRead));
    HouseBankList list(mainWindow);
    if (!bank || !list.open(bank.get(), editable != 0)) return 0;
    const std::string start = number && *number ? std::to_string(*number) : std::string();
    const LONG result = list.Run(k::hbNummer, start.empty() ? nullptr : start.c_str());
    list.Close();
    if (result) {
        if (number) GetFieldValue(bank.get(), k::hbNummer, number);
        if (name) qvx::copyText(name, 42, TextField(bank.get(), k::hbKurzbez));
    }
    return result;
}

LONG BrowseHausbank(HWND mainWindow, LONG* number, char* name) { return BrowseHausbankEx(mainWindow, number, name, 1); }
