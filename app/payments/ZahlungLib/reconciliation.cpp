// The statement reconciliation's lines: reading, matching, keeping, posting.
#include "ZahlungLib/reconciliation.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <utility>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/open_items/open_item_lookups.h"
#include "KtFibu/open_items/op_assignment_dialog.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/postings/payment_postings.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/gl_split.h"
#include "KtZvk/homebanking_types.h"
#include "KtZvk/mt940.h"
#include "KtZvk/payment_constants.h"
#include "KtZvk/payment_types.h"
#include "KtZvk/reconciliation.h"
#include "KtZvk/statement_lines.h"
#include "ZahlungLib/module_instance.h"
#include "ZahlungLib/queries.h"
#include "db/db.h"
#include "ids/ZahlungLib.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace zahlung {

namespace l = ids::ZahlungLib;

namespace {

// The digit after the S keeps the collective account "S DIV." out, whose second character is a
// blank. The cast is needed because std::isdigit is undefined for a negative char, which a
// non-ASCII letter can be.
bool istSachkonto(const std::string& a) { return a.size() > 1 && a[0] == 'S' && std::isdigit(static_cast<unsigned char>(a[1])); }
bool istSDiv(const std::string& a) { return a == "S DIV."; }

// Whether the general-ledger account exists and may be posted to.
bool sachkontoBebuchbar(HWND window, const std::string& account, std::string* name = nullptr)
{
    // The name is handed out even when the account is refused, so that zeile can show it in its
    // message about a locked account.
    std::string n;
    char kind = 0, tax = 0;
    LONG key = 0, currency = -1;
    const bool ok = GetKontoInfo(window, account.c_str(), 0, nullptr, &n, &kind, &tax, &key, &currency, FALSE) != 0;
    if (name) *name = n;
    return ok;
}

// Writes a one-character text field. A mark of 0 stores an empty text, which marke reads back as a
// blank.
void setMarke(tagWUXRECORD* r, WORD field, char mark)
{
    const char text[2] = {mark, 0};
    SetFieldValue(r, field, text);
}
char marke(const tagWUXRECORD* r, WORD field)
{
    const std::string t = qvx::TextField(r, field);
    return t.empty() ? ' ' : t[0];
}

// Counts in Julian day numbers, so month and year ends need no care. Negative days go forward:
// with days = -4 the 30th of April becomes the 4th of May.
tagKDATE tageVorher(const tagKDATE& date, int days)
{
    tagKDATE d = date;
    JulianToDate(&d, DateToJulian(&date) - days);
    return d;
}

// The open items of a line's payment as rows of $Abgl_OP under a new
// index; 0 when a row cannot be written.
LONG postenSpeichern(HWND window, LONG houseBank, const ktfibu::CEinzelZahlung& payment)
{
    qvx::RecordPtr r(dbCreateOpenRecord(window, Instance(), "$Abgl_OP", ktutils::kOpenReadWrite));
    if (!r) return 0;
    // All rows of one payment share this index, which the line keeps in tOpPtr. It must not be 0,
    // because 0 means "no list" there and "failed" here. Both ways into this function run inside a
    // transaction, so rows written before a failure are rolled back.
    const LONG index = dbGetNumberFromSQL(window, sql::kAbglHoechsterIndex, {}) + 1;
    for (const auto& item : payment.Items()) {
        // Items without an amount are not kept. A list made only of such items still gets an index
        // but has no rows, and postenLaden then returns no payment for it.
        if (item->brutto.Value() == 0) continue;
        tagWUXRECORD* p = r.get();
        ClearRecord(p);
        qvx::SetLongField(p, l::AOpIndex, index);
        qvx::SetLongField(p, l::AOpBank, houseBank);
        SetFieldValue(p, l::AOpNummer, item->nummer.c_str());
        qvx::SetMoneyField(p, l::AOpRgBetrag, item->brutto);
        qvx::SetMoneyField(p, l::AOpZahlBetrag, item->brutto);
        qvx::SetMoneyField(p, l::AOpSkontoBetrag, item->skonto);
        SetFieldValue(p, l::AOpSachKto, item->direktKonto.c_str());
        qvx::SetLongField(p, l::AOpWaehrung, item->waehrung);
        qvx::SetMoneyField(p, l::AOpStBetrag, item->steuer);
        qvx::SetLongField(p, l::AOpStSchl, item->stSchl);
        // The tax mark and side belong to the payment, but the table has only item rows, so each
        // row repeats them and postenLaden takes them from the first one.
        setMarke(p, l::AOpStArt, payment.stArt);
        setMarke(p, l::AOpStSeite, payment.stSeite);
        if (!dbStore(p, l::AOpLfdNr)) return 0;
    }
    return index;
}

// Rebuilds the list that postenSpeichern wrote. The rows hold neither the payment's account nor
// its currency, so both come from the line. nullptr means a failed query as well as an index
// without rows.
std::unique_ptr<ktfibu::CEinzelZahlung> postenLaden(HWND window, LONG index, int currency, const std::string& account)
{
    qvx::RecordPtr r(CreateRecord(window, Instance(), "$Abgl_OP"));
    if (!r || !dbOpenQuerySQL(r.get(), ktutils::kOpenRead, sql::kAbglPosten, {index})) return nullptr;
    std::unique_ptr<ktfibu::CEinzelZahlung> payment;
    for (bool row = dbStepFirst(r.get()); row; row = dbStepNext(r.get())) {
        const tagWUXRECORD* p = r.get();
        if (!payment) {
            payment = std::make_unique<ktfibu::CEinzelZahlung>();
            payment->waehrung = currency;
            payment->personKonto = account;
            payment->stArt = marke(p, l::AOpStArt);
            payment->stSeite = marke(p, l::AOpStSeite);
        }
        auto item = std::make_unique<ktfibu::CZOP>();
        item->konto = account;
        item->nummer = qvx::TextField(p, l::AOpNummer);
        item->brutto = qvx::MoneyField(p, l::AOpZahlBetrag);
        item->skonto = qvx::MoneyField(p, l::AOpSkontoBetrag);
        item->direktKonto = qvx::TextField(p, l::AOpSachKto);
        item->waehrung = qvx::LongField(p, l::AOpWaehrung);
        item->steuer = qvx::MoneyField(p, l::AOpStBetrag);
        item->stSchl = qvx::LongField(p, l::AOpStSchl);
        payment->AddOP(std::move(item));
    }
    // The booking amount has no column of its own, so it is set from the payment's amount once the
    // items are in. IstBuchbar compares it with the line's amount, so without this step a reloaded
    // list would not fit its line.
    if (payment) *payment->GetBuchungsBetrag() = *payment->GetBetrag();
    return payment;
}

}  // namespace

void AbglZeile::setBetrag(const Currency& signedAmount)
{
    eingang = signedAmount >= 0 ? signedAmount : Currency();
    ausgang = signedAmount < 0 ? -signedAmount : Currency();
}

