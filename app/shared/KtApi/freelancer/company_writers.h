#pragma once
// Writing what the freelancer export files hold into the open company: the
// company constants, general-ledger accounts made from template accounts,
// customers and suppliers with their bank connections, services as
// articles with their quantity rows, house banks and fixed assets with
// their yearly evaluation rows and history entries.
//
// Each function works on records its caller opened (the table writers of
// the importers own them) and goes through the product's own store calls
// (master data's bank list and house-bank defaults, the articles' quantity
// completion, the run time's record store). A function that fails returns
// false and, where it writes several rows, leaves none of them: it runs in
// one transaction.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "KtApi/freelancer/file_records.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktapi::freelancer {

// ------------------------------------------------- company constants

// The company constants from the header of an income-surplus file: names,
// street, city, telephone and tax office; the fields the file does not
// bring are cleared. False when the file is no such file or the row cannot
// be updated.
bool TakeOverCompanyConstants(HWND mainWindow, const std::string& path);

// ------------------------------------------------------------ accounts

struct EurAccountSettings {
    std::string income, expense, investment, privat;  // template accounts
    bool rightAligned = false;
    bool datevReference = false;
    std::array<LONG, 6> outputKeys{};  // per rate row, income accounts
    std::array<LONG, 6> inputKeys{};   // per rate row, expense accounts
};
enum class AccountFill { Filled, BadClass, MissingTemplate };
// The target record (open on *sSachKto) becomes the template account of
// the account's class with the file's number, name, tax key and private
// share. The template's number goes into `templateAccount`.
AccountFill FillEurAccount(tagWUXRECORD* target, const EurAccount& account, const EurAccountSettings& settings,
                           std::string* templateAccount);

// ------------------------------------------------------------- persons

// The target record (open on *sPersKto) cleared and filled from the file.
void FillPerson(tagWUXRECORD* target, const FilePerson& person);
// The number as "%c%06d" with its kind, the short name trimmed; the
// protocol line of the fault ("" when the record may be stored).
std::string ValidatePerson(tagWUXRECORD* target);
// Stores the person of the target record (filled from `person`): an
// existing account takes only the fields the file brings; a new one gets
// the defaults of its kind first. A payment file brings no price group,
// discount or dunning code, so those stay as they are. The note when given;
// the bank connection when the account has no connection with that bank
// code and account yet. One transaction.
bool StorePerson(HWND mainWindow, tagWUXRECORD* target, const FilePerson& person,
                 const std::optional<std::string>& note);

// ------------------------------------------------------------ articles

// The target record (open on *sArtikel) cleared and filled from a service.
void FillArticle(tagWUXRECORD* target, const LarService& service, const LarHeader& header,
                 const std::array<LONG, 6>& taxKeys, const std::optional<std::string>& memo);
// The quantity row of a stored article, when it has none yet.
bool StoreArticleQuantity(tagWUXRECORD* quantities, const std::string& number);

// --------------------------------------------------------- house banks

// One protocol line of the house-bank step: string id and bank name.
using BankMessage = std::pair<UINT, std::string>;
// The accounts the user gave the two banks; an empty one is taken from the
// chart (the first account named "Bank", "Geldtransit"; cheque creditor
// K000000).
struct HouseBankAccounts {
    std::string bank1, bank2, transit, chequeCreditor;
};
// The two banks of a payment file stored as new house banks with their
// accounts and the German payment types. False when a store failed (the
// second bank is not tried after a failed first).
bool StoreHouseBanks(HWND mainWindow, const ZvkHeader& header, const HouseBankAccounts& accounts,
                     std::vector<BankMessage>* messages);

// -------------------------------------------------------------- assets

struct AssetTarget {
    HWND mainWindow = nullptr;
    LONG firstFiscalYear = 0;
    LONG group = -1;
    std::string groupAssetAccount, groupDepreciationAccount;
    bool newNumbers = false;
    tagWUXRECORD* evaluations = nullptr;  // *sAusw, open for writing
    tagWUXRECORD* history = nullptr;      // *sAnlHist, open for writing
    tagWUXRECORD* accounts = nullptr;     // *sSachKto, open for reading
};
// The accounts of asset group `group` (code table kind 19); false when the
// group does not exist.
bool AssetGroupAccounts(HWND mainWindow, LONG group, std::string* assetAccount, std::string* depreciationAccount);
// The asset into `asset` (open on *sAnlagen; updated when its number
// exists), its evaluation rows and its history. One transaction.
bool StoreEurAsset(const AssetTarget& target, tagWUXRECORD* asset, const EurAsset& file);

}  // namespace ktapi::freelancer
