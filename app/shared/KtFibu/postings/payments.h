#pragma once
// The payment as the payment transactions hand it to the ledger: one
// CEinzelZahlung with its items (CZOP), the log writer of a payment run and
// the currency of a house bank. The payment postings (payment_postings.h)
// read them; the payment-transaction modules fill them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace ktfibu {

// One item of a payment: an open item of the person account, or (with a
// direct account) an amount posted straight to a general-ledger account.
struct CZOP {
    std::string konto;
    std::string direktKonto;  // empty for an open item
    std::string nummer;       // open-item number
    std::string refNr;
    std::string text;
    Currency brutto;  // in the payment's currency once added
    Currency steuer;
    Currency skonto;
    int waehrung = 0;  // currency index of the amounts
    int stSchl = 0;
    int ausgleich = 0;  // nonzero: the payment settles the item completely
    // The open item's remainder in its own currency, when the payment run
    // read it: what Convert checks the settlement against.
    std::optional<Currency> offen;
    int opWaehrung = 0;
    int gebucht = 0;    // written by the payment postings: the payment type
};

class CEinzelZahlung {
public:
    // Appends the item, converted into the payment's currency, and adds its
    // amount to the payment's amount and posting amount; false for null.
    bool AddOP(std::unique_ptr<CZOP> item);
    const std::vector<std::unique_ptr<CZOP>>& Items() const { return items_; }
    int CountDirect() const { return direct_; }
    int CountOpenItems() const { return static_cast<int>(items_.size()) - direct_; }
    // Empties items, amounts, the account and texts for the next use;
    // currency, voucher amount, direction, tax kind and side, period,
    // voucher number and posting numbers stay.
    void CleanEinzelZahlung();
    // Empties items and amounts only; account, texts and dates stay.
    void ClearItems();
    // Hands the items over to the caller and empties the list.
    std::vector<std::unique_ptr<CZOP>> TakeItems();
    void SetBetrag(const Currency& amount) { betrag_ = amount; }
    // Converts every amount into the currency and makes it the payment's;
    // the amount and currency before stay as the voucher amount. An item
    // whose payment and discount leave less than 0.02 of its remainder is
    // marked as settled (never unmarked).
    void Convert(int currency);
    // A repayment (money back to a customer, or from a supplier) negates the
    // gross amount and discount of every item.
    void BetragskorrekturRueckzahlung();
    const Currency* GetBetrag() const { return &betrag_; }
    Currency* GetBuchungsBetrag() { return &buchungsBetrag_; }
    // Posting number n (1 main posting, 2 cheque posting, 3 free); false for
    // any other n.
    bool SetBuchNr(DWORD number, int n);
    DWORD GetBuchNr(int n) const { return n >= 1 && n <= 3 ? buchNr_[n - 1] : 0; }

    std::string personKonto;  // "D..." customer, "K..." supplier
    std::string scheckNr;
    std::string belegNr;
    std::string buchText;
    std::string memo;
    int waehrung = 0;
    Currency belegBetrag;   // the amount before the last Convert
    int belegWaehrung = 0;  // its currency
    int richtung = 2;  // ledger direction: 1 incoming, 2 outgoing
    char stArt = '-';
    char stSeite = '-';
    std::optional<tagKDATE> belegDatum;
    PERIODE periode = 0;  // 0: none
    bool storno = false;  // the statement marks the line as a reversal

private:
    std::vector<std::unique_ptr<CZOP>> items_;
    int direct_ = 0;
    Currency betrag_;
    Currency buchungsBetrag_;
    DWORD buchNr_[3] = {};
};

// The log of a payment run: appends lines to the caller's text up to the
// level of the "Log-Level" setting.
class CLogWriter {
public:
    void Set(HWND window, std::string* log) { window_ = window, log_ = log; }
    // True when the text was appended: needs a window and a log, and a level
    // not above the log level (read once; a missing setting is written as 1).
    bool Write(const std::string& text, int level);

private:
    HWND window_ = nullptr;
    std::string* log_ = nullptr;
    int level_ = -1;
};

// The currency index of the house bank into *currency; false (unchanged)
// when the house bank does not exist.
bool HausbankGetWaehrung(HWND mainWindow, LONG number, int* currency);

}  // namespace ktfibu
