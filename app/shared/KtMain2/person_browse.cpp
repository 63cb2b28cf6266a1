// The browse lists of customers, suppliers, employees and addresses: one
// list class for the four kinds, with the account's edit dialog as its
// pages, the commands of its toolbar, copying, and deleting an account with
// its companion rows in the list's delete transaction.
#include "KtMain2/person_browse.h"

#include <map>
#include <memory>
#include <string>

#include "KtMain1/code_tables.h"
#include "KtMain1/module_instance.h"
#include "KtMain2/address_conversion.h"
#include "KtMain2/article_suppliers.h"
#include "KtMain2/balances.h"
#include "KtMain2/correspondence.h"
#include "KtMain2/fields.h"
#include "KtMain2/list_support.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/person_editor.h"
#include "KtMain2/person_lists.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/pending.h"
#include "br/br.h"
#include "dlg/dlg.h"
#include "db/db.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "win/window.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {

namespace {

LONG correspondence(HWND mainWindow, tagWUXRECORD* account, char) { return BrowseKorrespondenz(mainWindow, account); }
LONG dunningLetter(HWND mainWindow, tagWUXRECORD* account, char) { return PersKtoDunningLetter(mainWindow, account); }
LONG supplierArticles(HWND mainWindow, tagWUXRECORD* account, char)
{
    return BrowserLiefArt(mainWindow, account);
}
LONG printLists(HWND mainWindow, tagWUXRECORD* record, char kind)
{
    return PersKtoPrintLists(mainWindow, record, kind, 0, nullptr, nullptr);
}

// The commands of this library's own lists; the rest (customer card,
// taking over and converting addresses) come with their subsystems.
std::map<WORD, PersonCommand>& installedCommands()
{
    // Built on first use, so SetPersonCommand can be called at any time, even during static
    // initialisation. cmdPersKtoKartei has no entry here; until one is installed, choosing it ends
    // in KtNotIncluded.
    static std::map<WORD, PersonCommand> commands = {{m::cmdPersKtoKorres, correspondence},
                                                     {m::cmdPersKtoMahnung, dunningLetter},
                                                     {m::cmdPersKtoArtikel, supplierArticles}};
    return commands;
}
// May be null: the print event is then consumed without printing.
PersonCommand installedPrint = printLists;

// Kind shows the accounts of the list's kind; Representatives narrows these further to rows with
// PersKtoIsVertreter = 1.
enum class Rows { Kind, Representatives };

UINT scrollCaptionOf(char kind)
{
    switch (kind) {
    case kKindCustomer: return m::sPersKtoKundennummer;
    case kKindSupplier: return m::sPersKtoLieferantennummer;
    case kKindEmployee: return m::sPersKtoMitarbeiternummer;
    default: return m::sPersKtoAdresse;
    }
}

// Taking an address over into this list: the user picks an address, which
// becomes an account of the list's kind.
bool takeOverAddress(HWND mainWindow, char kind)
{
    if (kind == kKindAddress) return false;
    // The picked address lands in a record of its own, so the current row of the calling list is
    // not touched. The conversion runs only when the nested read-only list returned a choice; a
    // cancelled pick gives false and the caller skips its refill.
    qvx::RecordPtr address(CreateRecord(mainWindow, nullptr, "*sPersKto"));
    return address && BrowsePersKtoReadOnly(mainWindow, address.get(), nullptr, kKindAddress) &&
           PersKtoDoAdresseUmwandelnEx(mainWindow, address.get(), kind);
}

bool isPersonCommand(WORD id);

// Serves one showing of a list: construct, open, Run, Close. While Run is active the browser
// reports back through OnEvent, which passes the work to the editor, the toolbar commands or the
// account functions. A false return from open means that Run must not be called.
class PersonList : public CBrowser {
public:
    PersonList(HWND mainWindow, const PersonKind& kind)
        : mainWindow_(mainWindow), kind_(kind), editor_(mainWindow, kind.kind, EditSetting::Browser)
    {
    }
    bool open(tagWUXRECORD* record, Rows rows, bool editing, bool choosing, bool multi = false);
    int OnEvent(int event, tagBROWSEREVENTPARAMS* p) override;

private:
    int command(WORD id, tagWUXRECORD* account);
    void trimCommands(bool mayEdit);

