// The purpose text of a single payment: the templates (purpose-text
// archive, the person account's own, the payment constants, the built-in
// defaults), their expansion per open item, and the short templates when
// the text does not fit the payment type.
#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

#include "KtUtils/module_instance.h"
#include "KtZvk/macros.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/payment_constants.h"
#include "KtZvk/payment_run.h"
#include "KtZvk/purpose_archive.h"
#include "db/db.h"
#include "ids/KtZvk.h"
#include "ids/KtrWin.h"
#include "utils/progress.h"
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

struct Vorlagen {
    std::string fest, variabel;
};

}  // namespace

struct CZahlung::VZQuellen {
    // Opens the archive and the person accounts.
    explicit VZQuellen(HWND window)
        : window(window), person(dbCreateOpenRecord(window, nullptr, "*sPersKto", ktutils::kOpenRead))
    {
        archivOffen = archiv.Init(window) != 0;
        if (person)
            dbSetIOFields(person.get(), {k::PersKtoNummer, k::PersKtoEigenerVZ, k::PersKtoVZKonst, k::PersKtoVZVar});
    }

    // The fixed and the per-item template of the payment constants, normal
    // or short.
    const Vorlagen& konstanten(bool kurz)
    {
        if (!konstantenGelesen) {
            konstantenGelesen = true;
            qvx::RecordPtr konst{CreateRecord(window, Instance(), "$sZvkK")};
            if (konst) {
                ZvkReadKonst(window, konst.get());
                normal = {qvx::TextField(konst.get(), z::FKZvkVZKonst), qvx::TextField(konst.get(), z::FKZvkVZVar)};
                knapp = {qvx::TextField(konst.get(), z::FKZvkVZKonstKurz),
                         qvx::TextField(konst.get(), z::FKZvkVZVarKurz)};
            }
        }
        return kurz ? knapp : normal;
    }

    // The person account's own templates; false when it has none. Those
    // the run read with the recipient are taken as read.
    bool eigene(const std::string& account, std::string* fest, std::string* variabel)
    {
        if (gelesen) {
            if (const auto found = gelesen->find(account); found != gelesen->end()) {
                if (!found->second.eigener) return false;
                *fest = found->second.fest;
                *variabel = found->second.variabel;
                return !fest->empty() || !variabel->empty();
            }
        }
        if (!person) return false;
        SetFieldValue(person.get(), k::PersKtoNummer, account.c_str());
        if (!dbFind(person.get(), k::PersKtoNummer) || !qvx::LongField(person.get(), k::PersKtoEigenerVZ)) return false;
        *fest = qvx::TextField(person.get(), k::PersKtoVZKonst);
        *variabel = qvx::TextField(person.get(), k::PersKtoVZVar);
        return !fest->empty() || !variabel->empty();
    }

    // The template split into its pieces, once per run for each text.
    const MakroVorlage& vorlage(const std::string& pattern)
    {
        auto found = vorlagen.find(pattern);
        if (found == vorlagen.end()) found = vorlagen.emplace(pattern, MakroVorlage(pattern)).first;
        return found->second;
    }

    // The log line of a text too long for the payment type.
    std::string zuLang(const std::string& account)
    {
        if (zuLang1.empty() && zuLang2.empty()) {
            zuLang1 = Text(z::sVZZuLang1);
            zuLang2 = Text(z::sVZZuLang2);
        }
        std::string line;
        line.reserve(zuLang1.size() + account.size() + zuLang2.size());
        return line.append(zuLang1).append(account).append(zuLang2);
    }

    HWND window;
    CVZArchiv archiv;
    bool archivOffen = false;
    std::optional<bool> archivLeer;  // asked at the first text, in the run's read
    qvx::RecordPtr person;
    const std::unordered_map<std::string, EigeneVorlagen>* gelesen = nullptr;
    bool konstantenGelesen = false;
    Vorlagen normal, knapp;
    MakroTexte texte;
    std::unordered_map<std::string, MakroVorlage> vorlagen;
    std::string zuLang1, zuLang2;
};

void CZahlung::vzVorlagen(VZQuellen& quellen, ZvkEinzelZahlung& zahlung, std::string* fest, std::string* variabel)
{
    fest->clear();
    variabel->clear();
    // The archive's text for the account stands alone; its booking text and
    // voucher number go with the payment whenever the account has a row.
    std::string buchText, belegNr;
    if (quellen.archivOffen && !quellen.archivLeer) quellen.archivLeer = !quellen.archiv.HatEintraege();
    if (quellen.archivOffen && !*quellen.archivLeer &&
        quellen.archiv.GetEintrag(zahlung.personKonto, fest, &buchText, &belegNr)) {
        if (!buchText.empty()) zahlung.buchText = buchText;
        if (!belegNr.empty()) zahlung.belegNr = belegNr;
        if (!fest->empty()) {
            for (char& c : *fest)
                if (c == '\n' || c == '\r' || c == '\t') c = ' ';
            return;
        }
    }
    if (quellen.eigene(zahlung.personKonto, fest, variabel)) return;
    const Vorlagen* vorlagen = &quellen.konstanten(false);
    if (vorlagen->fest.empty() && vorlagen->variabel.empty()) vorlagen = &quellen.konstanten(true);
    *fest = vorlagen->fest;
    *variabel = vorlagen->variabel;
    if (!fest->empty() || !variabel->empty()) return;
    *fest = Text(z::sVZKonst);
    *variabel = Text(z::sVZVar);
}

