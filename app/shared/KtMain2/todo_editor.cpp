// The entry editor "Aufgabe bearbeiten": three pages over one *ToDo record
// (ToDoAllgemein, ToDoAktion, ToDoTermin). The action page offers no link,
// a customer, a supplier, an address, or a program function from the tree
// of the functions the host lists for this participant. OK checks the
// chosen action (a function chosen, an account that exists) and stores the
// entry; a refusal keeps the dialog open on the action page.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "KtMain1/module_instance.h"
#include "KtMain2/fields.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/person_browse.h"
#include "KtMain2/todo.h"
#include "KtMain2/todo_rules.h"
#include "KtMain2/todo_store.h"
#include "KtUtils/module_instance.h"
#include "controls/treeview.h"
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

// The values are the positions at which prepare opens the sub-dialogs; page() finds a page by this
// index, so both orders must stay the same.
enum Page { kGeneralPage = 0, kActionPage = 1, kDatePage = 2 };

// Stored as program and module of an entry that has no function. Where a function entry holds it
// in both fields, fillPages matches the function by its text alone.
constexpr LONG kNotSet = -1;
constexpr const char* kEditorProp = "KtMain2ToDoEdit";
constexpr std::size_t kCaptionChars = 40;
// Groups show the tree's folder picture; the library's list has no picture
// for a function, which therefore shows none.
constexpr int kGroupImage = 0;
constexpr int kFunctionImage = -1;

// A person button with its number and short-name fields, the letter that
// starts its accounts' numbers and the kind of the list it looks them up in.
struct PersonAction {
    WORD button;
    WORD number;
    WORD name;
    char prefix;
    char listKind;
};
constexpr PersonAction kPersonActions[] = {
    {m::itToDoKunde, m::itToDoKundeNr, m::itToDoKundeName, 'D', 'D'},
    {m::itToDoLieferant, m::itToDoLieferantNr, m::itToDoLieferantName, 'K', 'K'},
    {m::itToDoAdresse, m::itToDoAdresseNr, m::itToDoAdresseName, 'A', 'R'},
};
constexpr WORD kActionButtons[] = {m::itToDoOhne, m::itToDoKunde, m::itToDoLieferant, m::itToDoAdresse,
                                   m::itToDoFunktion};
constexpr WORD kRepetitionButtons[] = {k::ToDoWieOft, m::itToDoRegelmaessig, m::itToDoDeaktiviert,
                                       m::itToDoProgrammgesteuert};

// Fills a choice combo with the entries of a ";"-separated text, the
// entry's place as its value.
void fillSeparatedChoices(HWND page, WORD combo, const std::string& entries)
{
    LONG index = 0;
    for (std::size_t from = 0; from <= entries.size(); ++index) {
        const std::size_t end = std::min(entries.find(';', from), entries.size());
        DlgListAddString(page, combo, entries.substr(from, end - from).c_str(), index);
        from = end + 1;
    }
}

// Takes either the button or its number field, so that save can ask with the chosen button and the
// lookup event with the field. Null for other ids, among them the buttons for no link and for a
// function.
const PersonAction* personAction(WORD id)
{
    for (const PersonAction& a : kPersonActions)
        if (a.button == id || a.number == id) return &a;
    return nullptr;
}

// One program function of the tree: what the host reported and its item.
struct ActionNode {
    tagTODOEXECINFO info{};
    HTREEITEM item = nullptr;
};

// Used in a fixed order: prepare, then run only if prepare returned true. The frame keeps a plain
// pointer to the editor as a window property, so the object must stay in place while the frame
// exists, and copying is ruled out.
class ToDoEditor {
public:
    ToDoEditor(HWND mainWindow, bool isNew) : mainWindow_(mainWindow), isNew_(isNew) {}
    ~ToDoEditor()
    {
        // Also clears up after a prepare that failed half way: without a frame there is nothing to
        // undo, and with one the pages opened so far go with it. This body runs before the members
        // are destroyed, so the frame is closed while the records and the tree's nodes still
        // exist.
        if (!frame_) return;
        // Taken off before closing, so an event raised during the close finds no editor and is
        // answered with 0.
        RemoveProp(frame_, kEditorProp);
        DlgMultiClose(frame_);
    }
    ToDoEditor(const ToDoEditor&) = delete;
    ToDoEditor& operator=(const ToDoEditor&) = delete;

    bool prepare(int number, int priority, const tagKDATE* date);
    int run() { return DlgMultiDo(frame_); }
    int onEvent(int event, const tagDLGEVENTPARAMS& p);

private:
    HWND page(Page index) const { return DlgMultiGetDlg(frame_, index); }
    HWND tree() const { return DlgGetItem(page(kActionPage), m::itToDoFunktionen); }
    bool checked(Page index, WORD button) const;
    void setChecked(Page index, WORD button, bool on);