    HWND mainWindow_;
    PersonKind kind_;
    // Titles the edit dialog with the list's title, for an existing
    // account followed by " - " and its short name.
    void titleEditDialog(const tagWUXRECORD* account);

    PersonEditor editor_;
    // Null until the edit dialog has been opened; titleEditDialog does nothing before that.
    HWND editDialog_ = nullptr;
    // Each caption is built from this text, so the short names of successive accounts do not pile
    // up in the title.
    std::string editTitle_;  // the edit dialog's own title
    // Carries the editor's verdict from BREVENT_READDIALOG to the BREVENT_CHECKSTORE that follows
    // it.
    bool refused_ = false;
};

// Works out the flags first, since Open takes them, and configures the list afterwards, since the
// settings need its window handle. Returns false only when Open fails; a list without edit pages
// is still a success.
bool PersonList::open(tagWUXRECORD* record, Rows rows, bool editing, bool choosing, bool multi)
{
    const bool mayEdit = ktmain1::MayEditMasterData(mainWindow_);
    DWORD flags = kEditListFlags;
    // One missing condition is enough to make the list read-only: no master-data right, a caller
    // that asks for no editing, or multiple selection.
    if (!mayEdit || !editing || multi) flags &= ~kEditListChangeFlags;
    if (!choosing) flags &= ~DWORD(BRF_CHOOSE);
    if (!record) flags |= BRF_NORECORD;
    if (multi) flags = (flags & ~DWORD(BRF_PORTAL)) | BRF_MULTISELECT;
    if (!Open(mainWindow_, Instance(), kind_.browse, record, flags)) return false;
    HBROWSER list = GetSafeHwnd();
    // The selection value is passed as a string, so the kind letter gets its terminating zero
    // here. It is the kind and not the number's prefix: 'R' for addresses, whose numbers begin
    // with 'A'.
    const char kindText[2] = {kind_.kind, 0};
    BrowserSetSelectionField(list, k::PersKtoArt, kindText);
    if (rows == Rows::Representatives) BrowserSetSQLFilter(list, "PersKtoIsVertreter = ?", {qvx::SqlValue(1)});
    BrowserSetAlpha(list, k::PersKtoKurzbez);
    BrowserSetMemoField(list, k::PersKtoNotiz);
    BrowserSetChangeDateField(list, k::PersKtoAenderDatum);
    BrowserSetFieldFormat(list, k::PersKtoNummer, kind_.mask);
    BrowserSetScrollIdxName(list, Text(scrollCaptionOf(kind_.kind)).c_str());
    if (kind_.kind == kKindCustomer || kind_.kind == kKindSupplier) BrowserSetFavoritField(list, k::PersKtoFavorit);
    // A multiple selection hides the same commands as a missing right, even for a user who may
    // edit.
    trimCommands(mayEdit && !multi);
    // Without the change flags there is nothing to edit, so no dialog pages are added.
    if (!(flags & kEditListChangeFlags)) return true;
    for (const PageSpec& page : editor_.pageNames(mayEdit)) AddEditDlg(page.instance, page.name.c_str());
    return true;
}

// Dunning letters are for customers, articles and discount groups for
// suppliers, the conversion for addresses; without the master-data right
// only the customer card stays.
void PersonList::trimCommands(bool mayEdit)
{
    // Commands are only hidden here, never shown again, so this runs once per opened list.
    // cmdPersKtoKartei is absent from the table and therefore stays in every case.
    HBROWSER list = GetSafeHwnd();
    const char kind = kind_.kind;
    const struct {
        WORD command;
        bool offered;
    } commands[] = {{m::cmdPersKtoSalden, mayEdit},
                    {m::cmdPersKtoRabattGr, mayEdit && kind == kKindSupplier},
                    {m::cmdPersKtoKorres, mayEdit},
                    {m::cmdPersKtoMahnung, mayEdit && kind == kKindCustomer},
                    {m::cmdPersKtoAdrUebernehmen, mayEdit},
                    {m::cmdPersKtoArtikel, mayEdit},
                    {m::cmdPersKtoAdrUmwandeln, mayEdit && kind == kKindAddress}};
    for (const auto& c : commands)
        if (!c.offered) BrowserShowCommand(list, c.command, FALSE);
}

// Relies on the account commands having consecutive ids from cmdPersKtoSalden to
// cmdPersKtoAdrUmwandeln. An id inside this range without a case in PersonList::command falls to
// its default and returns 0.
bool isPersonCommand(WORD id) { return id >= m::cmdPersKtoSalden && id <= m::cmdPersKtoAdrUmwandeln; }

// The list's own commands go on to the list; the account's commands need a
// current account.
int PersonList::command(WORD id, tagWUXRECORD* account)
{
    if (!isPersonCommand(id)) return 0;
    // Consumed without effect when no row is current, so the cases below may read the account
    // freely.
    if (!account) return 1;
    const std::string number = TextField(account, k::PersKtoNummer);
    switch (id) {
    case m::cmdPersKtoSalden:
        KontoSaldenDialog(mainWindow_, number.c_str(), TextField(account, k::PersKtoKurzbez).c_str());
        return 1;
    case m::cmdPersKtoRabattGr: BrowseRabattGr(mainWindow_, nullptr, number.c_str()); return 1;
    case m::cmdPersKtoAdrUebernehmen:
        // The list is read again only after a conversion that reported success, because that is
        // when its rows may have changed.
        if (takeOverAddress(mainWindow_, kind_.kind)) Fill();
        return 1;
    case m::cmdPersKtoAdrUmwandeln:
        if (PersKtoDoAdresseUmwandeln(mainWindow_, account)) Fill();
        return 1;
    case m::cmdPersKtoKartei:
    case m::cmdPersKtoKorres:
    case m::cmdPersKtoMahnung:
    case m::cmdPersKtoArtikel: {
        const auto found = installedCommands().find(id);
        // An entry holding a null action counts as not installed, so SetPersonCommand with null
        // switches a command off.
        if (found == installedCommands().end() || !found->second) {
            KtNotIncluded(mainWindow_, id);
        } else {
            found->second(mainWindow_, account, kind_.kind);
        }
        return 1;
    }
    default: return 0;
    }
}

// A null account stands for a new or copied one and leaves the plain list title; an account with
// an empty short name gets the same.
void PersonList::titleEditDialog(const tagWUXRECORD* account)
{
    if (!editDialog_) return;
    const std::string shortName = account ? TextField(account, k::PersKtoKurzbez) : std::string();
    DlgSetCaption(editDialog_, (shortName.empty() ? editTitle_ : editTitle_ + " - " + shortName).c_str());
}

// Translates browser events into calls on the editor and the account functions. The order matters:
// BREVENT_EDITOPEN stores the dialog that later titles use, and BREVENT_READDIALOG decides what
// BREVENT_CHECKSTORE answers. For the two check events 1 refuses the action and 0 lets it go on.
int PersonList::OnEvent(int event, tagBROWSEREVENTPARAMS* p)
{
    switch (event) {
    case BREVENT_PRINT:
        if (installedPrint) installedPrint(mainWindow_, p->pRecord, kind_.kind);
        return 1;
    case BREVENT_COMMAND: return command(p->nID, p->pRecord);
    case BREVENT_EDITOPEN:
        editDialog_ = p->hDlg;
        // Read before titleEditDialog first changes the caption; afterwards the original title
        // could no longer be told from an account's name.
        editTitle_ = GetWindowText(p->hDlg);
        editor_.setUp(p->hDlg);
        return 1;
    case BREVENT_EDITCANCEL: editor_.cancelled(); return 1;
    case BREVENT_NEWRECORD:
        // The defaults go into the record before the editor shows it, so the user sees the
        // assigned number. With D000012 as the highest customer, a record open on its table gets
        // D000013.
        SetDefaultFields(mainWindow_, p->pRecord, kind_.kind);
        editor_.fill(p->pRecord, true);
        titleEditDialog(nullptr);
        return 1;
    case BREVENT_COPYRECORD:
        PersKtoPrepareCopy(mainWindow_, p->pRecord, kind_.kind);
        editor_.fill(p->pRecord, true);
        titleEditDialog(nullptr);
        return 1;
    case BREVENT_LOADRECORD:
        editor_.fill(p->pRecord, false);
        titleEditDialog(p->pRecord);
        return 1;
    case BREVENT_READDIALOG: refused_ = !editor_.confirm(p->pRecord); return 1;
    case BREVENT_CHECKSTORE: {
        const bool refused = refused_;
        // Cleared as it is read, so that one refused entry does not block a later store.
        refused_ = false;
        return refused ? 1 : 0;
    }
    case BREVENT_CHECKDELETE: return PersKtoDeleteRefused(mainWindow_, p->pRecord) ? 1 : 0;
    case BREVENT_DELETED: {
        // Inside the list's delete transaction: a failure takes the account
        // back with its rows.
        const std::string number = TextField(p->pRecord, k::PersKtoNummer);
        if (!PersKtoDeleteCompanions(mainWindow_, number.c_str(), kind_.kind)) {
            // The transaction is aborted before the message appears, so it does not stay open
            // while the box waits for the user.
            dbAbortTrans(mainWindow_);
            DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, m::sPersKtoLoeschFehler, number.c_str());
        }
        return 1;
    }
    case BREVENT_LOOKUP: return editor_.lookedUp(p->hDlg, p->nID);
    case BREVENT_CLICK: return editor_.clicked(p->hDlg, p->nID);
    case BREVENT_CHANGED: editor_.fieldChanged(p->hDlg, p->nID); return 0;
    case BREVENT_PAGE: editor_.pageChanged(p->nPage); return 0;
    case BREVENT_TABLE: editor_.tableCell(p->hDlg, p->nID, p->nRow); return 0;
    case BREVENT_TABLENEWROW: return editor_.tableNewRow(p->hDlg);
    case BREVENT_LISTSEL:
        if (p->nID == m::itPersKtoBankListe) editor_.bankChosen(p->hDlg);
        return 1;
    default: return CBrowser::OnEvent(event, p);
    }
}

