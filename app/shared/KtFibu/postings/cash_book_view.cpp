// The cash-book view: the postings on a cash account that the cash book has
// not taken over yet.
#include <algorithm>
#include <string>
#include <vector>

#include "KtFibu/module_instance.h"
#include "KtFibu/postings/posting_cursors.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "db/errors.h"
#include "ids/KtFibu.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
using namespace ktfibu;
using ktfibu::detail::MoneyOf;
using ktfibu::detail::ValueOf;

namespace {

// The header or counter account of a posting with several counter accounts.
constexpr char kSplitMark[] = "S DIV";

bool IsSplit(const CashBookPosting& p) { return p.konto == kSplitMark || p.gegenKonto == kSplitMark; }

}  // namespace

struct KabuBuchungCursor {
    HWND mainWindow;
    std::string kasseKonto;
    qvx::RecordPtr rows;  // the view's rows on a posting-header record
    int error = 0;        // 1: a database failure while stepping

    int deliver(BOOL found, CashBookPosting* out)
    {
        if (!found) {
            const int db = dbError(mainWindow);
            if (!error && db != DBERR_NONE && db != DBERR_NOTFOUND && db != DBERR_NOCURRENT) error = 1;
            return 0;
        }
        if (out) *out = read();
        return 1;
    }

    CashBookPosting read() const
    {
        const tagWUXRECORD* h = rows.get();
        CashBookPosting p;
        static_cast<PostingHeaderRead&>(p) = ReadPostingHeader(h);
        p.buchungsNr = ValueOf<DWORD>(h, f::BuchBuchungsNr);
        p.skontoSumme = MoneyOf(h, f::BuchSkontoSumme);
        p.periode = ValueOf<PERIODE>(h, f::BuchPeriode);
        p.svBuchung = qvx::LongField(h, f::BuchSvBuchung) != 0;
        p.belegWaehrung = qvx::LongField(h, f::BuchBelegWaehrung);
        p.waehrung = qvx::LongField(h, f::BuchWaehrung);
        p.belegBrutto = MoneyOf(h, f::BuchBelegBrutto);
        if (IsSplit(p)) readCashLine(&p);
        return p;
    }

    // A split posting shows its first line on or against the cash account
    // (the header values stay when there is none).
    void readCashLine(CashBookPosting* p) const
    {
        qvx::RecordPtr line(CreateRecord(mainWindow, Instance(), "$bBuchSub"));
        const std::vector<qvx::SqlValue> params{p->buchungsNr, kasseKonto, kasseKonto};
        if (!line || !dbOpenQuerySQL(line.get(), ktutils::kOpenRead, sql::kBuchungZeilenAufKonto, params) ||
            !dbStepFirst(line.get()))
            return;
        const tagWUXRECORD* l = line.get();
        p->soll = MoneyOf(l, f::BSubSollBetrag);
        p->haben = MoneyOf(l, f::BSubHabenBetrag);
        p->konto = qvx::TextField(l, f::BSubKonto);
        p->gegenKonto = qvx::TextField(l, f::BSubGegenKonto);
        p->stSumme = MoneyOf(l, f::BSubStBetrag);
    }
};

int KabuBuchungOpen(HWND mainWindow, const char* kasseKonto, HKABUBUCHUNG* handle)
{
    if (!handle) return 0;
    *handle = nullptr;
    if (!kasseKonto) return 0;
    qvx::RecordPtr rows(CreateRecord(mainWindow, Instance(), "$bBuchung"));
    const std::string kasse = kasseKonto;
    const std::vector<qvx::SqlValue> params{kasse, kasse, kSplitMark, kSplitMark, kasse, kasse, kasse};
    if (!rows || !dbOpenQuerySQL(rows.get(), ktutils::kOpenRead, sql::kKabuBuchungen, params)) return 0;
    *handle = new KabuBuchungCursor{mainWindow, kasse, std::move(rows)};
    return 1;
}

int KabuBuchungClose(HKABUBUCHUNG handle)
{
    if (!handle) return 0;
    delete handle;
    return 1;
}

int KabuBuchungCount(HKABUBUCHUNG handle, LONG* count)
{
    if (!handle || !count) return 0;
    // The view holds only postings not taken over: its rows are the count.
    *count = std::max(0L, dbGetRecordCount(handle->rows.get()));
    return 1;
}

int KabuBuchungReadFirst(HKABUBUCHUNG handle, CashBookPosting* posting)
{
    if (!handle) return 0;
    dbError(handle->mainWindow);
    return handle->deliver(dbStepFirst(handle->rows.get()), posting);
}

int KabuBuchungReadNext(HKABUBUCHUNG handle, CashBookPosting* posting)
{
    if (!handle) return 0;
    dbError(handle->mainWindow);
    return handle->deliver(dbStepNext(handle->rows.get()), posting);
}