    void buildTree();
    void addElement(const ToDoFunctionElement& element);
    HTREEITEM existing(HTREEITEM parent, const std::string& caption) const;
    const ActionNode* selectedNode() const;

    void fillPages();
    void chooseAction(WORD button);
    void applyRepetition();
    void lookUp(const PersonAction& action);
    bool save();
    bool refuse(UINT message);

    HWND mainWindow_;
    bool isNew_;
    HWND frame_ = nullptr;
    qvx::RecordPtr record_;
    // Work record for person accounts: lookUp reads the chosen account from it, and save uses it
    // to find the typed one.
    qvx::RecordPtr person_;
    // The action that save stores. It changes only through chooseAction, which keeps it in step
    // with the enabled fields.
    WORD chosen_ = m::itToDoOhne;
    // The tree items carry plain pointers to these nodes. Each node is allocated on its own, so
    // its address holds when the vector grows.
    std::vector<std::unique_ptr<ActionNode>> nodes_;
    // Where the next element of the host's list goes: below the last item
    // (after a group) or after it under the current parent.
    HTREEITEM last_ = nullptr;
    HTREEITEM parent_ = nullptr;
    bool below_ = true;
};

int onEditorEvent(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    auto* editor = static_cast<ToDoEditor*>(GetProp(p->hFrame, kEditorProp));
    return editor ? editor->onEvent(event, *p) : 0;
}

bool ToDoEditor::checked(Page index, WORD button) const
{
    // Starts at 0, so a control that delivers no value counts as not checked.
    LONG on = 0;
    DlgGetItemValue(page(index), button, QVT_BOOL, &on);
    return on != 0;
}

void ToDoEditor::setChecked(Page index, WORD button, bool on)
{
    const LONG value = on ? 1 : 0;
    DlgSetItemValue(page(index), button, QVT_BOOL, &value);
}

// Opens the records before the frame, so a missing table or entry ends without a window. On false
// the destructor closes whatever was opened, and EditNew returns 0.
bool ToDoEditor::prepare(int number, int priority, const tagKDATE* date)
{
    if (!ktmain1::MayEditMasterData(mainWindow_)) return false;
    record_.reset(dbCreateOpenRecord(mainWindow_, nullptr, "*ToDo", ktutils::kOpenReadWrite));
    person_.reset(dbCreateOpenRecord(mainWindow_, nullptr, "*sPersKto", ktutils::kOpenRead));
    if (!record_ || !person_) {
        LogMsg(-1, "ToDo Records konnten nicht geöffnet werden");
        return false;
    }
    const LONG key = number;
    SetFieldValue(record_.get(), k::ToDoNr, &key);
    // A new entry has no row to find; fillPages clears its record, and with it the number set
    // above.
    if (!isNew_ && !dbFind(record_.get(), k::ToDoNr)) {
        LogMsg(-1, "ToDo Nr %d wurde nicht gefunden", number);
        return false;
    }
    frame_ = DlgMultiOpen(mainWindow_, Instance(), Text(m::sToDoBearbeiten).c_str(), DLGMULTI_PAGES, nullptr,
                          "tbOkCancel", nullptr);
    if (!frame_) return false;
    for (const char* name : {"TODOALLGEMEIN", "TODOAKTION", "TODOTERMIN"})
        if (!DlgMultiSubOpen(frame_, Instance(), name)) return false;
    DlgItemShow(page(kDatePage), m::itToDoProgrammgesteuert, FALSE);
    fillSeparatedChoices(page(kDatePage), k::ToDoIntervall, Text(m::sToDoIntervalle));
    fillSeparatedChoices(page(kDatePage), k::ToDoPrior, Text(m::sToDoPrioritaeten));
    // The tree must be filled before fillPages, which selects the stored function among its nodes.
    buildTree();
    fillPages();
    // The presets come after fillPages, whose ClearRecord would wipe them, and before
    // DlgMultiSetRecord, which brings them to the pages. A priority outside 0 to 2, such as -1,
    // presets nothing.
    if (isNew_ && priority >= 0 && priority <= 2 && !date) {
        const LONG prior = priority;
        const BOOL on = TRUE;
        SetFieldValue(record_.get(), k::ToDoPrior, &prior);
        SetFieldValue(record_.get(), k::ToDoPriorAktiv, &on);
        // fillPages set this field's state from the record before the priority was switched on, so
        // it is enabled again here.
        DlgItemEnable(page(kDatePage), k::ToDoPrior, TRUE);
    }
    // Replaces today's date, which fillPages gave the new entry.
    if (isNew_ && date) SetFieldValue(record_.get(), k::ToDoNextDate, date);
    DlgMultiSetRecord(frame_, -1, record_.get());
    // Set before the events are registered, since onEditorEvent finds its editor only through this
    // property.
    SetProp(frame_, kEditorProp, this);
    DlgMultiOnEvent(frame_, -1, 0, DLGEVENT_CLICK | DLGEVENT_LOOKUP | DLGEVENT_OK, onEditorEvent);
    return true;
}

