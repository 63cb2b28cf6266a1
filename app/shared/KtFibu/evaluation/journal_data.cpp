// Reading the postings a journal or log prints, and writing the marks of a
// confirmed final journal.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "KtFibu/evaluation/journal_p.h"
#include "KtFibu/evaluation/print_support_p.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtMain2/balances.h"
#include "KtUtils/currencies.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu::journal {
namespace {

using detail::MoneyAt;
using detail::StoredMoney;
using print::CurrencyCode;
using print::SetMoney;

// A row of the headers' query (sql::kJouBuchungenFenster and the like, by
// its columns' order there) into a posting kept from an earlier period: its
// texts and its list of lines keep their memory.
void ReadPosting(const qvx::DbRow& r, Posting& p)
{
    p.nummer = static_cast<DWORD>(r.integer(0));
    p.journalNr = 0;
    p.periode = static_cast<PERIODE>(r.integer(1));
    p.konto.assign(r.text(2));
    p.belegNr.assign(r.text(3));
    p.text.assign(r.text(4));
    p.memo.assign(r.text(5));
    p.datum = r.date(6);
    p.belegDatum = r.date(7);
    p.datevDatum = r.date(8);
    p.brutto = MoneyAt(r, 9);
    p.belegBrutto = MoneyAt(r, 10);
    p.belegWaehrung = static_cast<LONG>(r.integer(11));
    p.teilnehmer = static_cast<LONG>(r.integer(12));
    p.lines.clear();
}

// A row of the lines' query (sql::kJouZeilenPeriode and the like).
void ReadLine(const qvx::DbRow& r, Line& l)
{
    l.lfdNr = static_cast<LONG>(r.integer(1));
    l.konto.assign(r.text(2));
    l.gegenKonto.assign(r.text(3));
    l.soll = MoneyAt(r, 4);
    l.haben = MoneyAt(r, 5);
    l.stSchl = static_cast<LONG>(r.integer(6));
    l.flag = static_cast<DWORD>(r.integer(7));
    l.belegWaehrung = static_cast<LONG>(r.integer(8));
    l.belegSoll = MoneyAt(r, 9);
    l.belegHaben = MoneyAt(r, 10);
    l.belegSteuer = MoneyAt(r, 11);
}

// A posting prints its lines by line number.
void SortLines(Posting& p)
{
    auto byLine = [](const Line& a, const Line& b) { return a.lfdNr < b.lfdNr; };
    if (!std::is_sorted(p.lines.begin(), p.lines.end(), byLine)) std::sort(p.lines.begin(), p.lines.end(), byLine);
}

// The headers of a query, each row taken by position as the statement
// steps. The postings of `out` are overwritten in place, so that a run over
// many periods or windows reuses them.
bool ReadHeaders(HWND mainWindow, const char* headers, const std::vector<qvx::SqlValue>& params,
                 std::vector<Posting>* out)
{
    std::size_t count = 0;
    const bool read = dbEachRowSQL(mainWindow, headers, params, [&](const qvx::DbRow& r) {
        if (count == out->size()) out->emplace_back();
        ReadPosting(r, (*out)[count++]);
        return true;
    });
    out->resize(count);
    return read;
}

// The lines of a query put to the headers of `out` by posting number. The
// lines come in posting-number order: a walk over the headers sorted by
// number finds each line's posting; a line without its header is left out.
bool ReadLines(HWND mainWindow, const char* lines, const std::vector<qvx::SqlValue>& params,
               std::vector<Posting>* out)
{
    std::vector<std::pair<DWORD, std::size_t>> byNumber(out->size());
    for (std::size_t i = 0; i < out->size(); ++i) byNumber[i] = {(*out)[i].nummer, i};
    std::sort(byNumber.begin(), byNumber.end());
    std::size_t at = 0;
    if (!dbEachRowSQL(mainWindow, lines, params, [&](const qvx::DbRow& r) {
            const auto number = static_cast<DWORD>(r.integer(0));
            while (at < byNumber.size() && byNumber[at].first < number) ++at;
            if (at < byNumber.size() && byNumber[at].first == number)
                ReadLine(r, (*out)[byNumber[at].second].lines.emplace_back());
            return true;
        }))
        return false;
    for (Posting& p : *out) SortLines(p);
    return true;
}

// The headers of one query and the lines of the other.
bool Read(HWND mainWindow, const char* headers, const char* lines, const std::vector<qvx::SqlValue>& params,
          std::vector<Posting>* out)
{
    return ReadHeaders(mainWindow, headers, params, out) && ReadLines(mainWindow, lines, params, out);
}

// The lines of a window of a period in posting-number order, by the
// window's number range. A window whose numbers lie close together (a
// period posted in one stretch) reads the lines of its whole number range,
// at most twice its postings, in one pass of the lines' key, and those of
// other periods' postings among them are left out by ReadLines; the others
// look the lines of each posting up from the period's headers.
bool ReadWindowLines(HWND mainWindow, PERIODE periode, std::vector<Posting>* out)
{
    const auto first = static_cast<std::int64_t>(out->front().nummer);
    const auto last = static_cast<std::int64_t>(out->back().nummer);
    if (last - first < 2 * static_cast<std::int64_t>(out->size()))
        return ReadLines(mainWindow, sql::kJouZeilenNummern, {first, last}, out);
    return ReadLines(mainWindow, sql::kJouZeilenFenster, {static_cast<LONG>(periode), first, last}, out);
}

// The next window of a period in posting-number order: at most
// kWindowPostings headers after the posting number `after`, and their
// lines. Both reads share one read transaction of the company file, so
// that a posting another workstation changes or deletes meanwhile comes
// with the lines of the same moment; the database server reads each
// statement consistently, the two apart.
bool ReadWindow(HWND mainWindow, PERIODE periode, std::int64_t after, std::vector<Posting>* out)
{
    qvx::DbReadScope snapshot(mainWindow);
    if (!ReadHeaders(mainWindow, sql::kJouBuchungenFenster,
                     {static_cast<LONG>(kWindowPostings), static_cast<LONG>(periode), after}, out))
        return false;
    return out->empty() || ReadWindowLines(mainWindow, periode, out);
}

// The windows of a period in posting-number order, each read when the one
// before was handed on.
bool EachWindow(HWND mainWindow, PERIODE periode, std::vector<Posting>* window,
                const std::function<bool(std::vector<Posting>&)>& each)
{
    for (std::int64_t after = -1;;) {
        if (!ReadWindow(mainWindow, periode, after, window)) return false;
        if (window->empty()) return true;
        const bool full = window->size() == kWindowPostings;
        after = window->back().nummer;
        if (!each(*window)) return false;
        if (!full) return true;
    }
}

// The bound on held headers; tests set a smaller one.
std::size_t g_heldPostingsLimit = kHeldPostings;

// Appends a text to the held texts and gives its size.
std::uint32_t HoldText(std::string& texts, std::string_view text)
{
    texts.append(text);
    return static_cast<std::uint32_t>(text.size());
}

void Refuse(HWND mainWindow, UINT text) { DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, text); }

