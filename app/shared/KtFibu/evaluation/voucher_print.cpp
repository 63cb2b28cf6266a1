/*
 * Prints one posting as a voucher: FibuBelegDruck creates a VoucherPrint for the call, and its
 * run() does the work. The header goes out first, then the posting lines, then the open-item
 * movements, the last two read by queries that share one key. A single print record is bound to
 * all bands and blocks, so each step writes its fields there and then prints its block. Fields
 * that a step does not write keep their earlier content, which makes the order of the steps part
 * of the result.
 */
#include "KtFibu/evaluation/voucher_print.h"

#include <string>

#include "KtFibu/evaluation/evaluation_common.h"
#include "KtFibu/evaluation/print_support_p.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/account_display.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {
namespace {

using detail::MoneyOf;
using detail::ValueOf;
using print::CurrencyCode;

constexpr char kVoucherForm[] = "Buchungsbeleg";
constexpr int kVoucherRecord = 5064;
// The numbers must match the blocks of the form. The first posting line goes to block 3, the
// following ones to block 4.
enum {
    kVoucherErstKopf = 1,
    kVoucherKopf = 2,
    kVoucherErsteZeile = 3,
    kVoucherZeile = 4,
    kVoucherOpKopf = 5,
    kVoucherBewegung = 6,
    kVoucherFuss = 7,
    kVoucherEndFuss = 8
};

// Copies the amount as stored, without conversion or rounding, so both ids must belong to money
// fields.
void CopyMoney(tagWUXRECORD* to, WORD toId, const tagWUXRECORD* from, WORD fromId)
{
    const tagCY value = ValueOf<tagCY>(from, fromId);
    SetFieldValue(to, toId, &value);
}

// The text of an open-item movement's kind; empty for other kinds.
std::string MovementKindText(LONG kind)
{
    // Kinds 1 and 6 share a text, as do 3 and 7. A movement of another kind still prints, only
    // without this text.
    switch (kind) {
    case 1:
    case 6: return Text(f::sBelegOpRechnungseingang);
    case 2: return Text(f::sBelegOpZahlungsausgang);
    case 3:
    case 7: return Text(f::sBelegOpRechnungsausgang);
    case 4: return Text(f::sBelegOpZahlungseingang);
    case 5: return Text(f::sBelegOpSkonto);
    default: return "";
    }
}

// The name of a general account; false when it is none.
bool GeneralAccountName(tagWUXRECORD* accounts, const std::string& konto, std::string* name)
{
    // The record serves as search key and result: the number is written into it, then dbFind looks
    // it up. On a miss the caller's name stays untouched.
    SetFieldValue(accounts, k::SachKtoNummer, konto.c_str());
    if (!dbFind(accounts, k::SachKtoNummer)) return false;
    *name = qvx::TextField(accounts, k::SachKtoBezeichnung);
    return true;
}

class VoucherPrint {
public:
    // The posting record stays the caller's; it is only read here and must stay on the posting
    // until run() returns.
    VoucherPrint(HWND mainWindow, tagWUXRECORD* posting) : main_(mainWindow), posting_(posting) {}
    ~VoucherPrint()
    {
        // Runs before the members are released, so the form job ends while its bound record still
        // exists.
        if (form_) FormExit(form_);
    }
    // A copy would end the same form job a second time.
    VoucherPrint(const VoucherPrint&) = delete;
    VoucherPrint& operator=(const VoucherPrint&) = delete;