// ------------------------------------------------------------ action tree

void ToDoEditor::buildTree()
{
    TreeViewClear(tree());
    nodes_.clear();
    last_ = parent_ = nullptr;
    below_ = true;
    for (const ToDoFunctionElement& element : ToDoFunctions(mainWindow_)) addElement(element);
}

// The last item with the caption from the parent's first child to the end
// of the tree, walked depth first; null when none.
HTREEITEM ToDoEditor::existing(HTREEITEM parent, const std::string& caption) const
{
    HTREEITEM found = nullptr;
    char text[DLG_TEXT_SIZE];
    HTREEITEM item = parent ? TreeViewGetChildItem(tree(), parent) : TreeViewGetFirstItem(tree());
    for (; item; item = TreeViewGetNextItem(tree(), item))
        if (TreeViewGetItemText(tree(), item, text, sizeof text) && caption == text) found = item;
    return found;
}

// Turns the host's flat list into a tree by remembering where the last element went. Group A,
// function f, end, function g: A goes to the root and f below it; the end steps back to A, so g
// lands beside A at the root.
void ToDoEditor::addElement(const ToDoFunctionElement& element)
{
    // Tested first, so a hidden element leaves the position as it was.
    if (element.flags & TODOENUM_HIDDEN) return;
    // Closes a group: its item becomes the last one, and the next element goes beside it rather
    // than below. An end before the first item is ignored.
    if (element.flags & TODOENUM_END) {
        if (!last_) return;
        last_ = parent_;
        parent_ = last_ ? TreeViewGetParentItem(tree(), last_) : nullptr;
        below_ = false;
        return;
    }
    const bool group = (element.flags & TODOENUM_GROUP) != 0;
    HTREEITEM parent = below_ ? last_ : parent_;
    // A caption that is already there is not inserted again; a group named a second time thus goes
    // on in its existing branch.
    HTREEITEM item = existing(parent, element.caption);
    if (!item) {
        // Stays null for a group, so the item's data tells groups from functions.
        ActionNode* node = nullptr;
        if (!group) {
            nodes_.push_back(std::make_unique<ActionNode>());
            node = nodes_.back().get();
            node->info = element.info;
        }
        const int image = group ? kGroupImage : kFunctionImage;
        item = TreeViewInsertItemEx(tree(), TVI_LAST, parent, element.caption.c_str(), reinterpret_cast<LPARAM>(node),
                                    image, image);
        if (node) node->item = item;
    }
    // When the insert fails the position stays put, and the next element is placed as this one
    // would have been.
    if (!item) return;
    last_ = item;
    parent_ = TreeViewGetParentItem(tree(), item);
    below_ = group;
}

// Null when nothing is selected and also when a group is, as groups carry no node; save refuses
// both cases with the same message.
const ActionNode* ToDoEditor::selectedNode() const
{
    HTREEITEM item = TreeViewGetCurSel(tree());
    return item ? reinterpret_cast<const ActionNode*>(TreeViewGetItemData(tree(), item)) : nullptr;
}

// ------------------------------------------------------------ pages

