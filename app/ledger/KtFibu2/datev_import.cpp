// The DATEV import: the postings of one batch of the import folder are
// posted through the posting engine, each with its protocol row; account
// labels set references, create missing accounts and rename accounts. A
// trial run checks and protocols but changes nothing. A real run commits
// its postings together with its batch row and protocol, or none of them;
// a failed real run rolls back every posting of the batch and keeps its
// protocol.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "KtFibu/open_items/open_items.h"
#include "KtFibu/postings/fixed_accounts.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/postings/standard_texts.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtFibu2/datev_exchange.h"
#include "KtFibu2/datev_records.h"
#include "KtFibu2/module_instance.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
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

// Tax kinds in the order of the tables: none, output, input, both.
int TaxIndex(char t) { return t == 'U' ? 1 : t == 'V' ? 2 : t == 'B' ? 3 : 0; }

// The tax kind of a posting between two general-ledger accounts; 0 and the
// error text when the kinds do not allow one.
char TaxKindOfLedgerPair(char t1, char t2, std::string& error)
{
    // The row is the first account's kind and the column the second's, in the order of TaxIndex;
    // '1' and '2' are error marks that never leave the function. Order matters when 'B' meets an
    // account without tax: none/'B' gives 'U', while 'B'/none gives 'V'. 'U' against 'V' is
    // forbidden, and 'B' against 'B' cannot be decided.
    static const char table[4][4] = {
        {'-', 'U', 'V', 'U'}, {'U', 'U', '2', 'U'}, {'V', '2', 'V', 'V'}, {'V', 'U', 'V', '1'}};
    const char r = table[TaxIndex(t1)][TaxIndex(t2)];
    if (r == '1') error = "Steuerart nicht eindeutig definierbar";
    if (r == '2') error = "unzulässige Kombination zweier Steuerarten";
    return r == '1' || r == '2' ? 0 : r;
}

// The tax side of a posting between two general-ledger accounts.
char TaxSideOfLedgerPair(char kind, char t1, char t2, std::string& error)
{
    // 'S' puts the tax on the first account, 'H' on the second, and digits are errors. For output
    // tax 'U' against none gives 'S', none against 'U' gives 'H', and two 'U' accounts give 'H'.
    static const char u[4][4] = {
        {'1', 'H', '1', 'H'}, {'S', 'H', '3', 'H'}, {'1', '3', '1', '1'}, {'S', 'H', '1', 'H'}};
    // The same for input tax, but two 'V' accounts give 'S' here, so the first account carries the
    // tax.
    static const char v[4][4] = {
        {'1', '1', 'H', 'H'}, {'1', '1', '3', '1'}, {'S', '3', 'S', 'S'}, {'S', '1', 'S', 'S'}};
    const char r = (kind == 'U' ? u : v)[TaxIndex(t1)][TaxIndex(t2)];
    if (r == '1') error = "unzulässige Steuerart laut Steuerschlüssel";
    if (r == '3') error = "unzulässige Kombination zweier Steuerarten";
    return r == '1' || r == '3' ? 0 : r;
}

// Picks the open-item kind from the posting direction and the kind of its ledger account, and 0
// when the posting touches no open item. The reversal flag tells that the kind is booked
// backwards: direction 3 with ledger kind 'F' gives kOpArtZA with reversal set, with 'A' it gives
// kOpArtRE without it.
LONG OpenItemKind(LONG direction, char ledgerKind, bool& reversal)
{
    reversal = false;
    // The test for a zero kind is needed because strchr also finds the terminating zero, so an
    // unset kind would match every list.
    auto is = [&](const char* kinds) { return ledgerKind && std::strchr(kinds, ledgerKind) != nullptr; };
    switch (direction) {
    case 2:
        if (is("E")) return reversal = true, ktfibu::kOpArtRA;
        if (is("B")) return reversal = true, ktfibu::kOpArtZE;
        if (is("FV")) return ktfibu::kOpArtZE;
        break;
    case 3:
        if (is("ABV")) return ktfibu::kOpArtRE;
        if (is("F")) return reversal = true, ktfibu::kOpArtZA;
        break;
    case 4:
        if (is("BEV")) return ktfibu::kOpArtRA;
        if (is("F")) return reversal = true, ktfibu::kOpArtZE;
        break;
    case 7:
        if (is("AB")) return reversal = true, ktfibu::kOpArtRE;
        if (is("FV")) return ktfibu::kOpArtZA;
        break;
    default: break;
    }
    return 0;
}

// The posting number of a protocol row without a posting in the ledger. Rows start with it in
// write() and get it back in close() when the run is rolled back.
constexpr char kNotPosted[] = "000000";
// The bytes the ledger's voucher and open-item numbers hold (BuchBelegNr,
// OpMainNummer): a longer document field 1 is not posted cut.
constexpr std::size_t kVoucherNumberBytes = 20;

// A real run over postings of which some cannot be posted posts none.
bool RefusedWhole(const Work& w) { return w.kind == kMovements && w.problems > 0; }

// Fills a contra field with leading zeros to seven characters, so that its first two characters
// can be read as the key: "8400" becomes "0008400" with key "00". A field of seven or more
// characters comes back as it is.
std::string Padded7(const std::string& field)
{
    return field.size() >= 7 ? field : std::string(7 - field.size(), '0') + field;
}