    void run()
    {
        // The records were already created by the member initialisers; if one is missing, the
        // print ends before a form job exists.
        if (!lines_ || !persons_ || !accounts_ || !movements_ || !print_) return;
        form_ = FormInit(main_, Text(f::sBelegDruckAuftrag).c_str());
        if (!form_ || !FormOpen(form_, kFormLibrary, kVoucherForm, kShowPrintDialog)) return;
        // One record serves all blocks, so binding it once is enough for the whole print.
        for (auto [band, block] : {std::pair{SETFIRSTHEADER, kVoucherErstKopf},
                                   {SETHEADER, kVoucherKopf},
                                   {SETFOOTER, kVoucherFuss},
                                   {SETLASTFOOTER, kVoucherEndFuss},
                                   {SETBLOCK, kVoucherErsteZeile},
                                   {SETBLOCK, kVoucherZeile},
                                   {SETBLOCK, kVoucherOpKopf},
                                   {SETBLOCK, kVoucherBewegung}})
            FormSetRecord(form_, band, block, print_.get());
        fillHeader();
        FormSetSysFields(main_, form_, static_cast<const char*>(nullptr), qvx::LongField(posting_, f::BuchWaehrung), -1,
                         TRUE, -1);
        FormPrintHeader(form_);
        // Both queries take the period first and the posting number second; the order must match
        // their parameters.
        const std::vector<qvx::SqlValue> key{static_cast<LONG>(ValueOf<PERIODE>(posting_, f::BuchPeriode)),
                                             ValueOf<DWORD>(posting_, f::BuchBuchungsNr)};
        printLines(key);
        printMovements(key);
        FormPrintFooter(form_);
        FormClose(form_);
        FormPrint(form_);
    }

private:
    void fillHeader()
    {
        tagWUXRECORD* r = print_.get();
        ClearRecord(r);
        const DWORD nummer = ValueOf<DWORD>(posting_, f::BuchBuchungsNr);
        SetFieldValue(r, f::fbBuchBuchungsNr, &nummer);
        SetFieldValue(r, f::fbBuchBelegNr, qvx::TextField(posting_, f::BuchBelegNr).c_str());
        const tagKDATE datum = ValueOf<tagKDATE>(posting_, f::BuchBelegDatum);
        SetFieldValue(r, f::fbBuchBelegDatum, &datum);
        const LONG waehrung = qvx::LongField(posting_, f::BuchBelegWaehrung);
        SetFieldValue(r, f::fbBuchBelegWaehrung, &waehrung);
        SetFieldValue(r, f::fbBuchWaehrungCode, CurrencyCode(waehrung).c_str());
        const std::string konto = qvx::TextField(posting_, f::BuchKonto);
        SetFieldValue(r, f::fbBuchKonto, ktutils::AccountDisplayNumber(konto).c_str());
        // The search uses the account number as stored, not its display form. Person accounts are
        // tried first, then general accounts; an account found in neither prints without a name.
        SetFieldValue(persons_.get(), k::PersKtoNummer, konto.c_str());
        std::string name;
        if (dbFind(persons_.get(), k::PersKtoNummer))
            name = qvx::TextField(persons_.get(), k::PersKtoKurzbez);
        else
            GeneralAccountName(accounts_.get(), konto, &name);
        SetFieldValue(r, f::fbBuchKurzBez, name.c_str());
        const char stArt = qvx::CharField(posting_, f::BuchStArt);
        SetFieldValue(r, f::fbBuchStArt, &stArt);
        SetFieldValue(r, f::fbBuchBuchungsText, qvx::TextField(posting_, f::BuchBuchungsText).c_str());
        const std::string memo = qvx::TextField(posting_, f::BuchBuchungsMemo);
        // This field is given the address of a text pointer instead of the text, so memo is a
        // named variable that stays alive during the call.
        const char* memoText = memo.c_str();
        SetFieldValue(r, f::fbBuchVermerk, &memoText);
    }

