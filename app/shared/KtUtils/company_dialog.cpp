// The company constants dialog in edit mode: the pages bound to a copy of
// the company constants, the fiscal-year list, mail texts per kind and the
// payment defaults; OK checks and stores the copy through the context.
#include "KtUtils/company_dialog.h"

#include <iterator>
#include <memory>
#include <string>

#include "KtUtils/company_services.h"
#include "KtUtils/context.h"
#include "KtUtils/fiscal_years.h"
#include "KtUtils/master_data_lookups.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "KtUtils/tlninfo.h"
#include "controls/control_messages.h"
#include "controls/grid_api.h"
#include "controls/library_classes.h"
#include "dlg/dlg.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace u = ids::KtUtils;

namespace ktutils {

namespace {

constexpr DWORD kMayEditCompany = 0x2;
// Window property of the frame under which KtEditMandant leaves a pointer to its EditDialog for
// the event handlers.
constexpr char kEditStateProperty[] = "KtEditMandant";

// Mail texts by kind: ledger, order processing, purchasing.
constexpr WORD kMailFields[] = {k::FKonstFMailText, k::FKonstAMailText, k::FKonstBMailText};
// The position in this array is the mail kind: buildPages stores it as the list data and mailText
// uses it as the index into kMailFields. Both arrays must therefore keep the same order and
// length, and the loop in buildPages counts to 3 on its own.
constexpr const char* kMailKinds[] = {"Finanzbuchhaltung", "Auftragsbearbeitung", "Bestellwesen"};

struct Variable {
    const char* text;
    int target;  // 0 first, 1 second line of the purpose
};
// buildPages fills both variable lists of the payment page from this array, and onPurposeVariable
// takes the list index as the array index. The lists must keep this order, because the data word
// of each entry is just 0 and cannot identify it.
constexpr Variable kPurposeVariables[] = {{"$K = Eigene Kundennummer bei Lief.", 0},
                                          {"$Z = Zu Zahlender Betrag", 0},
                                          {"$P = Skontosatz (%)", 0},
                                          {"$S = Skontobetrag", 0},
                                          {"$A = Aktuelles Datum", 0},
                                          {"$T = Aktueller Tag", 0},
                                          {"$M = Aktueller Monat", 0},
                                          {"$J = Aktuelles Jahr", 0},
                                          {"$O = OP-Nummer", 1},
                                          {"$R = OP-Referenznummer", 1},
                                          {"$B = OP-Betrag", 1}};
constexpr const char* kMailVariables[] = {"$A = Ansprechpartner", "$D = Datum", "$V = Vorgangsart",
                                          "$N = Vorgangsnummer", "$P = Personenkontonummer"};

// State of one run of the dialog. It is a local variable of KtEditMandant that the handlers reach
// through the frame's property, so it must outlive the frame. konst is a private copy: the company
// record of the context is not changed before onEditOk. mailLoaded is the text last put into the
// mail field or saved from it, and a difference from it means an edit. years stays null until
// bindPages.
struct EditDialog {
    HWND mainWindow = nullptr;
    HWND frame = nullptr;
    qvx::RecordPtr konst;
    LONG country = 49;
    int mailKind = 0;
    std::string mailLoaded;
    std::unique_ptr<FiscalYearList> years;
};

// Dereferences the property without a check, so the frame must be one on which KtEditMandant has
// already set it.
EditDialog& editStateOf(HWND frame) { return *static_cast<EditDialog*>(GetProp(frame, kEditStateProperty)); }

HWND editPage(const EditDialog& s, int index) { return DlgMultiGetDlg(s.frame, index); }

// The placeholder of a variables entry ("$K = ..." gives "$K") appended to
// the field's text.
void appendPlaceholder(HWND dialog, WORD field, const char* entry)
{
    // Two bytes suffice because the entries of both arrays begin with a dollar sign and one
    // letter. With "Rechnung " in the field, "$O = OP-Nummer" gives "Rechnung $O"; the placeholder
    // goes to the end of the text, not to the caret.
    const std::string text = ItemText(dialog, field) + std::string(entry, 2);
    DlgSetItemValue(dialog, field, QVT_TEXT, text.c_str());
}

// Offers the payment kinds of the country: none and the two VESR kinds for Switzerland, none and
// the transfer elsewhere. A stored kind that the country does not offer selects the first entry,
// none, and readPages then puts that none into the record on OK.
void fillPaymentKinds(HWND dialog, WORD item, LONG country, LONG kind)
{
    DlgListClear(dialog, item);
    DlgListAddString(dialog, item, LoadText(u::sZahlArtKeine).c_str(), kZahlArtKeine);
    if (country == kSchweiz) {
        DlgListAddString(dialog, item, LoadText(u::sZahlArtVesr16).c_str(), kZahlArtVesr16);
        DlgListAddString(dialog, item, LoadText(u::sZahlArtVesr27).c_str(), kZahlArtVesr27);
    } else {
        DlgListAddString(dialog, item, LoadText(u::sZahlArtUeberweisung).c_str(), kZahlArtUeberweisung);
    }
    const int index = DlgListFindIndex(dialog, item, kind);
    DlgListSetCurIndex(dialog, item, index >= 0 ? index : 0);
}

std::string mailText(const tagWUXRECORD* konst, int kind)
{
    // GetFieldValue delivers a pointer to the memo text here, not a copy into a buffer; a pointer
    // that stays null becomes an empty string.
    const char* text = nullptr;
    GetFieldValue(konst, kMailFields[kind], &text);
    return text ? text : "";
}

// Makes the kind current and overwrites the mail field without asking, so a caller that wants to
// keep edits has to run keepMailText first, while mailKind still names the old kind.
void loadMailText(EditDialog& s, int kind)
{
    s.mailKind = kind;
    s.mailLoaded = mailText(s.konst.get(), kind);
    DlgSetItemValue(editPage(s, kPageMailText), u::itMailText, QVT_TEXT, s.mailLoaded.c_str());
}

// The text of the kind shown back into its field.
void keepMailText(EditDialog& s)
{
    const std::string text = ItemText(editPage(s, kPageMailText), u::itMailText);
    // The memo field takes the address of a pointer to the text, so the string has to live until
    // SetFieldValue returns.
    const char* memo = text.c_str();
    SetFieldValue(s.konst.get(), kMailFields[s.mailKind], &memo);
    // Without this the saved text would still count as edited at the next change of kind.
    s.mailLoaded = text;
}

// A change of kind with an edited text asks first: yes saves it under the old kind, no loses it,
// since loadMailText then overwrites the field. Choosing the current kind again returns early and
// so leaves typed text alone.
int onMailKind(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    EditDialog& s = editStateOf(p->hFrame);
    const int kind = static_cast<int>(SelectedData(p->hDlg, u::itMailTextArt, 0));
    if (kind == s.mailKind) return 1;
    if (ItemText(p->hDlg, u::itMailText) != s.mailLoaded &&
        DLLMsgBox(Instance(), MB_YESNO | MB_ICONQUESTION, p->hDlg, u::sTextGeaendert) == IDYES)
        keepMailText(s);
    loadMailText(s, kind);
    return 1;
}

int onMailVariable(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    const int index = DlgListGetCurIndex(p->hDlg, u::itMailTextVariable);
    if (index < 0) return 1;
    appendPlaceholder(p->hDlg, u::itMailText, kMailVariables[index]);
    // Takes the selection away again, as the list serves to insert a placeholder and holds no
    // value of the company.
    DlgListSetCurIndex(p->hDlg, u::itMailTextVariable, -1);
    return 1;
}

// Serves both variable lists: the item id tells dunning from payments, and the entry's target
// tells the first line from the second. "$R = OP-Referenznummer" has target 1, so chosen in the
// dunning list it adds "$R" to FKonstMahnZVKVZVar, and in the other list to FKonstZVKVZVar.
int onPurposeVariable(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    const bool dunning = p->nItemID == u::itMahnVariable;
    const int index = DlgListGetCurIndex(p->hDlg, p->nItemID);
    if (index < 0) return 1;
    const Variable& v = kPurposeVariables[index];
    const WORD field = dunning ? (v.target ? k::FKonstMahnZVKVZVar : k::FKonstMahnZVKVZKonst)
                               : (v.target ? k::FKonstZVKVZVar : k::FKonstZVKVZKonst);
    appendPlaceholder(p->hDlg, field, v.text);
    DlgListSetCurIndex(p->hDlg, p->nItemID, -1);
    return 1;
}

int onYearList(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    EditDialog& s = editStateOf(p->hFrame);
    s.years->toggle(DlgListGetCurIndex(p->hDlg, u::itBuJahrListe));
    return 1;
}

int onNewYear(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    editStateOf(p->hFrame).years->createNext();
    return 1;
}

int onDeleteYear(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    editStateOf(p->hFrame).years->deleteSelected();
    return 1;
}

int onTakeOverBalances(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    editStateOf(p->hFrame).years->takeOverBalances();
    return 1;
}

// A short name made from name and town while it is empty.
int onNameOrTownLeft(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    // ProposeShortName takes two pages because the short name may stand on another page than name
    // and town; here one page holds all three.
    ProposeShortName(p->hDlg, p->hDlg);
    return 0;
}

// The town look-up of an address block (company, tax office, adviser): the
// block's items by the id of its town.
int onTownLookup(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    struct Block {
        WORD plz, ort, telefon, telefax;
    };
    static constexpr Block kBlocks[] = {
        {k::FKonstLandPlz, k::FKonstOrt, k::FKonstTelefon, k::FKonstTelefax},
        {k::FKonstFinanzPlz, k::FKonstFinanzOrt, k::FKonstFinanzTelefon, k::FKonstFinanzTelefax},
        {k::FKonstSteuerPlz, k::FKonstSteuerOrt, k::FKonstSteuerTelefon, k::FKonstSteuerTelefax}};
    for (const Block& b : kBlocks) {
        if (b.ort != p->nItemID) continue;
        // The four texts go into the look-up and come back changed in the same structure. When it
        // returns false the items are not written, so they keep what the user typed.
        TownAddress address{ItemText(p->hDlg, b.plz), ItemText(p->hDlg, b.ort), ItemText(p->hDlg, b.telefon),
                            ItemText(p->hDlg, b.telefax)};
        if (!LookUpTown(editStateOf(p->hFrame).mainWindow, address)) return 1;
        DlgSetItemValue(p->hDlg, b.plz, QVT_TEXT, address.plz.c_str());
        DlgSetItemValue(p->hDlg, b.ort, QVT_TEXT, address.ort.c_str());
        DlgSetItemValue(p->hDlg, b.telefon, QVT_TEXT, address.telefon.c_str());
        DlgSetItemValue(p->hDlg, b.telefax, QVT_TEXT, address.telefax.c_str());
    }
    return 1;
}

// The house bank of payments or dunning chosen from the house-bank list.
int onHouseBankLookup(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    LONG number = 0;
    // The number already in the field goes into the look-up, and the field is written again just
    // when the look-up returns true. The bank's name is not needed here.
    DlgGetItemValue(p->hDlg, p->nItemID, QVT_LONG, &number, sizeof number);
    std::string name;
    if (LookUpHouseBank(editStateOf(p->hFrame).mainWindow, number, name))
        DlgSetItemValue(p->hDlg, p->nItemID, QVT_LONG, &number);
    return 1;
}

// Checks the number when it was changed and drops the result, returning 0 either way. The check
// that can hold back saving is the same call in onEditOk.
int onTaxNumberLeft(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    if (p->bChanged) AcceptTaxNumber(p->hFrame, p->nPage, editStateOf(p->hFrame).country);
    return 0;
}

// Without a house bank no payment kind can be chosen.
bool acceptPaymentKind(EditDialog& s, WORD bank, WORD kind)
{
    const HWND zvk = editPage(s, kPageZvk);
    LONG number = 0;
    DlgGetItemValue(zvk, bank, QVT_LONG, &number);
    if (number != 0 || SelectedData(zvk, kind, kZahlArtKeine) == kZahlArtKeine) return true;
    DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, zvk, u::sKeineHausbank);
    DlgMultiSelect(s.frame, kPageZvk);
    return false;
}

// The company must keep an open fiscal year.
bool hasOpenYear(HWND mainWindow)
{
    LONG last = 0;
    if (!FibuGetFirstLastJahr(mainWindow, nullptr, &last) || last == 0) return false;
    PERIODE closed = 0;
    return !FibuGetLastAbgBuchJahr(mainWindow, &closed) || static_cast<LONG>(PeriodeGetJahr(closed)) < last;
}

bool firstStart(HWND mainWindow)
{
    // Starts at 0, so a setting that delivers no value counts as no first start.
    LONG first = 0;
    RegistryGetValue(mainWindow, "Profile", "FirstStart", &first, QVT_LONG, 0);
    return first != 0;
}

// Asked by OK and by Cancel alike, so neither leaves the dialog without an open fiscal year. A
// refusal brings the fiscal-year page to the front, where one can be created.
bool mayClose(EditDialog& s)
{
    if (hasOpenYear(s.mainWindow)) return true;
    DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, s.frame, u::sNeuesBuchJahrAnlegen);
    DlgMultiSelect(s.frame, kPageBuJahr);
    return false;
}

