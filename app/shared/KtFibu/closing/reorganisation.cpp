// The reorganisation of postings and open items: the four movement tables
// are read once each, in key order, and tested in memory, so that the check
// of a large ledger costs a few table scans. Repairs are written at once
// (and noted in memory, so the later phases see them) inside the run's one
// transaction.
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "KtFibu/closing/balance_rebuild.h"
#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/closing/consistency_check.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {
namespace {

using detail::MoneyOf;
using detail::ValueOf;

// Yes repairs, No leaves the finding and goes on with the run. Cancel ends the run, and the
// repairs already made are rolled back with it.
constexpr UINT kAskRepair = MB_YESNOCANCEL | MB_ICONQUESTION;
constexpr UINT kAskGoOn = MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3;
constexpr DWORD kDiscountExempt = 14;  // a line of this kind is never a discount line

// A posting as read from its table, accounts in upper case. Rows are marked as deleted and not
// erased, because the lookup maps hold indexes into the vectors.
struct Posting {
    DWORD number = 0;
    PERIODE period = 0;
    std::string account, contra;
    LONG openItemKind = 0;  // 0 (or empty): the posting has no open item
    bool printed = false;
    bool deleted = false;
};

// One line of a posting. Number and line together are the key by which a single line is deleted.
struct Line {
    DWORD number = 0;
    PERIODE period = 0;
    LONG line = 0;
    std::string account, contra;
    Currency debit, credit;
    DWORD kind = 0;
    bool deleted = false;
};

// One movement of an open item. Account, item and running number are the key of the repair
// statements, so running must hold the number that is in the table at that moment.
struct Movement {
    std::string account, item;
    LONG running = 0;
    PERIODE period = 0;
    DWORD posting = 0;
    bool deleted = false;
};

// The head of an open item. count is the number of movements the head claims to have; headers()
// compares it with the movements actually found.
struct Header {
    std::string account, item;
    LONG count = 0;
};

// One run over the tables held in memory. With a log the findings are only written there; without
// one the user is asked and the repairs are carried out. read() comes first, then the phases in
// the order of their declaration, since each phase relies on the deletion marks left by the ones
// before it.
class Reorganisation {
public:
    Reorganisation(HWND mainWindow, ConsistencyLog* log) : w_(mainWindow), log_(log) {}

    bool read();
    // The phases; false when the run ends (Cancel or a failure).
    bool postings();
    bool movements();
    bool headers();
    bool lines();
    bool balances();
    bool failed() const { return failed_; }
    // One protocol line per repair made, for the company's database
    // protocol once the repairs are committed.
    const std::vector<std::string>& repairs() const { return repairs_; }
    long postingCount() const { return static_cast<long>(postings_.size()); }
    void setProgress(HDLGCOMP progress) { progress_ = progress; }

private:
    bool validAccount(const std::string& account) const;
    bool discountWrong(const Line& line, const Line*& payment) const;
    // The finding in the log, or in an information box.
    void tell(const std::string& text);
    // Asks with the buttons; the button chosen.
    int ask(const std::string& text, UINT buttons);
    // Runs a repair statement; false (and the run failed) when it fails.
    bool repair(const qvx::SqlQuery& query, const std::vector<qvx::SqlValue>& values);
    // Deletes the posting with its lines unless it is printed (then says
    // so); whether it is gone. A failed deletion fails the run.
    bool deletePosting(Posting& p, bool withLines);
    // A finding whose repair deletes the posting with its lines: logged, or
    // asked (Yes deletes). False when the run ends (Cancel, failed deletion).
    bool offerDeletion(Posting& p, UINT logText, UINT question);
    bool step(long position);
    static std::string movementDeleted(const Movement& m);

