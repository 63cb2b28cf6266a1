// The DATEV export: account labels and postings of a batch become records of
// a DATEV-Format file; every record built gets a protocol row, and only the
// records that pass their check are written. A real run writes the file,
// stamps the transferred postings and accounts and commits, all or nothing.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <span>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "KtFibu/postings/fixed_accounts.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/postings/posting_cursors.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtFibu2/datev_exchange.h"
#include "KtFibu2/datev_records.h"
#include "KtFibu2/module_instance.h"
#include "KtFibu2/queries.h"
#include "KtUtils/currencies.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "datev/datev.h"
#include "db/db.h"
#include "ids/KtFibu2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu2;
namespace k = ids::KtrWin;
namespace dv = qvx::datev;

namespace ktfibu2::datev {
namespace {

// Builds the records of an export from accounts, postings, balances or an earlier protocol.
// DatevExport loads the context and runs one Exporter: begin stores the batch row and opens
// protocol, tables, file and transaction, one method for the kind builds the records, and end
// closes all in a fixed order. A record is checked before it goes to emit, which writes it if
// allowed and protocols it in either case. Counters and the reason for an empty run go back
// through the shared Work context. SelectionLines stands beside this and lists postings for the
// user by the same area filter.
constexpr char kUndefined[] = "???????";

// What the export needs of an own account.
struct AccountFacts {
    std::string datev;  // "?????" without reference
    bool automatic = false;
    bool taxKind = false;  // carries a tax kind
    // Filled for customers and suppliers, while the two flags above are filled for ledger
    // accounts. An account that is not found keeps the defaults of all three.
    std::string vatId;
};

// A posting line as the export uses it.
struct ExportLine {
    // After conversion in posting, the account is the debit side and the contra account the credit
    // side, whichever side the line was booked on.
    std::string account, contra;
    Currency amount;
    LONG taxKey = 0;
    Currency tax;
};

std::string NoBlanks(const std::string& t)
{
    std::string out;
    for (char c : t)
        if (c != ' ') out += c;
    return out;
}

// Document field 1: the first nine digits of the document number modulo
// 1000000.
std::string DocumentField(const std::string& number)
{
    std::string digits;
    for (char c : number)
        if (c >= '0' && c <= '9' && digits.size() < 9) digits += c;
    if (digits.empty()) return "";
    // "RE-2024/00123" has the nine digits 202400123 and gives "400123". Leading zeros are lost, so
    // "000012" gives "12". Nine digits still fit a 32-bit unsigned long, which is why no more are
    // collected.
    return std::to_string(std::strtoul(digits.c_str(), nullptr, 10) % 1000000);
}

std::string Cents(const Currency& amount)
{
    // Currency holds ten-thousandths; the DATEV amount is whole cents.
    const std::int64_t v = amount.Value();
    // The division cuts toward zero: 12.3456 is held as 123456 and gives "1234". An amount below
    // one cent becomes "0", which checkPosting then holds back as a zero turnover.
    return std::to_string(v / 100);
}

// The number with leading zeros up to `width` digits, as "%0*lu" writes it.
std::string ZeroPadded(unsigned long v, std::size_t width)
{
    char digits[24];
    const std::size_t n = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, v).ptr - digits);
    // A number longer than the width is not cut: with width 6, 42 gives "000042" and 1234567 stays
    // as it is.
    std::string out(n < width ? width - n : 0, '0');
    out.append(digits, n);
    return out;
}

// 5 March gives "0503"; the year travels in a field of its own.
std::string DayMonth(const tagKDATE& d) { return ZeroPadded(d.day, 2) + ZeroPadded(d.month, 2); }

// Whether the posting belongs to the batch's areas (and to the journal when
// only journalised postings are asked for).
bool Passes(const Work& w, const ktfibu::DatevHeader& h)
{
    if (w.onlyJournal && !h.journalNr) return false;
    // No area chosen means the same as all areas, so a batch stored without them still takes every
    // posting that passed the journal test.
    if (w.areas == kAllAreas || w.areas == 0) return true;
    const DWORD c = h.flag;
    if ((w.areas & kAreaOrders) && (c == 5 || c == 18)) return true;
    if ((w.areas & kAreaPayments) && c == 7) return true;
    if ((w.areas & kAreaCash) && c == 6) return true;
    // Carry-forward is a mark beside the origin flag, not one of its values. A carry-forward
    // posting with flag 7 therefore passes with the payments area as well as with this one.
    if ((w.areas & kAreaCarryForward) && h.svBuchung) return true;
    // The last area takes what none of the others names, so its conditions have to follow every
    // change to the tests above.
    return (w.areas & kAreaOthers) && c != 5 && c != 18 && c != 7 && c != 6 && !h.svBuchung;
}

// One object serves one run. It borrows the context, which must outlive it, and its caches of
// accounts, tax keys and currencies assume that this master data stays the same during the run.
class Exporter {
public:
    Exporter(Work& w) : w_(w), main_(w.main) {}
    // If begin stops halfway, run returns without calling end. This then closes whatever was
    // opened and discards a file already begun; after a normal end nothing is left to do.
    ~Exporter() { closeAll(); }

    bool run(tagWUXRECORD* batch, tagWUXRECORD* basics)
    {
        // A trial never sends an old protocol again: it ignores the number and builds its records
        // anew.
        const LONG resendFrom = w_.trial ? 0 : w_.resendFrom;
        if (!begin(batch, basics)) return false;
        const bool ok = resendFrom              ? resend(resendFrom)
                        : w_.kind == kLabels    ? labels()
                        : w_.kind == kMovements ? movements()
                                                : balances();
        return end(ok);
    }

private:
    // ---- begin and end

    bool begin(tagWUXRECORD* batch, tagWUXRECORD* basics)
    {
        if (w_.kind != kMovements) w_.journalPage = 0;
        // StoreBatch comes first because it sets the batch number that the deletion and the new
        // protocol rows use. An overwritten trial keeps its number, so its old rows must go before
        // new ones are stored under it.
        if (!StoreBatch(w_, batch, basics, true) || !DeleteProtocolRows(main_, w_.batchNr, w_.kind)) return false;
        w_.records = w_.problems = 0;
        w_.sum = 0;
        if (!protocol_.open(main_, w_.kind == kLabels)) return stop(f::sDatevProtokollZugriff);
        progress_.open(main_, w_.kind, w_.trial, true);
        // Labels need none of this. Movements and balances both need collective accounts and tax
        // tables; the posting cursor belongs to movements alone, the fixed accounts to balances
        // and turnovers.
        if (w_.kind != kLabels) {
            if (!loadCollectiveAccounts()) return stop(f::sDatevKontenstammFehler);
            tagWUXRECORD* t = nullptr;
            if (!OpenStTabDATEV(main_, &t)) return stop(f::sDatevSteuerFehler);
            stTab_.reset(t);
            if (w_.kind == kMovements) {
                std::string error;
                if (!BuchungReadOpenDATEV(main_, &error, &cursor_)) return stopText(error);
            } else if (!loadFixedAccounts()) {
                return stop(f::sDatevFestkontenFehler);
            }
        }
        if (!w_.trial) {
            dv::Error e;
            file_ = dv::QVXDATEVBeginWrite(w_.folder, w_.protocolFile, &e);
            if (file_) batchOut_ = dv::QVXDATEVBeginWriteVorlauf(file_, fileHeader(), &e);
            // If the file itself could not be begun, the batch pointer is still null, so one test
            // covers both calls and the error text is that of the call that failed.
            if (!batchOut_) return stopText(dv::QVXDATEVErrorText(e));
        }
        // One transaction for the run: a trial run writes only its protocol
        // rows, which are kept; a real run is all or nothing.
        if (!dbBeginTrans(main_)) return stop(f::sDatevAbgebrochen);
        inTransaction_ = true;
        return true;
    }

