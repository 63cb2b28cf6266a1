// Look-ups of the code tables for other screens (postal code and town,
// bank name and code, country names and languages) and the exchange of the
// whole tables with their standard table files.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "KtMain1/code_tables_p.h"
#include "KtMain1/module_instance.h"
#include "KtUtils/master_data_lookups.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtMain1.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "win/host.h"
#include "win/text.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain1;

namespace ktmain1 {

namespace {

// A pair of look-up fields: the first is searched when the second is empty
// and the other way round.
struct LookUpPair {
    const char* table;
    WORD firstKey;   // the key of the first field (postal code, bank code)
    WORD secondKey;  // the key led by the second field (town, bank name)
    WORD first;
    WORD second;
    bool secondAmbiguous;  // the second field's search also asks when two rows match
};

enum class Found { None, Taken, Ambiguous };

// The rows matching the pattern in the field, in the key's order: none,
// one taken (loaded into the record), or more than one when that counts.
Found findPattern(tagWUXRECORD* row, WORD key, WORD field, const std::string& pattern, bool checkAmbiguous)
{
    SetFieldValue(row, field, pattern.c_str());
    if (!dbFindGreaterEq(row, key) || !MatchPattern(pattern.c_str(), RecordText(row, field).c_str()))
        return Found::None;
    if (checkAmbiguous) {
        const DWORD first = dbSavePos(row);
        const bool two = dbGetNext(row, key) && MatchPattern(pattern.c_str(), RecordText(row, field).c_str());
        dbRestorePos(row, first);
        dbGetCur(row, key);
        if (two) return Found::Ambiguous;
    }
    return Found::Taken;
}

// Completes the two texts from the table; -1 when the table cannot be
// opened, else 1 when a row was taken.
int findPair(HWND mainWindow, const LookUpPair& pair, std::string& first, std::string& second, BOOL force,
             LONG (*browse)(HWND, tagWUXRECORD*, const char*, WORD))
{
    qvx::RecordPtr row(dbCreateOpenRecord(mainWindow, nullptr, pair.table, ktutils::kOpenRead));
    if (!row) return -1;
    Found found = Found::Ambiguous;
    if (!force) {
        if (first.empty() == second.empty()) return 0;
        found = second.empty() ? findPattern(row.get(), pair.firstKey, pair.first, first, true)
                               : findPattern(row.get(), pair.secondKey, pair.second, second, pair.secondAmbiguous);
        if (found == Found::None) return 0;
    }
    if (found == Found::Ambiguous) {
        ClearRecord(row.get());
        const bool bySecond = !second.empty() || first.empty();
        const WORD key = bySecond ? pair.secondKey : pair.firstKey;
        if (!browse(mainWindow, row.get(), (bySecond ? second : first).c_str(), key)) return 0;
    }
    first = RecordText(row.get(), pair.first);
    second = RecordText(row.get(), pair.second);
    return 1;
}

// The area code of a phone number: up to the first blank, '-' or '/', the
// '-' or '/' included.
std::string areaCode(const std::string& phone)
{
    const std::size_t end = phone.find_first_of(" -/");
    if (end == std::string::npos) return phone;
    return phone.substr(0, phone[end] == ' ' ? end : end + 1);
}

// One entry per country, its language with its code, in the order of the
// country names (their key) or of the languages (which have none).
void fillLanguages(HWND mainWindow, HWND dialog, WORD item, bool byLanguage)
{
    struct Entry {
        std::string language;
        LONG code;
    };
    std::vector<Entry> entries;
    qvx::RecordPtr land(dbCreateOpenRecord(mainWindow, nullptr, "sLand", ktutils::kOpenRead));
    if (!land) return;
    for (BOOL ok = dbGetFirst(land.get(), k::LandLand); ok; ok = dbGetNext(land.get(), k::LandLand))
        entries.push_back({RecordText(land.get(), k::LandSprache), ktutils::LongField(land.get(), k::LandCode)});
    if (byLanguage)
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return qvx::compareNoCase(a.language, b.language) < 0; });
    for (const Entry& e : entries) DlgListAddString(dialog, item, e.language.c_str(), e.code);
}

// The database layer's account of the last failure, for the message.
std::string lastFailure(HWND mainWindow)
{
    const std::string text = dbErrorMessage(mainWindow);
    return text.empty() ? "Datenbankfehler " + std::to_string(dbErrorState(mainWindow)) : text;
}

LONG imEx(HWND mainWindow, const char* file, const char* table, WORD key, BOOL import)
{
    // An export makes the folder on its first use.
    char data[260] = "";
    if (!import && GetDataPath(mainWindow, data, sizeof data)) {
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(data) / "STAMM", ignored);
    }
    const int done = DoStdImportExport(mainWindow, nullptr, file, table, key, import);
    if (!done)
        DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, mainWindow, import ? m::sStdImportFehler : m::sStdExportFehler,
                  file, lastFailure(mainWindow).c_str());
    return done;
}

}  // namespace

}  // namespace ktmain1

