#pragma once
// Booking types ("Buchungsarten", company table $sBuchArt) and the tree of
// business transactions ($GEVOBaum). A booking type names the account kinds
// allowed on the debit and the credit side, the side of the main account,
// tax kind and side, the open-item kind and the proposals of a posting.
// Types with an empty mask are the business transactions the user picks
// from the tree; the masks 'E' and 'F' are internal types that the expert
// posting mask finds from the kinds of the accounts keyed.
//
// All functions take the main window first and answer 1 (found, done) or
// 0. The searches tell a table that cannot be read (1 with the number -1)
// from a search without a matching type (0). Null outputs are skipped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

// Masks of the expert posting mask's internal types.
inline constexpr char kMaskExpert = 'E';
inline constexpr char kMaskExpertF = 'F';
// Booking types the user makes are numbered below this.
inline constexpr LONG kFirstReservedGevoNumber = 1000;
// Sort numbers go in steps of this.
inline constexpr LONG kSortStep = 5;
// User groups 1 to 3 as bits 0 to 2.
inline constexpr DWORD kUserGroupBits = 0x7;

// One booking type as plain values.
struct BookingType {
    LONG number = 0;
    std::string name;
    LONG opArt = 0;
    char taxKind = '-';
    char taxSide = 0;
    bool carryForward = false;
    bool generalReversal = false;
    char side = 'S';  // side of the main account; the contra account stands on the other
    std::string debitKinds;
    std::string creditKinds;
    LONG textNumber = 0;
    bool userMade = false;
    DWORD userGroups = 0;
    std::string account;
    std::string contraAccount;
    tagTREEVAL treeCode{};
    LONG sortNumber = 0;
    char mask = 0;
};

BookingType ReadBookingType(const tagWUXRECORD* record);
void WriteBookingType(tagWUXRECORD* record, const BookingType& type);

// A string of tax kinds of the accounts of one side reduced to one letter:
// fewer than two characters stay; both U and V give '-', else the first of
// U, V, B, '-' that occurs; 0 for an empty string.
char ReduceTaxKinds(std::string_view kinds);

// What the expert mask's search asks for besides the account kinds: the
// side of the main account and the tax kind (0: any), and whether types of
// the higher tax kind come first.
struct ExpertCriteria {
    char side = 0;
    char taxKind = 0;
    bool ordered = false;
};
ExpertCriteria ExpertSearchCriteria(char sideCode, std::string_view debitKinds, std::string_view creditKinds,
                                    std::string_view debitTaxKinds, std::string_view creditTaxKinds);

// Whether the allowed kinds hold every one of the wanted letters (case
// blind).
bool HoldsKinds(std::string_view allowed, std::string_view wanted);

// What a search over the types of a mask asks; an empty kinds text and a
// zero character ask nothing.
struct BookingTypeQuery {
    char mask = 0;
    char taxKind = 0;
    char side = 0;
    std::string debitKinds;
    std::string creditKinds;
    bool orderByTaxKind = false;
};
// The numbers of the matching types in search order; nullopt when the
// table cannot be read.
std::optional<std::vector<LONG>> MatchingBookingTypes(HWND mainWindow, const BookingTypeQuery& query);

// Whether a proposed account fits the booking type on its side ('S' or
// 'H'): a customer or supplier account when its first letter is the first
// of the side's kinds, a general-ledger account when its kind is among
// them. The account's name into *name when it fits (may be null).
bool ProposalFits(HWND mainWindow, const BookingType& type, char side, const std::string& account, std::string* name);

// The highest sort number of all types (0 when there is none).
LONG HighestSortNumber(HWND mainWindow);

}  // namespace ktfibu

// The first type of the mask with the debit and credit kind (0: any) and
// the tax kind (0: any) into *number (-1 first). With unique set a second
// match returns 0, the first number still given.
LONG FindBuchArt(HWND mainWindow, LONG* number, char debitKind, char creditKind, char taxKind, BOOL unique, char mask);
// The kinds of the other side of every type of the mask that allows the
// account kind on the given side (0 debit, else credit), appended in
// number order. 0 for a zero kind or when the table cannot be read.
LONG GetBuchArtKontenArten(HWND mainWindow, int side, char kind, std::string* kinds, char mask);
// The expert mask's search (see ExpertSearchCriteria): the first type with
// the criteria, else the first without the tax kind; none shows a notice
// and returns 0.
LONG FindExpBuchArt(HWND mainWindow, LONG* number, char sideCode, const char* debitKinds, const char* creditKinds,
                    const char* debitTaxKinds, const char* creditTaxKinds, LONG reserved, char mask);
// The values of booking type `number`; 1 when it exists.
LONG GetBuchArt(HWND mainWindow, LONG number, LONG* opArt, char* taxKind, char* taxSide, BOOL* carryForward,
                BOOL* generalReversal, char* side, std::string* debitKinds, std::string* creditKinds, LONG* textNumber,
                std::string* account, std::string* contraAccount);
// Fills the list of the dialog's item with the types offered to the user
// groups (names, item data the numbers) in mask and sort order, keeping the
// item's text.
LONG FillComboBuchArt(HWND mainWindow, HWND dialog, WORD item, DWORD userGroups);
// Fills the tree view with the nodes of the business-transaction tree and
// the business transactions under them (item data: the type's number).
LONG FillGevoTree(HWND mainWindow, HWND treeView);