int ValidPersKto(const std::string& text)
{
    // Exactly one of the four letters and six digits: "D012345" passes, while "D12345" fails by
    // its length and "S012345" by its letter.
    if (text.size() != 7 || std::string("DKMA").find(text[0]) == std::string::npos) return 0;
    for (std::size_t i = 1; i < 7; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
    return 1;
}

namespace {

bool sundryShortForm(const std::string& t)
{
    // The last test takes a two-character text with D in second place whatever its first
    // character, so "$D" also means the sundry account and not a bank account.
    return t == "SDIV" || t == "S" || t == "#" || t == "D" || (t.size() == 2 && t[1] == 'D');
}

}  // namespace

bool IstKontoKurzform(const std::string& text)
{
    return sundryShortForm(text) ||
           (text.size() == 2 && text[0] == '$' && std::string("SKIZ$T").find(text[1]) != std::string::npos);
}

// Replaces a short form by the real account. The sundry forms need no lookup. A text that is no
// short form, a house bank that cannot be read and a bank without the wanted account give the text
// back unchanged, so the caller sees the input and not an empty account.
std::string KontoAusKurzform(HWND window, LONG houseBank, const std::string& text)
{
    if (sundryShortForm(text)) return "S DIV.";
    if (!IstKontoKurzform(text)) return text;
    std::string transit, cheque;
    // "$S" and "$K" stand for the bank's cheque account; "$I", "$Z", "$$" and "$T" stand for its
    // money in transit. Only the account wanted is asked for, the other pointer stays null.
    const bool creditor = text[1] == 'S' || text[1] == 'K';
    if (!ktzvk::ZvkGetHbKonten(window, houseBank, nullptr, creditor ? nullptr : &transit, creditor ? &cheque : nullptr))
        return text;
    const std::string& account = creditor ? cheque : transit;
    return account.empty() ? text : account;
}

// Decides whether a line can be posted as it stands: it needs an account, an amount, a list where
// the account demands one, and a list that adds up to the line. Buchungsmarke turns the answer
// into the mark, so this has to be asked again after a change to one of these.
bool IstBuchbar(HWND window, const AbglZeile& line)
{
    const std::string& a = line.konto;
    if (a.empty() || line.betrag().Value() == 0) return false;
    if (!line.zahlung) {
        // Customers, suppliers and the sundry account are posted through their items, so without a
        // list there is nothing to post. Accounts with M or A pass here.
        if (istSDiv(a) || (ValidPersKto(a) && (a[0] == 'K' || a[0] == 'D'))) return false;
    } else {
        Currency booked = *line.zahlung->GetBuchungsBetrag();
        // Only the sizes are compared, because a supplier's list has the opposite sign: a line of
        // -100.00 goes with a list of +100.00. The direction is checked later, in zeile.
        if (booked.Abs() != line.betrag().Abs()) return false;
    }
    if (ValidPersKto(a) || istSDiv(a)) return true;
    return istSachkonto(a) && sachkontoBebuchbar(window, a);
}

// '?' wins over everything, then '-' for a line held back, and only then the mark the caller
// wants. A line that is held back and cannot be posted therefore shows '?'.
char Buchungsmarke(HWND window, const AbglZeile& line, char wanted)
{
    if (!IstBuchbar(window, line)) return '?';
    return (line.status & kAbglZurueck) ? '-' : wanted;
}

// Fills only what the row itself holds. The open items behind tOpPtr are left to
// ZurueckgestellteLesen, which needs the currency and account read here to load them.
void ZeileAusRecord(const tagWUXRECORD* z, AbglZeile* line)
{
    line->wert = qvx::FieldValue<tagKDATE>(z, l::tZAWert);
    line->opRefNr = qvx::TextField(z, l::tZAOpRefNr);
    line->vzweck = qvx::TextField(z, l::tZAVZweck);
    line->konto = qvx::TextField(z, l::tZAKonto);
    line->kontoKurzbez = qvx::TextField(z, l::tZAKontoKurzbez);
    line->buchTxt = qvx::TextField(z, l::tZABuchTxt);
    line->ausgang = qvx::MoneyField(z, l::tZAAusgang);
    line->eingang = qvx::MoneyField(z, l::tZAEingang);
    line->waehrung = qvx::LongField(z, l::tZAWaehrung);
    line->flag = marke(z, l::tZAFlag);
    line->buchen = marke(z, l::tZABuchen);
    line->zvkType = qvx::LongField(z, l::tZAZVKType);
    line->status = qvx::LongField(z, l::tZAStatus);
    line->eingelesen = qvx::LongField(z, l::tZAEingelesen);
    line->zahlIndex = qvx::LongField(z, l::tZAZahlIndex);
    line->sammelIndex = qvx::LongField(z, l::tZASammelIndex);
}

void ZeileInRecord(const AbglZeile& line, tagWUXRECORD* z)
{
    // Clearing first keeps values of the line stored before out of this row. It also wipes tOpPtr
    // and tZABankNr, so a caller must set those two after this call and not before it.
    ClearRecord(z);
    SetFieldValue(z, l::tZAWert, &line.wert);
    SetFieldValue(z, l::tZAOpRefNr, line.opRefNr.c_str());
    const char* vz = line.vzweck.c_str();
    // This field takes the address of a pointer to the text, unlike the short text fields around
    // it, which take the text itself.
    SetFieldValue(z, l::tZAVZweck, &vz);
    SetFieldValue(z, l::tZAKonto, line.konto.c_str());
    SetFieldValue(z, l::tZAKontoKurzbez, line.kontoKurzbez.c_str());
    SetFieldValue(z, l::tZABuchTxt, line.buchTxt.c_str());
    qvx::SetMoneyField(z, l::tZAAusgang, line.ausgang);
    qvx::SetMoneyField(z, l::tZAEingang, line.eingang);
    qvx::SetLongField(z, l::tZAWaehrung, line.waehrung);
    setMarke(z, l::tZAFlag, line.flag);
    setMarke(z, l::tZABuchen, line.buchen);
    qvx::SetLongField(z, l::tZAZVKType, line.zvkType);
    qvx::SetLongField(z, l::tZAStatus, line.status);
    qvx::SetLongField(z, l::tZAEingelesen, line.eingelesen);
    qvx::SetLongField(z, l::tZAZahlIndex, line.zahlIndex);
    qvx::SetLongField(z, l::tZASammelIndex, line.sammelIndex);
}

// Appends the house bank's kept lines to the list and does not clear it first. When the query
// cannot be opened it returns false with the list unchanged.
bool ZurueckgestellteLesen(HWND window, LONG houseBank, std::vector<AbglZeile>* lines)
{
    qvx::RecordPtr r(CreateRecord(window, Instance(), "$Abgleich"));
    if (!r || !dbOpenQuerySQL(r.get(), ktutils::kOpenRead, sql::kAbglZeilen, {houseBank})) return false;
    for (bool row = dbStepFirst(r.get()); row; row = dbStepNext(r.get())) {
        AbglZeile line;
        ZeileAusRecord(r.get(), &line);
        // 0 means the line was kept without a list. An index whose rows cannot be read leaves the
        // line without one too, and a customer or supplier line then gets the mark '?' below.
        if (const LONG index = qvx::LongField(r.get(), l::tOpPtr)) {
            line.zahlung = postenLaden(window, index, line.waehrung, line.konto);
            if (line.zahlung) line.zahlung->memo = std::string(qvx::utf8Left(line.opRefNr, 120));
        }
        line.waehrungFest = true;
        // The stored mark is replaced, because the ledger may have changed since the line was
        // kept: an account locked in the meantime now gives '?'.
        line.buchen = Buchungsmarke(window, line, '!');
        lines->push_back(std::move(line));
    }
    return true;
}

// Replaces everything kept for the house bank, so the caller must pass every line that is to
// survive and not just the new ones. It opens no transaction itself; ZeilenBehalten and
// AbgleichBuchen both call it inside theirs, which brings the deleted rows back when a later store
// fails.
bool ZurueckgestellteSpeichern(HWND window, LONG houseBank, const std::vector<const AbglZeile*>& lines)
{
    // Opening the tables makes them in a company that has none yet.
    qvx::RecordPtr r(dbCreateOpenRecord(window, Instance(), "$Abgleich", ktutils::kOpenReadWrite));
    qvx::RecordPtr items(dbCreateOpenRecord(window, Instance(), "$Abgl_OP", ktutils::kOpenReadWrite));
    // The items must go first: their delete finds them through tOpPtr of the kept lines. With the
    // lines deleted first, the items would stay behind without an owner.
    if (!r || !items || !dbCommandSQL(window, sql::kAbglPostenLoeschen, {houseBank}) ||
        !dbCommandSQL(window, sql::kAbglZeilenLoeschen, {houseBank}))
        return false;
    for (const AbglZeile* line : lines) {
        LONG index = 0;
        // The assignment inside the condition is meant: 0 from postenSpeichern is a failure, while
        // a line without a list skips the call and is stored with index 0.
        if (line->zahlung && !(index = postenSpeichern(window, houseBank, *line->zahlung))) return false;
        tagWUXRECORD* z = r.get();
        ZeileInRecord(*line, z);
        qvx::SetLongField(z, l::tOpPtr, index);
        qvx::SetLongField(z, l::tZABankNr, houseBank);
        if (!dbStore(z, l::tZAIndex)) return false;
    }
    return true;
}

// Stores the kept lines and the fingerprints of the statement lines in one transaction, so that
// neither is recorded without the other. With no fingerprints only the kept lines are written.
bool ZeilenBehalten(HWND window, LONG houseBank, const std::vector<AbglZeile>& lines,
                    const std::vector<std::string>& taken)
{
    std::vector<const AbglZeile*> keep;
    for (const AbglZeile& line : lines)
        if (!line.konto.empty()) keep.push_back(&line);
    if (!dbBeginTrans(window)) return false;
    if (!ZurueckgestellteSpeichern(window, houseBank, keep) ||
        (!taken.empty() && !ktzvk::RememberLines(window, houseBank, taken))) {
        dbAbortTrans(window);
        return false;
    }
    return dbEndTrans(window) != 0;
}

// Reads the width of the matching window. When the profile has no value, 4 is used and written
// back, so the setting is there to be changed. The limits are exclusive in the queries, so 4
// reaches three days to either side.
int TageDelta(HWND window)
{
    LONG delta = 4;
    if (!RegistryGetValue(window, "Profile", "Tage-Delta", &delta, QVT_LONG, 0)) {
        delta = 4;
        RegistrySetValue(window, "Profile", "Tage-Delta", &delta, QVT_LONG, 0);
    }
    return static_cast<int>(delta);
}

std::string LaufKonto(HWND window, LONG run)
{
    // The one column by position, without a record: the statement matching
    // asks this once a line.
    std::string konto;
    dbEachRowSQL(window, sql::kKontoDesLaufs, {run}, [&](const qvx::DbRow& row) {
        // Returning false ends the reading after the first row. A run without a collective payment
        // leaves the text empty, which GebuchtesKonto takes as a sign to use the money in transit.
        konto = row.text(0);
        return false;
    });
    return konto;
}

std::string GebuchtesKonto(HWND window, LONG run, const ktzvk::HausbankDaten& bank)
{
    const std::string konto = LaufKonto(window, run);
    return konto.empty() ? bank.geldtransitKonto : konto;
}

// Looks for executed payments with the line's amount near its value date, then decides by their
// number: one is taken over with its index, several of one kind give only the account, several
// kinds give "*", and none leads to a search among the collective payments. When that finds
// nothing either, the line stays as it came.
void Zuordnen(HWND window, AbglZeile& line, const ktzvk::HausbankDaten& bank, int delta,
              std::map<LONG, std::string>* laufKonten)
{
    const auto gebucht = [&](LONG run) {
        if (!laufKonten) return GebuchtesKonto(window, run, bank);
        auto it = laufKonten->find(run);
        // The map keeps the account as the run recorded it, even when it is empty, so a run is
        // looked up once per statement. The money in transit is put in only on return.
        if (it == laufKonten->end()) it = laufKonten->emplace(run, LaufKonto(window, run)).first;
        return it->second.empty() ? bank.geldtransitKonto : it->second;
    };
    // A payment is recorded with the day the bank is to carry it out (a
    // bank file's processing date); the bank books it on that day or up to
    // delta-1 days later, and a bank that carries a file out on the day it
    // receives it books it up to delta-1 days before.
    const Currency amount = line.betrag();
    // The order fits the placeholders of both queries: amount, upper limit, lower limit. For a
    // value date of 10 March and a delta of 4 the limits are 14 and 6 March, both excluded, so
    // payments from 7 to 13 March match. The amount keeps its sign, so an incoming line does not
    // find an outgoing payment.
    const std::vector<qvx::SqlValue> window3 = {amount, tageVorher(line.wert, -delta), tageVorher(line.wert, delta)};
    // The payments' kind, its title, the open item index and the run, read
    // by position (the matching runs once a statement line).
    struct Ausgefuehrt {
        LONG art;
        std::string titel;
        LONG opIndex;
        LONG lauf;
    };
    std::vector<Ausgefuehrt> zahlungen;
    if (!dbEachRowSQL(window, sql::kAusgefuehrteZahlungen, window3, [&](const qvx::DbRow& row) {
            zahlungen.push_back({static_cast<LONG>(row.integer(0)), std::string(row.text(1)),
                                 static_cast<LONG>(row.integer(2)), static_cast<LONG>(row.integer(3))});
            return true;
        }))
        return;
    const std::size_t found = zahlungen.size();
    std::set<LONG> klassen;
    // The number of different kinds matters only when several payments match; a set of size 1
    // means that they all went out in the same way.
    for (const Ausgefuehrt& z : zahlungen) klassen.insert(z.art);
    if (found == 1) {
        const Ausgefuehrt& z = zahlungen.front();
        line.buchen = '!';
        // This index lets ausgefuehrteMarkieren flag the payment as posted once the line is
        // booked.
        line.zahlIndex = z.opIndex;
        // A cheque is cleared against the cheque creditor with the items it paid. Any other
        // payment goes to the account its run posted and needs no item list.
        if (z.titel != "Scheck" && z.titel != "Check") {
            line.konto = gebucht(z.lauf);
            return;
        }
        line.konto = bank.scheckKreditor;
        qvx::RecordPtr bop(CreateRecord(window, Instance(), "$BOPZahl"));
        if (!bop || !dbOpenQuerySQL(bop.get(), ktutils::kOpenRead, sql::kAusgefuehrtePosten, {line.zahlIndex})) return;
        for (bool row = dbStepFirst(bop.get()); row; row = dbStepNext(bop.get())) {
            if (!line.zahlung) {
                line.zahlung = std::make_unique<ktfibu::CEinzelZahlung>();
                line.zahlung->personKonto = line.konto;
                line.zahlung->waehrung = line.waehrung;
            }
            auto item = std::make_unique<ktfibu::CZOP>();
            item->konto = line.konto;
            item->nummer = qvx::TextField(bop.get(), l::BZOpNr);
            item->waehrung = qvx::LongField(bop.get(), l::BZBelegwaehrung);
            item->brutto = qvx::MoneyField(bop.get(), l::BZBetrag);
            item->skonto = qvx::MoneyField(bop.get(), l::BZSkontoBetrag);
            line.zahlung->AddOP(std::move(item));
        }
        // Set only after all items are in, as in postenLaden, so that the list agrees with its own
        // amount when IstBuchbar and zeile compare it with the line.
        if (line.zahlung) *line.zahlung->GetBuchungsBetrag() = *line.zahlung->GetBetrag();
        return;
    }
    if (found > 1) {
        // Payments of different kinds cannot be told apart; several of one
        // kind went out through the money in transit like a single one.
        if (klassen.size() > 1) {
            line.konto = "*";
            return;
        }
        // The rows come latest first, so the account is that of the latest run. No payment index
        // is noted, because the amount does not tell which of the payments this line is, and the
        // posting then marks none of them.
        line.konto = gebucht(zahlungen.front().lauf);
        line.buchen = '!';
        return;
    }
    // The latest collective payment of the amount, with the account its run
    // posted (the money in transit where it names none).
    std::optional<std::pair<LONG, std::string>> sammler;
    // Only the first row is taken, which the query's order makes the latest collective payment.
    dbEachRowSQL(window, sql::kAusgefuehrteSammler, window3, [&](const qvx::DbRow& row) {
        sammler.emplace(static_cast<LONG>(row.integer(0)), std::string(row.text(1)));
        return false;
    });
    if (sammler) {
        line.buchen = '!';
        // This is the run's number: ausgefuehrteMarkieren uses it to mark the collective payment
        // and all single payments of that run.
        line.sammelIndex = sammler->first;
        line.konto = sammler->second.empty() ? bank.geldtransitKonto : sammler->second;
    }
}

// The ledger balance less the payments that a run posted on the bank's account and that no
// statement has confirmed, which gives the balance as the bank sees it. Outgoing payments are
// negative: a ledger balance of 900.00 with an unconfirmed -100.00 gives 1000.00.
Currency Anfangsbestand(HWND window, LONG houseBank, const tagKDATE& date)
{
    Currency saldo;
    ktzvk::HausbankDaten bank;
    if (!ktzvk::HausbankGetSaldo(window, houseBank, date, &saldo, -1) ||
        !ktzvk::HausbankLesen(window, houseBank, &bank))
        return saldo;
    // The balance holds the whole month of the date.
    tagKDATE monatsende{1, static_cast<BYTE>(date.month == 12 ? 1 : date.month + 1),
                        static_cast<WORD>(date.month == 12 ? date.year + 1 : date.year)};
    // One day before the first of the next month is the month's last day, leap years included.
    // December 2023 becomes 1 January 2024 above and 31 December 2023 here.
    monatsende = tageVorher(monatsende, 1);
    std::int64_t unbestaetigt = 0;
    dbGetNumberFromSQLEx(window, sql::kUnbestaetigtAufKonto, {houseBank, bank.fibuKonto, monatsende}, &unbestaetigt);
    // The sum arrives as the raw integer of the currency type, in ten-thousandths, so it goes in
    // through tagCY without scaling.
    return saldo - Currency(tagCY{unbestaetigt});
}

// Counts up the digits at the end of the number and leaves what stands before them alone:
// "2024/099" becomes "2024/100". An empty number starts at "1".
std::string NaechsteAuszugNr(const std::string& number)
{
    if (number.empty()) return "1";
    std::string next = number;
    std::size_t i = next.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(next[i - 1]))) {
        // A digit below 9 takes the carry and ends the work; a 9 becomes 0 and passes the carry to
        // the left. The index is decremented inside the test, so the lines below it already use
        // the new position.
        if (next[--i] != '9') {
            ++next[i];
            return next;
        }
        next[i] = '0';
    }
    // Reached when all digits at the end were 9 or there were none; i then stands right behind the
    // part that is not a number. "12/99" has become "12/00" and turns into "12/100", and "A" turns
    // into "A1".
    next.insert(i, "1");
    return next;
}