    HWND w_;
    ConsistencyLog* log_;
    HDLGCOMP progress_ = nullptr;
    // Tells a failed statement from a cancel or a refused deletion, which also return false. Once
    // set it stays set, and the caller then shows the error box.
    bool failed_ = false;
    std::vector<std::string> repairs_;
    std::set<std::string> generalAccounts_, personAccounts_;
    std::vector<std::string> collective_;
    std::vector<Posting> postings_;
    std::vector<Line> lines_;
    std::vector<Movement> movements_;
    std::vector<Header> headers_;
    // A list for each number, because the same number can occur on more than one posting row.
    std::unordered_map<DWORD, std::vector<std::size_t>> postingsByNumber_;
    // For each posting number the half-open range of its lines in lines_. This holds only while
    // the lines are read sorted by number, so that the lines of one posting lie next to each
    // other.
    std::unordered_map<DWORD, std::pair<std::size_t, std::size_t>> linesByNumber_;
    // For each period and posting number the movement with the lowest running number.
    std::map<std::pair<PERIODE, DWORD>, std::size_t> movementsByPosting_;
    std::set<std::pair<std::string, std::string>> headerKeys_;
};

// Reads one table through the query and hands each row to the callback. Names beginning with $ are
// created with this module's instance, the others with none. The callback has no result, so it
// cannot end the scan early.
template <typename Row>
bool readRows(HWND w, const char* table, const qvx::SqlQuery& query, Row row)
{
    qvx::RecordPtr r(CreateRecord(w, table[0] == '$' ? Instance() : nullptr, table));
    return r && dbReadQuerySQL(r.get(), query, {}, [&] {
               row(r.get());
               return true;
           });
}

// Loads accounts, postings, lines, movements and heads; the first failed read skips the rest.
// Account numbers are folded to upper case on both sides of later comparisons, while item numbers
// are kept as they stand.
bool Reorganisation::read()
{
    const auto upper = [](tagWUXRECORD* r, WORD id) { return qvx::asciiUpper(qvx::TextField(r, id)); };
    bool ok = readRows(w_, "*sSachKto", sql::kReorgSachkonten,
                       [&](tagWUXRECORD* r) { generalAccounts_.insert(upper(r, k::SachKtoNummer)); }) &&
              readRows(w_, "*sPersKto", sql::kReorgPersonenkonten,
                       [&](tagWUXRECORD* r) { personAccounts_.insert(upper(r, k::PersKtoNummer)); }) &&
              readRows(w_, "*sSchlbez", sql::kReorgSammelkonten,
                       [&](tagWUXRECORD* r) { collective_.push_back(upper(r, k::SchlbezSammelKonto)); });
    ok = ok && readRows(w_, "$bBuchung", sql::kReorgBuchungen, [&](tagWUXRECORD* r) {
             Posting p;
             p.number = ValueOf<DWORD>(r, f::BuchBuchungsNr);
             p.period = ValueOf<DWORD>(r, f::BuchPeriode);
             p.account = upper(r, f::BuchKonto);
             p.contra = upper(r, f::BuchGegenKonto);
             p.openItemKind = qvx::LongField(r, f::BuchOpArt);
             p.printed = qvx::LongField(r, f::BuchJouIsGedruckt) || qvx::LongField(r, f::BuchKtoIsGedruckt);
             postingsByNumber_[p.number].push_back(postings_.size());
             postings_.push_back(std::move(p));
         });
    ok = ok && readRows(w_, "$bBuchSub", sql::kReorgZeilen, [&](tagWUXRECORD* r) {
             Line l;
             l.number = ValueOf<DWORD>(r, f::BSubBuchungsNr);
             l.period = ValueOf<DWORD>(r, f::BSubPeriode);
             l.line = qvx::LongField(r, f::BSubLfdNr);
             l.account = upper(r, f::BSubKonto);
             l.contra = upper(r, f::BSubGegenKonto);
             l.debit = MoneyOf(r, f::BSubSollBetrag);
             l.credit = MoneyOf(r, f::BSubHabenBetrag);
             l.kind = ValueOf<DWORD>(r, f::BSubFlag);
             // The first line of a number opens the range, each further line only moves its end.
             // Lines at indexes 5, 6 and 7 with the same number give the range 5 to 8, with 8
             // excluded.
             auto [range, fresh] = linesByNumber_.try_emplace(l.number, lines_.size(), lines_.size());
             range->second.second = lines_.size() + 1;
             lines_.push_back(std::move(l));
         });
    ok = ok && readRows(w_, "$bOpoSub", sql::kReorgOpBewegungen, [&](tagWUXRECORD* r) {
             Movement m;
             m.account = upper(r, f::OpSubKonto);
             m.item = qvx::TextField(r, f::OpSubNummer);
             m.running = qvx::LongField(r, f::OpSubLfdNr);
             m.period = ValueOf<DWORD>(r, f::OpSubPeriode);
             m.posting = ValueOf<DWORD>(r, f::OpSubBuchungsNr);
             const auto key = std::make_pair(m.period, m.posting);
             const auto found = movementsByPosting_.find(key);
             // Both the index and the key are taken before the row is moved into the vector: the
             // size before push_back is the index the row will get.
             if (found == movementsByPosting_.end() || movements_[found->second].running > m.running)
                 movementsByPosting_[key] = movements_.size();
             movements_.push_back(std::move(m));
         });
    ok = ok && readRows(w_, "$bOpoMain", sql::kReorgOpKoepfe, [&](tagWUXRECORD* r) {
             Header h{upper(r, f::OpMainKonto), qvx::TextField(r, f::OpMainNummer),
                      qvx::LongField(r, f::OpMainAnzNeben)};
             headerKeys_.emplace(h.account, h.item);
             headers_.push_back(std::move(h));
         });
    return ok;
}

// Expects the account in upper case. The two fixed names pass without a lookup. Otherwise a
// leading S selects the general accounts, and any other letter the person accounts. The test for
// empty must stay ahead of the access to the first character.
bool Reorganisation::validAccount(const std::string& account) const
{
    if (account == "*" || account == "S DIV") return true;
    if (account.empty()) return false;
    return account[0] == 'S' ? generalAccounts_.count(account) > 0 : personAccounts_.count(account) > 0;
}

// The first line on a collective account is the payment; a later line on
// the same account (not of the exempt kind) is a discount, which must run
// against the payment. A line is on the debit side when it has a debit.
bool Reorganisation::discountWrong(const Line& line, const Line*& payment) const
{
    if (!payment) {
        for (const std::string& c : collective_)
            if (!c.empty() && c == line.account) {
                payment = &line;
                break;
            }
        return false;
    }
    if (line.account != payment->account || line.kind == kDiscountExempt) return false;
    const Currency zero, &s = payment->debit, &h = payment->credit;
    const bool debitSide = line.debit != zero;
    const Currency a = debitSide ? line.debit : line.credit;
    if (debitSide)
        return (s > zero && a < zero) || (h > zero && a > zero) || (h < zero && a < zero) || (s < zero && a > zero);
    return (s < zero && a < zero) || (h < zero && a > zero) || (h > zero && a < zero) || (s > zero && a > zero);
}

// The text goes in as an argument to "%s", so a percent sign in an item or account number is not
// taken for a format.
void Reorganisation::tell(const std::string& text)
{
    if (log_)
        log_->WriteFinding(text);
    else
        DLLMsgBox(Instance(), ktutils::kInfoBox, w_, "%s", text.c_str());
}

int Reorganisation::ask(const std::string& text, UINT buttons)
{
    return DLLMsgBox(Instance(), buttons, w_, "%s", text.c_str());
}

// The result follows failed_, not just this statement, so after one failure no later call reports
// success.
bool Reorganisation::repair(const qvx::SqlQuery& query, const std::vector<qvx::SqlValue>& values)
{
    if (!dbCommandSQL(w_, query, values)) failed_ = true;
    return !failed_;
}

// False means either printed or failed; callers that must tell them apart look at failed_ or
// p.printed. The lines go by number alone, the posting row by number and period. The marks in
// memory are set only after the statement has succeeded, so later phases see what the table holds.
bool Reorganisation::deletePosting(Posting& p, bool withLines)
{
    if (p.printed) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, w_, f::sReorgGedruckt, static_cast<long>(p.number));
        return false;
    }
    if (withLines) {
        if (!repair(sql::kReorgZeilenLoeschen, {qvx::SqlValue(p.number)})) return false;
        if (const auto range = linesByNumber_.find(p.number); range != linesByNumber_.end())
            for (std::size_t i = range->second.first; i < range->second.second; ++i) lines_[i].deleted = true;
    }
    if (!repair(sql::kReorgBuchungLoeschen, {qvx::SqlValue(p.number), qvx::SqlValue(p.period)})) return false;
    p.deleted = true;
    repairs_.push_back(Formatted(f::sProtReorgBuchung, static_cast<long>(p.number)));
    return true;
}

