// The business transaction, tax, checks and posting of the expert posting
// mask.
#include "BuchhaltDialog/expert_posting.h"

#include "BuchhaltDialog/entry_posting.h"
#include "BuchhaltDialog/expert_accounts.h"
#include "BuchhaltDialog/module_instance.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/postings/booking_types.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/postings/tax_amounts.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtUtils/module_instance.h"
#include "controls/status_control.h"
#include "host/window_services.h"
#include "ids/BuchhaltDialog.h"
#include "utils/msgbox.h"
#include "utils/strings.h"

namespace b = ids::BuchhaltDialog;

namespace buchhalt {

namespace {

// Kinds of the other side's accounts are gathered up to this length.
constexpr std::size_t kMaxKinds = 249;

void notice(HWND mainWindow, UINT id) { DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, id); }

// The person kind of an account text, 0 for others.
char personKind(const std::string& account) { return IsPersonAccountText(account) ? qvx::asciiUpper(account[0]) : 0; }

// A tax side that is neither 'S' nor 'H', such as '-', never counts as opposite, so lines() then
// leaves the contra amounts gross.
bool otherSide(char taxSide, char mainSide)
{
    return (mainSide == 'S' && taxSide == 'H') || (mainSide == 'H' && taxSide == 'S');
}

}  // namespace

// Gives a letter only when exactly one side is '-' and the other is 'U' or 'V'. Pairs such as '-'
// with '-' or 'U' with 'V' yield 0, which findTwoLineTransaction passes on as no direction.
char DirectionCode(char debitTaxKind, char creditTaxKind)
{
    if (debitTaxKind == '-' && creditTaxKind == 'U') return 'A';
    if (debitTaxKind == '-' && creditTaxKind == 'V') return 'B';
    if (debitTaxKind == 'U' && creditTaxKind == '-') return 'C';
    if (debitTaxKind == 'V' && creditTaxKind == '-') return 'D';
    return 0;
}

// Starts a fresh posting but carries over the voucher head, that is number, date, both currencies
// and period. Accounts, split lines, amounts and memo go back to their defaults. The modes kept
// outside posting_, such as incomeSurplus_ and expense_, are not touched.
void ExpertEntry::clear()
{
    ExpertPosting next;
    next.belegNr = posting_.belegNr;
    next.belegDatum = posting_.belegDatum;
    next.belegWaehrung = posting_.belegWaehrung;
    next.waehrung = posting_.waehrung;
    next.periode = posting_.periode;
    posting_ = std::move(next);
}

// Describes each side to the search as a string with one letter per account. The split side
// collects the letters of its lines, the main side has at most one. Two debit lines with the tax
// kinds 'V' and '-' give the debit tax string "V-". A blocked account ends the search with a
// message, and number stays unset.
bool ExpertEntry::findSplitTransaction(const std::string& debit, const std::string& credit, LONG* number)
{
    ExpertPosting& p = posting_;
    std::string lineKinds, lineTaxKinds;
    for (const SplitLine& line : p.lines) {
        const AccountFacts facts = FactsOf(mainWindow_, line.account);
        // Lines that are not known ledger accounts add to neither string, so the same position in
        // both strings still means the same line.
        if (!facts.ledger || !facts.found) continue;
        // A blocked line account is refused like a blocked main account.
        if (facts.blocked) {
            notice(mainWindow_, b::sKontoGesperrt);
            return false;
        }
        lineKinds += facts.kind;
        lineTaxKinds += facts.taxKind;
    }
    // splitSeite names the side that holds the lines, so the main account is taken from the
    // opposite side.
    const std::string& main = p.splitSeite == 'S' ? credit : debit;
    const AccountFacts facts = FactsOf(mainWindow_, main);
    if (facts.ledger && facts.blocked) {
        notice(mainWindow_, b::sKontoGesperrt);
        return false;
    }
    const std::string mainKind = facts.kind ? std::string(1, facts.kind) : std::string();
    const std::string mainTaxKind = facts.ledger && facts.found ? std::string(1, facts.taxKind) : std::string();
    const bool debitSplit = p.splitSeite == 'S';
    const std::string& debitKinds = debitSplit ? lineKinds : mainKind;
    const std::string& creditKinds = debitSplit ? mainKind : lineKinds;
    const std::string& debitTax = debitSplit ? lineTaxKinds : mainTaxKind;
    const std::string& creditTax = debitSplit ? mainTaxKind : lineTaxKinds;
    return FindExpBuchArt(mainWindow_, number, p.splitSeite, debitKinds.c_str(), creditKinds.c_str(), debitTax.c_str(),
                          creditTax.c_str(), 1, ktfibu::kMaskExpert) != 0;
}

