// The text-block browse list with its edit page "Textbaustein", the
// look-ups by name and search code, and the text-block list.
#include "KtMain1/text_blocks.h"

#include <string>

#include "KtMain1/formula_tree_support.h"
#include "KtMain1/module_instance.h"
#include "KtMain1/search_codes.h"
#include "KtMain1/search_trees.h"
#include "br/br.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "forms/qvxform.h"
#include "host/print_selection.h"
#include "ids/KtMain1.h"
#include "ids/KtrWin.h"
#include "rtf/rtftext.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain1;

namespace ktmain1 {

namespace {

constexpr DWORD kListFlags = 0x24CEC;
constexpr WORD kTextColumn = 1;
constexpr int kTextColumnWidth = 20;
constexpr int kListBlocks[5] = {2, 1, 3, 4, 0};

// What the list's handler keeps while it runs.
struct TextBlockRun {
    // BrowseTbs fills this before the list opens and hands the struct's address to the handler.
    // The other handles stay null until BREVENT_EDITOPEN arrives.
    HWND window = nullptr;
    // page() takes sheet 0 of this frame, so every helper that reads or writes page fields needs
    // the edit page to have been opened first.
    HWND frame = nullptr;
    tagWUXRECORD* row = nullptr;   // the browser's record, set when editing starts
    tagWUXRECORD* node = nullptr;  // the tree's current node, or null
};

// Turns a missing text into "", so callers can pass the result on without a null check. None of
// them frees the pointer; they copy, convert or display the text while the record still holds it.
const char* memoOf(const tagWUXRECORD* record)
{
    const char* text = nullptr;
    GetFieldValue(record, k::TbsText, &text);
    return text ? text : "";
}

HWND page(const TextBlockRun& run) { return DlgMultiGetDlg(run.frame, 0); }

void showNode(const TextBlockRun& run, const tagTREEVAL& code)
{
    // The root code has no name to look up, so the field is emptied without asking the tree.
    const std::string name = IsRootCode(code) ? "" : TreeNodeName(run.window, TextBlockTree(), code);
    DlgSetItemValue(page(run), m::itTbsKnoten, QVT_TEXT, name.c_str());
}

// A memo value is passed as the address of the string pointer, not as the pointer itself; readText
// follows the same convention.
void showText(const TextBlockRun& run, const char* rtf) { DlgSetItemValue(page(run), m::itTbsText, QVT_MEMO, &rtf); }

// A new block or a copy is filed under the tree's current node.
void presetNode(const TextBlockRun& run, tagWUXRECORD* row)
{
    // Without a current node the record and the page keep the code they already have.
    if (!run.node) return;
    const tagTREEVAL code = CodeField(run.node, k::TbsBaumCode);
    // The code goes to the record and to the page, and the node name is derived from the same
    // value, so all three agree.
    SetFieldValue(row, k::TbsSuchCode, &code);
    DlgSetItemValue(page(run), k::TbsSuchCode, QVT_SEARCHCODE, &code);
    showNode(run, code);
}

// Moves the page's text into the record. The string read from the page is owned here, and text may
// point into it, so StringFree has to come after SetFieldValue. An empty page field is stored as
// "", not as null.
void readText(const TextBlockRun& run, tagWUXRECORD* row)
{
    char* rtf = nullptr;
    DlgGetItemValue(page(run), m::itTbsText, QVT_MEMO, &rtf);
    const char* text = rtf ? rtf : "";
    SetFieldValue(row, k::TbsText, &text);
    StringFree(&rtf);
}

// Reads the code from the page rather than from the record, so callers see what the user has typed
// before it is stored.
tagTREEVAL enteredCode(const TextBlockRun& run)
{
    tagTREEVAL code{};
    DlgGetItemValue(page(run), k::TbsSuchCode, QVT_SEARCHCODE, &code);
    return code;
}

// An empty code or one of the tree; else the message and the focus on it.
bool refuseCode(const TextBlockRun& run)
{
    const tagTREEVAL code = enteredCode(run);
    // The root test comes first, so an empty code passes without a tree look-up.
    if (IsRootCode(code) || TreeNodeExists(run.window, TextBlockTree(), code)) return false;
    DLLMsgBox(Instance(), kInfoBox, run.window, m::sTbsSuchcodeUngueltig);
    // With a nonzero last argument, WM_NEXTDLGCTL takes the first one as the handle of the control
    // that gets the focus.
    SendMessage(page(run), qvx::WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(DlgGetItem(page(run), k::TbsSuchCode)), 1);
    return true;
}

// Opens the tree list at the code already typed. Only the answer 1 changes the page; after any
// other answer the code and the node name stay as they were.
void lookUpCode(const TextBlockRun& run)
{
    qvx::RecordPtr node(CreateRecord(run.window, nullptr, "*TbsBaum"));
    if (!node) return;
    const tagTREEVAL start = enteredCode(run);
    if (BrowseTBSBaum(run.window, node.get(), nullptr, &start) != 1) return;
    const tagTREEVAL code = CodeField(node.get(), k::TbsBaumCode);
    DlgSetItemValue(page(run), k::TbsSuchCode, QVT_SEARCHCODE, &code);
    showNode(run, code);
}

// The list's field callback: the plain text of the block for its field.
int listField(unsigned long event, tagFORMEVENTPARAMS* p, void*)
{
    if (event != FORMEVENT_VALUE || p->iField != k::TbsText) return 0;
    qvx::StringPtr plain(RtfToAnsi(memoOf(p->hRecord)));
    p->hValue = StringSet(p->hValue, plain ? plain.get() : "");
    return 1;
}

int printList(HWND window)
{
    qvx::RecordPtr rows(dbCreateOpenRecord(window, nullptr, "*Tbs", kOpenRead));
    qvx::RecordPtr from(CreateRecord(window, nullptr, "*Tbs"));
    qvx::RecordPtr to(CreateRecord(window, nullptr, "*Tbs"));
    if (!rows || !from || !to) return 0;
    tagTREEVAL last{};
    // 0xFFFF is the largest WORD, so no code can have a higher value at any level. With the
    // untouched from record, the preset range therefore runs to the very end of the search codes.
    for (WORD& level : last.level) level = 0xFFFF;
    SetFieldValue(to.get(), k::TbsSuchCode, &last);
    return PrintSelectionEx2(window, rows.get(), from.get(), to.get(), k::TbsSuchCode, Text(m::sTbsListe).c_str(),
                             nullptr, "KtMain1", "Textbaustein-Liste", kListBlocks, nullptr, listField, nullptr) >= 0;
}

int TextBlockEvent(int event, tagBROWSEREVENTPARAMS* p, LPARAM user);

}  // namespace

// Cuts first and replaces afterwards. Each break character is swapped for one blank, so the length
// stays the same and "a\r\nb" becomes "a", two blanks and "b".
std::string TextBlockColumn(const char* rtf)
{
    qvx::StringPtr plain(RtfToAnsi(rtf ? rtf : ""));
    std::string text(qvx::utf8Left(plain ? plain.get() : "", kTextColumnLength));
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

namespace {

// The list's single handler; user is the TextBlockRun of BrowseTbs. The meaning of the result
// depends on the event: BREVENT_CHECKSTORE answers 1 to refuse a code, while BREVENT_TREEDELETE
// answers 0 when the blocks could not be moved.
int TextBlockEvent(int event, tagBROWSEREVENTPARAMS* p, LPARAM user)
{
    TextBlockRun& run = *reinterpret_cast<TextBlockRun*>(user);
    switch (event) {
    case BREVENT_PRINT: return printList(run.window);
    case BREVENT_EDITOPEN:
        run.frame = p->hDlg;
        run.row = p->pRecord;
        run.node = p->pTreeRecord;
        // The page can open without a record, and then there is no node name to show yet.
        if (p->pRecord) showNode(run, CodeField(p->pRecord, k::TbsSuchCode));
        return 1;
    case BREVENT_EDITCANCEL: return 1;
    case BREVENT_NEWRECORD:
        showText(run, "");
        presetNode(run, p->pRecord);
        return 1;
    case BREVENT_COPYRECORD:
        presetNode(run, p->pRecord);
        // The text must reach the page before the next line clears the field, because memoOf reads
        // it from this same record. BREVENT_READDIALOG later stores the page's text in the copy.
        showText(run, memoOf(p->pRecord));
        SetFieldValue(p->pRecord, k::TbsText, nullptr);  // the copy gets a text of its own
        return 1;
    case BREVENT_LOADRECORD:
        showNode(run, CodeField(p->pRecord, k::TbsSuchCode));
        showText(run, memoOf(p->pRecord));
        return 0;
    case BREVENT_READDIALOG: readText(run, p->pRecord); return 0;
    case BREVENT_COLUMNTEXT:
        if (p->nID != kTextColumn || !p->pszText) return 0;
        qvx::copyText(p->pszText, p->nTextSize, TextBlockColumn(memoOf(p->pRecord)));
        return 1;
    case BREVENT_LOOKUP:
        if (p->nID == k::TbsSuchCode) lookUpCode(run);
        return 1;
    case BREVENT_CHANGED:
        if (p->nID == k::TbsSuchCode) showNode(run, enteredCode(run));
        return 1;
    case BREVENT_TREEDELETE: {
        // A node of the tree beside the list goes: its blocks move to
        // "Allgemein" without a question.
        const tagTREEVAL code = CodeField(p->pRecord, k::TbsBaumCode);
        // Blocks under the root are already where MoveRowsToRoot would put them, so nothing is
        // opened or moved.
        if (IsRootCode(code)) return 1;
        qvx::RecordPtr blocks(dbCreateOpenRecord(run.window, nullptr, "*Tbs", kOpenReadWrite));
        return blocks && MoveRowsToRoot(blocks.get(), k::TbsSuchCode, code) ? 1 : 0;
    }
    case BREVENT_DELETEBEGIN: MouseWait(); return 1;
    case BREVENT_DELETEEND: MouseNormal(); return 1;
    case BREVENT_CHECKSTORE: return refuseCode(run) ? 1 : 0;
    default: return 0;
    }
}

}  // namespace

}  // namespace ktmain1

using namespace ktmain1;

// The run state lives on this function's stack and the list keeps its address, so BrowserClose has
// to run before the function returns.
int BrowseTbs(HWND window, char** text, char* name)
{
    DWORD flags = kListFlags;
    // A user who may not edit master data gets the same list with the editing bits cleared, so it
    // serves only for choosing.
    if (!ktmain1::MayEditMasterData(window)) flags &= ~kEditingBits;
    qvx::RecordPtr chosen;
    // A result record is needed only when the caller wants something back. Without one the list
    // still runs and its answer is still returned.
    if (text || name) {
        chosen.reset(CreateRecord(window, nullptr, "*Tbs"));
        if (!chosen) return 0;
    }
    TextBlockRun run;
    run.window = window;
    HBROWSER list = BrowserOpen(window, Instance(), "BrowserTbs", chosen.get(), flags, reinterpret_cast<LPARAM>(&run));
    if (!list) return 0;
    BrowserAddEditDlg(list, Instance(), "Textbaustein");
    BrowserOnEvent(list, TextBlockEvent);
    // The column number must be the one BREVENT_COLUMNTEXT tests for, or the column gets no text
    // from the handler.
    BrowserSetFieldTitle(list, kTextColumn, Text(m::sTbsSpalteText).c_str(), kTextColumnWidth);
    BrowserSetFilterFields(list, std::vector<WORD>{k::TbsText});
    const int answer = BrowserDo(list, k::TbsSuchCode, nullptr);
    BrowserClose(list);
    if (answer == 1 && chosen) {
        // The old string is passed to StringSet, so *text must be initialised by the caller. It
        // changes only after the answer 1.
        if (text) *text = StringSet(*text, memoOf(chosen.get()));
        if (name) GetFieldValue(chosen.get(), k::TbsName, name);
    }
    return answer;
}

namespace {

// The first block filed exactly under the key read as a search code.
bool findByCode(tagWUXRECORD* blocks, const char* key)
{
    tagTREEVAL code{};
    if (!StrToValue(key, QVT_SEARCHCODE, &code, 0)) return false;
    SetFieldValue(blocks, k::TbsSuchCode, &code);
    // On success the record stands on the block found, and the callers read its text from there.
    return dbFind(blocks, k::TbsSuchCode) != 0;
}

// An empty key is handled too, since its terminating zero is not a digit.
bool startsWithDigit(const char* key) { return key[0] >= '0' && key[0] <= '9'; }

}  // namespace

int TbsGetData(HWND window, const char* key, char** text)
{
    if (!key) return 0;
    qvx::RecordPtr blocks(dbCreateOpenRecord(window, nullptr, "*Tbs", kOpenRead));
    if (!blocks) return 0;
    SetFieldValue(blocks.get(), k::TbsName, key);
    char name[kTextBlockNameSize] = "";
    // The search stops at the first name equal to or after the key, so a hit alone proves nothing:
    // "Gru" could land on "Gruss". Only the comparison that follows decides whether the block
    // counts.
    bool found = dbFindGreaterEq(blocks.get(), k::TbsName) && GetFieldValue(blocks.get(), k::TbsName, name) &&
                 qvx::equalNoCaseAscii(name, key);
    if (!found && startsWithDigit(key)) found = findByCode(blocks.get(), key);
    // When nothing is found *text keeps its old value, unlike in TbsGetMemo.
    if (found && text) *text = StringSet(*text, memoOf(blocks.get()));
    return found ? 1 : 0;
}

int TbsGetMemo(HWND window, const char* key, char** text)
{
    // The string is released before the key is checked, so even an empty key leaves the caller
    // without an old text.
    if (text) StringFree(text);
    if (!key || !*key) return 0;
    qvx::RecordPtr blocks(dbCreateOpenRecord(window, nullptr, "*Tbs", kOpenRead));
    if (!blocks) return 0;
    SetFieldValue(blocks.get(), k::TbsName, key);
    char name[kTextBlockNameSize] = "";
    bool found = dbFind(blocks.get(), k::TbsName) && GetFieldValue(blocks.get(), k::TbsName, name) &&
                 qvx::compareNoCase(name, key) == 0;
    // No digit test here: a key that cannot be read as a search code simply makes findByCode
    // return false.
    if (!found) found = findByCode(blocks.get(), key);
    // The old string was already freed at the top, so a new one is made instead of replacing one.
    if (found && text) *text = StringNew(memoOf(blocks.get()));
    return found ? 1 : 0;
}