void ToDoEditor::fillPages()
{
    tagWUXRECORD* r = record_.get();
    if (isNew_) {
        ClearRecord(r);
        const LONG once = kToDoOnce;
        const BOOL active = TRUE;
        tagKDATE today{};
        GetCurDate(&today);
        SetFieldValue(r, k::ToDoWieOft, &once);
        SetFieldValue(r, k::ToDoNextDate, &today);
        SetFieldValue(r, k::ToDoAktiv, &active);
    }
    // The memo is plain text, moved by hand: the bound memo control keeps
    // rich text.
    DlgSetItemValue(page(kGeneralPage), m::itToDoMemo, QVT_TEXT, TextField(r, k::ToDoMemo).c_str());
    // chooseAction checks one button and does not uncheck the others, so all are cleared first.
    for (WORD button : kActionButtons) setChecked(kActionPage, button, false);
    WORD button = m::itToDoOhne;
    const std::string function = TextField(r, k::ToDoFunktion);
    // The function number decides: 0 means a person account or no link. An account starting with
    // "D" selects the customer button, one with "K" the supplier, one with "A" the address.
    if (qvx::LongField(r, k::ToDoFunktionNr) == 0) {
        // An account of another kind (an employee) keeps no link here.
        const std::string account = TextField(r, k::ToDoPersKto);
        for (const PersonAction& a : kPersonActions) {
            if (account.empty() || account[0] != a.prefix) continue;
            button = a.button;
            DlgSetItemValue(page(kActionPage), a.number, QVT_TEXT, account.c_str());
            DlgSetItemValue(page(kActionPage), a.name, QVT_TEXT, TextField(r, k::ToDoPersKtoKurzBez).c_str());
        }
    } else {
        button = m::itToDoFunktion;
        const LONG program = qvx::LongField(r, k::ToDoProgramm);
        const LONG module = qvx::LongField(r, k::ToDoModule);
        const bool anyPlace = program == kNotSet && module == kNotSet;
        for (const auto& node : nodes_) {
            const bool samePlace = anyPlace || (node->info.program == program && node->info.module == module);
            // The stored text need only contain the node's function text, and the first match in
            // the host's order wins. Nodes with an empty text are left out, because an empty text
            // is found in every string.
            if (samePlace && node->info.function[0] && function.find(node->info.function) != std::string::npos) {
                TreeViewSetCurSel(tree(), node->item);
                break;
            }
        }
    }
    // Comes after the account fields are filled: chooseAction empties only the fields of the
    // buttons not chosen, so the linked account stays.
    chooseAction(button);
    applyRepetition();
    DlgItemEnable(page(kDatePage), k::ToDoPrior, qvx::LongField(r, k::ToDoPriorAktiv) != 0);
}

// Only the chosen button's number field takes input; the other person
// fields are emptied; the tree only serves the function button.
void ToDoEditor::chooseAction(WORD button)
{
    chosen_ = button;
    setChecked(kActionPage, button, true);
    HWND action = page(kActionPage);
    for (const PersonAction& a : kPersonActions) {
        const bool on = a.button == button;
        DlgItemEnable(action, a.number, on);
        DlgItemShow(action, a.name, on);
        if (!on) {
            DlgSetItemValue(action, a.number, QVT_TEXT, "");
            DlgSetItemValue(action, a.name, QVT_TEXT, "");
        }
    }
    DlgItemEnable(action, m::itToDoFunktionen, button == m::itToDoFunktion);
}

// Once: the date only; regular: date, every-N (at least 1) and unit;
// deactivated and program-controlled: none of them.
void ToDoEditor::applyRepetition()
{
    HWND date = page(kDatePage);
    LONG howOften = kToDoOnce;
    DlgGetItemValue(date, k::ToDoWieOft, QVT_CHOICE, &howOften);
    const bool regular = howOften == kToDoRegular;
    DlgItemEnable(date, k::ToDoNextDate, howOften == kToDoOnce || regular);
    for (WORD item : {WORD(k::ToDoHaeufigkeit), WORD(k::ToDoIntervall), WORD(m::itToDoAlleText)})
        DlgItemEnable(date, item, regular);
    LONG every = 0;
    DlgGetItemValue(date, k::ToDoHaeufigkeit, QVT_LONG, &every);
    if (regular && every < 1) {
        const LONG one = 1;
        DlgSetItemValue(date, k::ToDoHaeufigkeit, QVT_LONG, &one);
    }
}

void ToDoEditor::lookUp(const PersonAction& action)
{
    // The local variable hides the method of the same name, hence the this->.
    HWND page = this->page(kActionPage);
    char typed[DLG_TEXT_SIZE] = "";
    DlgGetItemValue(page, action.number, QVT_TEXT, typed, sizeof typed);
    // The typed text is handed to the list. Any result but 1 leaves both fields as they were.
    if (BrowsePersKto(mainWindow_, person_.get(), typed, action.listKind) != 1) return;
    DlgSetItemValue(page, action.number, QVT_TEXT, TextField(person_.get(), k::PersKtoNummer).c_str());
    DlgSetItemValue(page, action.name, QVT_TEXT, TextField(person_.get(), k::PersKtoKurzbez).c_str());
}

// Returns false so that save can pass it straight on. The action page is brought to the front
// because each refusal concerns the chosen action.
bool ToDoEditor::refuse(UINT message)
{
    DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, message);
    DlgMultiSelect(frame_, kActionPage);
    return false;
}

