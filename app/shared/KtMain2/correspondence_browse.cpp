// The correspondence browse list of a person account: the account's rows in
// date order with their file and source columns, opening a file, and the
// deletion of a row with its dunning positions and, when the user agrees,
// its file.
#include <string>

#include "KtMain2/correspondence.h"
#include "KtMain2/correspondence_documents.h"
#include "KtMain2/correspondence_files.h"
#include "KtMain2/fields.h"
#include "KtMain2/module_instance.h"
#include "KtUtils/module_instance.h"
#include "br/br.h"
#include "db/db.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "win/text.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {
namespace {

// The text of columns 1 and 2 is computed: open titles them under these numbers and columnText
// answers for the same numbers, so both must keep using these constants.
constexpr WORD kFileColumn = 1;
constexpr WORD kSourceColumn = 2;
constexpr int kFileColumnWidth = 40;
constexpr int kSourceColumnWidth = 11;
constexpr int kDateColumnWidth = 12;
constexpr int kShortNameColumnWidth = 25;
constexpr int kProjectColumnWidth = 8;

// Opens the row's file, or shows the dunning letter or document the row
// stands for; a file that cannot be opened is reported.
void openEntry(HWND mainWindow, HWND owner, const KorresEintrag& e)
{
    // ShowCorrespondenceDocument answers -1 for a row that is neither a dunning letter nor an
    // order document, and only then is the path tried. Source 2 (Excel) gets -1 and goes on to its
    // file, while source 5 stops here even when only a message was shown.
    if (ShowCorrespondenceDocument(mainWindow, owner, e) >= 0 || !KorresCanOpen(e)) return;
    if (!OpenCorrespondenceFile(e.path))
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, m::sKorrKeinProgramm, e.path.c_str());
}

// One object serves one run of the list. It carries the user's answer about the file from one
// deletion event to the next, and it owns the parameter block the list is given.
class KorresBrowser : public CBrowser {
public:
    KorresBrowser(HWND mainWindow, tagWUXRECORD* person) : mainWindow_(mainWindow)
    {
        param_.person = person;
        param_.account = TextField(person, k::PersKtoNummer);
        param_.mainWindow = mainWindow;
    }
    bool open(tagWUXRECORD* record, const std::string& name1);
    int OnEvent(int event, tagBROWSEREVENTPARAMS* p) override;

private:
    int command(WORD id, const tagWUXRECORD* row);
    int columnText(const tagBROWSEREVENTPARAMS* p) const;
    void rowChanged(const tagWUXRECORD* row);

    HWND mainWindow_;
    KorresNeuParam param_;
    bool withFile_ = false;
};

bool KorresBrowser::open(tagWUXRECORD* record, const std::string& name1)
{
    // The list receives the address of param_, so this object must stay in place while the list is
    // open.
    if (!Open(mainWindow_, Instance(), "Korrespondenz", record, BRF_DELETE, reinterpret_cast<LPARAM>(&param_)))
        return false;
    // The handle is fetched only after Open has succeeded, because the settings below all work on
    // it.
    HBROWSER list = GetSafeHwnd();
    param_.browser = list;
    BrowserSetTitle(list, (Text(m::sKorrTitel) + param_.account + " - " + name1).c_str());
    BrowserSetFieldTitle(list, kFileColumn, Text(m::sKorrSpalteDatei).c_str(), kFileColumnWidth);
    BrowserSetFieldTitle(list, kSourceColumn, Text(m::sKorrSpalteQuelle).c_str(), kSourceColumnWidth);
    BrowserSetFieldTitle(list, k::PersKorrDatum, nullptr, kDateColumnWidth);
    BrowserSetFieldTitle(list, k::PersKorrKurzbez, nullptr, kShortNameColumnWidth);
    BrowserSetFieldTitle(list, k::PersKorrProjekt, nullptr, kProjectColumnWidth);
    BrowserSetDefaultCmd(list, m::cmdKorrOeffnen);
    BrowserSetSelectionField(list, k::PersKorrNummer, param_.account.c_str());
    return true;
}

