// The header dialog of the document window: the pages "Kundendaten",
// "Vorgangsdaten" and "Konditionen" (and, with the calculation right, the
// pre-calculation and revenue pages of header_pages_calc.cpp) over a copy
// of the document record. The pages' values, and what look-ups of a
// customer or project bring in, reach the caller's record only on OK; a
// cancelled dialog leaves the document as it was.
#include <cstring>

#include "AuftragDialog/header_pages_p.h"
#include "KtAbf2/document_interface.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/print_queue.h"
#include "KtAbf2/project_browse.h"
#include "KtMain1/code_tables.h"
#include "KtMain1/collection.h"
#include "KtMain1/order_combos.h"
#include "KtMain1/payment_terms.h"
#include "KtMain2/comm_rows.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/person_browse.h"
#include "KtMain2/person_editor.h"
#include "KtUtils/context.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/text_services.h"
#include "host/window_services.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "rtf/rtftext.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace h = ids::AuftragDialog;

namespace auftragdlg {
namespace {

// EditDocHeaderOn opens the first 3 or all 5 in this order, so a page that needs the calculation
// right has to stay behind the third.
const char* const kPageNames[] = {"DocKopf_Main", "DocKopf_2", "DocKopf_Kalk", "DocKopf_Kalk2", "DocKopf_Info"};
constexpr int kOrderModule = 2;
constexpr DWORD kCalcRight = 64;
constexpr char kCustomerKind = 'D';
constexpr int kMemoPane = 4;
// The events the dialog is asked to deliver. A new case in onEvent also needs its flag here, or it
// is not requested.
constexpr int kEvents = DLGEVENT_CLICK | DLGEVENT_EXIT | DLGEVENT_LOOKUP | DLGEVENT_SELPAGE | DLGEVENT_OK |
                        DLGEVENT_CANCEL;
// Index 0 is the look without a note, index 1 the look with one; showNoteLook picks between them.
constexpr const char* kNoteLook[2] = {"$A$I9[88,89]&Notiz..._", "$A$I9[85,86]&Notiz..._"};

// Outlives a single run: each page change updates it, even in a dialog that is cancelled later,
// and the next EditDocHeaderOn opens on the calculation page when it is set.
bool headerOnPage4 = false;
HeaderEditCtx* running = nullptr;  // the dialog is modal: one run at a time

// The trimmed text of an item, read through a 256-byte buffer. A missing page gives an empty
// string, so callers need no test of their own.
std::string itemText(HWND page, WORD item)
{
    char text[256] = "";
    if (page) DlgGetItemValue(page, item, QVT_TEXT, text, sizeof text);
    return std::string(qvx::trim(text));
}

void setItemText(HWND page, WORD item, const std::string& text) { DlgSetItemValue(page, item, QVT_TEXT, text.c_str()); }

// Gives `none` when the page is missing or the item can't be read. Callers that look up a code
// pass -1, so that a failed read is not taken for code 0.
LONG itemLong(HWND page, WORD item, LONG none = 0)
{
    LONG value = none;
    if (!page || !DlgGetItemValue(page, item, QVT_LONG, &value)) return none;
    return value;
}

void show(HWND page, std::initializer_list<WORD> items, bool visible)
{
    for (WORD item : items) DlgItemShow(page, item, visible);
}

bool sameNoCase(const std::string& a, const std::string& b) { return qvx::compareNoCase(a, b) == 0; }

int message(HWND owner, UINT style, UINT id, const std::string& value)
{
    return DLLMsgBox(Instance(), style, owner, id, value.c_str());
}

// Opens the table for reading. The pointer is empty when that fails, so every caller tests it
// before use.
qvx::RecordPtr openTable(HWND mainWindow, const char* table)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, nullptr, table, ktutils::kOpenRead));
}

// ------------------------------------------------------------ set-up

