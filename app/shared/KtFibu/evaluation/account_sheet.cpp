// The account-sheet run: the accounts of each kind on their number, per
// account the balance row's carried totals, one query of its lines, and the
// sheet printed line by line with the running balance. A final print keeps
// what it would record in a SheetFinalRecord and writes it only after the
// user confirmed the pages (account_sheet_record.cpp).
#include "KtFibu/evaluation/account_sheet.h"

#include <string>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/evaluation/account_sheet_p.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/reversal.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/KtFibu.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {
namespace detail {

int SheetKindIndex(int kind) { return kind == kSheetSachkonten ? 0 : kind == kSheetKunden ? 1 : 2; }
char SheetKindLetter(int kind) { return "SDK"[SheetKindIndex(kind)]; }

}  // namespace detail

namespace {

using detail::MoneyOf;
using detail::ValueOf;

constexpr char kLibrary[] = "KtFibu";
constexpr char kForm[] = "Pers.-Kontenblatt";
constexpr int kSheetRecord = 5042;
constexpr int kLineRecord = 5043;
constexpr int kSachZeileRecord = 6064;
// Blocks: first header and header (sheet record), a posting line and a
// collective line (line record), page footer and last footer (sheet record).
enum { kErstKopf = 1, kKopf = 2, kZeile = 3, kSammelzeile = 4, kFuss = 5, kEndFuss = 6 };
constexpr DWORD kInfoOpen = 14;  // print dialog and preview
constexpr DWORD kFinalOpen = 6;  // print dialog
constexpr int kPageNumberField = 0;

Currency Money(const tagWUXRECORD* record, WORD field, int element)
{
    tagCY value{};
    GetVectorFieldValue(record, field, element, &value);
    return Currency(value);
}

void SetMoney(tagWUXRECORD* record, WORD field, const Currency& value) { SetFieldValue(record, field, &value.Cy()); }

bool Yes(const tagWUXRECORD* record, WORD field) { return ValueOf<LONG>(record, field) != 0; }

// The master table, its fields and its queries for a kind.
struct KindTables {
    WORD number, name;
    const qvx::SqlQuery *accounts, *accountCount, *lineCount, *notJournalled;
};

KindTables TablesOf(int kind)
{
    if (kind == kSheetSachkonten)
        return {k::SachKtoNummer,
                k::SachKtoBezeichnung,
                &sql::kKtoBlSachKonten,
                &sql::kKtoBlSachKontenAnzahl,
                &sql::kKtoBlSachZeilenAnzahl,
                &sql::kKtoBlSachNichtJournalisiert};
    return {k::PersKtoNummer,
            k::PersKtoKurzbez,
            &sql::kKtoBlPersKonten,
            &sql::kKtoBlPersKontenAnzahl,
            &sql::kKtoBlPersZeilenAnzahl,
            &sql::kKtoBlPersNichtJournalisiert};
}

class AccountSheetRun {
public:
    AccountSheetRun(HWND mainWindow, const AccountSheetJob& job)
        : main_(mainWindow), job_(job), periods_(static_cast<LONG>(PeriodsOfYear(mainWindow)))
    {
        record_.year = job.year;
        record_.periodTo = job.periodTo;
    }
    ~AccountSheetRun()
    {
        if (form_) FormExit(form_);
    }
    AccountSheetRun(const AccountSheetRun&) = delete;
    AccountSheetRun& operator=(const AccountSheetRun&) = delete;