bool CZahlung::vzErzeugen(const ZvkEinzelZahlung& zahlung, VZQuellen& quellen, int maxLength, const std::string& fest,
                          const std::string& variabel, const VZArt& art, std::string* text)
{
    static const std::string kLeer;
    MakroTexte& texte = quellen.texte;
    text->clear();
    bool ok = MakroWerte(kLeer, kLeer, ausfuehrung_, ZahlBetrag(zahlung), Currency(), zahlung.kundenNr, texte)
                  .AppendTo(quellen.vorlage(fest), *text, maxLength) != 0;
    if (variabel.empty()) return ok;
    if (BrauchtTrenner(*text)) *text += " ";
    const MakroVorlage& vorlage = quellen.vorlage(variabel);
    const auto& items = zahlung.Items();
    bool erstes = true;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ktfibu::CZOP& item = *items[i];
        if (!item.direktKonto.empty()) continue;  // a G/L line is no open item
        const MakroWerte werte(item.nummer, item.refNr, zahlung.posten[i].rgDatum, item.brutto, item.skonto,
                               zahlung.kundenNr, texte);
        // Past art.bis bytes the text is cut or not taken: the items left
        // are only checked.
        bool passt;
        if (text->size() > art.bis) {
            passt = werte.Passt(vorlage, maxLength);
        } else {
            if (!erstes && BrauchtTrenner(*text)) *text += art.zwischen;
            erstes = false;
            passt = werte.AppendTo(vorlage, *text, maxLength) != 0;
        }
        if (!passt) {
            if (art.melden) LogBuch(Formatted(z::sVZPostenFehler, item.nummer.c_str(), zahlung.personKonto.c_str()));
            ok = false;
        }
    }
    return ok;
}

int CZahlung::GenVZ(ZvkEinzelZahlung& zahlung, int maxLength)
{
    VZQuellen quellen(window_);
    return genVZ(quellen, zahlung, maxLength);
}

bool CZahlung::alleVZ()
{
    VZQuellen quellen(window_);
    quellen.gelesen = &eigeneVZ_;
    // The templates of all payments read in one read transaction. The
    // constants are read first: the first opening of their table in the
    // process may write (its columns and indexes made sure of), which would
    // end the read transaction.
    quellen.konstanten(false);
    qvx::DbReadScope lesen(quellen.person.get());
    const long count = static_cast<long>(zahlungen_.size());
    HDLGCOMP progress = DlgCompOpen(window_, 0, Text(z::sGeneriereVZ).c_str(), 0, std::max(count - 1, 0L));
    for (long i = 0; i < count; ++i) {
        genVZ(quellen, *zahlungen_[static_cast<std::size_t>(i)], GetVZLaenge());
        if (progress && !DlgCompUpdate(progress, i)) {
            DlgCompClose(progress);
            return false;
        }
    }
    if (progress) DlgCompClose(progress);
    return true;
}

int CZahlung::genVZ(VZQuellen& quellen, ZvkEinzelZahlung& zahlung, int maxLength)
{
    zahlung.verwendungszweck.clear();
    if (maxLength <= 0 || !window_) return 0;
    const std::size_t max = static_cast<std::size_t>(maxLength);
    std::string fest, variabel, text;
    vzVorlagen(quellen, zahlung, &fest, &variabel);
    if (fest.empty() && variabel.empty()) {
        LogBuch(Formatted(z::sKeinVZ, zahlung.personKonto.c_str()));
        return 0;
    }
    if (fest.size() + variabel.size() <= max &&
        vzErzeugen(zahlung, quellen, maxLength, fest, variabel, {", ", max, true}, &text) && !text.empty() &&
        text.size() <= max) {
        zahlung.verwendungszweck = text;
        return 1;
    }
    // Too long, empty or failed: the short templates, and the result says
    // the text is not the one asked for.
    LogBuch(quellen.zuLang(zahlung.personKonto));
    const Vorlagen& kurz = quellen.konstanten(true);
    text.clear();
    const bool hatKurz = !kurz.fest.empty() || !kurz.variabel.empty();
    const bool ok = hatKurz &&
                    vzErzeugen(zahlung, quellen, maxLength, kurz.fest, kurz.variabel, {",", max, true}, &text);
    // A failed text is taken whole, uncut: made once more in full.
    if (hatKurz && !ok && text.size() > max)
        vzErzeugen(zahlung, quellen, maxLength, kurz.fest, kurz.variabel, {",", std::string::npos, false}, &text);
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
