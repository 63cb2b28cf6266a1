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

// Fills a result row from the asset record and moves its stored fields to and from the *sAusw
// record. Amounts stay bare ten-thousandths in the row and become Currency at the record boundary.
// WriteToRecord also stores a display text, which GetAbschreibungsartText cuts out of a
// semicolon-separated resource string. The period is not transferred in either direction, so the
// caller has to handle it.
int MonatsAuswertung::Init(const tagWUXRECORD* asset)
{
    if (!asset) return 0;
    // Saved first, because the assignment below resets the whole row, including these two.
    const PERIODE periode = periode_;
    const int zoom = zoom_;
    *this = MonatsAuswertung();
    periode_ = periode;
    zoom_ = zoom;
    anlNummer_ = qvx::LongField(asset, k::AnlNummer);
    abschrArt_ = static_cast<tagAbschreibungsart>(qvx::LongField(asset, k::AnlAbschrArt));
    ehGes_ = qvx::MoneyField(asset, k::AnlLeiEh).Value();
    return 1;
}

int MonatsAuswertung::WriteToRecord(tagWUXRECORD* ausw) const
{
    // Starts empty because a method without a text leaves the buffer untouched; the field then
    // receives an empty text.
    char text[16] = "";
    GetAbschreibungsartText(abschrArt_, text);
    // SetFieldValue takes an address, so the enum is first copied into a LONG.
    const LONG art = abschrArt_;
    SetFieldValue(ausw, k::tAnlID, &anlNummer_);
    SetFieldValue(ausw, k::sAuswAbschrArt, &art);
    SetFieldValue(ausw, k::sAuswAbschrArtT, text);
    qvx::SetMoneyField(ausw, k::sAuswAfA, Amount(afa_));
    qvx::SetMoneyField(ausw, k::sAuswAfAGes, Amount(afaGes_));
    qvx::SetMoneyField(ausw, k::sAuswRest, Amount(rest_));
    qvx::SetMoneyField(ausw, k::sAuswKAfA, Amount(kum_));
    qvx::SetMoneyField(ausw, k::sAuswEhGes, Amount(ehGes_));
    qvx::SetMoneyField(ausw, k::sAuswSonder, Amount(sonder_));
    qvx::SetMoneyField(ausw, k::sAuswSAfASumme, Amount(sonderSumme_));
    qvx::SetMoneyField(ausw, k::sAuswGewinn, Amount(gewinn_));
    qvx::SetLongField(ausw, k::sAuswbVerkauf, verkauf_);
    qvx::SetLongField(ausw, k::sAuswbVerlust, verlust_);
    return 1;
}

int MonatsAuswertung::GetFromRecord(const tagWUXRECORD* ausw)
{
    // The method text is not read back, as it follows from the method number. Zugang, ApAfA and
    // Teilwert keep their old values, so a reused row may need Reset first.
    anlNummer_ = qvx::LongField(ausw, k::tAnlID);
    abschrArt_ = static_cast<tagAbschreibungsart>(qvx::LongField(ausw, k::sAuswAbschrArt));
    afa_ = qvx::MoneyField(ausw, k::sAuswAfA).Value();
    afaGes_ = qvx::MoneyField(ausw, k::sAuswAfAGes).Value();
    rest_ = qvx::MoneyField(ausw, k::sAuswRest).Value();
    kum_ = qvx::MoneyField(ausw, k::sAuswKAfA).Value();
    ehGes_ = qvx::MoneyField(ausw, k::sAuswEhGes).Value();
    sonder_ = qvx::MoneyField(ausw, k::sAuswSonder).Value();
    sonderSumme_ = qvx::MoneyField(ausw, k::sAuswSAfASumme).Value();
    gewinn_ = qvx::MoneyField(ausw, k::sAuswGewinn).Value();
    // Any nonzero stored flag becomes 1, which keeps rows comparable with the defaulted
    // operator==.
    verkauf_ = qvx::LongField(ausw, k::sAuswbVerkauf) ? 1 : 0;
    verlust_ = qvx::LongField(ausw, k::sAuswbVerlust) ? 1 : 0;
    return 1;
}

int GetAbschreibungsartText(tagAbschreibungsart art, char* buffer)
{
    const std::string all = ktfibu3::Text(ids::KtFibu3::sAbschreibungsarten).substr(0, 127);
    std::size_t start = 0;
    // Skips one separator per method number, so 1 lands on the second entry; a negative number is
    // treated as 0.
    for (int skip = art < 0 ? 0 : art; skip > 0; --skip) {
        const std::size_t sep = all.find(';', start);
        // Too few entries: method 4 in a list of four texts ends here with the buffer unchanged.
        if (sep == std::string::npos) return 1;
        start = sep + 1;
    }
    // For the last entry find returns npos, and substr then cuts the huge length to the end of the
    // string.
    const std::string entry = all.substr(start, all.find(';', start) - start);
    std::memcpy(buffer, entry.c_str(), entry.size() + 1);
    return 1;
}
