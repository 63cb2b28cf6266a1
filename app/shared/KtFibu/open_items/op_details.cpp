// The open-item details dialog and the question for the next dunning date.
#include "KtFibu/open_items/op_details.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/open_item_browse.h"
#include "KtFibu/open_items/payment_terms.h"
#include "KtFibu/open_items/receivable_cession.h"
#include "KtMain1/collection.h"
#include "KtMain1/dunning_levels.h"
#include "KtMain1/payment_terms.h"
#include "KtMain2/account_lookup.h"
#include "KtMain2/module_instance.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/KtFibu.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {

namespace {

// Size of the caller's reference buffer in OPDetails, terminator included: at most 41 characters
// are written back, and the caller must provide all 42 bytes.
constexpr std::size_t kRefNrSize = 42;
constexpr std::size_t kVisibleCardDigits = 4;
// The position in this array is the index into the days of the terms, and the same holds for
// kRateItems and the rates. Reordering the items would swap the values on display and on reading.
constexpr WORD kDayItems[3] = {f::itOpzTage1, f::itOpzTage2, f::itOpzTage3};
constexpr WORD kRateItems[2] = {f::itOpzSatz1, f::itOpzSatz2};
// Items that make up the payment terms. OnExit uses the list to notice terms changed by hand and
// leaves the key item itself out of that test.
constexpr WORD kTermItems[] = {f::itOpzZkd, f::itOpzTage1, f::itOpzSatz1, f::itOpzTage2, f::itOpzSatz2, f::itOpzTage3};
constexpr WORD kDunningItems[] = {f::itOpzMahnKzText, f::itOpzMahnKz};
constexpr WORD kAgentItems[] = {f::itOpzVertreterText, f::itOpzVertreter, f::itOpzProvisionText, f::itOpzProvision};
// Ties a check box to its bit in the collection flags, so that showFlags and OnOk go through the
// same table in both directions.
struct FlagItem {
    WORD item;
    DWORD flag;
};
constexpr FlagItem kFlagItems[] = {{f::itOpzMahnwesen, INKASSO_MAHNWESEN},
                                   {f::itOpzZahlungsverkehr, INKASSO_ZAHLUNGSVERKEHR},
                                   {f::itOpzKonditionen, INKASSO_KONDITIONEN},
                                   {f::itOpzReferenz, INKASSO_REFERENZ}};

bool AssignmentInUse(HWND mainWindow)
{
    return ReceivablesAssignmentMode(mainWindow) != 0;
}

// The upper-cased first letter of the account number tells the kind: 'K' is a supplier, and 'D'
// gets the receivables assignment button. An empty number gives 0 and matches neither. The cast to
// unsigned char is needed because toupper is undefined for negative values.
char AccountKindOf(const std::string& konto)
{
    return konto.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(konto[0])));
}