    bool end(bool ok)
    {
        progress_.close();
        // The protocol rows with the run: a real run that failed drops them.
        if ((w_.trial || ok) && !protocol_.flush()) ok = stop(f::sDatevProtokollFehler);
        if (!w_.trial) {
            dv::Error e;
            // The file first: a posting is stamped only when its file exists.
            if (!dv::QVXDATEVEndWriteVorlauf(batchOut_, ok, &e)) {
                // The writer's message is shown only if the run was good so far. Otherwise the
                // user has already been told why, or the result text will say it.
                if (ok) DLLMsgBox(Instance(), ktutils::kWarningBox, main_, "%s", e.text.c_str());
                ok = false;
            }
            // Both pointers are cleared once ended, so that closeAll below does not end them a
            // second time.
            batchOut_ = nullptr;
            dv::QVXDATEVEndWrite(file_, ok, &e);
            file_ = nullptr;
        }
        if (w_.trial || ok)
            ok = dbEndTrans(main_) != FALSE && ok;
        else
            dbAbortTrans(main_);
        inTransaction_ = false;
        closeAll();
        return ok;
    }

    // May be called again at any time, since each handle is cleared after use. The batch is ended
    // before the file it belongs to, and both are ended as failed: after a good run they are
    // already null here.
    void closeAll()
    {
        if (batchOut_) dv::QVXDATEVEndWriteVorlauf(batchOut_, false, nullptr);
        if (file_) dv::QVXDATEVEndWrite(file_, false, nullptr);
        batchOut_ = nullptr;
        file_ = nullptr;
        if (inTransaction_) dbAbortTrans(main_);
        inTransaction_ = false;
        if (cursor_) BuchungReadCloseDATEV(cursor_);
        cursor_ = nullptr;
        stTab_.reset();
        protocol_.close();
        progress_.close();
    }

    dv::BatchHeader fileHeader() const
    {
        dv::BatchHeader h;
        h.application = w_.kind == kLabels ? 13 : 11;
        h.transferCode = w_.transferCode;
        // Adviser and client are kept as text in the basics; a text that does not begin with a
        // number becomes 0 here.
        h.adviser = std::atol(w_.adviserNr.c_str());
        h.adviserName = w_.adviserName;
        h.client = std::atol(w_.client.c_str());
        h.settlementNumber = w_.settlementNr;
        h.settlementYear = w_.settlementYear;
        // A date without a year counts as not set and leaves the header's default.
        if (w_.fromDate.year) h.from = {w_.fromDate.year, w_.fromDate.month, w_.fromDate.day};
        if (w_.toDate.year) h.to = {w_.toDate.year, w_.toDate.month, w_.toDate.day};
        h.mediumNumber = w_.medium;
        return h;
    }

    bool stop(UINT id) { return stopText(Text(id)); }
    // Shows the cause followed by the abort text and returns false, so that a step can end the run
    // with a single return statement.
    bool stopText(const std::string& text)
    {
        DLLMsgBox(Instance(), ktutils::kWarningBox, main_, "%s%s", text.c_str(), Text(f::sDatevAbbruch).c_str());
        return false;
    }

    // ---- accounts

    bool loadCollectiveAccounts()
    {
        qvx::RecordPtr r(CreateRecord(main_, nullptr, "*sSchlbez"));
        if (!r || !dbOpenQuerySQL(r.get(), ktutils::kOpenRead, sql::kSammelKonten, {})) return false;
        for (BOOL ok = dbStepFirst(r.get()); ok; ok = dbStepNext(r.get())) {
            const std::string account = qvx::TextField(r.get(), k::SchlbezSammelKonto);
            // Empty entries are left out so that an empty account in a line is not taken for a
            // collective one. The set matters only while customers and suppliers are transferred
            // one by one.
            if (!account.empty()) collective_.insert(account);
        }
        return true;
    }

    bool isTaxAccount(const std::string& own)
    {
        auto it = taxAccounts_.find(own);
        if (it == taxAccounts_.end()) {
            char kind = 0;
            // The answer is kept per account because posting asks it for both sides of every tax
            // line.
            it = taxAccounts_.emplace(own, IstSteuerKtoDATEV(main_, stTab_.get(), own.c_str(), &kind) != 0).first;
        }
        return it->second;
    }

    // The DATEV key, rate and tax account of a tax key at a date, asked once
    // per key and date; null after a database error.
    struct TaxKey {
        LONG datevKey = 0;
        Currency rate;
        std::string account;
    };
    const TaxKey* taxKey(char type, LONG number, const tagKDATE& date)
    {
        // The date is part of the key since the rate of one tax key may differ between two
        // document dates.
        const auto key = std::make_tuple(type, number, DateToJulian(&date));
        auto it = taxKeys_.find(key);
        if (it == taxKeys_.end()) {
            TaxKey t;
            if (!GetStSchlVerweisDATEV(main_, stTab_.get(), type, number, &date, &t.datevKey, &t.rate, &t.account))
                return nullptr;
            it = taxKeys_.emplace(key, std::move(t)).first;
        }
        return &it->second;
    }

    const AccountFacts& facts(const std::string& own)
    {
        auto it = facts_.find(own);
        if (it != facts_.end()) return it->second;
        AccountFacts a;
        a.datev = DatevNumber(main_, w_, own);
        // The letter decides the table: S is looked up among the ledger accounts, anything else
        // among customers and suppliers. An empty account is not looked up at all and keeps the
        // defaults.
        const bool ledger = !own.empty() && own[0] == 'S';
        qvx::RecordPtr r(dbCreateOpenRecord(main_, nullptr, ledger ? "*sSachKto" : "*sPersKto", ktutils::kOpenRead));
        const WORD key = ledger ? k::SachKtoNummer : k::PersKtoNummer;
        if (r && !own.empty()) {
            SetFieldValue(r.get(), key, own.c_str());
            if (dbFind(r.get(), key)) {
                if (ledger) {
                    a.automatic = qvx::LongField(r.get(), k::SachKtoDATEVAuto) != 0;
                    const char t = qvx::CharField(r.get(), k::SachKtoStArt);
                    // Both a null character and '-' mean that the account has no tax kind.
                    a.taxKind = t && t != '-';
                } else {
                    a.vatId = NoBlanks(qvx::TextField(r.get(), k::PersKtoUstIdNr));
                }
            }
        }
        return facts_.emplace(own, a).first->second;
    }

    // ---- records

    // The check of one side of a record; false when it may not be transferred.
    bool checkSide(const std::string& own, const std::string& datev, bool contra, Record& rec)
    {
        UINT id = 0;
        bool error = true;
        if (datev == "?????")
            id = contra ? f::sDatevGgKtoKeinVerweis : f::sDatevKtoKeinVerweis;
        else if (std::atol(datev.c_str()) == 0)
            id = contra ? f::sDatevGgKtoNull : f::sDatevKtoNull, error = false;
        else if (!DatevInRange(own.empty() ? 0 : own[0], datev))
            id = contra ? f::sDatevGgKtoUngueltig : f::sDatevKtoUngueltig;
        else if (!w_.collective && collective_.count(own))
            id = contra ? f::sDatevGgKtoSammel : f::sDatevKtoSammel, error = false;
        if (!id) return true;
        // Status and return value are separate: a null reference or a collective account is only a
        // warning, yet the record is held back just as for an error.
        rec.status = error ? Status::Fehler : Status::Warnung;
        rec.info = Text(id);
        return false;
    }