// Without a start text the list begins at the kind's own numbers. The prefix is used, not the kind
// letter: customers start at "D*", addresses of kind 'R' at "A*".
std::string startText(const PersonKind& kind, const char* start)
{
    return start && *start ? std::string(start) : std::string(1, kind.prefix) + "*";
}

// Shared path of the single-choice lists. Returns 0 for an unknown kind, including kKindNone, and
// when the list cannot be opened; otherwise the result of Run, with the list closed before it is
// handed back.
LONG runPersonList(HWND mainWindow, tagWUXRECORD* record, const char* start, char kind, Rows rows, bool editing,
                   bool choosing)
{
    const std::optional<PersonKind> entry = PersonKindOf(kind);
    if (!entry) return 0;
    PersonList list(mainWindow, *entry);
    if (!list.open(record, rows, editing, choosing)) return 0;
    const LONG result = list.Run(k::PersKtoNummer, startText(*entry, start).c_str());
    list.Close();
    return result;
}

// The one multiple selection of the library: the list stays open while its
// caller takes the marked accounts one by one.
struct MultiSelection {
    std::unique_ptr<PersonList> list;
    // Taken once after the user's choice; next is the index of the marked row to hand out and runs
    // from 0 to count.
    int count = 0;
    int next = 0;
};
// One shared instance for the whole library, so only one multiple selection can exist at a time
// and starting another ends it.
MultiSelection& selection()
{
    static MultiSelection current;
    return current;
}

}  // namespace

