/*
 * Finds, checks and registers company files and keeps the list of recently used ones in the
 * settings. Each listed company has a slot letter from a to z, with its path and name stored under
 * that letter, and one string holds the letters with the latest first. The choosing functions test
 * a file by its company-constants row before they accept it, and registering then moves its slot
 * to the front. Settings of a company hang on its unique id, which is made when a file without one
 * is tested with a record to fill. Removing a company clears its slot, settings and pictures, but
 * leaves the file itself.
 */
#include "KtUtils/company_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "KtUtils/module_instance.h"
#include "KtUtils/queries.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/module.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace fs = std::filesystem;
namespace k = ids::KtrWin;
namespace s = ids::KtUtils;

namespace {

constexpr int kSettingsScope = 0;  // below the logged-in participant's key

// A name that can stand as one settings key below another: not empty, no
// separator, not a step up.
bool isKeyPart(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('\\') == std::string_view::npos &&
           name.find('/') == std::string_view::npos;
}

std::string readText(HWND window, const std::string& key, const std::string& name)
{
    std::string value;
    // A value that cannot be read gives "", so callers do not tell missing from empty.
    if (!RegistryGetString(window, key.c_str(), name.c_str(), value, kSettingsScope)) value.clear();
    return value;
}

void writeText(HWND window, const std::string& key, const std::string& name, const std::string& value)
{
    RegistrySetValue(window, key.c_str(), name.c_str(), value.c_str(), QVT_TEXT, kSettingsScope);
}

void removeValue(HWND window, const std::string& key, const std::string& name)
{
    // Passes null in place of a text, which drops the value rather than leaving an empty one.
    RegistrySetValue(window, key.c_str(), name.c_str(), nullptr, QVT_TEXT, kSettingsScope);
}

bool isSlotLetter(char c) { return c >= 'a' && c <= 'z'; }

// The slot letters of the stored order (others dropped, each letter once).
std::string slotOrder(HWND window, const std::string& key)
{
    std::string order;
    for (char c : readText(window, key, "Reihenfolge"))
        if (isSlotLetter(c) && order.find(c) == std::string::npos) order += c;
    return order;
}

// The value name of a slot: "Datei" and 'c' give "Dateic".
std::string slotValue(const char* name, char letter) { return std::string(name) + letter; }

// The slot whose file is path, or 0.
char findSlot(HWND window, const std::string& key, const std::string& order, const char* path)
{
    for (char c : order)
        if (qvx::compareNoCase(readText(window, key, slotValue("Datei", c)), path) == 0) return c;
    return 0;
}

std::string fileNamePart(std::string_view path)
{
    // Both separators count, so "C:\Daten\firma.ktr" and "C:/Daten/firma.ktr" both give
    // "firma.ktr". A path without any is returned whole.
    const std::size_t at = path.find_last_of("\\/");
    return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

bool isExample(HWND mainWindow, std::string_view path)
{
    std::string example;
    return CompanyExamplePath(mainWindow, example) && qvx::compareNoCase(example, path) == 0;
}

// The company-constants row of the file, read only; null when the file holds
// none that marks a company file.
qvx::RecordPtr readCompanyConstants(HWND mainWindow, const char* path, int mode)
{
    qvx::RecordPtr r(CreateRecord(mainWindow, ktutils::Instance(), "*sFKonst"));
    LONG id = 0;
    // Without a record, an open file or a first row there is nothing to judge. id starts at 0 and
    // must equal the company mark, so another database with such a table is not taken for a
    // company.
    if (!r || !dbOpenRecordEx(r.get(), path, mode) || !dbGetFirst(r.get(), k::FKonstID)) return nullptr;
    GetFieldValue(r.get(), k::FKonstID, &id);
    return id == ktutils::kCompanyFileMark ? std::move(r) : nullptr;
}

// Removes the company's settings subkey and the key of its profile.
void removeCompanySettings(HWND mainWindow, const std::string& companyKey)
{
    if (!isKeyPart(companyKey)) return;
    // The profile key lies below the company's key and goes first.
    RegistryDeleteKey(mainWindow, ("Mandanten\\" + companyKey + "\\Profile").c_str(), kSettingsScope);
    RegistryDeleteKey(mainWindow, ("Mandanten\\" + companyKey).c_str(), kSettingsScope);
}

// The company's picture folder below the picture root: only a real folder
// directly below the root (no link leading elsewhere) is touched, and only
// its files, after the user agreed.
void removePictures(HWND mainWindow, const char* path)
{
    char root[260] = {};
    // The folder bears the name of the company file without its extension: "firma.ktr" has its
    // pictures in "firma".
    const std::string stem = fs::path(qvx::normalizePath(path)).stem().string();
    if (!GetPicturePath(mainWindow, root, 1) || !isKeyPart(stem)) return;
    std::error_code ec;
    const fs::path folder = fs::path(root) / stem;
    // is_directory follows links, so the link itself has to be ruled out first.
    if (fs::is_symlink(folder, ec) || !fs::is_directory(folder, ec)) return;
    // Compares the resolved paths, so a folder that ends up anywhere but directly below the root
    // is left alone.
    if (fs::canonical(folder, ec).parent_path() != fs::canonical(root, ec) || ec) return;
    // Collected before anything is removed, so the folder does not change while it is being read
    // and the question appears just when there are files. A link to a folder counts as a file
    // here: the link is removed, not its target.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (!entry.is_directory(ec) || entry.is_symlink(ec)) files.push_back(entry.path());
    if (!files.empty() && DLLMsgBox(ktutils::Instance(), MB_YESNO | MB_ICONQUESTION, mainWindow, s::sBilderLoeschen) != IDYES)
        return;
    for (const fs::path& file : files) fs::remove(file, ec);
    fs::remove(folder, ec);  // stays when it holds folders
}

// The file-open dialog until a company file is chosen or the user cancels;
// the chosen file's constants in fkonst.
bool chooseCompanyFile(HWND mainWindow, HWND owner, std::string& path, tagWUXRECORD* fkonst)
{
    char data[260] = {};
    GetDataPath(mainWindow, data);
    const std::string title = ktutils::LoadText(s::sMandantAuswaehlen);
    const std::string filter = ktutils::LoadText(s::sMandantFilter);
    char open[260] = {};
    const bool companyOpen = GetMandantInfo(mainWindow, 0, open, nullptr);
    if (companyOpen) dbReOpenNormal(mainWindow);
    for (;;) {
        // Each round starts in the data folder again, not at the name just refused.
        std::string name = std::string(data) + "/";
        if (!DlgOpenFile(owner, title.c_str(), filter.c_str(), name, 0)) return false;
        if (isExample(mainWindow, name)) {
            DLLMsgBox(ktutils::Instance(), MB_OK | MB_ICONWARNING, owner, s::sBeispielNichtLaden);
            continue;
        }
        SetExtension(name, "ktr", 1);
        // Tested with report FALSE, so that the one message is the one below. As fkonst is given,
        // this call also stores a unique id in a file that has none.
        if (!TestMandantFile(mainWindow, name.c_str(), FALSE, fkonst)) {
            DLLErrBox(ktutils::Instance(), __LINE__, __FILE__, "KtUtils", MB_OK | MB_ICONERROR, owner, s::sMandantBeschaedigt);
            continue;
        }
        // Written on success alone, so after a cancel the caller's path is unchanged.
        path = name;
        return true;
    }
}

}  // namespace

bool CompanyExamplePath(HWND mainWindow, std::string& path)
{
    char data[260] = {};
    if (!GetDataPath(mainWindow, data)) return false;
    path = std::string(data) + "/" + ktutils::LoadText(s::sBeispielDatei);
    return true;
}

BOOL CheckMandantFile(HWND mainWindow, const char* path, BOOL report)
{
    // A null path counts as a missing file and appears in the message as an empty name.
    if (path && FileExist(path)) return TRUE;
    if (report) DLLMsgBox(ktutils::Instance(), MB_OK | MB_ICONWARNING, mainWindow, s::sMandantFehlt, path ? path : "");
    return FALSE;
}

// Without fkonst it merely checks the file. With it, a missing unique id is created and saved
// before the row is copied out, and a failure to save is logged but does not fail the test.
BOOL TestMandantFile(HWND mainWindow, const char* path, BOOL report, tagWUXRECORD* fkonst)
{
    if (!CheckMandantFile(mainWindow, path, report)) return FALSE;
    qvx::RecordPtr row = readCompanyConstants(mainWindow, path, ktutils::kOpenRead);
    if (!row) return FALSE;
    if (!fkonst) return TRUE;
    if (FieldValueIsNull(row.get(), k::FKonstUUID)) {
        // The reading record is given up before the file is opened again for writing. A file that
        // already has its id is not opened for writing here.
        row.reset();
        row = readCompanyConstants(mainWindow, path, ktutils::kOpenReadWrite);
        if (!row) return FALSE;
        if (!SetMandantUUID(mainWindow, row.get()))
            LogMsg(-1, "Mandant %s: die eindeutige Kennung konnte nicht gespeichert werden", path);
    }
    return CopyRecord(fkonst, row.get());
}

// Gives the row an id once; a row that has one is left alone and counts as success. Settings kept
// under the short name move to a key named after the id, because RemoveMandant looks for them
// there.
BOOL SetMandantUUID(HWND mainWindow, tagWUXRECORD* fkonst)
{
    if (!fkonst) return FALSE;
    if (!FieldValueIsNull(fkonst, k::FKonstUUID)) return TRUE;
    char uuid[37] = {};
    char shortName[42] = {};
    if (!CreateGUID(uuid, sizeof uuid)) return FALSE;
    SetFieldValue(fkonst, k::FKonstUUID, uuid);
    GetFieldValue(fkonst, k::FKonstKurzbez, shortName);
    const std::string from = std::string("Mandanten\\") + shortName;
    // The old key is deleted just after a successful copy, so a failed copy loses no settings. A
    // short name that cannot stand as a key is skipped, but the id is still stored.
    if (isKeyPart(shortName) &&
        RegistryCopyKey(mainWindow, from.c_str(), (std::string("Mandanten\\") + uuid).c_str(), kSettingsScope))
        RegistryDeleteKey(mainWindow, from.c_str(), kSettingsScope);
    return dbUpdate(fkonst, k::FKonstID);
}

BOOL SelectMandant(HWND mainWindow, HWND owner, int* slot, std::string& path, std::string& shortName)
{
    qvx::RecordPtr fkonst(CreateRecord(mainWindow, ktutils::Instance(), "*sFKonst"));
    if (!fkonst || !chooseCompanyFile(mainWindow, owner, path, fkonst.get())) return FALSE;
    char name[42] = {};
    GetFieldValue(fkonst.get(), k::FKonstKurzbez, name);
    shortName = name;
    // The name from the file goes along, so a company already listed gets its current name.
    return RegisterMandant(mainWindow, slot, path.c_str(), shortName);
}

BOOL SelectMandantFile(HWND mainWindow, HWND owner, std::string& path)
{
    qvx::RecordPtr fkonst(CreateRecord(mainWindow, ktutils::Instance(), "*sFKonst"));
    return fkonst && chooseCompanyFile(mainWindow, owner, path, fkonst.get());
}

BOOL NewMandantFile(HWND mainWindow, HWND owner, std::string& path)
{
    fs::path start(qvx::normalizePath(path));
    // A bare name or an empty path is placed in the data folder. From "firma" comes the data
    // folder plus "firma"; an empty path leaves no file name, so the default name is added below.
    if (!start.has_parent_path() || start.parent_path().empty()) {
        char data[260] = {};
        GetDataPath(mainWindow, data);
        start = fs::path(data) / start.filename();
    }
    if (!start.has_filename()) start /= ktutils::LoadText(s::sNeuerMandant);
    std::string name = start.string();
    if (!DlgOpenFile(owner, ktutils::LoadText(s::sMandantAnlegen).c_str(), ktutils::LoadText(s::sMandantFilter).c_str(), name,
                     DOF_SAVE))
        return FALSE;
    if (!SetExtension(name, "ktr", 1)) return FALSE;
    path = name;
    return TRUE;
}

// Puts the company at the front of the list. With "bca" stored, a file in slot c gives "cba" and
// slot number 2; an unknown file takes the first free letter d, giving "dbca" and 3. An empty
// shortName is filled from the stored name, or for a new entry from the file name.
BOOL RegisterMandant(HWND mainWindow, int* slot, const char* path, std::string& shortName, const char* root)
{
    if (!path || !*path) return FALSE;
    // The example company gets no slot, just a mark in the settings; slot and shortName stay as
    // they were.
    if (isExample(mainWindow, path))
        return RegistryMandantSetValue(mainWindow, nullptr, "BeispielMandant", "1", QVT_TEXT);
    const std::string key = root && *root ? std::string(root) + "\\Mandanten" : std::string("Mandanten");
    std::string order = slotOrder(mainWindow, key);
    char letter = findSlot(mainWindow, key, order, path);
    if (letter) {
        if (!shortName.empty())
            writeText(mainWindow, key, slotValue("Name", letter), shortName);
        else
            shortName = readText(mainWindow, key, slotValue("Name", letter));
        order.erase(order.find(letter), 1);
    } else {
        for (char c = 'a'; c <= 'z' && !letter; ++c)
            if (order.find(c) == std::string::npos) letter = c;
        if (!letter) {
            // Reached just when all 26 letters are in use, so order is not empty. The new
            // company's path and name then overwrite those of this slot.
            letter = order.back();  // the least recently used slot
            order.pop_back();
        }
        if (shortName.empty()) shortName = fileNamePart(path);
        writeText(mainWindow, key, slotValue("Datei", letter), path);
        writeText(mainWindow, key, slotValue("Name", letter), shortName);
    }
    writeText(mainWindow, key, "Reihenfolge", letter + order);
    if (slot) *slot = letter - 'a';
    return TRUE;
}

// Returns FALSE and changes nothing when the path is null or not listed. The letter leaves the
// order string and is free for the next new company.
BOOL RemoveMandant(HWND mainWindow, const char* path)
{
    const std::string key = "Mandanten";
    std::string order = slotOrder(mainWindow, key);
    const char letter = path ? findSlot(mainWindow, key, order, path) : 0;
    if (!letter) return FALSE;
    // Read before the values are removed, as it may be needed below as the settings key.
    const std::string name = readText(mainWindow, key, slotValue("Name", letter));
    removeValue(mainWindow, key, slotValue("Datei", letter));
    removeValue(mainWindow, key, slotValue("Name", letter));
    order.erase(order.find(letter), 1);
    writeText(mainWindow, key, "Reihenfolge", order);

    // The settings are keyed by the company's unique id; the short name only
    // for a file that cannot be read any more.
    char uuid[51] = {};
    if (qvx::RecordPtr row = readCompanyConstants(mainWindow, path, ktutils::kOpenRead))
        GetFieldValue(row.get(), k::FKonstUUID, uuid);
    removeCompanySettings(mainWindow, uuid[0] ? std::string(uuid) : name);
    removePictures(mainWindow, path);
    return TRUE;
}

BOOL FillMandantList(HWND mainWindow, HWND dialog, WORD listItem)
{
    const std::string key = "Mandanten";
    const std::string stored = readText(mainWindow, key, "Reihenfolge");
    const std::size_t bad = std::find_if_not(stored.begin(), stored.end(), isSlotLetter) - stored.begin();
    if (bad < stored.size()) writeText(mainWindow, key, "Reihenfolge", stored.substr(0, bad));
    DlgListClear(dialog, listItem);
    int listed = 0;
    for (char c : stored) {
        if (!isSlotLetter(c)) continue;
        const std::string text = readText(mainWindow, key, slotValue("Name", c)) + "\t" +
                                 readText(mainWindow, key, slotValue("Datei", c));
        // The data word is the slot number that RegisterMandant reports, so letter c gives 2.
        if (DlgListAddString(dialog, listItem, text.c_str(), c - 'a') >= 0) ++listed;
    }
    // The order has the latest company first, so that one is preselected.
    if (listed) DlgListSetCurIndex(dialog, listItem, 0);
    return listed > 0;
}

// The name is used as a whole key to delete, so an empty one or one with separators is refused
// before anything happens. The settings key goes even when the database command fails; the result
// reports the database command alone.
BOOL DeleteTlnFavoriten(HWND mainWindow, const char* participant)
{
    if (!participant || !isKeyPart(participant)) return FALSE;
    const BOOL deleted = dbCommandSQL(mainWindow, ktutils::sql::kFavoritenLoeschen, {participant});
    RegistryDeleteKey(mainWindow, participant, 1);
    return deleted;
}