    // Finds the year and opens the tables and the form job; false (with the
    // reason shown) when the run cannot start.
    bool open()
    {
        qvx::RecordPtr header(dbCreateOpenRecord(main_, nullptr, "*bFibuHd", ktutils::kOpenRead));
        if (!header) return false;
        if (!FindYearForVariant(main_, header.get(), job_.year)) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, main_, f::sBuchJahrFehlt, static_cast<int>(job_.year));
            return false;
        }
        yearCurrency_ = qvx::LongField(header.get(), k::FKopfBuchWaehrung);
        if (!sach_ || !pers_ || !salden_ || !stTab_ || !sachZeile_ || !buchung_ || !sheet_ || !line_) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, main_, f::sKtoBlNichtMoeglich);
            return false;
        }
        if (!job_.withoutPrinting) {
            form_ = FormInit(main_, Text(f::sKtoBlTitel).c_str());
            if (!form_) return false;
        }
        austria_ = !job_.info && KtGetLand(main_) == ktutils::kOesterreich;
        if (austria_) {
            char code[ktutils::kWaehrungCodeSize] = "";
            KtGetWaehrungCode(job_.printCurrency, code, sizeof code);
            record_.currencyCode = code;
        }
        return true;
    }

    // Prints the accounts of one kind from first to last; false when the
    // run failed.
    bool printKind(int kind, const std::string& first, const std::string& last)
    {
        if (error_) return false;
        kind_ = kind;
        tables_ = TablesOf(kind);
        master_ = kind == kSheetSachkonten ? sach_.get() : pers_.get();
        from_ = job_.periodFrom;
        currentPeriod_ = 0;
        if (!job_.info && !startFinalKind()) return true;
        if (!countAccounts(first, last)) {
            if (job_.info || !kindNotJournalled_) processed(kind);
            return true;
        }
        if (!dbOpenQuerySQL(master_, ktutils::kOpenRead, *tables_.accounts, {first, last})) return true;
        for (BOOL on = dbStepFirst(master_); on && !error_; on = dbStepNext(master_)) printAccount();
        processed(kind);
        return !error_;
    }

    // Ends the run: prints the job and, for a final print, asks whether the
    // pages came out and records the run. True only for a recorded final
    // print.
    bool finish()
    {
        const bool commit = job_.info ? finishInfo() : finishFinal();
        if (!commit) return false;
        if (detail::WriteSheetFinalRecord(main_, record_)) return true;
        DLLMsgBox(Instance(), ktutils::kInfoBox, main_, f::sKtoBlNichtGespeichert);
        return false;
    }