// A posting that is kept because it is printed, or because the answer was No, still returns true:
// only Cancel and a failed statement end the run.
bool Reorganisation::offerDeletion(Posting& p, UINT logText, UINT question)
{
    const long nr = static_cast<long>(p.number);
    if (log_) {
        tell(Formatted(logText, nr));
        return true;
    }
    const int answer = ask(Formatted(question, nr), kAskRepair);
    if (answer == IDCANCEL) return false;
    if (answer == IDYES) deletePosting(p, true);
    return !failed_;
}

// Zero from the progress window makes a phase leave its loop. The phase still returns true, so
// this alone does not roll back the repairs made so far.
bool Reorganisation::step(long position) { return DlgCompUpdate(progress_, position) != 0; }

std::string Reorganisation::movementDeleted(const Movement& m)
{
    return Formatted(f::sProtReorgBewegung, static_cast<int>(m.running), m.item.c_str(), m.account.c_str());
}

// Tests each posting from the inside out: its first line, its two accounts, discounts and sums,
// then its open item. next means the posting is dealt with, and the remaining tests are skipped.
bool Reorganisation::postings()
{
    long position = 0;
    for (Posting& p : postings_) {
        const long nr = static_cast<long>(p.number);
        const auto range = linesByNumber_.find(p.number);
        const bool hasLines = range != linesByNumber_.end();
        const bool firstLine = hasLines && lines_[range->second.first].line == 1;
        bool next = false;
        if (!firstLine) {
            if (log_) {
                tell(Formatted(f::sReorgZeile1Log, nr));
                next = true;
            } else {
                const int answer = ask(Formatted(f::sReorgZeile1Frage, nr), kAskRepair);
                if (answer == IDCANCEL) return false;
                if (answer == IDYES) {
                    // Deleted or refused as printed: on to the next posting.
                    next = deletePosting(p, false) || p.printed;
                    if (failed_) return false;
                }
            }
        }
        if (!next && !validAccount(p.account)) {
            tell(Formatted(f::sReorgKonto, nr));
            next = true;
        }
        if (!next && !validAccount(p.contra)) {
            tell(Formatted(f::sReorgGegenkonto, nr));
            next = true;
        }
        if (!next && hasLines) {
            Currency debit, credit;
            // Starts empty for each posting, so that a payment line of the previous posting is not
            // compared with the lines of this one.
            const Line* payment = nullptr;
            const bool withDiscount = p.openItemKind == 2 || p.openItemKind == 4 || p.openItemKind == 9;
            for (std::size_t i = range->second.first; i < range->second.second; ++i) {
                const Line& l = lines_[i];
                // Lines can already be gone here when an earlier posting with the same number was
                // deleted.
                if (l.deleted) continue;
                debit += l.debit;
                credit += l.credit;
                if (withDiscount && discountWrong(l, payment)) {
                    tell(Formatted(f::sReorgSkonto, nr));
                    next = true;
                }
            }
            // Both sides are summed over all remaining lines: debit 100 against credits of 97 and
            // 3 passes, against 97 alone it is reported. After a discount finding the comparison
            // is left out.
            if (!next && debit != credit) {
                if (!offerDeletion(p, f::sReorgUngleich, f::sReorgUngleichFrage)) return false;
                next = true;
            }
        }
        if (!next && p.openItemKind != 0) {
            const auto m = movementsByPosting_.find({p.period, p.number});
            // A movement must carry the posting's own period as well as its number; one with the
            // right number in another period does not count.
            if (m == movementsByPosting_.end() || movements_[m->second].deleted) {
                if (!offerDeletion(p, f::sReorgOpSubLog, f::sReorgOpSubFrage)) return false;
            } else if (const Movement& mv = movements_[m->second]; !headerKeys_.count({mv.account, mv.item})) {
                const std::string text = Formatted(f::sReorgOpMainFehlt, nr, mv.item.c_str());
                if (log_)
                    tell(text);
                else if (ask(text, kAskGoOn) == IDCANCEL)
                    return false;
            }
        }
        if (!step(++position)) break;
    }
    return true;
}