    // False holds the record back, but true does not mean a clean status: a doubtful key and a
    // missing VAT id set a warning and still pass. Callers must hand in bare DATEV numbers and
    // join the key to them only afterwards, since the tests here read them as plain numbers.
    bool checkPosting(Record& rec, const std::string& ownAccount, const std::string& ownContra,
                      const std::string& datevContra, const std::string& key, bool hasVatId,
                      const tagKDATE& transferred)
    {
        if (!checkSide(ownAccount, rec.datevAccount, false, rec) || !checkSide(ownContra, datevContra, true, rec))
            return false;
        // Two different own accounts may share one DATEV number, so the DATEV numbers are compared
        // and not the own ones.
        if (rec.datevAccount == datevContra) {
            rec.status = Status::Fehler;
            rec.info = Text(f::sDatevKtoGleich);
            return false;
        }
        if (transferred.year && w_.suppressDouble) {
            char date[16] = "";
            DateToStr(&transferred, date);
            rec.status = Status::Warnung;
            rec.info = Text(f::sDatevVerarbeitetAm) + date;
            return false;
        }
        // The amount is already cut to cents. A zero balance built because zero values are to be
        // logged ends here as well: it reaches the protocol, but not the file.
        if (std::atoll(rec.amount.c_str()) == 0) {
            rec.status = Status::Warnung;
            rec.info = Text(f::sDatevNullumsatz);
            return false;
        }
        // The protocol keeps the amount as sent; a batch sent again from it
        // must send the same.
        if (!FitsProtocol(rec.amount)) {
            rec.status = Status::Fehler;
            rec.info = ProtocolAmountText();
            return false;
        }
        const int kk = std::atoi(key.c_str());
        if ((kk >= 30 && kk <= 39) || kk >= 90) {
            rec.status = Status::Warnung;
            // This branch comes first and ends the key tests: key 35 with a VAT id gets this
            // warning and passes, without the error for an id that does not fit.
            rec.info = Text(f::sDatevDubios);
        } else if (((kk >= 10 && kk <= 19) || (kk >= 60 && kk <= 69)) && !hasVatId) {
            rec.status = Status::Warnung;
            rec.info = Text(f::sDatevEgOhneId);
        } else if (hasVatId && !((kk >= 10 && kk <= 19) || (kk >= 50 && kk <= 69))) {
            // Key 12 with an id passes, key 12 without one passes with the warning above, and key
            // 40 with an id is held back. Keys 50 to 59 pass with or without an id.
            rec.status = Status::Fehler;
            rec.info = Text(f::sDatevIdOhneEg);
            return false;
        }
        return true;
    }

    // Writes (real run) and protocols one posting record.
    bool emit(Record& rec, bool transfer)
    {
        if (transfer && !w_.trial) {
            dv::Error e;
            if (!dv::QVXDATEVWriteSatzFibuVollWKZ(batchOut_, rec.file, &e)) {
                DLLMsgBox(Instance(), ktutils::kWarningBox, main_, "%s", e.text.c_str());
                return false;
            }
            // Only written records are summed, by their absolute amount in cents, so reversals do
            // not cancel out.
            w_.sum += std::llabs(std::atoll(rec.amount.c_str()));
        }
        if (!transfer) {
            ++w_.problems;
            // A record held back for another of its posting is no cause.
            if (!rec.transferable)
                noteProblem(qvx::LoadFormatted(Instance(), f::sDatevSatzBuchung, rec.postingNr.c_str(),
                                               rec.ownAccount.c_str(), rec.ownContra.c_str(), rec.info.c_str()),
                            rec.info);
        }
        rec.batchNr = w_.batchNr;
        // The count is raised first, so the first protocol row has number 1 and the row number
        // equals the count of records so far. Records held back are numbered too.
        if (!protocol_.store(rec, ++w_.records)) return stop(f::sDatevProtokollFehler);
        // A posting's records are named by the posting, a balance's by its account.
        return progress_.step([&] {
            return ProgressText(
                w_.records,
                w_.kind == kMovements
                    ? qvx::LoadFormatted(Instance(), f::sDatevBuchungLabel,
                                         static_cast<unsigned long>(std::strtoul(rec.postingNr.c_str(), nullptr, 10)))
                    : rec.postingNr);
        });
    }

    // ---- the reason when nothing is transferred

    // The first record that could not be transferred, as the result names it.
    void noteProblem(const std::string& text, const std::string& info)
    {
        // Later problems are ignored, so the result names the first cause in reading order.
        if (!firstProblem_.empty()) return;
        firstProblem_ = text;
        // The record carries its cause only as text, so the missing reference is recognised by
        // comparing with the same resources. The hint to add the number is given for these causes
        // alone.
        if (info == Text(f::sDatevKtoKeinVerweis) || info == Text(f::sDatevGgKtoKeinVerweis) ||
            info == Text(f::sDatevBeschrKeinVerweis))
            firstProblem_ += Text(f::sDatevVerweisNachtragen);
    }

    // The end of a kind's run: a real run must transfer a record, a trial
    // run build one; otherwise the result says why not.
    bool transferredAny(UINT noRecords)
    {
        // With 5 records of which 5 were held back, a trial succeeds because its protocol has
        // something to show, while a real run fails. That false makes end drop the file, the
        // stamps and the protocol rows.
        const bool ok = w_.trial ? w_.records > 0 : w_.records > w_.problems;
        if (ok) return true;
        if (w_.records == 0)
            w_.reason = qvx::LoadFormatted(Instance(), noRecords, static_cast<long>(w_.fromPeriod),
                                           static_cast<long>(w_.toPeriod), static_cast<long>(w_.settlementYear));
        else
            w_.reason = qvx::LoadFormatted(Instance(), f::sDatevKeinSatzGrund, w_.records, firstProblem_.c_str());
        return false;
    }

    // ---- labels

    bool labels()
    {
        static const struct {
            LONG bit;
            const char* table;
            const char* first;
        } kinds[] = {{kLedgerLabels, "*sSachKto", "S000000"},
                     {kCustomerLabels, "*sPersKto", "D000000"},
                     {kSupplierLabels, "*sPersKto", "K000000"}};
        for (const auto& kind : kinds) {
            if (!(w_.labelBits & kind.bit)) continue;
            const bool ledger = kind.first[0] == 'S';
            qvx::RecordPtr r(dbCreateOpenRecord(main_, nullptr, kind.table, ktutils::kOpenReadWrite));
            if (!r) return stop(f::sDatevKontenstammFehler);
            const WORD key = ledger ? k::SachKtoNummer : k::PersKtoNummer;
            SetFieldValue(r.get(), key, kind.first);
            // Customers and suppliers are read from the same table, so the walk starts at the
            // lowest number of a letter and ends at the first other letter. Between two steps
            // label may update this same record, but it leaves the key field alone.
            for (BOOL ok = dbFindGreaterEq(r.get(), key); ok; ok = dbGetNext(r.get(), key)) {
                const std::string own = qvx::TextField(r.get(), key);
                if (own.empty() || own[0] != kind.first[0]) break;
                if (!label(r.get(), own, ledger)) return false;
            }
        }
        return transferredAny(f::sDatevKeineKonten);
    }