// The account's last-dunning date; false when the account cannot be read.
bool ReadLastDunningDate(HWND mainWindow, const std::string& konto, tagKDATE* date)
{
    qvx::RecordPtr person(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
    if (!person) return false;
    SetFieldValue(person.get(), k::PersKtoNummer, konto.c_str());
    // The key field must be filled before the search, and the date can be read only once the
    // record has been found.
    if (!dbFind(person.get(), k::PersKtoNummer)) return false;
    GetFieldValue(person.get(), k::PersKtoLetzteMahnung, date);
    return true;
}

// Asks for the next dunning date after the level was lowered to `level`;
// true with the date chosen.
bool AskNextDunningDate(HWND window, const tagKDATE& lastDunning, LONG level, LONG days, tagKDATE* chosen)
{
    CDlg dialog;
    if (!dialog.Open(window, Instance(), "OpoMahnDatum")) return false;
    dialog.SetItemValue(f::itMahnDatum, QVT_DATE, &lastDunning);
    // The text is formatted from the level and its period in days, both cast to int for the
    // variable arguments. StringPtr owns the string, and a failed load shows an empty text instead
    // of passing null on.
    qvx::StringPtr period(
        StringLoadf(nullptr, Instance(), f::sOpoMahnFrist, FALSE, static_cast<int>(level), static_cast<int>(days)));
    dialog.SetItemValue(f::itMahnDatumFrist, QVT_TEXT, period ? period.get() : "");
    if (dialog.Run() != IDOK) return false;
    return dialog.GetItemValue(f::itMahnDatum, QVT_DATE, chosen) != 0;
}

// Edits the values in place through a reference while the user works, so the object passed in has
// changed even after a cancel. RunOpoDetails therefore hands over a copy. The handlers write the
// items into v_ first and then derive the status text from it.
class OpDetailsDialog : public CDlg {
public:
    OpDetailsDialog(HWND window, const std::string& konto, const std::string& nummer, BOOL exists, BOOL editable,
                    OpoDetailValues& values)
        : window_(window), konto_(konto), nummer_(nummer), exists_(exists), editable_(editable), v_(values)
    {
    }

    // The last-dunning date chosen after the level was lowered.
    const std::optional<tagKDATE>& lastDunning() const { return lastDunning_; }

    int OnInitDialog() override;
    int OnClick(tagDLGEVENTPARAMS* p) override;
    int OnExit(tagDLGEVENTPARAMS* p) override;
    int OnLookup(tagDLGEVENTPARAMS* p) override;
    int OnOk() override;

private:
    // Entries are chosen by the key stored with them, not by their position, so the order of a
    // list does not matter.
    void selectByData(WORD item, LONG data) { DlgListSetCurIndex(m_hWnd, item, DlgListFindIndex(m_hWnd, item, data)); }
    LONG selectedData(WORD item)
    {
        // Answers -1 when nothing is selected. The callers treat a negative key as "keep the old
        // value".
        const int index = ListGetCurIndex(item);
        return index < 0 ? -1 : DlgListGetItemData(m_hWnd, item, index);
    }
    void showTerms();
    void showFlags();
    void refreshStatus();
    void termsChosen();
    void lowerDunningLevel(LONG level);

    HWND window_;
    std::string konto_;
    std::string nummer_;
    BOOL exists_;
    BOOL editable_;
    // Must outlive the dialog, since the handlers write to it directly.
    OpoDetailValues& v_;
    // Stays empty unless the level was lowered and the question for the date was confirmed.
    std::optional<tagKDATE> lastDunning_;
};

int OpDetailsDialog::OnInitDialog()
{
    // The movements button needs an existing item. The assignment button needs both a mode other
    // than 0 and an account of kind 'D'.
    ShowItem(f::itOpzBewegungen, exists_);
    ShowItem(f::itOpzZession, AssignmentInUse(window_) && AccountKindOf(konto_) == 'D');

    SetItemValue(f::itOpzNummer, QVT_TEXT, nummer_.c_str());
    EnableItem(f::itOpzNummer, FALSE);
    SetItemValue(f::itOpzRgDatum, QVT_DATE, &v_.rgDatum);
    FillComboWaehrungEx(window_, m_hWnd, f::itOpzWaehrung, true, v_.waehrung, FALSE, nullptr);
    EnableItem(f::itOpzWaehrung, FALSE);

    // The combo must be filled before showTerms, which looks for the entry of the current key in
    // it. The dunning and collection lists below follow the same order.
    FillComboZKDEx(window_, m_hWnd, f::itOpzZkd, TRUE, TRUE);
    for (WORD item : {f::itOpzTagenMit1, f::itOpzTagenMit2})
        SetItemValue(item, QVT_TEXT, Text(f::sOpoTagenMit).c_str());
    for (WORD item : {f::itOpzSkonto1, f::itOpzSkonto2})
        SetItemValue(item, QVT_TEXT, ktmain2::Text(ids::KtMain2::sPersKtoSkonto).c_str());
    SetItemValue(f::itOpzOhneAbzug, QVT_TEXT, ktmain2::Text(ids::KtMain2::sPersKtoOhneAbzug).c_str());
    showTerms();
    SetItemValue(f::itOpzRefNr, QVT_TEXT, v_.refNr.c_str());

    FillComboMahn(window_, m_hWnd, f::itOpzMahnKz, FALSE);
    selectByData(f::itOpzMahnKz, v_.mahnKz);
    // Suppliers are not dunned.
    for (WORD item : kDunningItems) ShowItem(item, AccountKindOf(konto_) != 'K');

    // An item without an agent hides the agent and commission items together with their labels.
    if (v_.vertreter.empty()) {
        for (WORD item : kAgentItems) ShowItem(item, FALSE);
    } else {
        SetItemValue(f::itOpzVertreter, QVT_TEXT, v_.vertreter.c_str());
        SetItemValue(f::itOpzProvision, QVT_CURRENCY, &v_.provision.Cy());
    }
    CInkasso(window_).FillCombo(m_hWnd, f::itOpzInkasso);
    selectByData(f::itOpzInkasso, v_.terms.inkassoIdx);
    showFlags();
    // Only the masked number reaches the screen. OnOk masks the stored number again and compares
    // the two to see whether the user typed a new one.
    SetItemValue(f::itOpzKarte, QVT_TEXT, MaskedCardNumber(v_.terms.inkasso.kredKart).c_str());
    SetItemValue(f::itOpzGueltigBis, QVT_TEXT, ValidThruText(v_.terms.inkasso.validThru).c_str());
    // Locks only the invoice date and the payment terms; the dunning code, reference, collection
    // and card items are not disabled here.
    if (!editable_)
        for (WORD item :
             {f::itOpzRgDatum, f::itOpzZkd, f::itOpzTage1, f::itOpzSatz1, f::itOpzTage2, f::itOpzSatz2, f::itOpzTage3})
            EnableItem(item, FALSE);
    refreshStatus();
    return 1;
}

void OpDetailsDialog::showTerms()
{
    // Keys from kZkdHeldWithAccount upwards mean terms that belong to no table row, and the list
    // shows them as its manual entry. OnOk translates that entry back.
    selectByData(f::itOpzZkd, v_.terms.zkd >= kZkdHeldWithAccount ? kZkdManuell : v_.terms.zkd);
    for (int i = 0; i < 3; ++i) SetItemValue(kDayItems[i], QVT_LONG, &v_.terms.terms.days[static_cast<size_t>(i)]);
    for (int i = 0; i < 2; ++i)
        SetItemValue(kRateItems[i], QVT_CURRENCY, &v_.terms.terms.rates[static_cast<size_t>(i)].Cy());
}

void OpDetailsDialog::showFlags()
{
    for (const FlagItem& flag : kFlagItems) CheckButton(flag.item, (v_.terms.inkasso.flags & flag.flag) != 0);
}

void OpDetailsDialog::refreshStatus()
{
    // Built from v_ and not from the items, so a handler has to store its change there before
    // calling this.
    std::string text;
    OpoMakeZahlInfoStringEx(v_.waehrung, v_.betrag, v_.rgDatum, v_.terms.terms, &text);
    SetItemValue(f::itOpzZahlInfo, QVT_TEXT, text.c_str());
}

// Another v_.terms key: the v_.terms of the table row, or of the account for the
// manual entry.
void OpDetailsDialog::termsChosen()
{
    const LONG zkd = selectedData(f::itOpzZkd);
    // Choosing the same key again must not reload the terms.
    if (zkd < 0 || zkd == v_.terms.zkd) return;
    OpoTerms chosen;
    // Key and terms are replaced together and only after a successful look-up, so v_ never holds a
    // new key with the old days and rates.
    if (OpoGetZahlungsbedingung(window_, zkd, konto_.c_str(), &chosen)) {
        v_.terms.terms = chosen;
        v_.terms.zkd = zkd;
        showTerms();
    }
}

int OpDetailsDialog::OnClick(tagDLGEVENTPARAMS* p)
{
    switch (p->nItemID) {
    case f::itOpzInkasso: {
        const LONG index = selectedData(f::itOpzInkasso);
        DWORD flags = 0;
        // A collection kind brings its own flags, which replace all the boxes ticked so far. Boxes
        // changed afterwards still count, because OnOk reads them again. When the look-up fails,
        // kind and flags stay as they are.
        if (index >= 0 && CInkasso(window_).GetInfo(index, nullptr, &flags)) {
            v_.terms.inkassoIdx = index;
            v_.terms.inkasso.flags = flags;
            showFlags();
        }
        return 1;
    }
    // Leaves the switch instead of returning, since new terms change the status text; the other
    // buttons do not affect it.
    case f::itOpzZkd: termsChosen(); break;
    case f::itOpzBewegungen: BrowseOpoSub(window_, konto_.c_str(), nummer_.c_str()); return 1;
    case f::itOpzZession: {
        // OPZession writes the partner into a character buffer of fixed size, so the string is
        // copied out and taken back only after a confirmed dialog.
        char partner[kZessionPartSize] = "";
        std::snprintf(partner, sizeof partner, "%s", v_.zessionPart.c_str());
        if (OPZession(m_hWnd, v_.rgDatum, &v_.zediert, &v_.zessionDate, partner)) v_.zessionPart = partner;
        return 1;
    }
    default: return 0;
    }
    refreshStatus();
    return 1;
}

int OpDetailsDialog::OnExit(tagDLGEVENTPARAMS* p)
{
    const WORD item = p->nItemID;
    // Days and rates are taken over as soon as their item is left, so that the status text at the
    // end already counts with them.
    for (size_t i = 0; i < 3; ++i)
        if (item == kDayItems[i]) GetItemValue(item, QVT_LONG, &v_.terms.terms.days[i]);
    for (size_t i = 0; i < 2; ++i)
        if (item == kRateItems[i]) {
            // The dialog delivers amounts as tagCY, so the rate takes a detour through a local
            // value before it becomes a Currency.
            tagCY rate{};
            GetItemValue(item, QVT_CURRENCY, &rate);
            v_.terms.terms.rates[i] = Currency(rate);
        }
    const bool termChanged = item != f::itOpzZkd &&
                             std::find(std::begin(kTermItems), std::end(kTermItems), item) != std::end(kTermItems);
    // Terms typed by hand no longer match the chosen key. Example: a key gives 14 days and the
    // user types 10; the 10 stays, the stored key becomes kZkdHeldWithAccount and the list jumps
    // to the manual entry. Leaving an item without a change keeps the key.
    if (termChanged && p->bChanged) {
        v_.terms.zkd = kZkdHeldWithAccount;
        selectByData(f::itOpzZkd, kZkdManuell);
    }
    if (item == f::itOpzRgDatum) {
        GetItemValue(item, QVT_DATE, &v_.rgDatum);
        // Returns before the status text is refreshed, so no payment dates are computed from an
        // invalid invoice date.
        if (!DateIsValid(&v_.rgDatum)) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, f::sOpoRgDatumFehlt);
            return 1;
        }
    }
    refreshStatus();
    return 0;
}