// The year's header row opened read-write inside the caller's transaction,
// checked against the counters the print started from.
bool HeaderUnchanged(const tagWUXRECORD* header, const FinalMarks& marks)
{
    if (qvx::LongField(header, k::FKopfJournalGedrBis) != marks.startPrintedThrough) return false;
    for (int i = 0; i < ktmain2::kPeriods; ++i) {
        DWORD nr = 0, page = 0;
        GetVectorFieldValue(header, k::FKopfJournalNr, i, &nr);
        GetVectorFieldValue(header, k::FKopfJournalSeite, i, &page);
        if (nr != marks.startNumbers[static_cast<std::size_t>(i)] ||
            page != marks.startPages[static_cast<std::size_t>(i)])
            return false;
    }
    return true;
}

void AddToElement(tagWUXRECORD* record, WORD field, int index, DWORD add)
{
    DWORD value = 0;
    GetVectorFieldValue(record, field, index, &value);
    value += add;
    SetVectorFieldValue(record, field, index, &value);
}

// The origin text of a run row; "Hauptsatz" for the main row and for an
// origin without text.
std::string RunRowOrigin(DWORD flag)
{
    const std::string text = print::OriginText(flag);
    return text.empty() ? Text(f::sJouHauptsatz) : text;
}

// One run row of the header (line null: the main row) or of a line.
bool StoreRunRow(tagWUXRECORD* r, const Posting& p, const Line* line)
{
    ClearRecord(r);
    SetFieldValue(r, f::EABPBJBuchJournalBuchNr, &p.journalNr);
    SetFieldValue(r, f::EABPBJBuchDatum, &p.datum);
    SetFieldValue(r, f::EABPBJBuchPeriode, &p.periode);
    SetFieldValue(r, f::EABPBJBuchKonto, p.konto.c_str());
    SetFieldValue(r, f::EABPBJBuchBelegNr, p.belegNr.c_str());
    SetFieldValue(r, f::EABPBJBuchBelegDatum, &p.belegDatum);
    SetFieldValue(r, f::EABPBJBuchBuchungsText, p.text.c_str());
    SetMoney(r, f::EABPBJBuchBelegBrutto, p.belegBrutto);
    SetFieldValue(r, f::EABPBJBuchBelegWaehrung, CurrencyCode(p.belegWaehrung).c_str());
    SetFieldValue(r, f::EABPBJBuchDATEVDatum, &p.datevDatum);
    if (line) {
        SetFieldValue(r, f::EABPBJBSubLfdNr, &line->lfdNr);
        SetFieldValue(r, f::EABPBJBSubKonto, line->konto.c_str());
        SetFieldValue(r, f::EABPBJBSubGegenKonto, line->gegenKonto.c_str());
        SetMoney(r, f::EABPBJBSubSollBetrag, line->soll);
        SetMoney(r, f::EABPBJBSubHabenBetrag, line->haben);
        SetFieldValue(r, f::EABPBJBSubStSchl, &line->stSchl);
        SetMoney(r, f::EABPBJBSubBelegSoll, line->belegSoll);
        SetMoney(r, f::EABPBJBSubBelegHaben, line->belegHaben);
        SetMoney(r, f::EABPBJBSubBelegSteuer, line->belegSteuer);
    }
    SetFieldValue(r, f::EABPBJBuchArt, RunRowOrigin(line ? line->flag : 0).c_str());
    return dbStore(r, f::EABPBJLfn) != 0;
}

