// The tax journal of a period range: the postings with output tax (U) or
// input tax (V) split by tax key. Postings of an open-item kind the journal
// takes (invoices, or only payments when the year is taxed on payments)
// print per open-item movement, spread over the tax buckets of the item;
// tax postings print their own buckets; the automatic transfer of input
// tax prints its tax line.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "KtFibu/evaluation/print_support_p.h"
#include "KtFibu/evaluation/tax_journal_p.h"
#include "KtFibu/evaluation/vat_return.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/account_display.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu::taxjournal {

namespace {

constexpr int kBuckets = 10;
constexpr LONG kFreeBucket = -1;
// Origin of the automatic transfer posting of a tax key and of its line.
constexpr DWORD kAutoTransferFlag = 17;
// Taxation kinds of a fiscal year: output tax on payments, both on payments.
constexpr LONG kOutputOnPayments = 1, kBothOnPayments = 2;

bool PersonAccount(const std::string& account) { return !account.empty() && (account[0] == 'D' || account[0] == 'K'); }

// What the first line of a movement or posting shows besides the amounts.
struct LineHead {
    tagKDATE date{};
    DWORD posting = 0;
    std::string account, name, item, contra;
    bool discount = false;
};

class TaxJournalWalk {
public:
    TaxJournalWalk(JournalRun& run, const Selection& s)
        : run_(run),
          s_(s),
          letter_(s.letter()),
          postings_(detail::OpenForReading(run.window(), "$bBuchung")),
          movements_(detail::OpenForReading(run.window(), "$bOpoSub")),
          lines_(detail::OpenForReading(run.window(), "$bBuchSub")),
          taxKeys_(detail::OpenForReading(run.window(), "$sStTab"))
    {
        LONG taxation = 0;  // an unknown year is taxed on agreed amounts
        GetVersteuerungsart(run.window(), static_cast<LONG>(PeriodeGetJahr(s.from)), &taxation);
        // With output tax on payments only, input tax stays on invoices.
        onPayments_ = taxation == kBothOnPayments || (taxation == kOutputOnPayments && letter_ == kOutputTax);
    }

    bool run()
    {
        run_.begin(s_);
        if (!postings_ || !movements_ || !lines_ || !taxKeys_) return false;
        tagWUXRECORD* p = postings_.get();
        if (!dbOpenQuerySQL(p, ktutils::kOpenRead, sql::kUvaBuchungen, {s_.from, s_.to})) return false;
        for (BOOL row = dbStepFirst(p); row && !run_.aborted(); row = dbStepNext(p)) posting(p);
        run_.finish();
        return run_.started();
    }

private:
    // Open-item kinds whose postings print per movement.
    bool takesItems(LONG opArt) const
    {
        const LONG payment = letter_ == kOutputTax ? kOpArtZE : kOpArtZA;
        if (onPayments_) return opArt == payment;
        if (letter_ == kOutputTax) return opArt == kOpArtRA || opArt == kOpArtRAA || opArt == payment;
        return opArt == kOpArtRE || opArt == kOpArtREA || opArt == payment;
    }

    void posting(tagWUXRECORD* p)
    {
        if (takesItems(detail::ValueOf<LONG>(p, f::BuchOpArt))) {
            itemMovements(p);
            return;
        }
        // Taxed on payments, invoices of customers and suppliers and
        // postings of the other tax kind stay out.
        if (onPayments_ && (PersonAccount(qvx::TextField(p, f::BuchKonto)) ||
                            detail::ValueOf<char>(p, f::BuchStArt) != letter_))
            return;
        postingLines(p);
    }

    void itemMovements(tagWUXRECORD* p)
    {
        tagWUXRECORD* m = movements_.get();
        const auto periode = detail::ValueOf<PERIODE>(p, f::BuchPeriode);
        const auto number = detail::ValueOf<DWORD>(p, f::BuchBuchungsNr);
        if (!dbOpenQuerySQL(m, ktutils::kOpenRead, sql::kBelegOpBewegungen, {periode, number})) return;
        const LONG payment = letter_ == kOutputTax ? kOpArtZE : kOpArtZA;
        for (BOOL row = dbStepFirst(m); row && !run_.aborted(); row = dbStepNext(m)) {
            const std::string konto = qvx::TextField(m, f::OpSubKonto);
            qvx::RecordPtr item =
                detail::FindOpoItem(run_.window(), konto.c_str(), qvx::TextField(m, f::OpSubNummer).c_str());
            if (!item) continue;
            const bool discount = !onPayments_ && detail::ValueOf<LONG>(m, f::OpSubOpArt) == payment;
            itemLines(p, item.get(), m, discount);
        }
    }