int OpDetailsDialog::OnLookup(tagDLGEVENTPARAMS* p)
{
    if (p->nItemID != f::itOpzVertreter) return 0;
    char number[16] = "";
    std::snprintf(number, sizeof number, "%s", ktutils::ItemText(m_hWnd, f::itOpzVertreter).c_str());
    // The buffer carries the start of the search in and the chosen number out. An empty item
    // starts at "M", and the item changes only when the browse answers 1.
    if (!*number) std::snprintf(number, sizeof number, "M");
    if (BrowseKto(window_, 0, number) == 1) SetItemValue(f::itOpzVertreter, QVT_TEXT, number);
    return 1;
}

// Asks when the account is to be dunned next and turns the answer into a last-dunning date. An
// unreadable account or a cancelled question leaves lastDunning_ empty; the lower level is taken
// over by OnOk all the same.
void OpDetailsDialog::lowerDunningLevel(LONG level)
{
    tagKDATE last{};
    if (!ReadLastDunningDate(window_, konto_, &last)) return;
    // Starts at 0 so that a level without a period leaves the chosen date unshifted in
    // LastDunningFor.
    LONG days = 0;
    GetMahnFrist(window_, level, &days);
    tagKDATE chosen{};
    if (!AskNextDunningDate(window_, last, level, days, &chosen)) return;
    lastDunning_ = LastDunningFor(chosen, days);
}

