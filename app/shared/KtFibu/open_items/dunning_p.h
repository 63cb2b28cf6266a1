#pragma once
// The parts of a dunning run shared by its files (not for other modules):
// the run's choices and settings, one letter with its items, the print job
// of a letter and the payment form of a letter.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KtFibu/evaluation/evaluation_common.h"
#include "forms/form.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"
#include "wux/record_ptr.h"

namespace ktfibu::dunning {

// What the caller chose.
struct Request {
    HWND window = nullptr;
    bool final = false;  // a final run writes marks; an information run nothing
    bool letters = false;
    bool statements = false;
    std::string firstCustomer, lastCustomer;
    LONG firstGroup = 0, lastGroup = 0;
    tagKDATE printDate{}, keyDate{};
    bool feesAsItems = false;
    std::optional<tagKDATE> deadline;
};

// Read once at the start of a run.
struct Settings {
    std::string letterhead;  // text of the text block FKFibuMahnKopf
    std::string feeAccount;  // FKFibuMahnKto
    LONG highestLevel = 3;
    LONG companyCountry = 49;
    int ledgerCurrency = 0;
    // Payment forms of dunning letters.
    LONG paymentKind = 0;
    LONG houseBank = 0;
    std::string purposeHead, purposeLine;  // templates 1 and 2
    bool formInFooter = false;
};

// An unsettled item of the customer that takes part in dunning.
struct Item {
    std::string nummer, refNr, buchText;
    tagKDATE rgDatum{}, faellig{};
    Currency rest, brutto, waehrungRest;
    LONG waehrung = 0, mahnKz = 0;
    bool hasPosting = false;
};

// One letter: a dunning letter or an account statement of a customer.
struct Letter {
    std::string konto;
    bool dunning = true;
    LONG level = 0;
    LONG currency = 0;  // the customer's account currency
    Currency levelFee;
    bool percent = false;
    std::string levelName, text;  // text with its placeholders replaced
    std::vector<Item> items;
    std::vector<std::string> purposes;  // one payment-purpose line per item
    LONG number = 0;                    // letter number of a final dunning letter
    Currency total, fee;                // in the account currency
    tagKDATE firstInvoiceDate{};
    std::string firstNumber;
};

// The payment form of a letter, printed in the letter's last footer or as
// a job of its own after the letter.
class PaymentForm {
public:
    PaymentForm(const Request& request, const Settings& settings);
    ~PaymentForm();
    PaymentForm(const PaymentForm&) = delete;
    PaymentForm& operator=(const PaymentForm&) = delete;

    // A payment form goes with this letter.
    bool wanted(const Letter& letter) const;
    bool inFooter() const { return settings_.formInFooter; }
    // The payment-purpose line of one item (purpose template 2 expanded).
    std::string purposeLine(const Item& item, tagWUXRECORD* person) const;
    // Fills the payment-form fields of the record (6069 or 6071) for the
    // letter; false (after message 6479) when the house bank is missing.
    bool fill(tagWUXRECORD* record, const Letter& letter, tagWUXRECORD* person) const;
    // The form of its own: its job built for the letter; false when the form
    // cannot be opened or filled (nothing is printed then).
    bool prepare(const Letter& letter, tagWUXRECORD* person);
    // Prints the prepared job and releases it.
    bool print();

private:
    const Request& request_;
    const Settings& settings_;
    HFORM job_ = nullptr;
    qvx::RecordPtr record_;
    bool dialogShown_ = false;
};

// The print job of one letter on the form "Mahnung-Kontoauszug".
class LetterJob {
public:
    LetterJob(const Request& request, const Settings& settings, PaymentForm& payment, bool firstOfRun);
    ~LetterJob();
    LetterJob(const LetterJob&) = delete;
    LetterJob& operator=(const LetterJob&) = delete;

    // Opens the job (with the print dialog for the first letter of a run),
    // sets its delivery attributes and prints the head; false when the form
    // could not be opened or the dialog was cancelled.
    bool open(const Letter& letter, tagWUXRECORD* person);
    void printLine(const Item& item, const Currency& amount, Letter& letter);
    // The fee line and the last footer (with the payment form in it);
    // false when that payment form cannot be filled.
    bool printFoot(Letter& letter, tagWUXRECORD* person);
    // Hands the job to its output: true when it was printed (and, when the
    // user asked for it, confirmed).
    bool print(bool askAfterPrint);
    // Whether the user asked to confirm each print ("Preview" setting of the
    // form), read when the first letter's job opens.
    static bool AskAfterPrint(HWND window);

private:
    static int onEvent(unsigned long event, tagFORMEVENTPARAMS* p, void* user);
    int event(unsigned long event, tagFORMEVENTPARAMS* p);
    void setDeliveryAttributes(const Letter& letter, tagWUXRECORD* person);

    const Request& request_;
    const Settings& settings_;
    PaymentForm& payment_;
    bool first_;
    HFORM job_ = nullptr;
    qvx::RecordPtr head_, line_, totals_, fee_, footerForm_, countries_;
    LONG currency_ = 0;
    std::string letterText_;
};

// Converts an amount between currency indexes, rounded to cents.
Currency Converted(const Currency& amount, int from, int to);

}  // namespace ktfibu::dunning