// Carries out one run over one batch and is good for one run only. run() opens everything through
// begin(), hands each record to label() or movement(), and ends in close(), which commits or rolls
// back and writes the protocol. The Work object is only referenced and must outlive the importer.
class Importer {
public:
    Importer(Work& w) : w_(w), main_(w.main) {}
    // Covers the ways out that never reach close(), such as a begin() that fails half way: what
    // was opened is released and the run is recorded as failed.
    ~Importer() { close(false); }

    bool run(tagWUXRECORD* batch, tagWUXRECORD* basics, int position)
    {
        // Set before begin(), because the destructor's close() stores the batch row through these
        // pointers even when begin() fails.
        batch_ = batch;
        basics_ = basics;
        if (!begin(position)) return false;
        bool ok = true;
        dv::Error e;
        dv::Record rec;
        // Records of the kind the run is not meant for are passed over without being counted. A
        // false from label() or movement() ends the loop and fails the run.
        for (int more = dv::QVXDATEVReadFirstSatz(reader_, &rec, &e); more && ok;
             more = dv::QVXDATEVReadNextSatz(reader_, &rec, &e))
            ok = rec.kind == 2 ? (w_.kind == kLabels ? label(rec) : true)
                               : (w_.kind == kMovements ? movement(rec) : true);
        // The reader returns 0 both at the end of the batch and on a read error; only the code
        // tells them apart, and an error must not pass for a complete batch.
        if (ok && e.code != dv::kErrEndOfRecords) {
            DLLMsgBox(Instance(), ktutils::kWarningBox, main_, "%s !", e.text.c_str());
            ok = false;
        }
        // A trial run succeeds once it has seen a record, even if all have problems. A real run
        // needs at least one record without a problem: 5 labels with 2 problems go through, 5 with
        // 5 fail.
        if (ok) ok = w_.trial ? w_.records > 0 : w_.records > w_.problems;
        // A batch of postings is posted whole or not at all.
        if (ok && !w_.trial && RefusedWhole(w_)) ok = false;
        return close(ok);
    }

private:
    // Opens what the run needs, in the order protocol, accounts, tax tables, file, transaction. On
    // failure it returns at once and leaves the clean-up to close(). The posting engine or
    // transaction comes last, so that a missing batch is found before either is opened.
    bool begin(int position)
    {
        w_.records = w_.problems = 0;
        if (!protocol_.open(main_, w_.kind == kLabels)) return stop(Text(f::sDatevProtokollZugriff));
        progress_.open(main_, w_.kind, w_.trial, false);
        // Zeroed, so that an account the lookup leaves unset stays an empty string and is not
        // taken into fixed_.
        char fixed[4][16] = {};
        if (!GetAllFestKto(main_, nullptr, 0, fixed[0], fixed[1], fixed[2], fixed[3], w_.settlementYear))
            return stop(Text(f::sDatevFestkontenFehler));
        for (const auto& a : fixed)
            if (*a) fixed_.push_back(a);
        // Labels carry no tax, so only postings load the tax tables. The tax key table is
        // required; without the proposal table automaticTax() falls back to the ledger account's
        // own key.
        if (w_.kind == kMovements) {
            tagWUXRECORD* t = nullptr;
            if (!OpenStTabDATEV(main_, &t)) return stop(Text(f::sDatevSteuerFehler));
            stTab_.reset(t);
            t = nullptr;
            if (OpenStVorschlagDATEV(main_, &t)) stVor_.reset(t);
        }
        dv::Error e;
        // Position counts the batch headers of the file from 1: position 3 reads the first header
        // and then two more. The loop must stop at the wanted header, as the record reads in run()
        // are given the reader alone and no position.
        reader_ = dv::QVXDATEVBeginRead(w_.folder, w_.protocolFile, &e);
        bool found = reader_ && dv::QVXDATEVReadFirstVorlauf(reader_, &header_, &e);
        for (int i = 1; found && i < position; ++i) found = dv::QVXDATEVReadNextVorlauf(reader_, &header_, &e);
        if (!found) {
            DLLMsgBox(Instance(), ktutils::kWarningBox, main_, "%s.", e.text.c_str());
            return false;
        }
        // Postings run under the posting engine, labels under a database transaction of their own.
        // A trial run opens neither, and that is how close() knows there is nothing to commit.
        if (w_.kind == kMovements) {
            if (w_.trial) return true;
            if (!BuchungOpen(main_, ktfibu::kBuchAutoSteuer | ktfibu::kBuchOpSuchen, &engine_)) return false;
        } else if (!w_.trial) {
            if (!dbBeginTrans(main_)) return false;
            inTransaction_ = true;
        }
        return true;
    }

