// The selection dialog of the person-account lists: one from and one to
// item per range, the list choice and the sort order, each range offered
// for the kinds it applies to; look-ups for numbers, representatives,
// selection codes and VAT prefixes.
#include "KtMain2/person_list_dialog.h"

#include <cstring>

#include "KtMain1/code_tables.h"
#include "KtMain1/order_combos.h"
#include "KtMain2/evaluation_texts.h"
#include "KtMain2/fields.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/queries.h"
#include "KtUtils/module_instance.h"
#include "br/br.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {

namespace {

// Prepares a pair of bound records, lets the user edit them in a dialog, and tests single accounts
// against the outcome. One table of ranges drives the display, the look-ups, the reading back and
// the test. PresetPersonListRange comes first because it clears both records; PersKtoPrnDialog
// then shows their values and writes the entries back, and InPersonListRange compares an account
// with them. The bounds live in the caller's from and to records, while the dialog's own state is
// a local of PersKtoPrnDialog that the event handler reaches through its user pointer.
constexpr PersonListKind kPersonListKinds[] = {
    {kKindCustomer, "Kundenliste", "Kundenstamm", "Kunden sortiert", "Kundenliste", "Kundenadressen sortiert"},
    {kKindSupplier, "Lieferantenlisten", "Lieferantenstamm", "Lieferanten sortiert", "Lieferantenliste",
     "Lieferantenadressen sortiert"},
    {kKindEmployee, "Mitarbeiterlisten", "Mitarbeiterstamm", "Mitarbeiter sortiert", "Mitarbeiterliste",
     "Mitarbeiter adressensortiert"},
    {kKindAddress, "Adressenlisten", "Adressenstamm", "Adressen sortiert", "Adressliste", "Adressen sortiert"},
};

// The price bounds are named LONG objects because SetFieldValue is handed the address of a number,
// not the number itself. They serve both the preset and the reading back, so the two agree on 0 to
// 3.
constexpr LONG kLowestPriceKind = 0;
constexpr LONG kHighestPriceKind = 3;
constexpr char kRepresentativeMask[] = "$SU$FK$L[7]$C[M#]$PM$SB";

// Selects the treatment of a range: which look-up opens, whether its items get an input mask, and
// whether its value is a text or a number picked from a combo box. Text has neither look-up nor
// mask.
enum class RangeKind { Number, Text, SelectionCode, PriceGroup, Representative, VatId };

// One range of the dialog: the field, its from and to items, the label,
// and the kinds it is offered for.
struct RangeRow {
    WORD field;
    WORD fromItem;
    WORD toItem;
    WORD label;  // 0: always shown
    RangeKind what;
    // The kind letters, searched one by one with strchr. The kind passed in must not be '\0',
    // since strchr would find the terminator and the row would count as offered.
    const char* kinds;
};

// An item number may stand in one row only, as rowOfItem stops at the first match. The kinds here
// decide whether a range is enabled, read back and tested; whether it is visible is decided
// separately in prepareDialog.
constexpr RangeRow kRanges[] = {
    {k::PersKtoNummer, m::itPersPrnNummerVon, m::itPersPrnNummerBis, 0, RangeKind::Number, "DKMR"},
    {k::PersKtoLandPlz, m::itPersPrnPlzVon, m::itPersPrnPlzBis, 0, RangeKind::Text, "DKMR"},
    {k::PersKtoKurzbez, m::itPersPrnKurzbezVon, m::itPersPrnKurzbezBis, 0, RangeKind::Text, "DKMR"},
    {k::PersKtoSelmerkmal, m::itPersPrnSelKzVon, m::itPersPrnSelKzBis, m::itPersPrnSelKzText,
     RangeKind::SelectionCode, "DKM"},
    {k::PersKtoHausLandPlz, m::itPersPrnHausPlzVon, m::itPersPrnHausPlzBis, 0, RangeKind::Text, "DKMR"},
    {k::PersKtoPreisGruppe, m::itPersPrnPreisVon, m::itPersPrnPreisBis, m::itPersPrnPreisText,
     RangeKind::PriceGroup, "D"},
    {k::PersKtoVertreter, m::itPersPrnVertreterVon, m::itPersPrnVertreterBis, m::itPersPrnVertreterText,
     RangeKind::Representative, "D"},
    {k::PersKtoUstIdNr, m::itPersPrnUstIdVon, m::itPersPrnUstIdBis, m::itPersPrnUstIdText, RangeKind::VatId, "DK"},
};

bool offered(const RangeRow& row, char kind) { return std::strchr(row.kinds, kind) != nullptr; }

const RangeRow* rowOfItem(WORD item)
{
    for (const RangeRow& row : kRanges)
        if (row.fromItem == item || row.toItem == item) return &row;
    return nullptr;
}

struct SortEntry {
    const char* text;
    WORD key;
    const char* kinds;
};

// The two group entries share one key but have disjoint kinds, so a dialog gets at most one of
// them. The first entry carries the same key that PersKtoPrnDialog names when it reads the
// selection.
constexpr SortEntry kSortEntries[] = {
    {"Kurzbezeichnung", k::PersKtoKurzbezNummer, "DKMR"},
    {"Nummer", k::PersKtoNummer, "DKMR"},
    {"Selektionskennzeichen", k::PersKtoSelekionsmerkNummer, "DKMR"},
    {"Land/Plz", k::PersKtoLandPlzNummer, "DKMR"},
    {"Ländercode", k::PersKtoLaendercode, "DKMR"},
    {"DATEV-Konto", k::PersKtoDATEVNr, "DK"},
    {"Vertreter", k::PersKtoVertreterNummer, "DK"},
    {"Kundengruppe", k::PersGruppeKurzBez, "D"},
    {"Lieferantengruppe", k::PersGruppeKurzBez, "K"},
};

// Must outlive the dialog: the handler dereferences the pointer at each event. It is borrowed, as
// is the kind it points to.
struct DialogState {
    HWND mainWindow;
    const PersonListKind* kind;
};

// The look-up of a range item: the value the user chose goes into the item.
void lookUp(HWND dialog, const DialogState& state, const RangeRow& row, WORD item)
{
    // The present content of the item is where the browse list starts, so a partly typed value
    // helps to find the row.
    const std::string start = ItemText(dialog, item);
    std::string chosen;
    bool ok = false;
    switch (row.what) {
    case RangeKind::Number:
    case RangeKind::Representative: {
        // The browse list works on a record of its own, so neither bound record is touched by a
        // look-up. The chosen value is copied into a string before the record goes out of scope at
        // the end of the case.
        qvx::RecordPtr r(dbCreateOpenRecord(state.mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
        const bool representatives = row.what == RangeKind::Representative;
        // Representatives are picked from the employees whatever kind the dialog is for: in a
        // customer list the number items browse customers, the representative items employees.
        ok = r && ChoosePersonAccount(state.mainWindow, r.get(), representatives ? kKindEmployee : state.kind->kind,
                               representatives, start);
        if (ok) chosen = TextField(r.get(), k::PersKtoNummer);
        break;
    }
    case RangeKind::SelectionCode: {
        qvx::RecordPtr node(dbCreateOpenRecord(state.mainWindow, nullptr, "*sKzBaum", ktutils::kOpenRead));
        ok = node && BrowseSelKzBaum(state.mainWindow, node.get(), start.c_str());
        if (ok) chosen = TextField(node.get(), k::SelKzBaumCode);
        break;
    }
    case RangeKind::VatId: {
        qvx::RecordPtr country(dbCreateOpenRecord(state.mainWindow, nullptr, "sLand", ktutils::kOpenRead));
        ok = country && BrowseLand(state.mainWindow, country.get(), 0, start.c_str()) == 1;
        if (ok) chosen = TextField(country.get(), k::LandEGUstKz);
        break;
    }
    // Text and price-group ranges have no look-up; their items stay as they are, although the
    // handler still reports the event as handled.
    default: return;
    }
    if (ok) DlgSetItemValue(dialog, item, QVT_TEXT, chosen.c_str());
}

int onDialogEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    const DialogState& state = *reinterpret_cast<const DialogState*>(user);
    if (event == DLGEVENT_CLICK) {
        // The comma expression ends the dialog with the button's own code and then returns 1 for
        // handled. PersKtoPrnDialog takes over the entries for a nonzero end code only.
        if (p->nItemID == m::itPersPrnExport) return DlgEnd(p->hDlg, kListExport), 1;
        if (p->nItemID == m::itPersPrnZwischenablage) return DlgEnd(p->hDlg, kListClipboard), 1;
        return 0;
    }
    if (event != DLGEVENT_LOOKUP) return 0;
    const RangeRow* row = rowOfItem(p->nItemID);
    if (!row) return 0;
    lookUp(p->hDlg, state, *row, p->nItemID);
    return 1;
}

void selectData(HWND dialog, WORD item, LONG data)
{
    // A value missing from the list gives a negative index; the first entry is selected then, so
    // the combo box does not stay without a selection.
    const int index = DlgListFindIndex(dialog, item, data);
    DlgListSetCurIndex(dialog, item, index >= 0 ? index : 0);
}

void showRow(HWND dialog, const RangeRow& row, bool show)
{
    // A zero stands for a label the row does not have and is skipped.
    for (WORD item : {row.fromItem, row.toItem, row.label})
        if (item) DlgItemShow(dialog, item, show);
}

void prepareDialog(HWND dialog, const DialogState& state, const tagWUXRECORD* from, const tagWUXRECORD* to)
{
    const char kind = state.kind->kind;
    DlgSetCaption(dialog, state.kind->dialogTitle);
    const auto person = PersonKindOf(kind);
    for (const RangeRow& row : kRanges) {
        if (row.what == RangeKind::PriceGroup) {
            // The combo boxes are filled for customers only, the one kind that
            // PresetPersonListRange gives price bounds. They must be filled before selectData can
            // find the preset values in them.
            if (kind == kKindCustomer) {
                for (WORD item : {row.fromItem, row.toItem})
                    FillComboPreisArtEx(state.mainWindow, dialog, item, 0, TRUE, FALSE);
                selectData(dialog, row.fromItem, qvx::LongField(from, row.field));
                selectData(dialog, row.toItem, qvx::LongField(to, row.field));
            }
        } else {
            DlgSetItemValue(dialog, row.fromItem, QVT_TEXT, TextField(from, row.field).c_str());
            DlgSetItemValue(dialog, row.toItem, QVT_TEXT, TextField(to, row.field).c_str());
        }
        // Only the number range takes its mask from the person kind, so the kind must be one that
        // PersonKindOf knows. Representatives have a fixed mask, because their numbers do not
        // follow the kind of the list.
        const char* mask = row.what == RangeKind::Number ? person->mask
                           : row.what == RangeKind::Representative ? kRepresentativeMask
                                                                    : nullptr;
        if (mask)
            for (WORD item : {row.fromItem, row.toItem}) DlgItemSetFormat(dialog, item, mask);
        // Not offered does not always mean hidden. For a supplier the representative range
        // disappears, while the price-group range stays visible but disabled; for an address the
        // price-group range is hidden too, and the selection code is merely disabled.
        const bool hidden = (row.what == RangeKind::Representative || row.what == RangeKind::VatId ||
                             (row.what == RangeKind::PriceGroup && kind == kKindAddress)) &&
                            !offered(row, kind);
        showRow(dialog, row, !hidden);
        for (WORD item : {row.fromItem, row.toItem}) DlgItemEnable(dialog, item, offered(row, kind));
    }
    DlgListAddString(dialog, m::itPersPrnListe, "Stammdatenliste", kMasterDataList);
    DlgListAddString(dialog, m::itPersPrnListe, "Adressliste", kAddressList);
    DlgListSetCurIndex(dialog, m::itPersPrnListe, 0);
    // An address has no choice of list; PersKtoPrnDialog sets the master-data list for it without
    // reading this item.
    if (kind == kKindAddress) {
        DlgItemShow(dialog, m::itPersPrnListe, FALSE);
        DlgItemShow(dialog, m::itPersPrnListeText, FALSE);
    }
    // The key travels as the data of the list entry, so the selection is read back as a field
    // number and does not depend on the entry's position.
    for (const SortEntry& s : kSortEntries)
        if (std::strchr(s.kinds, kind)) DlgListAddString(dialog, m::itPersPrnSortierung, s.text, s.key);
    DlgListSetCurIndex(dialog, m::itPersPrnSortierung, 0);
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK | DLGEVENT_LOOKUP, onDialogEvent);
}

// The ranges the user left into from and to; ranges not offered keep
// their preset.
void takeRanges(HWND dialog, tagWUXRECORD* from, tagWUXRECORD* to, char kind)
{
    for (const RangeRow& row : kRanges) {
        // Disabled items must not be read: for a price group not offered, the combo boxes were
        // never filled, and reading them would write bounds the user had no way to set.
        if (!offered(row, kind)) continue;
        if (row.what == RangeKind::PriceGroup) {
            const LONG low = ktutils::SelectedData(dialog, row.fromItem, kLowestPriceKind);
            const LONG high = ktutils::SelectedData(dialog, row.toItem, kHighestPriceKind);
            SetFieldValue(from, row.field, &low);
            SetFieldValue(to, row.field, &high);
            continue;
        }
        SetFieldValue(from, row.field, ItemText(dialog, row.fromItem).c_str());
        SetFieldValue(to, row.field, ItemText(dialog, row.toItem).c_str());
    }
}

// The field's value against a bound: <0, 0, >0; a null bound never limits.
bool withinBound(const tagWUXRECORD* account, const tagWUXRECORD* bound, WORD field, bool upper)
{
    // A missing bound record counts like a null field, so a caller can leave one side open.
    if (!bound || FieldValueIsNull(bound, field)) return true;
    // Both bounds are inclusive, as an order of 0 passes either test. With price groups 1 to 3, an
    // account with 3 gives 0 against the upper bound and stays in; against an upper bound of 2 the
    // order is positive and it drops out.
    const int order = CompareField(account, field, bound, field);
    return upper ? order <= 0 : order >= 0;
}

}  // namespace