// The pages' values into the record, the payment kinds from their lists.
void readPages(const EditDialog& s, tagWUXRECORD* konst)
{
    // The general transfer comes first, so that the data words of the two payment lists, written
    // after it, decide what those fields hold. The record is the caller's choice: the dialog's
    // copy on OK, a passing one for printing.
    DlgMultiGetRecord(s.frame, -1, konst);
    const HWND zvk = editPage(s, kPageZvk);
    const LONG kind = SelectedData(zvk, k::FKonstZVKZahlArt, kZahlArtKeine);
    const LONG dunningKind = SelectedData(zvk, k::FKonstMahnZVKZahlArt, kZahlArtKeine);
    SetFieldValue(konst, k::FKonstZVKZahlArt, &kind);
    SetFieldValue(konst, k::FKonstMahnZVKZahlArt, &dunningKind);
}

// A result of 1 keeps the dialog open, 0 lets it close. On the first start Cancel is refused
// whatever the state of the fiscal years; later it is refused just while no year is open.
int onCancel(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    EditDialog& s = editStateOf(p->hFrame);
    if (firstStart(s.mainWindow)) {
        DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, p->hFrame, u::sNurSpeichern);
        return 1;
    }
    return mayClose(s) ? 0 : 1;
}

// Runs the checks first, and each refusal returns 1 before the copy takes anything from the pages.
// After them the pages go into the copy, and the copy goes into the locked record of the context,
// which UpdateFKonst stores.
int onEditOk(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    EditDialog& s = editStateOf(p->hFrame);
    if (!AcceptTaxNumber(s.frame, kPageFinanz, s.country)) return 1;
    // Trimmed first, so a short name of blanks counts as missing.
    if (std::string(qvx::trim(ItemText(editPage(s, kPageEdit), k::FKonstKurzbez))).empty()) {
        DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, s.frame, u::sMandantUnvollstaendig,
                  GetFieldTitle(s.konst.get(), k::FKonstKurzbez));
        DlgMultiSelect(s.frame, kPageEdit);
        return 1;
    }
    if (!acceptPaymentKind(s, k::FKonstZVKHausbankNr, k::FKonstZVKZahlArt) ||
        !acceptPaymentKind(s, k::FKonstMahnZVKHausbankNr, k::FKonstMahnZVKZahlArt))
        return 1;
    if (!mayClose(s)) return 1;
    readPages(s, s.konst.get());
    // Saves the text of the kind on view without asking. Edits to the other kinds were saved or
    // dropped in onMailKind when the user switched away from them.
    keepMailText(s);

    tagWUXRECORD* stored = nullptr;
    CTlnInfo* info = nullptr;
    // The participant info is fetched before the record is requested for change with TRUE, so a
    // failure there leaves no lock behind. KtEditMandant passes FALSE, as it just reads the record
    // to copy it.
    if (!GetTlnInfo(s.mainWindow, &info) || !KtGetFKonst(s.mainWindow, &stored, TRUE)) return 1;
    CopyRecord(stored, s.konst.get());
    // When storing fails the lock is given back and the dialog stays open with its values, so OK
    // can be tried again.
    if (info->UpdateFKonst()) return 0;
    info->UnlockFKonst();
    return 1;
}