// The accounts are taken by value because an expense in the income-surplus mode swaps them for the
// search; kontoA and kontoB of the posting keep their order.
bool ExpertEntry::findTwoLineTransaction(std::string debit, std::string credit, LONG* number)
{
    if (incomeSurplus_ && expense_) std::swap(debit, credit);
    const AccountFacts d = FactsOf(mainWindow_, debit);
    const AccountFacts c = FactsOf(mainWindow_, credit);
    auto kindOf = [](const AccountFacts& f) { return f.kind ? std::string(1, f.kind) : std::string(); };
    auto taxKindOf = [](const AccountFacts& f) { return f.found ? std::string(1, f.taxKind) : std::string(); };
    char code = 0;
    // With equal account kinds on both sides only the tax kinds can tell debit from credit, hence
    // the extra code: '-' in debit against 'U' in credit gives 'A'. For a posting without split
    // lines splitSeite holds this letter instead of 'S' or 'H', so test p.split before reading
    // splitSeite as a side.
    if (!incomeSurplus_ && d.ledger && c.ledger && d.found && c.found && d.kind == c.kind) {
        code = DirectionCode(d.taxKind, c.taxKind);
        posting_.splitSeite = code;
    }
    const char mask = incomeSurplus_ ? ktfibu::kMaskExpertF : ktfibu::kMaskExpert;
    return FindExpBuchArt(mainWindow_, number, code, kindOf(d).c_str(), kindOf(c).c_str(), taxKindOf(d).c_str(),
                          taxKindOf(c).c_str(), 1, mask) != 0;
}

// Works in two steps: the search turns the accounts into a transaction number, then GetBuchArt
// fills the posting's sides, tax kind, allowed account kinds and proposals from it. The split
// search needs both the split flag and the split word in one of the accounts; otherwise the two
// accounts are searched as a plain pair.
bool ExpertEntry::findBusinessTransaction(const std::string& debit, const std::string& credit)
{
    if (busy_) return false;
    ExpertPosting& p = posting_;
    LONG number = 0;
    const bool split = p.split && (debit == kSplitWord || credit == kSplitWord);
    if (!(split ? findSplitTransaction(debit, credit, &number) : findTwoLineTransaction(debit, credit, &number)))
        return false;
    BOOL carryForward = FALSE, generalReversal = FALSE;
    // A number below 1 counts as not found even after a successful search, and GetBuchArt is then
    // not called.
    if (number < 1 ||
        !GetBuchArt(mainWindow_, number, &p.opArt, &p.stArt, &p.stSeite, &carryForward, &generalReversal, &p.seite,
                    &p.sollArten, &p.habenArten, nullptr, &p.ktoVorschlag, &p.gegenKtoVorschlag))
        return false;
    p.buchArt = number;
    p.svBuchung = carryForward != 0;
    p.generalUm = generalReversal != 0;
    // Every successful search replaces the posting text, so a text of one's own has to be set
    // after this call.
    p.text = Text(b::sBuchungstextHier);
    return true;
}

