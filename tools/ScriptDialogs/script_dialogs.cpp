/*
 * Runs the file, folder, colour and font dialogs for objects that keep settings and result in
 * their members. Each Show fills a request or start value from the members, calls the run time's
 * dialog and writes the answer back only after a choice. They all end in finish, which sets the
 * error and gives the return value. OpenFile and SaveFile share one procedure, which empties the
 * file list before asking.
 */
#include "ScriptDialogs/script_dialogs.h"

#include <cstdlib>

#include "controls/memo.h"
#include "utils/files.h"

namespace scriptdialogs {

// de_AT.UTF-8 gives 7, C gives 9. An empty variable counts as unset, and a set LC_ALL decides even
// when LANG is German.
int UserLanguage()
{
    // The first of the locale variables that is set names the language.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return (value[0] == 'd' && value[1] == 'e') ? 7 : 9;
    }
    return 9;
}

std::string CancelText(int language)
{
    return language == 7 ? "Die Schaltfläche  \"Abbrechen\"  wurde  gedrückt." : "\"Cancel\"  Button was pushed.";
}

std::string File::Name() const { return Path() + name_; }

// An empty folder stays empty, so that Name gives a bare name without a leading slash.
std::string File::Path() const { return folder_.empty() || folder_.back() == '/' ? folder_ : folder_ + "/"; }

// The pointer leads into the list and is invalid after the next Clear or Set; each Show of a file
// dialog starts with a Clear.
const File* Files::Item(long place) const
{
    return place >= 1 && place <= Count() ? &files_[static_cast<std::size_t>(place - 1)] : nullptr;
}

void Files::Clear()
{
    folder_.clear();
    files_.clear();
}

void Files::Set(std::string folder, const std::vector<std::string>& names)
{
    folder_ = std::move(folder);
    files_.clear();
    for (const std::string& name : names) files_.emplace_back(folder_, name);
}

bool DialogObject::finish(bool chosen)
{
    if (chosen)
        error_.Set(0, "");
    else
        error_.Set(-1, CancelText(UserLanguage()));
    return chosen;
}

bool BrowseFolder::Show()
{
    qvx::FileDialogRequest request;
    request.owner = hWndOwner;
    // The title of the dialog is the instruction when no title is set.
    request.title = Title.empty() ? Text : Title;
    // The last choice is passed as the start folder, and a cancel leaves it unchanged.
    request.name = Folder;
    request.flags = DOF_FOLDER;
    const auto chosen = qvx::ChooseFiles(request);
    if (!chosen || chosen->empty() || chosen->front().empty()) return finish(false);
    Folder = chosen->front();
    if (Folder.back() != '/') Folder += '/';
    return finish(true);
}

bool OpenFile::show(int flags)
{
    files_.Clear();
    qvx::FileDialogRequest request;
    request.owner = hWndOwner;
    request.title = Title;
    request.filters = qvx::parseFileFilter(Filter);
    // A start name too long for a file name is left out.
    std::string start = DefaultFileName.size() < 260 ? DefaultFileName : std::string();
    // With /daten as InitialDir, muster.ktr becomes /daten/muster.ktr and an empty name becomes
    // /daten/; an absolute name stands as it is.
    if (!InitialDir.empty() && (start.empty() || start.front() != '/'))
        start = InitialDir + (InitialDir.back() == '/' ? "" : "/") + start;
    request.name = start;
    request.flags = flags | (Multiselect ? DOF_MULTI : 0);
    const auto chosen = qvx::ChooseFiles(request);
    if (!chosen || chosen->empty()) return finish(false);
    std::vector<std::string> names;
    std::string folder;
    for (const std::string& path : *chosen) {
        const std::size_t slash = path.rfind('/');
        // The folder of the first file is the folder of all.
        if (names.empty()) folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
        // A path without a slash is a name already. With csv as DefaultExt, liste turns into
        // liste.csv below, while a name holding a dot anywhere stays.
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        // A name without extension gets the default one.
        if (!DefaultExt.empty() && name.find('.') == std::string::npos) name += "." + DefaultExt;
        names.push_back(std::move(name));
    }
    files_.Set(folder, names);
    return finish(true);
}

bool OpenFile::Show() { return show(0); }

bool SaveFile::Show() { return show(DOF_SAVE); }

// SetRed(300) on 0x01020304 keeps the low byte of 300, 0x2C, and the last mask clears the top
// byte, which gives 0x0002032C.
void ChooseColor::setByte(int shift, long value)
{
    const std::uint32_t mask = 0xFFu << shift;
    Color = ((Color & ~mask) | ((static_cast<std::uint32_t>(value) & 0xFFu) << shift)) & 0x00FFFFFFu;
}

bool ChooseColor::Show()
{
    qvx::MemoDialogs* dialogs = qvx::GetMemoDialogs();
    // With no dialogs installed the result is empty and counts as a cancel.
    const auto chosen = dialogs ? dialogs->color(hWndOwner, Color) : std::nullopt;
    if (!chosen) return finish(false);
    Color = *chosen & 0x00FFFFFFu;
    return finish(true);
}

bool ChooseFont::Show()
{
    qvx::MemoDialogs* dialogs = qvx::GetMemoDialogs();
    qvx::MemoFontChoice start{Font.name, static_cast<int>(Font.sizeTenths), static_cast<int>(Font.weight),
                              Font.italic, Font.underline};
    const auto chosen = dialogs ? dialogs->font(hWndOwner, start, 1, 1638) : std::nullopt;
    if (!chosen) return finish(false);
    Font.name = chosen->face;
    Font.sizeTenths = chosen->pointTenths;
    Font.weight = chosen->weight;
    Font.italic = chosen->italic;
    // The underline is the user's only where the dialog offers it.
    if (Effects && EnableUnderline) Font.underline = chosen->underline;
    return finish(true);
}

}  // namespace scriptdialogs