// Opens the pages and prepares their lists and labels; values come later, in bindPages. The order
// of the names must match EditPage, because editPage and the event registration address a page by
// that index.
void buildPages(EditDialog& s)
{
    for (const char* name :
         {"FKonstEdit", "FKonstBuJahr", "FKonstSteuer", "FKonstFinanz", "FKonstMailText", "FKonstZVK"})
        DlgMultiSubOpen(s.frame, Instance(), name);
    if (s.country == kSchweiz) {
        SetWindowText(editPage(s, kPageSteuer), LoadText(u::sTreuhaender));
        DlgSetItemValue(editPage(s, kPageSteuer), u::itSteuerUeberschrift, QVT_TEXT, LoadText(u::sTreuhaender).c_str());
    }
    const HWND edit = editPage(s, kPageEdit);
    FillCountryList(edit, k::FKonstLaendercode, SetupCountries(s.mainWindow), s.country);
    // The year decides which currency is preselected and whether the list can be changed. Neither
    // lasts here: the list is disabled below, and bindPages selects the currency of the company.
    tagKDATE today{};
    GetCurDate(&today);
    FillSetupCurrencies(edit, k::FKonstFibuWaehrung, s.country, today.year);
    // Neither can change once the company exists.
    DlgItemEnable(edit, k::FKonstLaendercode, FALSE);
    DlgItemEnable(edit, k::FKonstFibuWaehrung, FALSE);

    const HWND finanz = editPage(s, kPageFinanz);
    FillFederalStates(finanz, k::FKonstBundeslandD);
    // The federal state and its label show for Germany (49), the Referat number and its label for
    // Austria. Any other country sees neither pair.
    DlgItemShow(finanz, k::FKonstBundeslandD, s.country == 49);
    DlgItemShow(finanz, u::itBundeslandText, s.country == 49);
    DlgItemShow(finanz, k::FKonstReferatNr, s.country == kOesterreich);
    DlgItemShow(finanz, u::itReferatText, s.country == kOesterreich);

    const HWND mail = editPage(s, kPageMailText);
    // The data word is the kind that onMailKind reads back through SelectedData.
    for (LONG kind = 0; kind < 3; ++kind) DlgListAddString(mail, u::itMailTextArt, kMailKinds[kind], kind);
    for (const char* v : kMailVariables) DlgListAddString(mail, u::itMailTextVariable, v, 0);
    DlgListSetCurIndex(mail, u::itMailTextArt, 0);

    const HWND zvk = editPage(s, kPageZvk);
    for (WORD list : {u::itZvkVariable, u::itMahnVariable})
        for (const Variable& v : kPurposeVariables) DlgListAddString(zvk, list, v.text, 0);
}