// Tests each movement for its posting and then for its head. After a No to the first question the
// second test still runs.
bool Reorganisation::movements()
{
    if (!DlgCompReset(progress_, Text(f::sReorgOpSubs).c_str(), static_cast<long>(movements_.size()))) return true;
    long position = 0;
    for (Movement& m : movements_) {
        const long nr = static_cast<long>(m.posting);
        const auto posted = postingsByNumber_.find(m.posting);
        bool exists = false;
        // Any remaining posting with the number is enough, in whatever period. Postings deleted by
        // the phase before no longer count, so their movements turn up here.
        if (posted != postingsByNumber_.end())
            for (std::size_t i : posted->second) exists = exists || !postings_[i].deleted;
        const std::vector<qvx::SqlValue> key{qvx::SqlValue(m.account), qvx::SqlValue(m.item), qvx::SqlValue(m.running)};
        bool next = false;
        // In a deleted fiscal year the postings are expected to be missing, so its movements are
        // not reported for that.
        if (!exists && !FibuJahrIsDeleted(w_, static_cast<LONG>(PeriodeGetJahr(m.period)))) {
            if (log_) {
                tell(Formatted(f::sReorgOpBuchLog, nr, m.item.c_str()));
                next = true;
            } else {
                const int answer = ask(Formatted(f::sReorgOpBuchFrage, nr), kAskRepair);
                if (answer == IDCANCEL) return false;
                if (answer == IDYES) {
                    if (!repair(sql::kReorgBewegungLoeschen, key)) return false;
                    m.deleted = true;
                    repairs_.push_back(movementDeleted(m));
                    next = true;
                }
            }
        }
        if (!next && !headerKeys_.count({m.account, m.item})) {
            if (log_) {
                tell(Formatted(f::sReorgOpKopfLog, m.item.c_str(), nr));
            } else {
                const int answer = ask(Formatted(f::sReorgOpKopfFrage, m.item.c_str(), nr), kAskRepair);
                if (answer == IDCANCEL) return false;
                // Without a posting the movement can be removed at once. Otherwise it goes only if
                // at least one posting was really deleted; when all of them are printed, the
                // movement stays too.
                bool gone = !exists;
                if (answer == IDYES && exists)
                    for (std::size_t i : posted->second)
                        if (!postings_[i].deleted) gone = deletePosting(postings_[i], true) || gone;
                if (failed_) return false;
                if (answer == IDYES && gone) {
                    if (!repair(sql::kReorgBewegungLoeschen, key)) return false;
                    m.deleted = true;
                    repairs_.push_back(movementDeleted(m));
                }
            }
        }
        if (!step(++position)) break;
    }
    return true;
}