int KorresBrowser::OnEvent(int event, tagBROWSEREVENTPARAMS* p)
{
    switch (event) {
    case BREVENT_COMMAND: return command(p->nID, p->pRecord);
    case BREVENT_COLUMNTEXT: return columnText(p);
    case BREVENT_SELCHANGE: rowChanged(p->pRecord); return 1;
    // Stores the user's answer for BREVENT_DELETED, which has no question of its own. Each check
    // overwrites withFile_, so a yes given for one row cannot carry over to the next.
    case BREVENT_CHECKDELETE:
        withFile_ = p->pRecord && KorresAgreeToDeleteFile(mainWindow_, p->hBrowser, KorresEntryOf(p->pRecord));
        return 0;
    case BREVENT_DELETED:
        // Inside the list's deletion transaction: when the dunning positions
        // cannot go, the row stays too.
        if (KorrespondenzLoeschen(mainWindow_, p->pRecord, withFile_ ? TRUE : FALSE)) return 1;
        // The transaction ends before the message box, so it is not held open while the user
        // reads.
        dbAbortTrans(mainWindow_);
        DLLMsgBox(Instance(), ktutils::kInfoBox, p->hBrowser, m::sKorrSpeicherFehler);
        return 1;
    default: return 0;
    }
}

int KorresBrowser::command(WORD id, const tagWUXRECORD* row)
{
    HBROWSER list = GetSafeHwnd();
    switch (id) {
    case m::cmdKorrOeffnen:
        // Without a current row nothing is opened, yet the command still counts as handled.
        if (row) openEntry(mainWindow_, list, KorresEntryOf(row));
        return 1;
    case m::cmdKorrHinzufuegen: {
        // The file's row is stored through a record of its own, so that the
        // list's current row stays as it is.
        qvx::RecordPtr added(dbCreateOpenRecord(mainWindow_, nullptr, "*sperskor", ktutils::kOpenReadWrite));
        // The null list makes the function store straight into the table. It gives 0 when the user
        // cancels or the file is refused, and the list is then not refilled.
        if (added && KorrespondenzHinzufuegen(mainWindow_, list, added.get(), nullptr, param_.account.c_str(), ""))
            BrowserFill(list);
        return 1;
    }
    case m::cmdKorrDetails:
        // The null list and entry say that the row is a stored one. A cancelled or unchanged
        // dialog gives 0, which saves the refill.
        if (row && KorrespondenzDetails(mainWindow_, list, row, nullptr, nullptr)) BrowserFill(list);
        return 1;
    default: return 0;
    }
}

int KorresBrowser::columnText(const tagBROWSEREVENTPARAMS* p) const
{
    // Text is supplied only when there is both a record and a buffer. The 0 further down leaves
    // other columns, such as date and project, to the list.
    if (!p->pRecord || !p->pszText) return 0;
    const KorresEintrag e = KorresEntryOf(p->pRecord);
    if (p->nID == kFileColumn)
        qvx::copyText(p->pszText, p->nTextSize, KorresFileColumn(e));
    else if (p->nID == kSourceColumn)
        qvx::copyText(p->pszText, p->nTextSize, KorresSourceText(e.source));
    else
        return 0;
    return 1;
}

void KorresBrowser::rowChanged(const tagWUXRECORD* row)
{
    const KorresEintrag e = row ? KorresEntryOf(row) : KorresEintrag{};
    // Follows the cases openEntry can handle. Source 7 enables the command as an order document
    // although no file is looked for; without a current row the command is disabled.
    const bool opens = row && (KorresCanOpen(e) || KorresShowsDunningLetter(e) || KorresNamesOrderDocument(e.source));
    BrowserEnableCommand(GetSafeHwnd(), m::cmdKorrOeffnen, opens ? TRUE : FALSE);
}

}  // namespace
}  // namespace ktmain2

using namespace ktmain2;

LONG BrowseKorrespondenz(HWND mainWindow, tagWUXRECORD* person)
{
    if (!person) return 0;
    const std::string name1 = TextField(person, k::PersKtoName1);
    if (name1.empty() || TextField(person, k::PersKtoOrt).empty()) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, m::sPersKtoNameOrtFehlt);
        return 0;
    }
    // Declared before the list and therefore destroyed after it, since the list works on this
    // record.
    qvx::RecordPtr rows(dbCreateOpenRecord(mainWindow, nullptr, "*sperskor", ktutils::kOpenReadWrite));
    KorresBrowser list(mainWindow, person);
    if (!rows || !list.open(rows.get(), name1)) return 0;
    const LONG result = list.Run(k::PersKorrDate);
    list.Close();
    return result;
}