// Returns the lowest payment type the house bank has enabled that can deliver statements. 0 stands
// for none as well as for a bank that cannot be read, and AuszugEinlesen then reads a statement
// file.
int SelectAbglZArt(HWND window, LONG houseBank)
{
    ktzvk::HausbankDaten bank;
    if (!ktzvk::HausbankLesen(window, houseBank, &bank)) return 0;
    for (int type = 1; type <= 32; ++type) {
        // Type n is bit n-1 of the mask: a mask of 6 enables the types 2 and 3. The unsigned 1
        // matters for type 32, whose bit is the topmost one.
        if (!(bank.zahlungsarten & (1u << (type - 1)))) continue;
        const auto art = ktzvk::GetZahlungsart(type);
        if (art && art->KannAbgl()) return type;
    }
    return 0;
}

namespace {

bool kontoVorhanden(HWND window, const std::string& account)
{
    std::string name;
    char kind = 0, tax = 0;
    LONG key = 0, currency = -1;
    // The TRUE at the end asks whether the account exists, where sachkontoBebuchbar passes FALSE
    // to ask whether it can be posted to. AbgleichBuchen uses the same pair of calls to tell a
    // missing account from a locked one.
    return GetKontoInfo(window, account.c_str(), 0, nullptr, &name, &kind, &tax, &key, &currency, TRUE) != 0;
}

// A copy of the statement's line with its open items, for the account.
std::unique_ptr<ktfibu::CEinzelZahlung> mitPosten(ktfibu::CEinzelZahlung& u, const std::string& account)
{
    auto payment = std::make_unique<ktfibu::CEinzelZahlung>();
    payment->personKonto = account;
    payment->waehrung = u.waehrung;
    payment->memo = u.memo;
    payment->buchText = u.buchText;
    payment->belegDatum = u.belegDatum;
    for (const auto& item : u.Items()) {
        // The items are copied and not moved, because the line read from the statement still
        // belongs to its reader. Each copy gets the line's account, which the matching may have
        // changed.
        auto copy = std::make_unique<ktfibu::CZOP>(*item);
        copy->konto = account;
        payment->AddOP(std::move(copy));
    }
    // Both amounts are set after the items, so that the statement's own figures are the ones that
    // stand.
    payment->SetBetrag(*u.GetBetrag());
    *payment->GetBuchungsBetrag() = *u.GetBuchungsBetrag();
    return payment;
}

bool schonImGrid(const std::vector<AbglZeile>& lines, ktfibu::CEinzelZahlung& u)
{
    const tagKDATE d = u.belegDatum.value_or(tagKDATE{});
    // The grid shows amounts without a sign in one of two columns, so the statement's amount loses
    // its sign for the comparison. A line counts as shown when date, amount and the full purpose
    // text agree.
    const Currency amount = u.GetBuchungsBetrag()->Abs();
    for (const AbglZeile& line : lines) {
        const Currency shown = line.ausgang.Value() != 0 ? line.ausgang : line.eingang;
        if (DateToJulian(&line.wert) == DateToJulian(&d) && shown == amount && line.vzweck == u.memo) return true;
    }
    return false;
}

}  // namespace