    // Ends the run once: after run() the destructor finds nothing to do.
    // The batch row, its protocol and its counts of a real run that went
    // well commit with its postings, so that a run cut short leaves none of
    // them; a run rolled back records them on their own.
    bool close(bool ok)
    {
        // A second call only hands back its argument, so the destructor after a finished run
        // neither rolls back nor records again.
        if (closed_) return ok;
        closed_ = true;
        progress_.close();
        // Taken before engine_ and inTransaction_ are cleared below.
        const bool inRun = engine_ || inTransaction_;
        bool recorded = false;
        // Recorded while the run is still open, so that the batch row and protocol share the fate
        // of the postings. If recording fails, ok turns false and the postings are rolled back
        // too.
        if (ok && inRun) ok = recorded = recordBatch();
        // The call stands before "&& ok" so that the engine is closed in a failed run as well; its
        // second argument tells it whether to keep the postings.
        if (engine_) ok = BuchungClose(engine_, ok ? 1 : 0) != 0 && ok;
        engine_ = nullptr;
        // The comma makes the failed branch abort the transaction and still yield false.
        if (inTransaction_) ok = ok ? dbEndTrans(main_) != FALSE : (dbAbortTrans(main_), false);
        inTransaction_ = false;
        // Reached also when the commit itself failed. What recordBatch() stored inside the run is
        // then gone, so recorded is taken back and the rows are written once more below, without
        // their posting numbers.
        if (!ok) {
            // The protocol outlives a rolled-back run: it tells why, and
            // that nothing of it was posted.
            for (Record& r : rows_) r.postingNr = kNotPosted;
            recorded = false;
        }
        // Serves rolled-back runs and trial runs, which both have no open transaction left here.
        // The rows are cleared only afterwards, since this second attempt needs them.
        if (!recorded && !recordBatch()) ok = false;
        rows_.clear();
        labelRows_.clear();
        if (reader_) dv::QVXDATEVEndRead(reader_, nullptr);
        reader_ = nullptr;
        stTab_.reset();
        stVor_.reset();
        protocol_.close();
        return ok;
    }

    // Stores the batch row, its protocol rows in place of those it had and
    // its counts in one transaction; false with the message shown.
    bool recordBatch()
    {
        // Called inside the open run when it went well, and on its own otherwise, so it always
        // brackets its work in its own begin and end.
        if (!dbBeginTrans(main_)) return protocolFailed();
        if (!StoreBatch(w_, batch_, basics_, false)) {  // its message shown
            dbAbortTrans(main_);
            return false;
        }
        // Clears the rows of an earlier run over the same batch number and kind, so that repeating
        // an import replaces its protocol instead of adding to it.
        bool stored = DeleteProtocolRows(main_, w_.batchNr, w_.kind);
        // The row number starts at 1. Once a step fails, the && chains skip every later store, and
        // the transaction is aborted.
        unsigned number = 0;
        for (Record& r : rows_) stored = stored && protocol_.store(withBatch(r), ++number);
        for (LabelRecord& r : labelRows_) stored = stored && protocol_.store(withBatch(r), ++number);
        // Counts are written only when the run handled something; a run that broke off before its
        // first record leaves them alone.
        stored = stored && protocol_.flush() && (!(w_.records || w_.problems) || StoreBatchCounts(w_, batch_));
        if (stored && dbEndTrans(main_)) return true;
        if (!stored) dbAbortTrans(main_);
        return protocolFailed();
    }

    // Rows are gathered without a batch number and get it here, after StoreBatch(), so they carry
    // the number that w_ holds at the moment of storing, on the second attempt too.
    template <typename Row>
    Row& withBatch(Row& row)
    {
        row.batchNr = w_.batchNr;
        return row;
    }

    // Shown once, though the protocol of a rolled-back run is tried again.
    bool protocolFailed()
    {
        if (!protocolFailed_) DLLMsgBox(Instance(), ktutils::kWarningBox, main_, f::sDatevProtokollFehler);
        protocolFailed_ = true;
        return false;
    }

    // Shows the reason followed by the notice that processing ends, and returns false so that
    // callers can write "return stop(...)". The text goes in through "%s", so a percent sign in it
    // does no harm.
    bool stop(const std::string& text)
    {
        DLLMsgBox(Instance(), ktutils::kWarningBox, main_, "%s%s", text.c_str(), Text(f::sDatevAbbruch).c_str());
        return false;
    }

    bool isFixed(const std::string& own) const
    {
        for (const std::string& a : fixed_)
            if (a == own) return true;
        return false;
    }

    // ---- labels

    bool label(const dv::Record& in)
    {
        // A label that cannot be applied becomes a protocol row with an error and the run goes on.
        // False is returned only when the whole run has to end.
        LabelRecord rec;
        rec.datev = in.account;
        rec.name = in.name;
        OwnAccount own;
        std::string error;
        if (!OwnFromDatev(w_, in.account, w_.createAccounts, own, error)) return stop(error);
        rec.own = own.number;
        // A '?' in an own number marks an account that could not be found or created. The text
        // then depends on why: creation switched off, a trial run, or a failed creation.
        if (own.number.find('?') != std::string::npos) {
            rec.status = Status::Fehler;
            rec.info = !w_.createAccounts ? "Konto nicht vorhanden (Neuanlage nicht aktiviert)"
                       : w_.trial         ? "Konto kann nicht angelegt werden"
                                          : "Kontoverweis nicht angelegt";
        } else if (own.created) {
            rec.info = own.number[0] == 'S' ? "Konto und Kontoverweis angelegt"
                                            : "Personenkonto und Kontoverweis angelegt";
        } else if (own.referenced) {
            rec.info = own.number[0] == 'S' ? "Kontoverweis angelegt" : "Personenkontoverweis angelegt";
        }
        // Starts as the full name, so that a label whose account failed, and which rename() never
        // sees, is not reported as cut.
        std::string kept = in.name;
        // Called in a trial run as well, because it also finds out whether the name fits the
        // field.
        if (rec.status == Status::Ok && !rename(own.number, in.name, kept))
            return stop(Text(f::sDatevKontenstammFehler));
        // The protocol's message column is short: the cut name is told first.
        if (kept != in.name)
            rec.info = qvx::LoadFormatted(Instance(), f::sDatevBezGekuerzt,
                                          static_cast<unsigned>(qvx::utf8Length(kept))) +
                       (rec.info.empty() ? "" : "; " + rec.info);
        if (rec.status != Status::Ok) ++w_.problems;
        ++w_.records;
        labelRows_.push_back(std::move(rec));
        // A false from the progress display ends the run like an error, and what was done so far
        // is rolled back.
        return progress_.step([&] { return "Verarbeite DATEV-Konto " + in.account; });
    }

