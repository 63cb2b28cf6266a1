// The depreciation result rows and their stored form.
#include "KtFibu3/depreciation_rows.h"

#include <cstring>
#include <string>

#include "KtFibu3/module_instance.h"
#include "ids/KtFibu3.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

int MonatsAuswertung::Init(const tagWUXRECORD* asset)
{
    if (!asset) return 0;
    const PERIODE periode = periode_;
    const int zoom = zoom_;
    *this = MonatsAuswertung();
    periode_ = periode;
    zoom_ = zoom;
    anlNummer_ = qvx::LongField(asset, k::AnlNummer);
    abschrArt_ = static_cast<tagAbschreibungsart>(qvx::LongField(asset, k::AnlAbschrArt));
    ehGes_ = qvx::MoneyField(asset, k::AnlLeiEh);
    return 1;
}

int MonatsAuswertung::WriteToRecord(tagWUXRECORD* ausw) const
{
    char text[16] = "";
    GetAbschreibungsartText(abschrArt_, text);
    const LONG art = abschrArt_;
    SetFieldValue(ausw, k::tAnlID, &anlNummer_);
    SetFieldValue(ausw, k::sAuswAbschrArt, &art);
    SetFieldValue(ausw, k::sAuswAbschrArtT, text);
    qvx::SetMoneyField(ausw, k::sAuswAfA, afa_);
    qvx::SetMoneyField(ausw, k::sAuswAfAGes, afaGes_);
    qvx::SetMoneyField(ausw, k::sAuswRest, rest_);
    qvx::SetMoneyField(ausw, k::sAuswKAfA, kum_);
    qvx::SetMoneyField(ausw, k::sAuswEhGes, ehGes_);
    qvx::SetMoneyField(ausw, k::sAuswSonder, sonder_);
    qvx::SetMoneyField(ausw, k::sAuswSAfASumme, sonderSumme_);
    qvx::SetMoneyField(ausw, k::sAuswGewinn, gewinn_);
    qvx::SetLongField(ausw, k::sAuswbVerkauf, verkauf_);
    qvx::SetLongField(ausw, k::sAuswbVerlust, verlust_);
    return 1;
}

int MonatsAuswertung::GetFromRecord(const tagWUXRECORD* ausw)
{
    anlNummer_ = qvx::LongField(ausw, k::tAnlID);
    abschrArt_ = static_cast<tagAbschreibungsart>(qvx::LongField(ausw, k::sAuswAbschrArt));
    afa_ = qvx::MoneyField(ausw, k::sAuswAfA);
    afaGes_ = qvx::MoneyField(ausw, k::sAuswAfAGes);
    rest_ = qvx::MoneyField(ausw, k::sAuswRest);
    kum_ = qvx::MoneyField(ausw, k::sAuswKAfA);
    ehGes_ = qvx::MoneyField(ausw, k::sAuswEhGes);
    sonder_ = qvx::MoneyField(ausw, k::sAuswSonder);
    sonderSumme_ = qvx::MoneyField(ausw, k::sAuswSAfASumme);
    gewinn_ = qvx::MoneyField(ausw, k::sAuswGewinn);
    verkauf_ = qvx::LongField(ausw, k::sAuswbVerkauf) ? 1 : 0;
    verlust_ = qvx::LongField(ausw, k::sAuswbVerlust) ? 1 : 0;
    return 1;
}

DWORD HashKey(const PERIODE& periode) { return PeriodeGetPeriode(periode) + 100 * PeriodeGetJahr(periode); }

int GetAbschreibungsartText(tagAbschreibungsart art, char* buffer)
{
    const std::string all = ktfibu3::Text(ids::KtFibu3::sAbschreibungsarten).substr(0, 127);
    std::size_t start = 0;
    for (int skip = art < 0 ? 0 : art; skip > 0; --skip) {
        const std::size_t sep = all.find(';', start);
        if (sep == std::string::npos) return 1;
        start = sep + 1;
    }
    const std::string entry = all.substr(start, all.find(';', start) - start);
    std::memcpy(buffer, entry.c_str(), entry.size() + 1);
    return 1;
}

namespace ktfibu3 {

PERIODE NextPeriode(PERIODE p)
{
    const unsigned period = PeriodeGetPeriode(p), year = PeriodeGetJahr(p);
    return period >= 13 ? MakePeriode(1, year + 1) : MakePeriode(period + 1, year);
}

PERIODE PrevPeriode(PERIODE p)
{
    const unsigned period = PeriodeGetPeriode(p), year = PeriodeGetJahr(p);
    return period <= 1 ? MakePeriode(13, year - 1) : MakePeriode(period - 1, year);
}

}  // namespace ktfibu3
