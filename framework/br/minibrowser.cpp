// The quick look-up of edit fields.
#include "br/minibrowser.h"

#include <cstdarg>

#include "br/browser.h"
#include "controls/control.h"
#include "db/db.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/wux.h"

using qvx::br::Browser;

namespace {

std::string fieldText(HWND edit)
{
    std::string text;
    // The control is asked first, and the plain window text serves only when it does not supply
    // its text; putText follows the same order.
    if (!qvx::ControlGetText(edit, text)) text = GetWindowText(edit);
    return text;
}

void putText(HWND edit, const std::string& text)
{
    if (!qvx::ControlPutText(edit, text)) SetWindowText(edit, text);
}

// The key of the chosen row as the field shows it.
std::string keyText(const tagWUXRECORD* row, WORD key)
{
    const FIELDDEF* f = row ? FindField(row, key) : nullptr;
    if (!f) return {};
    // The raw value goes into a zeroed buffer with 32 bytes to spare and is then turned into text.
    // A missing row, an unknown key or a failed conversion gives an empty string.
    std::vector<char> value(static_cast<size_t>(f->size) + 32, '\0');
    char text[256] = "";
    if (!GetFieldValue(row, key, value.data()) || !ValueToStr(f->type, value.data(), text, sizeof text)) return {};
    return text;
}

// Keeps what stands before the first wildcard: "AB*12" gives "AB", "*" gives an empty key, and a
// text without wildcards stays whole.
std::string typedKey(const std::string& text) { return text.substr(0, text.find_first_of("*?")); }

}  // namespace

std::string CMiniBrowser::FieldText(HWND edit) { return fieldText(edit); }

void CMiniBrowser::PutFieldText(HWND edit, const std::string& text) { putText(edit, text); }

int CMiniBrowser::OnFilter(HWND, tagWUXRECORD*) { return BRFILTER_SHOW; }

int CMiniBrowser::Do(HWND, int) { return 0; }

int CMiniBrowser::filterTrampoline(tagWUXRECORD* record, LPARAM self)
{
    // The list calls a plain function, so the object travels as the LPARAM given when the list was
    // created. m_edit has to be set before that, as filtering may need it.
    auto* m = reinterpret_cast<CMiniBrowser*>(self);
    return m->OnFilter(m->m_edit, record);
}

BOOL CMiniBrowser::SetFilterFields(int count, ...)
{
    if (count < 0) return FALSE;
    m_filterFields.clear();
    va_list ap;
    va_start(ap, count);
    // WORD arguments arrive promoted to int, so they must be read as int. The count has to match
    // the arguments passed; 0 clears the list.
    for (int i = 0; i < count; ++i) m_filterFields.push_back(static_cast<WORD>(va_arg(ap, int)));
    va_end(ap);
    return TRUE;
}

// Search mode takes the one row that fits the typed text without showing
// the list (the row whose key equals it, or the only one that starts with
// it); otherwise the list runs from the text on.
int CMiniBrowser::take(HWND edit, HWND browser, const std::string& typed, int mode)
{
    Browser* b = qvx::br::BrowserOf(browser);
    if (!b) return 0;
    // While this is set, Run and RunSQL return 0, which keeps a callback from starting a second
    // look-up on the same object.
    m_running = true;
    m_canceled = false;
    const std::string key = typedKey(typed);
    int result = 0;
    bool taken = false;
    // An empty key would fit every row, so it goes straight to the list even in search mode.
    if ((mode & 1) && !key.empty() && b->search(key)) {
        const long at = b->current();
        const qvx::br::ListRow* here = b->row(at);
        const qvx::br::ListRow* next = b->row(at + 1);
        // Rows without a stored key fall back to the text of the key column. A missing row gives
        // an empty string, which never starts with the typed key, so a match on the last row
        // counts as the only one.
        auto keyOf = [&](const qvx::br::ListRow* r) {
            if (!r) return std::string();
            if (!r->key.empty()) return r->key;
            for (size_t i = 0; i < b->columns().size(); ++i)
                if (b->columns()[i].id == b->key()) return r->texts[i];
            return std::string();
        };
        auto startsWith = [&](const std::string& text) {
            return text.size() >= key.size() && qvx::compareNoCase(text.substr(0, key.size()), key) == 0;
        };
        const std::string first = keyOf(here);
        // Looking at one following row is enough because rows with the same beginning stand
        // together in key order. "Mei" takes "Meier" when "Meyer" follows, but opens the list when
        // "Meister" follows. An exact match is taken whatever comes next.
        if (qvx::compareNoCase(first, key) == 0 || (startsWith(first) && !startsWith(keyOf(next)))) {
            taken = b->runCommand(BRCMD_CHOOSE);
            result = taken ? 1 : 0;
        }
    }
    // Also reached when the choose command was refused, so the user then gets the list.
    if (!taken) result = b->run(b->key(), key.c_str()) == 1 ? 1 : 0;
    if (result == 1) {
        // The record is read here, while the list still exists; the callers release it as soon as
        // take returns.
        putText(edit, keyText(b->currentRecord(), b->key()));
    } else {
        m_canceled = true;
    }
    m_running = false;
    return result;
}

int CMiniBrowser::Run(HWND edit, tagWUXRECORD* record, WORD key, int count, const WORD* columns, int mode)
{
    if (!record || !record->def || count < 0 || (count > 0 && !columns) || m_running) return 0;
    m_edit = edit;
    qvx::BrowseDef def;
    def.table = record->def->name();
    def.key = key;
    def.columns.assign(columns, columns + count);
    HWND main = GetMainWindow(edit ? edit : record->mainWindow);
    auto b = Browser::Create(main ? main : record->mainWindow, record->instance, qvx::br::kQuickListName, def, record,
                             BRF_CHOOSE | BRF_SEARCH, reinterpret_cast<LPARAM>(this));
    if (!b) return 0;
    // The fields are set before the callback, so the first configuration that includes the
    // callback already reads what it needs.
    if (!m_filterFields.empty()) b->setFilterFields(m_filterFields);
    b->setFilterProc(&CMiniBrowser::filterTrampoline);
    // Registration takes over ownership of the list, and the handle is released after take on both
    // outcomes.
    HBROWSER h = qvx::br::RegisterBrowser(std::move(b));
    const int result = take(edit, h, fieldText(edit), mode);
    qvx::br::ReleaseBrowser(h);
    return result;
}

int CMiniBrowser::RunSQL(HWND edit, tagWUXRECORD* record, WORD key, int count, const WORD* columns, const char* query,
                         int mode, const std::vector<qvx::SqlValue>& params)
{
    if (!record || !query || count < 0 || (count > 0 && !columns) || m_running) return 0;
    m_edit = edit;
    // The query is opened on the record before the quick list is built over it. The callback is
    // handed over at creation, and the fields from SetFilterFields are not used on this path.
    if (!dbOpenQuerySQL(record, 3, query, params)) return 0;
    HWND main = GetMainWindow(edit ? edit : record->mainWindow);
    auto b = Browser::CreateQuick(main ? main : record->mainWindow, record, key,
                                  std::vector<WORD>(columns, columns + count), &CMiniBrowser::filterTrampoline,
                                  reinterpret_cast<LPARAM>(this));
    if (!b) return 0;
    HBROWSER h = qvx::br::RegisterBrowser(std::move(b));
    const int result = take(edit, h, fieldText(edit), mode);
    qvx::br::ReleaseBrowser(h);
    return result;
}
