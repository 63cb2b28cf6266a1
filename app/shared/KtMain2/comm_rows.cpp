// Reading, writing and deleting the communication rows of a person account,
// and the links that dialling and mailing a row open.
#include "KtMain2/comm_rows.h"

#include <cstdio>
#include <cstring>

#include "KtMain2/fields.h"
#include "KtMain2/module_instance.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {

namespace {

// Every lookup, walk, store and delete in this file goes through this one index. It is reached by
// setting the account and the running number in the record first.
constexpr WORD kKey = k::PersKommKey;
constexpr int kOkCancelQuestion = 561;
constexpr int kAnswerOk = 1;

// Compares only what a user can edit. The running number is left out because callers have already
// paired the rows by it, and the changed mark because it never reaches the table.
bool sameContent(const CommRow& a, const CommRow& b)
{
    return a.label == b.label && a.number == b.number && a.contact == b.contact && a.kind == b.kind;
}

constexpr CommRowFields kTableFields{k::PersKommLfdNr, k::PersKommName, k::PersKommNr, k::PersKommAnsprech,
                                    k::PersKommTyp};

CommRow rowOf(const tagWUXRECORD* record) { return ReadCommRow(record, kTableFields); }

// The account is set here because WriteCommRow knows only the five row fields. Without it a new
// row would be stored under whatever account the record last held.
void setRow(tagWUXRECORD* record, const std::string& account, const CommRow& row)
{
    SetFieldValue(record, k::PersKommNummer, account.c_str());
    WriteCommRow(record, kTableFields, row);
}

// The stored row (account, running number) loaded into the record.
bool findRow(tagWUXRECORD* record, const std::string& account, LONG runningNumber)
{
    SetFieldValue(record, k::PersKommNummer, account.c_str());
    SetFieldValue(record, k::PersKommLfdNr, &runningNumber);
    return dbFind(record, kKey);
}

// The stored rows of the account in running-number order.
std::vector<CommRow> storedRows(tagWUXRECORD* record, const std::string& account)
{
    // Running number 0 starts the search at or before the account's first row. With rows 1 and 3
    // stored, the walk returns 1, then 3, and stops at the first row of the next account. An
    // account without rows gives an empty list.
    std::vector<CommRow> rows;
    const LONG zero = 0;
    SetFieldValue(record, k::PersKommNummer, account.c_str());
    SetFieldValue(record, k::PersKommLfdNr, &zero);
    if (!dbFindGreaterEq(record, kKey)) return rows;
    do {
        if (TextField(record, k::PersKommNummer) != account) break;
        rows.push_back(rowOf(record));
    } while (dbGetNext(record, kKey));
    return rows;
}

// Whether every row read (from index 2 on) is still stored unchanged.
bool unchangedSinceRead(tagWUXRECORD* record, const CommBlock& block)
{
    // Starts behind the two fixed rows, which have no table row to compare with. A row that has
    // since been deleted counts as changed, just like one with other content.
    for (std::size_t i = kFixedRows; i < block.read.size(); ++i) {
        const CommRow& read = block.read[i];
        if (!findRow(record, block.account, read.runningNumber) || !sameContent(rowOf(record), read)) return false;
    }
    return true;
}

bool holdsRunningNumber(const std::vector<CommRow>& rows, LONG runningNumber)
{
    for (std::size_t i = kFixedRows; i < rows.size(); ++i)
        if (rows[i].runningNumber == runningNumber) return true;
    return false;
}

// Stores new rows, updates changed ones and deletes the rows read that the
// block no longer holds.
bool writeRows(tagWUXRECORD* record, const CommBlock& block)
{
    // With rows 1, 2 and 3 read and 1, 3 and a new one left in the block, the new row is stored, 3
    // is updated if marked, and 2 is deleted. Any false return leaves earlier steps done, so the
    // caller must abort its transaction.
    for (std::size_t i = kFixedRows; i < block.rows.size(); ++i) {
        const CommRow& row = block.rows[i];
        // Depends on MarkChangedRows having run after the last edit. A stored row edited without
        // that mark is skipped here.
        if (row.runningNumber != 0 && !row.changed) continue;
        setRow(record, block.account, row);
        const bool ok = row.runningNumber == 0 ? dbStore(record, kKey)
                                               : dbKeyFind(record, kKey) && dbUpdate(record, kKey);
        if (!ok) return false;
    }
    for (std::size_t i = kFixedRows; i < block.read.size(); ++i) {
        const LONG gone = block.read[i].runningNumber;
        if (holdsRunningNumber(block.rows, gone)) continue;
        if (!findRow(record, block.account, gone) || !dbDeleteCurr(record, kKey)) return false;
    }
    return true;
}

bool tel(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '*' || c == '#'; }

// Takes an unsigned char so that UTF-8 bytes from 0x80 up fall outside the ranges and are encoded.
// "?", "&" and "%" are not in the list either, so an address cannot turn into extra mail header
// fields.
bool unreservedInMail(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           std::strchr("-._~!$'*+=@", c) != nullptr;
}

}  // namespace