// The customer's contacts: the account's phone and fax contact, then every
// communication row of the account that names a contact, with its kind.
void fillContacts(HeaderEditCtx& c)
{
    HWND page = c.page(kDataPage);
    // The list is built again for each customer taken over, so the entries of the previous one
    // have to go first.
    DlgListClear(page, k::ABFDocAnsprech);
    const std::string number = qvx::TextField(c.work.get(), k::ABFDocKundenNr);
    qvx::RecordPtr person = openTable(c.mainWindow, "*sPersKto");
    std::string phone, fax;
    if (person && !number.empty()) {
        SetFieldValue(person.get(), k::PersKtoNummer, number.c_str());
        if (dbFind(person.get(), k::PersKtoNummer)) {
            phone = qvx::TextField(person.get(), k::PersKtoAnsprech);
            fax = qvx::TextField(person.get(), k::PersKtoAnsprechFAX);
        }
    }
    // These two entries are added even when the account has no contact or was not found; the text
    // then is just the suffix. Their values 0 and 1 match the first two entries of the suffix
    // table below.
    DlgListAddString(page, k::ABFDocAnsprech, (phone + Text(h::sKopfKommTelefon)).c_str(), 0);
    DlgListAddString(page, k::ABFDocAnsprech, (fax + Text(h::sKopfKommFax)).c_str(), 1);
    qvx::RecordPtr rows = openTable(c.mainWindow, "*sperskom");
    if (!rows || number.empty()) return;
    // Indexed by PersKommTyp, so the order must follow its values 0 to 4.
    const UINT suffix[] = {h::sKopfKommTelefon, h::sKopfKommFax, h::sKopfKommEMail, h::sKopfKommDaten,
                           h::sKopfKommEDI};
    SetFieldValue(rows.get(), k::PersKommNummer, number.c_str());
    qvx::SetLongField(rows.get(), k::PersKommLfdNr, 0);
    // Starts at the account's lowest running number and walks on in key order. The comparison of
    // the account number ends the loop at the first row of another account.
    for (bool on = dbFindGreaterEq(rows.get(), 0) != 0;
         on && qvx::TextField(rows.get(), k::PersKommNummer) == number; on = dbGetNext(rows.get(), 0) != 0) {
        const std::string contact = qvx::TextField(rows.get(), k::PersKommAnsprech);
        if (contact.empty()) continue;
        const LONG kind = qvx::LongField(rows.get(), k::PersKommTyp);
        // A kind outside 0 to 4 has no suffix: the contact is still listed, under its bare name.
        const std::string text = contact + (kind >= 0 && kind < 5 ? Text(suffix[kind]) : std::string());
        DlgListAddString(page, k::ABFDocAnsprech, text.c_str(), kind);
    }
}

void showCommissionRate(HeaderEditCtx& c)
{
    HWND page = c.page(kMainPage);
    Currency rate;
    // The code comes from the page, not from the record. The item must therefore be filled, by
    // push or directly, before this is called; a code that can't be read is looked up as -1.
    SchlbezGetSatz(c.mainWindow, ktmain2::kProvVertreter, itemLong(page, k::ABFDocProvKz, -1), &rate);
    setItemText(page, hitem::kProvSatz, rate.ToStr(1, 0) + " %");
}

// Card number, expiry and approval only for a method with card reference;
// the payment terms only for one that has terms.
void showCollection(HeaderEditCtx& c)
{
    HWND page = c.page(kTermsPage);
    CInkasso methods(c.mainWindow);
    DWORD flags = 0;
    char name[kInkassoNameSize] = "";
    // When the method can't be looked up, the flags of kInkassoRechnungFlags decide which items
    // are shown.
    if (!methods.GetInfo(page, k::ABFDocInkasso, name, &flags)) flags = kInkassoRechnungFlags;
    const bool card = (flags & INKASSO_REFERENZ) != 0, terms = (flags & INKASSO_KONDITIONEN) != 0;
    show(page, {k::ABFDocKredKte, k::ABFDocKredDat, k::ABFDocOPRefNr, hitem::kKarteTitel, hitem::kAblaufTitel,
                hitem::kGenehmigungTitel},
         card);
    show(page, {k::ABFDocZKD, k::ABFDocSktTage1, k::ABFDocSktSatz1, k::ABFDocSktTage2, k::ABFDocSktSatz2,
                k::ABFDocSktTage3, hitem::kZahlGruppe, hitem::kZkdTitel, hitem::kNettoTitel, hitem::kSkontoNetto},
         terms);
    for (const auto& row : hitem::kSkonto) show(page, {row[0], row[1], row[2]}, terms);
}

void showTimeBasis(HeaderEditCtx& c)
{
    HWND page = c.page(kTermsPage);
    // Price basis 3 hides the time basis, 4 and above show it. A basis that can't be read counts
    // as 0 and hides it too.
    const bool shown = itemLong(page, k::ABFDocPreis) >= 4;
    show(page, {k::ABFDocZeit, hitem::kZeitTitel}, shown);
}

// The end discount and target total only once the document has a total;
// the target is gross while the positions are.
void showTargetTotal(HeaderEditCtx& c)
{
    HWND page = c.page(kTermsPage);
    // Both the total and the gross option come from the working record, so this doesn't depend on
    // what the page shows.
    const bool hasTotal = qvx::MoneyField(c.work.get(), k::ABFDocSumme) != Currency();
    show(page, {k::ABFDocSummeVorgabe, k::ABFDocRabattSatz, hitem::kVorgabeTitel, hitem::kOhneMwSt,
                hitem::kRabattTitel},
         hasTotal);
    const bool gross = qvx::LongField(c.work.get(), k::ABFDocOptInclusive) != 0;
    setItemText(page, hitem::kVorgabeTitel, Text(gross ? h::sKopfVorgabeBrutto : h::sKopfVorgabeNetto) + ":");
}

void showNoteLook(HeaderEditCtx& c)
{
    // The note is stored as RTF, which can hold formatting without any text, so the test is
    // IsRTFEmpty and not an empty string. It reads the working record: after an edit on the pages,
    // pull has to come first.
    const bool hasNote = !IsRTFEmpty(nullptr, qvx::TextField(c.work.get(), k::ABFDocNotiz).c_str());
    DlgToolbarSetItemText(c.frame, hitem::kCmdNotiz, kNoteLook[hasNote ? 1 : 0]);
}

