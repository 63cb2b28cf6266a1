#pragma once
// The open-item lists: a single-choice list of one account's items (or,
// with wildcards in the account text, of every matching account), a
// multi-choice list the assignment dialogs pick several items from, the
// movements of one item with the lines of each movement's posting, and from
// the item lists the commands "Bearbeiten" (the details dialog) and delete
// (the item with every posting that moved it, in one transaction).
//
// Account texts from the user reach SQL only as bound LIKE patterns or
// values. Settled items are listed when the caller asks for it or the
// ledger settings say so. The list functions answer 0 when a record or the
// list cannot be had; deletion and editing report their failures in a box.
#include <string>
#include <vector>

#include "KtMain2/account_lookup.h"
#include "db/value.h"
#include "win/types.h"

namespace ktfibu {

// The SQL condition of an item list with its bound values; empty when the
// list shows every item.
struct OpoListFilter {
    std::string condition;
    std::vector<qvx::SqlValue> params;
};
// The condition for the account text (empty: any account; with '*' or '?':
// a pattern), hiding settled items and down payments as asked.
OpoListFilter MakeOpoListFilter(const std::string& konto, bool hideSettled, bool hideDownPayments);

// Whether the text holds a wildcard ('*' or '?').
bool HasWildcards(const std::string& text);
// Whether the text is empty or only white space.
bool IsBlankText(const std::string& text);

// The suffix of the list's title for the account text: by kind letter for a
// one-letter text or a pattern, " - Konto <text>" for an account. personsText
// is the suffix for texts of no one kind (customers and suppliers, or only
// customers where order processing without purchasing is installed).
std::string OpoTitleSuffix(const std::string& konto, const std::string& personsText);

// The terms column: the key below 100, "man." for terms held with the item.
std::string OpoZkdColumnText(LONG zkd);

// The account field of the assignment dialogs before its look-up runs: a
// text starting with a digit or '*' gets the account-kind letter in front,
// a blank text becomes the letter and '*'; other texts stay.
std::string CompleteAccountText(const std::string& text, char kind);

// The postings behind an item, as its deletion needs them: every movement
// counted, each posting once, settling postings before the postings that
// created the item (a posting with payments cannot go first).
struct OpoPostingRef {
    DWORD buchungsNr = 0;
    PERIODE periode = 0;
};
struct OpoDeletionPlan {
    int movements = 0;
    std::vector<OpoPostingRef> postings;
};
bool ReadOpoDeletionPlan(HWND mainWindow, const char* konto, const char* nummer, OpoDeletionPlan* plan);
// Deletes the plan's postings (with all their lines and their effects on
// other items), then what is left of the item's movements and its head, in
// one transaction; false leaves everything as it was.
bool DeleteOpoWithPostings(HWND mainWindow, const char* konto, const char* nummer, const OpoDeletionPlan& plan);

}  // namespace ktfibu

// The account look-up of the assignment dialogs' account field: the field
// text is completed by CompleteAccountText with the object's default kind
// before the account look-up runs.
class COpoMiniBrowserKonto : public CMiniBrowserKonto {
public:
    int Do(HWND edit, int mode) override;
};

struct OpoBrowseList;
using HBROWSEOPO = OpoBrowseList*;

LONG BrowseOpo(HWND mainWindow, char* konto, char* nummer);
// konto (in/out, may be null; at least 10 bytes when it holds wildcards)
// and nummer (out, may be null; at least 21 bytes). Nonzero when the user
// took an item.
LONG BrowseOpoEx(HWND mainWindow, char* konto, BOOL showSettled, char* nummer, BOOL hideDownPayments);

// The multi-choice list: opened once, run, its selection read, closed.
LONG BrowseOpoOpenEx(HWND mainWindow, const char* konto, BOOL showSettled, HBROWSEOPO* handle, BOOL hideDownPayments);
LONG BrowseOpoDo(HBROWSEOPO handle, const char* startNummer);
LONG BrowseOpoGetSelCount(HBROWSEOPO handle, LONG unused);
// nummer: at least 21 bytes, konto: at least 10 bytes; null outputs skipped.
LONG BrowseOpoGetSel(HBROWSEOPO handle, LONG index, char* nummer);
LONG BrowseOpoGetSelEx(HBROWSEOPO handle, LONG index, char* konto, char* nummer);
LONG BrowseOpoClose(HBROWSEOPO handle);

// The movements of the item (every movement when konto is empty).
LONG BrowseOpoSub(HWND mainWindow, const char* konto, const char* nummer);

// The details dialog of the item in edit mode; 1 when the item was saved.
LONG EditOpo(HWND mainWindow, const char* konto, const char* nummer);
// The item with all its postings, after a question when it has movements;
// 1 when it was deleted.
LONG DeleteOpo(HWND mainWindow, const char* konto, const char* nummer);
