// Payment postings of the payment run, the statement reconciliation and the
// cash book.
#include "KtFibu/postings/payment_postings.h"

#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "win/text.h"

namespace ktfibu {
namespace {

// Voucher and open-item numbers are stored in fields of 20 characters: a
// number list grows only while the whole number fits.
constexpr std::size_t kNummerMax = 20;
// The item list of a posting text stays below this length.
constexpr std::size_t kTextListMax = 252;
constexpr std::size_t kTextMax = 254;

// Appends the item numbers to the number, the first after firstSeparator,
// the others after ","; numbers that would not fit are skipped.
void appendNumbers(std::string& nummer, const CEinzelZahlung& zahlung, const char* firstSeparator)
{
    // Stays true until a number has fitted, so a skipped first item leaves firstSeparator to the
    // next one. From "ZA" with ",O:" and the items 4711, 4712 and 4713 comes "ZA,O:4711,4712,4713"
    // with 19 characters; a fourth number of four characters would make 24 and is left out, while
    // the loop goes on to try the rest.
    bool first = true;
    for (const auto& item : zahlung.Items()) {
        const std::string separator = first ? firstSeparator : ",";
        if (nummer.size() + separator.size() + item->nummer.size() > kNummerMax) continue;
        nummer += separator + item->nummer;
        first = false;
    }
}

Currency itemSum(const CEinzelZahlung& zahlung, bool direct)
{
    // The filter lets an item through when "has no direct account" differs from the wanted kind:
    // with direct true only items with a direct account count, with false only open items.
    Currency sum;
    for (const auto& item : zahlung.Items())
        if (item->direktKonto.empty() != direct) sum = sum + item->brutto;
    return sum;
}

}  // namespace

CZVKBuchung::~CZVKBuchung()
{
    if (engineOpen_) BuchungClose(handle_, error_ ? 0 : 1);
}

int CZVKBuchung::Init(HWND window, const char* konto1, const char* konto2, const char* konto3, const char* konto4,
                      tagKDATE belegDatum, PERIODE periode, int zahlArt, int richtung, const char* prefix,
                      std::string* log)
{
    const char* konten[4] = {konto1, konto2, konto3, konto4};
    for (int i = 0; i < 4; ++i) konto_[i] = konten[i] ? konten[i] : "";
    // A null prefix keeps the one from an earlier Init; a longer one is cut to its first two
    // characters.
    if (prefix) prefix_ = std::string(prefix).substr(0, 2);
    richtung_ = richtung;
    belegDatum_ = belegDatum;
    periode_ = periode;
    zahlArt_ = zahlArt;
    log_.Set(window, log);
    error_ = false;
    errorText_.clear();
    window_ = window;
    // A second Init without Ende gives up what the earlier handle still held: it is closed with 0,
    // the value Ende passes for a rollback.
    if (engineOpen_) BuchungClose(handle_, 0);
    engineOpen_ = BuchungOpen(window, kBuchAutoSteuer | kBuchOpSuchen, &handle_);
    return engineOpen_;
}

int CZVKBuchung::BuchIt(CEinzelZahlung* zahlung)
{
    if (!engineOpen_ || !zahlung) return 0;
    // Reset for each payment that gets this far, which is why Ende and the destructor judge the
    // run by its last payment only.
    error_ = false;
    errorText_.clear();
    const int openItems = zahlung->CountOpenItems();
    const int direct = zahlung->CountDirect();
    if (openItems + direct == 0) {
        // Sets the text but not error_: nothing has been begun for a payment without items, so
        // Ende can still commit the others.
        errorText_ = ktfibu::Text(ids::KtFibu::sZahlungOhnePosten);
        return 0;
    }
    // A payment of both kinds posts each kind with the amount of its items.
    const bool mixed = openItems && direct;
    // The full amount serves a payment of one kind. With open items of 100 and direct items of 50
    // the two postings get 100 and 50 from itemSum instead.
    const Currency betrag = *zahlung->GetBuchungsBetrag();
    // Each payment lies in a savepoint of the handle's transaction: a failed
    // one is rolled back whole, so the payments around it may still commit.
    if (!dbBeginTrans(window_)) {
        fail(ktfibu::Text(ids::KtFibu::sZahlungTransaktion));
        return 0;
    }
    // The direct posting is not tried once the open-item posting has failed.
    const bool ok = (!openItems || postOpenItems(*zahlung, mixed ? itemSum(*zahlung, false) : betrag)) &&
                    (!direct || postDirect(*zahlung, mixed ? itemSum(*zahlung, true) : betrag));
    if (ok && dbEndTrans(window_)) return 1;
    dbAbortTrans(window_);
    // The failure may have come between BuchungBeginW and BuchungEnd; the next payment uses the
    // same handle and must not meet the half-built posting.
    handle_->DropOpenBuchung();
    // The posting methods set these marks and numbers as they go, before the savepoint is ended,
    // so they have to be taken back by hand.
    for (const auto& item : zahlung->Items()) item->gebucht = 0;
    zahlung->SetBuchNr(0, 1);
    zahlung->SetBuchNr(0, 2);
    // error_ is still false when ending the savepoint was what failed; an error already recorded
    // by a posting step keeps its more exact text.
    if (!error_) fail(ktfibu::Text(ids::KtFibu::sZahlungTransaktion));
    return 0;
}

int CZVKBuchung::Ende()
{
    if (!engineOpen_) return 0;
    // A run whose last payment failed is not committed at all.
    if (error_) DLLMsgBox(Instance(), ktutils::kInfoBox, window_, "%s", errorText_.c_str());
    // Cleared before the close so that the destructor does not close the handle a second time;
    // another Ende then returns 0.
    engineOpen_ = 0;
    const int committed = BuchungClose(handle_, error_ ? 0 : 1);
    handle_ = nullptr;
    return committed;
}

const std::string& CZVKBuchung::GetBuchError()
{
    // The engine is asked only when no step has left a text and the handle still exists; after
    // Ende only the stored text is available.
    if (errorText_.empty() && handle_) BuchungGetError(handle_, &errorText_);
    return errorText_;
}

// The voucher number is the payment's own if it has one, else the prefix with the cheque number
// ("ZA 123"), else the prefix with as many item numbers as fit. postCheque calls this again, so it
// must give the same result for the same payment.
int CZVKBuchung::GenTextUndNummer(CEinzelZahlung* zahlung)
{
    if (!zahlung->belegNr.empty()) {
        belegNr_ = zahlung->belegNr;
    } else {
        belegNr_ = prefix_;
        if (!zahlung->scheckNr.empty())
            belegNr_ += " " + zahlung->scheckNr;
        else
            appendNumbers(belegNr_, *zahlung, ",O:");
    }
    // With genText 0 only the voucher number is renewed and text_ stays as it was.
    if (!genText) return 1;
    // The default text, which a cheque number extends: "ZA. an K70001(S.Nr. 123)". Without a
    // cheque, the payment's buchText replaces it, or failing that the text of the first item.
    text_ = prefix_ + ". an " + zahlung->personKonto;
    if (!zahlung->scheckNr.empty())
        text_ += "(S.Nr. " + zahlung->scheckNr + ")";
    else if (!zahlung->buchText.empty())
        text_ = zahlung->buchText;
    else if (!zahlung->Items().empty() && !zahlung->Items().front()->text.empty())
        text_ = zahlung->Items().front()->text;
    return 1;
}

std::string CZVKBuchung::bankKonto() const
{
    if (zahlArt_ == kZahlArtScheck) return konto_[0];
    if (zahlArt_ == kZahlArtLastschrift) return konto_[2];
    return konto_[1];
}

PERIODE CZVKBuchung::periodeOf(const CEinzelZahlung& zahlung) const
{
    return zahlung.periode ? zahlung.periode : periode_;
}

tagKDATE CZVKBuchung::datumOf(const CEinzelZahlung& zahlung) const
{
    return zahlung.belegDatum ? *zahlung.belegDatum : belegDatum_;
}

void CZVKBuchung::fail(const std::string& text)
{
    error_ = true;
    errorText_ = text;
    // Without a text of its own the error comes from the engine, fetched at once, before BuchIt
    // drops the posting.
    if (errorText_.empty() && handle_) BuchungGetError(handle_, &errorText_);
}

void CZVKBuchung::log(const std::string& konto, const std::string& gegenKonto)
{
    qvx::StringPtr line(
        StringLoadf(nullptr, Instance(), ids::KtFibu::sZahlungLogZeile, FALSE, "-", konto.c_str(), gegenKonto.c_str()));
    // Level 2 lies above the level 1 written for a missing setting, so these lines appear only
    // when "Log-Level" is 2 or more.
    if (line) log_.Write(line.get(), 2);
}

void CZVKBuchung::appendItemNumbers(const CEinzelZahlung& zahlung)
{
    if (!text_.empty()) text_ += " ";
    text_ += "OP:";
    bool first = true;
    for (const auto& item : zahlung.Items()) {
        if (!item->direktKonto.empty()) continue;
        // Unlike appendNumbers, the list ends at the first number that does not fit: 245
        // characters and a number of 7 reach 252, so "..." closes the text.
        if (text_.size() + item->nummer.size() >= kTextListMax) {
            text_ += "...";
            return;
        }
        if (!first) text_ += ",";
        text_ += item->nummer;
        first = false;
    }
}

bool CZVKBuchung::postOpenItems(CEinzelZahlung& zahlung, Currency betrag)
{
    int opArt = richtung_ == 2 ? kOpArtZA : kOpArtZE;
    const std::string header = zahlung.personKonto;
    const std::string bank = bankKonto();
    GenTextUndNummer(&zahlung);
    // Added after GenTextUndNummer has rebuilt text_, so the list of an earlier payment does not
    // pile up.
    if (genText) appendItemNumbers(zahlung);
    // A payment received from a supplier or paid to a customer is the
    // reversal of the opposite payment.
    int umkehr = 0;
    // Money received on a supplier account K70001 is thus posted as kOpArtZA with umkehr set,
    // instead of as kOpArtZE.
    if (richtung_ == 1 && header.starts_with('K')) opArt = kOpArtZA, umkehr = 1;
    if (richtung_ == 2 && header.starts_with('D')) opArt = kOpArtZE, umkehr = 1;
    if (!BuchungBeginW(handle_, zahlung.waehrung, periodeOf(zahlung), opArt, header.c_str(), belegNr_.c_str(),
                       datumOf(zahlung), text_.c_str(), '-', '-', buchFlag, umkehr, 0, 0)) {
        fail();
        return false;
    }
    // In statement mode the sign comes from storno alone: an amount of 50 or -50 is posted as -50
    // for a reversal and as 50 otherwise.
    if (zahlungsrichtung_ == kZahlungsrichtungAuszug) betrag = zahlung.storno ? -betrag.Abs() : betrag.Abs();
    // The two lines mirror each other: for an outgoing 100 the person account gets 100 in the
    // first amount and zero in the second, the bank account the reverse.
    const bool soll = richtung_ == 2;
    const Currency zero;
    if (!BuchungAddBuchZeile(handle_, header.c_str(), bank.c_str(), soll ? betrag : zero, soll ? zero : betrag, 0, zero,
                             buchFlag) ||
        !BuchungAddBuchZeile(handle_, bank.c_str(), header.c_str(), soll ? zero : betrag, soll ? betrag : zero, 0, zero,
                             buchFlag)) {
        fail();
        return false;
    }
    log(bank, header);
    BuchungSetMemo(handle_, zahlung.memo.c_str());

    HOPOREAD cursor = nullptr;
    OpoReadOpen(window_, nullptr, &cursor);
    for (const auto& item : zahlung.Items()) {
        if (!item->direktKonto.empty()) continue;
        const std::string& konto = item->konto.empty() ? header : item->konto;
        // An item is to be created when it is not found among the open items, and also when no
        // cursor could be opened. Items without an account of their own are looked up under the
        // payment's person account.
        const int anlegen = !cursor || !OpoFind(cursor, konto.c_str(), item->nummer.c_str(), nullptr);
        const tagCY brutto = item->brutto.Cy();
        const tagCY skonto = item->skonto.Cy();
        if (!BuchungAddOp(handle_, anlegen, item->nummer.c_str(), item->refNr.c_str(), &brutto, &skonto, 0, 0, nullptr,
                          nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, item->ausgleich, 0, 0, nullptr,
                          nullptr, nullptr)) {
            fail();
            // Leaves the loop rather than the method so that the cursor is closed first; error_
            // then tells the failure apart from a finished loop.
            break;
        }
        item->gebucht = zahlArt_;
    }
    if (cursor) OpoReadClose(cursor);
    if (error_) return false;

    buchungsNr_ = BuchungEnd(handle_, nullptr);
    // A posting number of 0 means that the engine did not write the posting.
    if (!buchungsNr_) {
        fail();
        return false;
    }
    zahlung.SetBuchNr(buchungsNr_, 1);
    return zahlArt_ != kZahlArtScheck || postCheque(zahlung);
}

bool CZVKBuchung::postDirect(CEinzelZahlung& zahlung, Currency betrag)
{
    const std::string bank = bankKonto();
    const CZOP* first = nullptr;
    for (const auto& item : zahlung.Items())
        if (!item->direktKonto.empty() && !first) first = item.get();
    if (!first) return false;
    GenTextUndNummer(&zahlung);

    char stArt = zahlung.stArt;
    int umkehr = 0;
    // 'B' is settled by the sign: -20 gives 'V', 20 gives 'U'. A kind given explicitly is kept,
    // and a sign that contradicts it ('U' below zero, 'V' above) sets umkehr.
    if (stArt == 'B')
        stArt = betrag < 0 ? 'V' : 'U';
    else
        umkehr = (stArt == 'U' && betrag < 0) || (stArt == 'V' && betrag > 0);
    if (!BuchungBeginW(handle_, zahlung.waehrung, periodeOf(zahlung), 0, bank.c_str(), belegNr_.c_str(),
                       datumOf(zahlung), text_.c_str(), stArt, zahlung.stSeite, buchFlag, umkehr, 0, 0)) {
        fail();
        return false;
    }
    // One direct item names its account as the contra account of the bank line; several are
    // represented by "*".
    const std::string gegen = zahlung.CountDirect() > 1 ? "*" : first->direktKonto;
    const Currency zero;
    const bool bankSoll = richtung_ == 1;
    if (!BuchungAddBuchZeile(handle_, bank.c_str(), gegen.c_str(), bankSoll ? betrag.Abs() : zero,
                             bankSoll ? zero : betrag.Abs(), 0, zero, buchFlag)) {
        fail();
        return false;
    }
    log(bank, gegen);
    BuchungSetMemo(handle_, zahlung.memo.c_str());

    for (const auto& item : zahlung.Items()) {
        if (item->direktKonto.empty()) continue;
        Currency steuer = item->steuer.Abs();
        Currency netto = item->brutto.Abs() - steuer;
        // Items running against the direction are posted negative. Outgoing items of -119 with tax
        // -19 and of 19 without tax give net 100 with tax 19, and net -19: together 100, the same
        // as the bank line's absolute amount of their sum, -100.
        if ((richtung_ == 2 && item->brutto > 0) || (richtung_ == 1 && item->brutto < 0)) {
            steuer = -steuer;
            netto = -netto;
        }
        const bool soll = richtung_ == 2;
        if (!BuchungAddBuchZeile(handle_, item->direktKonto.c_str(), bank.c_str(), soll ? netto : zero,
                                 soll ? zero : netto, item->stSchl, steuer, buchFlag)) {
            fail();
            LogMsg(-1, "%s", errorText_.c_str());
            return false;
        }
        item->gebucht = zahlArt_;
        log(item->direktKonto, bank);
    }
    buchungsNr_ = BuchungEnd(handle_, nullptr);
    if (!buchungsNr_) {
        fail();
        log_.Write(errorText_, 2);
        return false;
    }
    zahlung.SetBuchNr(buchungsNr_, 1);
    return zahlArt_ != kZahlArtScheck || postCheque(zahlung);
}

// The cheque amount from the interim account to the cheque creditor, as an
// open item of the creditor. Its own engine nests inside the handle's
// transaction, so the cheque posting stands or falls with the payments.
// The engine fills an invoice item's pots from the lines of the header's
// tax kind, so the posting goes tax-free under input-tax key 0.
bool CZVKBuchung::postCheque(CEinzelZahlung& zahlung)
{
    CBuchungsAutomat engine;
    if (!engine.Open(window_, kBuchAutoSteuer | kBuchOpSuchen)) {
        fail(ktfibu::Text(ids::KtFibu::sZahlungScheckFehler));
        return false;
    }
    // Rebuilds the text, so the "OP:" list added for the open-item posting does not reach the
    // cheque posting.
    GenTextUndNummer(&zahlung);
    std::string referenz = zahlung.scheckNr.empty() ? belegNr_ : zahlung.scheckNr;
    // Shares the 20-character limit of the voucher number: cheque 123 with items 4711 and 4712
    // gives "123,OP:4711,4712".
    appendNumbers(referenz, zahlung, ",OP:");
    const DWORD nummer = engine.BuchungsSatz(
        buchFlag, zahlung.waehrung, periodeOf(zahlung), belegNr_.c_str(), datumOf(zahlung), text_.c_str(),
        zahlung.memo.c_str(), konto_[0].c_str(), konto_[3].c_str(), zahlung.GetBuchungsBetrag()->Abs(), 'V', 'S', 0,
        nullptr, kOpArtRE, referenz.c_str(), nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0);
    // Read before Close, while the engine that holds the error is still open.
    const std::string engineError = nummer ? std::string() : engine.GetErrorText();
    engine.Close(nummer != 0);
    if (!nummer) {
        fail(engineError.empty() ? ktfibu::Text(ids::KtFibu::sZahlungScheckFehler) : engineError);
        return false;
    }
    zahlung.SetBuchNr(nummer, 2);
    log(konto_[0], konto_[3]);
    return true;
}

int CZVKAbglBuchung::GenTextUndNummer(CEinzelZahlung* zahlung)
{
    // With prefix "KA" and statement 17 the number is "KA 17", without a prefix just "17". The
    // item numbers and the payment's own voucher number play no part here, and genText is not
    // consulted.
    belegNr_ = prefix_.empty() ? auszugNr_ : prefix_ + " " + auszugNr_;
    text_ = zahlung->buchText.empty() ? "Auszug Nr." + auszugNr_ : zahlung->buchText;
    if (!individuellerText_.empty()) text_ += " " + individuellerText_;
    // Cut last, because a long buchText and the individual text can together exceed the limit.
    text_ = std::string(qvx::utf8Cut(text_, kTextMax));
    return 1;
}

int CZVKAbglBuchung::SetAuszugNr(const char* nummer)
{
    if (!nummer || std::string_view(nummer).size() >= 20) return 0;
    auszugNr_ = nummer;
    return 1;
}

int CZVKAbglBuchung::SetIndividuellerBuchText(const char* text)
{
    if (!text || std::string_view(text).size() >= 256) return 0;
    individuellerText_ = text;
    return 1;
}

int CZVKZahlBuchung::BuchIt(CEinzelZahlung* zahlung)
{
    if (!engineOpen_ || !zahlung) return 0;
    // With no house bank set (-1) the payment is posted in the currency it came with.
    if (hausbank_ != -1) {
        int waehrung = 0;
        if (!HausbankGetWaehrung(window_, hausbank_, &waehrung)) {
            // Without its currency the payment cannot be posted.
            char* text = StringLoadf(nullptr, Instance(), ids::KtFibu::sZahlungHausbankFehlt, FALSE, hausbank_);
            qvx::StringPtr owner(text);
            errorText_ = text ? text : "";
            return 0;
        }
        zahlung->Convert(waehrung);
    }
    // Must follow Convert, which compares gross and discount with the remainder in the signs the
    // items came with: 100 against a remainder of 100 leaves 0 and settles, whereas a negated -100
    // would leave 200.
    zahlung->BetragskorrekturRueckzahlung();
    return CZVKBuchung::BuchIt(zahlung);
}

}  // namespace ktfibu