bool StoreRunRows(HWND mainWindow, const FinalMarks& marks)
{
    if (!marks.austria) return true;
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, Instance(), "$EABPBuchJournal", ktutils::kOpenReadWrite));
    if (!r) return false;
    for (const Posting& p : marks.printed) {
        if (!StoreRunRow(r.get(), p, nullptr)) return false;
        for (const Line& l : p.lines)
            if (!StoreRunRow(r.get(), p, &l)) return false;
    }
    return true;
}

std::vector<qvx::SqlValue> RangeBounds(const FinalMarks& marks)
{
    return {static_cast<LONG>(MakePeriode(static_cast<unsigned>(marks.firstPeriod), static_cast<unsigned>(marks.year))),
            static_cast<LONG>(MakePeriode(static_cast<unsigned>(marks.lastPeriod), static_cast<unsigned>(marks.year)))};
}

// The range holds exactly the postings printed, each now carrying its new
// number: nothing was posted into it or deleted from it meanwhile.
bool RangeMatches(HWND mainWindow, const FinalMarks& marks)
{
    std::vector<qvx::SqlValue> bounds = RangeBounds(marks);
    std::int64_t all = 0, marked = 0;
    if (!dbGetNumberFromSQLEx(mainWindow, sql::kJouAnzahl, bounds, &all)) return false;
    bounds.emplace_back(marks.firstJournalNr);
    if (!dbGetNumberFromSQLEx(mainWindow, sql::kJouAnzahlMarkiert, bounds, &marked)) return false;
    const auto printed = static_cast<std::int64_t>(marks.postings.size());
    return all == printed && marked == printed;
}

// The transaction of the marks; the caller has begun it and ends it.
enum class MarkResult { Done, Changed, Failed };

MarkResult Mark(HWND mainWindow, const FinalMarks& marks)
{
    qvx::RecordPtr header(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", ktutils::kOpenReadWrite));
    if (!header) return MarkResult::Failed;
    if (!ktutils::FindFiscalYear(header.get(), marks.year) || !HeaderUnchanged(header.get(), marks))
        return MarkResult::Changed;
    for (const Numbered& n : marks.postings)
        if (!dbCommandSQL(mainWindow, sql::kJouMarkeSetzen, {n.journalNr, static_cast<LONG>(n.periode), n.nummer}))
            return MarkResult::Failed;
    if (!RangeMatches(mainWindow, marks)) return MarkResult::Changed;
    for (const PeriodUse& use : marks.periods) {
        AddToElement(header.get(), k::FKopfJournalNr, use.period - 1, use.numbers);
        AddToElement(header.get(), k::FKopfJournalSeite, use.period - 1, use.pages);
    }
    // A final print of earlier periods never lowers what was printed before.
    const LONG through = std::max(marks.startPrintedThrough, marks.lastPeriod);
    SetFieldValue(header.get(), k::FKopfJournalGedrBis, &through);
    if (!dbUpdate(header.get(), k::FKopfBuchJahr) || !StoreRunRows(mainWindow, marks)) return MarkResult::Failed;
    return MarkResult::Done;
}

}  // namespace