    void printLines(const std::vector<qvx::SqlValue>& key)
    {
        // If the query cannot be opened, the lines are left out, while movements and footer still
        // print.
        if (!dbOpenQuerySQL(lines_.get(), ktutils::kOpenRead, sql::kBelegZeilen, key)) return;
        tagWUXRECORD* r = print_.get();
        bool first = true;
        for (BOOL row = dbStepFirst(lines_.get()); row; row = dbStepNext(lines_.get())) {
            tagWUXRECORD* l = lines_.get();
            const std::string konto = qvx::TextField(l, f::BSubKonto);
            // A debit amount other than zero, even a negative one, makes a debit line; a line with
            // both amounts zero counts as credit.
            const bool debit = MoneyOf(l, f::BSubSollBetrag) != Currency();
            SetFieldValue(r, f::fbBuchKonto, ktutils::AccountDisplayNumber(konto).c_str());
            // Both fields are written each time because the record is not cleared between lines;
            // otherwise the account of an earlier line would remain in the other column.
            SetFieldValue(r, f::fbBuchSollKonto, debit ? ktutils::AccountDisplayNumber(konto).c_str() : "");
            SetFieldValue(r, f::fbBuchHabenKonto, debit ? "" : ktutils::AccountDisplayNumber(konto).c_str());
            // A person account keeps the name of the line before.
            std::string name;
            // On the first line, the name that is kept is the one fillHeader wrote.
            if (GeneralAccountName(accounts_.get(), konto, &name)) SetFieldValue(r, f::fbBuchKurzBez, name.c_str());
            SetFieldValue(r, f::fbBuchGegenKonto, ktutils::AccountDisplayNumber(qvx::TextField(l, f::BSubGegenKonto)).c_str());
            CopyMoney(r, f::fbBuchSoll, l, f::BSubSollBetrag);
            CopyMoney(r, f::fbBuchHaben, l, f::BSubHabenBetrag);
            CopyMoney(r, f::fbBuchBelegSoll, l, f::BSubBelegSoll);
            CopyMoney(r, f::fbBuchBelegHaben, l, f::BSubBelegHaben);
            CopyMoney(r, f::fbBuchStBetrag, l, f::BSubStBetrag);
            CopyMoney(r, f::fbBuchBelegStBetrag, l, f::BSubBelegSteuer);
            const LONG key = qvx::LongField(l, f::BSubStSchl);
            SetFieldValue(r, f::fbBuchStSchl, &key);
            const DWORD flag = ValueOf<DWORD>(l, f::BSubFlag);
            SetFieldValue(r, f::fbBuchArt, &flag);
            SetFieldValue(r, f::fbBuchArtText, print::OriginText(flag).c_str());
            FormPrintBlock(form_, first ? kVoucherErsteZeile : kVoucherZeile);
            first = false;
        }
    }

    void printMovements(const std::vector<qvx::SqlValue>& key)
    {
        if (!dbOpenQuerySQL(movements_.get(), ktutils::kOpenRead, sql::kBelegOpBewegungen, key)) return;
        tagWUXRECORD* r = print_.get();
        bool first = true;
        for (BOOL row = dbStepFirst(movements_.get()); row; row = dbStepNext(movements_.get())) {
            tagWUXRECORD* m = movements_.get();
            // Printed with the first movement only, so a posting without movements gets no heading
            // either.
            if (first) FormPrintBlock(form_, kVoucherOpKopf);
            first = false;
            SetFieldValue(r, f::fbBuchOpKonto, ktutils::AccountDisplayNumber(qvx::TextField(m, f::OpSubKonto)).c_str());
            SetFieldValue(r, f::fbBuchOpNummer, qvx::TextField(m, f::OpSubNummer).c_str());
            SetFieldValue(r, f::fbBuchOpArtText, MovementKindText(qvx::LongField(m, f::OpSubOpArt)).c_str());
            CopyMoney(r, f::fbBuchOpBetrag, m, f::OpSubBetrag);
            CopyMoney(r, f::fbBuchOpSkonto, m, f::OpSubSkontoBetrag);
            SetFieldValue(r, f::fbBuchOpWaehrungCode, CurrencyCode(qvx::LongField(m, f::OpSubWaehrung)).c_str());
            FormPrintBlock(form_, kVoucherBewegung);
        }
    }

    // main_ must stay declared before the records: members are initialised in declaration order,
    // and the record initialisers use it.
    HWND main_;
    tagWUXRECORD* posting_;
    qvx::RecordPtr lines_ = detail::OpenForReading(main_, "$bBuchSub");
    qvx::RecordPtr movements_ = detail::OpenForReading(main_, "$bOpoSub");
    qvx::RecordPtr persons_{dbCreateOpenRecord(main_, nullptr, "*sPersKto", ktutils::kOpenRead)};
    qvx::RecordPtr accounts_{dbCreateOpenRecord(main_, nullptr, "*sSachKto", ktutils::kOpenRead)};
    qvx::RecordPtr print_{CreateRecord(main_, Instance(), kVoucherRecord)};
    HFORM form_ = nullptr;
};

}  // namespace
}  // namespace ktfibu

void FibuBelegDruck(HWND mainWindow, tagWUXRECORD* posting)
{
    if (!posting) return;
    // The temporary lives until the end of this statement, so form job and records are released
    // before the function returns.
    ktfibu::VoucherPrint(mainWindow, posting).run();
}
