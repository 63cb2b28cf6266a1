// The dialogs of the mail merge: the main dialog "SerBriefMain" (also for a
// list of accounts handed in), the selection of the addressees "SerBrief"
// and of the articles of labels "ArtEtiketten".
//
// The main document is an OpenDocument text that the user edits in the
// desktop's word processor (opened through correspondence_files.h); the
// merge itself is ours (merge_document.h), so no office program has to be
// driven. Labels print through the form runtime (merge_labels.h).
#include "KtMain2/mail_merge_dialog.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "KtMain1/code_tables.h"
#include "KtMain1/search_trees.h"
#include "KtMain2/correspondence.h"
#include "KtMain2/correspondence_files.h"
#include "KtMain2/evaluation_texts.h"
#include "KtMain2/fields.h"
#include "KtMain2/mail_merge.h"
#include "KtMain2/merge_document.h"
#include "KtMain2/merge_labels.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/office_documents.h"
#include "KtMain2/person_list_dialog.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/files.h"
#include "utils/list.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {

namespace {

// Leads the user through a mail merge: pick or create a main document, choose the addressees, then
// merge into a letter file, or print labels instead. One MergeRun is the shared state; its address
// goes to the dialogs as user data and each handler casts it back, so it must outlive DlgDo.
// Controls are unlocked in that order: a main document enables "Erzeugen", a successful selection
// enables "Ausführen". In list mode the accounts come from the caller, and their data file is
// written on first need by listData. The selection dialogs write the data file in their OK
// handlers, so a selection that yields no rows never closes them.
constexpr char kOdtExtension[] = ".odt";
constexpr char kDocxExtension[] = ".docx";
// Width of the blank fifth summary line for kinds that have neither a purchase date nor a
// representative range.
constexpr int kSummaryBlanks = 35;

// One run of the main dialog.
struct MergeRun {
    // Owner of the main dialog and the window all database calls of the run are made with.
    HWND mainWindow = nullptr;
    // Chosen by the entry point and fixed for the whole run: it selects the dialog template, hides
    // the selection controls and suppresses the correspondence rows.
    bool listMode = false;
    std::vector<std::string> handedIn;  // list mode: the caller's accounts
    // Label mode, switched on by the label command and off again by useMainDocument;
    // showLettersMode must be called after each change to bring the controls in line.
    bool labels = false;
    std::string mainDocument;
    // Tells a document created in this run from an opened one; in list mode editMainDocument then
    // makes the data file before the first edit.
    bool newMainDocument = false;
    // Owns the private folder with the data file, so the path it gives is good for as long as the
    // run exists.
    MergeData data;
    MergeSelection selection;  // the last one, for the summary
};

// The text goes in as a resource number and takes no arguments; texts with a variable part go
// through tellWithReason.
void tell(HWND owner, UINT style, UINT text) { DLLMsgBox(Instance(), style, owner, text); }

// The reason may be a file path or an error text and can hold percent signs, so the finished
// message is passed as an argument of "%s" and not as the format itself.
void tellWithReason(HWND owner, UINT text, const std::string& reason)
{
    const std::string message = Text(text) + reason;
    DLLMsgBox(Instance(), MB_ICONWARNING, owner, "%s", message.c_str());
}

// A file chosen in the user's documents folder; empty when cancelled. The
// merged letters may also be saved as a Word file.
std::string chooseFile(HWND owner, UINT title, const std::string& name, int flags, bool orWord = false)
{
    // The path works both ways: it hands the dialog the suggested folder and name, and comes back
    // holding the user's choice. With an empty name the dialog starts at the folder alone.
    std::string path = qvx::UserFolder("XDG_DOCUMENTS_DIR", "Documents");
    if (!name.empty()) path += "/" + name;
    const std::string titleText = Text(title);
    // The Word filter is appended to the OpenDocument one, so the latter stays first in the list.
    const std::string filter = Text(m::sKorrFilterText) + (orWord ? Text(m::sSerFilterWord) : std::string());
    if (!DlgOpenFile(owner, titleText.c_str(), filter.c_str(), path, flags)) return {};
    return path;
}

// The name with ".odt" unless it ends in it (or, for letters, in ".docx").
std::string withOdtExtension(std::string path, bool orWord = false)
{
    // "Brief" becomes "Brief.odt". "Brief.docx" is kept when orWord is set; without it the result
    // is "Brief.docx.odt", because a main document has to be an OpenDocument text.
    if (!HasExtension(path, kOdtExtension) && !(orWord && HasExtension(path, kDocxExtension)))
        path += kOdtExtension;
    return path;
}

// Merges the letters into the target: an OpenDocument text, or a Word file
// that LibreOffice converts from one made in a private folder.
bool mergeInto(const std::string& mainDocument, const std::vector<MergeRow>& rows, const std::string& target,
               std::string& error)
{
    // Every target that does not end in ".docx" is written directly. This relies on
    // withOdtExtension having run first, which leaves no third extension.
    if (!HasExtension(target, kDocxExtension)) return MergeLetters(mainDocument, rows, target, error);
    // The intermediate file lives in a job folder of its own, apart from the data file's, and is
    // needed until the conversion has returned; keep the folder in this scope.
    qvx::forms::JobFolder job;
    const std::string merged = job.file("Serienbrief.odt");
    if (!job.ok() || !MergeLetters(mainDocument, rows, merged, error)) return false;
    if (ConvertOfficeDocument(merged, target)) return true;
    // MergeLetters fills in its own error text, whereas the converter gives just success or
    // failure, so the text for that case is set here.
    error = Text(m::sSerWordFehler);
    return false;
}

// Opens a document in the desktop's program for it; tells the user when
// that fails.
void openDocument(HWND owner, const std::string& path)
{
    if (!OpenCorrespondenceFile(path)) tellWithReason(owner, m::sSerOeffnenFehler, path);
}

// Without a company record the letterhead comes back with all lines empty, and the main document
// is still created.
Letterhead companyLetterhead(HWND mainWindow)
{
    Letterhead c;
    tagWUXRECORD* konst = nullptr;
    if (!KtGetFKonst(mainWindow, &konst, FALSE) || !konst) return c;
    c.name1 = TextField(konst, k::FKonstName1);
    c.name2 = TextField(konst, k::FKonstName2);
    c.street = TextField(konst, k::FKonstStrasse);
    c.landPlz = TextField(konst, k::FKonstLandPlz);
    c.city = TextField(konst, k::FKonstOrt);
    c.phone = TextField(konst, k::FKonstTelefon);
    c.fax = TextField(konst, k::FKonstTelefax);
    return c;
}

// The address block of a new main document: merge fields named by the
// column titles of the data file.
std::vector<std::string> addressLines(HWND mainWindow)
{
    // The record is opened for its field titles, not for an account. Taking the titles from the
    // table itself keeps the merge fields equal to the data file's column titles, even though no
    // data file need exist yet.
    qvx::RecordPtr person(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
    // A title "Ort" gives the merge field «Ort». If the record cannot be opened the guillemets
    // stay empty.
    auto field = [&](WORD id) { return std::string("\u00AB") + (person ? GetFieldTitle(person.get(), id) : "") + "\u00BB"; };
    // Six lines; the last holds two merge fields, postal code and city, with a blank between them.
    return {field(k::PersKtoAnrede), field(k::PersKtoName1),    field(k::PersKtoName2),
            field(k::PersKtoZuHaenden), field(k::PersKtoStrasse), field(k::PersKtoLandPlz) + " " + field(k::PersKtoOrt)};
}

// The texts are joined without a separator, so any blank or line break between them must be in the
// resources. A second text of 0 means there is none.
void setHelp(HWND dialog, UINT first, UINT second = 0)
{
    std::string text = Text(first);
    if (second) text += Text(second);
    DlgSetItemValue(dialog, m::itSerHilfe, QVT_TEXT, text.c_str());
}

// Sets visibility from labels and listMode alone, so it can be called again at any time. Whether a
// button is enabled is handled elsewhere, and "Bearbeiten" is shown or hidden by the callers,
// since it depends on a main document being in use.
void showLettersMode(HWND dialog, const MergeRun& run)
{
    DlgItemShow(dialog, m::itSerErzeugen, !run.labels && !run.listMode);
    DlgItemShow(dialog, m::itSerEtiketten, run.labels);
    DlgItemShow(dialog, m::itSerAusfuehren, !run.labels);
    for (WORD line : {m::itSerZeile1, m::itSerZeile2, m::itSerZeile3, m::itSerZeile4, m::itSerZeile5,
                      m::itSerAuswahlRahmen})
        DlgItemShow(dialog, line, !run.labels && !run.listMode);
}

// ---------------------------------------------------------------- selection

struct KindEntry {
    MergeKind kind;
    const char* text;
};

// The kind travels as item data, so the order here is just the display order. The first entry must
// stay kCustomers, though: the dialog opens with index 0.
constexpr KindEntry kMergeKinds[] = {
    {MergeKind::kCustomers, "Kunden"},      {MergeKind::kSuppliers, "Lieferanten"},
    {MergeKind::kAddresses, "Adressen"},    {MergeKind::kProspects, "Interessenten"},
    {MergeKind::kBuyers, "Käufer"},         {MergeKind::kEmployees, "Mitarbeiter"},
    {MergeKind::kRepresentatives, "Vertreter"},
};

struct MergeSortEntry {
    int sort;
    const char* text;
};

// The list position is no substitute for the item data, as entries are left out by kind and the
// values have a gap. At index 4 customers have the representative (4), buyers the purchase date
// (6).
constexpr MergeSortEntry kSorts[] = {
    {kMergeSortNumber, "Kontonummer"},           {kMergeSortLandPlz, "Land/Plz"},
    {kMergeSortSelection, "Selektionskennzeichen"}, {kMergeSortShortName, "Kurzbezeichnung"},
    {kMergeSortRepresentative, "Vertreter"},     {kMergeSortPurchaseDate, "Kaufdatum"},
};

const char* kindText(MergeKind kind)
{
    for (const KindEntry& e : kMergeKinds)
        if (e.kind == kind) return e.text;
    return "";
}

const char* sortText(const MergeSelection& s)
{
    // For buyers the value kMergeSortNumber sorts by article number, so the table's text would be
    // wrong; applyKind makes the same exception when filling the list.
    if (s.kind == MergeKind::kBuyers && s.sort == kMergeSortNumber) return "Artikelnummer";
    for (const MergeSortEntry& e : kSorts)
        if (e.sort == s.sort) return e.text;
    return "";
}

// The first letter of the numbers a kind's number range takes.
char numberLetter(MergeKind kind)
{
    switch (kind) {
    case MergeKind::kCustomers: return 'D';
    case MergeKind::kSuppliers: return 'K';
    case MergeKind::kAddresses:
    case MergeKind::kProspects: return 'A';
    // Employees and representatives share the letter. Buyers would land here too, but applyKind
    // gives them an article mask without a letter.
    default: return 'M';
    }
}

// The kind is the one the controls were last set up for. It is compared with the list's choice to
// detect a real change, and the OK handler reads the ranges by it.
struct SelectionState {
    HWND mainWindow;
    MergeKind kind = MergeKind::kCustomers;
};

MergeKind chosenKind(HWND dialog)
{
    const int index = DlgListGetCurIndex(dialog, m::itSerArt);
    // Without a current entry the choice falls back to 0, which is kCustomers.
    return static_cast<MergeKind>(index >= 0 ? DlgListGetItemData(dialog, m::itSerArt, index) : 0);
}

// The sort list, the masks and the ranges offered for the kind; every
// change of kind empties the ranges.
void applyKind(HWND dialog, SelectionState& state)
{
    // Must come first: the mask below is built from state.kind, and a later click on the same kind
    // is recognised by it.
    state.kind = chosenKind(dialog);
    const bool buyers = state.kind == MergeKind::kBuyers;
    const bool customers = state.kind == MergeKind::kCustomers;
    DlgListClear(dialog, m::itSerSortierung);
    for (const MergeSortEntry& e : kSorts) {
        // The representative belongs to customers and the purchase date to buyers; the other four
        // orders are offered for each kind.
        if ((e.sort == kMergeSortRepresentative && !customers) || (e.sort == kMergeSortPurchaseDate && !buyers))
            continue;
        DlgListAddString(dialog, m::itSerSortierung,
                         buyers && e.sort == kMergeSortNumber ? "Artikelnummer" : e.text, e.sort);
    }
    DlgListSetCurIndex(dialog, m::itSerSortierung, 0);
    DlgSetItemValue(dialog, m::itSerNummerText, QVT_TEXT, buyers ? "Artikelnummer:" : "Kontonummer:");
    // Article numbers are typed: the article list belongs to the articles.
    const std::string mask = buyers ? std::string("$SN$FA$L[20]")
                                    : std::string("$SN$SU$FK$L[7]$C[") + numberLetter(state.kind) + "#]$P" +
                                          numberLetter(state.kind) + "$SB";
    for (WORD item : {m::itSerNummerVon, m::itSerNummerBis}) DlgItemSetFormat(dialog, item, mask.c_str());
    // Old entries would not fit the new mask or meaning, such as a customer number left in a
    // supplier range. The date fields are not emptied here; selectionOf ignores them unless the
    // kind is buyers.
    for (WORD item : {m::itSerNummerVon, m::itSerNummerBis, m::itSerPlzVon, m::itSerPlzBis, m::itSerSelKzVon,
                      m::itSerSelKzBis, m::itSerVertreterVon, m::itSerVertreterBis})
        DlgSetItemValue(dialog, item, QVT_TEXT, "");
    for (WORD item : {m::itSerVertreterText, m::itSerVertreterVon, m::itSerVertreterBis})
        DlgItemShow(dialog, item, customers);
    for (WORD item : {m::itSerDatumText, m::itSerDatumVon, m::itSerDatumBis}) DlgItemShow(dialog, item, buyers);
}

// The look-up of a range item fills it with the value chosen.
void lookUpSelection(HWND dialog, const SelectionState& state, WORD item)
{
    // What is already typed is the starting point of the search.
    const std::string start = ItemText(dialog, item);
    std::string chosen;
    bool ok = false;
    if (item == m::itSerNummerVon || item == m::itSerNummerBis || item == m::itSerVertreterVon ||
        item == m::itSerVertreterBis) {
        const bool representativeRange = item == m::itSerVertreterVon || item == m::itSerVertreterBis;
        // For buyers the number range holds article numbers, and a person account must not be
        // written into it.
        if (!representativeRange && state.kind == MergeKind::kBuyers) return;
        // The representative range looks among the representatives although the selection itself
        // is for customers.
        const MergeKind kind = representativeRange ? MergeKind::kRepresentatives : state.kind;
        const char letter = kind == MergeKind::kCustomers     ? kKindCustomer
                            : kind == MergeKind::kSuppliers   ? kKindSupplier
                            : kind == MergeKind::kAddresses || kind == MergeKind::kProspects ? kKindAddress
                                                                                            : kKindEmployee;
        // Prospects are addresses with the mark and representatives are employees with it, so
        // letter and mark together describe the kind. For plain addresses and employees the mark
        // is not asked for.
        const bool marked = kind == MergeKind::kProspects || kind == MergeKind::kRepresentatives;
        qvx::RecordPtr r(dbCreateOpenRecord(state.mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
        ok = r && ChoosePersonAccount(state.mainWindow, r.get(), letter, marked, start);
        // The chooser leaves the record on the chosen account, so the number is read from it and
        // must be read before the record is released at the end of the block.
        if (ok) chosen = TextField(r.get(), k::PersKtoNummer);
    } else if (item == m::itSerPlzVon || item == m::itSerPlzBis) {
        qvx::RecordPtr r(dbCreateOpenRecord(state.mainWindow, nullptr, "sPlz", ktutils::kOpenRead));
        ok = r && BrowsePlz(state.mainWindow, r.get(), start.c_str(), 0) == 1;
        if (ok) chosen = TextField(r.get(), k::PlzLandPlz);
    } else if (item == m::itSerSelKzVon || item == m::itSerSelKzBis) {
        qvx::RecordPtr r(dbCreateOpenRecord(state.mainWindow, nullptr, "*sKzBaum", ktutils::kOpenRead));
        ok = r && BrowseSelKzBaum(state.mainWindow, r.get(), start.c_str());
        if (ok) chosen = TextField(r.get(), k::SelKzBaumCode);
    } else {
        return;
    }
    // A cancelled look-up, or a table that cannot be opened, leaves the typed text as it was.
    if (ok) DlgSetItemValue(dialog, item, QVT_TEXT, chosen.c_str());
}

struct SelectionRun {
    MergeRun* run;
    SelectionState state;
};

int onSelectionEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    SelectionState& state = reinterpret_cast<SelectionRun*>(user)->state;
    if (event == DLGEVENT_CLICK && p->nItemID == m::itSerArt) {
        // A click on the kind already in force must not run applyKind, which would wipe the ranges
        // the user has entered.
        if (chosenKind(p->hDlg) != state.kind) applyKind(p->hDlg, state);
        return 1;
    }
    if (event == DLGEVENT_LOOKUP) return lookUpSelection(p->hDlg, state, p->nItemID), 1;
    return 0;
}

MergeRange rangeOf(HWND dialog, WORD from, WORD to) { return {ItemText(dialog, from), ItemText(dialog, to)}; }

// A field that is empty or unreadable gives the zero date, which the selection takes as an open
// end. The reset also discards anything a failed read may have left in the date.
tagKDATE dateOf(HWND dialog, WORD item)
{
    tagKDATE date{};
    if (!DlgGetItemValue(dialog, item, QVT_DATE, &date, sizeof date)) date = {};
    return date;
}

MergeSelection selectionOf(HWND dialog, MergeKind kind)
{
    MergeSelection s;
    s.kind = kind;
    const int index = DlgListGetCurIndex(dialog, m::itSerSortierung);
    s.sort = index >= 0 ? DlgListGetItemData(dialog, m::itSerSortierung, index) : kMergeSortNumber;
    s.number = rangeOf(dialog, m::itSerNummerVon, m::itSerNummerBis);
    s.landPlz = rangeOf(dialog, m::itSerPlzVon, m::itSerPlzBis);
    s.selection = rangeOf(dialog, m::itSerSelKzVon, m::itSerSelKzBis);
    // Representative and dates are read for their own kind alone, since a hidden field must not
    // narrow the selection. For the other kinds they keep their defaults and stay open.
    if (kind == MergeKind::kCustomers) s.representative = rangeOf(dialog, m::itSerVertreterVon, m::itSerVertreterBis);
    if (kind == MergeKind::kBuyers) {
        s.boughtFrom = dateOf(dialog, m::itSerDatumVon);
        s.boughtTo = dateOf(dialog, m::itSerDatumBis);
    }
    return s;
}

// OK of the selection: writes the data; an empty selection keeps the
// dialog open with message 9800.
int onSelectionOk(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    SelectionRun& s = *reinterpret_cast<SelectionRun*>(user);
    const MergeSelection selection = selectionOf(p->hDlg, s.state.kind);
    const int rows = s.run->data.writePersons(s.run->mainWindow, selection);
    // Returning 1 holds the dialog open for another try, while 0 lets it close with result 1.
    if (rows == 0) return tell(p->hDlg, MB_ICONINFORMATION, m::sSerKeineDaten), 1;
    if (rows < 0) return tell(p->hDlg, MB_ICONWARNING, m::sSerDatenFehler), 1;
    // Stored after the data are written, so the summary describes the selection behind the current
    // data file and not a failed attempt.
    s.run->selection = selection;
    return 0;
}

// The selection dialog; true when data were written.
bool runPersonSelection(HWND owner, MergeRun& run)
{
    // The kind starts at its default, kCustomers, matching the first entry of the list.
    SelectionRun s{&run, {run.mainWindow}};
    HWND dialog = DlgOpen(owner, Instance(), "SerBrief", reinterpret_cast<LPARAM>(&s));
    if (!dialog) return false;
    for (const KindEntry& e : kMergeKinds) DlgListAddString(dialog, m::itSerArt, e.text, static_cast<LONG>(e.kind));
    DlgListSetCurIndex(dialog, m::itSerArt, 0);
    // Needs the kind list filled and an entry selected, because it reads the kind from there.
    applyKind(dialog, s.state);
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK | DLGEVENT_LOOKUP, onSelectionEvent);
    DlgOnEvent(dialog, 0, DLGEVENT_OK, onSelectionOk);
    const int result = DlgDo(dialog);
    DlgClose(dialog);
    // True means OK was accepted, and with it that the data file holds at least one row.
    return result == 1;
}

// A search-code bound typed as "01.02.03"; false (the user told) when the
// text is no search code. An empty field leaves the end open.
bool searchCodeOf(HWND dialog, WORD item, std::optional<tagTREEVAL>& code)
{
    const std::string text = ItemText(dialog, item);
    // Clearing first means a caller never sees an old bound, whether the field is empty or wrong.
    // The text is parsed into a local value and taken over only when it is valid.
    code.reset();
    if (text.empty()) return true;
    tagTREEVAL value{};
    if (!atotreeval(text.c_str(), &value)) {
        DLLMsgBox(Instance(), MB_ICONINFORMATION, dialog, m::sSerSuchcodeFalsch, text.c_str());
        DlgItemSetFocus(dialog, item);
        return false;
    }
    code = value;
    return true;
}

// The look-up of a search-code field: the article search tree.
int onArticleLookup(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    const MergeRun& run = *reinterpret_cast<MergeRun*>(user);
    if (p->nItemID != m::itEtiSuchcodeVon && p->nItemID != m::itEtiSuchcodeBis) return 0;
    const ktmain1::SearchTree& tree = ktmain1::ArticleTree();
    qvx::RecordPtr node(dbCreateOpenRecord(run.mainWindow, ktmain1::TreeLibrary(tree), tree.table, ktutils::kOpenRead));
    // A text that is no search code is no error here: the tree then opens without a starting
    // point. The OK handler is where such a text is refused.
    std::optional<tagTREEVAL> start;
    const std::string typed = ItemText(p->hDlg, p->nItemID);
    tagTREEVAL value{};
    if (!typed.empty() && atotreeval(typed.c_str(), &value)) start = value;
    if (node && BrowseArtSuchBaum(run.mainWindow, node.get(), nullptr, start ? &*start : nullptr)) {
        // The value is reused for the chosen node's code; start holds its own copy and is not
        // affected.
        GetFieldValue(node.get(), tree.codeField, &value);
        char text[64] = "";
        treevaltoa(&value, text);
        DlgSetItemValue(p->hDlg, p->nItemID, QVT_TEXT, text);
    }
    return 1;
}

int onArticleOk(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    MergeRun& run = *reinterpret_cast<MergeRun*>(user);
    ArticleSelection s;
    // Checked before anything is written. The second bound is not looked at when the first is
    // wrong, so the user gets one message and the focus stays on that field.
    if (!searchCodeOf(p->hDlg, m::itEtiSuchcodeVon, s.searchFrom) ||
        !searchCodeOf(p->hDlg, m::itEtiSuchcodeBis, s.searchTo))
        return 1;
    const int index = DlgListGetCurIndex(p->hDlg, m::itEtiSortierung);
    s.sort = index >= 0 ? DlgListGetItemData(p->hDlg, m::itEtiSortierung, index) : kArticleSortNumber;
    s.number = rangeOf(p->hDlg, m::itEtiNummerVon, m::itEtiNummerBis);
    s.name = rangeOf(p->hDlg, m::itEtiNameVon, m::itEtiNameBis);
    s.group = rangeOf(p->hDlg, m::itEtiGruppeVon, m::itEtiGruppeBis);
    const int rows = run.data.writeArticles(run.mainWindow, s);
    if (rows == 0) return tell(p->hDlg, MB_ICONINFORMATION, m::sSerKeineDaten), 1;
    if (rows < 0) return tell(p->hDlg, MB_ICONWARNING, m::sSerDatenFehler), 1;
    return 0;
}

bool runArticleSelection(HWND owner, MergeRun& run)
{
    HWND dialog = DlgOpen(owner, Instance(), "ArtEtiketten", reinterpret_cast<LPARAM>(&run));
    if (!dialog) return false;
    DlgListAddString(dialog, m::itEtiSortierung, "Artikelnummer", kArticleSortNumber);
    DlgListAddString(dialog, m::itEtiSortierung, "Name", kArticleSortName);
    DlgListAddString(dialog, m::itEtiSortierung, "AGR", kArticleSortGroup);
    DlgListSetCurIndex(dialog, m::itEtiSortierung, 0);
    DlgOnEvent(dialog, 0, DLGEVENT_OK, onArticleOk);
    DlgOnEvent(dialog, 0, DLGEVENT_LOOKUP, onArticleLookup);
    const int result = DlgDo(dialog);
    DlgClose(dialog);
    return result == 1;
}

// ---------------------------------------------------------------- main dialog

std::string boundsText(const MergeRange& r)
{
    // With "10000" and no upper bound this gives "10000", the "to" text and the text for the end.
    // Two empty bounds are shown as beginning to end.
    return (r.from.empty() ? Text(m::sSerBeginn) : r.from) + Text(m::sSerBis) +
           (r.to.empty() ? Text(m::sSerEnde) : r.to);
}

std::string dateText(const tagKDATE& d, UINT empty)
{
    // Day number 0 is an open end, for which the caller chooses the wording: beginning for the
    // lower bound, end for the upper.
    if (DateToJulian(&d) == 0) return Text(empty);
    char text[16];
    // The 5th of March 2024 is written "05.03.2024": ten characters and the terminator, within the
    // 16 of the buffer.
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.day, d.month, d.year);
    return text;
}

void showSummary(HWND dialog, const MergeSelection& s)
{
    const bool buyers = s.kind == MergeKind::kBuyers;
    // Texts and items are paired by position, so both arrays need the same length and order. The
    // fifth line depends on the kind; the blanks overwrite what an earlier selection left there.
    const std::string lines[] = {
        std::string(kindText(s.kind)) + Text(m::sSerSortNach) + sortText(s),
        Text(buyers ? m::sSerArtNr : m::sSerKtoNr) + boundsText(s.number),
        Text(m::sSerPlz) + boundsText(s.landPlz),
        Text(m::sSerSelKz) + boundsText(s.selection),
        buyers ? Text(m::sSerDatum) + dateText(s.boughtFrom, m::sSerBeginn) + Text(m::sSerBis) +
                     dateText(s.boughtTo, m::sSerEnde)
        : s.kind == MergeKind::kCustomers ? Text(m::sSerVertreter) + boundsText(s.representative)
                                          : std::string(kSummaryBlanks, ' '),
    };
    const WORD items[] = {m::itSerZeile1, m::itSerZeile2, m::itSerZeile3, m::itSerZeile4, m::itSerZeile5};
    for (std::size_t i = 0; i < std::size(items); ++i) DlgSetItemValue(dialog, items[i], QVT_TEXT, lines[i].c_str());
}

// List mode: the data file of the handed-in accounts, made once.
bool listData(HWND owner, MergeRun& run)
{
    // Both editMainDocument and execute call this; whichever comes first writes the file and the
    // other finds it ready. After a failure the content is not kPersons, so the next call tries
    // again.
    if (run.data.content() == MergeContent::kPersons) return true;
    const int rows = run.data.writeAccounts(run.mainWindow, run.handedIn);
    if (rows == 0) tell(owner, MB_ICONINFORMATION, m::sSerKeineAnschriften);
    if (rows < 0) tell(owner, MB_ICONWARNING, m::sSerDatenFehler);
    return rows > 0;
}

// The main document from now on: opened for the user, letters mode, and
// "Bearbeiten" offered.
void useMainDocument(HWND dialog, MergeRun& run, const std::string& path, bool isNew)
{
    run.mainDocument = path;
    run.newMainDocument = isNew;
    openDocument(dialog, path);
    // Has to precede showLettersMode, which reads it. Choosing a main document is the way back
    // from label mode.
    run.labels = false;
    showLettersMode(dialog, run);
    DlgItemShow(dialog, m::itSerBearbeiten, TRUE);
    // List mode has no selection step; its next button, "Ausführen", is enabled by the callers.
    if (!run.listMode) DlgItemEnable(dialog, m::itSerErzeugen, TRUE);
}

void newMainDocument(HWND dialog, MergeRun& run, MainDocumentKind kind)
{
    const std::string path = chooseFile(dialog, m::sSerHauptDokAnlegen, "Hauptdokument.odt", DOF_SAVE);
    if (path.empty()) return;
    const std::string target = withOdtExtension(path);
    // The address block is built from field titles, so a main document can be created before any
    // addressee is chosen.
    if (!WriteMainDocument(target, kind, companyLetterhead(run.mainWindow), addressLines(run.mainWindow)))
        return tell(dialog, MB_ICONWARNING, m::sSerHauptDokFehler);
    useMainDocument(dialog, run, target, true);
    // The next step differs by mode. Normally "Erzeugen" follows. In list mode a letterhead
    // document can be merged at once, while a blank one waits until "Bearbeiten" has run
    // editMainDocument, which makes the data file and enables "Ausführen".
    if (!run.listMode) {
        setHelp(dialog, m::sSerHilfeNeu);
    } else if (kind == MainDocumentKind::kLetterhead) {
        DlgItemEnable(dialog, m::itSerAusfuehren, TRUE);
        setHelp(dialog, m::sSerHilfeAusfuehren);
    } else {
        setHelp(dialog, m::sSerHilfeListeNeu);
    }
}

void openMainDocument(HWND dialog, MergeRun& run)
{
    const std::string path = chooseFile(dialog, m::sSerHauptDokOeffnen, "", 0);
    if (path.empty()) return;
    useMainDocument(dialog, run, path, false);
    if (run.listMode) {
        // Can be enabled without a data file, since execute makes it through listData when it is
        // missing.
        DlgItemEnable(dialog, m::itSerAusfuehren, TRUE);
        setHelp(dialog, m::sSerHilfeAusfuehren);
    } else {
        setHelp(dialog, m::sSerHilfeBestehend);
    }
}

void editMainDocument(HWND dialog, MergeRun& run)
{
    // True for the first edit of a document created in list mode. Once the data file exists,
    // further clicks just open the document again.
    if (run.listMode && run.newMainDocument && run.data.content() == MergeContent::kNone) {
        // Without data the document is not opened; listData has already told the user why.
        if (!listData(dialog, run)) return;
        DlgItemEnable(dialog, m::itSerAusfuehren, TRUE);
        setHelp(dialog, m::sSerHilfeAusfuehren);
    }
    openDocument(dialog, run.mainDocument);
}

// One correspondence row per addressee, all or none.
void recordLetters(HWND mainWindow, const std::vector<std::string>& accounts, const std::string& path)
{
    tagKDATE today{};
    GetCurDate(&today);
    // The letters exist by now, so a failure here is not reported and does not undo them; it just
    // leaves no correspondence rows.
    if (!dbBeginTrans(mainWindow)) return;
    for (const std::string& account : accounts)
        if (!AddKorrespondenz(mainWindow, account.c_str(), &today, "", path.c_str(), 0, "", kKorrSerienbrief))
            return (void)dbAbortTrans(mainWindow);
    dbEndTrans(mainWindow);
}

void execute(HWND dialog, MergeRun& run)
{
    // Comes before the file dialog, so that the user is not asked for a name when there is nothing
    // to merge.
    if (run.listMode && !listData(dialog, run)) return;
    const std::string chosen = chooseFile(dialog, m::sSerSpeichern, "Serienbrief.odt", DOF_SAVE, true);
    if (chosen.empty()) return;
    const std::string target = withOdtExtension(chosen, true);
    std::vector<MergeRow> rows;
    std::string error;
    // The error text doubles as the stop signal: once it is set, the merge is skipped and the text
    // shown at the end.
    if (!ReadMergeRows(run.mainWindow, run.data.path(), rows)) error = Text(m::sSerDatenFehler);
    if (error.empty() && mergeInto(run.mainDocument, rows, target, error)) {
        // Recorded after the merge has succeeded, under the final path, so no row points to a file
        // that was not made. Letters from a handed-in list get no rows here.
        if (!run.listMode) recordLetters(run.mainWindow, run.data.accounts(), target);
        openDocument(dialog, target);
        // Success ends the main dialog. After an error it stays open with the main document and
        // data kept, so the user can try again.
        DlgEnd(dialog, 1);
        return;
    }
    tellWithReason(dialog, m::sSerMergeFehler, error);
}

void chooseLabels(HWND dialog, MergeRun& run, bool articles)
{
    const bool chosen = articles ? runArticleSelection(dialog, run) : runPersonSelection(dialog, run);
    // Printing follows directly on a selection that wrote rows; a cancelled one prints nothing,
    // even if earlier data exist.
    if (chosen) PrintMergeLabels(run.mainWindow, run.data);
}

int onMainEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    MergeRun& run = *reinterpret_cast<MergeRun*>(user);
    // Handlers return 0 for events and items they do not deal with and 1 for those they have
    // handled.
    if (event != DLGEVENT_CLICK) return 0;
    HWND dialog = p->hDlg;
    switch (p->nItemID) {
    case m::cmdSerNeuesHauptDok: newMainDocument(dialog, run, MainDocumentKind::kBlank); return 1;
    case m::cmdSerHauptDokOeffnen: openMainDocument(dialog, run); return 1;
    case m::cmdSerBriefkopf: newMainDocument(dialog, run, MainDocumentKind::kLetterhead); return 1;
    case m::cmdSerEtikettendruck:
        // Labels need a selection of their own, which list mode does not offer; the click is
        // consumed without effect.
        if (run.listMode) return 1;
        run.labels = true;
        showLettersMode(dialog, run);
        // "Bearbeiten" belongs to the main document and is not used for labels; useMainDocument
        // shows it again.
        DlgItemShow(dialog, m::itSerBearbeiten, FALSE);
        setHelp(dialog, m::sSerHilfeEtikettDaten, m::sSerHilfeEtikettDruck);
        return 1;
    case m::itSerBearbeiten: editMainDocument(dialog, run); return 1;
    case m::itSerErzeugen:
        // A cancelled selection changes neither the buttons nor the summary, since the earlier
        // data file is still in force.
        if (runPersonSelection(dialog, run)) {
            DlgItemEnable(dialog, m::itSerAusfuehren, TRUE);
            setHelp(dialog, m::sSerHilfeAusfuehren);
            showSummary(dialog, run.selection);
        }
        return 1;
    case m::cmdSerAdressEtiketten: chooseLabels(dialog, run, false); return 1;
    case m::cmdSerArtikelEtiketten: chooseLabels(dialog, run, true); return 1;
    case m::itSerAusfuehren: execute(dialog, run); return 1;
    default: return 0;
    }
}