    // Names the account (not in a trial run); kept is the name as the
    // account's field holds it, cut at a character's end when it is longer.
    bool rename(const std::string& own, const std::string& name, std::string& kept)
    {
        // Numbers beginning with 'S' are ledger accounts, all others personal accounts, each with
        // its own table, key and name field.
        const bool ledger = own[0] == 'S';
        qvx::RecordPtr r(
            dbCreateOpenRecord(main_, nullptr, ledger ? "*sSachKto" : "*sPersKto", ktutils::kOpenReadWrite));
        const WORD key = ledger ? k::SachKtoNummer : k::PersKtoNummer;
        const WORD field = ledger ? k::SachKtoBezeichnung : k::PersKtoKurzbez;
        if (!r) return false;
        // The name is put into the still empty record and read back, so the field itself shows how
        // much of it fits, without the length being known here.
        SetFieldValue(r.get(), field, name.c_str());
        kept = qvx::TextField(r.get(), field);
        // A trial run leaves before the account is looked up, so it reports a cut name but not a
        // missing account.
        if (w_.trial) return true;
        SetFieldValue(r.get(), key, own.c_str());
        if (!dbFind(r.get(), key)) return false;
        // Set a second time, because dbFind fills the record with the stored row and so replaces
        // the name set above.
        SetFieldValue(r.get(), field, name.c_str());
        return dbUpdate(r.get(), key) != FALSE;
    }

    // ---- movements