// The changed mark stays false, since no field carries it. Rows read from the grid therefore need
// MarkChangedRows afterwards.
CommRow ReadCommRow(const tagWUXRECORD* record, const CommRowFields& fields)
{
    CommRow row;
    row.runningNumber = ktutils::LongField(record, fields.runningNumber);
    row.label = TextField(record, fields.label);
    row.number = TextField(record, fields.number);
    row.contact = TextField(record, fields.contact);
    row.kind = ktutils::LongField(record, fields.kind);
    return row;
}

void WriteCommRow(tagWUXRECORD* record, const CommRowFields& fields, const CommRow& row)
{
    SetFieldValue(record, fields.runningNumber, &row.runningNumber);
    SetFieldValue(record, fields.label, row.label.c_str());
    SetFieldValue(record, fields.number, row.number.c_str());
    SetFieldValue(record, fields.contact, row.contact.c_str());
    SetFieldValue(record, fields.kind, &row.kind);
}

// Tells a block by its tag, so the pointer must be null or point to readable memory. An
// uninitialised pointer must not be passed.
bool IsCommBlock(const CommBlock* block) { return block && std::strcmp(block->tag, "PKTAG") == 0; }

// Compares the edited rows with the copy taken at read time, paired by running number and not by
// position, so deleting or appending rows does not mark the others. The fixed rows stay unmarked
// because they are stored with the account.
void MarkChangedRows(CommBlock& block)
{
    for (std::size_t i = 0; i < block.rows.size(); ++i) {
        CommRow& row = block.rows[i];
        row.changed = false;
        if (i < kFixedRows) continue;
        // Starts as changed, so a new row with number 0, or one whose number was never read, keeps
        // the mark. Only a partner with equal content clears it.
        row.changed = true;
        for (std::size_t j = kFixedRows; j < block.read.size(); ++j)
            if (row.runningNumber != 0 && block.read[j].runningNumber == row.runningNumber)
                row.changed = !sameContent(row, block.read[j]);
    }
}

// Visual separators of a phone number ("0221 / 12-34") are dropped; any
// other character makes the number unusable rather than part of the link.
std::string CommRowLink(const CommRow& row)
{
    // "0221 / 12-34" becomes "tel:02211234", while "0221 ext 5" yields an empty link at the "e". A
    // number made of separators alone is empty too.
    if (row.kind == kCommVoice) {
        std::string digits;
        for (char c : row.number) {
            if (tel(c)) digits += c;
            else if (!std::strchr(" -./()", c)) return {};
        }
        return digits.empty() ? std::string() : "tel:" + digits;
    }
    if (row.kind == kCommMail || row.kind == kCommMailPrint) {
        if (row.number.find('@') == std::string::npos) return {};
        std::string link = "mailto:";
        for (unsigned char c : row.number) {
            if (unreservedInMail(c)) {
                link += static_cast<char>(c);
            } else {
                // Holds "%", two hex digits and the terminator, which is enough for any single
                // byte.
                char hex[4];
                std::snprintf(hex, sizeof hex, "%%%02X", c);
                link += hex;
            }
        }
        return link;
    }
    return {};
}

}  // namespace ktmain2

using namespace ktmain2;

// The caller owns the block and frees it with PersKommExit, even after a failed read, because the
// block may already have been created by then.
LONG PersKommRead(HWND mainWindow, CommBlock** block, const char* account, const MainNumbers& main)
{
    if (!block || !account) return 0;
    // *block must be null or a valid block on entry, as its tag is read to decide whether it can
    // be reused.
    if (!IsCommBlock(*block)) *block = new CommBlock;
    CommBlock& b = **block;
    // When PersKommWrite reads again, account points into this very string, so the lines below
    // work with b.account.
    b.account = account;
    b.read.clear();
    b.rows.clear();
    qvx::RecordPtr record(dbCreateOpenRecord(mainWindow, nullptr, "*sperskom", ktutils::kOpenRead));
    if (!record) return 0;
    // The order is fixed: phone at index 0, fax at index 1. PersKommWrite and the getters and
    // setters find them by index alone.
    b.read.push_back({0, Text(m::sKommTelefon), main.phone, main.contact, kCommVoice, false});
    b.read.push_back({0, Text(m::sKommFax), main.fax, main.faxContact, kCommFax, false});
    for (CommRow& row : storedRows(record.get(), b.account)) b.read.push_back(std::move(row));
    b.rows = b.read;
    return 1;
}