// Reads a statement, fills the header from it, appends its new lines and keeps them. Returns the
// number of lines added, which may be 0, or -1 when nothing was taken in. A payment type that was
// selected but cannot be used ends here and does not fall back to the file.
int AuszugEinlesen(HWND window, AbglKopf* kopf, std::vector<AbglZeile>* lines, std::string* log)
{
    std::unique_ptr<ktzvk::CZahlungsart> art;
    std::unique_ptr<ktzvk::CAbgleich> datei;
    ktzvk::CAbgleich* abgl = nullptr;
    if (const int type = SelectAbglZArt(window, kopf->hausbank)) {
        art = ktzvk::ZahlungsartDerHausbank(window, type, kopf->hausbank);
        abgl = art && art->KannAbgl() ? art->Abgl() : nullptr;
        if (!abgl) {
            Message(window, ktutils::kInfoBox, Text(l::sAbglKeineZahlungsart));
            *log += "Keine AUTO-Abgl-Unterstützung!\r\n";
            return -1;
        }
        art->Init({}, kopf->hausbank);
    } else {
        // Without online banking the statement is the MT940 file the user
        // downloaded from the bank.
        datei = std::make_unique<ktzvk::CMT940DateiAbgl>();
        abgl = datei.get();
    }
    abgl->Init(window, kopf->hausbank, log);
    if (!abgl->Einlesen()) return -1;
    abgl->Sichern();

    ktzvk::HausbankDaten bank;
    ktzvk::HausbankLesen(window, kopf->hausbank, &bank);
    std::string konto;
    Currency anfang, ende;
    abgl->GetSalden(&konto, &anfang, &ende, static_cast<int>(bank.waehrung));
    // An opening balance of 0 counts as not given and leaves the header alone. Otherwise the
    // statement's balance wins, and a different figure already in the header only leads to a
    // message.
    if (anfang.Value() != 0) {
        if (kopf->anfangsbestand.Value() != 0 && kopf->anfangsbestand != anfang)
            Message(window, ktutils::kInfoBox, Text(l::sAbglAnfangssaldo));
        kopf->anfangsbestand = anfang;
    }
    if (!abgl->AuszugNr().empty()) kopf->auszugNr = abgl->AuszugNr();
    const tagKDATE datum = abgl->EndDatum();
    const tagKDATE stichtag{1, 1, 1995};
    // Only an end date after 1 January 1995 is taken over; with any other the header keeps its
    // date and period.
    if (DateToJulian(&datum) > DateToJulian(&stichtag)) {
        kopf->datum = datum;
        kopf->periode = MakePeriode(datum.month, datum.year);
        PERIODE first = 0, last = 0;
        // A period outside the open range, too early or too late, is moved to the first open one,
        // with the date on the first day of its month. Periods above 12 have no month of their own
        // and are dated in December.
        if (FibuGetFirstLastBuchPeriode(window, &first, &last) && (kopf->periode < first || kopf->periode > last)) {
            kopf->periode = first;
            kopf->datum = {1, static_cast<BYTE>(PeriodeGetPeriode(first) > 12 ? 12 : PeriodeGetPeriode(first)),
                           static_cast<WORD>(PeriodeGetJahr(first))};
        }
    }

    const int delta = TageDelta(window);
    const bool suchen = abgl->SucheAusgefuehrte() != 0;
    int added = 0, fremd = 0;
    // The fingerprints of the lines taken in: those inserted and those the
    // grid shows already.
    std::vector<std::string> taken;
    // The lines shown already leave the statement first; the user can stop
    // the inserting, the lines inserted so far stay.
    for (ktfibu::CEinzelZahlung* u = abgl->GetFirstUmsatz(); u; u = abgl->GetNextUmsatz())
        if (schonImGrid(*lines, *u)) {
            // The fingerprint belongs to the current line and must be read before that line is
            // deleted. Lines shown already count as taken in too, so they are recorded with the
            // new ones.
            taken.push_back(abgl->Schluessel());
            abgl->DeleteUmsatz();
        }
    HDLGCOMP progress = DlgCompOpen(window, 0, Text(l::sAbglEinfuegen).c_str(), 0, abgl->AnzahlUmsaetze());
    // The matching reads the payments two or three times a line: in one read
    // transaction the file's read lock and the schema check are taken once
    // for the statement instead of once per query.
    std::optional<qvx::DbReadScope> lesen;
    std::map<LONG, std::string> laufKonten;
    if (suchen) lesen.emplace(window);
    for (ktfibu::CEinzelZahlung* u = abgl->GetFirstUmsatz(); u; u = abgl->GetNextUmsatz()) {
        // Stopping here comes before the fingerprint is noted, so the lines left over are not
        // recorded as taken in and a later reading can still bring them.
        if (progress && !DlgCompUpdate(progress, added)) break;
        taken.push_back(abgl->Schluessel());
        AbglZeile line;
        line.vzweck = u->memo;
        line.opRefNr = std::string(qvx::utf8Left(u->memo, 54));  // the grid shows the first 54 characters
        line.setBetrag(*u->GetBuchungsBetrag());
        line.zvkType = *u->GetBuchungsBetrag() < 0 ? 2 : 1;
        // A line without a date takes the header's, which by now may come from the statement.
        // Zuordnen needs a date for its window.
        line.wert = u->belegDatum.value_or(kopf->datum);
        line.eingelesen = kAbglEingelesen;
        line.status = kAbglStatusEingelesen;
        line.waehrung = u->waehrung;
        line.konto = u->personKonto;
        // This must come before the item list, the flag and the mark, because it can replace the
        // account on which all three depend. Its own list, made for cheques, has priority over the
        // statement's items.
        if (suchen) Zuordnen(window, line, bank, delta, &laufKonten);
        // A customer's or supplier's line comes with the open items the
        // statement names (a reference number's item).
        if (!line.zahlung && !u->Items().empty() && (line.konto.starts_with('D') || line.konto.starts_with('K')))
            line.zahlung = mitPosten(*u, line.konto);
        line.flag = kontoVorhanden(window, line.konto) ? '-' : 'K';
        if (line.waehrung != bank.waehrung) ++fremd;
        // Overrides the mark Zuordnen may have set: a matched line whose account is locked ends up
        // with '?' in spite of the match.
        line.buchen = Buchungsmarke(window, line, '!');
        lines->push_back(std::move(line));
        ++added;
    }
    if (progress) DlgCompClose(progress);
    // The read transaction has to end before ZeilenBehalten begins the writing one.
    lesen.reset();
    // The statement's lines become the house bank's kept lines in the step
    // that records them as taken in: a workspace ended before the posting,
    // killed even, leaves them kept, and a statement not recorded is read
    // again whole.
    if (!ZeilenBehalten(window, kopf->hausbank, *lines, taken)) {
        // The new lines were all appended, so cutting off that many from the end restores the list
        // as it was before the reading.
        lines->resize(lines->size() - static_cast<std::size_t>(added));
        Message(window, ktutils::kWarningBox, Text(l::sAbglAuszugNichtGespeichert));
        return -1;
    }
    if (fremd) Message(window, ktutils::kInfoBox, Formatted(l::sAbglWaehrung, fremd));
    Message(window, ktutils::kInfoBox, Formatted(added == 1 ? l::sAbglEinBeleg : l::sAbglBelege, added));
    return added;
}