// Must follow buildPages, which fills the lists selected from here. The record goes to the pages
// first and the selections by data word come after it, so that the transfer cannot undo them.
void bindPages(EditDialog& s)
{
    DlgMultiSetRecord(s.frame, -1, s.konst.get());
    // The bound lists show the company's own country and currency.
    SelectData(editPage(s, kPageEdit), k::FKonstLaendercode, s.country);
    SelectData(editPage(s, kPageEdit), k::FKonstFibuWaehrung, LongField(s.konst.get(), k::FKonstFibuWaehrung));
    const HWND zvk = editPage(s, kPageZvk);
    fillPaymentKinds(zvk, k::FKonstZVKZahlArt, s.country, LongField(s.konst.get(), k::FKonstZVKZahlArt));
    fillPaymentKinds(zvk, k::FKonstMahnZVKZahlArt, s.country, LongField(s.konst.get(), k::FKonstMahnZVKZahlArt));
    loadMailText(s, 0);
    // Created here because it needs the window of the fiscal-year page. The handlers of that page
    // use it without a null check, so it has to exist before registerEvents.
    s.years = std::make_unique<FiscalYearList>(s.mainWindow, editPage(s, kPageBuJahr), u::itBuJahrListe);
    s.years->fill();
}

// The sheet of the constants as the pages hold them now.
int onPrint(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    const EditDialog& s = editStateOf(p->hFrame);
    // Printing reads the pages into a second copy, so the dialog's own record stays as it was and
    // takes on the pages' values no earlier than OK.
    qvx::RecordPtr shown(CreateDuplicateRecord(s.konst.get()));
    if (!shown) return 1;
    CopyRecord(shown.get(), s.konst.get());
    readPages(s, shown.get());
    PrintCompanyConstants(s.mainWindow, shown.get());
    return 1;
}