// Answers which kinds the other side may have. For a debit split the kinds of all lines are strung
// together, and a kind allowed by several lines appears several times.
bool ExpertEntry::allowedContraKinds(const std::string& account, std::string* kinds)
{
    kinds->clear();
    const ExpertPosting& p = posting_;
    if (account == kSplitWord && p.split && p.splitSeite == 'S') {
        // No lines yet is no error: the caller gets false without a message.
        if (p.lines.empty()) return false;
        for (const SplitLine& line : p.lines) {
            std::string lineKinds;
            if (!GetBuchArtKontenArten(mainWindow_, 0, FactsOf(mainWindow_, line.account).kind, &lineKinds,
                                       ktfibu::kMaskExpert)) {
                notice(mainWindow_, b::sKeineKontenarten);
                return false;
            }
            // A line's kinds are added whole or not at all. With 240 gathered, 8 more fit and make
            // 248, while 9 more would reach 249 and end the gathering. The result still counts as
            // success with what was collected so far.
            if (kinds->size() + lineKinds.size() >= kMaxKinds) return true;
            *kinds += lineKinds;
        }
        return true;
    }
    // Side 1 for an expense matches the swap of the accounts in findTwoLineTransaction.
    const int side = incomeSurplus_ && expense_ ? 1 : 0;
    const char mask = incomeSurplus_ ? ktfibu::kMaskExpertF : ktfibu::kMaskExpert;
    if (!GetBuchArtKontenArten(mainWindow_, side, FactsOf(mainWindow_, account).kind, kinds, mask)) {
        notice(mainWindow_, b::sKeineKontenarten);
        return false;
    }
    return true;
}

// Starts with the key of the ledger account on the tax side, or 0 when there is none, and lets a
// customer or supplier account replace it through PersonTaxKey.
void ExpertEntry::proposeTaxKey()
{
    ExpertPosting& p = posting_;
    const std::string* taxAccount = p.stSeite == 'S' ? &p.kontoA : p.stSeite == 'H' ? &p.kontoB : nullptr;
    LONG key = 0;
    if (taxAccount) {
        const AccountFacts facts = FactsOf(mainWindow_, *taxAccount);
        if (facts.ledger && facts.found) key = facts.taxKey;
    }
    // 'D' comes before 'K': with one of each, the supplier's call receives the key that the
    // customer's call returned.
    for (char kind : {'D', 'K'})
        if (personKind(p.kontoA) == kind || personKind(p.kontoB) == kind)
            key = PersonTaxKey(mainWindow_, kind, p.persStSchl, key);
    p.stSchl = key;
}

// Converts a copy, so brutto stays in the voucher currency. It has to run after brutto is final,
// which is why both tax methods call it last.
void ExpertEntry::takeGrossIntoLedger()
{
    ExpertPosting& p = posting_;
    p.bruttoLedger = p.brutto;
    if (p.belegWaehrung != p.waehrung) p.bruttoLedger.DoConvert(p.belegWaehrung, p.waehrung);
}

// Works out the tax contained in the gross amount, with the rate valid on the voucher date. Split
// postings go to splitTax, where each line has its own key. The quiet flag suppresses only the
// messages about a missing key or rate.
void ExpertEntry::workOutTax(bool quiet)
{
    ExpertPosting& p = posting_;
    if (p.split) {
        splitTax();
        return;
    }
    // Without a tax the posting has none: a tax of an earlier account pair
    // must not stay behind.
    if (p.brutto == Currency() || p.stArt == '-') {
        p.steuer = Currency();
        takeGrossIntoLedger();
        return;
    }
    Currency rate;
    // A negative key means none was chosen and skips the table lookup. The two messages below keep
    // this case apart from a key that has no rate.
    if (p.stSchl < 0 || !GetStTab(mainWindow_, p.stArt, p.stSchl, &p.belegDatum, &rate, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, 0)) {
        if (quiet) return;
        if (p.stSchl < 0)
            DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, b::sStSatzWaehlen, p.stArt);
        else
            DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, b::sStSatzFehlt, p.stArt, static_cast<int>(p.stSchl));
        return;
    }
    p.steuer = ktfibu::TaxInGross(p.brutto, rate);
    takeGrossIntoLedger();
}