namespace {

// One run of the posting: its header, the bank's accounts and the counts.
class Abgleichslauf {
public:
    Abgleichslauf(HWND window, const AbglKopf& kopf, const ktzvk::HausbankDaten& bank,
                  const std::vector<AbglZeile>& lines, AbglErgebnis* result)
        : window_(window), kopf_(kopf), bank_(bank), lines_(lines), result_(*result)
    {
        // Asked for the year of the posting period. When the ledger gives no answer the value
        // stays 0, and postenFehlt then reports no item as missing.
        LONG cashBasis = 0;
        if (ktfibu::LedgerInfo(window, static_cast<LONG>(PeriodeGetJahr(kopf.periode)), ktfibu::kInfoCashBasis,
                               &cashBasis))
            istVersteuerung_ = cashBasis;
    }
    // Open items missing in the ledger under cash-basis taxation.
    int fehlendePosten = 0;
    // false when the ledger refused a posting (its error in fehler).
    bool zeile(AbglZeile& line, int number, std::vector<const AbglZeile*>* keep);
    // Stays empty when a failure has no text from the ledger, such as a failed database update;
    // AbgleichBuchen then shows a general message.
    std::string fehler;

private:
    // Keeps a line back on the program's own decision. Unlike a line the user held back, its
    // status is unchanged, so its mark is worked out afresh when it is read again. The pointer
    // goes into the caller's list, which must therefore not be resized before the lines are saved.
    void zurueck(const AbglZeile& line, std::vector<const AbglZeile*>* keep, const char* why)
    {
        if (why) result_.protokoll += why;
        keep->push_back(&line);
        ++result_.autom;
    }
    bool zahlungBuchen(AbglZeile& line, ktfibu::CEinzelZahlung& payment);
    bool direktBuchen(const AbglZeile& line);
    bool ausgefuehrteMarkieren(const AbglZeile& line);

    HWND window_;
    const AbglKopf& kopf_;
    bool postenFehlt(const std::string& account, const ktfibu::CZOP& item) const;