// Print, OK and Cancel are registered with page -1, for the frame as a whole; the others belong to
// one item of one page. The town on the first page has two handlers, one for leaving the field and
// one for its look-up.
void registerEvents(EditDialog& s)
{
    DlgMultiOnEvent(s.frame, kPageMailText, u::itMailTextArt, DLGEVENT_CLICK, onMailKind);
    DlgMultiOnEvent(s.frame, kPageMailText, u::itMailTextVariable, DLGEVENT_CLICK, onMailVariable);
    DlgMultiOnEvent(s.frame, kPageZvk, u::itZvkVariable, DLGEVENT_CLICK, onPurposeVariable);
    DlgMultiOnEvent(s.frame, kPageZvk, u::itMahnVariable, DLGEVENT_CLICK, onPurposeVariable);
    DlgMultiOnEvent(s.frame, kPageBuJahr, u::itBuJahrListe, DLGEVENT_DBLCLICK, onYearList);
    DlgMultiOnEvent(s.frame, kPageBuJahr, u::itBuJahrNeu, DLGEVENT_CLICK, onNewYear);
    DlgMultiOnEvent(s.frame, kPageBuJahr, u::itBuJahrLoeschen, DLGEVENT_CLICK, onDeleteYear);
    DlgMultiOnEvent(s.frame, kPageBuJahr, u::itBuJahrSaldenUebernahme, DLGEVENT_CLICK, onTakeOverBalances);
    DlgMultiOnEvent(s.frame, kPageFinanz, k::FKonstSteuerNr, DLGEVENT_EXIT, onTaxNumberLeft);
    DlgMultiOnEvent(s.frame, kPageEdit, k::FKonstName1, DLGEVENT_EXIT, onNameOrTownLeft);
    DlgMultiOnEvent(s.frame, kPageEdit, k::FKonstOrt, DLGEVENT_EXIT, onNameOrTownLeft);
    DlgMultiOnEvent(s.frame, kPageEdit, k::FKonstOrt, DLGEVENT_LOOKUP, onTownLookup);
    DlgMultiOnEvent(s.frame, kPageFinanz, k::FKonstFinanzOrt, DLGEVENT_LOOKUP, onTownLookup);
    DlgMultiOnEvent(s.frame, kPageSteuer, k::FKonstSteuerOrt, DLGEVENT_LOOKUP, onTownLookup);
    DlgMultiOnEvent(s.frame, kPageZvk, k::FKonstZVKHausbankNr, DLGEVENT_LOOKUP, onHouseBankLookup);
    DlgMultiOnEvent(s.frame, kPageZvk, k::FKonstMahnZVKHausbankNr, DLGEVENT_LOOKUP, onHouseBankLookup);
    DlgMultiOnEvent(s.frame, -1, u::cmdFKonstDrucken, DLGEVENT_CLICK, onPrint);
    DlgMultiOnEvent(s.frame, -1, 0, DLGEVENT_OK, onEditOk);
    DlgMultiOnEvent(s.frame, -1, 0, DLGEVENT_CANCEL, onCancel);
}

}  // namespace