    bool label(tagWUXRECORD* r, const std::string& own, bool ledger)
    {
        LabelRecord rec;
        rec.own = own;
        rec.datev = DatevNumber(main_, w_, own);
        rec.name = qvx::TextField(r, ledger ? k::SachKtoBezeichnung : k::PersKtoKurzbez);
        tagKDATE last{};
        GetFieldValue(r, ledger ? k::SachKtoDATEVDatum : k::PersKtoDATEVDatum, &last);
        if (rec.datev == "?????")
            rec.status = Status::Fehler, rec.info = Text(f::sDatevBeschrKeinVerweis);
        else if (std::atol(rec.datev.c_str()) == 0)
            rec.status = Status::Warnung, rec.info = Text(f::sDatevBeschrNullverweis);
        else if (!DatevInRange(own[0], rec.datev))
            rec.status = Status::Fehler, rec.info = Text(f::sDatevBeschrUngueltig);
        else if (last.year && w_.suppressDouble) {
            char date[16] = "";
            DateToStr(&last, date);
            rec.status = Status::Warnung;
            rec.info = Text(f::sDatevVerarbeitetAm) + date;
        }
        const bool transfer = rec.status == Status::Ok;
        // The file holds a name only up to its column's length.
        const std::size_t length = dv::NameLength(ledger ? dv::Category::Labels : dv::Category::Persons);
        // The status stays Ok and the label is still written; the protocol row keeps the full name
        // with this note about the length.
        if (transfer && qvx::utf8Length(rec.name) > length)
            rec.info = qvx::LoadFormatted(Instance(), f::sDatevBezGekuerzt, static_cast<unsigned>(length));
        if (transfer && !w_.trial) {
            dv::Error e;
            if (!dv::QVXDATEVWriteSatzFibuKurz(batchOut_, rec.datev, rec.name, &e)) {
                DLLMsgBox(Instance(), ktutils::kWarningBox, main_, "%s", e.text.c_str());
                return false;
            }
            tagKDATE today{};
            GetCurDate(&today);
            // The date is set only after the label was written to the file. The update runs in the
            // run's transaction, so it is undone if a later account fails.
            SetFieldValue(r, ledger ? k::SachKtoDATEVDatum : k::PersKtoDATEVDatum, &today);
            if (!dbUpdate(r, ledger ? k::SachKtoNummer : k::PersKtoNummer)) return stop(f::sDatevKontenstammFehler);
        }
        if (!transfer) {
            ++w_.problems;
            noteProblem(qvx::LoadFormatted(Instance(), f::sDatevSatzKonto, rec.own.c_str(), rec.info.c_str()),
                        rec.info);
        }
        rec.batchNr = w_.batchNr;
        if (!protocol_.store(rec, ++w_.records)) return stop(f::sDatevProtokollFehler);
        return progress_.step([&] { return ProgressText(w_.records, rec.own); });
    }

    // ---- movements

    bool movements()
    {
        std::string error;
        if (w_.selected) {
            ktfibu::DatevHeader h;
            std::vector<ktfibu::DatevLine> lines;
            for (DWORD number : w_.chosen) {
                if (!BuchungReadHauptDATEV(cursor_, number, &h, &error)) return stopText(error);
                lines.clear();
                ktfibu::DatevLine line;
                for (int ok = BuchungReadFirstNebenDATEV(cursor_, h.buchungsNr, &line, &error); ok;
                     ok = BuchungReadNextNebenDATEV(cursor_, &line, &error))
                    lines.push_back(line);
                // The loop stops both after the last line and on an error; the error text alone
                // tells the two apart.
                if (!error.empty()) return stopText(error);
                // Chosen postings are not filtered by area again; the selection list has done
                // that.
                if (!posting(h, lines) || !stamp(h)) return false;
            }
        } else {
            for (LONG p = w_.fromPeriod; p <= w_.toPeriod; ++p) {
                bool failed = false;
                const auto each = [&](const ktfibu::DatevHeader& h, std::span<const ktfibu::DatevLine> lines) {
                    // A posting that does not pass the filter still goes to stamp, with nothing
                    // transferred. That ends the current run of numbers; without it the next stamp
                    // would span the posting that was left out.
                    failed = (passes(h) && !posting(h, lines)) || !stamp(h);
                    return !failed;
                };
                if (!BuchungReadPeriodeDATEV(cursor_, MakePeriode(p, w_.settlementYear), each, &error))
                    return failed ? false : stopText(error);
                if (!stampRuns()) return false;
            }
        }
        return transferredAny(f::sDatevKeineBuchungen);
    }

    // The transfer date goes into the postings transferred, a run of
    // neighbours in a period at a time: the header after the posting
    // transferred last (transferred_) extends the run, any other header
    // ends it. The runs are stamped after their period has been read.
    bool stamp(const ktfibu::DatevHeader& h)
    {
        if (!transferred_) {
            endRun();
            return true;
        }
        transferred_ = false;
        // If 5 is transferred, 6 is held back and 7 and 8 are transferred, the runs are 5 to 5 and
        // 7 to 8. A single run of 5 to 8 would stamp 6 as well and keep it out of later batches.
        if (!runs_.empty() && runOpen_ && runs_.back().periode == h.periode) {
            runs_.back().to = h.buchungsNr;
        } else {
            runs_.push_back({h.periode, h.buchungsNr, h.buchungsNr});
            runOpen_ = true;
        }
        // Chosen postings are stamped one by one. Two neighbours in the choice need not be
        // neighbours in the period, and a run across them would stamp those between.
        return w_.selected ? stampRuns() : true;
    }

    // Only stops the last run from growing; it stays in the list until stampRuns has written it.
    void endRun() { runOpen_ = false; }

    bool stampRuns()
    {
        endRun();
        tagKDATE today{};
        GetCurDate(&today);
        std::string error;
        for (const Run& r : runs_)
            if (!StampHauptSatzDATEV(cursor_, r.periode, r.from, r.to, today, &error)) return stopText(error);
        // Emptied so that the next period does not stamp the same postings again. A trial or a
        // reversal never fills the list, and then the loop above does nothing.
        runs_.clear();
        return true;
    }

    bool passes(const ktfibu::DatevHeader& h) const { return Passes(w_, h); }