std::size_t SetHeldPostingsLimit(std::size_t limit) { return std::exchange(g_heldPostingsLimit, limit); }

RangeReader::RangeReader(HWND mainWindow, PERIODE first, PERIODE last, JournalSort sort)
    : main_(mainWindow), first_(first), last_(last), sort_(sort)
{
    const Held held = hold();
    holding_ = held == Held::Yes;
    failed_ = held == Held::Failed;
    if (!holding_) periods_ = {};
}

// Reads the range's postings in one read transaction when the range is in
// posting-number order, at least half of the headers' table and within the
// bounds. The counts come from the tables' indexes. A count that cannot be
// read leaves the periods to their windows, which report it.
RangeReader::Held RangeReader::hold()
{
    if (sort_ != JournalSort::ByNumber || last_ < first_) return Held::No;
    qvx::DbReadScope snapshot(main_);
    if (!snapshot.holds()) return Held::No;
    // Each period's headers, from the period's index.
    std::vector<std::int64_t> counts(last_ - first_ + 1, 0);
    std::int64_t range = 0, headers = 0, lines = 0;
    if (!dbEachRowSQL(main_, sql::kJouAnzahlPerioden, {static_cast<LONG>(first_), static_cast<LONG>(last_)},
                      [&](const qvx::DbRow& r) {
                          range += counts[static_cast<PERIODE>(r.integer(0)) - first_] = r.integer(1);
                          return true;
                      }) ||
        !dbGetNumberFromSQLEx(main_, sql::kJouAnzahlAlle, {}, &headers) ||
        !dbGetNumberFromSQLEx(main_, sql::kJouZeilenAnzahlAlle, {}, &lines))
        return Held::No;
    const auto limit = static_cast<std::int64_t>(g_heldPostingsLimit);
    if (range == 0 || range > limit || 2 * range < headers ||
        lines > limit * static_cast<std::int64_t>(kHeldLinesPerPosting))
        return Held::No;
    std::vector<NumberAt> byNumber;
    byNumber.reserve(static_cast<std::size_t>(range));
    const Held held = holdHeaders(counts, &byNumber);
    if (held != Held::Yes || byNumber.empty()) return held;
    return holdLines(byNumber, static_cast<double>(lines) / static_cast<double>(headers));
}

// The range's headers in the table's row order, put to their periods and
// sorted by number there; byNumber tells where each is held.
RangeReader::Held RangeReader::holdHeaders(const std::vector<std::int64_t>& counts, std::vector<NumberAt>* byNumber)
{
    periods_.assign(counts.size(), {});
    for (std::size_t p = 0; p < counts.size(); ++p) periods_[p].headers.reserve(static_cast<std::size_t>(counts[p]));
    const std::vector<qvx::SqlValue> bounds = {static_cast<LONG>(first_), static_cast<LONG>(last_)};
    const bool read = dbEachRowSQL(main_, sql::kJouBuchungenBereich, bounds, [&](const qvx::DbRow& r) {
        const auto p = static_cast<std::uint32_t>(static_cast<PERIODE>(r.integer(1)) - first_);
        Period& period = periods_[p];
        byNumber->push_back({static_cast<DWORD>(r.integer(0)), p, static_cast<std::uint32_t>(period.headers.size())});
        const std::size_t texts = period.texts.size();
        holdHeader(r, period);
        textBytes_ += period.texts.size() - texts;
        return textBytes_ <= kHeldTextBytes;
    });
    if (!read) return Held::Failed;
    if (textBytes_ > kHeldTextBytes) return Held::No;
    // The rows come in the table's order, which is mostly the numbers'.
    auto byNummer = [](const auto& a, const auto& b) { return a.nummer < b.nummer; };
    bool moved = false;
    for (Period& period : periods_)
        if (!std::is_sorted(period.headers.begin(), period.headers.end(), byNummer)) {
            std::sort(period.headers.begin(), period.headers.end(), byNummer);
            moved = true;
        }
    if (moved) {
        byNumber->clear();
        for (std::uint32_t p = 0; p < periods_.size(); ++p)
            for (std::uint32_t at = 0; at < periods_[p].headers.size(); ++at)
                byNumber->push_back({periods_[p].headers[at].nummer, p, at});
    }
    if (!std::is_sorted(byNumber->begin(), byNumber->end(), byNummer))
        std::sort(byNumber->begin(), byNumber->end(), byNummer);
    return Held::Yes;
}