void FillFederalStates(HWND page, WORD item)
{
    static const char* const kStates[] = {"Baden-Württemberg",
                                          "Bayern",
                                          "Berlin",
                                          "Brandenburg",
                                          "Bremen",
                                          "Hamburg",
                                          "Hessen",
                                          "Mecklenburg-Vorpommern",
                                          "Niedersachsen",
                                          "Nordrhein-Westfalen",
                                          "Rheinland-Pfalz",
                                          "Saarland",
                                          "Sachsen",
                                          "Sachsen-Anhalt",
                                          "Schleswig-Holstein",
                                          "Thüringen"};
    DlgListClear(page, item);
    // The data word is the position in the array, so inserting or moving a state would change the
    // meaning of values already stored in FKonstBundeslandD.
    for (LONG i = 0; i < LONG(std::size(kStates)); ++i) DlgListAddString(page, item, kStates[i], i);
}

void FillCountryList(HWND page, WORD item, const std::vector<Country>& countries, LONG selected)
{
    DlgListClear(page, item);
    for (const Country& c : countries) DlgListAddString(page, item, c.name.c_str(), c.code);
    // A code that is not among the countries selects the first entry, so the list does not stay
    // without a selection.
    const int index = DlgListFindIndex(page, item, selected);
    DlgListSetCurIndex(page, item, index >= 0 ? index : 0);
}

