// The payment handed to the ledger, the log writer and house-bank currency.
#include "KtFibu/postings/payments.h"

#include <cstdint>

#include "KtFibu/queries.h"
#include "db/db.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"

namespace ktfibu {

bool CEinzelZahlung::AddOP(std::unique_ptr<CZOP> item)
{
    if (!item) return false;
    // The payment's currency must be set before items are added: the amounts are converted into it
    // here, ahead of the sums. The item's own currency is overwritten only after all three
    // conversions have used it.
    item->brutto.Convert(item->waehrung, waehrung);
    item->skonto.Convert(item->waehrung, waehrung);
    item->steuer.Convert(item->waehrung, waehrung);
    item->waehrung = waehrung;
    betrag_ = betrag_ + item->brutto;
    buchungsBetrag_ = buchungsBetrag_ + item->brutto;
    // CountOpenItems is the list size less this counter, so it has to keep step with items_.
    if (!item->direktKonto.empty()) ++direct_;
    items_.push_back(std::move(item));
    return true;
}

void CEinzelZahlung::CleanEinzelZahlung()
{
    ClearItems();
    personKonto.clear();
    scheckNr.clear();
    buchText.clear();
    memo.clear();
    belegDatum.reset();
    storno = false;
}

void CEinzelZahlung::ClearItems()
{
    items_.clear();
    direct_ = 0;
    betrag_ = buchungsBetrag_ = Currency();
}

std::vector<std::unique_ptr<CZOP>> CEinzelZahlung::TakeItems()
{
    std::vector<std::unique_ptr<CZOP>> taken = std::move(items_);
    // Resets the direct count and both sums too, which would otherwise still describe the items
    // handed over.
    ClearItems();
    return taken;
}

void CEinzelZahlung::Convert(int currency)
{
    // Kept before betrag_ and waehrung change, as the voucher amount is the one before conversion.
    belegBetrag = betrag_;
    belegWaehrung = waehrung;
    betrag_.Convert(waehrung, currency);
    buchungsBetrag_.Convert(waehrung, currency);
    // Less than 0.02 left of the item counts as settled.
    constexpr std::int64_t kAusgleichGrenze = 200;
    for (auto& item : items_) {
        item->brutto.Convert(item->waehrung, currency);
        item->skonto.Convert(item->waehrung, currency);
        item->steuer.Convert(item->waehrung, currency);
        item->waehrung = currency;
        if (!item->offen || !item->direktKonto.empty()) continue;
        Currency offen = *item->offen;
        offen.Convert(item->opWaehrung, currency);
        // With a remainder of 100.00, gross 98.00 and discount 1.99 the difference is 0.01, a
        // Value() of 100, and the item is settled; exactly 0.02 gives 200 and is not.
        const Currency differenz = offen - item->brutto - item->skonto;
        if (differenz.Abs().Value() < kAusgleichGrenze) item->ausgleich = 1;
    }
    waehrung = currency;
}

void CEinzelZahlung::BetragskorrekturRueckzahlung()
{
    // An empty account gives 0, which matches neither kind, so nothing is negated.
    const char kind = personKonto.empty() ? 0 : personKonto[0];
    if (!((kind == 'D' && richtung == 2) || (kind == 'K' && richtung == 1))) return;
    for (auto& item : items_) {
        // Only the items change sign; betrag_ and buchungsBetrag_ stay. A second call would turn
        // the items back.
        item->brutto = -item->brutto;
        item->skonto = -item->skonto;
    }
}

bool CEinzelZahlung::SetBuchNr(DWORD number, int n)
{
    if (n < 1 || n > 3) return false;
    buchNr_[n - 1] = number;
    return true;
}

bool CLogWriter::Write(const std::string& text, int level)
{
    if (!window_ || !log_) return false;
    if (level_ < 0) {
        LONG stored = 0;
        RegistryGetValue(window_, "Globals", "Log-Level", &stored, QVT_LONG, 1);
        // A stored 0 cannot be told from a missing setting and is replaced by 1 as well.
        if (stored == 0) {
            LogMsg(1, "Konnte den Reg-Eintrag nicht finden -> LogLevel = 1");
            stored = 1;
            RegistrySetValue(window_, "Globals", "Log-Level", &stored, QVT_LONG, 1);
        }
        level_ = static_cast<int>(stored);
    }
    if (level > level_) return false;
    log_->append(text);
    return true;
}

bool HausbankGetWaehrung(HWND mainWindow, LONG number, int* currency)
{
    // Checked first, so that a missing house bank fails before its currency is asked for.
    if (dbGetNumberFromSQL(mainWindow, sql::kHausbankVorhanden, {number}) <= 0) return false;
    std::int64_t value = 0;
    if (!dbGetNumberFromSQLEx(mainWindow, sql::kHausbankWaehrung, {number}, &value)) return false;
    if (currency) *currency = static_cast<int>(value);
    return true;
}

}  // namespace ktfibu
