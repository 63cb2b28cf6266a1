/*
 * Remembers the texts users entered for one table and type, keeps them in the settings store as
 * one newline-separated value, and offers them in a combo box. Once a box is attached, its exit
 * event hands changed text to the check, which reads the stored list, appends a new text, writes
 * the whole list back and refills the box. The editing dialog works on a copy of that list and
 * writes it only after OK. Table and type together form the store key, so both must be set before
 * entries are read or written.
 */
#include "dlg/learning_combo.h"

#include <cstdint>
#include <vector>

#include "dlg/model.h"
#include "res/dictionary.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/module.h"
#include "win/window.h"

using namespace qvx;

namespace {

constexpr WORD kList = 100;
constexpr WORD kDelete = 101;
constexpr UINT kTooLong = 3;
constexpr const char* kValue = "Eintraege";
// Size in bytes of the read buffer for company values. Store refuses longer texts, so what it
// wrote always fits together with its closing zero.
constexpr std::size_t kStoreSize = 16384;

HINSTANCE engineLibrary() { return ModuleFind("QVXDlg"); }

std::string storeKey(const std::string& table, LONG type)
{
    return "LearningCombo\\" + std::string(dict::TableNameWithoutMark(table)) + "\\" + std::to_string(type);
}

// An empty text gives no entries and a newline at the end adds none: "a\nb\n" gives "a" and "b".
// An empty line in the middle stays as an empty entry.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        // Must leave here: npos + 1 wraps to 0 and the loop would start over.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

// The dialog of the editing list: its list shows the entries.
struct EditList {
    CLearningCombo* combo;
    std::vector<std::string> entries;
    std::string chosen;
};

int onEditList(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto* list = reinterpret_cast<EditList*>(user);
    const int index = DlgListGetCurIndex(p->hDlg, kList);
    if (event == DLGEVENT_CLICK && p->nItemID == kDelete) {
        if (index >= 0) {
            // Row and entry go together under the same index; removing only one would shift every
            // later choice.
            DlgListDelIndex(p->hDlg, kList, index);
            list->entries.erase(list->entries.begin() + index);
        }
        return 1;
    }
    if (event == DLGEVENT_DBLCLICK && p->nItemID == kList && index >= 0) {
        // The choice is copied before the dialog ends with IDOK, so Choose handles a double click
        // just like OK.
        list->chosen = list->entries[index];
        DlgEnd(p->hDlg, IDOK);
        return 1;
    }
    // With no current row chosen stays empty, and Choose then leaves the combo box text alone.
    if (event == DLGEVENT_OK && index >= 0) list->chosen = list->entries[index];
    return 0;
}

}  // namespace

// The registered handler holds a pointer to this object and has to go before it does.
CLearningCombo::~CLearningCombo() { Detach(); }

BOOL CLearningCombo::Init(HWND mainWindow, HINSTANCE instance, const char* table, WORD typeField, WORD key,
                          WORD textField)
{
    if (!table || !*table) return FALSE;
    m_main = mainWindow;
    m_instance = instance;
    m_table = table;
    m_typeField = typeField;
    m_key = key;
    m_textField = textField;
    return TRUE;
}

void CLearningCombo::SetType(LONG type, int textLength)
{
    m_type = type;
    m_textLength = textLength;
}

BOOL CLearningCombo::Attach(HWND combo)
{
    // Comes before the checks, so a failed Attach leaves the object bound to nothing.
    Detach();
    DlgItem* item = ItemOf(combo);
    if (!item || (item->cls != CC_COMBO && item->cls != CC_DROPLIST)) return FALSE;
    m_combo = combo;
    m_comboDialog = item->dialog().hwnd;
    AddEventHandler(m_comboDialog, item->id, DLGEVENT_EXIT, &CLearningCombo::OnComboEvent,
                    reinterpret_cast<LPARAM>(this));
    return TRUE;
}

void CLearningCombo::Detach()
{
    if (m_comboDialog) RemoveEventHandler(m_comboDialog, &CLearningCombo::OnComboEvent, reinterpret_cast<LPARAM>(this));
    m_combo = nullptr;
    m_comboDialog = nullptr;
}

void CLearningCombo::SetTitle(HINSTANCE module, const char* text)
{
    // A value below 65536 is a string number and must not be read as a pointer; without a module
    // it gives an empty title.
    const auto id = reinterpret_cast<std::uintptr_t>(text);
    if (module && id < 0x10000) {
        const std::string* s = ModuleFindString(module, static_cast<std::uint32_t>(id));
        m_title = s ? s->substr(0, 255) : std::string();
    } else {
        m_title = text && id >= 0x10000 ? std::string(text).substr(0, 255) : std::string();
    }
}