// For Germany in 2001 the list holds DM and euro, selects DM and can be changed; in 2002 it
// selects the euro and is locked. In 1998 it is locked on DM. Switzerland gets the franc as its
// single entry, and so the euro must not be looked for there.
void FillSetupCurrencies(HWND page, WORD item, LONG country, LONG year)
{
    DlgListClear(page, item);
    if (country == kSchweiz) {
        DlgListAddString(page, item, "SFR - Schweizer Franken", kNational);
    } else {
        DlgListAddString(page, item, country == kOesterreich ? "ATS - Österreichische Schilling" : "DM - Deutsche Mark",
                         kNational);
        DlgListAddString(page, item, "EUR - Euro", kEuro);
    }
    const bool euro = country != kSchweiz && year >= 2002;
    DlgListSetCurIndex(page, item, DlgListFindIndex(page, item, euro ? kEuro : kNational));
    DlgItemEnable(page, item, year >= 1999 && year <= 2001);
}

std::string ItemText(HWND dialog, WORD item)
{
    // Begins as an empty text, so an item that delivers nothing reads as "".
    char text[DLG_TEXT_SIZE * 8] = "";
    DlgGetItemValue(dialog, item, QVT_TEXT, text, sizeof text);
    return text;
}

// An item of the dialog itself takes precedence and gives null. Otherwise the children are
// searched and the first table that knows the field wins; the class code is asked first, so that
// the column question goes to tables alone. Null also results when no table has the column.
HWND TableWithColumn(HWND dialog, WORD field)
{
    if (DlgGetItem(dialog, field)) return nullptr;
    for (HWND child : GetChildWindows(dialog))
        if (SendMessage(child, QM_CLASSCODE, 0, 0) == qvx::CC_TABLE && DlgTableItemGetType(child, 0, field) != 0)
            return child;
    return nullptr;
}

LONG SelectedData(HWND dialog, WORD item, LONG none)
{
    const int index = DlgListGetCurIndex(dialog, item);
    return index >= 0 ? DlgListGetItemData(dialog, item, index) : none;
}

void SelectData(HWND dialog, WORD item, LONG data)
{
    DlgListSetCurIndex(dialog, item, DlgListFindIndex(dialog, item, data));
}

bool IsChecked(HWND dialog, WORD item)
{
    LONG on = 0;
    DlgGetItemValue(dialog, item, QVT_LONG, &on);
    return on != 0;
}

void SetChecked(HWND dialog, WORD item, bool on)
{
    const LONG value = on;
    DlgSetItemValue(dialog, item, QVT_LONG, &value);
}

std::string SelectedText(HWND page, WORD item)
{
    char text[DLG_TEXT_SIZE] = "";
    const int index = DlgListGetCurIndex(page, item);
    if (index >= 0) DlgListGetString(page, item, index, text, sizeof text);
    return text;
}

