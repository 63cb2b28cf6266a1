// The purpose text of a single payment: the templates (purpose-text
// archive, the person account's own, the payment constants, the built-in
// defaults), their expansion per open item, and the short templates when
// the text does not fit the payment type.
#include <string>

#include "KtUtils/module_instance.h"
#include "KtZvk/macros.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/payment_constants.h"
#include "KtZvk/payment_run.h"
#include "KtZvk/purpose_archive.h"
#include "db/db.h"
#include "ids/KtZvk.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktzvk {

namespace z = ids::KtZvk;
namespace k = ids::KtrWin;

bool BrauchtTrenner(const std::string& text)
{
    if (text.empty()) return false;
    static const std::string kEnden = " .,:;-/\\)|!";
    return kEnden.find(text.back()) == std::string::npos;
}

namespace {

// The fixed and the per-item template of the payment constants, normal or
// short.
void konstantenVorlagen(HWND window, bool kurz, std::string* fest, std::string* variabel)
{
    fest->clear();
    variabel->clear();
    qvx::RecordPtr konst{CreateRecord(window, Instance(), "$sZvkK")};
    if (!konst) return;
    ZvkReadKonst(window, konst.get());
    *fest = qvx::TextField(konst.get(), kurz ? z::FKZvkVZKonstKurz : z::FKZvkVZKonst);
    *variabel = qvx::TextField(konst.get(), kurz ? z::FKZvkVZVarKurz : z::FKZvkVZVar);
}

// The person account's own templates; false when it has none.
bool eigeneVorlagen(HWND window, const std::string& account, std::string* fest, std::string* variabel)
{
    qvx::RecordPtr person(dbCreateOpenRecord(window, nullptr, "*sPersKto", ktutils::kOpenRead));
    if (!person) return false;
    SetFieldValue(person.get(), k::PersKtoNummer, account.c_str());
    if (!dbFind(person.get(), k::PersKtoNummer) || !qvx::LongField(person.get(), k::PersKtoEigenerVZ)) return false;
    *fest = qvx::TextField(person.get(), k::PersKtoVZKonst);
    *variabel = qvx::TextField(person.get(), k::PersKtoVZVar);
    return !fest->empty() || !variabel->empty();
}

}  // namespace

void CZahlung::vzVorlagen(ZvkEinzelZahlung& zahlung, std::string* fest, std::string* variabel)
{
    fest->clear();
    variabel->clear();
    // The archive's text for the account stands alone; its booking text and
    // voucher number go with the payment whenever the account has a row.
    CVZArchiv archiv;
    if (archiv.Init(window_)) {
        std::string buchText, belegNr;
        if (archiv.GetBuchtext(zahlung.personKonto, &buchText) && !buchText.empty()) zahlung.buchText = buchText;
        if (archiv.GetBelegNummer(zahlung.personKonto, &belegNr) && !belegNr.empty()) zahlung.belegNr = belegNr;
        if (archiv.GetVZweck(zahlung.personKonto, fest) && !fest->empty()) {
            for (char& c : *fest)
                if (c == '\n' || c == '\r' || c == '\t') c = ' ';
            return;
        }
        fest->clear();
    }
    if (eigeneVorlagen(window_, zahlung.personKonto, fest, variabel)) return;
    konstantenVorlagen(window_, false, fest, variabel);
    if (fest->empty() && variabel->empty()) konstantenVorlagen(window_, true, fest, variabel);
    if (!fest->empty() || !variabel->empty()) return;
    *fest = Text(z::sVZKonst);
    *variabel = Text(z::sVZVar);
}

bool CZahlung::vzErzeugen(const ZvkEinzelZahlung& zahlung, int maxLength, const std::string& fest,
                          const std::string& variabel, const char* zwischen, std::string* text)
{
    text->clear();
    bool ok = ExpandMacroMitKunde("", "", ausfuehrung_, *zahlung.GetBetrag(), Currency(), fest, text,
                                  zahlung.kundenNr, maxLength) != 0;
    if (variabel.empty()) return ok;
    if (BrauchtTrenner(*text)) *text += " ";
    const auto& items = zahlung.Items();
    bool erstes = true;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]->direktKonto.empty()) continue;  // a G/L line is no open item
        if (!erstes && BrauchtTrenner(*text)) *text += zwischen;
        erstes = false;
        std::string teil;
        if (!ExpandMacroMitKunde(items[i]->nummer, items[i]->refNr, zahlung.posten[i].rgDatum, items[i]->brutto,
                                 items[i]->skonto, variabel, &teil, zahlung.kundenNr, maxLength)) {
            LogBuch(Formatted(z::sVZPostenFehler, items[i]->nummer.c_str(), zahlung.personKonto.c_str()));
            ok = false;
            continue;
        }
        *text += teil;
    }
    return ok;
}

int CZahlung::GenVZ(ZvkEinzelZahlung& zahlung, int maxLength)
{
    zahlung.verwendungszweck.clear();
    if (maxLength <= 0 || !window_) return 0;
    const std::size_t max = static_cast<std::size_t>(maxLength);
    std::string fest, variabel, text;
    vzVorlagen(zahlung, &fest, &variabel);
    if (fest.empty() && variabel.empty()) {
        LogBuch(Formatted(z::sKeinVZ, zahlung.personKonto.c_str()));
        return 0;
    }
    if (fest.size() + variabel.size() <= max && vzErzeugen(zahlung, maxLength, fest, variabel, ", ", &text) &&
        !text.empty() && text.size() <= max) {
        zahlung.verwendungszweck = text;
        return 1;
    }
    // Too long, empty or failed: the short templates, and the result says
    // the text is not the one asked for.
    LogBuch(Text(z::sVZZuLang1) + zahlung.personKonto + Text(z::sVZZuLang2));
    konstantenVorlagen(window_, true, &fest, &variabel);
    text.clear();
    const bool ok = (!fest.empty() || !variabel.empty()) && vzErzeugen(zahlung, maxLength, fest, variabel, ",", &text);
    if (!ok || text.empty())
        LogBuch(Formatted(z::sVZNichtAngelegt, zahlung.personKonto.c_str()));
    else if (text.size() >= max)
        text = text.substr(0, max > 4 ? max - 4 : 0) + "...";
    zahlung.verwendungszweck = text;
    return 0;
}

std::string CZahlung::StandardVZ(ZvkEinzelZahlung& zahlung, int maxLength, const tagKDATE& date)
{
    SetExecDatum(date);
    GenVZ(zahlung, maxLength);
    return zahlung.verwendungszweck;
}

}  // namespace ktzvk