// Reads the items once more, whether or not OnExit has run for them, and completes v_. An invalid
// invoice date ends it before anything else is taken over.
int OpDetailsDialog::OnOk()
{
    GetItemValue(f::itOpzRgDatum, QVT_DATE, &v_.rgDatum);
    if (!DateIsValid(&v_.rgDatum)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, f::sOpoRgDatumFehlt);
        return 1;
    }
    // Supplier accounts have the dunning items hidden, so their code must stay as it came.
    if (AccountKindOf(konto_) != 'K') {
        const LONG level = selectedData(f::itOpzMahnKz);
        // The comparison needs the old code and so has to come before the assignment below. Going
        // from 3 to 1 asks for the next dunning date; going from 1 to 3 does not.
        if (level >= 0 && level < v_.mahnKz) lowerDunningLevel(level);
        if (level >= 0) v_.mahnKz = level;
    }
    const LONG zkd = selectedData(f::itOpzZkd);
    // Reverse of the mapping in showTerms: the manual entry is stored as kZkdHeldWithAccount.
    if (zkd >= 0) v_.terms.zkd = zkd == kZkdManuell ? kZkdHeldWithAccount : zkd;
    for (size_t i = 0; i < 3; ++i) GetItemValue(kDayItems[i], QVT_LONG, &v_.terms.terms.days[i]);
    for (size_t i = 0; i < 2; ++i) {
        tagCY rate{};
        GetItemValue(kRateItems[i], QVT_CURRENCY, &rate);
        v_.terms.terms.rates[i] = Currency(rate);
    }
    v_.refNr = ktutils::ItemText(m_hWnd, f::itOpzRefNr);
    // The card number shows masked; an unchanged text keeps the number.
    const std::string card = ktutils::ItemText(m_hWnd, f::itOpzKarte);
    if (card != MaskedCardNumber(v_.terms.inkasso.kredKart)) v_.terms.inkasso.kredKart = card;
    // A blank text clears the date, as it parses to 0. A text that cannot be read as month and
    // year leaves the old date without a message.
    PERIODE validThru = 0;
    if (ParseValidThru(ktutils::ItemText(m_hWnd, f::itOpzGueltigBis), &validThru))
        v_.terms.inkasso.validThru = validThru;
    const LONG inkasso = selectedData(f::itOpzInkasso);
    if (inkasso >= 0) v_.terms.inkassoIdx = inkasso;
    // The flags are rebuilt from nothing, so afterwards only bits listed in kFlagItems can be set.
    v_.terms.inkasso.flags = 0;
    for (const FlagItem& flag : kFlagItems) {
        LONG on = 0;
        GetItemValue(flag.item, QVT_LONG, &on);
        if (on) v_.terms.inkasso.flags |= flag.flag;
    }
    return 0;
}

}  // namespace