// Adds or replaces an action. Only the Kartei, Korres, Mahnung and Artikel commands are looked up
// in the map; an action installed for another id, such as cmdPersKtoSalden, is stored but not
// called by the list.
void SetPersonCommand(WORD command, PersonCommand action) { installedCommands()[command] = action; }
void SetPersonListPrint(PersonCommand print) { installedPrint = print; }

}  // namespace ktmain2

using namespace ktmain2;

LONG BrowsePersKto(HWND mainWindow, tagWUXRECORD* record, const char* start, char kind)
{
    return runPersonList(mainWindow, record, start, kind, Rows::Kind, true, true);
}

// Rows can be chosen but not changed: editing is false, so the list gets no edit pages.
LONG BrowsePersKtoReadOnly(HWND mainWindow, tagWUXRECORD* record, const char* start, char kind)
{
    return runPersonList(mainWindow, record, start, kind, Rows::Kind, false, true);
}

LONG BrowseVertreter(HWND mainWindow, tagWUXRECORD* record, const char* start)
{
    return runPersonList(mainWindow, record, start, kKindEmployee, Rows::Representatives, true, true);
}

LONG BrowseVertreterReadOnly(HWND mainWindow, tagWUXRECORD* record, const char* start)
{
    return runPersonList(mainWindow, record, start, kKindEmployee, Rows::Representatives, false, true);
}