    // Turns one posting into its records. The side with more lines gives a record per line, tax
    // lines are folded into the gross amounts, and a difference to the posted total becomes one
    // more record. The records are sent together or not at all. False ends the whole run; a
    // posting merely held back returns true.
    bool posting(const ktfibu::DatevHeader& h, std::span<const ktfibu::DatevLine> read)
    {
        std::vector<const ktfibu::DatevLine*>& raw = raw_;
        raw.clear();
        for (const auto& line : read)
            if (line.flag != 4) raw.push_back(&line);
        if (raw.empty()) return stop(f::sDatevKeineZeilen);
        int sum = 0;
        // A debit line counts +1 and a credit line -1. One debit against three credits gives -2,
        // so the three credit lines become records and the single debit line appears as their
        // contra account.
        for (const auto* l : raw) sum += l->haben.Value() == 0 ? 1 : -1;
        // With equal numbers the second line decides: if it is a credit, the credit lines are
        // taken, else the debit lines.
        if (sum == 0) sum = raw.size() > 1 && raw[1]->haben.Value() != 0 ? -1 : 1;

        // The lines on the side of the sum; the tax line gives the summary.
        std::vector<ExportLine>& lines = lines_;
        lines.clear();
        std::string sumAccount, sumContra;
        bool haveSummary = false;
        for (const auto* line : raw) {
            const ktfibu::DatevLine& l = *line;
            if ((sum > 0 && l.haben.Value() != 0) || (sum < 0 && l.soll.Value() != 0)) continue;
            ExportLine e{l.konto, l.gegenKonto, sum > 0 ? l.soll : l.haben, l.stSchl, l.stBetrag};
            if (!w_.collective) {
                // The collective account stands for the customer or supplier of the posting, whose
                // own account is in the header. The exchange is made before the sides are swapped
                // and before tax accounts are looked for.
                if (collective_.count(e.account)) e.account = h.konto;
                if (collective_.count(e.contra)) e.contra = h.konto;
            }
            // Credit lines are turned round, so that from here on a positive amount is a debit of
            // the account whichever side was chosen.
            if (sum < 0) std::swap(e.account, e.contra);
            if (l.flag == 2) {
                // A tax line gives no record, as buildRecord adds the tax to the net amount. It
                // leaves its other account for a possible compensation record, with the tax side
                // marked as undefined. A line with flag 2 that touches no tax account is exported
                // like the rest.
                const bool accountIsTax = isTaxAccount(e.account);
                if (accountIsTax || isTaxAccount(e.contra)) {
                    sumAccount = accountIsTax ? kUndefined : e.account;
                    sumContra = accountIsTax ? e.contra : kUndefined;
                    haveSummary = true;
                    continue;
                }
            }
            // Only the amount changes sign, not the tax beside it; buildRecord gives the tax the
            // sign of the amount.
            if (w_.reversal) e.amount = -e.amount;
            lines.push_back(e);
        }
        if (!haveSummary && !lines.empty()) {
            // Without a tax line the accounts of the last line serve for the compensation, and the
            // side the header names for the tax is left undefined.
            sumAccount = lines.back().account;
            sumContra = lines.back().contra;
            (h.stSeite == 'S' ? sumAccount : sumContra) = kUndefined;
        }
        Currency brutto = h.brutto, discount = h.skontoSumme;
        if (w_.reversal) brutto = -brutto, discount = -discount;
        char stArt = h.stArt ? h.stArt : '-';
        // A missing tax kind is derived from the posting's opArt, but not for a carry-forward
        // posting, which keeps '-'.
        if (!h.svBuchung && stArt == '-') stArt = h.opArt == 4 ? 'U' : h.opArt == 2 ? 'V' : '-';

        std::vector<Record>& records = records_;
        records.clear();
        Currency grossSum;
        for (const ExportLine& l : lines) {
            Record rec;
            if (!buildRecord(h, stArt, l, rec, grossSum)) return false;
            records.push_back(std::move(rec));
        }
        // A posting of 119.00 without discount whose records add up to 118.99 leaves 0.01, which
        // goes out as a record of its own so that the transferred total equals the booked one.
        const Currency d = brutto + discount - grossSum;
        if (d.Value() != 0 && !lines.empty()) {
            Record rec;
            if (!compensation(h, stArt, d, sumAccount, sumContra, rec)) return false;
            records.push_back(std::move(rec));
        }
        bool all = true;
        for (const Record& r : records) all = all && r.transferable;
        for (Record& r : records) {
            // Part of a split posting in the file would leave it out of balance, so one failed
            // record holds back the rest. Those that were Ok get a warning that says so; a record
            // with a finding of its own keeps that text.
            if (r.status == Status::Ok && !all) {
                r.status = Status::Warnung;
                r.info = "Satz wird nicht übergeben (Fehler in Splitbuchung)";
            }
            const bool transfer = all && r.transferable;
            if (!emit(r, transfer)) return false;
            // Set only when a record really went into the file, and not for a reversal, whose
            // postings keep the transfer date they have. The next call of stamp reads the flag and
            // clears it.
            if (transfer && !w_.trial && !w_.reversal) transferred_ = true;
        }
        return true;
    }

    // ---- sending a batch again from its protocol

    bool resend(LONG from)
    {
        const bool labels = w_.kind == kLabels;
        qvx::RecordPtr r(CreateRecord(main_, Instance(), labels ? "$sBeschr" : "$sBuch"));
        if (!r ||
            !dbOpenQuerySQL(r.get(), ktutils::kOpenRead, labels ? sql::kBeschrProtokoll : sql::kBuchProtokoll, {from}))
            return stop(f::sDatevProtokollZugriff);
        for (BOOL ok = dbStepFirst(r.get()); ok; ok = dbStepNext(r.get()))
            if (!(labels ? resendLabel(r.get()) : resendPosting(r.get()))) return false;
        return transferredAny(labels ? f::sDatevKeineKonten : f::sDatevKeineBuchungen);
    }

    bool resendLabel(const tagWUXRECORD* row)
    {
        LabelRecord rec;
        rec.own = qvx::TextField(row, f::BeschrKTRKto);
        rec.datev = qvx::TextField(row, f::BeschrDATEVKto);
        rec.name = qvx::TextField(row, f::BeschrKtoBez);
        rec.info = qvx::TextField(row, f::BeschrInfo);
        const bool transfer = qvx::TextField(row, f::BeschrStatus) == StatusText(Status::Ok);
        // A row that was not Ok is only copied to the new protocol. Any status text other than Ok
        // and the error text counts as a warning.
        if (!transfer)
            rec.status = qvx::TextField(row, f::BeschrStatus) == StatusText(Status::Fehler) ? Status::Fehler
                                                                                            : Status::Warnung;
        dv::Error e;
        if (transfer && !dv::QVXDATEVWriteSatzFibuKurz(batchOut_, rec.datev, rec.name, &e)) {
            DLLMsgBox(Instance(), ktutils::kWarningBox, main_, "%s", e.text.c_str());
            return false;
        }
        if (!transfer) {
            ++w_.problems;
            noteProblem(qvx::LoadFormatted(Instance(), f::sDatevSatzKonto, rec.own.c_str(), rec.info.c_str()),
                        rec.info);
        }
        rec.batchNr = w_.batchNr;
        if (!protocol_.store(rec, ++w_.records)) return stop(f::sDatevProtokollFehler);
        return progress_.step([&] { return ProgressText(w_.records, rec.own); });
    }

    bool resendPosting(const tagWUXRECORD* row)
    {
        Record rec;
        rec.postingNr = qvx::TextField(row, f::BuchBuchNr);
        rec.amount = qvx::TextField(row, f::BuchUmsatz);
        rec.ownContra = qvx::TextField(row, f::BuchKTRGgKonto);
        rec.datevContraField = qvx::TextField(row, f::BuchDATEVGegenKonto);
        rec.ownAccount = qvx::TextField(row, f::BuchKTRKonto);
        rec.datevAccount = qvx::TextField(row, f::BuchDATEVKonto);
        rec.info = qvx::TextField(row, f::BuchInfo);
        const std::string status = qvx::TextField(row, f::BuchStatus);
        rec.status = status == StatusText(Status::Ok)       ? Status::Ok
                     : status == StatusText(Status::Fehler) ? Status::Fehler
                                                            : Status::Warnung;
        dv::Record& file = rec.file;
        // The fields go out as they were stored: no check runs again, and the key is already part
        // of the contra field, so it must not be joined a second time.
        file.amount = rec.amount;
        file.contraField = rec.datevContraField;
        file.account = rec.datevAccount;
        file.document1 = qvx::TextField(row, f::BuchBeleg1);
        file.document2 = qvx::TextField(row, f::BuchBeleg2);
        file.date = qvx::TextField(row, f::BuchDatumS4);
        file.discount = qvx::TextField(row, f::BuchSkonto);
        file.text = qvx::TextField(row, f::BuchBuchText);
        file.euVatId = qvx::TextField(row, f::BuchEGUStIdNr);
        file.euRate = qvx::TextField(row, f::BuchStSatz);
        file.currency = qvx::TextField(row, f::BuchDatevWaehrKz);
        file.year = qvx::TextField(row, f::BuchJahr);
        return emit(rec, rec.status == Status::Ok);
    }