// The lines of the held headers' number range in the table's row order,
// each put to its header's period; lines of postings outside the range are
// left out. A period's lines come in the order of its headers as the table
// holds each posting's lines together in number order; lines that lie
// elsewhere are put in place afterwards. A text too long for a held line
// leaves the range to its windows.
RangeReader::Held RangeReader::holdLines(const std::vector<NumberAt>& byNumber, double perHeader)
{
    for (Period& period : periods_)
        period.lines.reserve(static_cast<std::size_t>(static_cast<double>(period.headers.size()) * perHeader) + 1);
    std::size_t at = 0;
    auto ownerOf = [&](DWORD number) {
        if (at < byNumber.size() && byNumber[at].nummer < number) {
            while (at < byNumber.size() && byNumber[at].nummer < number) ++at;
        } else if (at == byNumber.size() || byNumber[at].nummer > number) {
            at = static_cast<std::size_t>(
                std::lower_bound(byNumber.begin(), byNumber.end(), number,
                                 [](const NumberAt& n, DWORD nummer) { return n.nummer < nummer; }) -
                byNumber.begin());
        }
        return at < byNumber.size() && byNumber[at].nummer == number;
    };
    bool fits = true;
    const bool read = dbEachRowSQL(
        main_, sql::kJouZeilenBereich,
        {static_cast<std::int64_t>(byNumber.front().nummer), static_cast<std::int64_t>(byNumber.back().nummer)},
        [&](const qvx::DbRow& r) {
            if (!ownerOf(static_cast<DWORD>(r.integer(0)))) return true;
            Period& period = periods_[byNumber[at].period];
            const std::size_t texts = period.texts.size();
            fits = holdLine(r, period, byNumber[at].at);
            textBytes_ += period.texts.size() - texts;
            fits = fits && textBytes_ <= kHeldTextBytes;
            return fits;
        });
    if (!read) return Held::Failed;
    if (!fits) return Held::No;
    auto byOwner = [](const HeldLine& a, const HeldLine& b) { return a.owner < b.owner; };
    for (Period& period : periods_) {
        if (!std::is_sorted(period.lines.begin(), period.lines.end(), byOwner))
            std::stable_sort(period.lines.begin(), period.lines.end(), byOwner);
        for (std::uint32_t i = 0; i < period.lines.size(); ++i) {
            Header& h = period.headers[period.lines[i].owner];
            if (h.lineCount++ == 0) h.firstLine = i;
        }
    }
    return Held::Yes;
}

// A row of kJouBuchungenBereich (by the columns of kJouBuchungenFenster) as
// a held header of the period.
void RangeReader::holdHeader(const qvx::DbRow& r, Period& period)
{
    Header& h = period.headers.emplace_back();
    h.nummer = static_cast<DWORD>(r.integer(0));
    h.periode = static_cast<PERIODE>(r.integer(1));
    h.text = static_cast<std::uint32_t>(period.texts.size());
    for (std::size_t i = 0; i < h.sizes.size(); ++i)
        h.sizes[i] = HoldText(period.texts, r.text(static_cast<int>(2 + i)));
    h.datum = r.date(6);
    h.belegDatum = r.date(7);
    h.datevDatum = r.date(8);
    h.brutto = r.integer(9);
    h.belegBrutto = r.integer(10);
    h.belegWaehrung = static_cast<LONG>(r.integer(11));
    h.teilnehmer = static_cast<LONG>(r.integer(12));
}