    LineHead head(tagWUXRECORD* p, const std::string& account, std::string name) const
    {
        LineHead h;
        h.date = detail::ValueOf<tagKDATE>(p, f::BuchBelegDatum);
        h.posting = detail::ValueOf<DWORD>(p, f::BuchBuchungsNr);
        h.account = account;
        h.name = std::move(name);
        h.contra = qvx::TextField(p, f::BuchGegenKonto);
        return h;
    }

    // The movement's amount spread over the buckets of its item: a payment
    // taxed on payments, or the cash discount of a payment.
    void itemLines(tagWUXRECORD* p, tagWUXRECORD* item, tagWUXRECORD* m, bool discount)
    {
        Currency grossSum = detail::MoneyOf(item, f::OpMainBuchBruttoSumme);
        if (grossSum == Currency()) {
            if (discount) return;
            grossSum = detail::MoneyOf(p, f::BuchBruttoBetrag).Abs();
        }
        const Currency amount = detail::MoneyOf(m, discount ? f::OpSubSkontoBetrag : f::OpSubBetrag);
        if (discount && amount == Currency()) return;
        const auto invoiceDate = detail::ValueOf<tagKDATE>(item, f::OpMainRgDatum);
        LineHead h = head(p, qvx::TextField(item, f::OpMainKonto), run_.accountName(qvx::TextField(p, f::BuchKonto)));
        h.item = qvx::TextField(item, f::OpMainNummer);
        h.discount = discount;
        Lines lines(run_, h);
        for (int i = 0; i < kBuckets; ++i) {
            LONG key = kFreeBucket;
            tagCY bucket{};
            GetVectorFieldValue(item, f::OpMainBuchBruttoTopfIdx, i, &key);
            GetVectorFieldValue(item, f::OpMainBuchBruttoTopf, i, &bucket);
            if (key == kFreeBucket || Currency(bucket) == Currency()) break;
            const Currency rate = print::TaxRate(run_.window(), letter_, key, invoiceDate);
            lines.add(key, rate,
                      discount ? DiscountShare(amount, Currency(bucket), grossSum, rate)
                               : PaymentShare(amount, Currency(bucket), grossSum, rate));
        }
        lines.close();
    }

    void postingLines(tagWUXRECORD* p)
    {
        const char stArt = detail::ValueOf<char>(p, f::BuchStArt);
        if (stArt == letter_) {
            taxBuckets(p);
        } else if (letter_ == kInputTax && stArt == kNoTax &&
                   detail::ValueOf<DWORD>(p, f::BuchFlag) == kAutoTransferFlag) {
            autoTransfer(p);
        }
    }

    // A tax posting: its buckets in key order, with the sign of its tax side.
    void taxBuckets(tagWUXRECORD* p)
    {
        struct Bucket {
            LONG key;
            Currency net, tax;
        };
        std::vector<Bucket> buckets;
        for (int i = 0; i < kBuckets; ++i) {
            Bucket b{kFreeBucket, {}, {}};
            tagCY net{}, tax{};
            GetVectorFieldValue(p, f::BuchTopfIdx, i, &b.key);
            if (b.key == kFreeBucket) break;
            GetVectorFieldValue(p, f::BuchNettoTopf, i, &net);
            GetVectorFieldValue(p, f::BuchSteuerTopf, i, &tax);
            buckets.push_back({b.key, Currency(net), Currency(tax)});
        }
        std::stable_sort(buckets.begin(), buckets.end(), [](const Bucket& a, const Bucket& b) { return a.key < b.key; });
        const char side = detail::ValueOf<char>(p, f::BuchStSeite);
        const bool negate = (letter_ == kInputTax && side == 'H') || (letter_ == kOutputTax && side == 'S');
        const auto date = detail::ValueOf<tagKDATE>(p, f::BuchBelegDatum);
        const std::string account = qvx::TextField(p, f::BuchKonto);
        Lines lines(run_, head(p, account, run_.accountName(account)));
        for (const Bucket& b : buckets)
            lines.add(b.key, print::TaxRate(run_.window(), letter_, b.key, date),
                      negate ? NetAndTax{-b.net, -b.tax} : NetAndTax{b.net, b.tax});
        lines.close();
    }