// Works back from the wanted next dunning date to the last-dunning date that leads to it. A period
// of 0 or less returns the chosen date itself.
tagKDATE LastDunningFor(const tagKDATE& chosen, LONG days)
{
    if (days <= 0) return chosen;
    tagKDATE result = chosen;
    // The extra day makes the chosen date the first one after the period. Example: 20 March with
    // 10 days goes back 11 days to 9 March; the period ends on 19 March and the next day is the
    // 20th.
    JulianToDate(&result, DateToJulian(&chosen) - static_cast<DWORD>(days + 1));
    return result;
}

// Writes the date into the account's record. False means a null account, a table that did not
// open, an unknown account or a failed update.
bool StoreLastDunningDate(HWND mainWindow, const char* konto, const tagKDATE& date)
{
    if (!konto) return false;
    qvx::RecordPtr person(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenReadWrite));
    if (!person) return false;
    SetFieldValue(person.get(), k::PersKtoNummer, konto);
    if (!dbFind(person.get(), k::PersKtoNummer)) return false;
    // Set only after the search, so that the change goes into the record found and the update
    // writes its other fields back as they were.
    SetFieldValue(person.get(), k::PersKtoLetzteMahnung, &date);
    return dbUpdate(person.get(), k::PersKtoNummer) != 0;
}

// Keeps the last four characters and replaces each one before them with a star: "12345678" becomes
// "****5678". A number of four characters or fewer is returned in full.
std::string MaskedCardNumber(const std::string& number)
{
    if (number.size() <= kVisibleCardDigits) return number;
    return std::string(number.size() - kVisibleCardDigits, '*') + number.substr(number.size() - kVisibleCardDigits);
}

std::string ValidThruText(PERIODE validThru)
{
    // 0 stands for "no date" and shows as an empty text, which ParseValidThru turns back into 0.
    // March 2027 gives "03/2027".
    if (!validThru) return "";
    char text[16] = "";
    std::snprintf(text, sizeof text, "%02u/%04u", PeriodeGetPeriode(validThru), PeriodeGetJahr(validThru));
    return text;
}

