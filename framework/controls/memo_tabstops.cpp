// The memo's tab-stop dialog as a model, and what its dialogs and toolbar
// draw on: the installed dialogs, the font families and sizes, the
// user's memo font.
#include "controls/memo_p.h"

#include <algorithm>

#include "rtf/memo.h"
#include "utils/registry.h"

namespace qvx {

namespace {

// A local static is created on first use, so callers do not depend on the order in which files are
// initialised.
MemoDialogs*& dialogsSlot()
{
    static MemoDialogs* dialogs = nullptr;
    return dialogs;
}

std::function<std::vector<MemoFontFamily>()>& familiesSlot()
{
    static std::function<std::vector<MemoFontFamily>()> provider;
    return provider;
}

}  // namespace

// ----------------------------------------------------------------- tab stops

MemoTabStopDialog::MemoTabStopDialog(const std::vector<int>& twips)
{
    for (int t : twips) {
        const std::string text = tabStopText(t);
        // Duplicates are judged by their text, so different values that tabStopText writes alike
        // appear once. The given order is kept.
        if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
    }
    if (!list.empty()) edit = list.front();
}

bool MemoTabStopDialog::set()
{
    const std::optional<int> twips = tabStopTwips(edit);
    if (!twips) return false;
    // Converting to twips and back gives one spelling per stop, so another way of typing an
    // existing stop selects that entry instead of adding a second. Input that does not parse
    // returns false above and stays in the edit field.
    const std::string text = tabStopText(*twips);
    auto it = std::find(list.begin(), list.end(), text);
    if (it == list.end()) it = list.insert(list.end(), text);
    selected = static_cast<int>(it - list.begin());
    edit.clear();
    return true;
}

void MemoTabStopDialog::remove()
{
    if (selected < 0 || selected >= static_cast<int>(list.size())) return;
    list.erase(list.begin() + selected);
    // The selection stays at the same index, or moves to the new last entry: removing index 2 of
    // three selects 1, removing index 0 keeps 0, and an emptied list gives -1.
    selected = list.empty() ? -1 : std::min<int>(selected, static_cast<int>(list.size()) - 1);
}

void MemoTabStopDialog::removeAll()
{
    list.clear();
    selected = -1;
}

std::vector<int> MemoTabStopDialog::result() const
{
    std::vector<int> twips;
    for (const std::string& text : list)
        if (std::optional<int> t = tabStopTwips(text)) twips.push_back(*t);
    // The list is in order of entry, and unique only removes neighbours, so sorting has to come
    // first.
    std::sort(twips.begin(), twips.end());
    twips.erase(std::unique(twips.begin(), twips.end()), twips.end());
    // Cutting after the sort keeps the smallest stops and drops the largest.
    if (twips.size() > static_cast<std::size_t>(kMaxMemoTabStops)) twips.resize(kMaxMemoTabStops);
    return twips;
}

// Only the pointer is stored, so the object must outlive its use or be replaced here first.
void SetMemoDialogs(MemoDialogs* dialogs)
{
    dialogsSlot() = dialogs;
}

MemoDialogs* GetMemoDialogs()
{
    return dialogsSlot();
}

void SetMemoFontFamilies(std::function<std::vector<MemoFontFamily>()> provider)
{
    familiesSlot() = std::move(provider);
}

std::vector<MemoFontFamily> MemoFontFamilies()
{
    if (familiesSlot()) {
        std::vector<MemoFontFamily> list = familiesSlot()();
        // A missing provider and one that returns nothing both lead to the built-in list, so
        // callers get at least one family.
        if (!list.empty()) return list;
    }
    return {{"Arial", 0, RtfFontFamily::Swiss, 2},
            {"Courier New", 0, RtfFontFamily::Modern, 1},
            {"Times New Roman", 0, RtfFontFamily::Roman, 2}};
}

const std::vector<int>& MemoFontSizes()
{
    static const std::vector<int> sizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

RtfCharFormat ProfileMemoFormat(HWND hwnd)
{
    const HWND top = GetTopLevelWindow(hwnd);
    std::string memofont;
    RegistryGetString(top, "Profile", "Memofont", memofont, 0);
    // Zeroed because the view below spans the whole buffer, however many bytes the stored value
    // fills. If the read fails, the view stays empty and memoFontFormat is given only the name.
    char lf[LogFont::kSize] = {};
    std::string_view lfBytes;
    if (RegistryGetValue(top, "Profile", "MemofontLF", lf, 0, 0, static_cast<int>(LogFont::kSize)))
        lfBytes = std::string_view(lf, sizeof lf);
    return memoFontFormat(memofont, lfBytes);
}

}  // namespace qvx