// Runs before the first push, so that the lists have their entries when the record's values are
// set. The currency list also takes c.currency, which remember must have filled by then.
void fillLists(HeaderEditCtx& c)
{
    HWND main = c.page(kMainPage), data = c.page(kDataPage), terms = c.page(kTermsPage);
    FillComboSchlbez(c.mainWindow, main, k::ABFDocProvKz, ktmain2::kProvVertreter, FALSE, nullptr);
    FillComboWaehrung(c.mainWindow, data, k::ABFDocWaehrungIdx, int(c.currency), FALSE, nullptr);
    FillComboSchlbez(c.mainWindow, data, k::ABFDocVersand, ktmain2::kVersandArten, FALSE, nullptr);
    FillComboPreisArt(c.mainWindow, terms, k::ABFDocPreis, 0, FALSE);
    FillComboZeitArt(c.mainWindow, terms, k::ABFDocZeit, 0, FALSE);
    FillComboSchlbez(c.mainWindow, terms, k::ABFDocKdUstArt, ktmain2::kSteuerKunden, FALSE, nullptr);
    FillComboZKD(c.mainWindow, terms, k::ABFDocZKD, FALSE);
    CInkasso(c.mainWindow).FillCombo(terms, k::ABFDocInkasso);
}

// The order matters: defaults go into the record first, then the lists are filled, then push
// brings the record to the pages. The show functions at the end come after push because several of
// them read their choice back from the page items.
void setUpPages(HeaderEditCtx& c)
{
    tagWUXRECORD* d = c.work.get();
    // An empty delivery week and date start at the document's date.
    const tagKDATE date = qvx::FieldValue<tagKDATE>(d, k::ABFDocDatum);
    // Week and date are tested one by one, a week of 0 and a year of 0 meaning empty. A document
    // that has just one of them keeps it and gets the other from the document's date.
    if (qvx::FieldValue<KALWOCHE>(d, k::ABFDocTerminKW) == 0) {
        const KALWOCHE week = DateToKW(&date);
        SetFieldValue(d, k::ABFDocTerminKW, &week);
    }
    if (qvx::FieldValue<tagKDATE>(d, k::ABFDocTermin).year == 0) SetFieldValue(d, k::ABFDocTermin, &date);
    // Masked before push, so the page gets the masked number. takeOver masks again, because the
    // user may type a new number in between.
    SetFieldValue(d, k::ABFDocKredKte, ktmain2::MaskedCardNumber(qvx::TextField(d, k::ABFDocKredKte)).c_str());

    fillLists(c);
    fillContacts(c);
    SetUpCalcPages(c);
    c.push();

    HWND main = c.page(kMainPage);
    const LONG flags = c.flags();
    const bool reversing = (flags & ktabf2::doc_flag::kStorno) != 0;
    // The invoice number and the project number swap places: a reversing document shows the
    // invoice number, any other the project.
    show(main, {k::ABFDocRechnungNr, hitem::kRechnungNrTitel}, reversing);
    show(main, {k::ABFDocProjektNr, hitem::kProjektTitel}, !reversing);
    // These items are display only in this dialog, whatever the kind of document.
    for (WORD item : {k::ABFDocAuftragNr, k::ABFDocVisType, k::ABFDocErfNr, k::ABFDocRechnungNr})
        DlgItemEnable(main, item, FALSE);
    const bool stored = qvx::LongField(d, k::ABFDocId) != 0;
    const bool offerOrOrder = (flags & (ktabf2::doc_flag::kAngebot | ktabf2::doc_flag::kAuftrag)) != 0;
    // Customer and project can be changed just in an offer or order that is not stored yet. A new
    // offer with id 0 leaves both open; an invoice with id 0, or an order with an id, locks both.
    if (stored || !offerOrOrder)
        for (WORD item : {k::ABFDocKundenNr, k::ABFDocProjektNr}) DlgItemEnable(main, item, FALSE);
    // The same right decides in EditDocHeaderOn whether 3 or 5 pages open. Without it the
    // commission items on the main page are hidden as well.
    const bool calcRight = HasModuleRight(c.mainWindow, kOrderModule, kCalcRight) != 0;
    show(main, {k::ABFDocProvKz, hitem::kProvSatz, hitem::kProvTitel}, calcRight);
    showCommissionRate(c);
    showTargetTotal(c);
    showTimeBasis(c);
    showCollection(c);
    showNoteLook(c);
}

