#pragma once
// The selection dialog of the person-account lists (PersktoPrn) and what it
// shares with the lists: the kinds' texts, the ranges the dialog offers per
// kind and the test whether an account lies inside them.
#include <array>
#include <string>

#include "KtMain2/person_accounts.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktmain2 {

// The texts and form of the lists of one kind of account.
struct PersonListKind {
    char kind;
    const char* dialogTitle;     // "Kundenliste"
    const char* selectionTitle;  // "Kundenstamm", after "Auswahl "
    const char* masterTitle;     // master-data list: "Kunden sortiert"
    const char* masterForm;      // "Kundenliste"
    const char* addressTitle;    // address list: "Kundenadressen sortiert"
};

// The entry of a kind letter D, K, M or R; null for any other.
const PersonListKind* PersonListKindOf(char kind);

// The list choices and the end codes of the dialog.
inline constexpr int kMasterDataList = 0;
inline constexpr int kAddressList = 1;
inline constexpr int kListPrint = 1;
inline constexpr int kListExport = 2;
inline constexpr int kListClipboard = 4;

struct PersonListChoice {
    int endCode = 0;  // 0 cancelled, else kListPrint, kListExport, kListClipboard
    int list = kMasterDataList;
    WORD sortKey = 0;
};

using PersonListBlocks = std::array<int, 5>;

// The five blocks of a list: address lists 1 2 3 4 0; master-data lists by
// short name 1 3 5 7 0, in any other order 2 4 6 7 0.
PersonListBlocks ListBlocks(bool addresses, WORD sortKey);
// " nach Kurzbezeichnung" ... by the sort key; the group is the customers'
// for customers and the suppliers' for every other kind.
std::string SortSuffix(WORD sortKey, const PersonListKind& kind);

// Clears from and to (*sPersKto records) and presets the kind's number range
// ("D000000" to "D999999", "A..." for addresses); customers also the price
// groups 0 to 3.
void PresetPersonListRange(tagWUXRECORD* from, tagWUXRECORD* to, const PersonListKind& kind);
// Whether the account is of the kind and lies inside every range the
// dialog offers for the kind (an empty bound leaves its end open).
bool InPersonListRange(const tagWUXRECORD* account, const tagWUXRECORD* from, const tagWUXRECORD* to,
                       const PersonListKind& kind);

// The person-account browse list of the kind, read-only, over the record (a
// *sPersKto record); 1 when the user chose a row. representatives narrows
// the employees' list to them.
int ChoosePersonAccount(HWND mainWindow, tagWUXRECORD* record, char kind, bool representatives,
                        const std::string& start);
// Runs the dialog over from and to; they hold the ranges the user left
// when the dialog ended with a nonzero code.
PersonListChoice PersKtoPrnDialog(HWND mainWindow, tagWUXRECORD* from, tagWUXRECORD* to, const PersonListKind& kind);

}  // namespace ktmain2