// Compares each head with its movements in three steps: none left, a wrong count, gaps in the
// running numbers. With a log only the first finding of a head is written; with repairs a head can
// pass through all three.
bool Reorganisation::headers()
{
    if (!DlgCompReset(progress_, Text(f::sReorgOpMains).c_str(), static_cast<long>(headers_.size()))) return true;
    // The movements of each open item, in running-number order.
    std::map<std::pair<std::string, std::string>, std::vector<Movement*>> items;
    // Built after movements() so that deleted movements are left out. The pointers stay valid
    // because movements_ no longer grows.
    for (Movement& m : movements_)
        if (!m.deleted) items[{m.account, m.item}].push_back(&m);
    long position = 0;
    for (const Header& h : headers_) {
        const auto found = items.find({h.account, h.item});
        const int count = found == items.end() ? 0 : static_cast<int>(found->second.size());
        const std::vector<qvx::SqlValue> key{qvx::SqlValue(h.account), qvx::SqlValue(h.item)};
        if (!step(++position)) break;
        if (count == 0) {
            if (log_) {
                tell(Formatted(f::sReorgOpLeerLog, h.item.c_str()));
                continue;
            }
            const int answer = ask(Formatted(f::sReorgOpLeerFrage, h.item.c_str()), kAskRepair);
            if (answer == IDCANCEL) return false;
            if (answer == IDYES) {
                if (!repair(sql::kReorgOpLoeschen, key)) return false;
                repairs_.push_back(Formatted(f::sProtReorgOp, h.item.c_str(), h.account.c_str()));
                continue;
            }
        }
        if (count != h.count) {
            if (log_) {
                tell(Formatted(f::sReorgAnzahlLog, h.item.c_str(), count, static_cast<int>(h.count)));
                continue;
            }
            const int answer = ask(Formatted(f::sReorgAnzahlFrage, h.item.c_str(), count, static_cast<int>(h.count)),
                                   kAskRepair);
            if (answer == IDCANCEL) return false;
            if (answer == IDYES) {
                if (!repair(sql::kReorgOpAnzahl, {qvx::SqlValue(count), qvx::SqlValue(h.account), qvx::SqlValue(h.item)}))
                    return false;
                repairs_.push_back(Formatted(f::sProtReorgAnzahl, h.item.c_str(), h.account.c_str(),
                                             static_cast<int>(h.count), count));
            }
        }
        // The count test comes first, since without movements found is the end iterator. With
        // distinct numbers from 1 upward, the last equals the count only when there is no gap: 1,
        // 2, 4 ends in 4 with three movements and is renumbered.
        if (count == 0 || found->second.back()->running == count) continue;
        if (log_) {
            tell(Formatted(f::sReorgLfdNr, h.item.c_str()));
            continue;
        }
        // Renumbered upward in index order: a new number is never above the
        // old one, so no two movements meet on one number.
        LONG running = 0;
        // Only rows whose number changes cost a statement: 1, 2, 4 writes the third row alone, as
        // 3. The statement finds the row by its old number, so the number in memory is changed
        // after it.
        for (Movement* m : found->second) {
            if (m->running != ++running &&
                !repair(sql::kReorgBewegungNummer, {qvx::SqlValue(running), qvx::SqlValue(m->account),
                                                    qvx::SqlValue(m->item), qvx::SqlValue(m->running)}))
                return false;
            m->running = running;
        }
        repairs_.push_back(Formatted(f::sProtReorgLfdNr, h.item.c_str(), h.account.c_str()));
    }
    return true;
}