// Takes the values that the change handlers compare with and restore after a wrong entry. A
// handler or look-up that accepts a new value must update its copy here, or the next comparison
// works on the old one.
void remember(HeaderEditCtx& c)
{
    tagWUXRECORD* d = c.work.get();
    c.customer = qvx::TextField(d, k::ABFDocKundenNr);
    c.recipient = qvx::TextField(d, k::ABFDocAbwRgEmpf);
    c.representative = qvx::TextField(d, k::ABFDocVertreter);
    c.project = qvx::TextField(d, k::ABFDocProjektNr);
    c.offerDate = qvx::FieldValue<tagKDATE>(d, k::ABFDocNEAngDatum);
    c.invoiceDate = qvx::FieldValue<tagKDATE>(d, k::ABFDocNEDatum);
    c.currency = qvx::LongField(d, k::ABFDocWaehrungIdx);
    c.difference = qvx::LongField(d, k::ABFDocOptNEDifferenz) != 0;
    c.priceBasis = qvx::LongField(d, k::ABFDocPreis);
    c.timeBasis = qvx::LongField(d, k::ABFDocZeit);
}

// ------------------------------------------------------------ look-ups

// A customer chosen or typed: its data into the document.
void applyCustomer(HeaderEditCtx& c, tagWUXRECORD* person)
{
    // Pull first: push writes the whole record to the pages, and edits made there since the last
    // pull would otherwise be lost.
    c.pull();
    ShowCustomerNote(person);
    ABFDocSetKunde(c.mainWindow, c.work.get(), person);
    c.push();
    // Taken from the record after ABFDocSetKunde, so that customerTyped compares with the number
    // the document really holds.
    c.customer = qvx::TextField(c.work.get(), k::ABFDocKundenNr);
    fillContacts(c);
    // A second push is needed because fillContacts has cleared and refilled the contact list; it
    // sets the document's contact in the new list.
    c.push();
}

// Works like applyCustomer: pull saves the open edits, the project's data goes into the working
// record, and push shows the result on all pages.
void applyProject(HeaderEditCtx& c, tagWUXRECORD* project)
{
    c.pull();
    SetDocFromProject(c.work.get(), project);
    c.push();
    c.project = qvx::TextField(c.work.get(), k::ABFDocProjektNr);
}

void lookupTown(HeaderEditCtx& c, WORD town, WORD code)
{
    HWND page = c.page(kMainPage);
    qvx::RecordPtr plz = openTable(c.mainWindow, "*sPlz");
    if (!plz) return;
    const std::string typed = itemText(page, town);
    // The town takes precedence: with a town typed the search runs by town name, and the postal
    // code is used when the town is empty. A cancelled search leaves both items as they are.
    const bool byTown = !typed.empty();
    if (!BrowsePlz(c.mainWindow, plz.get(), byTown ? typed.c_str() : itemText(page, code).c_str(),
                   byTown ? k::PlzOrt : k::PlzLandPlz))
        return;
    setItemText(page, town, qvx::TextField(plz.get(), k::PlzOrt));
    setItemText(page, code, qvx::TextField(plz.get(), k::PlzLandPlz));
}

// A representative: only an account marked as one is taken, with its
// commission code.
bool takeRepresentative(HeaderEditCtx& c, tagWUXRECORD* person)
{
    // Refuses before anything is changed, so that representativeTyped can still report the number
    // and put the old one back.
    if (!qvx::LongField(person, k::PersKtoIsVertreter)) return false;
    HWND page = c.page(kMainPage);
    setItemText(page, k::ABFDocVertreter, qvx::TextField(person, k::PersKtoNummer));
    setItemText(page, k::ABFDocVertrName, qvx::TextField(person, k::PersKtoKurzbez));
    const LONG code = qvx::LongField(person, k::PersktoProvKz);
    // The code must be in its item before showCommissionRate, which reads it from there.
    DlgSetItemValue(page, k::ABFDocProvKz, QVT_LONG, &code);
    showCommissionRate(c);
    c.representative = qvx::TextField(person, k::PersKtoNummer);
    return true;
}

// Returns 1 for each item that has a look-up, even when the user cancels it or the table can't be
// opened, and 0 for other items. A browse result of 1 means a record was chosen; with any other
// result the page stays unchanged.
int lookup(HeaderEditCtx& c, WORD item)
{
    HWND page = c.page(kMainPage);
    switch (item) {
    case k::ABFDocKundenNr: {
        qvx::RecordPtr person = openTable(c.mainWindow, "*sPersKto");
        if (person && BrowsePersKto(c.mainWindow, person.get(), itemText(page, item).c_str(), kCustomerKind) == 1)
            applyCustomer(c, person.get());
        return 1;
    }
    case k::ABFDocProjektNr: {
        qvx::RecordPtr project = openTable(c.mainWindow, "*ABFProj");
        const std::string start = itemText(page, item);
        // Without a typed number the list opens with key 0 and no start value, otherwise by
        // project number at the typed one.
        if (project && BrowseProjekt(c.mainWindow, project.get(), start.empty() ? WORD(0) : WORD(k::ABFProjNr),
                                     start.empty() ? nullptr : start.c_str()) == 1)
            applyProject(c, project.get());
        return 1;
    }
    case k::ABFDocOrt: lookupTown(c, k::ABFDocOrt, k::ABFDocLandPlz); return 1;
    case k::ABFDocLiefOrt: lookupTown(c, k::ABFDocLiefOrt, k::ABFDocLiefLandPlz); return 1;
    case k::ABFDocAbwRgEmpf: {
        // This item and its name are on the data page, unlike the other look-ups here, which work
        // on the main page.
        HWND data = c.page(kDataPage);
        qvx::RecordPtr person = openTable(c.mainWindow, "*sPersKto");
        if (person &&
            BrowsePersKtoReadOnly(c.mainWindow, person.get(), itemText(data, item).c_str(), kCustomerKind) == 1) {
            setItemText(data, item, qvx::TextField(person.get(), k::PersKtoNummer));
            setItemText(data, k::ABFDocRgEmpfName, qvx::TextField(person.get(), k::PersKtoKurzbez));
            c.recipient = qvx::TextField(person.get(), k::PersKtoNummer);
        }
        return 1;
    }
    case k::ABFDocVertreter: {
        qvx::RecordPtr person = openTable(c.mainWindow, "*sPersKto");
        if (person && BrowseVertreter(c.mainWindow, person.get(), itemText(page, item).c_str()) == 1)
            takeRepresentative(c, person.get());
        return 1;
    }
    default: return 0;
    }
}