    // The automatic transfer of a key that transfers its tax amount: the
    // transferred tax without a net amount, negative on the transfer account.
    void autoTransfer(tagWUXRECORD* p)
    {
        tagWUXRECORD* l = lines_.get();
        const auto periode = detail::ValueOf<PERIODE>(p, f::BuchPeriode);
        const auto number = detail::ValueOf<DWORD>(p, f::BuchBuchungsNr);
        if (!dbOpenQuerySQL(l, ktutils::kOpenRead, sql::kBelegZeilen, {periode, number})) return;
        BOOL row = dbStepFirst(l);
        while (row && detail::ValueOf<DWORD>(l, f::BSubFlag) != kAutoTransferFlag) row = dbStepNext(l);
        if (!row) return;
        const auto key = detail::ValueOf<LONG>(l, f::BSubStSchl);
        const auto date = detail::ValueOf<tagKDATE>(p, f::BuchBelegDatum);
        BOOL automatic = FALSE;
        LONG kind = kTransferFromTotal;
        std::string transferAccount;
        if (!GetStTabAutomatik(run_.window(), taxKeys_.get(), kInputTax, key, &date, &automatic, &kind,
                               &transferAccount, nullptr, nullptr) ||
            !automatic || kind != kTransferFromTax)
            return;
        Currency tax = detail::MoneyOf(l, f::BSubSollBetrag) + detail::MoneyOf(l, f::BSubHabenBetrag);
        if (qvx::TextField(l, f::BSubKonto) == transferAccount) tax = -tax;
        const std::string account = qvx::TextField(p, f::BuchKonto);
        Lines lines(run_, head(p, account, run_.accountName(account)));
        lines.add(key, print::TaxRate(run_.window(), kInputTax, key, date), {Currency(), tax});
        lines.close();
    }

    // The lines of one movement or posting: the first with its head, the
    // further ones with key and amounts only, then the total line.
    class Lines {
    public:
        Lines(JournalRun& run, const LineHead& head) : run_(run), head_(head) {}

        void add(LONG key, const Currency& rate, const NetAndTax& amounts)
        {
            if (!run_.header()) return;
            run_.addToSummary(key, rate, amounts);
            total_.net += amounts.net;
            total_.tax += amounts.tax;
            tagWUXRECORD* r = run_.newLine();
            if (count_ == 0) {
                SetFieldValue(r, f::fbOPZJourDatum, &head_.date);
                SetFieldValue(r, f::fbOPZJourBuchung, &head_.posting);
                SetFieldValue(r, f::fbOPZJourKonto, ktutils::AccountDisplayNumber(head_.account).c_str());
                SetFieldValue(r, f::fbOPZJourBez, head_.name.c_str());
                SetFieldValue(r, f::fbOPZJourOPNummer, head_.item.c_str());
                SetFieldValue(r, f::fbOPZJourGegenKto, head_.contra.c_str());
                if (head_.discount) SetFieldValue(r, f::fbOPZJourSkonto, Text(f::sStJSkonto).c_str());
            }
            SetFieldValue(r, f::fbOPZJourUst, std::to_string(key).c_str());
            print::SetMoney(r, f::fbOPZJourZahl, amounts.net);
            print::SetMoney(r, f::fbOPZJourSteuer, amounts.tax);
            run_.print(count_++ == 0 ? kFirstLine : kFurtherLine);
        }

        void close()
        {
            if (count_ == 0) return;
            run_.newLine();
            run_.printTotal(total_);
        }

    private:
        JournalRun& run_;
        LineHead head_;
        int count_ = 0;
        NetAndTax total_;
    };

    JournalRun& run_;
    Selection s_;
    char letter_;
    bool onPayments_ = false;
    qvx::RecordPtr postings_, movements_, lines_, taxKeys_;
};

}  // namespace

bool RunTaxJournal(JournalRun& run, const Selection& selection)
{
    TaxJournalWalk walk(run, selection);
    return walk.run();
}

}  // namespace ktfibu::taxjournal