    bool movement(dv::Record in)
    {
        // Turns one record into a posting: normalises the accounts, finds the own accounts,
        // derives tax and open item, then hands all to write(). A faulty record is protocolled and
        // the run goes on; false ends the run. The record is a copy, so the default text also
        // reaches the protocol.
        if (in.text.empty()) in.text = Text(f::sDatevKeinText);
        Record rec;
        rec.file = in;
        rec.amount = in.amount;
        rec.datevAccount = in.account;
        rec.datevContraField = in.contraField;
        // The normalised order: a negative amount without a reversing key
        // swaps the accounts.
        std::string account = in.account, contraField = in.contraField;
        std::int64_t cents = std::atoll(in.amount.c_str());
        const std::string key2 = Padded7(contraField).substr(0, 2);
        // The first key digits 2, 6, 7 and 8 stand for reversals and keep accounts and sign.
        // Otherwise -11900 on account 1200 with contra field "8400" becomes 11900 on account 8400
        // with contra 1200, and the key stays with the contra field.
        if (cents < 0 && !std::strchr("2678", key2[0])) {
            std::string key, contra;
            dv::SplitContraField(contraField, key, contra);
            contraField = dv::JoinContraField(key, account);
            account = contra;
            cents = -cents;
        }
        // Split again, since the contra field may have been rebuilt by the swap.
        std::string unusedKey, datevContra;
        dv::SplitContraField(contraField, unusedKey, datevContra);
        OwnAccount own, ownContra;
        std::string error;
        // The false forbids creating accounts: postings only use accounts that exist, and an
        // unknown one shows up later as '?' in checkSide().
        if (!OwnFromDatev(w_, account, false, own, error) || !OwnFromDatev(w_, datevContra, false, ownContra, error))
            return stop(error);
        // The protocol keeps the record's order.
        const bool swapped = account != in.account;
        rec.ownAccount = swapped ? ownContra.number : own.number;
        rec.ownContra = swapped ? own.number : ownContra.number;

        tagKDATE date{};
        // The date is day and month in one number without the year: "3112" gives day 31 and month
        // 12, "105" gives day 1 and month 5.
        const int dm = std::atoi(in.date.c_str());
        date.day = static_cast<BYTE>(dm / 100);
        date.month = static_cast<BYTE>(dm % 100);
        date.year = static_cast<WORD>(in.year.empty() ? w_.settlementYear
                                                      : DatevJahrKorrektur(std::atoi(in.year.c_str())));

        // The first digit is mapped to the tax key it stands for, while c keeps the original for
        // the automatic-tax test below. "6808400" becomes "1808400" and so key 18; "8008400"
        // becomes key 0.
        std::string padded = Padded7(contraField);
        const char c = padded[0];
        padded[0] = (c == '2' || c == '4' || c == '8') ? '0' : c == '6' ? '1' : c == '7' ? '5' : c;
        const LONG datevKey = std::atoi(padded.substr(0, 2).c_str());
        char stArt = '-';
        LONG stSchl = 0;
        Currency rate;
        // The file holds the rate in hundredths of a percent, and the second part of a Currency
        // counts ten-thousandths: "1950" gives 19 and 5000, that is 19.5. An empty or zero rate
        // leaves the default.
        if (std::atoi(in.euRate.c_str()))
            rate = Currency(std::atoi(in.euRate.c_str()) / 100, (std::atoi(in.euRate.c_str()) % 100) * 100);
        // The first failure wins and later ones are dropped, so the order of the checks decides
        // which text the protocol shows.
        auto fail = [&](Status s, const std::string& text) {
            if (rec.status == Status::Ok) {
                rec.status = s;
                rec.info = text;
            }
        };
        if (in.document1.size() > kVoucherNumberBytes)
            fail(Status::Fehler, "Belegfeld 1 länger als " + std::to_string(kVoucherNumberBytes) + " Zeichen");
        // Supplies tax kind, own tax key and rate for the file's key. For key 0 the kind is
        // replaced below by what the accounts say.
        if (!GetStSchlVerweisKTR(main_, stTab_.get(), datevKey, &date, &stArt, &stSchl, &rate, nullptr,
                                 own.number.c_str())) {
            char text[64];
            std::snprintf(text, sizeof text, "Verweis auf DATEV-Schlüssel %u nicht angelegt",
                          static_cast<unsigned>(datevKey));
            fail(Status::Fehler, text);
        }
        // A posting against one of the fixed accounts is a carry-forward. Switching off the
        // automatic keeps the accounts' own tax keys from being applied to it.
        const bool carryForward = isFixed(own.number) || isFixed(ownContra.number);
        if (carryForward) own.automatic = ownContra.automatic = false;
        LONG direction = 0;
        // The first letters of the two own numbers give the direction. Below, 1 is a pair of
        // ledger accounts, and 2, 3, 4 and 7 are a ledger account against a personal one.
        GetBuchungsArt(own.number[0], ownContra.number[0], &direction);
        char stSeite = '-';
        if (rec.status == Status::Ok) {
            if (datevKey == 0) {
                error.clear();
                stArt = taxKindByAccounts(direction, own, ownContra, error);
                // Leading digits 4 and 8 end up as key 0 too, but they suppress the automatic tax
                // of the accounts; only 0 and 2 let it through.
                if ((c == '0' || c == '2') && (own.automatic || ownContra.automatic) && error.empty())
                    automaticTax(direction, own, ownContra, stArt, stSchl, rate, date, error);
                if (!error.empty()) fail(Status::Fehler, error);
            }
            // Only a posting with tax needs a side. Between ledger accounts the tables decide,
            // against a personal account the direction alone does.
            if (rec.status == Status::Ok && stArt != '-') {
                error.clear();
                if (direction == 1)
                    stSeite = TaxSideOfLedgerPair(stArt, own.taxKind, ownContra.taxKind, error);
                else if (direction == 2 || direction == 3)
                    stSeite = 'S';
                else if (direction == 4 || direction == 7)
                    stSeite = 'H';
                if (!error.empty()) fail(Status::Fehler, error), stSeite = '-';
            }
        }
        Currency gross;
        if (!AmountOfCents(cents, gross)) return false;
        tagCY net = gross.Cy();
        // Only the net amount is calculated and rounded; the tax is the difference, so net and tax
        // always add up to the gross amount.
        if (stArt != '-') CurrSubPercent(&net, gross.Cy(), rate.Cy(), 0);
        const Currency tax = stArt != '-' ? gross - Currency(net) : Currency();
        // An EU acquisition (keys 18 and 19) of input tax books the tax of
        // key K - 10 from the input-tax to the output-tax account as well.
        Rebooking eu;
        if ((datevKey == 18 || datevKey == 19) && stArt == 'V') eu = rebooking(stSchl, datevKey - 10, date, gross);
        Currency discount;
        if (!AmountOfCents(std::atoll(in.discount.c_str()), discount)) return false;
        // In a pair of ledger accounts this is the first one; otherwise it is the one that is not
        // the personal account.
        const OwnAccount& ledgerSide = own.number[0] == 'S' ? own : ownContra;
        bool reversal = false;
        const LONG opArt = OpenItemKind(direction, ledgerSide.kind, reversal);
        std::string reference;
        // The open item is referenced by document field 1 without its blanks. If nothing is left,
        // a reference is made from the batch: settlement 3 of 2024 gives "DATEV 0003/24".
        if (opArt) {
            for (char ch : in.document1)
                if (ch != ' ') reference += ch;
            if (reference.empty()) {
                char text[32];
                std::snprintf(text, sizeof text, "DATEV %04u/%02u", static_cast<unsigned>(w_.settlementNr),
                              static_cast<unsigned>(w_.settlementYear % 100));
                reference = text;
            }
        }
        // The side names follow the record as it stands in the file, so they change places when
        // the accounts were swapped.
        checkSide(own, swapped ? "(Gegenkonto)" : "(Konto)", fail);
        checkSide(ownContra, swapped ? "(Konto)" : "(Gegenkonto)", fail);
        // Tested last, so that a more exact error found before keeps its text. Key 30, from
        // "3008400", would get this warning if nothing else failed.
        if (rec.status == Status::Ok && !((datevKey >= 0 && datevKey <= 19) || (datevKey >= 50 && datevKey <= 59))) {
            char text[64];
            std::snprintf(text, sizeof text, "DATEV-Schlüssel %u wird nicht unterstützt",
                          static_cast<unsigned>(datevKey));
            fail(Status::Warnung, text);
        }
        // A warning blocks the posting just as an error does, and write() counts both as a
        // problem.
        const bool postable = rec.status == Status::Ok;
        // Filled by position: the order must match the fields of Posting, here and for the
        // rebooking below.
        Posting p{date,  in.text, own.number, ownContra.number, gross,        tax,   discount,
                  stArt, stSeite, stSchl,     reversal,         carryForward, opArt, reference};
        DWORD number = 0;
        if (!write(in, postable, p, rec, number)) return false;
        // Runs after the first posting because its text names that posting's number. If the first
        // was not postable, the rebooking is not posted either, but still gets a row and counts as
        // a problem.
        if (!eu.active || carryForward || opArt != 1) return true;

        // The rebooking, in the order of the first posting's accounts.
        Record second;
        second.file = in;
        second.file.discount.clear();
        second.file.euVatId.clear();
        second.file.euRate.clear();
        char text[64];
        // In a trial run the number is still 0, so the text reads "000000".
        std::snprintf(text, sizeof text, "EG-Steuerumbuchung zu %06lu", static_cast<unsigned long>(number));
        second.file.text = text;
        // A reversal moves the tax back, so the two accounts change places.
        const std::string& from = reversal ? eu.outputTax : eu.inputTax;
        const std::string& to = reversal ? eu.inputTax : eu.outputTax;
        second.ownAccount = from;
        second.ownContra = to;
        second.datevAccount = DatevNumber(main_, w_, from);
        second.datevContraField = DatevNumber(main_, w_, to);
        // Value() counts ten-thousandths, the file hundredths: 19.00 is 190000 and gives "1900".
        second.amount = std::to_string(eu.tax.Value() / 100);
        const auto failSecond = [&](const std::string& why) {
            if (second.status != Status::Ok) return;
            second.status = Status::Fehler;
            second.info = why;
        };
        if (from.find('?') != std::string::npos) failSecond("(Konto) Steuerkonto nicht angelegt");
        if (to.find('?') != std::string::npos) failSecond("(Gegenkonto) Steuerkonto nicht angelegt");
        // The tax is zero when rebooking() found no rate for the key.
        if (eu.tax.Value() == 0) failSecond("Steuersatz nicht definiert");
        // A plain transfer without tax kind, tax key or open item, as the amount is itself the
        // tax.
        const Posting q{date, text, from, to, eu.tax, Currency(), Currency(), '-', '-', 0, false, false, 0, ""};
        DWORD unused = 0;
        return write(in, postable && second.status == Status::Ok, q, second, unused);
    }