// A short name of blanks counts as empty and is replaced. Name and town are not trimmed, so blanks
// there count as filled. "Muster GmbH" and "Bremen" give "Muster GmbH - Bremen".
void ProposeShortName(HWND namePage, HWND addressPage)
{
    if (!std::string(qvx::trim(ItemText(namePage, k::FKonstKurzbez))).empty()) return;
    const std::string name = ItemText(addressPage, k::FKonstName1), town = ItemText(addressPage, k::FKonstOrt);
    if (name.empty() || town.empty()) return;
    // At most the field's 41 characters, cut at a character boundary.
    const std::string proposal(qvx::utf8Left(name + " - " + town, 41));
    DlgSetItemValue(namePage, k::FKonstKurzbez, QVT_TEXT, proposal.c_str());
}

// A bare two-letter code is replaced too, so it follows a change of country, while an entry such
// as "DE1" already has three characters and stays. If no code is found for the country, the field
// keeps its text.
void ProposeVatId(HWND mainWindow, HWND page, LONG country)
{
    if (ItemText(page, k::FKonstUStIDNr).size() >= 3) return;
    char code[4] = "";
    if (GetEGUStKz(mainWindow, country, code)) DlgSetItemValue(page, k::FKonstUStIDNr, QVT_TEXT, code);
}

// The index in the state list is passed on as the state, which works because FillFederalStates
// gives index and data word the same value. Without a selection the index is negative. Any result
// but Ok shows a message, selects the finance page and returns false.
bool AcceptTaxNumber(HWND frame, int financePage, LONG country)
{
    const HWND finanz = DlgMultiGetDlg(frame, financePage);
    const LONG state = DlgListGetCurIndex(finanz, k::FKonstBundeslandD);
    const std::string number = ItemText(finanz, k::FKonstSteuerNr);
    const TaxNumberCheck check = CheckTaxNumber(country, state, number);
    if (check == TaxNumberCheck::Ok) return true;
    if (check == TaxNumberCheck::NoState) {
        // Has a message of its own, since the other one lists the number formats of a chosen
        // state.
        DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, finanz, u::sBundeslandFehlt);
    } else {
        // The legend is a text of its own with layout codes: it joins the
        // message's format, so that its lines are laid out. Only module texts
        // go in, their percent signs escaped, so the result is a safe format.
        const std::string format = qvx::FormatWithTexts(LoadText(u::sStNrUngueltig),
                                                        {TaxNumberFormatsText(state), LoadText(u::sStNrLegende)});
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
        DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, finanz, format.c_str());
#pragma GCC diagnostic pop
    }
    DlgMultiSelect(frame, financePage);
    return false;
}

LONG EditMandantCommand(HWND mainWindow, UINT) { return KtEditMandant(mainWindow); }

}  // namespace ktutils

int KtEditMandant(HWND mainWindow)
{
    using namespace ktutils;
    if (!HasModuleRight(mainWindow, 0, kMayEditCompany)) return 0;
    tagWUXRECORD* current = nullptr;
    if (!KtGetFKonst(mainWindow, &current, FALSE)) return 0;
    EditDialog s;
    s.mainWindow = mainWindow;
    s.konst.reset(CreateDuplicateRecord(current));
    CopyRecord(s.konst.get(), current);
    s.country = KtGetLand(mainWindow);

    char shortName[64] = "";
    GetFieldValue(s.konst.get(), k::FKonstKurzbez, shortName);
    qvx::StringPtr caption(StringLoadf(nullptr, Instance(), u::sMandantBearbeiten, FALSE, shortName));
    s.frame = DlgMultiOpen(mainWindow, Instance(), caption ? caption.get() : "", DLGMULTI_PAGES, nullptr,
                           "FKonstEditTb", nullptr);
    if (!s.frame) return 0;
    // Must come before registerEvents and DlgMultiDo, because the handlers fetch the state from
    // this property without checking it.
    SetProp(s.frame, kEditStateProperty, &s);
    buildPages(s);
    bindPages(s);
    registerEvents(s);
    const int code = DlgMultiDo(s.frame);
    // The frame has to be closed before s goes out of scope, as its property points to s.
    DlgMultiClose(s.frame);
    return code;
}