// ------------------------------------------------------------ changes

void customerTyped(HeaderEditCtx& c)
{
    HWND page = c.page(kMainPage);
    const std::string typed = itemText(page, k::ABFDocKundenNr);
    // Leaving the item with the same number does nothing. Taking the customer over again could
    // replace address data the user has changed by hand.
    if (typed == c.customer) return;
    qvx::RecordPtr person = openTable(c.mainWindow, "*sPersKto");
    if (person && !typed.empty()) {
        SetFieldValue(person.get(), k::PersKtoNummer, typed.c_str());
        if (dbFind(person.get(), k::PersKtoNummer)) return applyCustomer(c, person.get());
    }
    if (!typed.empty()) message(c.frame, ktutils::kInfoBox, h::sCustomerMissing, typed);
    // Reached for an unknown number and also for an emptied item, which gets no message. Either
    // way the last accepted customer comes back, so typing can't leave the document without the
    // one it had.
    setItemText(page, k::ABFDocKundenNr, c.customer);
}

void projectTyped(HeaderEditCtx& c)
{
    HWND page = c.page(kMainPage);
    const std::string typed = itemText(page, k::ABFDocProjektNr);
    // Unlike the customer, the project may be emptied; the data taken from it earlier stays in the
    // document. A change of upper and lower case alone counts as the same project and is kept as
    // typed.
    if (typed.empty() || sameNoCase(typed, c.project)) {
        c.project = typed;
        return;
    }
    qvx::RecordPtr project = openTable(c.mainWindow, "*ABFProj");
    if (!project) return setItemText(page, k::ABFDocProjektNr, c.project);
    SetFieldValue(project.get(), k::ABFProjNr, typed.c_str());
    if (dbFind(project.get(), k::ABFProjNr)) return applyProject(c, project.get());
    // On Yes the project list opens at the typed number, and a project chosen there is applied.
    // No, or leaving the list without a choice, falls through to the old number.
    if (message(c.frame, ktutils::kYesNoBox, h::sKopfProjektAnlegen, typed) == IDYES &&
        BrowseProjekt(c.mainWindow, project.get(), k::ABFProjNr, typed.c_str()) == 1)
        return applyProject(c, project.get());
    setItemText(page, k::ABFDocProjektNr, c.project);
}

// An emptied date gets the posting date the user works with, else today.
void dateEmptied(HeaderEditCtx& c)
{
    HWND page = c.page(kMainPage);
    tagKDATE date{};
    // A date that is still there is left alone; a year of 0 marks an empty one. The posting date
    // gets the same test before the current date steps in.
    if (DlgGetItemValue(page, k::ABFDocDatum, QVT_DATE, &date) && date.year != 0) return;
    if (!GlobGetValue(c.mainWindow, 20004, QVT_DATE, nullptr, &date) || date.year == 0) GetCurDate(&date);
    DlgSetItemValue(page, k::ABFDocDatum, QVT_DATE, &date);
}

void postalCodeTyped(HeaderEditCtx& c, WORD code, WORD town)
{
    HWND page = c.page(kMainPage);
    char plz[12] = "", ort[36] = "";
    DlgGetItemValue(page, code, QVT_TEXT, plz, sizeof plz);
    DlgGetItemValue(page, town, QVT_TEXT, ort, sizeof ort);
    ort[0] = '\0';  // the town follows the code
    PlzFindBuffers buffers;
    buffers.plz = plz;
    buffers.plzSize = sizeof plz;
    buffers.ort = ort;
    buffers.ortSize = sizeof ort;
    // The same buffers carry the typed code in and the result out. Both items are written on a hit
    // alone, so an unknown code stays as typed and the town next to it is kept.
    if (PlzFind(c.mainWindow, buffers, FALSE)) {
        setItemText(page, code, plz);
        setItemText(page, town, ort);
    }
}

