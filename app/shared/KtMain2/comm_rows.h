#pragma once
// Communication rows of a person account: the main phone and fax kept in the
// account itself (rows 0 and 1) and any number of further rows (phones, fax
// numbers, e-mail addresses, data and EDI connections) in the company table
// *sperskom, held together in one row block while an account is edited.
//
// A block is read from the table, edited (grid of the dialog PersKomm or the
// account's communication page) and written back in one transaction; the
// write first checks that no other participant changed the rows it read.
#include <string>
#include <vector>

#include "win/types.h"

struct tagWUXRECORD;

namespace ktmain2 {

enum CommKind : LONG { kCommVoice = 0, kCommFax = 1, kCommMail = 2, kCommData = 3, kCommEdi = 4, kCommMailPrint = 5 };

struct CommRow {
    LONG runningNumber = 0;  // 0: not stored yet (and the two fixed rows)
    std::string label;
    std::string number;  // number or address
    std::string contact;
    LONG kind = kCommVoice;
    bool changed = false;
};

// The account's own phone and fax with their contact persons.
struct MainNumbers {
    std::string phone, contact, fax, faxContact;
};

struct CommBlock {
    char tag[7] = "PKTAG";
    std::string account;
    std::vector<CommRow> read;  // as read from the table
    std::vector<CommRow> rows;  // as edited
};

inline constexpr int kFixedRows = 2;

// The field ids under which a record (a table row, a grid row) holds a row.
struct CommRowFields {
    WORD runningNumber, label, number, contact, kind;
};
CommRow ReadCommRow(const tagWUXRECORD* record, const CommRowFields& fields);
void WriteCommRow(tagWUXRECORD* record, const CommRowFields& fields, const CommRow& row);

bool IsCommBlock(const CommBlock* block);
// Marks the rows from index 2 on that are new or differ from the row read
// with the same running number.
void MarkChangedRows(CommBlock& block);
// The link that dialling or mailing a row opens: "tel:" with the number's
// digits (RFC 3966), "mailto:" with the percent-encoded address (RFC 6068);
// empty for every other kind or an unusable number.
std::string CommRowLink(const CommRow& row);

}  // namespace ktmain2

// Reads the rows of the account into *block (reused when it is a block,
// else a new one); nonzero on success. A failed read leaves no rows.
LONG PersKommRead(HWND mainWindow, ktmain2::CommBlock** block, const char* account, const ktmain2::MainNumbers& main);
// Writes the rows from index 2 on in one transaction; on success rows 0 and
// 1 go into *main, which the caller stores with the account. 0 when the
// write failed or the user kept another participant's changes (the block
// is then read again).
LONG PersKommWrite(HWND mainWindow, ktmain2::CommBlock* block, ktmain2::MainNumbers* main);
// Deletes every row of the account in one transaction; 0 for an empty
// account number or a failed delete.
LONG PersKommDelete(HWND mainWindow, const char* account);
LONG PersKommExit(ktmain2::CommBlock* block);
LONG PersKommUpdatePersKtoNr(ktmain2::CommBlock* block, const char* account);
// Contact person of row 0; the getter gives an empty text and 0 without rows.
LONG PersKommSetAnsprech(ktmain2::CommBlock* block, const char* contact);
LONG PersKommGetAnsprech(const ktmain2::CommBlock* block, std::string* contact);
// Numbers of rows 0 and 1; a null argument is skipped. Setting a fax into a
// block without the fax row answers 0; reading it then gives an empty text.
LONG PersKommSetPhoneFax(ktmain2::CommBlock* block, const char* phone, const char* fax);
LONG PersKommGetPhoneFax(const ktmain2::CommBlock* block, std::string* phone, std::string* fax);
// Fills the communication grid of a dialog or page from the block: the dial
// button off, the delete button on only beside further rows.
LONG InitKommTable(HWND mainWindow, HWND dialog, ktmain2::CommBlock* block, WORD dialButton, WORD deleteButton);
// The grid back into the block, with the changed marks of its rows.
LONG AddEntries(HWND mainWindow, HWND dialog, ktmain2::CommBlock* block);
// Runs the dialog PersKomm on the block: its end code (1 "Speichern").
LONG PromptPersKommEx(HWND mainWindow, ktmain2::CommBlock* block);
// Reads, shows and writes the rows of one account with the account's own
// phone and fax; 1 only when the rows and the account were stored.
LONG PromptPersKomm(HWND mainWindow, const char* account);
// Dials or mails the current grid row of the dialog; 0 without a row.
LONG DoDial(HWND mainWindow, HWND dialog, const char* account);