    // The values of one posting handed to the posting engine.
    struct Posting {
        tagKDATE date;
        std::string text, account, contra;
        Currency gross, tax, discount;
        char stArt, stSeite;
        LONG stSchl;
        bool reversal, carryForward;
        LONG opArt;
        std::string reference;
    };

    // The EU tax rebooking of an input-tax posting: the input-tax and
    // output-tax accounts of its tax key ("S??????" when there is none) and
    // the tax to move.
    struct Rebooking {
        bool active = false;
        std::string inputTax, outputTax;
        Currency tax;
    };

    // Looks up the tax accounts for both kinds under the same tax key, then the rate under
    // rateKey, and takes that percentage of the gross amount. Lookups that fail are not reported
    // here: they leave the '?' number or a zero tax, which movement() turns into errors.
    Rebooking rebooking(LONG stSchl, LONG rateKey, const tagKDATE& date, const Currency& gross)
    {
        Rebooking r;
        r.active = true;
        LONG unusedKey = 0;
        Currency unusedRate;
        for (auto [type, account] : {std::pair{'V', &r.inputTax}, std::pair{'U', &r.outputTax}})
            if (!GetStSchlVerweisDATEV(main_, stTab_.get(), type, stSchl, &date, &unusedKey, &unusedRate, account) ||
                account->empty())
                *account = "S??????";
        char type = '-';
        LONG key = 0;
        Currency rate;
        if (GetStSchlVerweisKTR(main_, stTab_.get(), rateKey, &date, &type, &key, &rate, nullptr, nullptr)) {
            tagCY tax{};
            CurrGetPercent(&tax, gross.Cy(), rate.Cy(), 1, 1);
            r.tax = Currency(tax);
        }
        return r;
    }

    // Posts the posting in a real run when it is postable, and keeps its
    // protocol row (posting number "000000" when nothing was posted).
    bool write(const dv::Record& in, bool postable, const Posting& p, Record& rec, DWORD& number)
    {
        // Ends every posting, posted or not, with one protocol row. The row is moved away, so
        // callers must not read rec afterwards; the posting number comes back separately in
        // number.
        rec.postingNr = kNotPosted;
        if (postable && !w_.trial) {
            int currency = -1;
            KtGetWaehrungIndex(in.currency.c_str(), &currency);
            // If the engine refuses the posting, the run ends with its message and is rolled back.
            // The record gets no protocol row and is not counted, hence records + 1 as its number
            // in the message.
            if (!BuchungWriteSingleSatzDATEV(engine_, w_.postingPeriod, in.document1.c_str(), p.date, p.text.c_str(),
                                             p.account.c_str(), p.contra.c_str(), p.gross.Cy(), p.tax.Cy(),
                                             p.discount.Cy(), p.stArt, p.stSeite, static_cast<int>(p.stSchl),
                                             p.reversal ? 1 : 0, p.carryForward ? 1 : 0, static_cast<int>(p.opArt),
                                             p.reference.c_str(), &number, currency)) {
                std::string engineError;
                BuchungGetError(engine_, &engineError);
                char text[512];
                std::snprintf(
                    text, sizeof text,
                    "\nSatz #%05u:  Betrag=%s, GKto=%s, Kto=%s, Bel1=%s\n\n%s !\nVerarbeitung wird abgebrochen !",
                    w_.records + 1, in.amount.c_str(), in.contraField.c_str(), in.account.c_str(), in.document1.c_str(),
                    engineError.c_str());
                DLLMsgBox(Instance(), ktutils::kWarningBox, main_, "%s", text);
                return false;
            }
            char text[16];
            std::snprintf(text, sizeof text, "%06lu", static_cast<unsigned long>(number));
            rec.postingNr = text;
        }
        // A problem does not stop the run, so the protocol shows the faults of all records at
        // once; run() refuses the batch as a whole at the end.
        if (!postable) ++w_.problems;
        // Counts protocol rows rather than records of the file: an EU acquisition with its
        // rebooking adds two.
        ++w_.records;
        rows_.push_back(std::move(rec));
        return progress_.step([&] { return ProgressText(w_.records, rows_.back().postingNr); });
    }

