/*
 * Calculates with the rights words of participants, builds the module lines that name those
 * rights, and answers the checks on names, numbers and company files. The toggles work on a single
 * word and touch no record; ReadRights and WriteRights carry all words between a record and the
 * array. ModuleLines numbers the modules that carry rights, and the same numbers index the rights
 * array and serve as start module in StoreStartModule.
 */
#include "KtUtils/participants.h"

#include "KtUtils/module_instance.h"
#include "KtUtils/queries.h"
#include "db/db.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/host.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace u = ids::KtUtils;

namespace ktutils {

namespace {

// This is 0x4FFF. Rights 12 and 13 are not required, so 0x4FFF and 0x7FFF both pass, while 0x0FFF
// fails for lack of access.
constexpr DWORD kAdministratorBits = kAccess | 0x0FFF;
constexpr std::size_t kShownRights = 16;

bool bankingSwitchOn(HWND mainWindow)
{
    DWORD on = 0;
    return RegistryGetValue(mainWindow, "Profile", "ZvkMitBtx", &on, QVT_BOOL, 1) && on;
}

// Right names shown on the rights page: longer than two characters, the
// home-banking ones only while the banking switch is on.
std::vector<std::string> shownRights(const std::vector<std::string>& names, bool banking)
{
    std::vector<std::string> out;
    for (std::size_t j = 0; j < names.size() && j < kShownRights; ++j) {
        const std::string& name = names[j];
        const bool shown = name.size() > 2 && (banking || name.find("BTX") == std::string::npos);
        // A hidden name becomes an empty entry instead of being left out, so that index j stays
        // the number of the right's bit.
        out.push_back(shown ? name : std::string());
    }
    return out;
}

}  // namespace

bool IsAdministrator(DWORD systemWord) { return (systemWord & kAdministratorBits) == kAdministratorBits; }

DWORD ToggleAccess(DWORD word) { return word & kAccess ? 0 : kFullAccess; }

DWORD ToggleRight(DWORD word, int bit)
{
    if (bit < 0 || bit > 13) return word;
    word ^= DWORD{1} << bit;
    // Right 3 inverted in an empty word gives 0x0008, with access 0x4008. Inverting it again
    // leaves 0x4000 with no single right, so the whole word becomes 0.
    return word & kSingleRights ? word | kAccess : 0;
}

std::vector<ModuleLine> ModuleLines(HWND mainWindow)
{
    std::vector<ModuleLine> lines;
    IHost* host = GetWindowHost(mainWindow);
    const bool banking = bankingSwitchOn(mainWindow);
    lines.push_back({LoadText(u::sTlnAllgemein), 0,
                     host ? shownRights(host->application().rightNames, banking) : std::vector<std::string>{}});
    if (!host) return lines;
    int word = 0;
    for (const HostModule& m : host->modules()) {
        if (!m.carriesRights()) continue;
        // Only modules with rights are counted, so word is not the position in the host's list.
        // The general line holds word 0, which leaves 1 to 49; stopping here keeps each word a
        // valid index into Rights.
        if (++word >= kRightsWords) break;
        lines.push_back({m.displayName, word, shownRights(m.rightNames, banking)});
    }
    return lines;
}

LONG NextParticipantNumber(HWND mainWindow) { return dbGetNumberFromSQL(mainWindow, sql::kHoechsteTlnNr) + 1; }

bool ParticipantNameExists(HWND mainWindow, const std::string& name)
{
    return dbGetNumberFromSQL(mainWindow, sql::kTeilnehmerMitName, {name}) > 0;
}

bool IsCompanyFile(HWND mainWindow, const std::string& path)
{
    if (path.empty() || !FileExist(path.c_str())) return false;
    qvx::RecordPtr konst(CreateRecord(mainWindow, nullptr, "*sFKonst"));
    if (!konst || !dbOpenRecordEx(konst.get(), path.c_str(), 3) || !dbGetFirst(konst.get(), 0)) return false;
    LONG mark = 0;
    GetFieldValue(konst.get(), k::FKonstID, &mark);
    return mark == kCompanyFileMark;
}

Rights ReadRights(const tagWUXRECORD* participant)
{
    Rights rights{};
    for (int i = 0; i < kRightsWords; ++i) GetVectorFieldValue(participant, k::TlnRights, i, &rights[i]);
    return rights;
}

void WriteRights(tagWUXRECORD* participant, const Rights& rights)
{
    for (int i = 0; i < kRightsWords; ++i) SetVectorFieldValue(participant, k::TlnRights, i, &rights[i]);
}

// The place counts only modules the participant has access to: with access in words 1, 3 and 4,
// start module 4 is stored as "c". The letter therefore depends on the rights and has to be stored
// again when they change. A start module of 0, or one without access, stores an empty text.
bool StoreStartModule(HWND mainWindow, const std::string& participant, const Rights& rights, LONG startModule)
{
    const std::string key = participant + "\\Profile\\Startmodule";
    char letter[2] = "";
    int place = 0;
    for (int word = 1; word < kRightsWords && startModule > 0; ++word) {
        if (!(rights[word] & kAccess)) continue;
        if (word == startModule) {
            letter[0] = static_cast<char>('a' + place);
            break;
        }
        ++place;
    }
    return RegistrySetValue(mainWindow, key.c_str(), "Module", letter, QVT_TEXT, 1) != 0;
}

}  // namespace ktutils
