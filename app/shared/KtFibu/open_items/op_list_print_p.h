#pragma once
// The open-item list's classes: one list class owns the run (the print job,
// the walk over the rows of a section, the totals) and asks its variants
// whether an account and an item are listed and how an item prints.
#include <array>
#include <string>

#include "KtFibu/open_items/op_list_print.h"
#include "forms/form.h"
#include "utils/currency.h"
#include "wux/record_ptr.h"

namespace ktfibu::oplist {

// Blocks of the form "OP-Liste".
enum Block : int {
    kKopfListe = 1,
    kKopfAnalyse = 2,
    kKopfBewegungen = 3,
    kKopfKreditlimit = 4,
    kKonto = 5,
    kKontoMitLimit = 6,
    kPosten = 7,
    kZession = 8,
    kBewegung = 9,
    kBewegungSumme = 10,
    kKontoSumme = 11,
    kAnalysePosten = 12,
    kAnalyseSumme = 13,
    kSeitenFuss = 14,
    kEndFuss = 15,
    kAnalyseSeitenFuss = 16,
    kAnalyseEndFuss = 17,
};

// Fields the form asks the list for: the currency codes of an item line and
// of a movement line, and the cession text.
enum FormField : int { kFeldZession = 105, kFeldWaehrung = 123, kFeldBewegungWaehrung = 124 };

// Sections of the list.
enum Section : int { kKunden = 1, kLieferanten = 2 };

// The accumulators: invoice, paid, rest, and a fourth the analysis uses
// (which takes all four as its buckets).
using Sums = std::array<Currency, 4>;

class OpList {
public:
    explicit OpList(const OpListSelection& selection);
    virtual ~OpList();
    OpList(const OpList&) = delete;
    OpList& operator=(const OpList&) = delete;

    // Prepares the run; false when the ledger tables or a record are not
    // there (after Close when the tables were).
    virtual bool Init(HWND mainWindow);
    // Ends the job (prints it) or reports that nothing was found.
    virtual void Close();
    // The rows of one section; false when the run stopped (print job not
    // opened).
    bool PrintSektion(int section, const std::string& from, const std::string& to, LONG groupFrom, LONG groupTo);

    bool cancelled() const { return cancelled_; }
    bool headerPrinted() const { return headerPrinted_; }

protected:
    virtual bool PruefeKonto() { return true; }
    virtual bool PruefeOP();
    virtual bool PrintPosition();
    virtual bool PrintKontoSumme();
    virtual bool PrintKopf(int section);
    // The title; binds the kind's page header block.
    virtual std::string GetTitel() = 0;
    // The key-date list lists settled items too and starts every row with
    // cleared amounts.
    virtual bool listsSettled() const { return false; }
    virtual void startRow() {}

    bool OpenFormular();
    void PrintKonto(int block);
    // The item line (and its cession line) with the amounts given, added to
    // the account's sums; age counts from `from`.
    void printItemLine(const Currency& rechnung, const Currency& rest, const Currency& rechnungBeleg,
                       const Currency& restBeleg, const tagKDATE& from);
    // Binds the page footer and the last footer of a section.
    virtual void bindFooters();

    // Opens the movements of the current row's item on the record, in their
    // order; nonzero at the first one.
    BOOL openItemMovements(tagWUXRECORD* record) const;
    tagWUXRECORD* row() const { return query_.get(); }
    std::string rowText(WORD id) const;
    LONG rowLong(WORD id) const;
    Currency rowMoney(WORD id) const;
    tagKDATE rowDate(WORD id) const;
    static void setMoney(tagWUXRECORD* record, WORD id, const Currency& value);
    qvx::RecordPtr newRecord(int number) const;

    static int OnFormEvent(unsigned long event, tagFORMEVENTPARAMS* params, void* user);

    HWND mainWindow_ = nullptr;
    HFORM form_ = nullptr;
    bool cancelled_ = false, jobOpened_ = false, headerPrinted_ = false;
    OpListSelection selection_;
    LONG ledgerCurrency_ = 0;
    qvx::RecordPtr query_, line_, total_, subtotal_;
    std::string account_;
    int accountBlock_ = kKonto;
    Sums accountSums_{}, sectionSums_{};
};

class OpListStandard : public OpList {
public:
    using OpList::OpList;

protected:
    std::string GetTitel() override;
};

class OpListBewegungen : public OpList {
public:
    using OpList::OpList;
    bool Init(HWND mainWindow) override;
    void Close() override;

protected:
    bool PrintPosition() override;
    std::string GetTitel() override;

private:
    qvx::RecordPtr movement_, movementLine_;
};

class OpListAnalyse : public OpList {
public:
    using OpList::OpList;
    bool Init(HWND mainWindow) override;
    void Close() override;

protected:
    bool PruefeOP() override;
    bool PrintPosition() override;
    bool PrintKontoSumme() override;
    bool PrintKopf(int section) override;
    std::string GetTitel() override;
    void bindFooters() override;

private:
    // The item and account lines, and the page header with the bucket
    // headings (a record of its own, so that the headings stay for every
    // page).
    qvx::RecordPtr analysis_, heading_;
    int bucket_ = -1;
};

class OpListKreditlimit : public OpList {
public:
    explicit OpListKreditlimit(const OpListSelection& selection) : OpList(selection) { accountBlock_ = kKontoMitLimit; }

protected:
    bool PruefeKonto() override;
    std::string GetTitel() override;

private:
    // The last account tested and its answer, so that its further rows are
    // not summed again.
    std::string tested_;
    bool testedAnswer_ = false;
};

class OpListStichtag : public OpList {
public:
    using OpList::OpList;
    bool Init(HWND mainWindow) override;
    void Close() override;

protected:
    bool PruefeOP() override;
    bool PrintPosition() override;
    std::string GetTitel() override;
    bool listsSettled() const override { return true; }
    void startRow() override;

private:
    // The voucher date of a posting; the null date when it is missing.
    tagKDATE belegDatum(DWORD buchungsNr) const;

    tagKDATE keyDate_{};
    PERIODE keyPeriod_ = 0;
    qvx::RecordPtr movement_, posting_;
    // Invoice, paid and rest at the key date in the ledger currency and in
    // the item's currency.
    Currency invoice_, paid_, rest_, invoiceItem_, paidItem_, restItem_;
};

}  // namespace ktfibu::oplist
