#include "AuftragLib/document_posting.h"

#include <string>
#include <utility>

#include "AuftragLib/document_fields.h"
#include "AuftragLib/module_instance.h"
#include "AuftragLib/order_completion.h"
#include "AuftragLib/revenue_account.h"
#include "AuftragLib/sales_statistics.h"
#include "KtAbf/order_constants.h"
#include "KtAbf2/document_records.h"
#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "wux/record_ptr.h"

namespace auftraglib::ledger_posting {
namespace {

using namespace docfields;
namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;

// The posting handle looks open items up before it books them, and writes
// the tax lines of the revenue lines itself.
constexpr DWORD kEngineOptions = ktfibu::kBuchAutoSteuer | ktfibu::kBuchOpSuchen;
// The posting source of order processing, in headers and lines.
constexpr DWORD kSource = 5;
// Open-item kinds: the document's item, the offsetting of a down payment.
constexpr int kOpInvoice = 3;
constexpr int kOpDownPayment = 9;
// Posting documents is the order-processing right 2 (final print).
constexpr int kOrderModule = 2;
constexpr DWORD kRightPost = 2;
constexpr UINT kErrorStyle = MB_OK | MB_ICONERROR;
constexpr char kSeveralAccounts[] = "*";

struct WaitCursor {
    WaitCursor() { MouseWait(); }
    ~WaitCursor() { MouseNormal(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

Currency Money(const tagWUXRECORD* r, WORD id) { return qvx::MoneyField(r, id); }

// The fields of a journal row; the daily turnover list has no type and no
// print mark (0).
struct JournalFields {
    WORD id, type, visType, erfNr, datum, kundenNr, kurzbez, abwRgEmpf, rgEmpfName, netto, indexSteuer, steuerSatz,
        summeSteuer, printed, currency;
};
constexpr JournalFields kInvoiceJournal{k::RADocId,          k::RADocType,        k::RADocVisType,
                                        k::RADocErfNr,       k::RADocDatum,       k::RADocKundenNr,
                                        k::RADocKundeKurzbez, k::RADocAbwRgEmpf,  k::RADocRgEmpfName,
                                        k::RADocSummeNetto,  k::RADocIndexSteuer, k::RADocSteuerSatz,
                                        k::RADocSummeSteuer, k::RADocOptGedruckt, k::RADocBelegWaehrungIdx};
constexpr JournalFields kDailyTurnover{k::TUDocId,          0,                   k::TUDocVisType,
                                       k::TUDocErfNr,       k::TUDocDatum,       k::TUDocKundenNr,
                                       k::TUDocKundeKurzbez, k::TUDocAbwRgEmpf,  k::TUDocRgEmpfName,
                                       k::TUDocSummeNetto,  k::TUDocIndexSteuer, k::TUDocSteuerSatz,
                                       k::TUDocSummeSteuer, 0,                   k::TUDocBelegWaehrungIdx};

// One run of BuchDoc: the document's data and the revenue group being
// summed.
class DocumentPosting {
public:
    explicit DocumentPosting(BuchDocContext& c) : c_(c), doc_(c.document)
    {
        date_ = DateField(doc_, k::ABFDocDatum);
        currency_ = int(Long(doc_, k::ABFDocWaehrungIdx));
        customer_ = Str(doc_, k::ABFDocAbwRgEmpf);
        if (customer_.empty()) customer_ = Str(doc_, k::ABFDocKundenNr);
        entry_ = Str(doc_, k::ABFDocErfNr);
        id_ = Long(doc_, k::ABFDocId);
        type_ = Long(doc_, k::ABFDocType);
        storno_ = (type_ & flag::kStorno) != 0;
        total_ = Money(doc_, k::ABFDocBuchSumme);
        DateToPeriode(c.window, &date_, &period_);
    }

    bool run()
    {
        DWORD number = 0;
        if (c_.ledger) {
            bool deductions = false;
            if (!ledgerPosting(&number, &deductions)) return false;
            if (deductions && !postDeductions()) return false;
        } else if (!statisticsOnly()) {
            return false;
        }
        markDocument(number);
        return writeJournal(c_.invoiceJournal, kInvoiceJournal, t::sRABuchNichtAktualisiert) &&
               writeJournal(c_.dailyTurnover, kDailyTurnover, t::sTUBuchNichtAktualisiert);
    }

private:
    // The posting proper up to its end and the payments after it; with
    // *deductions the walk stopped at the deductions of a final invoice.
    bool ledgerPosting(DWORD* number, bool* deductions)
    {
        if (c_.firstPeriod > period_) period_ = c_.firstPeriod;
        if (c_.lastPeriod < period_) {
            DLLMsgBox(Instance(), kInfo, c_.window, t::sBuchungsjahrFehlt, int(PeriodeGetJahr(period_)));
            return false;
        }
        OpChoice choice;
        choice.number = DocumentOpenItemReference(doc_);
        std::string text;
        char taxSide = 'H';
        if (storno_) {
            const UINT id = (type_ & flag::kLieferschein) ? t::sTextStornorechnung : t::sTextGutschrift;
            text = qvx::LoadFormatted(Instance(), id, entry_.c_str(), Str(doc_, k::ABFDocRechnungNr).c_str());
            taxSide = 'S';
        } else {
            text = qvx::LoadFormatted(Instance(), t::sTextRechnungsausgang, entry_.c_str());
            if (!ChooseOpenItemNumber(c_, &choice)) return false;
        }
        if (!BuchungBeginW(c_.handle, currency_, period_, kOpInvoice, customer_.c_str(), entry_.c_str(), date_,
                           text.c_str(), 'U', taxSide, kSource, storno_ ? 1 : 0, 0, 0))
            return fail();
        if (!revenueLines(deductions) || !BookDocumentOpenItem(c_, choice) || !setLastSale()) return fail();
        if (!BuchungEnd(c_.handle, number) || !BookImmediatePayments(c_, *number, choice)) return fail();
        return true;
    }

    // The engine's error, when it has one, and failure.
    bool fail()
    {
        if (c_.handle->GetErrorCode() != ktfibu::kErrNone) BuchungGetError(c_.handle, nullptr);
        return false;
    }

    // Positions the record on the document's first position in posting
    // order (revenue group, tax key).
    bool firstPosition()
    {
        tagWUXRECORD* row = c_.positions;
        ClearRecord(row);
        qvx::SetLongField(row, k::ABFPosDocId, id_);
        return dbFindGreaterEq(row, k::ABFPosBuchKey) && Long(row, k::ABFPosDocId) == id_;
    }
    bool nextPosition()
    {
        return dbGetNext(c_.positions, k::ABFPosBuchKey) && Long(c_.positions, k::ABFPosDocId) == id_;
    }

    bool addStatistics()
    {
        return BuchPosStat(doc_, c_.positions, c_.articleStatistics, c_.documentStatistics, kStatAdd) != 0;
    }

    // The receivable line and one revenue line per revenue account and tax
    // key, with the statistics of every position on the way.
    bool revenueLines(bool* deductions)
    {
        tagWUXRECORD* row = c_.positions;
        for (bool on = firstPosition(); on; on = nextPosition()) {
            if (Long(row, k::ABFPosType) == pos::kBerechnet) {
                *deductions = true;
                break;
            }
            const Currency net = Money(row, k::ABFPosBuchNetto);
            const Currency tax = Money(row, k::ABFPosBuchSteuer);
            // A row without amount (text, heading, a free article) needs no
            // revenue account: its group and key may name none.
            if (net != Currency() || tax != Currency()) {
                if (!enterGroup(Long(row, k::ABFPosErlGrp), Long(row, k::ABFPosUStIdx))) return false;
                net_ += net;
                tax_ += tax;
            }
            if (!addStatistics()) return false;
        }
        if (receivableWritten_ && net_ == Currency() && tax_ == Currency()) return true;
        if (!receivableWritten_) {
            // One revenue account: the receivable names it as contra.
            if (!receivable(account_.c_str())) return false;
            receivableWritten_ = true;
        }
        return revenue();
    }

    // Starts summing a new revenue account and tax key when group and key
    // lead to another one, after writing the sums of the one before.
    bool enterGroup(LONG group, LONG key)
    {
        if (group == group_ && key == key_) return true;
        const LONG taxKey = key == -1 ? 0 : key;
        std::string account;
        if (!GetErloesKonto(c_.window, c_.handle, taxKey, group == -1 ? 0 : group, &account)) return false;
        if (account == account_ && taxKey == taxKey_) return true;
        if ((net_ != Currency() || tax_ != Currency()) && !writeGroup()) return false;
        group_ = group;
        key_ = key;
        taxKey_ = taxKey;
        account_ = account;
        net_ = tax_ = Currency();
        return true;
    }

    bool writeGroup()
    {
        if (!receivableWritten_) {
            if (!receivable(kSeveralAccounts)) return false;
            receivableWritten_ = true;
        }
        return revenue();
    }

    bool receivable(const char* contra)
    {
        const Currency none;
        return BuchungAddBuchZeile(c_.handle, customer_.c_str(), contra, storno_ ? none : total_,
                                   storno_ ? total_ : none, 0, none, kSource) != 0;
    }

    bool revenue()
    {
        const Currency none;
        return BuchungAddBuchZeile(c_.handle, account_.c_str(), customer_.c_str(), storno_ ? net_ : none,
                                   storno_ ? none : net_, int(taxKey_), tax_, kSource) != 0;
    }

    // The customer's date of last sale; a customer without account is no
    // failure.
    bool setLastSale()
    {
        tagWUXRECORD* accounts = c_.personAccounts;
        SetFieldValue(accounts, k::PersKtoNummer, Str(doc_, k::ABFDocKundenNr).c_str());
        if (!dbFind(accounts, k::PersKtoNummer)) return true;
        const tagKDATE last = DateField(accounts, k::PersKtoLetzterUmsatz);
        if (DateCmp(&date_, &last) <= 0) return true;
        SetFieldValue(accounts, k::PersKtoLetzterUmsatz, &date_);
        return dbUpdate(accounts, k::PersKtoNummer) != 0;
    }

    // The offsetting postings of the down payments a final invoice
    // deducts: every position from its first deduction on must be one.
    bool postDeductions()
    {
        tagWUXRECORD* row = c_.positions;
        const std::string reference = DocumentOpenItemReference(doc_);
        bool reached = false;
        for (bool on = firstPosition(); on; on = nextPosition()) {
            const bool deduction = Long(row, k::ABFPosType) == pos::kBerechnet;
            if (!reached && !deduction) continue;
            reached = true;
            if (!deduction) {
                DLLMsgBox(Instance(), kInfo, c_.window, t::sPositionstypUnerwartet);
                return false;
            }
            // Down-payment requests are numbered "C..."; a deducted earlier
            // invoice was posted with its own revenue.
            const std::string name = Str(row, k::ABFPosName1);
            if (name.empty() || name[0] != 'C') continue;
            const Currency net = storno_ ? -Money(row, k::ABFPosBuchNetto) : Money(row, k::ABFPosBuchNetto);
            const tagCY tax = (storno_ ? -Money(row, k::ABFPosBuchSteuer) : Money(row, k::ABFPosBuchSteuer)).Cy();
            const int key = int(Long(row, k::ABFPosUStIdx));
            std::string account;
            if (!BuchungGetStTab(c_.handle, 'U', key, date_, nullptr, nullptr, nullptr, nullptr, nullptr, &account) ||
                account.empty()) {
                DLLMsgBox(Instance(), kInfo, c_.window, t::sAkontoKontoFehlt, key);
                return false;
            }
            const std::string text =
                qvx::LoadFormatted(Instance(), t::sTextVerrechnung, name.c_str(), reference.c_str());
            DWORD number = 0;
            if (!BuchungWriteSingleSatz(c_.handle, &number, kSource, period_, entry_.c_str(), date_, text.c_str(),
                                        nullptr, account.c_str(), customer_.c_str(), net.Cy(), 'U', 'S', key, &tax,
                                        kOpDownPayment, reference.c_str(), nullptr, nullptr, 0, nullptr, nullptr,
                                        nullptr, 0, currency_))
                return fail();
            qvx::SetLongField(row, k::ABFPosAcontoBuchNr, LONG(number));
            if (!dbUpdate(row, k::ABFPosBuchKey)) return false;
        }
        return true;
    }

    // Without a ledger posting: the statistics of every position and the
    // date of last sale.
    bool statisticsOnly()
    {
        for (bool on = firstPosition(); on; on = nextPosition())
            if (!addStatistics()) return false;
        return setLastSale();
    }

    void markDocument(DWORD number)
    {
        const BOOL posted = c_.ledger ? TRUE : FALSE;
        SetFieldValue(doc_, k::ABFDocOptGebucht, &posted);
        qvx::SetLongField(doc_, k::ABFDocBuchungsNr, c_.ledger ? LONG(number) : -1);
        SetFieldValue(doc_, k::ABFDocBuchPeriode, &period_);
        if (type_ & flag::kAuftrag) {
            const BOOL done = TRUE;
            SetFieldValue(doc_, k::ABFDocOptFertig, &done);
            SetFieldValue(doc_, k::ABFDocFertigDatum, &date_);
        }
    }

    // The document's row of the invoice-out journal or the daily turnover
    // list, updated when it exists, else stored.
    bool writeJournal(tagWUXRECORD* row, const JournalFields& f, UINT failure)
    {
        ClearRecord(row);
        qvx::SetLongField(row, f.id, id_);
        const bool found = dbFind(row, f.id) != 0;
        if (found && f.printed && !Flag(row, f.printed) &&
            (Str(row, f.erfNr) != entry_ || Str(row, f.kundenNr) != Str(doc_, k::ABFDocKundenNr))) {
            DLLMsgBox(Instance(), kInfo, c_.window, t::sRABuchInkonsistent);
            return false;
        }
        if (!found) ClearRecord(row);
        fillJournal(row, f);
        if (found ? dbUpdate(row, f.id) : dbStore(row, f.id)) return true;
        DLLErrBox(Instance(), __LINE__, __FILE__, "AuftragLib", kErrorStyle, c_.window, failure);
        return false;
    }

    void fillJournal(tagWUXRECORD* row, const JournalFields& f)
    {
        qvx::SetLongField(row, f.id, id_);
        if (f.type) qvx::SetLongField(row, f.type, type_);
        qvx::SetLongField(row, f.visType, storno_ ? Long(doc_, k::ABFDocVisType) : kind::kRechnung);
        const std::pair<WORD, WORD> same[] = {{f.erfNr, k::ABFDocErfNr},
                                              {f.datum, k::ABFDocDatum},
                                              {f.kundenNr, k::ABFDocKundenNr},
                                              {f.kurzbez, k::ABFDocKundeKurzbez},
                                              {f.abwRgEmpf, k::ABFDocAbwRgEmpf},
                                              {f.rgEmpfName, k::ABFDocRgEmpfName},
                                              {f.currency, k::ABFDocWaehrungIdx}};
        for (const auto& [target, source] : same) CopyField(row, target, doc_, source);
        for (int i = 0; i < ktabf2::kDocTaxBuckets; ++i) {
            LONG key = 0;
            GetVectorFieldValue(doc_, k::ABFDocIndexSteuer, i, &key);
            SetVectorFieldValue(row, f.indexSteuer, i, &key);
            const std::pair<WORD, WORD> amounts[] = {{f.netto, k::ABFDocSummeNetto},
                                                     {f.steuerSatz, k::ABFDocSteuerSatz},
                                                     {f.summeSteuer, k::ABFDocSummeSteuer}};
            for (const auto& [target, source] : amounts) {
                tagCY value{};
                GetVectorFieldValue(doc_, source, i, &value);
                SetVectorFieldValue(row, target, i, &value);
            }
        }
        if (f.printed) {
            const BOOL no = FALSE;
            SetFieldValue(row, f.printed, &no);
        }
    }

    BuchDocContext& c_;
    tagWUXRECORD* doc_;
    tagKDATE date_{};
    int currency_ = 0;
    std::string customer_, entry_;
    LONG id_ = 0, type_ = 0;
    bool storno_ = false;
    Currency total_;
    PERIODE period_ = 0;
    // The revenue group being summed: group and key as the positions carry
    // them, the tax key and account they lead to, and the sums.
    LONG group_ = -1, key_ = -1, taxKey_ = -1;
    std::string account_;
    Currency net_, tax_;
    bool receivableWritten_ = false;
};

// The tables a posting writes or reads, opened in this order.
struct PostingTables {
    qvx::RecordPtr positions, articleStatistics, documentStatistics, personAccounts, keyDescriptions, positionStatistics,
        quantities, invoiceJournal, dailyTurnover, installments;

    bool open(HWND window)
    {
        const std::pair<qvx::RecordPtr*, std::pair<const char*, int>> tables[] = {
            {&positions, {"*ABFPos", kOpenReadWrite}},
            {&articleStatistics, {"*ArtStat", kOpenReadWrite}},
            {&documentStatistics, {"*AbfStat", kOpenReadWrite}},
            {&personAccounts, {"*sPersKto", kOpenReadWrite}},
            {&keyDescriptions, {"*sSchlbez", kOpenRead}},
            {&positionStatistics, {"*ABFPStat", kOpenRead}},
            {&quantities, {"*ArtMenge", kOpenReadWrite}},
            {&invoiceJournal, {"*RABuch", kOpenReadWrite}},
            {&dailyTurnover, {"*TUBuch", kOpenReadWrite}},
        };
        for (const auto& [record, table] : tables) {
            record->reset(dbCreateOpenRecord(window, nullptr, table.first, table.second));
            if (!*record) return false;
        }
        // Instalment plans are optional: without the table no document has
        // one.
        installments.reset(dbCreateOpenRecord(window, nullptr, "*ABFTZ", kOpenRead));
        return true;
    }
};

// Posts and stores the document of the context, and closes its order when
// the invoice completes it; the finished mark goes into the record. 1 or 0.
LONG PostAndStore(BuchDocContext& c, const PostingTables& tables)
{
    tagWUXRECORD* doc = c.document;
    if (!BuchDoc(&c) || ktabf2::UpdateDocument(c.window, doc) != ktabf2::DocWrite::kOk) return 0;
    LONG result = 1;
    const LONG type = Long(doc, k::ABFDocType);
    if (FieldValueIsNull(doc, k::ABFDocFertigDatum) && (type & flag::kRechnung) &&
        !(type & (flag::kAuftrag | flag::kStorno)) && Flag(doc, k::ABFDocOptFertig))
        result = SetAuftragReady(doc, tables.positionStatistics.get(), tables.quantities.get(), TRUE, TRUE);
    const BOOL done = TRUE;
    SetFieldValue(doc, k::ABFDocOptFertig, &done);
    tagKDATE today{};
    GetCurDate(&today);
    SetFieldValue(doc, k::ABFDocFertigDatum, &today);
    return result;
}

// BuchSingleDoc for a document record.
LONG PostSingle(HWND window, tagWUXRECORD* document, tagWUXRECORD* collection)
{
    if (!HasModuleRight(window, kOrderModule, kRightPost)) {
        DLLMsgBox(Instance(), kInfo, window, t::sKeinBuchungsrecht);
        return 0;
    }
    LONG linked = 0;
    if (!KtCheckABFErloesKonto(window, &linked) || linked == 0) return 0;
    PostingTables tables;
    if (!tables.open(window)) return 0;
    // The document as stored; the caller's record gets it back posted.
    qvx::RecordPtr stored = ktabf2::OpenDocuments(window, kOpenReadWrite);
    if (!stored || !ktabf2::FindDocument(stored.get(), Long(document, k::ABFDocId))) return 0;

    BuchDocContext c;
    c.window = window;
    c.document = stored.get();
    c.positions = tables.positions.get();
    c.articleStatistics = tables.articleStatistics.get();
    c.documentStatistics = tables.documentStatistics.get();
    c.personAccounts = tables.personAccounts.get();
    c.keyDescriptions = tables.keyDescriptions.get();
    c.invoiceJournal = tables.invoiceJournal.get();
    c.dailyTurnover = tables.dailyTurnover.get();
    c.installments = tables.installments.get();
    c.collection = collection;
    if (linked == 1) {
        FibuGetFirstLastBuchPeriode(window, &c.firstPeriod, &c.lastPeriod);
        c.ledger = qvx::MoneyField(stored.get(), k::ABFDocBuchSumme) != Currency() ? 1 : 0;
    }
    LONG result = 0;
    if (c.ledger) {
        if (!BuchungOpen(window, kEngineOptions, &c.handle)) {
            DLLMsgBox(Instance(), kInfo, window, t::sBuchungNichtErzeugt);
            return 0;
        }
        result = PostAndStore(c, tables);
        if (!BuchungClose(c.handle, result)) result = 0;
    } else {
        // Without a ledger posting the run still commits or rolls back whole.
        if (!dbBeginTrans(window)) return 0;
        result = PostAndStore(c, tables);
        if (!result)
            dbAbortTrans(window);
        else if (!dbEndTrans(window))
            result = 0;
    }
    if (result && !CopyRecord(document, stored.get())) CopyRecordFields(document, stored.get());
    return result;
}

}  // namespace
}  // namespace auftraglib::ledger_posting

LONG BuchDoc(BuchDocContext* context)
{
    if (!context || !context->document || !context->positions || !context->articleStatistics ||
        !context->documentStatistics || !context->personAccounts || !context->invoiceJournal ||
        !context->dailyTurnover || (context->ledger && !context->handle))
        return 0;
    return auftraglib::ledger_posting::DocumentPosting(*context).run() ? 1 : 0;
}

LONG BuchSingleDoc(HWND window, tagWUXRECORD* document, tagWUXRECORD* collection)
{
    if (!document) return 0;
    const auftraglib::ledger_posting::WaitCursor wait;
    return auftraglib::ledger_posting::PostSingle(window, document, collection);
}