private:
    // ---- the kind

    // The final print's start of a kind: false when the kind is printed
    // through the period to already; else the period from moves past the
    // periods printed. A range that ends before the first period left is
    // passed over, so that its mark is never set back.
    bool startFinalKind()
    {
        const char letter[2] = {detail::SheetKindLetter(kind_), 0};
        const LONG last = static_cast<LONG>(
            PeriodeGetPeriode(KontenblattGetLastPrintPeriode(main_, job_.year, letter)));
        if (job_.periodTo <= last && KtoBlGedruckt(main_, job_.periodTo, job_.year)) return false;
        if (from_ <= last) from_ = from_ == periods_ ? last : last + 1;
        if (from_ > job_.periodTo) return false;
        record_.markFrom[detail::SheetKindIndex(kind_)] = from_;
        return true;
    }

    void processed(int kind) { record_.processed[detail::SheetKindIndex(kind)] = true; }

    std::vector<qvx::SqlValue> rangeParams(const std::string& first, const std::string& last) const
    {
        return {first, last, static_cast<LONG>(MakePeriode(from_, job_.year)),
                static_cast<LONG>(MakePeriode(job_.periodTo, job_.year))};
    }

    // Whether the range has accounts and lines to print. A final print
    // passes over a kind that has lines whose posting is not journalled.
    bool countAccounts(const std::string& first, const std::string& last)
    {
        kindNotJournalled_ = false;
        if (dbGetNumberFromSQL(main_, *tables_.accountCount, {first, last}) > 0) accountsFound_ = true;
        std::vector<qvx::SqlValue> params = rangeParams(first, last);
        if (!job_.info && dbGetNumberFromSQL(main_, *tables_.notJournalled, params) > 0) {
            kindNotJournalled_ = notJournalled_ = true;
            return false;
        }
        params.emplace_back(LONG{job_.info ? 0 : 1});
        return dbGetNumberFromSQL(main_, *tables_.lineCount, params) > 0;
    }

    // ---- the account

    void printAccount()
    {
        if (!findBalance()) return;
        startTotals();
        const bool collective = kind_ == kSheetSachkonten && Yes(master_, k::SachKtoSammelbuchung);
        tagWUXRECORD* rows = kind_ == kSheetSachkonten ? sachZeile_.get() : buchung_.get();
        if (!queryLines(rows)) return;
        bool periodJournalled = true;
        for (BOOL on = dbStepFirst(rows); on && !error_; on = dbStepNext(rows)) {
            const auto periode = ValueOf<PERIODE>(rows, kind_ == kSheetSachkonten ? f::BSubPeriode : f::BuchPeriode);
            if (collective && periode != currentPeriod_ && currentPeriod_ != 0 && seenRow_) {
                printCollective(periodJournalled);
                periodJournalled = true;
            }
            lastPosting_ = ValueOf<DWORD>(rows, kind_ == kSheetSachkonten ? f::BSubBuchungsNr : f::BuchBuchungsNr);
            currentPeriod_ = periode;
            seenRow_ = true;
            bool printed;
            if (kind_ == kSheetSachkonten) {
                periodJournalled = periodJournalled && Yes(rows, f::BuchJouIsGedruckt);
                printed = printSachLine(rows, !collective);
            } else {
                printed = printPersLine(rows);
            }
            if (printed && sheetOpen_) setSheetTotals();
        }
        // A collective account's last period prints here, also when it is
        // the only one (its sheet opens with that line).
        if (!error_ && collective && seenRow_) printCollective(periodJournalled);
        if (!error_ && (sheetOpen_ || (job_.withoutPrinting && seenRow_))) endSheet();
        sheetOpen_ = false;
        seenRow_ = false;
    }

    bool findBalance()
    {
        const std::string konto = qvx::TextField(master_, tables_.number);
        ClearRecord(salden_.get());
        SetFieldValue(salden_.get(), k::SaldenKonto, konto.c_str());
        SetFieldValue(salden_.get(), k::SaldenJahr, &job_.year);
        return dbFind(salden_.get(), k::SaldenMainIndex) != 0;
    }

    // V, S and H from the periods before the first one printed (information
    // print) or from the totals the last final print carried.
    Currency carried(WORD vector, WORD printField) const
    {
        if (!job_.info) return MoneyOf(salden_.get(), printField);
        Currency sum;
        for (LONG p = 1; p < from_; ++p) sum += Money(salden_.get(), vector, static_cast<int>(p - 1));
        return sum;
    }

    void startTotals()
    {
        currentPeriod_ = ValueOf<PERIODE>(salden_.get(), k::SaldenLetztePeriode);
        v_ = carried(k::SaldenVortrag, k::SaldenDruckVortrag);
        s_ = carried(k::SaldenSoll, k::SaldenDruckSoll);
        h_ = carried(k::SaldenHaben, k::SaldenDruckHaben);
        r_ = v_ + s_ - h_;
        clearCollective();
        lastPosting_ = 0;
    }

    void clearCollective() { cs_ = ch_ = vs_ = vh_ = Currency(); }

    bool queryLines(tagWUXRECORD* rows)
    {
        const bool byDate = job_.sort == kSheetNachBelegdatum;
        const qvx::SqlQuery& query = kind_ == kSheetSachkonten
                                         ? (byDate ? sql::kKtoBlSachZeilenNachDatum : sql::kKtoBlSachZeilenNachJournal)
                                         : (byDate ? sql::kKtoBlPersZeilenNachDatum : sql::kKtoBlPersZeilenNachJournal);
        const std::string konto = qvx::TextField(master_, tables_.number);
        return dbOpenQuerySQL(rows, ktutils::kOpenRead, query,
                              {konto, static_cast<LONG>(MakePeriode(from_, job_.year)),
                               static_cast<LONG>(MakePeriode(job_.periodTo, job_.year)), LONG{job_.info ? 0 : 1}}) != 0;
    }

    // ---- the sheet

    // Opens the account's sheet at its first printed line; false on a
    // failure of the form. The header shows the totals carried into the
    // sheet: a collective line opens the sheet after its period's postings
    // were added up, so they are taken out again.
    bool openSheet(bool collective = false)
    {
        if (sheetOpen_) return true;
        if (!job_.withoutPrinting && !formOpened_ && !openForm()) return false;
        firstPage_ = firstPage();
        ClearRecord(sheet_.get());
        if (collective)
            setSheetTotals(v_ - vs_ + vh_, s_ - cs_, h_ - ch_);
        else
            setSheetTotals();
        SetFieldValue(sheet_.get(), f::tKontoblattNummer, qvx::TextField(master_, tables_.number).c_str());
        SetFieldValue(sheet_.get(), f::tKontoblattBezeichnung, qvx::TextField(master_, tables_.name).c_str());
        if (job_.withoutPrinting) return true;
        FormSetSysFields(main_, form_, title().c_str(), yearCurrency_, job_.printCurrency, TRUE, -1);
        const LONG page = static_cast<LONG>(firstPage_);
        FormSetSysFieldValue(form_, kPageNumberField, QVT_LONG, &page);
        // Without footers the header starts a page of its own.
        FormSetRecord(form_, SETFOOTER, 0, nullptr);
        FormSetRecord(form_, SETLASTFOOTER, 0, nullptr);
        const BOOL ok = FormPrintHeader(form_);
        FormSetRecord(form_, SETFOOTER, kFuss, sheet_.get());
        FormSetRecord(form_, SETLASTFOOTER, kEndFuss, sheet_.get());
        if (!ok) {
            error_ = true;
            return false;
        }
        sheetOpen_ = true;
        return true;
    }

    bool openForm()
    {
        if (!FormOpen(form_, kLibrary, kForm, job_.info ? kInfoOpen : kFinalOpen)) {
            error_ = true;
            cancelled_ = true;
            return false;
        }
        formOpened_ = true;
        FormSetRecord(form_, SETFIRSTHEADER, kErstKopf, sheet_.get());
        FormSetRecord(form_, SETHEADER, kKopf, sheet_.get());
        FormSetRecord(form_, SETBLOCK, kZeile, line_.get());
        FormSetRecord(form_, SETBLOCK, kSammelzeile, line_.get());
        return true;
    }

    std::string title() const
    {
        return Text(f::sKtoBlTitel) + " " + periodText(from_) + " - " + periodText(job_.periodTo);
    }

    std::string periodText(LONG period) const
    {
        char text[256] = "";
        const PERIODE value = MakePeriode(period, job_.year);
        ValueToStr(QVT_PERIODE, &value, text);
        return text;
    }

    // The page the sheet starts on: after the last final print's last page
    // of the latest period not after the current one, else 1.
    DWORD firstPage() const
    {
        const LONG current = static_cast<LONG>(PeriodeGetPeriode(currentPeriod_));
        for (LONG p = std::min(current, LONG{13}); p >= 1; --p) {
            DWORD page = 0;
            GetVectorFieldValue(salden_.get(), k::SaldenLetzteSeitenNr, static_cast<int>(p - 1), &page);
            if (page != 0) return page;
        }
        return 1;
    }

    void setSheetTotals() { setSheetTotals(v_, s_, h_); }
    void setSheetTotals(const Currency& v, const Currency& s, const Currency& h)
    {
        const Currency saldo = v + s - h;
        SetMoney(sheet_.get(), f::tKontoblattEBWert, v);
        SetMoney(sheet_.get(), f::tKontoblattSummeSoll, s);
        SetMoney(sheet_.get(), f::tKontoblattSummeHaben, h);
        SetMoney(sheet_.get(), f::tKontoblattSaldo, saldo);
        SetMoney(sheet_.get(), f::tKontoblattEndEBWert, v);
        SetMoney(sheet_.get(), f::tKontoblattEndSummeSoll, s);
        SetMoney(sheet_.get(), f::tKontoblattEndSummeHaben, h);
        SetMoney(sheet_.get(), f::tKontoblattEndSaldo, saldo);
    }

    // The account's print state (final print) and its last footer.
    void endSheet()
    {
        if (!job_.info) {
            detail::SheetBalanceState state;
            state.konto = qvx::TextField(master_, tables_.number);
            state.vortrag = v_;
            state.soll = s_;
            state.haben = h_;
            state.lastPosting = lastPosting_;
            if (job_.withoutPrinting) {
                state.nextPage = firstPage_;
            } else {
                int page = 0;
                FormGetInfo(form_, &page, nullptr, nullptr);
                state.nextPage = static_cast<DWORD>(page + 1);
            }
            record_.balances.push_back(state);
        }
        if (!job_.withoutPrinting) FormPrintFooter(form_);
    }

    // Prints a line block; a final print of an Austrian company keeps the
    // printed line for the run table.
    bool printBlock(int block)
    {
        if (job_.withoutPrinting) return true;
        if (!FormPrintBlock(form_, block)) return false;
        if (austria_) keepRunRow();
        return true;
    }

    void keepRunRow()
    {
        detail::SheetRunRow row;
        tagWUXRECORD* l = line_.get();
        row.konto = qvx::TextField(master_, tables_.number);
        row.kontoBez = qvx::TextField(master_, tables_.name);
        row.periode = ValueOf<PERIODE>(l, f::fbKtoPeriode);
        row.buchungsNr = qvx::TextField(l, f::fbKtoBuchungsNr);
        row.belegDatum = ValueOf<tagKDATE>(l, f::fbKtoBelegDatum);
        row.belegNr = qvx::TextField(l, f::fbKtoBelegNr);
        row.gegenKonto = qvx::TextField(l, f::fbKtoGegenKonto);
        row.stArt = qvx::CharField(l, f::fbKtoStArt);
        row.stSchl = qvx::TextField(l, f::fbKtoStSchl);
        row.stSatz = qvx::TextField(l, f::fbKtoStSatz);
        row.soll = MoneyOf(l, f::fbKtoSollBetrag);
        row.haben = MoneyOf(l, f::fbKtoHabenBetrag);
        row.buchungstext = qvx::TextField(l, f::fbKtoBuchungstext);
        record_.runRows.push_back(std::move(row));
    }

    // ---- the lines

    static std::string Reference(char mark, DWORD number, LONG line, int lineDigits)
    {
        char text[32] = "";
        std::snprintf(text, sizeof text, "%c%06lu/%0*ld", mark, static_cast<unsigned long>(number), lineDigits,
                      static_cast<long>(line));
        return text;
    }

    // A general-ledger line; a collective account only adds it up.
    bool printSachLine(tagWUXRECORD* row, bool single)
    {
        if (single && !openSheet()) return false;
        const bool journalled = Yes(row, f::BuchJouIsGedruckt);
        const LONG lfdNr = qvx::LongField(row, f::BSubLfdNr);
        const Currency soll = MoneyOf(row, f::BSubSollBetrag), haben = MoneyOf(row, f::BSubHabenBetrag);
        tagWUXRECORD* l = line_.get();
        ClearRecord(l);
        SetFieldValue(l, f::fbKtoBuchungsNr,
                      Reference(journalled ? 'E' : 'V',
                                ValueOf<DWORD>(row, journalled ? f::BuchJournalBuchNr : f::BuchBuchungsNr), lfdNr, 2)
                          .c_str());
        const auto periode = ValueOf<PERIODE>(row, f::BSubPeriode);
        SetFieldValue(l, f::fbKtoPeriode, &periode);
        r_ += soll - haben;
        SetFieldValue(l, f::fbKtoStSchl, std::to_string(qvx::LongField(row, f::BSubStSchl)).c_str());
        SetMoney(l, f::fbKtoSollBetrag, soll);
        SetMoney(l, f::fbKtoHabenBetrag, haben);
        SetFieldValue(l, f::fbKtoGegenKonto, qvx::TextField(row, f::BSubGegenKonto).c_str());
        SetFieldValue(l, f::fbKtoBuchungstext, qvx::TextField(row, f::BuchBuchungsText).c_str());
        const auto datum = ValueOf<tagKDATE>(row, f::BuchBelegDatum);
        SetFieldValue(l, f::fbKtoBelegDatum, &datum);
        SetFieldValue(l, f::fbKtoBelegNr, qvx::TextField(row, f::BuchBelegNr).c_str());
        SetMoney(l, f::fbKtoLFDSaldo, r_);
        // A line block that does not print is passed over.
        if (single) printBlock(kZeile);
        if (Yes(row, f::BuchSvBuchung)) {
            v_ += soll - haben;
            vs_ += soll;
            vh_ += haben;
        } else {
            s_ += soll;
            cs_ += soll;
            h_ += haben;
            ch_ += haben;
        }
        return true;
    }

    // A customer's or supplier's posting: the amounts with the discount and
    // the currency difference, the tax key and its rate.
    bool printPersLine(tagWUXRECORD* row)
    {
        tagWUXRECORD* l = line_.get();
        ClearRecord(l);
        SetFieldValue(l, f::fbKtoBuchungstext, qvx::TextField(row, f::BuchBuchungsText).c_str());
        const auto datum = ValueOf<tagKDATE>(row, f::BuchBelegDatum);
        SetFieldValue(l, f::fbKtoBelegDatum, &datum);
        SetFieldValue(l, f::fbKtoBelegNr, qvx::TextField(row, f::BuchBelegNr).c_str());
        if (!openSheet()) return false;
        const auto journal = ValueOf<DWORD>(row, f::BuchJournalBuchNr);
        SetFieldValue(
            l, f::fbKtoBuchungsNr,
            Reference(journal ? 'E' : 'V', journal ? journal : ValueOf<DWORD>(row, f::BuchBuchungsNr), 0, 3).c_str());
        const auto periode = ValueOf<PERIODE>(row, f::BuchPeriode);
        SetFieldValue(l, f::fbKtoPeriode, &periode);
        const char stArt = qvx::CharField(row, f::BuchStArt);
        SetFieldValue(l, f::fbKtoStArt, &stArt);
        setTaxKey(row, stArt, datum);
        Currency soll = MoneyOf(row, f::BuchSollBetrag), haben = MoneyOf(row, f::BuchHabenBetrag);
        if (Yes(row, f::BuchSvBuchung)) {
            v_ += soll - haben;
            vs_ += soll;
            vh_ += haben;
            r_ += soll - haben;
        } else {
            Currency skonto = MoneyOf(row, f::BuchSkontoSumme);
            if (Yes(row, f::BuchGeneralUm)) skonto = -skonto;
            const Currency differenz = MoneyOf(row, f::BuchWhrgDiffBetrag);
            if (soll != Currency()) soll = soll + skonto - differenz;
            if (haben != Currency()) haben = haben + skonto - differenz;
            s_ += soll;
            cs_ += soll;
            h_ += haben;
            ch_ += haben;
            r_ += soll - haben;
        }
        SetMoney(l, f::fbKtoSollBetrag, soll);
        SetMoney(l, f::fbKtoHabenBetrag, haben);
        SetFieldValue(l, f::fbKtoGegenKonto, qvx::TextField(row, f::BuchGegenKonto).c_str());
        SetMoney(l, f::fbKtoLFDSaldo, r_);
        if (!printBlock(kZeile)) error_ = true;
        return !error_;
    }

    // Tax key and rate: "*" for a posting over several keys, "0" for none.
    void setTaxKey(tagWUXRECORD* row, char stArt, const tagKDATE& datum)
    {
        LONG first = -1, second = -1;
        GetVectorFieldValue(row, f::BuchTopfIdx, 0, &first);
        GetVectorFieldValue(row, f::BuchTopfIdx, 1, &second);
        std::string key = "0", rate = "0";
        if (second != -1) {
            key = rate = "*";
        } else if (first != -1) {
            key = std::to_string(first);
            Currency value;
            if (!GetStTabSatz(main_, stTab_.get(), stArt, first, &datum, &value, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, 0))
                value = Currency();
            rate = value.ToStr(2, 0);
        }
        SetFieldValue(line_.get(), f::fbKtoStSchl, key.c_str());
        SetFieldValue(line_.get(), f::fbKtoStSatz, rate.c_str());
    }

    // The collective lines of the current period: carry-forward postings,
    // then the ordinary ones. The line record still holds the period's last
    // posting (date, voucher, counter account, key and running balance).
    void printCollective(bool journalled)
    {
        if (!openSheet(true)) return;
        tagWUXRECORD* l = line_.get();
        SetFieldValue(l, f::fbKtoBuchungsNr, Text(journalled ? f::sKtoBlEDiverse : f::sKtoBlVDiverse).c_str());
        SetFieldValue(l, f::fbKtoPeriode, &currentPeriod_);
        if (vs_ != Currency() || vh_ != Currency()) collectiveLine(vs_, vh_, f::sKtoBlSaldovortrag);
        const Currency zero;
        if (cs_ != zero || ch_ != zero) {
            UINT text = f::sKtoBlSammelSollHaben;
            if (ch_ == zero)
                text = f::sKtoBlSammelSoll;
            else if (cs_ == zero)
                text = f::sKtoBlSammelHaben;
            else if (cs_ == ch_)
                text = f::sKtoBlSammelAusgeglichen;
            collectiveLine(cs_, ch_, text);
        }
        SetFieldValue(l, f::fbKtoBuchungstext, "");
        clearCollective();
        if (sheetOpen_) setSheetTotals();
    }

    void collectiveLine(const Currency& soll, const Currency& haben, UINT text)
    {
        SetMoney(line_.get(), f::fbKtoSollBetrag, soll);
        SetMoney(line_.get(), f::fbKtoHabenBetrag, haben);
        SetFieldValue(line_.get(), f::fbKtoBuchungstext, Text(text).c_str());
        printBlock(kSammelzeile);
    }

    // ---- the end

    bool finishInfo()
    {
        if (formOpened_) {
            if (error_) {
                showPrintError();
            } else {
                FormPrint(form_);
            }
            FormClose(form_);
        } else if (cancelled_) {
            // The print dialog was cancelled: nothing to say.
        } else if (error_) {
            showPrintError();
        } else if (accountsFound_) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, main_, f::sKtoBlKeineBuchungen, "");
        } else {
            DLLMsgBox(Instance(), ktutils::kInfoBox, main_, f::sKtoBlKeineKonten);
        }
        return false;
    }

    // Whether the final print is to be recorded.
    bool finishFinal()
    {
        if (job_.withoutPrinting) return !error_;
        if (formOpened_) {
            bool commit = false;
            if (error_) {
                showPrintError();
            } else {
                int output = 0;
                if (FormPrint(form_)) FormGetInfo(form_, nullptr, nullptr, &output);
                commit = output != 0 && DLLMsgBox(Instance(), ktutils::kYesNoBox, main_, f::sKtoBlErfolgreich) == IDYES;
            }
            FormClose(form_);
            return commit;
        }
        if (cancelled_) return false;
        if (error_) {
            showPrintError();
            return false;
        }
        if (notJournalled_) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, main_, f::sKtoBlJournalFehlt);
            return false;
        }
        if (accountsFound_) {
            const std::string mark = Text(f::sKtoBlAlsGedruckt);
            return DLLMsgBox(Instance(), ktutils::kYesNoBox, main_, f::sKtoBlKeineBuchungen, mark.c_str()) == IDYES;
        }
        DLLMsgBox(Instance(), ktutils::kInfoBox, main_, f::sKtoBlKeineKonten);
        return true;
    }

    // The participant library's text "Fehler beim Drucken aufgetreten!".
    void showPrintError() const
    {
        DLLMsgBox(ktutils::Instance(), ktutils::kInfoBox, main_, ids::KtUtils::sProtDruckFehler);
    }

    qvx::RecordPtr openRead(const char* table) const
    {
        HINSTANCE instance = table[0] == '$' ? Instance() : nullptr;
        return qvx::RecordPtr(dbCreateOpenRecord(main_, instance, table, ktutils::kOpenRead));
    }
    qvx::RecordPtr newRecord(int number) const { return qvx::RecordPtr(CreateRecord(main_, Instance(), number)); }

    HWND main_;
    AccountSheetJob job_;
    LONG periods_;
    LONG yearCurrency_ = 0;
    qvx::RecordPtr sach_ = openRead("*sSachKto"), pers_ = openRead("*sPersKto"), salden_ = openRead("*bSalden"),
                   stTab_ = openRead("$sStTab");
    qvx::RecordPtr sachZeile_ = newRecord(kSachZeileRecord), buchung_ = openRead("$bBuchung"),
                   sheet_ = newRecord(kSheetRecord), line_ = newRecord(kLineRecord);
    HFORM form_ = nullptr;
    bool formOpened_ = false, cancelled_ = false, sheetOpen_ = false, error_ = false, accountsFound_ = false;
    bool notJournalled_ = false, kindNotJournalled_ = false, austria_ = false, seenRow_ = false;
    // The kind being printed.
    int kind_ = kSheetSachkonten;
    KindTables tables_ = TablesOf(kSheetSachkonten);
    tagWUXRECORD* master_ = nullptr;
    LONG from_ = 1;
    PERIODE currentPeriod_ = 0;
    DWORD lastPosting_ = 0;
    DWORD firstPage_ = 1;  // of the account's sheet
    // Carry-forward, debit, credit and running balance of the account; the
    // period's collective debit and credit of ordinary and of carry-forward
    // postings.
    Currency v_, s_, h_, r_, cs_, ch_, vs_, vh_;
    detail::SheetFinalRecord record_;
};

}  // namespace