// Tests the accounts of each line and then whether its posting still exists. A line with an
// unknown account is only reported, and the question about its posting is not reached.
bool Reorganisation::lines()
{
    if (!DlgCompReset(progress_, Text(f::sReorgZeilen).c_str(), static_cast<long>(lines_.size()))) return true;
    // Keyed by period and number, so a line whose period differs from that of its posting counts
    // as having no head. Only postings that survived the earlier phases are entered.
    std::set<std::pair<PERIODE, DWORD>> headersLeft;
    for (const Posting& p : postings_)
        if (!p.deleted) headersLeft.emplace(p.period, p.number);
    long position = 0;
    for (Line& l : lines_) {
        if (!step(++position)) break;
        if (l.deleted) continue;
        const long nr = static_cast<long>(l.number);
        const int line = static_cast<int>(l.line);
        if (!validAccount(l.account)) {
            tell(Formatted(f::sReorgZeileKonto, line, nr));
            continue;
        }
        if (!validAccount(l.contra)) {
            tell(Formatted(f::sReorgZeileGegenkonto, line, nr));
            continue;
        }
        if (headersLeft.count({l.period, l.number})) continue;
        if (log_) {
            tell(Formatted(f::sReorgZeileKopfLog, nr));
            continue;
        }
        const int answer = ask(Formatted(f::sReorgZeileKopfFrage, nr), kAskRepair);
        if (answer == IDCANCEL) return false;
        if (answer == IDYES) {
            if (!repair(sql::kReorgZeileLoeschen, {qvx::SqlValue(l.number), qvx::SqlValue(l.line)})) return false;
            l.deleted = true;
            repairs_.push_back(Formatted(f::sProtReorgZeile, line, nr));
        }
    }
    return true;
}