// The person-account browse list of the kind, read-only, over the record;
// 1 when the user chose a row. The lists are the person-account browsers'
// definitions; representatives: the employees' list narrowed to them.
int ChoosePersonAccount(HWND mainWindow, tagWUXRECORD* record, char kind, bool representatives, const std::string& start)
{
    const auto person = PersonKindOf(kind);
    if (!person) return 0;
    HBROWSER list = BrowserOpen(mainWindow, Instance(), person->browse, record, BRF_CHOOSE | BRF_SEARCH, 0);
    if (!list) return 0;
    // The filter has to be set before BrowserDo, which runs the list.
    if (representatives) BrowserSetSQLFilter(list, sql::kPersKtoNurVertreter);
    const int result = BrowserDo(list, k::PersKtoNummer, start.c_str());
    BrowserClose(list);
    // Any result other than 1 becomes 0, so callers may test the return value as a plain yes or
    // no. On 1 the caller reads the chosen account from the record it passed in.
    return result == 1 ? 1 : 0;
}

const PersonListKind* PersonListKindOf(char kind)
{
    // The result points into the static table and stays valid for the whole run; a kind without an
    // entry gives null, which the caller has to check before passing it on as a reference.
    for (const PersonListKind& k : kPersonListKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

void PresetPersonListRange(tagWUXRECORD* from, tagWUXRECORD* to, const PersonListKind& kind)
{
    // Clearing first removes bounds left from an earlier use of the records, which would otherwise
    // show up in the dialog and limit the list.
    ClearRecord(from);
    ClearRecord(to);
    const char prefix = PersonNumberPrefix(kind.kind);
    // The number range spans the kind's whole prefix, from number 0 to kPersonNumberLimit, so an
    // unchanged dialog does not narrow it.
    SetFieldValue(from, k::PersKtoNummer, PersonNumber(prefix, 0).c_str());
    SetFieldValue(to, k::PersKtoNummer, PersonNumber(prefix, kPersonNumberLimit).c_str());
    if (kind.kind != kKindCustomer) return;
    SetFieldValue(from, k::PersKtoPreisGruppe, &kLowestPriceKind);
    SetFieldValue(to, k::PersKtoPreisGruppe, &kHighestPriceKind);
}

bool InPersonListRange(const tagWUXRECORD* account, const tagWUXRECORD* from, const tagWUXRECORD* to,
                       const PersonListKind& kind)
{
    // The number range alone does not keep the kind: its bounds may be
    // emptied in the dialog.
    if (CharField(account, k::PersKtoArt) != kind.kind) return false;
    // Ranges not offered for the kind are skipped, so whatever the bound records hold there has no
    // effect. An account must satisfy both bounds of each offered range; the first miss ends the
    // test.
    for (const RangeRow& row : kRanges)
        if (offered(row, kind.kind) &&
            (!withinBound(account, from, row.field, false) || !withinBound(account, to, row.field, true)))
            return false;
    return true;
}

PersonListChoice PersKtoPrnDialog(HWND mainWindow, tagWUXRECORD* from, tagWUXRECORD* to, const PersonListKind& kind)
{
    DialogState state{mainWindow, &kind};
    PersonListChoice choice;
    HWND dialog = DlgOpen(mainWindow, Instance(), "PersktoPrn", reinterpret_cast<LPARAM>(&state));
    // Without a dialog the choice goes back as constructed, and from and to keep their preset.
    if (!dialog) return choice;
    prepareDialog(dialog, state, from, to);
    choice.endCode = DlgDo(dialog);
    if (choice.endCode) {
        // The entries are read while the dialog is still open; after DlgClose the items are gone.
        // With an end code of 0 this is skipped and both bound records stay as they were.
        takeRanges(dialog, from, to, kind.kind);
        choice.list = kind.kind == kKindAddress ? kMasterDataList
                                                : static_cast<int>(ktutils::SelectedData(dialog, m::itPersPrnListe, 0));
        choice.sortKey =
            static_cast<WORD>(ktutils::SelectedData(dialog, m::itPersPrnSortierung, k::PersKtoKurzbezNummer));
    }
    DlgClose(dialog);
    return choice;
}

}  // namespace ktmain2