// A row of kJouZeilenBereich (by the columns of the lines' queries) as a
// held line of the period, of the header at `owner` there; false when one
// of its texts is too long for a held line.
bool RangeReader::holdLine(const qvx::DbRow& r, Period& period, std::uint32_t owner)
{
    HeldLine& l = period.lines.emplace_back();
    l.owner = owner;
    l.lfdNr = static_cast<LONG>(r.integer(1));
    l.text = static_cast<std::uint32_t>(period.texts.size());
    bool fits = true;
    for (std::size_t i = 0; i < l.sizes.size(); ++i) {
        const std::string_view text = r.text(static_cast<int>(2 + i));
        fits = fits && text.size() <= UINT16_MAX;
        l.sizes[i] = static_cast<std::uint16_t>(HoldText(period.texts, text.substr(0, UINT16_MAX)));
    }
    l.soll = r.integer(4);
    l.haben = r.integer(5);
    l.stSchl = static_cast<LONG>(r.integer(6));
    l.flag = static_cast<DWORD>(r.integer(7));
    l.belegWaehrung = static_cast<LONG>(r.integer(8));
    l.belegSoll = r.integer(9);
    l.belegHaben = r.integer(10);
    l.belegSteuer = r.integer(11);
    return fits;
}

void RangeReader::toPosting(const Period& period, const Header& h, Posting& p)
{
    p.nummer = h.nummer;
    p.journalNr = 0;
    p.periode = h.periode;
    const char* text = period.texts.data() + h.text;
    std::string* const texts[] = {&p.konto, &p.belegNr, &p.text, &p.memo};
    for (std::size_t i = 0; i < h.sizes.size(); ++i) {
        texts[i]->assign(text, h.sizes[i]);
        text += h.sizes[i];
    }
    p.datum = h.datum;
    p.belegDatum = h.belegDatum;
    p.datevDatum = h.datevDatum;
    p.brutto = StoredMoney(h.brutto);
    p.belegBrutto = StoredMoney(h.belegBrutto);
    p.belegWaehrung = h.belegWaehrung;
    p.teilnehmer = h.teilnehmer;
    p.lines.resize(h.lineCount);
    for (std::uint32_t i = 0; i < h.lineCount; ++i) {
        const HeldLine& held = period.lines[h.firstLine + i];
        Line& l = p.lines[i];
        const char* account = period.texts.data() + held.text;
        l.lfdNr = held.lfdNr;
        l.konto.assign(account, held.sizes[0]);
        l.gegenKonto.assign(account + held.sizes[0], held.sizes[1]);
        l.soll = StoredMoney(held.soll);
        l.haben = StoredMoney(held.haben);
        l.stSchl = held.stSchl;
        l.flag = held.flag;
        l.belegWaehrung = held.belegWaehrung;
        l.belegSoll = StoredMoney(held.belegSoll);
        l.belegHaben = StoredMoney(held.belegHaben);
        l.belegSteuer = StoredMoney(held.belegSteuer);
    }
    SortLines(p);
}

bool RangeReader::eachWindow(PERIODE periode, std::vector<Posting>* window,
                             const std::function<bool(std::vector<Posting>&)>& each)
{
    if (failed_) return false;
    if (holding_ && periode >= first_ && periode <= last_) {
        const Period& period = periods_[periode - first_];
        const std::vector<Header>& headers = period.headers;
        for (std::size_t at = 0; at < headers.size(); at += kWindowPostings) {
            window->resize(std::min(kWindowPostings, headers.size() - at));
            for (std::size_t i = 0; i < window->size(); ++i) toPosting(period, headers[at + i], (*window)[i]);
            if (!each(*window)) return false;
        }
        return true;
    }
    // Without an index by voucher date the period is sorted as a whole.
    if (sort_ == JournalSort::ByVoucherDate)
        return Read(main_, sql::kJouBuchungenPeriodeBelegdatum, sql::kJouZeilenPeriode, {static_cast<LONG>(periode)},
                    window) &&
               (window->empty() || each(*window));
    return EachWindow(main_, periode, window, each);
}

bool ReadPostingDates(HWND mainWindow, const tagKDATE& first, const tagKDATE& last, std::vector<Posting>* out)
{
    return Read(mainWindow, sql::kJouBuchungenDatum, sql::kJouZeilenDatum, {first, last}, out);
}

bool WriteFinalMarks(HWND mainWindow, const FinalMarks& marks)
{
    if (!dbBeginTrans(mainWindow)) {
        Refuse(mainWindow, f::sJouSpeichernFehler);
        return false;
    }
    const MarkResult result = Mark(mainWindow, marks);
    if (result == MarkResult::Done && dbEndTrans(mainWindow)) return true;
    dbAbortTrans(mainWindow);
    Refuse(mainWindow, result == MarkResult::Changed ? f::sJouGeaendert : f::sJouSpeichernFehler);
    return false;
}

}  // namespace ktfibu::journal