// The balances of every fiscal year against its postings (after the repairs
// above, which change postings but not balances).
bool Reorganisation::balances()
{
    LONG first = 0, last = 0;
    if (!FibuGetFirstLastJahr(w_, &first, &last)) return true;
    // Both ends count: the years 2019 to 2022 make four steps, and the loop below reports them as
    // 1 to 4.
    if (!DlgCompReset(progress_, Text(f::sReorgSalden).c_str(), last - first + 1)) return true;
    for (LONG year = first; year <= last; ++year) {
        if (!step(year - first + 1)) break;
        if (FibuJahrIsDeleted(w_, year)) continue;
        bool read = false;
        const std::vector<std::string> off = AccountsOffTheirPostings(w_, year, &read);
        // An empty list alone could also mean that reading failed; only this flag tells that from
        // a year in order.
        if (!read) {
            failed_ = true;
            return false;
        }
        for (const std::string& account : off) {
            if (log_) {
                tell(Formatted(f::sReorgSaldoLog, account.c_str(), static_cast<int>(year)));
                continue;
            }
            const int answer = ask(Formatted(f::sReorgSaldoFrage, account.c_str(), static_cast<int>(year)), kAskRepair);
            if (answer == IDCANCEL) return false;
            if (answer == IDYES) {
                if (!RebuildYearBalances(w_, year)) {
                    failed_ = true;
                    return false;
                }
                repairs_.push_back(Formatted(f::sProtReorgSalden, static_cast<int>(year)));
                break;  // the whole year is rebuilt
            }
        }
    }
    return true;
}

}  // namespace
}  // namespace ktfibu

// Runs the check with a log, or the interactive repair without one. Only the repair opens a
// transaction, and so each later exit in that mode has to end it. A cancel without a failed
// statement is not an error: the repairs are rolled back and the result is still 1.
LONG FibuReorg(HWND mainWindow, ConsistencyLog* log)
{
    using namespace ktfibu;
    Reorganisation run(mainWindow, log);
    if (!run.read()) return 0;
    // The repairs of one run are one transaction; the log changes nothing.
    if (!log && !dbBeginTrans(mainWindow)) return 0;
    HDLGCOMP progress = DlgCompOpen(mainWindow, 0, Text(f::sReorgBuchungen).c_str(), 0, run.postingCount());
    if (!progress) {
        if (!log) dbAbortTrans(mainWindow);
        return 0;
    }
    run.setProgress(progress);
    // The first phase that returns false skips the rest. Balances come last, because deleting
    // postings and lines changes what they are compared with.
    const bool done = run.postings() && run.movements() && run.headers() && run.lines() && run.balances();
    DlgCompClose(progress);
    if (log && done) {
        log->WriteLine(Text(f::sCheckBuchEnde).c_str());
        log->WriteLine(Text(f::sCheckTrenner).c_str());
    }
    if (!log) {
        if (done && dbEndTrans(mainWindow)) {
            // Written only after the commit, so the protocol names no repair that was rolled back.
            for (const std::string& line : run.repairs()) ProtoWriteString(mainWindow, line.c_str());
            return 1;
        }
        dbAbortTrans(mainWindow);
    }
    if (!run.failed()) return 1;
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sReorgLesefehler);
    return 0;
}