std::vector<std::string> CLearningCombo::Entries() const
{
    if (m_table.empty()) return {};
    const std::string key = storeKey(m_table, m_type);
    if (dict::TableMark(m_table) == '*') {
        std::vector<char> buffer(kStoreSize, 0);
        if (!RegistryMandantGetValue(m_main, key.c_str(), kValue, buffer.data(), QVT_TEXT,
                                     static_cast<int>(buffer.size())))
            return {};
        return splitLines(buffer.data());
    }
    std::string text;
    if (!RegistryGetString(m_main, key.c_str(), kValue, text, 1)) return {};
    return splitLines(text);
}

bool CLearningCombo::Store(const std::vector<std::string>& entries) const
{
    std::string text;
    // An empty list is stored as an empty text, which reads back as no entries.
    for (const auto& e : entries) text += (text.empty() ? "" : "\n") + e;
    const std::string key = storeKey(m_table, m_type);
    if (dict::TableMark(m_table) == '*')
        return text.size() < kStoreSize && RegistryMandantSetValue(m_main, key.c_str(), kValue, text.c_str(), QVT_TEXT);
    return RegistrySetValue(m_main, key.c_str(), kValue, text.c_str(), QVT_TEXT, 1);
}

BOOL CLearningCombo::Fill()
{
    if (!m_combo) return FALSE;
    DlgItem* item = ItemOf(m_combo);
    // Kept because the list is rebuilt below; an editable combo box gets its typed text back
    // afterwards.
    const std::string typed = item ? item->text : std::string();
    DlgListClear(m_combo, 0);
    for (const auto& e : Entries()) DlgListAddString(m_combo, 0, e.c_str(), 0);
    if (item && item->cls == CC_COMBO && !typed.empty()) DlgSetItemValue(m_combo, 0, QVT_TEXT, typed.c_str());
    return TRUE;
}

BOOL CLearningCombo::Check(const char* text)
{
    if (!text || m_table.empty()) return FALSE;
    const std::string entry = text;
    if (entry.empty()) return TRUE;  // nothing to learn
    // Counts characters, not bytes: with a limit of 6 "Müller" passes although it takes 7 bytes. A
    // limit of 0 or less switches the test off.
    if (m_textLength > 0 && utf8Length(entry) > static_cast<std::size_t>(m_textLength)) {
        DLLMsgBox(engineLibrary(), MB_ICONWARNING, m_combo, kTooLong, m_textLength);
        return FALSE;
    }
    auto entries = Entries();
    // Case is ignored, so "Abc" after "abc" counts as known and the first spelling stays.
    for (const auto& e : entries)
        if (compareNoCase(e, entry) == 0) return TRUE;
    entries.push_back(entry);
    if (!Store(entries)) return FALSE;
    if (m_combo) Fill();
    return TRUE;
}

int CLearningCombo::OnComboEvent(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto* self = reinterpret_cast<CLearningCombo*>(user);
    if (p->bChanged) {
        char text[DLG_TEXT_SIZE];
        if (DlgGetItemValue(self->m_combo, 0, QVT_TEXT, text, sizeof text)) self->Check(text);
    }
    return 0;  // the dialog's own handlers still hear the exit
}

int CLearningCombo::Choose()
{
    EditList list{this, Entries(), {}};
    if (!Open(m_main, engineLibrary(), "LERNLISTE")) return 0;
    if (!m_title.empty()) SetDialogCaption(*DialogOf(GetSafeHwnd()), m_title);
    for (const auto& e : list.entries) ListAddString(kList, e.c_str(), 0);
    qvx::AddEventHandler(GetSafeHwnd(), 0, DLGEVENT_CLICK | DLGEVENT_DBLCLICK | DLGEVENT_OK, onEditList,
                         reinterpret_cast<LPARAM>(&list));
    // The handler works on the local list through its pointer, so list must live until Run
    // returns.
    const int result = Run();
    Close();
    if (result != IDOK) return 0;
    Store(list.entries);
    if (m_combo) {
        // Fill first, since it puts the old typed text back; the chosen entry then replaces it.
        Fill();
        if (!list.chosen.empty()) DlgSetItemValue(m_combo, 0, QVT_TEXT, list.chosen.c_str());
    }
    return 1;
}