LONG PersKommWrite(HWND mainWindow, CommBlock* block, MainNumbers* main)
{
    if (!IsCommBlock(block) || block->account.empty() || block->rows.size() < kFixedRows) return 0;
    qvx::RecordPtr record(dbCreateOpenRecord(mainWindow, nullptr, "*sperskom", ktutils::kOpenReadWrite));
    if (!record) return 0;
    // The question appears only when a row differs. OK goes on and writes the user's version; any
    // other answer drops the edits of the further rows.
    if (!unchangedSinceRead(record.get(), *block) &&
        DLLMsgBox(Instance(), kOkCancelQuestion, mainWindow, m::sKommKonflikt) != kAnswerOk) {
        record.reset();
        // Copied out first because PersKommRead clears the rows. The user's phone and fax entries
        // thus survive the new read.
        const MainNumbers fixed{block->rows[0].number, block->rows[0].contact, block->rows[1].number,
                                block->rows[1].contact};
        // The block is valid here, so it is reused and the caller's pointer still holds
        // afterwards.
        PersKommRead(mainWindow, &block, block->account.c_str(), fixed);
        return 0;
    }
    // PromptPersKomm calls this inside a transaction of its own, so this one is then nested in it.
    if (!dbBeginTrans(mainWindow)) return 0;
    if (!writeRows(record.get(), *block)) {
        dbAbortTrans(mainWindow);
        return 0;
    }
    if (!dbEndTrans(mainWindow)) return 0;
    // Filled only after the transaction has ended well, so a failed write leaves the caller's
    // numbers as they were.
    if (main) *main = {block->rows[0].number, block->rows[0].contact, block->rows[1].number, block->rows[1].contact};
    return 1;
}

// All rows go in one transaction: an account is never left with half of
// its rows.
LONG PersKommDelete(HWND mainWindow, const char* account)
{
    if (!account || !*account) return 0;
    qvx::RecordPtr record(dbCreateOpenRecord(mainWindow, nullptr, "*sperskom", ktutils::kOpenReadWrite));
    if (!record) return 1;
    // The rows are collected before the first delete, since searching and deleting with the same
    // record would disturb the position from which dbGetNext continues.
    const std::vector<CommRow> rows = storedRows(record.get(), account);
    if (rows.empty()) return 1;
    if (!dbBeginTrans(mainWindow)) return 0;
    for (const CommRow& row : rows) {
        if (!findRow(record.get(), account, row.runningNumber) || !dbDeleteCurr(record.get(), kKey)) {
            dbAbortTrans(mainWindow);
            return 0;
        }
    }
    return dbEndTrans(mainWindow) ? 1 : 0;
}

// The caller's pointer is invalid afterwards and must not be passed again. Null is accepted and
// answers 0.
LONG PersKommExit(CommBlock* block)
{
    if (!IsCommBlock(block)) return 0;
    delete block;
    return 1;
}

// Changes only the number held in the block. The next PersKommWrite looks up the rows read under
// this new number, so the stored rows must carry it by then, or the conflict question appears.
LONG PersKommUpdatePersKtoNr(CommBlock* block, const char* account)
{
    if (!IsCommBlock(block) || !account) return 0;
    block->account = account;
    return 1;
}

LONG PersKommSetAnsprech(CommBlock* block, const char* contact)
{
    if (!IsCommBlock(block) || block->rows.empty() || !contact) return 0;
    block->rows[0].contact = contact;
    return 1;
}

LONG PersKommGetAnsprech(const CommBlock* block, std::string* contact)
{
    if (contact) contact->clear();
    if (!IsCommBlock(block) || block->rows.empty() || !contact) return 0;
    *contact = block->rows[0].contact;
    return 1;
}

LONG PersKommSetPhoneFax(CommBlock* block, const char* phone, const char* fax)
{
    if (!IsCommBlock(block) || block->rows.empty()) return 0;
    // The phone is set before the fax row is checked, so it stays changed even when a missing fax
    // row makes the answer 0.
    if (phone) block->rows[0].number = phone;
    if (!fax) return 1;
    if (block->rows.size() < kFixedRows) return 0;
    block->rows[1].number = fax;
    return 1;
}

LONG PersKommGetPhoneFax(const CommBlock* block, std::string* phone, std::string* fax)
{
    // Cleared before any check, so a caller that ignores the answer never sees old texts.
    if (phone) phone->clear();
    if (fax) fax->clear();
    if (!IsCommBlock(block) || block->rows.empty()) return 0;
    if (phone) *phone = block->rows[0].number;
    if (fax && block->rows.size() >= kFixedRows) *fax = block->rows[1].number;
    return 1;
}