void recipientTyped(HeaderEditCtx& c)
{
    HWND data = c.page(kDataPage);
    const std::string typed = itemText(data, k::ABFDocAbwRgEmpf);
    if (typed == c.recipient) return;
    qvx::RecordPtr person = openTable(c.mainWindow, "*sPersKto");
    bool found = false;
    if (person && !typed.empty()) {
        SetFieldValue(person.get(), k::PersKtoNummer, typed.c_str());
        found = dbFind(person.get(), k::PersKtoNummer) != 0;
    }
    // An unknown or emptied number clears number and name without a message, where the customer
    // and the representative would get their old number back. A document without a different
    // recipient is a normal case.
    setItemText(data, k::ABFDocAbwRgEmpf, found ? typed : std::string());
    setItemText(data, k::ABFDocRgEmpfName, found ? qvx::TextField(person.get(), k::PersKtoKurzbez) : std::string());
    c.recipient = found ? typed : std::string();
}

void representativeTyped(HeaderEditCtx& c)
{
    HWND page = c.page(kMainPage);
    const std::string typed = itemText(page, k::ABFDocVertreter);
    if (typed == c.representative) return;
    // Emptying the representative also clears the name, but leaves the commission code as it
    // stands on the page.
    if (typed.empty()) {
        setItemText(page, k::ABFDocVertrName, "");
        c.representative.clear();
        return;
    }
    qvx::RecordPtr person = openTable(c.mainWindow, "*sPersKto");
    if (person) {
        SetFieldValue(person.get(), k::PersKtoNummer, typed.c_str());
        // Two ways to fail lead to the same message: the account doesn't exist, or it exists but
        // is not marked as a representative. The old number then comes back; name and code were
        // not touched.
        if (dbFind(person.get(), k::PersKtoNummer) && takeRepresentative(c, person.get())) return;
    }
    message(c.frame, ktutils::kInfoBox, h::sKopfVertreterFehlt, typed);
    setItemText(page, k::ABFDocVertreter, c.representative);
}

// Keeps delivery week and date in step: weekChanged says which of the two was typed, and the other
// is derived from it. When the typed one is empty, the other keeps its value.
void deliveryDateTyped(HeaderEditCtx& c, bool weekChanged)
{
    HWND data = c.page(kDataPage);
    if (weekChanged) {
        KALWOCHE week = 0;
        DlgGetItemValue(data, k::ABFDocTerminKW, QVT_KW, &week);
        if (week == 0) return;
        const tagKDATE date = DateOfWeek(week);
        DlgSetItemValue(data, k::ABFDocTermin, QVT_DATE, &date);
    } else {
        tagKDATE date{};
        DlgGetItemValue(data, k::ABFDocTermin, QVT_DATE, &date);
        if (date.year == 0) return;
        const KALWOCHE week = DateToKW(&date);
        DlgSetItemValue(data, k::ABFDocTerminKW, QVT_KW, &week);
    }
}

void paymentTermsChosen(HeaderEditCtx& c)
{
    HWND terms = c.page(kTermsPage);
    LONG days[3] = {0, 0, 0};
    Currency rates[2];
    char name[kZkdNameSize] = "";
    // Terms that can't be found leave the days and rates on the page untouched. Otherwise three
    // day counts but two rates are copied, as the third period has no discount.
    if (!GetZKD(c.mainWindow, itemLong(terms, k::ABFDocZKD, -1), days, rates, name)) return;
    const WORD dayItems[3] = {k::ABFDocSktTage1, k::ABFDocSktTage2, k::ABFDocSktTage3};
    for (int i = 0; i < 3; ++i) DlgSetItemValue(terms, dayItems[i], QVT_LONG, &days[i]);
    DlgSetItemValue(terms, k::ABFDocSktSatz1, QVT_CURRENCY, &rates[0].Cy());
    DlgSetItemValue(terms, k::ABFDocSktSatz2, QVT_CURRENCY, &rates[1].Cy());
}

// End discount and target total exclude each other: the document
// calculation derives the discount from a target.
void endDiscountChanged(HeaderEditCtx& c)
{
    HWND terms = c.page(kTermsPage);
    // Compares with the caller's record, which stays unchanged until OK, and not with the working
    // copy. A discount typed back to its original value therefore leaves the target total alone.
    // The calculation rows are rebuilt in both cases.
    if (itemMoney(terms, k::ABFDocRabattSatz) != qvx::MoneyField(c.doc, k::ABFDocRabattSatz))
        DlgClearItem(terms, k::ABFDocSummeVorgabe);
    RebuildCalcRows(c);
}

