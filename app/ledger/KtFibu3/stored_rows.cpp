// The stored depreciation rows and the depreciation list.
#include "KtFibu3/stored_rows.h"

#include "KtFibu3/queries.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtrWin.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace {

LONG AssetNumber(const tagWUXRECORD* asset) { return qvx::LongField(asset, k::AnlNummer); }

tagKDATE Acquired(const tagWUXRECORD* asset)
{
    tagKDATE d{};
    GetFieldValue(asset, k::AnlDate, &d);
    return d;
}

// Deletes the asset's rows after `deleteAfter` (all for 0) and, with a map,
// stores its rows after `storeAfter`; one transaction.
int ReplaceRows(HWND window, const tagWUXRECORD* asset, PERIODE deleteAfter, PERIODE storeAfter,
                const AuswertungMap* map)
{
    if (!asset) return 0;
    qvx::RecordPtr ausw(dbCreateOpenRecord(window, nullptr, "*sAusw", ktutils::kOpenReadWrite));
    // Nothing has been changed at this point, so these failures need no abort.
    if (!ausw || !dbBeginTrans(window)) return 0;
    const LONG number = AssetNumber(asset);
    // The old rows go first, so that the new ones can be stored under the same asset and period.
    bool ok = deleteAfter == 0 ? dbCommandSQL(window, ktfibu3::sql::kAuswLoeschen, {number})
                               : dbCommandSQL(window, ktfibu3::sql::kAuswLoeschenAb, {number, deleteAfter});
    if (map) {
        for (const auto& [periode, row] : *map) {
            // This also catches a failed delete, so no row is stored on top of rows that should
            // have gone.
            if (!ok) break;
            // The limit itself is skipped too: the row of the last closed year stays as stored and
            // is not written a second time.
            if (periode <= storeAfter) continue;
            // One record serves all rows, so values of the previous row must not remain in it.
            ClearRecord(ausw.get());
            row.WriteToRecord(ausw.get());
            // The key fields are set after the row has filled the record, so the asset number and
            // the map's key decide where it is stored, whatever the row wrote there.
            qvx::SetLongField(ausw.get(), k::tAnlID, number);
            qvx::SetLongField(ausw.get(), k::sAuswPer, static_cast<LONG>(periode));
            ok = dbStore(ausw.get(), k::AuswIdPer);
        }
    }
    if (!ok) {
        dbAbortTrans(window);
        return 0;
    }
    return dbEndTrans(window) ? 1 : 0;
}

}  // namespace

int ReadAuswListe(HWND window, const tagWUXRECORD* asset, AuswertungMap* map)
{
    qvx::RecordPtr ausw(CreateRecord(window, nullptr, "*sAusw"));
    if (!ausw || !map || !asset) return 0;
    // Emptied only after the checks: a refused call leaves the map as it was, but after a failed
    // query its former rows are gone.
    map->clear();
    return dbReadQuerySQL(ausw.get(), ktfibu3::sql::kAuswDerAnlage, {AssetNumber(asset)},
                          [&] {
                              MonatsAuswertung row;
                              row.GetFromRecord(ausw.get());
                              // The stored period becomes both the map key and the row's own
                              // period, which keeps the two equal.
                              const auto periode = static_cast<PERIODE>(qvx::LongField(ausw.get(), k::sAuswPer));
                              row.SetPeriode(periode);
                              (*map)[periode] = row;
                              return true;
                          })
               ? 1
               : 0;
}

int SaveAuswListe(HWND window, const tagWUXRECORD* asset, const AuswertungMap* map)
{
    if (!asset || !map) return 0;
    auto last = static_cast<PERIODE>(qvx::LongField(asset, k::AnlLastBuchJahr));
    // No year is closed yet, so all stored rows are replaced. For an asset acquired in fiscal year
    // 2001 the limit is the year row of 2000, and storing begins with the first period of 2001.
    if (last == 0) {
        const tagKDATE acquired = Acquired(asset);
        PERIODE first = 0;
        DateToPeriode(window, &acquired, &first);
        return ReplaceRows(window, asset, 0, ktfibu3::YearRow(PeriodeGetJahr(first) - 1), map);
    }
    // Both limits are the last closed period, so closed rows are neither deleted nor written
    // again.
    return ReplaceRows(window, asset, last, last, map);
}

// Without a map ReplaceRows only deletes, and the limit 0 means every row of the asset.
int DeleteAuswRecDB(HWND window, const tagWUXRECORD* asset) { return ReplaceRows(window, asset, 0, 0, nullptr); }

// Deletes the rows after the last closed year and stores nothing. While no year is closed the
// limit is 0, which ReplaceRows takes as all rows.
int DeleteAuswRecDBAbBuchJahr(HWND window, const tagWUXRECORD* asset)
{
    const auto last = static_cast<PERIODE>(qvx::LongField(asset, k::AnlLastBuchJahr));
    return ReplaceRows(window, asset, last, last, nullptr);
}

int GetAbschreibungsart(HWND window, LONG year, LONG* art, const tagWUXRECORD* asset)
{
    if (!art || !asset) return 0;
    qvx::RecordPtr ausw(dbCreateOpenRecord(window, nullptr, "*sAusw", ktutils::kOpenRead));
    if (!ausw) return 0;
    qvx::SetLongField(ausw.get(), k::tAnlID, AssetNumber(asset));
    // The key is the previous year's closing row: asking for 2002 looks up the year row of 2001.
    qvx::SetLongField(ausw.get(), k::sAuswPer, static_cast<LONG>(ktfibu3::YearRow(static_cast<unsigned>(year - 1))));
    if (!dbFind(ausw.get(), k::AuswIdPer)) return 0;
    *art = qvx::LongField(ausw.get(), k::sAuswAbschrArt);
    return 1;
}