    const ktzvk::HausbankDaten& bank_;
    const std::vector<AbglZeile>& lines_;
    AbglErgebnis& result_;
    LONG istVersteuerung_ = 0;
};

// Takes one line to one of three ends: confirmed without a posting, kept back, or posted. Keeping
// a line back counts as success; false stops the run, and AbgleichBuchen then rolls back the lines
// already posted.
bool Abgleichslauf::zeile(AbglZeile& line, int number, std::vector<const AbglZeile*>* keep)
{
    const std::string& a = line.konto;
    // A copy, so that the checks below can force the line to be kept back without changing the
    // mark the grid shows.
    char mark = line.buchen;
    if (a.empty() || a == "*") {
        Message(window_, ktutils::kInfoBox, Formatted(l::sAbglKeinKonto, number));
        mark = '-';
    } else if (a == bank_.fibuKonto && (line.zahlIndex > 0 || line.sammelIndex > 0) && mark == '!') {
        // The execution posted the payment on the bank's account already:
        // the line only confirms it.
        ++result_.bestaetigt;
        return ausgefuehrteMarkieren(line);
    } else if (istSachkonto(a)) {
        std::string name;
        if (!sachkontoBebuchbar(window_, a, &name)) {
            Message(window_, ktutils::kInfoBox, Formatted(l::sAbglZeileGesperrt, a.c_str(), name.c_str(), number));
            mark = '-';
        } else if (a == bank_.fibuKonto) {
            // Posting the line would put the bank's account on both the debit and the credit side.
            Message(window_, ktutils::kInfoBox, Formatted(l::sAbglSollHabenGleich, name.c_str(), number));
            mark = '-';
        }
    }
    // Everything except '!' ends here, so a line marked '?' is kept back as well.
    if (mark != '!') {
        // Kept back by the user: it comes back marked so.
        line.status = kAbglStatusZurueckgestellt;
        keep->push_back(&line);
        ++result_.zurueck;
        return true;
    }
    if (line.zahlung) {
        ktfibu::CEinzelZahlung& p = *line.zahlung;
        Currency booked = *p.GetBuchungsBetrag();
        // Brings a supplier's list to the line's sign: a payment of 250.00 is -250.00 on the line
        // and +250.00 in the list. Unlike IstBuchbar, the comparison below also catches a list
        // that runs in the wrong direction.
        if (a[0] == 'K') booked = -booked;
        if (booked != line.betrag() || OpSchonGewaehlt(window_, kopf_.hausbank, lines_, p, a)) {
            zurueck(line, keep, Text(l::sAbglAutoZurueck).c_str());
            return true;
        }
        // Decides how items are identified: on a ledger or sundry line by their own account, on a
        // customer's or supplier's line by the number of the open item.
        const bool sach = istSachkonto(a) || istSDiv(a);
        for (const auto& item : p.Items()) {
            const bool bank = sach && item->direktKonto == bank_.fibuKonto;
            const bool ohne = item->brutto.Value() != 0 && (sach ? item->direktKonto.empty() : item->nummer.empty());
            const bool fehlt = !bank && !ohne && postenFehlt(a, *item);
            if (fehlt) ++fehlendePosten;
            // One unsuitable item holds back the whole line, and this is settled before the first
            // posting, so no part of a list is booked alone.
            if (bank || ohne || fehlt) {
                zurueck(line, keep, Text(bank ? l::sAbglAufBankkonto : l::sAbglOhneOpNr).c_str());
                return true;
            }
        }
        return zahlungBuchen(line, p);
    }
    if (!istSachkonto(a)) {
        Message(window_, ktutils::kInfoBox, Formatted(l::sAbglKeineOpListe, a.c_str()));
        zurueck(line, keep, Text(l::sAbglAutoZurueck).c_str());
        return true;
    }
    return direktBuchen(line);
}

// Under cash-basis taxation the tax is posted with the payment of an item:
// an item the ledger does not hold (output tax on payment: of a customer;
// input tax too: any) cannot be posted.
bool Abgleichslauf::postenFehlt(const std::string& account, const ktfibu::CZOP& item) const
{
    // An item without a number is no missing item: zeile has already refused it if it has an
    // amount, and without one it may pass.
    if (item.nummer.empty()) return false;
    const bool zaehlt = istVersteuerung_ == ktfibu::kCashBasisInputToo || (istVersteuerung_ == 1 && account[0] == 'D');
    if (!zaehlt) return false;
    BOOL ausgleich = FALSE;
    ktfibu::OpoDetails details;
    return GetOpoEx(window_, account.c_str(), item.nummer.c_str(), &ausgleich, &details) == 0;
}

bool Abgleichslauf::zahlungBuchen(AbglZeile& line, ktfibu::CEinzelZahlung& p)
{
    const std::string& a = line.konto;
    p.periode = kopf_.periode;
    // "S DIV." only stands for several accounts and cannot be posted to, so the bank's account
    // takes its place; the real accounts are in the items.
    p.personKonto = istSDiv(a) ? bank_.fibuKonto : a;
    const Currency betrag = *p.GetBuchungsBetrag();
    // True when money leaves the bank. A supplier's list is positive then, a customer's or ledger
    // list negative: +100.00 on K and -100.00 on D both give 2 below, while a supplier's refund of
    // -100.00 gives 1.
    const bool zwei = (betrag >= 0 && a[0] == 'K') || (betrag < 0 && (a[0] == 'D' || a[0] == 'S'));
    ktfibu::CZVKAbglBuchung buchung;
    buchung.SetZahlungsrichtung(ktfibu::kZahlungsrichtungAuszug);
    const tagKDATE datum = line.wert.year ? line.wert : kopf_.datum;
    if (!buchung.Init(window_, "", bank_.fibuKonto.c_str(), bank_.geldtransitKonto.c_str(),
                      bank_.scheckKreditor.c_str(), datum, kopf_.periode, 1, zwei ? 2 : 1, "AZ", nullptr)) {
        fehler = buchung.GetBuchError();
        return false;
    }
    // The statement number and the text are set between Init and BuchIt, so that they are in place
    // when the payment is booked.
    buchung.SetAuszugNr(kopf_.auszugNr.c_str());
    buchung.SetIndividuellerBuchText(line.opRefNr.c_str());
    if (!buchung.BuchIt(&p)) {
        fehler = buchung.GetBuchError();
        return false;
    }
    if (!buchung.Ende()) {
        fehler = buchung.GetBuchError();
        return false;
    }
    // Counted only after Ende has succeeded. Open items count one by one, while direct postings
    // add 1 for the whole line.
    result_.op += p.CountOpenItems();
    if (p.CountDirect()) ++result_.sach;
    return ausgefuehrteMarkieren(line);
}

bool Abgleichslauf::direktBuchen(const AbglZeile& line)
{
    const std::string& a = line.konto;
    std::string name;
    char kind = 0, stArt = '-';
    LONG stSchl = 0, currency = -1;
    // The result is not needed, as zeile has already checked the account. The call is made for the
    // tax kind and tax key.
    GetKontoInfo(window_, a.c_str(), 0, nullptr, &name, &kind, &stArt, &stSchl, &currency, FALSE);
    const Currency betrag = line.betrag();
    // An account open to both kinds of tax gets its kind from the direction: 'V' for money going
    // out, 'U' for money coming in.
    if (stArt == 'B') stArt = betrag < 0 ? 'V' : 'U';
    const tagKDATE datum = line.wert.year ? line.wert : kopf_.datum;
    Currency steuer;
    Currency satz;
    if (stSchl && (stArt == 'U' || stArt == 'V') &&
        GetStTab(window_, stArt, stSchl, &datum, &satz, nullptr, nullptr, nullptr, nullptr, nullptr, 0)) {
        // The tax contained in the gross amount, to the cent.
        const long double gross = static_cast<long double>(betrag.Abs().Value());
        const long double rate = static_cast<long double>(satz.Value());
        // Amount and rate are both in ten-thousandths, so 19 percent is 190000 and 100 percent is
        // 1000000. For 119.00 this is 1190000 * 190000 / 1190000 / 100 = 1900 cents, a tax of
        // 19.00. Rounding to whole cents before scaling back by 100 keeps fractions of a cent out
        // of the posting.
        const long long cents = std::llround(gross * rate / (1000000.0L + rate) / 100.0L);
        steuer = Currency(tagCY{static_cast<std::int64_t>(cents * 100)});
    } else {
        // Without a key, a fitting kind or a rate for the date, no tax is split off; the kind and
        // key are reset so that the posting names none, and the full amount is posted as net.
        stArt = '-', stSchl = 0;
    }
    const bool aus = betrag < 0;
    // The direction lies in the two sides, as the amounts are posted without a sign: money going
    // out debits the account and credits the bank, money coming in does the reverse.
    const std::string soll = aus ? a : bank_.fibuKonto, haben = aus ? bank_.fibuKonto : a;
    const std::string beleg = "AZ " + kopf_.auszugNr;
    const std::string text = Text(l::sAbglUmbuchung) + beleg + " " + line.opRefNr;
    BUCHHANDLE handle = nullptr;
    if (!BuchungOpen(window_, ktfibu::kBuchAutoSteuer, &handle)) return false;
    DWORD nummer = 0;
    const tagCY netto{(betrag.Abs() - steuer).Value()}, tax{steuer.Value()};
    // Net and tax are passed separately, 100.00 and 19.00 for a gross amount of 119.00. The tax
    // side follows the account opposite the bank: 'S' when it is debited, 'H' when it is credited.
    const DWORD ok = BuchungWriteSingleSatz(handle, &nummer, ktfibu::kBuchFlagZvk, kopf_.periode, beleg.c_str(), datum,
                                            text.c_str(), line.opRefNr.c_str(), soll.c_str(), haben.c_str(), netto,
                                            stArt, aus ? 'S' : 'H', static_cast<int>(stSchl), &tax, 0, nullptr, nullptr,
                                            nullptr, 0, nullptr, nullptr, nullptr, 0, line.waehrung);
    if (!ok) {
        // The error text must be fetched while the handle is still open. The 0 in the closing call
        // marks the failure; the successful way closes with 1.
        BuchungGetError(handle, &fehler);
        BuchungClose(handle, 0);
        return false;
    }
    if (!BuchungClose(handle, 1)) return false;
    ++result_.sach;
    return ausgefuehrteMarkieren(line);
}

// Flags what the line has confirmed as posted. The collective payment is tested first, and both
// its own row and the single payments of its run are updated. A line that matched no payment has
// nothing to flag and succeeds.
bool Abgleichslauf::ausgefuehrteMarkieren(const AbglZeile& line)
{
    if (line.sammelIndex > 0)
        return dbCommandSQL(window_, sql::kSammlerVerbucht, {line.sammelIndex}) &&
               dbCommandSQL(window_, sql::kLaufVerbucht, {line.sammelIndex});
    if (line.zahlIndex > 0) return dbCommandSQL(window_, sql::kZahlungVerbucht, {line.zahlIndex});
    return true;
}

// Stores number, date and period of the statement as the last one of the house bank. There is one
// row per bank, updated when it exists and added otherwise.
bool letzterAuszug(HWND window, const AbglKopf& kopf)
{
    qvx::RecordPtr r(dbCreateOpenRecord(window, Instance(), "$ZAbglDat", ktutils::kOpenReadWrite));
    if (!r) return false;
    qvx::SetLongField(r.get(), l::AZ_BankNr, kopf.hausbank);
    const bool exists = dbFind(r.get(), l::AZ_BankNr);
    // Clearing removes whatever the failed search left in the record, the bank number included, so
    // that is set a second time.
    if (!exists) ClearRecord(r.get()), qvx::SetLongField(r.get(), l::AZ_BankNr, kopf.hausbank);
    qvx::SetLongField(r.get(), l::AZ_Nr, -1);
    // Only the first 20 characters of the statement number are stored.
    SetFieldValue(r.get(), l::AZNr, kopf.auszugNr.substr(0, 20).c_str());
    SetFieldValue(r.get(), l::AZ_Datum, &kopf.datum);
    SetFieldValue(r.get(), l::AZ_BuchPeriode, &kopf.periode);
    return exists ? dbUpdate(r.get(), l::AZ_BankNr) : dbStore(r.get(), l::AZ_BankNr);
}

}  // namespace