    // ---- balances and turnovers

    bool loadFixedAccounts()
    {
        char accounts[4][16] = {};
        if (!GetAllFestKto(main_, nullptr, 0, accounts[0], accounts[1], accounts[2], accounts[3], w_.settlementYear))
            return false;
        // A fixed account that is not set gets a placeholder that begins with S, so facts treats
        // it as a ledger account.
        for (int i = 0; i < 4; ++i) fixed_[i] = *accounts[i] ? accounts[i] : "S??????";
        return true;
    }

    bool isFixed(const std::string& own) const { return std::find(fixed_, fixed_ + 4, own) != fixed_ + 4; }

    // One value of a balance row: the vector summed over the periods, less
    // what was transferred last when doubles are suppressed.
    struct BalanceValue {
        // The first vector holds the current values by period, the mirror those of the last real
        // transfer made while doubles were suppressed.
        WORD vector, mirror;
        UINT single, cumulated;
        bool contraSide;    // the account on the contra side (credit turnover)
        bool carryForward;  // contra: the carry-forward account of the letter
    };

    bool balances()
    {
        static const BalanceValue kTurnoverValues[] = {
            {k::SaldenVortrag, k::DATEVSaldenVortrag, f::sDatevTextVortrag, f::sDatevTextVortragKum, false, true},
            {k::SaldenSoll, k::DATEVSaldenSoll, f::sDatevTextSoll, f::sDatevTextSollKum, false, false},
            {k::SaldenHaben, k::DATEVSaldenHaben, f::sDatevTextHaben, f::sDatevTextHabenKum, true, false}};
        static const BalanceValue kBalanceValues[] = {
            {k::SaldenSaldo, k::DATEVSaldenSaldo, f::sDatevTextSaldo, f::sDatevTextSaldoKum, false, false}};
        qvx::RecordPtr r(dbCreateOpenRecord(main_, nullptr, "*bSalden", ktutils::kOpenReadWrite));
        if (!r) return stop(f::sDatevSaldenFehler);
        const LONG year = w_.settlementYear;
        SetFieldValue(r.get(), k::SaldenJahr, &year);
        // An empty account sorts before the others, so the search lands on the first balance row
        // of the year.
        SetFieldValue(r.get(), k::SaldenKonto, "");
        for (BOOL ok = dbFindGreaterEq(r.get(), k::SaldenSuchIndex); ok; ok = dbGetNext(r.get(), k::SaldenSuchIndex)) {
            if (qvx::LongField(r.get(), k::SaldenJahr) != year) break;
            const std::string own = qvx::TextField(r.get(), k::SaldenKonto);
            // The fixed accounts are the contra side of these records and would otherwise be
            // transferred against themselves. With collective accounts, the rows of customers and
            // suppliers are left out.
            if (isFixed(own) || (w_.collective && !own.empty() && own[0] != 'S')) continue;
            bool changed = false;
            const bool cumulate = w_.cumulate;
            for (LONG from = w_.fromPeriod; from <= w_.toPeriod; ++from) {
                // For periods 1 to 3, cumulating gives one round over 1 to 3, after which the loop
                // is left; otherwise there are three rounds of one period each.
                const LONG to = cumulate ? w_.toPeriod : from;
                if (w_.kind == kTurnovers) {
                    for (const BalanceValue& v : kTurnoverValues)
                        if (!balanceRecord(r.get(), own, v, from, to, changed)) return false;
                } else {
                    for (const BalanceValue& v : kBalanceValues)
                        if (!balanceRecord(r.get(), own, v, from, to, changed)) return false;
                }
                if (cumulate) break;
            }
            // balanceRecord changes the mirror only in the open record. It reaches the table here,
            // together with the date, and only if at least one record of this row was
            // transferable.
            if (changed && !w_.trial) {
                tagKDATE today{};
                GetCurDate(&today);
                SetFieldValue(r.get(), k::DATEVSaldenDatum, &today);
                if (!dbUpdate(r.get(), k::SaldenSuchIndex)) return stop(f::sDatevSaldenFehler);
            }
        }
        return transferredAny(f::sDatevKeineSalden);
    }

    bool balanceRecord(tagWUXRECORD* r, const std::string& own, const BalanceValue& v, LONG from, LONG to,
                       bool& changed)
    {
        Currency value;
        for (LONG p = from; p <= to; ++p) {
            tagCY element{};
            // Periods count from 1 and vector elements from 0, so period 1 is element 0.
            GetVectorFieldValue(r, v.vector, static_cast<int>(p - 1), &element);
            Currency current(element);
            if (w_.suppressDouble) {
                tagCY old{};
                GetVectorFieldValue(r, v.mirror, static_cast<int>(p - 1), &old);
                if (!w_.trial) SetVectorFieldValue(r, v.mirror, static_cast<int>(p - 1), &element);
                // With 1000.00 in the mirror and 1250.00 now, the value is 250.00. A real run has
                // put 1250.00 into the mirror by then; a trial leaves it at 1000.00.
                current -= Currency(old);
            }
            value += current;
        }
        // A value of zero gives no record and no count unless zero values are to be logged.
        if (value.Value() == 0 && !w_.logZero) return true;
        const char letter = own.empty() ? 'S' : own[0];
        // Carry-forwards go against the account of their letter: customers D, suppliers K, all
        // others the ledger one. Debit, credit and balance values go against the fourth account.
        const std::string fixedContra = v.carryForward ? fixed_[letter == 'D' ? 0 : letter == 'K' ? 1 : 2] : fixed_[3];
        std::string account = own, contra = fixedContra;
        const bool negative = value.Value() < 0;
        // A balance of -500.00 is sent as 500.00 with the accounts exchanged. A debit or credit
        // turnover below zero stays on its side and keeps its sign, and only its key changes.
        if (v.contraSide || (negative && (v.vector == k::SaldenSaldo || v.carryForward))) std::swap(account, contra);
        const bool automatic = facts(own).automatic;
        std::string key;
        if (v.vector == k::SaldenSaldo || v.carryForward)
            key = automatic ? "40" : "";
        else
            key = automatic ? (negative ? "80" : "40") : (negative ? "20" : "");
        Record rec;
        rec.postingNr = own;
        rec.ownAccount = account;
        rec.ownContra = contra;
        rec.datevAccount = facts(account).datev;
        const std::string datevContra = facts(contra).datev;
        const Currency amount = v.vector == k::SaldenSaldo || v.carryForward ? value.Abs() : value;
        rec.amount = Cents(amount);
        tagKDATE lastDate{};
        GetFieldValue(r, k::DATEVSaldenDatum, &lastDate);
        rec.transferable = checkPosting(rec, account, contra, datevContra, key, false, lastDate);
        rec.datevContraField = dv::JoinContraField(key, datevContra == "?????" ? "0" : datevContra);
        if (rec.datevAccount != "?????") rec.datevAccount = dv::JoinContraField("", rec.datevAccount);
        tagKDATE date{};
        // A cumulated record is dated by its last period, not by its first.
        PeriodeToDate(main_, MakePeriode(to, w_.settlementYear), &date);
        char text[64];
        if (from == to)
            std::snprintf(text, sizeof text, Text(v.single).c_str(), static_cast<unsigned>(to),
                          static_cast<unsigned>(w_.settlementYear % 100));
        else
            std::snprintf(text, sizeof text, Text(v.cumulated).c_str(), static_cast<unsigned>(from),
                          static_cast<unsigned>(to), static_cast<unsigned>(w_.settlementYear % 100));
        rec.file.amount = rec.amount;
        rec.file.contraField = rec.datevContraField;
        rec.file.account = rec.datevAccount;
        rec.file.date = DayMonth(date);
        rec.file.year = std::to_string(date.year);
        rec.file.text = text;
        LONG currency = 0;
        FibuGetInfo(main_, w_.settlementYear, ktutils::kInfoYearCurrency, &currency);
        char code[ktutils::kWaehrungCodeSize] = "";
        KtGetISOWaehrungCode(static_cast<int>(currency), code, sizeof code);
        rec.file.currency = code;
        if (rec.transferable) changed = true;
        return emit(rec, rec.transferable);
    }