int CountHistRecInYear(HWND window, const tagWUXRECORD* asset, LONG year, LONG* count)
{
    if (!count || !asset) return 0;
    *count = 0;
    const auto y = static_cast<unsigned>(year);
    tagKDATE acquired = Acquired(asset);
    PERIODE first = 0;
    // The acquisition year is compared as a fiscal year, which can differ from the calendar year
    // of the date.
    DateToPeriode(window, &acquired, &first);
    std::int64_t rows = 0;
    // For 2001 the bounds passed are period 1 of 2001 and period 1 of 2002. Two history rows of an
    // asset acquired in 2000 give a count of 3.
    if (!dbGetNumberFromSQLEx(window, ktfibu3::sql::kHistorieImJahr,
                              {AssetNumber(asset), MakePeriode(1, y), MakePeriode(1, y + 1)}, &rows))
        return 0;
    *count = static_cast<LONG>(rows) + (PeriodeGetJahr(first) != y ? 1 : 0);
    return 1;
}

int zoom(HWND, PERIODE periode, AuswertungMap* map)
{
    if (!map) return 0;
    auto it = map->find(periode);
    if (it == map->end()) return 0;
    // The new value comes from the addressed row alone, so months that differed before are equal
    // afterwards.
    const int value = it->second.GetZoom() ? 0 : 1;
    it->second.SetZoom(value);
    // Only months 1 to 12 are set here; the year row changes only when it is the addressed period
    // itself.
    for (unsigned m = 1; m <= 12; ++m)
        if (auto month = map->find(MakePeriode(m, PeriodeGetJahr(periode))); month != map->end())
            month->second.SetZoom(value);
    return 1;
}

namespace ktfibu3 {

std::vector<AuswListeZeile> AuswListeZeilen(HWND window, const tagWUXRECORD* asset, const AuswertungMap& map,
                                            LONG zoomYear)
{
    std::vector<AuswListeZeile> lines;
    const tagKDATE acquired = Acquired(asset);
    PERIODE start = 0;
    DateToPeriode(window, &acquired, &start);
    const auto end = static_cast<PERIODE>(qvx::LongField(asset, k::AnlPerFertig));
    bool firstOfZoom = true;
    auto add = [&](const MonatsAuswertung& row, PERIODE p, char marker) {
        char period[PERIODE_TEXT_SIZE] = "", art[16] = "";
        periodetoa(p, period);
        GetAbschreibungsartText(row.GetAbschrArt(), art);
        std::string text(1, marker);
        text += '\t' + std::string(period) + '\t' + art + '\t' + row.GetAfAGes().Abs().ToStr(2, 1) + '\t' +
                row.GetRest().ToStr(2, 1) + '\t' + row.GetKum().ToStr(2, 1) + '\t';
        // Years count from the fiscal year of the acquisition, so that the
        // first year's row is 13 also when that year began in the calendar
        // year before.
        const LONG key = (static_cast<LONG>(PeriodeGetJahr(p)) - static_cast<LONG>(PeriodeGetJahr(start))) * 100 +
                         static_cast<LONG>(PeriodeGetPeriode(p));
        // A plan starting in fiscal year 2001 gives month 6 of 2003 the key 206 and the year row
        // of 2003 the key 213.
        lines.push_back({text, key});
    };
    // Walks the plan in period order, which is also the order of the lines. A start of 0 skips the
    // walk, and periods without a row are passed over.
    for (PERIODE p = start; p != 0 && p <= end; p = NextPeriode(p)) {
        auto it = map.find(p);
        if (it == map.end()) continue;
        // The zoom year shows all its rows, its months as well as its year row; other years show
        // period 13 only.
        if (static_cast<LONG>(PeriodeGetJahr(p)) == zoomYear) {
            add(it->second, p, firstOfZoom ? '\x04' : ' ');
            firstOfZoom = false;
        } else if (PeriodeGetPeriode(p) == 13) {
            add(it->second, p, '\x05');
        }
    }
    // The year the plan ends in: its row after the months up to the end.
    const LONG endYear = static_cast<LONG>(PeriodeGetJahr(end));
    // When the plan ends in a month, the walk stops before that year's period 13, so its year row
    // is added here. An end in period 13 was already handled by the walk, and adding it again
    // would double the line.
    if (PeriodeGetPeriode(end) != 13)
        if (auto it = map.find(YearRow(PeriodeGetJahr(end))); it != map.end())
            add(it->second, YearRow(PeriodeGetJahr(end)), endYear == zoomYear ? ' ' : '\x05');
    return lines;
}

}  // namespace ktfibu3

int FillAuswListe(HWND window, const tagWUXRECORD* asset, HWND dialog, const AuswertungMap* map, LONG zoomYear)
{
    if (!asset || !map) return 0;
    for (const ktfibu3::AuswListeZeile& line : ktfibu3::AuswListeZeilen(window, asset, *map, zoomYear)) {
        // The line just added becomes the current one (a key is no
        // position in the list).
        const int index = DlgListAddString(dialog, 0, line.text.c_str(), line.key);
        // A negative index means that the line was not added, and the current line then stays
        // where it was.
        if (index >= 0) DlgListSetCurIndex(dialog, 0, index);
    }
    return 1;
}
