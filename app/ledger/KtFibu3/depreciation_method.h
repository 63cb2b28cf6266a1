#pragma once
// The method objects that compute the depreciation plan of one asset into a
// period map (depreciation_rows.h). CLinear is the linear method and the
// base of the declining-balance (CDegr) and performance-based (CLstg)
// methods; one object serves one computation: Init with the asset record,
// optionally the history walk (asset_history.cpp), then Berechne (the plan)
// and Kumuliere (running totals and disposal result).
//
// Computing operations return 1 when done, 0 when nothing was done (a from
// after to, a year beyond the last depreciation year, a missing row where
// one is required); rows already written stay in the map. Nothing is shown
// to the user. Amounts are exact Currency values; a division by a zero
// count computes nothing instead of failing.
#include <memory>
#include <string>

#include "KtFibu3/asset_settings.h"
#include "KtFibu3/depreciation_rows.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "wux/record_ptr.h"

namespace ktfibu3 {

// The asset dialog's table of history entries, as the history walk reads it.
class HistoryTable {
public:
    virtual ~HistoryTable() = default;
    virtual int size() const = 0;
    // Row `row` into the *sAnlHist record; false when it cannot be read.
    virtual bool read(int row, tagWUXRECORD* entry) const = 0;
};

// The history table of an asset dialog: the dialog's table item whose rows
// are *sAnlHist records.
class DialogHistoryTable : public HistoryTable {
public:
    DialogHistoryTable(HWND dialog, WORD item) : dialog_(dialog), item_(item) {}
    int size() const override;
    bool read(int row, tagWUXRECORD* entry) const override;

private:
    HWND dialog_;
    WORD item_;
};

// Kinds of history entries (sHistVorgang).
enum HistVorgang : int {
    kHistWechselLinear = 0,
    kHistNutzungsdauer = 1,
    kHistZugang = 2,
    kHistTeilabgang = 3,
    kHistZuschreibung = 4,
    kHistApAfA = 5,
    kHistTeilwert = 6,
    kHistVerkauf = 7,
    kHistVerlust = 8,
    kHistUmbuchung = 9,
    kHistSonderAfA = 10,
    kHistUebernahme = 11,
    kHistNachtrAHK = 12,
};

class CLinear {
public:
    CLinear() = default;
    virtual ~CLinear() = default;
    CLinear(const CLinear&) = delete;
    CLinear& operator=(const CLinear&) = delete;

    virtual int Init(HWND window, const tagWUXRECORD* asset);
    virtual void SetDegrSatz(Currency) {}
    virtual int WechselLinear(PERIODE*, AuswertungMap&) { return 0; }
    virtual void WriteToRecord(tagWUXRECORD* asset) const;
    virtual void ReadFromRecord(const tagWUXRECORD* asset);

    int Berechne(PERIODE from, AuswertungMap& map) { return Berechne(from, perFertig_, map); }
    virtual int Berechne(PERIODE from, PERIODE to, AuswertungMap& map)
    {
        return Berechne(basis_ - vorAfA_, from, to, map);
    }
    virtual int Berechne(Currency basis, PERIODE from, AuswertungMap& map)
    {
        return Berechne(basis, from, perFertig_, map);
    }
    virtual int Berechne(Currency basis, PERIODE from, PERIODE to, AuswertungMap& map);

    int Kumuliere(PERIODE from, AuswertungMap& map) { return Kumuliere(from, perFertig_, map); }
    int Kumuliere(PERIODE from, PERIODE to, AuswertungMap& map);

    // The month rows of one year from `from` to `to` (one fiscal year):
    // equal monthly amounts cut to whole units, the first month the rest.
    int VerteileAfA(PERIODE from, PERIODE to, Currency amount, tagAbschreibungsart art, AuswertungMap& map);
    int VerteileSonderAfA(PERIODE from, PERIODE to, Currency amount, AuswertungMap& map);
    // Periods from a to b, both included, period 13 counted as 12; 0 when b
    // lies before a.
    static int MonateZwischen(PERIODE a, PERIODE b);

    // The history walks: the entries of the asset dialog's table, or the
    // stored ones after the acquisition date (asset_history.cpp).
    int HistorieAusTabelle(tagWUXRECORD* asset, PERIODE from, const HistoryTable* table, AuswertungMap& map);
    int HistorieAusDatenbank(tagWUXRECORD* asset, PERIODE from, AuswertungMap& map);

    // Special depreciation of the favoured years from `start`
    // (special_depreciation.cpp).
    int SonderAfA(PERIODE start, AuswertungMap& map);
    int ZugaengeImJahr(LONG year, Currency* sum) const;