    // Makes one record of a converted line: net amount plus tax, then the key, then the account
    // that is to carry the key. False is returned only if the tax look-up fails; a record that
    // fails its check comes back with true and is marked as not transferable.
    bool buildRecord(const ktfibu::DatevHeader& h, char stArt, const ExportLine& l, Record& rec, Currency& grossSum)
    {
        // References into the map stay valid while others are added.
        const AccountFacts& account = facts(l.account);
        const AccountFacts& contra = facts(l.contra);
        rec.postingNr = postingNumber(h);
        std::string ownAccount = l.account, ownContra = l.contra;
        std::string datevAccount = account.datev, datevContra = contra.datev;
        const bool automatic = account.automatic || contra.automatic;
        const bool taxed = account.taxKind || contra.taxKind;
        std::string vatId = account.vatId.empty() ? contra.vatId : account.vatId;
        LONG key = 0;
        Currency gross = l.amount;
        if (taxed) {
            Currency rate;
            const TaxKey* t = taxKey(stArt, l.taxKey, h.belegDatum);
            if (!t) return stop(f::sDatevSteuerFehler);
            key = t->datevKey;
            rate = t->rate;
            tagCY tax{};
            // The tax is computed from the net amount and then compared with the tax booked.
            CurrGetPercent(&tax, l.amount.Cy(), rate.Cy(), 1, 1);
            Currency computed(tax);
            const Currency booked = l.amount.Value() < 0 ? -l.tax.Abs() : l.tax.Abs();
            // A difference of up to one cent is taken as rounding and the booked tax is used:
            // 33.33 at 19 percent is about 6.33, and with 6.34 booked the gross becomes 39.67.
            // With 6.40 booked the computed tax stays, and the rest shows up as a compensation
            // record.
            if ((computed - booked).Abs().Value() <= Currency(0, 100).Value()) computed = booked;
            gross += computed;
        }
        // Added before the accounts may be exchanged below, where the sign is turned. The total
        // has to stay in the direction of the posting, since posting compares it with the posted
        // gross.
        grossSum += gross;
        const bool negative = gross.Value() < 0;
        std::string ck;  // the correction key
        if (h.svBuchung) {
            ck = automatic ? (negative ? "80" : "40") : (negative ? "20" : "00");
        } else {
            ck = ZeroPadded(automatic ? 0u : static_cast<unsigned>(key), 2);
            if (negative) {
                // A negative amount changes the first digit of the key: with accounts that are not
                // automatic, 9 becomes "29", 12 becomes "62" and 53 becomes "73". Keys outside
                // these ranges stay as they are.
                if (key < 10)
                    ck[0] = '2';
                else if (key <= 19)
                    ck[0] = '6';
                else if (key >= 50 && key <= 59)
                    ck[0] = '7';
            }
        }
        rec.file.euVatId = "";
        if (taxed && !h.svBuchung)
            rec.file.euVatId = (ck == "10" || ck == "12" || ck == "13" || ck == "60" || ck == "62" || ck == "63")
                                   ? vatId.substr(0, 2)
                                   : vatId;
        // The key is joined to the contra account, so the taxed account has to stand there. An
        // expense of 119.00 against the bank becomes the bank as account, the expense as contra
        // and an amount of -119.00.
        if (account.taxKind && !automatic && key != 0) {
            std::swap(ownAccount, ownContra);
            std::swap(datevAccount, datevContra);
            gross = -gross;
        }
        rec.amount = Cents(gross);
        rec.ownAccount = ownAccount;
        rec.ownContra = ownContra;
        rec.datevAccount = datevAccount;
        rec.transferable = checkPosting(rec, ownAccount, ownContra, datevContra, ck, !rec.file.euVatId.empty(),
                                        h.datevDatum);
        rec.datevContraField = dv::JoinContraField(ck, datevContra == "?????" ? "0" : datevContra);
        if (rec.datevAccount != "?????") rec.datevAccount = dv::JoinContraField("", rec.datevAccount);
        if (ck == "10" || ck == "60") {
            const TaxKey* t = taxKey(stArt, l.taxKey, h.belegDatum);
            // A rate of 19 is held as 190000 and is written as "1900". The tax key was already
            // looked up above, so this finds it in the cache.
            rec.file.euRate = std::to_string(t ? t->rate.Value() / 100 : 0);
        }
        fillCommon(h, rec, h.text);
        return true;
    }

    bool compensation(const ktfibu::DatevHeader& h, char stArt, const Currency& d, std::string account,
                      std::string contra, Record& rec)
    {
        // The tax key 0 of the posting's tax kind supplies the account for the difference. It
        // takes the side that posting left undefined; the other side keeps its account.
        const TaxKey* t = taxKey(stArt, 0, h.belegDatum);
        if (!t) return stop(f::sDatevSteuerFehler);
        (account == kUndefined ? account : contra) = t->account;
        rec.postingNr = postingNumber(h);
        rec.ownAccount = account;
        rec.ownContra = contra;
        rec.datevAccount = facts(account).datev;
        const std::string datevContra = facts(contra).datev;
        // The amount keeps its sign, and a negative one also gets the key "20" in the contra field
        // below.
        rec.amount = Cents(d);
        rec.transferable = checkPosting(rec, account, contra, datevContra, "", false, h.datevDatum);
        rec.datevContraField = dv::JoinContraField(d.Value() < 0 ? "20" : "",
                                                   datevContra == "?????" ? "0" : datevContra);
        if (rec.datevAccount != "?????") rec.datevAccount = dv::JoinContraField("", rec.datevAccount);
        char text[64];
        std::snprintf(text, sizeof text, Text(f::sDatevAusgleich).c_str(), static_cast<unsigned long>(h.buchungsNr));
        fillCommon(h, rec, text);
        return true;
    }

    std::string postingNumber(const ktfibu::DatevHeader& h) const
    {
        // With only journalised postings asked for, the protocol names a posting by its journal
        // number, else by its posting number: 42 gives "000042".
        return ZeroPadded(w_.onlyJournal ? h.journalNr : h.buchungsNr, 6);
    }

    // Copies amount and account fields from the record, so the caller must have finished them
    // first, with the key joined to the contra field.
    void fillCommon(const ktfibu::DatevHeader& h, Record& rec, const std::string& text)
    {
        rec.file.amount = rec.amount;
        rec.file.contraField = rec.datevContraField;
        rec.file.account = rec.datevAccount;
        rec.file.document1 = DocumentField(h.belegNr);
        rec.file.date = DayMonth(h.belegDatum);
        rec.file.year = std::to_string(h.belegDatum.year);
        rec.file.text = std::string(qvx::utf8Left(text, 30));
        rec.file.currency = currencyCode(h.waehrung);
    }