bool PrintAccountSheets(HWND mainWindow, const AccountSheetJob& job)
{
    AccountSheetRun run(mainWindow, job);
    if (!run.open()) return false;
    for (int kind : detail::kSheetKinds) {
        const AccountSheetRange& range = kind == kSheetSachkonten ? job.sach
                                         : kind == kSheetKunden   ? job.kunden
                                                                  : job.lieferanten;
        if (!range.wanted) continue;
        // A failed kind ends the walk; the end still reports the failure.
        if (!run.printKind(kind, range.first, *range.last ? range.last : range.first)) break;
    }
    return run.finish();
}

}  // namespace ktfibu

LONG KontenBlaetterDruckFromAblWiz(HWND mainWindow, LONG year, LONG periodFrom, LONG periodTo, LONG printCurrency,
                                   LONG withSachkonten, LONG withKunden, LONG withLieferanten, LONG withoutPrinting)
{
    ktfibu::AccountSheetJob job;
    job.year = year;
    job.periodFrom = periodFrom;
    job.periodTo = periodTo;
    job.info = false;
    job.withoutPrinting = withoutPrinting != 0;
    job.printCurrency = static_cast<int>(printCurrency);
    job.sach = {withSachkonten != 0, "S000000", "S999999"};
    job.kunden = {withKunden != 0, "D000000", "D999999"};
    job.lieferanten = {withLieferanten != 0, "K000000", "K999999"};
    return ktfibu::PrintAccountSheets(mainWindow, job) ? 1 : 0;
}