    tagKDATE GetAnlDate() const { return anlDate_; }
    int GetDauer() const { return dauer_; }
    int GetJahrFertig() const { return jahrFertig_; }
    int GetVereinfachung() const { return vereinfachung_; }
    int GetAbschrArt() const { return abschrArt_; }
    int GetSonderTyp() const { return sonderTyp_; }
    void GetPerFertig(PERIODE* p) const { *p = perFertig_; }
    tagCY GetKosten() const { return kosten_.Cy(); }
    void SetSonderTyp(int typ) { sonderTyp_ = typ; }
    void ClearJahrFertig() { jahrFertig_ = 0; }
    void SetPerFertigNull() { perFertig_ = 0; }

    Currency GetBasis() const { return basis_; }
    Currency GetDegrSatz() const { return degrSatz_; }
    PERIODE GetWechselPeriode() const { return wechselPeriode_; }
    PERIODE GetSonderEnde() const { return sonderEnde_; }

protected:
    // The row of the period from the map, or a fresh one made from the
    // asset record; null when none can be made.
    MonatsAuswertung* row(AuswertungMap& map, PERIODE p);
    // The memo value the plan keeps (0 for a low-value asset when asked).
    Currency memoValue() const;
    // The history walk's handling of one entry (asset_history.cpp).
    void historyEntry(tagWUXRECORD* asset, const tagWUXRECORD* entry, PERIODE from, AuswertungMap& map,
                      bool fromDatabase);
    void historyStart(PERIODE from, AuswertungMap& map);
    // Books a year after its first year: `amount` of scheduled and the
    // row's special depreciation into the year row and the months from
    // firstMonth to 12, the book value `remaining` kept at or above memo.
    void bookYear(MonatsAuswertung* r, unsigned year, Currency amount, Currency& remaining, const Currency& memo,
                  PERIODE firstMonth, tagAbschreibungsart art, AuswertungMap& map);
    // The half-year rule's end of the plan.
    static PERIODE halfYearEnd(PERIODE to);

    HWND window_ = nullptr;
    std::shared_ptr<const AssetSettings> settings_;
    qvx::RecordPtr asset_;
    // A fresh row of the asset (MonatsAuswertung::Init of the record), the
    // start of every row the plan adds.
    MonatsAuswertung freshRow_;
    bool freshRowValid_ = false;
    Currency kosten_, basis_, effKosten_, vorAfA_, degrSatz_, sonderVorjahre_, maxDegrSatz_;
    PERIODE startPeriode_ = 0, effPeriode_ = 0, perFertig_ = 0, wechselPeriode_ = 0, sonderStart_ = 0, sonderEnde_ = 0;
    tagKDATE anlDate_{}, anlEffDate_{};
    int dauer_ = 0;
    tagAbschreibungsart abschrArt_ = AbschrLinear;
    int sonderTyp_ = 0;
    int jahrFertig_ = 0;
    int alt_ = 0, wechsel_ = 0, beweglich_ = 0, gering_ = 0, vereinfachung_ = 0, nAbnutzbar_ = 0;
    const HistoryTable* history_ = nullptr;
};

class CDegr : public CLinear {
public:
    CDegr()
    {
        abschrArt_ = AbschrDegressiv;
        degrSatz_ = Currency(100);
    }
    void SetDegrSatz(Currency satz) override;
    int WechselLinear(PERIODE* periode, AuswertungMap& map) override;
    void WriteToRecord(tagWUXRECORD* asset) const override;
    void ReadFromRecord(const tagWUXRECORD* asset) override;
    using CLinear::Berechne;
    int Berechne(Currency basis, PERIODE from, PERIODE to, AuswertungMap& map) override;

private:
    void applySwitchRule();
};

class CLstg : public CLinear {
public:
    CLstg() { abschrArt_ = AbschrLeistung; }
    int Init(HWND window, const tagWUXRECORD* asset) override;
    void WriteToRecord(tagWUXRECORD* asset) const override;
    void ReadFromRecord(const tagWUXRECORD* asset) override;
    using CLinear::Berechne;
    int Berechne(PERIODE from, PERIODE to, AuswertungMap& map) override;
    int Berechne(Currency units, PERIODE from, AuswertungMap& map) override;
    int Berechne(Currency units, PERIODE from, PERIODE to, AuswertungMap& map) override;
    tagCY GetLeiEh() const { return leiEh_.Cy(); }
    tagCY GetLeiGuessMtl() const { return leiGuessMtl_.Cy(); }
    Currency GetEhSatz() const { return ehSatz_; }

private:
    Currency leiEh_, leiGuessMtl_, ehSatz_;
    std::string leiDim_;
};

// The method object of AnlAbschrArt (0 linear, 1 declining balance, 2
// performance-based); null for any other method.
std::unique_ptr<CLinear> MakeMethod(LONG abschrArt);

// k of the switch rule: useful life + 1 for a zero percentage, else 100 /
// percentage rounded up to a whole number.
int SwitchK(Currency satz, int dauer);

}  // namespace ktfibu3

// The depreciation year (the first counted 1) in which linear depreciation
// begins for an asset acquired in periods 1 to 6 of its fiscal year.
int WechselJahr(Currency satz, int dauer);
