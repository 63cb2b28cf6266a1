#pragma once
// Standard posting texts ($sBuchTxt: numbered texts the posting masks, the
// cash book and the business transactions insert) and tax proposals
// ($sStVor: the tax key proposed for a tax group of a customer or supplier
// and a tax designation of a general-ledger account or an article, so that
// one account is taxed differently for domestic, foreign or EU partners).
//
// All functions take the main window first and answer 1 (found, done) or 0;
// a table that cannot be opened answers 0. A missing proposal row means
// that the designation itself is the tax key.
#include <string>
#include <vector>

#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

// The kinds of proposal tables.
enum ProposalTable : LONG {
    kProposalCustomerAccount = 1,
    kProposalSupplierAccount = 2,
    kProposalCustomerArticle = 3,
    kProposalSupplierArticle = 4,
};

// What one proposal table draws on: the key-description kinds of its
// groups, designations and proposals, and its caption. A kind other than
// 1, 2 and 4 is the customer/article table.
struct ProposalKinds {
    LONG table;
    LONG groups;
    LONG designations;
    LONG proposals;
    UINT caption;
};
ProposalKinds ProposalKindsOf(LONG type);

// One row of a proposal table.
struct TaxProposal {
    LONG designation = 0;
    LONG proposal = 0;
};

// The rows of one group: every designation of the table's kind in number
// order with its stored proposal, or the designation itself.
std::vector<TaxProposal> LoadProposals(HWND mainWindow, LONG type, LONG group);
// The key proposed for the designation in the group: the stored proposal,
// else the designation itself, as the proposal table shows it.
LONG ProposedTaxKey(HWND mainWindow, LONG type, LONG group, LONG designation);
// Stores the rows of one group in one transaction, updating stored rows;
// false (nothing changed) when a store fails.
bool StoreProposals(HWND mainWindow, LONG type, LONG group, const std::vector<TaxProposal>& rows);

// Where the text browse list searches: by number when the text starts with
// a nonzero number, else by text.
bool SearchesByNumber(const std::string& text);

}  // namespace ktfibu

// The browse list of the standard texts. With a text or a number output the
// chosen text goes into *text and its number into *number. withChoice:
// offer choosing (and copying). With the typed text, the list starts at its
// number, or at the text. The list's result.
LONG BrowseBuchTxt(HWND mainWindow, std::string* text, LONG* number, BOOL withChoice);
// The text of number `number`.
LONG GetBuchTxt(HWND mainWindow, LONG number, std::string* text);
// Prints the list of the standard texts (the browse's record or an own).
LONG BuchTxtList(HWND mainWindow, tagWUXRECORD* record);
// The proposal of (type, group, designation).
LONG GetStVorschlag(HWND mainWindow, LONG group, LONG designation, LONG type, LONG* proposal);
// The same on a record of OpenStVorschlagDATEV; *proposal is 0 first.
LONG GetStVorschlagDATEV(HWND mainWindow, tagWUXRECORD* record, LONG group, LONG designation, LONG type,
                         LONG* proposal);
// Opens $sStVor read-only into *record (the caller closes and destroys it);
// whether it could be opened.
LONG OpenStVorschlagDATEV(HWND mainWindow, tagWUXRECORD** record);
// The proposal dialog of one table; the dialog's end code.
LONG PromptStVorschlag(HWND mainWindow, LONG type, BOOL readOnly);