// Called when the user leaves a changed item outside the calculation page. Each handler reads its
// value from the page, since the working record may be behind until the next pull.
void fieldChanged(HeaderEditCtx& c, WORD item)
{
    switch (item) {
    case k::ABFDocKundenNr: customerTyped(c); break;
    case k::ABFDocProjektNr: projectTyped(c); break;
    case k::ABFDocDatum: dateEmptied(c); break;
    case k::ABFDocLandPlz: postalCodeTyped(c, k::ABFDocLandPlz, k::ABFDocOrt); break;
    case k::ABFDocLiefLandPlz: postalCodeTyped(c, k::ABFDocLiefLandPlz, k::ABFDocLiefOrt); break;
    case k::ABFDocAbwRgEmpf: recipientTyped(c); break;
    case k::ABFDocVertreter: representativeTyped(c); break;
    case k::ABFDocTermin: deliveryDateTyped(c, false); break;
    case k::ABFDocTerminKW: deliveryDateTyped(c, true); break;
    case k::ABFDocRabattSatz: endDiscountChanged(c); break;
    case k::ABFDocSummeVorgabe:
        // A target other than zero removes the discount; emptying the target leaves the discount
        // as it is.
        if (itemMoney(c.page(kTermsPage), k::ABFDocSummeVorgabe) != Currency())
            DlgClearItem(c.page(kTermsPage), k::ABFDocRabattSatz);
        break;
    default: break;
    }
}

void choiceMade(HeaderEditCtx& c, WORD item)
{
    switch (item) {
    case k::ABFDocZKD: paymentTermsChosen(c); break;
    case k::ABFDocProvKz: showCommissionRate(c); break;
    case k::ABFDocInkasso: showCollection(c); break;
    case k::ABFDocPreis:
        // The context must hold the new basis before BasesChanged is called. The time basis item
        // is shown or hidden in between, as it depends on the price basis just chosen.
        c.priceBasis = itemLong(c.page(kTermsPage), k::ABFDocPreis);
        showTimeBasis(c);
        BasesChanged(c);
        break;
    case k::ABFDocZeit:
        c.timeBasis = itemLong(c.page(kTermsPage), k::ABFDocZeit);
        BasesChanged(c);
        break;
    default: break;
    }
}

// ------------------------------------------------------------ texts

// Note, header or footer text of the document in the text editor; the
// frame's title says that an editor of it is open.
void editText(HeaderEditCtx& c, UINT command)
{
    // The flag blocks a second editor, and in onEvent also OK and Cancel, so the working record
    // can't be taken over or go away while a text of it is being edited.
    if (c.editorOpen) return;
    c.editorOpen = true;
    DlgSetCaption(c.frame, (c.title + Text(h::sKopfMemoTitel)).c_str());
    StatusSetText(c.mainWindow, kMemoPane, Text(h::sKopfMemoStatus).c_str());
    // The editor changes the working record directly. Pull before it and push after it keep the
    // open edits of the pages, which the push would otherwise overwrite with older values.
    c.pull();
    EditDocText(c.mainWindow, c.work.get(), command);
    c.push();
    StatusSetText(c.mainWindow, kMemoPane, "");
    DlgSetCaption(c.frame, c.title.c_str());
    c.editorOpen = false;
    showNoteLook(c);
}

// ------------------------------------------------------------ OK

void takeOver(HeaderEditCtx& c)
{
    // Every correction below works on the values pulled here, so this has to come first. The copy
    // into the caller's record comes last, when the working record is complete.
    c.pull();
    tagWUXRECORD* d = c.work.get();
    // The entries of the contact list carry a suffix for phone, fax and so on; the text goes
    // through ContactName so that the document gets the contact without it.
    SetFieldValue(d, k::ABFDocAnsprech, ContactName(qvx::TextField(d, k::ABFDocAnsprech)).c_str());
    SetFieldValue(d, k::ABFDocKredKte, ktmain2::MaskedCardNumber(qvx::TextField(d, k::ABFDocKredKte)).c_str());
    if (c.computed) WriteBackSurcharges(c);
    ABFDocSetFaktoren(c.mainWindow, d);
    CopyRecord(c.doc, d);
}

// Handles the events of all pages. Those of the calculation page go on to CalcPageEvent, the
// others to lookup, choiceMade or fieldChanged. For OK and Cancel a result of 1 keeps the dialog
// open.
int onEvent(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    if (!running) return 0;
    HeaderEditCtx& c = *running;
    switch (event) {
    case DLGEVENT_OK:
        if (c.editorOpen) return 1;
        takeOver(c);
        return 0;
    case DLGEVENT_CANCEL: return c.editorOpen ? 1 : 0;
    case DLGEVENT_SELPAGE:
        headerOnPage4 = p->nPage == kCalcPage;
        CalcPageEntered(c, p->nPage);
        return 0;
    case DLGEVENT_LOOKUP:
        if (p->nPage != kCalcPage) return lookup(c, p->nItemID);
        CalcPageEvent(c, event, *p);
        return 1;
    case DLGEVENT_CLICK:
        switch (p->nItemID) {
        // Tested before the page, so the toolbar commands work from any page. The numbers must
        // match the cases in EditDocText.
        case hitem::kCmdNotiz: editText(c, 2181); return 1;
        case hitem::kCmdKopftext: editText(c, 2184); return 1;
        case hitem::kCmdFusstext: editText(c, 2185); return 1;
        case hitem::kCmdKommunikation:
            // Without an accepted customer number there is nothing to look up, and the command
            // does nothing.
            if (!c.customer.empty()) PromptPersKomm(c.mainWindow, c.customer.c_str());
            return 1;
        default: break;
        }
        if (p->nPage == kCalcPage) CalcPageEvent(c, event, *p);
        else choiceMade(c, p->nItemID);
        return 0;
    case DLGEVENT_EXIT:
        // Leaving an unchanged item ends here, so moving through the fields causes no database
        // look-ups or messages.
        if (!p->bChanged) return 0;
        if (p->nPage == kCalcPage) CalcPageEvent(c, event, *p);
        else fieldChanged(c, p->nItemID);
        return 0;
    default: return 0;
    }
}

}  // namespace

