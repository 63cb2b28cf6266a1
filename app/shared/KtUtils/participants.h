#pragma once
// Participants and their rights: the participant list with its two-page
// edit dialog, the rules that protect participant 1 and keep everybody but
// administrators to their own entry, and the printed participant sheet and
// list.
//
// Rights of a participant are 50 words: word 0 the system module, word n + 1
// the n-th module with rights in the host's order. In a word bits 0 to 13 are
// the module's single rights and bit 14 the access to the module. Passwords
// are kept only as salted hashes (utils/password.h): never shown, printed or
// logged.
#include <array>
#include <string>
#include <vector>

#include "win/types.h"

struct tagWUXRECORD;

namespace ktutils {

inline constexpr int kRightsWords = 50;
using Rights = std::array<DWORD, kRightsWords>;

inline constexpr DWORD kAccess = 0x4000;
inline constexpr DWORD kSingleRights = 0x3FFF;
inline constexpr DWORD kFullAccess = kAccess | kSingleRights;  // access switched on
// Rights of word 0.
inline constexpr DWORD kMayEditParticipants = 0x1;
inline constexpr DWORD kMayChooseCompany = 0x4;
// Participant 1 can neither be deleted nor have his rights changed.
inline constexpr LONG kStandardParticipant = 1;

// An administrator holds access and the rights 0 to 11 of the system
// module; switching access on (all rights) therefore makes one as well.
bool IsAdministrator(DWORD systemWord);
// Access switched off clears the word, switched on grants every right.
DWORD ToggleAccess(DWORD word);
// Inverts right bit; the access follows whether any right remains.
DWORD ToggleRight(DWORD word, int bit);

// The module lines of the rights page: "(Allgemein)" (word 0) and every
// module of the host with rights (word n + 1), with their right names.
struct ModuleLine {
    std::string name;
    int word = 0;
    std::vector<std::string> rights;  // bit j = name j; "" for names not shown
};
std::vector<ModuleLine> ModuleLines(HWND mainWindow);

// The number a new participant gets: the highest + 1, 1 for an empty table.
LONG NextParticipantNumber(HWND mainWindow);
// Whether another participant already carries the name.
bool ParticipantNameExists(HWND mainWindow, const std::string& name);
// Whether the path names a company file (its constants carry the mark).
bool IsCompanyFile(HWND mainWindow, const std::string& path);

Rights ReadRights(const tagWUXRECORD* participant);
void WriteRights(tagWUXRECORD* participant, const Rights& rights);

// The start module in the participant's settings: the letter of the
// module's place in his start-module list ('a' the first), none for 0.
bool StoreStartModule(HWND mainWindow, const std::string& participant, const Rights& rights, LONG startModule);

// Prints the sheet of one participant (the record) or the list of all.
int PrintParticipantSheet(HWND mainWindow, tagWUXRECORD* participant);
int PrintParticipantList(HWND mainWindow);

}  // namespace ktutils

// Opens the participant list and runs it until closed: 1.
LONG KtBrowseTln(HWND mainWindow);
// Creates and frees the list object without showing anything: 1.
LONG KtEditTln(HWND mainWindow);
