#include "KtFibu/closing/euro_assets.h"

#include <initializer_list>

#include "KtFibu/module_instance.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"

namespace ktfibu {
namespace {

namespace k = ids::KtrWin;

// One table's pass: its money fields converted, every slot of a vector.
bool ConvertAssetTable(ktutils::EuroRun& run, UINT status, const char* table, WORD key,
                       std::initializer_list<WORD> fields)
{
    ktutils::EuroStatus(run, Text(status));
    return ktutils::EuroTablePass(run, table, key, [&](tagWUXRECORD* r) {
        for (WORD field : fields)
            if (!ktutils::EuroConvertField(r, field)) return false;
        return true;
    });
}

}  // namespace

int ConvertAnBu(ktutils::EuroRun& run)
{
    namespace f = ids::KtFibu;
    // The private share (AnlPrivatAnteil) is a percentage, not an amount:
    // it stays as it is.
    const bool done =
        ConvertAssetTable(run, f::sEuroStAnlagen, "*sAnlagen", k::AnlNummer,
                          {k::AnlKosten, k::CAfA, k::CSAfA, k::AnlEffKosten, k::CAfA12, k::CSAfA12}) &&
        ConvertAssetTable(run, f::sEuroStAnlHist, "*sAnlHist", k::HistIdDatumVor,
                          {k::sHistWert, k::sHistIFBBetrag, k::sHistSteuer, k::sHistBelegWert}) &&
        ConvertAssetTable(run, f::sEuroStAnlAusw, "*sAusw", k::AuswIdPer,
                          {k::sAuswAfA, k::sAuswAfAGes, k::sAuswRest, k::sAuswKAfA, k::sAuswKosten, k::sAuswSonder,
                           k::sAuswSAfASumme, k::sAuswGewinn});
    ktutils::EuroRange(run, 0);
    return done ? 0 : 1;
}

}  // namespace ktfibu