// Collects the pages into the record, rebuilds the link from chosen_ and stores. A refusal leaves
// the record partly changed in memory but writes nothing; the next OK reads the pages and sets the
// link again from the start.
bool ToDoEditor::save()
{
    tagWUXRECORD* r = record_.get();
    DlgMultiGetRecord(frame_, -1, r);
    const std::string memo = ItemText(page(kGeneralPage), m::itToDoMemo);
    const char* memoText = memo.c_str();
    // The memo field takes the address of the text pointer, whereas the text fields below take the
    // text itself.
    SetFieldValue(r, k::ToDoMemo, &memoText);
    const LONG notSet = kNotSet;
    const DWORD noFunction = 0;
    // All link fields are reset before one action is filled in, so an entry changed from a
    // function to a customer keeps no function number, which Exec and the list would otherwise go
    // by. With no link chosen they stay this way.
    SetFieldValue(r, k::ToDoPersKto, "");
    SetFieldValue(r, k::ToDoPersKtoKurzBez, "");
    SetFieldValue(r, k::ToDoProgramm, &notSet);
    SetFieldValue(r, k::ToDoModule, &notSet);
    SetFieldValue(r, k::ToDoFunktion, "");
    SetFieldValue(r, k::ToDoFunktionNr, &noFunction);
    if (chosen_ == m::itToDoFunktion) {
        const ActionNode* node = selectedNode();
        if (!node) return refuse(m::sToDoKeineFunktion);
        char caption[DLG_TEXT_SIZE] = "";
        TreeViewGetItemText(tree(), node->item, caption, sizeof caption);
        // A function has no account, so its caption, cut to kCaptionChars, takes the place of the
        // short name that the list of due entries shows in its last column.
        const std::string shortName(qvx::utf8Left(caption, kCaptionChars));
        SetFieldValue(r, k::ToDoPersKtoKurzBez, shortName.c_str());
        SetFieldValue(r, k::ToDoProgramm, &node->info.program);
        SetFieldValue(r, k::ToDoModule, &node->info.module);
        SetFieldValue(r, k::ToDoFunktion, node->info.function);
        SetFieldValue(r, k::ToDoFunktionNr, &node->info.number);
    } else if (const PersonAction* a = personAction(chosen_)) {
        // The account must exist; its short name is taken from it, also
        // when the number was typed rather than chosen from the list.
        const std::string number = ItemText(page(kActionPage), a->number);
        SetFieldValue(person_.get(), k::PersKtoNummer, number.c_str());
        // An empty field is refused without a search.
        if (number.empty() || !dbFind(person_.get(), k::PersKtoNummer)) return refuse(m::sToDoKeinKonto);
        SetFieldValue(r, k::ToDoPersKto, number.c_str());
        SetFieldValue(r, k::ToDoPersKtoKurzBez, TextField(person_.get(), k::PersKtoKurzbez).c_str());
    }
    if (!StoreToDo(mainWindow_, r, isNew_)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, m::sToDoSpeichernFehler);
        return false;
    }
    return true;
}

// For OK, 0 lets the dialog end and 1 keeps it open, both after a refusal and after a failed
// store. For the other events, 1 means handled and 0 not.
int ToDoEditor::onEvent(int event, const tagDLGEVENTPARAMS& p)
{
    if (event == DLGEVENT_OK) return save() ? 0 : 1;
    if (event == DLGEVENT_LOOKUP) {
        const PersonAction* a = personAction(p.nItemID);
        // personAction also matches the buttons, but a lookup belongs only to a number field.
        if (!a || a->number != p.nItemID) return 0;
        lookUp(*a);
        return 1;
    }
    if (event != DLGEVENT_CLICK) return 0;
    for (WORD button : kRepetitionButtons)
        if (p.nItemID == button) {
            applyRepetition();
            return 1;
        }
    if (p.nItemID == k::ToDoPriorAktiv) {
        DlgItemEnable(page(kDatePage), k::ToDoPrior, checked(kDatePage, k::ToDoPriorAktiv));
        return 1;
    }
    for (WORD button : kActionButtons)
        if (p.nItemID == button) {
            // Acts only when the click left the button checked, so a button being switched off
            // does not become the chosen action.
            if (checked(kActionPage, button)) chooseAction(button);
            return 1;
        }
    return 0;
}

}  // namespace

// The editor works on records of its own, not on the one CToDo holds. It lives until run has
// returned, and its destructor then closes the frame.
int CToDo::EditNew(int number, int isNew, int priority, const tagKDATE* date)
{
    ToDoEditor editor(mainWindow_, isNew != 0);
    if (!editor.prepare(number, priority, date)) return 0;
    return editor.run();
}

}  // namespace ktmain2