LONG BrowseInteressentReadOnly(HWND mainWindow, tagWUXRECORD* record, const char* start)
{
    return runPersonList(mainWindow, record, start, kKindAddress, Rows::Representatives, false, true);
}

LONG BrowsePersKtoMulti(HWND mainWindow, tagWUXRECORD* record, const char* start, char kind)
{
    // Ends an earlier selection before anything can fail, so a return of 0 always leaves no
    // selection open.
    BrowsePersKtoClose();
    const std::optional<PersonKind> entry = PersonKindOf(kind);
    if (!entry) return 0;
    // Held on the heap because the list must outlive this call; BrowsePersKtoNextRecord still
    // reads its marked rows.
    auto list = std::make_unique<PersonList>(mainWindow, *entry);
    if (!list->open(record, Rows::Kind, false, true, true)) return 0;
    if (!list->Run(k::PersKtoNummer, startText(*entry, start).c_str())) {
        list->Close();
        return 0;
    }
    MultiSelection& current = selection();
    // Ownership passes to the shared selection only after a successful Run, and the count is read
    // while the list's window still exists.
    current.count = BrowserGetSelCount(list->GetSafeHwnd());
    current.next = 0;
    current.list = std::move(list);
    return current.count;
}

// Hands out the marked accounts in index order. With three marked, three calls return 1 and the
// fourth returns 0; the list stays open until BrowsePersKtoClose or the next multiple selection. A
// null row pointer still moves on by one account.
LONG BrowsePersKtoNextRecord(tagWUXRECORD** row)
{
    MultiSelection& current = selection();
    if (!current.list || current.next >= current.count) return 0;
    tagWUXRECORD* marked = BrowserGetSel(current.list->GetSafeHwnd(), current.next);
    // A row that cannot be fetched does not advance the index, so the next call asks for the same
    // one again.
    if (!marked) return 0;
    ++current.next;
    if (row) *row = marked;
    return 1;
}

// May be called without an open selection and then just resets the counters. The list is closed
// first; assigning an empty selection then destroys it.
LONG BrowsePersKtoClose()
{
    MultiSelection& current = selection();
    if (current.list) current.list->Close();
    current = MultiSelection{};
    return 1;
}