    // Hundredths of the file into an amount; a value beyond the amount type
    // stops the run with the record's number and value.
    bool AmountOfCents(std::int64_t cents, Currency& amount)
    {
        // Division and remainder both keep the sign: 12345 becomes 123 and 4500 ten-thousandths,
        // -1234 becomes -12 and -3400.
        if (CurrSet(amount.CyPtr(), cents / 100, cents % 100 * 100)) return true;
        return stop(qvx::LoadFormatted(Instance(), f::sDatevBetragZuGross, w_.records + 1,
                                       dv::FormatCents(cents).c_str(), dv::FormatCents(qvx::kMaxCents).c_str()));
    }

    template <typename Fail>
    void checkSide(const OwnAccount& a, const char* side, Fail& fail)
    {
        // At most one fault is reported for each side, and an unresolved account comes before its
        // kind and its lock.
        if (a.number.find('?') != std::string::npos)
            fail(Status::Fehler, std::string(side) + " Kontoverweis nicht angelegt");
        else if (a.kind == '-')
            fail(Status::Fehler, std::string(side) + " ungültige Kontenart");
        else if (a.locked)
            fail(Status::Fehler, std::string(side) + " Buchungssperre");
    }

    // Derives the tax kind from the accounts alone, '-' meaning no tax. For a ledger pair an error
    // is left in the text while '-' is returned, so the caller must test the text.
    char taxKindByAccounts(LONG direction, const OwnAccount& a, const OwnAccount& b, std::string& error)
    {
        if (direction == 1) {
            const char t = TaxKindOfLedgerPair(a.taxKind, b.taxKind, error);
            return t ? t : '-';
        }
        if (direction == 2 || direction == 3 || direction == 4 || direction == 7) {
            const OwnAccount& ledger = a.number[0] == 'S' ? a : b;
            // A ledger account open to both kinds is settled by its partner: a personal account
            // with 'D' makes it output tax, any other input tax.
            if (ledger.taxKind == 'B') return a.number[0] == 'D' || b.number[0] == 'D' ? 'U' : 'V';
            return ledger.taxKind;
        }
        return '-';
    }

    // Replaces key and rate by those of the accounts. It relies on stArt being set by
    // taxKindByAccounts() already, since the kind decides which account's key counts.
    void automaticTax(LONG direction, const OwnAccount& a, const OwnAccount& b, char& stArt, LONG& stSchl,
                      Currency& rate, const tagKDATE& date, std::string& error)
    {
        if (direction == 1) {
            // Dropped on purpose: the caller asks for the side again and reports the same error
            // there.
            std::string sideError;
            const char side = stArt == '-' ? 0 : TaxSideOfLedgerPair(stArt, a.taxKind, b.taxKind, sideError);
            stSchl = side == 'S' ? a.taxKey : b.taxKey;
        } else {
            const OwnAccount& ledger = a.number[0] == 'S' ? a : b;
            const OwnAccount& person = a.number[0] == 'S' ? b : a;
            LONG proposal = 0;
            // A proposal for the two accounts' tax keys goes first, with 1 for a 'D' account and 2
            // for others; without a table or a match the ledger account's key is used.
            if (stVor_ && GetStVorschlagDATEV(main_, stVor_.get(), person.taxKey, ledger.taxKey,
                                              person.number[0] == 'D' ? 1 : 2, &proposal))
                stSchl = proposal;
            else
                stSchl = ledger.taxKey;
        }
        if (stArt == 'U' || stArt == 'V') {
            LONG key = 0;
            // Fetches the rate valid on the posting date. When the key is unknown, kind, key and
            // rate are all cleared, so that no half-derived tax is left beside the error.
            if (!GetStSchlVerweisDATEV(main_, stTab_.get(), stArt, stSchl, &date, &key, &rate, nullptr)) {
                stArt = '-';
                stSchl = 0;
                rate = Currency();
                error = "QVX-Steuerschlüssel undefiniert";
            }
        }
    }

    Work& w_;
    HWND main_;
    tagWUXRECORD* batch_ = nullptr;
    tagWUXRECORD* basics_ = nullptr;
    ProtocolTable protocol_;
    RunProgress progress_;
    qvx::RecordPtr stTab_, stVor_;
    std::vector<std::string> fixed_;
    dv::Reader* reader_ = nullptr;
    dv::BatchHeader header_;
    // Not null only while the engine is open; close() decides by it whether there are postings to
    // commit or roll back.
    BUCHHANDLE engine_ = nullptr;
    bool inTransaction_ = false;
    bool closed_ = false;
    bool protocolFailed_ = false;
    // Held in memory until close(), because rows stored during the run would vanish with a
    // rollback.
    std::vector<Record> rows_;
    std::vector<LabelRecord> labelRows_;
};