// ------------------------------------------------------------ the state

LONG HeaderEditCtx::flags() const { return qvx::LongField(work.get(), k::ABFDocType); }

// Brings the items of the pages into the working record; the -1 stands in place of a single page's
// index.
void HeaderEditCtx::pull() { DlgMultiGetRecord(frame, -1, work.get()); }

// The opposite way: all pages show the working record again, and edits not pulled before are
// overwritten.
void HeaderEditCtx::push() { DlgMultiSetRecord(frame, -1, work.get()); }

// ------------------------------------------------------------ entries

void ResetHeaderPage() { headerOnPage4 = false; }

bool HeaderOnCalcPage() { return headerOnPage4; }

void SetHeaderOnCalcPage(bool onCalcPage) { headerOnPage4 = onCalcPage; }

// Returns 1 when the dialog ended with OK and the caller's record was updated. Cancel, a missing
// record, a call while the dialog is already running and a window that can't be opened all give 0
// and leave the record unchanged.
LONG EditDocHeaderOn(HWND mainWindow, tagWUXRECORD* doc, const HeaderPositions& positions)
{
    if (!doc || running) return 0;
    HeaderEditCtx c(mainWindow, doc, positions);
    c.work.reset(CreateDuplicateRecord(doc));
    if (!c.work) return 0;
    CopyRecord(c.work.get(), doc);
    KtGetFKAbf(mainWindow, &c.constants, FALSE);
    c.title = Text(h::sKopfTitel);
    c.frame = DlgMultiOpen(mainWindow, Instance(), c.title.c_str(), DLGMULTI_PAGES, nullptr, "ABFKopfToolbar", nullptr);
    if (!c.frame) return 0;
    c.pages = HasModuleRight(mainWindow, kOrderModule, kCalcRight) ? 5 : 3;
    for (int i = 0; i < c.pages; ++i)
        if (!DlgMultiSubOpen(c.frame, Instance(), kPageNames[i])) {
            // One page that fails to open gives up the whole dialog. The frame must be closed by
            // hand here; the working record is freed with the context.
            DlgMultiClose(c.frame);
            return 0;
        }
    // Must come before setUpPages, which uses the remembered currency and afterwards fills in
    // defaults.
    remember(c);
    setUpPages(c);
    // onEvent finds the context through this pointer, so it is set before the handler is
    // registered. The context is a local variable: the pointer has to be cleared before this
    // function returns.
    running = &c;
    DlgMultiOnEvent(c.frame, -1, 0, kEvents, onEvent);
    // The page remembered from the last run may not exist now: without the calculation right just
    // 3 pages are open, and the test of c.pages then keeps the dialog on its first page.
    if (headerOnPage4 && c.pages > kCalcPage) {
        DlgMultiSelect(c.frame, kCalcPage);
        CalcPageEntered(c, kCalcPage);
    }
    const int code = DlgMultiDo(c.frame);
    // Cleared before the frame closes, so events sent during closing are ignored.
    running = nullptr;
    DlgMultiClose(c.frame);
    return code == IDOK ? 1 : 0;
}

// The caption of a text of the document: what it is, the kind's name and
// the entry number.
LONG EditDocText(HWND, tagWUXRECORD* doc, UINT command)
{
    // 2182 and 2184 edit the same header text, 2183 and 2185 the same footer text. Any other
    // command returns 0 without opening an editor. The text is changed in the given record itself,
    // which for the header dialog is its working copy.
    WORD field = 0;
    UINT caption = 0;
    switch (command) {
    case 2181: field = k::ABFDocNotiz, caption = h::sKopfNotizZu; break;
    case 2182:
    case 2184: field = k::ABFDocKopf, caption = h::sKopfKopftextZu; break;
    case 2183:
    case 2185: field = k::ABFDocSchluss, caption = h::sKopfFusstextZu; break;
    default: return 0;
    }
    const std::string title = Text(caption) + ktabf2::DocKindName(qvx::LongField(doc, k::ABFDocVisType)) + " " +
                              qvx::TextField(doc, k::ABFDocErfNr);
    return MemoEdit(doc, field, title.c_str()) ? 1 : 0;
}

}  // namespace auftragdlg