using namespace ktmain1;

LONG PlzFind(HWND mainWindow, const PlzFindBuffers& b, BOOL force)
{
    if (!b.plz || !b.ort) return 0;
    std::string plz = b.plz, ort = b.ort;
    const LookUpPair pair{"sPlz", k::PlzLandPlz, k::PlzOrtPlz, k::PlzLandPlz, k::PlzOrt, false};
    if (findPair(mainWindow, pair, plz, ort, force, BrowsePlz) != 1) return 0;
    qvx::copyText(b.plz, b.plzSize, plz);
    qvx::copyText(b.ort, b.ortSize, ort);
    if (!b.telefon) return 1;
    if (!*b.telefon) {
        qvx::RecordPtr row(dbCreateOpenRecord(mainWindow, nullptr, "sPlz", ktutils::kOpenRead));
        if (row && SetFieldValue(row.get(), k::PlzLandPlz, plz.c_str()) && dbFind(row.get(), k::PlzLandPlz))
            qvx::copyText(b.telefon, b.telefonSize, RecordText(row.get(), k::PlzVorwahl));
    }
    if (*b.telefon && b.telefax && !*b.telefax) qvx::copyText(b.telefax, b.telefaxSize, areaCode(b.telefon));
    return 1;
}

LONG BankFind(HWND mainWindow, char* name, std::size_t nameSize, char* code, std::size_t codeSize, BOOL force)
{
    if (!name || !code) return 0;
    std::string blz = code, bezeichnung = name;
    const LookUpPair pair{"sBank", k::BankBankleitzahl, k::BankBezeichnung, k::BankBankleitzahl, k::BankBezeichnung,
                          true};
    const int found = findPair(mainWindow, pair, blz, bezeichnung, force, BrowseBank);
    if (found < 0) return 0;
    if (found == 1) {
        qvx::copyText(code, codeSize, blz);
        qvx::copyText(name, nameSize, bezeichnung);
    }
    return 1;
}

LONG GetLaendercodeName(HWND mainWindow, LONG country, char* name, std::size_t size)
{
    if (!name || !size) return 0;
    *name = '\0';
    qvx::RecordPtr land(dbCreateOpenRecord(mainWindow, nullptr, "sLand", ktutils::kOpenRead));
    if (!land) return 0;
    SetFieldValue(land.get(), k::LandCode, &country);
    if (!dbFind(land.get(), k::LandCode)) return 0;
    qvx::copyText(name, size, RecordText(land.get(), k::LandLand));
    return 1;
}

LONG FillComboSprachen(HWND mainWindow, HWND dialog, WORD item)
{
    fillLanguages(mainWindow, dialog, item, false);
    return 0;
}

LONG FillComboMahnsprache(HWND mainWindow, HWND dialog, WORD item)
{
    fillLanguages(mainWindow, dialog, item, true);
    return 0;
}

LONG ImExPlz(HWND mainWindow, BOOL import) { return imEx(mainWindow, "SPLZ.STD", "sPlz", k::PlzOrtPlz, import); }
LONG ImExBank(HWND mainWindow, BOOL import)
{
    return imEx(mainWindow, "SBANK.STD", "sBank", k::BankBankleitzahl, import);
}
LONG ImExLand(HWND mainWindow, BOOL import) { return imEx(mainWindow, "SLAND.STD", "sLand", k::LandCode, import); }
LONG ImExAnrede(HWND mainWindow, BOOL import)
{
    return imEx(mainWindow, "SANREDE.STD", "sAnrede", k::AnredeMainIndex, import);
}

namespace {

// The town look-up of the participant context's address dialogs: PlzFind
// with the selection list allowed.
bool lookUpTown(HWND mainWindow, ktutils::TownAddress& address)
{
    char plz[64] = "", ort[64] = "", telefon[64] = "", telefax[64] = "";
    qvx::copyText(plz, sizeof plz, address.plz);
    qvx::copyText(ort, sizeof ort, address.ort);
    qvx::copyText(telefon, sizeof telefon, address.telefon);
    qvx::copyText(telefax, sizeof telefax, address.telefax);
    const PlzFindBuffers buffers{plz, sizeof plz, ort, sizeof ort, telefon, sizeof telefon, telefax, sizeof telefax};
    if (!PlzFind(mainWindow, buffers, FALSE)) return false;
    address = {plz, ort, telefon, telefax};
    return true;
}

const bool kTownLookupInstalled = (ktutils::SetTownLookup(lookUpTown), true);

}  // namespace