bool ParseValidThru(const std::string& text, PERIODE* validThru)
{
    if (!validThru) return false;
    // Blank is a valid input meaning no date, hence true. On a false result the caller's value is
    // untouched.
    if (IsBlankText(text)) {
        *validThru = 0;
        return true;
    }
    unsigned month = 0, year = 0;
    char rest = 0;
    // The third conversion catches whatever follows the year: "3/2027" yields 2 and passes,
    // "3/2027x" yields 3 and is refused. The year needs its century, so "03/27" fails the lower
    // limit of 1900.
    if (std::sscanf(text.c_str(), "%u/%u%c", &month, &year, &rest) != 2 || month < 1 || month > 12 || year < 1900 ||
        year > 9999)
        return false;
    *validThru = MakePeriode(month, year);
    return true;
}

// Runs the dialog on a copy and hands it back only after OK, so a failed opening or a cancel
// leaves *values and *lastDunning unchanged. After OK *lastDunning is overwritten even when no
// date was chosen; it is then empty.
bool RunOpoDetails(HWND window, const std::string& konto, const std::string& nummer, BOOL exists, BOOL editable,
                   OpoDetailValues* values, std::optional<tagKDATE>* lastDunning)
{
    if (!values) return false;
    OpoDetailValues edited = *values;
    OpDetailsDialog dialog(window, konto, nummer, exists, editable, edited);
    if (!dialog.Open(window, Instance(), "OpZKD")) return false;
    if (dialog.Run() != IDOK) return false;
    *values = edited;
    if (lastDunning) *lastDunning = dialog.lastDunning();
    return true;
}

}  // namespace ktfibu

// The same dialog for callers with separate variables. Each pointer among the values may be null:
// the dialog then starts with the default, and nothing is written back for it. Amount, agent and
// commission are passed in only. Answers 1 after OK and 0 otherwise, with the caller's data
// unchanged on 0.
int OPDetails(HWND window, const char* konto, const char* nummer, BOOL exists, tagKDATE* rgDatum, int waehrung,
              int* mahnKz, const Currency* betrag, ktfibu::OpoDetailTerms* terms, const char* vertreter,
              const Currency* provision, char* refNr, BOOL* zediert, tagKDATE* zessionDate, char* zessionPart,
              BOOL editable, tagKDATE* nextDunning)
{
    using namespace ktfibu;
    const std::string account = konto ? konto : "";
    OpoDetailValues v;
    if (rgDatum) v.rgDatum = *rgDatum;
    v.waehrung = waehrung;
    if (mahnKz) v.mahnKz = *mahnKz;
    if (betrag) v.betrag = *betrag;
    if (terms) v.terms = *terms;
    if (vertreter) v.vertreter = vertreter;
    if (provision) v.provision = *provision;
    if (refNr) v.refNr = refNr;
    if (zediert) v.zediert = *zediert ? 1 : 0;
    if (zessionDate) v.zessionDate = *zessionDate;
    if (zessionPart) v.zessionPart = zessionPart;
    std::optional<tagKDATE> lastDunning;
    if (!RunOpoDetails(window, account, nummer ? nummer : "", exists, editable, &v, &lastDunning)) return 0;
    if (lastDunning) {
        // What is handed out is the computed last-dunning date, not the date the user picked, and
        // storing it is then up to the caller. Without the pointer it goes into the account at
        // once.
        if (nextDunning)
            *nextDunning = *lastDunning;
        else
            StoreLastDunningDate(window, account.c_str(), *lastDunning);
    }
    if (rgDatum) *rgDatum = v.rgDatum;
    if (mahnKz) *mahnKz = static_cast<int>(v.mahnKz);
    if (terms) *terms = v.terms;
    // The buffers are written with fixed sizes, so the caller's arrays must hold kRefNrSize and
    // kZessionPartSize characters; longer texts are cut off and still terminated.
    if (refNr) std::snprintf(refNr, kRefNrSize, "%s", v.refNr.c_str());
    if (zediert) *zediert = v.zediert ? TRUE : FALSE;
    if (zessionDate) *zessionDate = v.zessionDate;
    if (zessionPart) std::snprintf(zessionPart, kZessionPartSize, "%s", v.zessionPart.c_str());
    return 1;
}