// Posts the grid as one unit: either all postable lines are booked, the rest kept and the
// statement noted, or nothing changes in the database. Returns 1 after a commit and 0 otherwise.
// The checks of period and accounts come before the transaction, so they can return without
// undoing anything.
int AbgleichBuchen(HWND window, const AbglKopf& kopf, std::vector<AbglZeile>& lines, AbglErgebnis* result)
{
    *result = {};
    PERIODE first = 0, last = 0;
    if (FibuGetFirstLastBuchPeriode(window, &first, &last) && (kopf.periode < first || kopf.periode > last)) {
        const auto text = [](PERIODE p) {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "%02u/%04u", PeriodeGetPeriode(p), PeriodeGetJahr(p));
            return std::string(buffer);
        };
        Message(window, ktutils::kInfoBox, Formatted(l::sAbglPeriode, text(first).c_str(), text(last).c_str()));
        return 0;
    }
    ktzvk::HausbankDaten bank;
    if (!ktzvk::HausbankLesen(window, kopf.hausbank, &bank)) return 0;
    for (const std::string* konto : {&bank.fibuKonto, &bank.geldtransitKonto, &bank.scheckKreditor}) {
        // A house bank need not have all three accounts; one left empty is not checked.
        if (konto->empty()) continue;
        std::string name;
        char kind = 0, tax = 0;
        LONG key = 0, currency = -1;
        if (!GetKontoInfo(window, konto->c_str(), 0, nullptr, &name, &kind, &tax, &key, &currency, TRUE)) {
            Message(window, ktutils::kInfoBox, Formatted(l::sAbglKontoFehlt, konto->c_str()));
            return 0;
        }
        // Only accounts beginning with S are tested for being open to posting; for the others it
        // is enough that they exist.
        if (konto->front() == 'S' && !sachkontoBebuchbar(window, *konto)) {
            Message(window, ktutils::kInfoBox, Formatted(l::sAbglKontoGesperrt, konto->c_str(), name.c_str()));
            return 0;
        }
    }

    if (!dbBeginTrans(window)) return 0;
    Abgleichslauf lauf(window, kopf, bank, lines, result);
    // Holds pointers into lines, so that list must keep its size until the kept lines are saved
    // below.
    std::vector<const AbglZeile*> keep;
    int zero = 0, number = 0;
    bool ok = true;
    for (AbglZeile& line : lines) {
        // Counted before lines without an amount are skipped, so the number in a message is the
        // line's position in the grid.
        ++number;
        if (line.betrag().Value() == 0) {
            // Lines without an amount are neither posted nor kept. As saving replaces the bank's
            // kept lines, they are gone from there after the commit.
            ++zero;
            continue;
        }
        if (!(ok = lauf.zeile(line, number, &keep))) break;
    }
    result->gebucht = result->op + result->sach + result->bestaetigt > 0;
    // After a refused posting neither of the two saves is tried. The last statement is noted only
    // when at least one line was posted or confirmed, so a run that merely keeps lines back leaves
    // the previous one in place.
    ok = ok && ZurueckgestellteSpeichern(window, kopf.hausbank, keep) && (!result->gebucht || letzterAuszug(window, kopf));
    if (!ok) {
        dbAbortTrans(window);
        *result = {};
        const std::string why = lauf.fehler.empty() ? Text(l::sAbglNichtGespeichert) : lauf.fehler;
        Message(window, ktutils::kWarningBox, Formatted(l::sAbglAbgelehnt, why.c_str()));
        return 0;
    }
    if (lauf.fehlendePosten) Message(window, ktutils::kInfoBox, Formatted(l::sAbglOpFehlt, lauf.fehlendePosten));
    const bool processed = number > zero;
    if (!processed && zero != 1) {
        // The kept lines have already been replaced inside the transaction; aborting brings the
        // previous ones back.
        dbAbortTrans(window);
        Message(window, ktutils::kInfoBox, Text(l::sAbglKeineBuchungen));
        return 0;
    }
    if (!dbEndTrans(window)) {
        *result = {};
        return 0;
    }
    return 1;
}