// The totals are rebuilt from the lines on each call, and clearing them first leaves a split
// without lines at zero.
void ExpertEntry::splitTax()
{
    ExpertPosting& p = posting_;
    p.brutto = Currency();
    p.steuer = Currency();
    p.bruttoLedger = Currency();
    if (p.lines.empty()) return;
    const char person = personKind(p.splitSeite == 'S' ? p.kontoB : p.kontoA);
    // Keys are proposed for the person once: lines split against this
    // customer or supplier already carry the proposals.
    const bool propose = person && person != p.splitPersonKind;
    for (SplitLine& line : p.lines) {
        // The key must be settled before the tax, since LineTax reads it from the line.
        if (propose) line.taxKey = PersonTaxKey(mainWindow_, person, p.persStSchl, line.taxKey);
        line.tax = LineTax(mainWindow_, p.splitTaxMode, p.stArt, line.taxKey, p.belegDatum, line.amount);
    }
    // Remembering the kind lets keys changed in the lines afterwards survive the next calculation.
    // A change from 'D' to 'K' proposes again, starting from the keys the lines then have.
    if (propose) p.splitPersonKind = person;
    const SplitSums sums = SumLines(p.lines, p.splitTaxMode);
    p.brutto = sums.gross;
    p.steuer = sums.tax;
    takeGrossIntoLedger();
}

// In a split the main account is the one opposite the lines; otherwise seite decides. Any value
// but 'S' falls to kontoB, so check() has to refuse invalid sides before posting.
std::string ExpertEntry::mainAccount() const
{
    const ExpertPosting& p = posting_;
    if (p.split) return p.splitSeite == 'S' ? p.kontoB : p.kontoA;
    return p.seite == 'S' ? p.kontoA : p.kontoB;
}

// A split has several contra accounts, so "*" stands in for them on the main line.
std::string ExpertEntry::contraAccount() const
{
    const ExpertPosting& p = posting_;
    if (p.split) return "*";
    return p.seite == 'S' ? p.kontoB : p.kontoA;
}

// Stops at the first failure, shows its message and tells the caller which field to focus or
// whether to start over. A default EntryCheck means the entry may be posted.
EntryCheck ExpertEntry::check() const
{
    const ExpertPosting& p = posting_;
    auto fail = [&](UINT message, EntryField focus = EntryField::None, bool restart = false) {
        notice(mainWindow_, message);
        return EntryCheck{message, focus, restart};
    };
    if (p.text.empty()) return fail(b::sKeinBuchungstext, EntryField::Text);
    if (p.split) {
        if (incomeSurplus_) return fail(b::sKeineSplittbuchungEur, EntryField::None, true);
        if (p.splitSeite != 'S' && p.splitSeite != 'H') return fail(b::sSeitenVertauscht, EntryField::None, true);
        // lines() puts the main amount on seite and the split amounts on splitSeite, so equal
        // sides would put everything in the same column.
        if (p.splitSeite == p.seite) return fail(b::sHauptseiteSplitt, EntryField::None, true);
    }
    if (p.seite != 'S' && p.seite != 'H') return fail(b::sSeitenVertauscht, EntryField::None, true);
    if (p.buchArt < 1) return fail(b::sKeinGeschaeftsvorfall);
    if (p.brutto == Currency()) return fail(b::sBruttoFehlt, EntryField::Gross);
    if (p.kontoB.empty()) return fail(b::sHabenkontoFehlt, EntryField::Credit);
    if (p.kontoA.empty()) return fail(b::sSollkontoFehlt, EntryField::Debit);
    return {};
}

// The main line comes first with the full gross, then the contra lines. With gross 119, tax 19 and
// main side 'S', a tax side 'H' gives debit 119 and credit 100 with tax 19 noted on the contra
// line. With tax side 'S' the credit stays 119.
std::vector<ExpertLine> ExpertEntry::lines() const
{
    const ExpertPosting& p = posting_;
    const std::string main = mainAccount();
    std::vector<ExpertLine> result;
    ExpertLine first;
    first.konto = main;
    first.gegenKonto = contraAccount();
    (p.seite == 'S' ? first.soll : first.haben) = p.brutto;
    first.stSchl = IsPersonAccountText(main) ? p.persStSchl : p.stSchl;
    result.push_back(first);
    const bool taxOpposite = otherSide(p.stSeite, p.seite);
    if (!p.split) {
        ExpertLine contra;
        contra.konto = contraAccount();
        contra.gegenKonto = main;
        (p.seite == 'S' ? contra.haben : contra.soll) = taxOpposite ? p.brutto - p.steuer : p.brutto;
        contra.stSchl = p.stSchl;
        contra.steuer = p.steuer;
        result.push_back(contra);
        return result;
    }
    for (const SplitLine& line : p.lines) {
        ExpertLine l;
        l.konto = line.account;
        l.gegenKonto = main;
        // In the exclusive mode the line amount is posted as it stands; in the other modes an
        // amount of 119 with tax 19 becomes 100 when the tax lies opposite the main side.
        const Currency amount = taxOpposite && p.splitTaxMode != kSplitExclusive ? line.amount - line.tax : line.amount;
        (p.splitSeite == 'S' ? l.soll : l.haben) = amount;
        l.stSchl = line.taxKey;
        l.steuer = line.tax;
        result.push_back(l);
    }
    return result;
}