// What a batch of the folder holds: postings under the settlement numbers
// of movements, labels under 99, anything else is unknown.
std::string ContentText(const dv::BatchHeader& h)
{
    // Settlement numbers 1 to 69 and 1001 to 1069 are postings: 1012 is one, 70 is unknown.
    const long n = h.settlementNumber;
    if (h.application == 11 && ((n >= 1 && n <= 69) || (n >= 1001 && n <= 1069)))
        return Text(f::sDatevInhaltBewegungen);
    if (h.application == 13 && n == 99) return Text(f::sDatevInhaltBeschriftungen);
    return Text(f::sDatevInhaltUnbekannt);
}

void ShowImportResult(const Work& w)
{
    // The texts keep their layout codes and placeholders, so they form the
    // box's format.
    std::string format = Text(w.trial ? f::sDatevImportProbe : f::sDatevImportEnde);
    // Arguments are filled in the order in which texts with a placeholder are appended. With 5
    // records and 2 problems they are 5 and 2; with a single record its text takes no number, so
    // the problems come first.
    int args[2] = {0, 0}, n = 0;
    if (w.records == 0)
        format += Text(f::sDatevImportKein);
    else if (w.records == 1)
        format += Text(f::sDatevImportEins);
    else
        format += Text(f::sDatevImportMehr), args[n++] = static_cast<int>(w.records);
    if (w.problems) format += Text(f::sDatevImportFehler), args[n++] = static_cast<int>(w.problems);
    if (!w.trial && RefusedWhole(w)) format += Text(f::sDatevImportNichtsGebucht);
    DLLMsgBox(Instance(), ktutils::kInfoBox, w.main, format.c_str(), args[0], args[1]);
}

}  // namespace

// Lists the batches of the import folder, one line for each header in file order, so that a line's
// place, counted from 1, is the position begin() expects.
bool ImportBatchLines(HWND main, const tagWUXRECORD* basics, std::vector<std::string>& lines)
{
    lines.clear();
    dv::Error e;
    dv::Reader* reader = dv::QVXDATEVBeginRead(qvx::TextField(basics, f::GrundZPfad), ProtocolFile(main), &e);
    if (!reader) {
        DLLMsgBox(Instance(), ktutils::kWarningBox, main, "%s", e.text.c_str());
        return false;
    }
    // An empty or zero number in the basic data switches the check off.
    const long adviser = std::atol(qvx::TextField(basics, f::GrundBeraterNr).c_str());
    const long client = std::atol(qvx::TextField(basics, f::GrundDatevMandant).c_str());
    dv::BatchHeader h;
    int n = 0;
    for (int ok = dv::QVXDATEVReadFirstVorlauf(reader, &h, &e); ok; ok = dv::QVXDATEVReadNextVorlauf(reader, &h, &e)) {
        // Data of another adviser is not for this company at all.
        if (adviser && h.adviser != adviser) {
            lines.clear();
            dv::QVXDATEVEndRead(reader, nullptr);
            DLLMsgBox(Instance(), ktutils::kInfoBox, main, f::sDatevAndererBerater);
            return false;
        }
        // Counted before the client test, and a foreign client's batch still gets a line; leaving
        // it out would shift the positions of all batches after it.
        ++n;
        if (client && h.client != client) {
            lines.push_back("(anderer Mandant)");
            continue;
        }
        char from[16], to[16], text[256];
        // Day, month and two-digit year: 1 March 2024 becomes "010324".
        std::snprintf(from, sizeof from, "%02d%02d%02d", h.from.day, h.from.month, h.from.year % 100);
        std::snprintf(to, sizeof to, "%02d%02d%02d", h.to.day, h.to.month, h.to.year % 100);
        // Nine columns separated by tabs, of which the eighth is left empty.
        std::snprintf(text, sizeof text, "%u\t%d\t%ld\t%s\t%ld\t%s\t%s\t%s\t%s", static_cast<unsigned>(n),
                      h.settlementYear, h.settlementNumber, ContentText(h).c_str(), h.client, from, to, "",
                      h.transferCode.c_str());
        lines.push_back(text);
    }
    dv::QVXDATEVEndRead(reader, nullptr);
    return true;
}

LONG DatevImport(HWND main, tagWUXRECORD* basics, tagWUXRECORD* batch, int position, bool trial)
{
    Work w;
    LoadWork(w, main, basics, batch);
    w.trial = trial;
    // Kept because a run may give the batch record another number; after a failure the caller's
    // record gets its old one back.
    const LONG previous = w.batchNr;
    // The importer is a temporary, so its destructor has run by the end of this statement.
    // Clean-up and recording are therefore finished before the number is put back and the result
    // is shown.
    const bool ok = Importer(w).run(batch, basics, position);
    if (!ok) qvx::SetLongField(batch, f::VorLfdNr, previous);
    // Shown after failed runs too; one that broke off in begin() reports no records.
    ShowImportResult(w);
    return ok ? 1 : 0;
}

}  // namespace ktfibu2::datev