// Tells whether an open item of the payment is used elsewhere: in a line kept for another house
// bank, in another line of the grid, or a second time in the payment itself. It reports each such
// number and goes on, so the user sees them all in one pass.
bool OpSchonGewaehlt(HWND window, LONG houseBank, const std::vector<AbglZeile>& lines,
                     const ktfibu::CEinzelZahlung& payment, const std::string& account)
{
    // Lists on ledger accounts are split by account and not by open item, so they are not checked.
    if (!account.empty() && account[0] == 'S') return false;
    bool found = false;
    const auto& items = payment.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string& number = items[i]->nummer;
        if (number.empty()) continue;
        bool twice = dbGetNumberFromSQL(window, sql::kAbglPostenGewaehlt, {number, account, houseBank}) > 0;
        if (!twice) {
            // The payment is told from the others by its address, so a list that is still attached
            // to its line does not collide with itself.
            for (const AbglZeile& line : lines)
                if (line.zahlung && line.zahlung.get() != &payment && line.konto == account)
                    for (const auto& other : line.zahlung->Items()) twice = twice || other->nummer == number;
        }
        // Looking only at later items makes a pair within the list show up once: with a number at
        // positions 0 and 2, the message comes at 0 and not again at 2.
        for (std::size_t j = i + 1; !twice && j < items.size(); ++j) twice = items[j]->nummer == number;
        if (twice) {
            Message(window, ktutils::kInfoBox, Formatted(l::sAbglOpSchonGewaehlt, number.c_str()));
            found = true;
        }
    }
    return found;
}

namespace {

// The confirmed list becomes the line's; its amount (signed as the line's)
// replaces the line's when the line had none or the user wants it.
void listeUebernehmen(HWND window, AbglZeile& line, std::unique_ptr<ktfibu::CEinzelZahlung> payment,
                      const Currency& chosen)
{
    // When the user declines, the line keeps its amount; if that differs in size from the list's,
    // the mark set at the end becomes '?'.
    if (line.betrag().Value() == 0 ||
        (chosen != line.betrag() && Message(window, ktutils::kYesNoBox, Text(l::sAbglBetragUebernehmen)) == IDYES))
        line.setBetrag(chosen);
    // The text must be read before the next line moves the payment away.
    line.buchTxt = payment->buchText;
    line.zahlung = std::move(payment);
    line.status &= ~kAbglZurueck;
    if (line.flag != 'A') line.flag = '-';
    // Comes last, because it judges the amount, the list and the status set above.
    line.buchen = Buchungsmarke(window, line, '!');
}

}  // namespace

// Lets the user choose the open items of a customer's or supplier's line. Returns 1 when the
// choice was taken over, and 0 for an unsuitable line, a cancelled dialog or items already chosen
// elsewhere.
int OpAufteilung(HWND window, std::vector<AbglZeile>& lines, std::size_t index, const AbglKopf& kopf)
{
    if (index >= lines.size()) return 0;
    AbglZeile& line = lines[index];
    const std::string account = line.konto;
    if (!ValidPersKto(account)) return 0;
    // The list leaves the line while the dialog works on it, so each way out has to give it back
    // or replace it.
    std::unique_ptr<ktfibu::CEinzelZahlung> payment = std::move(line.zahlung);
    // A list made for another account is dropped. It stays only if both accounts begin with the
    // same letter and the user answers No to starting a new list.
    if (payment && payment->personKonto != account && !payment->Items().empty() &&
        !(payment->personKonto.size() > 0 && payment->personKonto[0] == account[0] &&
          Message(window, ktutils::kYesNoBox,
                  Formatted(l::sAbglNeueOpListe, payment->personKonto.c_str(), account.c_str())) == IDNO))
        payment.reset();
    const bool isNew = !payment;
    if (isNew) {
        payment = std::make_unique<ktfibu::CEinzelZahlung>();
        payment->memo = std::string(qvx::utf8Left(line.vzweck.empty() ? line.opRefNr : line.vzweck, 120));
        payment->waehrung = line.waehrung;
    }
    const bool kreditor = account[0] == 'K';
    // Suppliers' lists are kept with the opposite sign: a line of -80.00 is offered to the dialog
    // as 80.00. The amount chosen is turned back in the same way below.
    const Currency amount = kreditor ? -line.betrag() : line.betrag();
    payment->personKonto = account;
    payment->SetBetrag(amount);
    *payment->GetBuchungsBetrag() = amount;
    payment->belegDatum = DatumLeer(line.wert) ? kopf.datum : line.wert;
    payment->periode = kopf.periode;
    if (payment->buchText.empty()) payment->buchText = line.buchTxt.empty() ? line.opRefNr : line.buchTxt;

    const bool confirmed = ZVKOPDialog(window, payment.get()) != 0;
    if (!confirmed || OpSchonGewaehlt(window, kopf.hausbank, lines, *payment, account)) {
        // A list made here is dropped; one the line had stays with it, and
        // a line whose items were chosen twice is kept back.
        if (!isNew) line.zahlung = std::move(payment);
        // Only a confirmed choice with items used twice holds the line back; cancelling leaves the
        // status as it was.
        if (confirmed) line.status |= kAbglZurueck;
        line.buchen = Buchungsmarke(window, line, '!');
        return 0;
    }
    *payment->GetBuchungsBetrag() = *payment->GetBetrag();
    // Worked out before the call below, which gives the payment away.
    const Currency chosen = kreditor ? -*payment->GetBetrag() : *payment->GetBetrag();
    listeUebernehmen(window, line, std::move(payment), chosen);
    return 1;
}

int SachAufteilung(HWND window, AbglZeile& line, const AbglKopf& kopf)
{
    if (line.konto.empty() || line.konto[0] != 'S') return 0;
    // The split dialog works on the payment workspace's payment; the line's
    // list moves into it and back.
    ktzvk::ZvkEinzelZahlung split;
    // The reference addresses the base part of split, so moving through it transfers just the list
    // that the line and the dialog's type have in common.
    ktfibu::CEinzelZahlung& list = split;
    if (line.zahlung) {
        list = std::move(*line.zahlung);
    } else {
        split.memo = std::string(qvx::utf8Left(line.vzweck.empty() ? line.opRefNr : line.vzweck, 120));
        split.waehrung = line.waehrung;
    }
    line.zahlung.reset();
    const tagKDATE datum = DatumLeer(line.wert) ? kopf.datum : line.wert;
    split.personKonto = line.konto;
    // No change of sign here: ledger lists carry the line's own sign.
    split.SetBetrag(line.betrag());
    *split.GetBuchungsBetrag() = line.betrag();
    split.belegDatum = split.valuta = datum;
    split.periode = kopf.periode;
    if (split.buchText.empty()) split.buchText = line.buchTxt.empty() ? line.opRefNr : line.buchTxt;
    const bool confirmed = ktzvk::DoSachListenDialog(window, &split, datum) != 0;
    // Has to be read before the next line moves the list out of split.
    const bool hadItems = !split.Items().empty();
    auto payment = std::make_unique<ktfibu::CEinzelZahlung>(std::move(list));
    if (!confirmed) {
        // A list the line had stays with it.
        if (hadItems) line.zahlung = std::move(payment);
        line.buchen = Buchungsmarke(window, line, '!');
        return 0;
    }
    payment->belegDatum = datum;
    payment->periode = kopf.periode;
    payment->personKonto = "S DIV.";
    // Taken before the payment is moved. Here it is the booking amount that counts as the user's
    // choice, while OpAufteilung takes the payment's amount.
    const Currency chosen = *payment->GetBuchungsBetrag();
    listeUebernehmen(window, line, std::move(payment), chosen);
    line.konto = "S DIV.";
    // The mark is worked out again, because listeUebernehmen judged the line while it still had
    // its former account.
    line.buchen = Buchungsmarke(window, line, '!');
    return 1;
}

}  // namespace zahlung