    // The ISO code of a currency number, asked once per number.
    const std::string& currencyCode(LONG currency)
    {
        auto it = currencyCodes_.find(currency);
        if (it == currencyCodes_.end()) {
            char code[ktutils::kWaehrungCodeSize] = "";
            KtGetISOWaehrungCode(static_cast<int>(currency), code, sizeof code);
            it = currencyCodes_.emplace(currency, code).first;
        }
        return it->second;
    }

    // Borrowed from DatevExport, which reads the counters and the reason from it after the run.
    Work& w_;
    HWND main_;
    ProtocolTable protocol_;
    RunProgress progress_;
    qvx::RecordPtr stTab_;
    HDATEVREAD cursor_ = nullptr;
    // Of the posting converted last, their room reused: its lines without
    // the memo lines, those converted, and the records made of them.
    std::vector<const ktfibu::DatevLine*> raw_;
    std::vector<ExportLine> lines_;
    std::vector<Record> records_;
    bool transferred_ = false;  // the posting handled last is to be stamped
    // The first and last posting number of a run, both included, within one period.
    struct Run {
        PERIODE periode;
        DWORD from, to;
    };
    std::vector<Run> runs_;  // postings to stamp
    bool runOpen_ = false;   // the last run may grow
    dv::Writer* file_ = nullptr;
    dv::WriterBatch* batchOut_ = nullptr;
    bool inTransaction_ = false;
    std::unordered_set<std::string> collective_;
    std::unordered_map<std::string, AccountFacts> facts_;  // references stay valid while others are added
    std::unordered_map<std::string, bool> taxAccounts_;
    std::unordered_map<LONG, std::string> currencyCodes_;
    std::map<std::tuple<char, LONG, DWORD>, TaxKey> taxKeys_;
    std::string fixed_[4];      // carry-forward customers, suppliers, ledger; contra of balances
    std::string firstProblem_;  // the first record not transferred, with its cause
};

void ShowExportResult(const Work& w)
{
    const unsigned n = w.records, p = w.problems;
    std::string text;
    // A failed run comes here with a count of 0 as well. The reason is set only when no record
    // could be transferred; after any other failure the text stands alone.
    if (n == 0)
        text = Text(w.trial ? f::sDatevProbeKein : f::sDatevUebergabeKein) + (w.reason.empty() ? "" : "\n") + w.reason;
    else if (n == 1)
        text = qvx::LoadFormatted(Instance(), w.trial ? f::sDatevProbeEins : f::sDatevUebergabeEins, p);
    else
        text = qvx::LoadFormatted(Instance(), w.trial ? f::sDatevProbeMehr : f::sDatevUebergabeMehr, n, p);
    if (w.referencesGiven) text += "\n" + qvx::LoadFormatted(Instance(), f::sDatevVerweiseVergeben, w.referencesGiven);
    DLLMsgBox(Instance(), ktutils::kInfoBox, w.main, "%s", text.c_str());
}

}  // namespace

bool SelectionLines(HWND main, tagWUXRECORD* batch, std::vector<PostingLine>& lines)
{
    // Serves only as the filter for Passes, so the fields filled here are the ones that filter and
    // the loop read.
    Work w;
    w.settlementYear = qvx::LongField(batch, f::VorAbrechnungsJahr);
    w.fromPeriod = qvx::LongField(batch, f::VorVonPeriode);
    w.toPeriod = qvx::LongField(batch, f::VorBisPeriode);
    w.areas = qvx::LongField(batch, f::VorBereiche);
    w.onlyJournal = qvx::LongField(batch, f::VorAusJournal) != 0;
    w.suppressDouble = qvx::LongField(batch, f::VorPruefen) != 0;
    std::string error;
    HDATEVREAD cursor = nullptr;
    bool ok = BuchungReadOpenDATEV(main, &error, &cursor) != 0;
    ktfibu::DatevHeader h;
    for (LONG p = w.fromPeriod; ok && p <= w.toPeriod; ++p) {
        const PERIODE periode = MakePeriode(p, w.settlementYear);
        for (int more = BuchungReadFirstHauptDATEV(cursor, periode, &h, &error); more;
             more = BuchungReadNextHauptDATEV(cursor, &h, &error)) {
            // Postings already stamped are left out while doubles are suppressed; the export would
            // only hold them back.
            if (!Passes(w, h) || (w.suppressDouble && h.datevDatum.year)) continue;
            char date[16] = "", line[512];
            DateToStr(&h.belegDatum, date);
            std::string origin;
            GetBuchFlagText(static_cast<LONG>(h.flag), &origin);
            // The line starts with a tab, so its first column is empty. A longer text is cut to
            // the buffer, and the temporary strings live until the call is done.
            std::snprintf(line, sizeof line, "\t%u/%u\t%06lu\t%s\t%s\t%s\t%s\t%s\t%s\t%s", static_cast<unsigned>(p),
                          static_cast<unsigned>(w.settlementYear), static_cast<unsigned long>(h.buchungsNr),
                          h.belegNr.c_str(), date, std::string(qvx::utf8Left(h.text, 30)).c_str(), origin.c_str(),
                          h.konto.c_str(), h.gegenKonto.c_str(), h.brutto.ToStr(2, 0).c_str());
            lines.push_back({h.buchungsNr, line});
        }
        // Reading ends both after the last posting and on an error. The error text decides whether
        // the next period is read.
        ok = error.empty();
    }
    if (cursor) BuchungReadCloseDATEV(cursor);
    if (!ok)
        DLLMsgBox(Instance(), ktutils::kWarningBox, main, "%s\n%s", Text(f::sDatevAuswahlAbbruch).c_str(),
                  error.c_str());
    return ok;
}

LONG DatevExport(HWND main, tagWUXRECORD* basics, tagWUXRECORD* batch, bool trial, const std::vector<DWORD>& chosen,
                 LONG resendFrom)
{
    Work w;
    LoadWork(w, main, basics, batch);
    // These three are set after LoadWork because it resets the whole context.
    w.trial = trial;
    w.chosen = chosen;
    w.resendFrom = resendFrom;
    // Storing the batch may put a new number into the record, so the old one is kept for the case
    // that the run fails.
    const LONG previous = w.batchNr;
    // Under the rule of references every customer and supplier needs one:
    // those made before DATEV numbers were given get theirs now.
    if (w.referenceRule == 1 && !resendFrom) {
        w.referencesGiven = GiveMissingReferences(main);
        if (w.referencesGiven < 0) {
            // Stops before the batch row is stored, so the batch record keeps its number.
            DLLMsgBox(Instance(), ktutils::kWarningBox, main, "%s%s", Text(f::sDatevKontenstammFehler).c_str(),
                      Text(f::sDatevAbbruch).c_str());
            return 0;
        }
    }
    // The exporter is a temporary and is gone at the end of this statement, so file, cursor and
    // transaction are closed before the counts are stored.
    const bool ok = Exporter(w).run(batch, basics);
    if (ok) {
        StoreBatchCounts(w, batch);
    } else {
        // The caller's record points to the batch it had before, so the next attempt starts from
        // the same number. The count is cleared so that the result reads as nothing transferred.
        qvx::SetLongField(batch, f::VorLfdNr, previous);
        w.records = 0;
    }
    ShowExportResult(w);
    return ok ? 1 : 0;
}

}  // namespace ktfibu2::datev