LONG runMain(MergeRun& run)
{
    HWND dialog = DlgOpen(run.mainWindow, Instance(), run.listMode ? "SerBriefAusListe" : "SerBriefMain",
                          reinterpret_cast<LPARAM>(&run));
    if (!dialog) return 0;
    if (run.listMode) {
        setHelp(dialog, m::sSerHilfeStart);
    } else {
        setHelp(dialog, m::sSerHilfeStart, m::sSerHilfeEtiketten);
    }
    // The starting state of the step-by-step order: nothing to edit, select or merge until a main
    // document is chosen. showLettersMode then hides what the mode does not use.
    DlgItemShow(dialog, m::itSerBearbeiten, FALSE);
    DlgItemEnable(dialog, m::itSerErzeugen, FALSE);
    DlgItemEnable(dialog, m::itSerAusfuehren, FALSE);
    showLettersMode(dialog, run);
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK, onMainEvent);
    DlgDo(dialog);
    DlgClose(dialog);
    // Means the dialog was shown, not that letters were made; a cancelled run gives 1 as well. The
    // result is 0 when the dialog cannot be opened.
    return 1;
}

}  // namespace

}  // namespace ktmain2

LONG KtSerBrief(HWND mainWindow)
{
    // The run lives on the stack until the dialog has closed; its private folder and data file go
    // with it on return.
    ktmain2::MergeRun run;
    run.mainWindow = mainWindow;
    return ktmain2::runMain(run);
}

LONG KtSerBriefList(HWND mainWindow, HLIST accounts)
{
    ktmain2::MergeRun run;
    run.mainWindow = mainWindow;
    run.listMode = true;
    const int count = ListGetCount(accounts);
    // One byte more than an entry and filled with zeros, so a text that takes up the whole entry
    // is still terminated. The entry size is not asked of a null list.
    std::vector<char> entry(accounts ? ListGetEntrySize(accounts) + 1 : 1, '\0');
    for (int i = 0; i < count; ++i)
        if (ListGet(accounts, i, entry.data())) run.handedIn.emplace_back(entry.data());
    return ktmain2::runMain(run);
}