// Runs one posting through the engine: open, begin, memo, lines, open items, end, close. The first
// failing step skips the rest, but once opened the handle always reaches BuchungClose. The entry
// should have passed check() before, because the lines rely on valid sides.
bool ExpertEntry::write(const ktfibu::OpZeilen& rows, const std::string& text)
{
    ExpertPosting& p = posting_;
    BUCHHANDLE h = nullptr;
    // BuchungOpen has shown its own message when it fails.
    if (!BuchungOpen(mainWindow_, ktfibu::kBuchAutoSteuer, &h)) return false;
    const std::string main = mainAccount();
    // Progress in the status bar: each line and each open item.
    const std::vector<ExpertLine> written = lines();
    HWND status = StatusGetHandle(mainWindow_);
    LONG done = 0;
    StatusCompInit(status, Text(b::sBuchenFortschritt).c_str(), 0, static_cast<LONG>(written.size() + rows.size()));
    bool ok = BuchungBeginW(h, p.belegWaehrung, p.periode, static_cast<int>(p.opArt), main.c_str(), p.belegNr.c_str(),
                            p.belegDatum, text.c_str(), p.stArt, p.stSeite, ktfibu::kBuchFlagManuell,
                            p.generalUm ? 1 : 0, p.svBuchung ? 1 : 0, 0) != 0;
    if (ok && !p.memo.empty()) ok = BuchungSetMemo(h, p.memo.c_str()) != 0;
    for (const ExpertLine& line : written) {
        if (!ok) break;
        ok = BuchungAddBuchZeile(h, line.konto.c_str(), line.gegenKonto.c_str(), line.soll, line.haben,
                                 static_cast<int>(line.stSchl), line.steuer, ktfibu::kBuchFlagManuell) != 0;
        StatusCompUpdate(status, ++done);
    }
    const DWORD opFlags = p.opArt == ktfibu::kOpArtREA || p.opArt == ktfibu::kOpArtRAA ? 1 : 0;
    for (const ktfibu::OpZeile& row : rows) {
        if (!ok) break;
        ok = AddOpZeile(h, row, opFlags);
        StatusCompUpdate(status, ++done);
    }
    DWORD number = 0;
    if (ok) ok = BuchungEnd(h, &number) != 0;
    std::string error;
    // The error text is read while the handle is still open; after BuchungClose it can no longer
    // be asked for.
    if (!ok) BuchungGetError(h, &error);
    StatusCompExit(status);
    // The second argument asks to keep or drop the posting, and the result of closing, not ok,
    // decides what the caller is told. The posting number is stored only after that.
    const bool committed = BuchungClose(h, ok ? 1 : 0) != 0;
    if (!committed) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, b::sNichtGebucht, error.c_str());
        return false;
    }
    p.buchungsNr = number;
    return true;
}

// Combines the posting's text with its voucher data and the numbers of the open items, leaving the
// posting itself unchanged. write() takes its text as a separate argument.
std::string ExpertPostingText(const ExpertPosting& posting, const ktfibu::OpZeilen& rows)
{
    return PostingTextWithItems(posting.text, {posting.belegDatum, {}, posting.belegNr, posting.periode},
                                OpNumbers(rows));
}

}  // namespace buchhalt
