// Making the final invoices of a project: the documents of the project are
// read in the order of invoice recipient and date, every run of one
// customer and recipient gives one final invoice made in a transaction of
// its own. See final_invoice.h for what is billed and deducted.
#include "AuftragLib/final_invoice.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "AuftragLib/document_fields.h"
#include "AuftragLib/document_print_modes.h"
#include "AuftragLib/down_payments.h"
#include "AuftragLib/module_instance.h"
#include "KtAbf2/doc_calc.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/position_pricing.h"
#include "KtAbf2/statistics.h"
#include "KtFibu/open_items/dunning_rules.h"
#include "db/db.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftraglib {
namespace final_invoice {
namespace {

using namespace docfields;
namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;

// Invoice with quantities, made by the program: no order number, so it is
// never taken as a source of a later final invoice.
constexpr LONG kFinalInvoiceFlags = flag::kRechnung | flag::kMitMengen | flag::kExtern;
// The revenue group of the deduction rows: they sort after every revenue
// row, where the posting expects them.
constexpr LONG kDeductionGroup = 1000;
constexpr std::size_t kDeductionTextLength = 21;

Currency Money(const tagWUXRECORD* r, WORD id) { return qvx::MoneyField(r, id); }
// A yes/no field; "no" is the empty field, as Flag reads it.
void SetFlag(tagWUXRECORD* r, WORD id, bool on)
{
    const BOOL yes = TRUE;
    if (on)
        SetFieldValue(r, id, &yes);
    else
        ClearField(r, id);
}
bool SameKey(const std::string& a, const std::string& b) { return qvx::compareNoCase(a, b) == 0; }

// A document whose positions are billed: an order, delivery note or invoice
// that does not reverse, and, when made by the program, belongs to an
// order.
bool IsSource(const tagWUXRECORD* d)
{
    const LONG flags = Long(d, k::ABFDocType);
    if (!(flags & (flag::kAuftrag | flag::kRechnung | flag::kLieferschein)) || (flags & flag::kStorno)) return false;
    return !(flags & flag::kExtern) || !Str(d, k::ABFDocAuftragNr).empty();
}

// A posted down-payment request not yet deducted by a final invoice.
bool IsOpenDownPayment(const tagWUXRECORD* d)
{
    return Long(d, k::ABFDocVisType) == kind::kAkontoforderung && Long(d, k::ABFDocBuchungsNr) != 0 &&
           !Flag(d, k::ABFDocSchRgErf);
}

// The quantity of an order line still to bill: an order bills the ordered
// or the delivered quantity, every other document the delivered one, each
// less what was invoiced (the final invoice's own rows included, as they
// enter the statistics while it is made).
Currency QuantityToBill(LONG flags, const tagWUXRECORD* stat, RestQuantities rest)
{
    const bool order = (flags & flag::kAuftrag) && !(flags & flag::kRechnung);
    const WORD base = order && rest == RestQuantities::kOrdered ? WORD(k::ABFPSBestellt) : WORD(k::ABFPSGeliefert);
    return Money(stat, base) - Money(stat, k::ABFPSBerechnet);
}

// The reference line of a source document: its number and date.
std::string ReferenceText(const tagWUXRECORD* d)
{
    const tagKDATE date = DateField(d, k::ABFDocDatum);
    return qvx::LoadFormatted(Instance(), t::sSchlRgKopfText, Str(d, k::ABFDocErfNr).c_str(), int(date.day),
                              int(date.month), int(date.year));
}

// The delivery address of a source document as lines, when it differs from
// its invoice address; else "".
std::string DeliveryAddress(const tagWUXRECORD* d)
{
    const std::pair<WORD, WORD> fields[] = {{k::ABFDocLiefName1, k::ABFDocName1},
                                            {k::ABFDocLiefName2, k::ABFDocName2},
                                            {k::ABFDocLiefStrasse, k::ABFDocStrasse},
                                            {k::ABFDocLiefLandPlz, k::ABFDocLandPlz},
                                            {k::ABFDocLiefOrt, k::ABFDocOrt}};
    const bool differs = std::any_of(std::begin(fields), std::end(fields), [&](const auto& f) {
        const std::string delivery = Str(d, f.first);
        return !delivery.empty() && delivery != Str(d, f.second);
    });
    if (!differs) return "";
    std::string name1 = Str(d, k::ABFDocLiefName1);
    if (name1.empty()) name1 = Str(d, k::ABFDocName1);
    return Text(t::sSchlRgLieferadresse) + "\r\n" + name1 + "\r\n" + Str(d, k::ABFDocLiefName2) + "\r\n" +
           Str(d, k::ABFDocLiefStrasse) + "\r\n" + Str(d, k::ABFDocLiefLandPlz) + " " + Str(d, k::ABFDocLiefOrt);
}

// The progress window of the run; every text shown polls its cancel.
class RunProgress {
public:
    explicit RunProgress(HWND window) : comp_(DlgCompOpen(window, 0, Text(t::sSchlRgTitel).c_str(), 0, 0)) {}
    ~RunProgress()
    {
        if (comp_) DlgCompClose(comp_);
    }
    RunProgress(const RunProgress&) = delete;
    RunProgress& operator=(const RunProgress&) = delete;
    bool open() const { return comp_ != nullptr; }
    // false when the user cancelled.
    template <typename... Values>
    bool show(UINT id, Values... values)
    {
        if (!DlgCompUpdateText(comp_, qvx::LoadFormatted(Instance(), id, values...).c_str())) cancelled_ = true;
        return !cancelled_;
    }
    bool cancelled() const { return cancelled_; }

private:
    HDLGCOMP comp_;
    bool cancelled_ = false;
};

// One run over the documents of a project.
class Run {
public:
    Run(HWND window, const FinalInvoiceRequest& request) : w_(window), request_(request), progress_(window) {}
    ~Run() { discard(); }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    FinalInvoiceOutcome run()
    {
        if (!openTables()) {
            ++out_.errors;
            out_.aborted = true;
            return out_;
        }
        std::vector<LONG> ids;
        if (!projectDocuments(&ids)) {
            ++out_.errors;
            out_.aborted = true;
            return out_;
        }
        bool stopped = false;
        bool haveCurrency = false;
        LONG currency = 0;
        bool haveGroup = false;
        for (LONG id : ids) {
            if (!ktabf2::FindDocument(source_.get(), id)) continue;
            const LONG docCurrency = Long(source_.get(), k::ABFDocWaehrungIdx);
            if (haveCurrency && docCurrency != currency) {
                ++out_.errors;
                out_.otherCurrency = true;
                out_.otherCurrencyDocument = Str(source_.get(), k::ABFDocErfNr);
                break;
            }
            haveCurrency = true;
            currency = docCurrency;
            const std::string customer = Str(source_.get(), k::ABFDocKundenNr);
            const std::string recipient = Str(source_.get(), k::ABFDocAbwRgEmpf);
            if (!haveGroup || !SameKey(customer, customer_) || !SameKey(recipient, recipient_)) {
                complete();
                haveGroup = true;
                customer_ = customer;
                recipient_ = recipient;
                runningNumber_ = 1;
                if (!progress_.show(t::sSchlRgSuche, request_.project.c_str(), customer_.c_str())) {
                    stopped = true;
                    break;
                }
            }
            if (!IsSource(source_.get())) continue;
            if ((!inProgress_ && !begin()) || !addDocument()) {
                stopped = true;
                break;
            }
        }
        if (stopped) {
            ++out_.errors;
            out_.aborted = true;
            discard();
        } else {
            complete();
        }
        return out_;
    }

private:
    bool openTables()
    {
        const std::pair<qvx::RecordPtr*, std::pair<const char*, int>> tables[] = {
            {&statistics_, {"*ABFPStat", kOpenReadWrite}}, {&articleStatistics_, {"*ArtStat", kOpenReadWrite}},
            {&quantities_, {"*ArtMenge", kOpenReadWrite}}, {&persons_, {"*sPersKto", kOpenReadWrite}},
            {&projects_, {"*ABFProj", kOpenReadWrite}},
        };
        for (const auto& [record, table] : tables) {
            record->reset(dbCreateOpenRecord(w_, nullptr, table.first, table.second));
            if (!*record) return false;
        }
        source_ = ktabf2::OpenDocuments(w_, kOpenRead);
        invoice_ = ktabf2::OpenDocuments(w_, kOpenReadWrite);
        other_ = ktabf2::OpenDocuments(w_, kOpenReadWrite);
        sourceRow_ = ktabf2::OpenPositions(w_, kOpenRead);
        row_ = ktabf2::OpenPositions(w_, kOpenReadWrite);
        return progress_.open() && source_ && invoice_ && other_ && sourceRow_ && row_;
    }

    // The ids of the project's documents in the order of invoice recipient
    // and date.
    bool projectDocuments(std::vector<LONG>* ids)
    {
        tagWUXRECORD* d = source_.get();
        ClearRecord(d);
        SetFieldValue(d, k::ABFDocProjektNr, request_.project.c_str());
        for (BOOL on = dbFindGreaterEq(d, k::ABFDocProjektAbwRgEmpfKey);
             on && Str(d, k::ABFDocProjektNr) == request_.project; on = dbGetNext(d, k::ABFDocProjektAbwRgEmpfKey))
            ids->push_back(Long(d, k::ABFDocId));
        return !ids->empty() || dbError(w_) == 0;
    }

    // ------------------------------------------------------- begin

    // A new final invoice from the source document: its header with the
    // invoice recipient's address, stored at once for its id, inside the
    // transaction that makes it.
    bool begin()
    {
        tagWUXRECORD* doc = invoice_.get();
        CopyRecord(doc, source_.get());
        const std::string recipient = InvoiceAccount(source_.get());
        SetFieldValue(persons_.get(), k::PersKtoNummer, recipient.c_str());
        if (dbFind(persons_.get(), k::PersKtoNummer)) {
            const std::pair<WORD, WORD> address[] = {{k::ABFDocName1, k::PersKtoName1},
                                                     {k::ABFDocName2, k::PersKtoName2},
                                                     {k::ABFDocStrasse, k::PersKtoStrasse},
                                                     {k::ABFDocLandPlz, k::PersKtoLandPlz},
                                                     {k::ABFDocLaenderCode, k::PersKtoLaendercode},
                                                     {k::ABFDocOrt, k::PersKtoOrt}};
            for (auto [to, from] : address) CopyField(doc, to, persons_.get(), from);
        }
        SetFieldValue(doc, k::ABFDocDatum, &request_.date);
        SetFieldValue(doc, k::ABFDocAenderDatum, &request_.date);
        qvx::SetLongField(doc, k::ABFDocType, kFinalInvoiceFlags);
        qvx::SetLongField(doc, k::ABFDocVisType, kind::kSchlussrechnung);
        SetFieldValue(doc, k::ABFDocErfNr, ktabf2::kErfNrNeu);
        SetFieldValue(doc, k::ABFDocAuftragNr, "");
        // The source's sums and the marks of what was done with it are not
        // the new document's.
        for (WORD id : {k::ABFDocRabatt, k::ABFDocSumme, k::ABFDocSummeVorgabe, k::ABFDocNetto, k::ABFDocSteuer,
                        k::ABFDocRoherloes, k::ABFDocDeckBeitrag, k::ABFDocBuchSumme})
            qvx::SetMoneyField(doc, id, Currency());
        ktabf2::WriteTaxBuckets(doc, ktabf2::DocTaxBuckets());
        for (WORD id :
             {k::ABFDocOptGedruckt, k::ABFDocOptRAGedruckt, k::ABFDocOptGebucht, k::ABFDocOptFertig, k::ABFDocSchRgErf})
            SetFlag(doc, id, false);
        for (WORD id : {k::ABFDocFertigDatum, k::ABFDocOPRefNr}) ClearField(doc, id);
        for (WORD id : {k::ABFDocBuchungsNr, k::ABFDocBuchPeriode, k::ABFDocBuchNrBar, k::ABFDocBuchNrScheck,
                        k::ABFDocPosCount, k::ABFDocAuftragId})
            qvx::SetLongField(doc, id, 0);
        counter_ = 0;
        gathered_.clear();
        deducted_.clear();
        if (!dbBeginTrans(w_)) return failBegin();
        inProgress_ = true;
        // A document without order becomes its own order.
        if (!ktabf2::StoreNewDocument(w_, doc)) return failBegin();
        calc_ = DocCalc_New(w_, doc);
        if (!calc_ || !progress_.show(t::sSchlRgErstelle, customer_.c_str())) return failBegin();
        return true;
    }

    bool failBegin()
    {
        discard();
        return false;
    }

    // Rolls back the final invoice in progress.
    void discard()
    {
        if (calc_) DocCalc_Delete(calc_);
        calc_ = nullptr;
        if (inProgress_) dbAbortTrans(w_);
        inProgress_ = false;
    }

    // ------------------------------------------------------- add

    // The positions of the source document still to bill, after a heading
    // that names it.
    bool addDocument()
    {
        tagWUXRECORD* src = source_.get();
        const std::string number = Str(src, k::ABFDocErfNr);
        std::string error;
        if (!progress_.show(t::sSchlRgPruefe, customer_.c_str(), number.c_str())) return failAdd(error);
        const LONG id = Long(src, k::ABFDocId);
        if (std::find(gathered_.begin(), gathered_.end(), id) == gathered_.end()) gathered_.push_back(id);
        const LONG flags = Long(src, k::ABFDocType);
        bool headed = false, afterQuantity = false, took = false;
        const bool walked = ktabf2::VisitPositionsSorted(sourceRow_.get(), id, [&](tagWUXRECORD* p) {
            const LONG type = Long(p, k::ABFPosType);
            if (loadStatistics(p)) {
                const Currency q = QuantityToBill(flags, statistics_.get(), request_.rest);
                if (q <= Currency()) return true;
                if (!headed) {
                    if (!progress_.show(t::sSchlRgPosition, customer_.c_str(), int(counter_ + 1)) || !addHeading()) {
                        error = Text(t::sSchlRgKopfFehler);
                        return false;
                    }
                    headed = true;
                }
                if (!addQuantityRow(p, q, &error)) return false;
                afterQuantity = took = true;
                return true;
            }
            if (type == pos::kZuschlag || (type == pos::kZwischensumme && afterQuantity)) {
                if (!addCopiedRow(p, type == pos::kZuschlag)) return false;
                took = true;
                afterQuantity = false;
            }
            return true;
        });
        if (!walked) return failAdd(error);
        if (took && Money(src, k::ABFDocRabattSatz) != Money(invoice_.get(), k::ABFDocRabattSatz)) {
            const std::string rate = Money(src, k::ABFDocRabattSatz).ToStr(1, 0);
            DLLMsgBox(Instance(), kInfo, w_, t::sSchlRgAbweichenderRabatt, number.c_str(), rate.c_str());
        }
        return true;
    }

    // Shows why adding failed, unless the user cancelled (the closing
    // message counts it): the error text of the step, else the database's
    // account of its failure; and rolls the final invoice back.
    bool failAdd(const std::string& error)
    {
        if (!progress_.cancelled()) {
            if (!error.empty())
                DLLMsgBox(Instance(), kInfo, w_, "%s", error.c_str());
            else
                DLLMsgBox(Instance(), kInfo, w_, t::sSchlRgDatenbankfehler, dbErrorMessage(w_).c_str());
        }
        discard();
        return false;
    }

    // The order statistics of the position's order line into statistics_.
    bool loadStatistics(const tagWUXRECORD* p)
    {
        tagWUXRECORD* s = statistics_.get();
        ClearRecord(s);
        qvx::SetLongField(s, k::ABFPSAuftragId, Long(p, k::ABFPosAuftragId));
        qvx::SetLongField(s, k::ABFPSPosId, Long(p, k::ABFPosAuftrPosId));
        return dbFind(s, k::ABFPSlfdNrKey) != 0;
    }

    LONG invoiceId() const { return Long(invoice_.get(), k::ABFDocId); }

    // The next position number of the final invoice into the row.
    void number(tagWUXRECORD* row)
    {
        ++counter_;
        qvx::SetLongField(row, k::ABFPosDocId, invoiceId());
        qvx::SetLongField(row, k::ABFPosId, counter_);
        qvx::SetLongField(row, k::ABFPosSortId, counter_);
    }
    void runningNumber(tagWUXRECORD* row) { SetFieldValue(row, k::ABFPosNr, std::to_string(runningNumber_++).c_str()); }

    // Pass 1 and store.
    bool feedAndStore(tagWUXRECORD* row)
    {
        return DocCalc_NextPosition(row, counter_, calc_) && ktabf2::StorePosition(row);
    }

    bool addHeading()
    {
        tagWUXRECORD* row = row_.get();
        ClearRecord(row);
        number(row);
        const std::string reference = ReferenceText(source_.get());
        const std::string address = DeliveryAddress(source_.get());
        qvx::SetLongField(row, k::ABFPosType, pos::kText);
        SetFieldValue(row, k::ABFPosArtNr, reference.c_str());
        const std::string longText = address.empty() ? reference : reference + "\r\n" + address;
        const char* memo = longText.c_str();
        SetFieldValue(row, k::ABFPosLangText, &memo);  // a memo takes a text pointer
        qvx::SetLongField(row, k::ABFPosAuftragId, Long(invoice_.get(), k::ABFDocAuftragId));
        qvx::SetLongField(row, k::ABFPosAuftrPosId, 0);
        return feedAndStore(row);
    }

    // An order line with the quantity still to bill, priced anew for it,
    // its quantity counted as invoiced on the order line.
    bool addQuantityRow(const tagWUXRECORD* p, const Currency& q, std::string* error)
    {
        tagWUXRECORD* row = row_.get();
        CopyRecord(row, p);
        // The row bills its whole quantity: the posting amounts and the
        // statistics of a final invoice count only what lies above the
        // row's invoiced quantity.
        qvx::SetMoneyField(row, k::ABFPosBerechnet, Currency());
        qvx::SetMoneyField(row, k::ABFPosMenge, q);
        SetFieldValue(row, k::ABFPosMengeStr, q.ToStr(int(Long(row, k::ABFPosNKS)), 0).c_str());
        number(row);
        runningNumber(row);
        const LONG type = Long(row, k::ABFPosType);
        if (type == pos::kNormal || type == pos::kAlternativ || type == pos::kManuell)
            ABFPosCalcEPreis(w_, source_.get(), row);
        if (!progress_.show(t::sSchlRgPosition, customer_.c_str(), int(counter_)) ||
            !DocCalc_NextPosition(row, counter_, calc_))
            return false;
        if (!ABFDocDoPosStat(invoice_.get(), row, statistics_.get(), articleStatistics_.get(), quantities_.get(),
                             nullptr, nullptr, Currency(), 1, error))
            return false;
        return ktabf2::StorePosition(row);
    }

    // A surcharge, or a subtotal closing the lines taken before it.
    bool addCopiedRow(const tagWUXRECORD* p, bool surcharge)
    {
        tagWUXRECORD* row = row_.get();
        CopyRecord(row, p);
        number(row);
        if (surcharge) runningNumber(row);
        ClearField(row, k::ABFPosDimText);
        return progress_.show(t::sSchlRgPosition, customer_.c_str(), int(counter_)) && feedAndStore(row);
    }

    // ------------------------------------------------------- complete

    // The deduction rows of the down payments of the group.
    bool addDeductions()
    {
        tagWUXRECORD* d = other_.get();
        std::vector<LONG> requests;
        ClearRecord(d);
        SetFieldValue(d, k::ABFDocProjektNr, request_.project.c_str());
        for (BOOL on = dbFindGreaterEq(d, k::ABFDocProjektAbwRgEmpfKey);
             on && Str(d, k::ABFDocProjektNr) == request_.project; on = dbGetNext(d, k::ABFDocProjektAbwRgEmpfKey)) {
            const std::string customer = Str(d, k::ABFDocKundenNr);
            const std::string recipient = Str(d, k::ABFDocAbwRgEmpf);
            if ((customer.empty() || SameKey(customer, customer_)) &&
                (recipient.empty() || SameKey(recipient, recipient_)) && IsOpenDownPayment(d))
                requests.push_back(Long(d, k::ABFDocId));
        }
        for (LONG id : requests) {
            if (!ktabf2::FindDocument(d, id) || !addDeduction(d)) return false;
            deducted_.push_back(id);
            if (std::find(gathered_.begin(), gathered_.end(), id) == gathered_.end()) gathered_.push_back(id);
        }
        return true;
    }

    bool addDeduction(const tagWUXRECORD* request)
    {
        tagWUXRECORD* row = row_.get();
        ClearRecord(row);
        number(row);
        const std::string number = Str(request, k::ABFDocErfNr);
        const std::string date = ktfibu::dunning::DateText(DateField(request, k::ABFDocDatum));
        const std::string text = qvx::LoadFormatted(Instance(), t::sSchlRgAbschlag, number.c_str(), date.c_str());
        const ktabf2::DocTaxBuckets buckets = ktabf2::ReadTaxBuckets(request);
        const Currency received = Money(request, k::ABFDocRoherloes);
        const Currency tax = DownPaymentTax(received, buckets.rates[0]);
        qvx::SetLongField(row, k::ABFPosType, pos::kBerechnet);
        qvx::SetLongField(row, k::ABFPosAuftragId, Long(request, k::ABFDocAuftragId));
        SetFieldValue(row, k::ABFPosArtNr, text.substr(0, kDeductionTextLength).c_str());
        SetFieldValue(row, k::ABFPosName1, number.c_str());
        qvx::SetLongField(row, k::ABFPosUStIdx, buckets.keys[0]);
        qvx::SetMoneyField(row, k::ABFPosUStSatz, buckets.rates[0]);
        qvx::SetMoneyField(row, k::ABFPosGPreis, received);
        qvx::SetMoneyField(row, k::ABFPosBuchSteuer, tax);
        qvx::SetMoneyField(row, k::ABFPosBuchNetto, received - tax);
        qvx::SetLongField(row, k::ABFPosErlGrp, kDeductionGroup);
        return feedAndStore(row);
    }

    // Feeds positions 1..n to the next pass, storing each; deduction rows
    // stay out of pass 3 (they are deducted after the finish).
    bool pass(bool third)
    {
        if (!DocCalc_NextPass(calc_)) return false;
        tagWUXRECORD* row = row_.get();
        return ktabf2::VisitPositions(row, invoiceId(), counter_, [&](tagWUXRECORD* p) {
            if (third && Long(p, k::ABFPosType) == pos::kBerechnet) return true;
            return DocCalc_NextPosition(p, Long(p, k::ABFPosId), calc_) && ktabf2::UpdatePosition(p);
        });
    }

    // The deductions after the first finish, then the finish again.
    bool deduct()
    {
        tagWUXRECORD* doc = invoice_.get();
        DocCalc_Finish(doc, calc_);
        if (deducted_.empty()) return true;
        qvx::RecordPtr deducted = ktabf2::OpenDocuments(w_, kOpenRead);
        if (!deducted) return false;
        const bool ok = ktabf2::VisitPositions(row_.get(), invoiceId(), counter_, [&](tagWUXRECORD* p) {
            if (Long(p, k::ABFPosType) != pos::kBerechnet) return true;
            return ktabf2::FindDocumentByErfNr(deducted.get(), Str(p, k::ABFPosName1)) &&
                   DocCalc_NextRechnung(p, deducted.get(), calc_) && ktabf2::UpdatePosition(p);
        });
        if (ok) DocCalc_Finish(doc, calc_);
        return ok;
    }

    // Posting amounts from the last position down, then the rounding rests.
    bool postingAmounts()
    {
        tagWUXRECORD* row = row_.get();
        for (LONG id = counter_; id >= 1; --id) {
            if (!ktabf2::FindPosition(row, invoiceId(), id) || !DocCalc_SetBuchBetrag(row, id, calc_) ||
                !ktabf2::UpdatePosition(row))
                return false;
        }
        LONG id = 0;
        tagCY net{}, tax{};
        while (DocCalc_RundungsRest(&id, &net, &tax, calc_)) {
            if (!ktabf2::FindPosition(row, invoiceId(), id)) return false;
            qvx::SetMoneyField(row, k::ABFPosRoherloes, Money(row, k::ABFPosRoherloes) + Currency(net));
            qvx::SetMoneyField(row, k::ABFPosBuchNetto, Money(row, k::ABFPosBuchNetto) + Currency(net));
            qvx::SetMoneyField(row, k::ABFPosBuchSteuer, Money(row, k::ABFPosBuchSteuer) + Currency(tax));
            if (!ktabf2::UpdatePosition(row)) return false;
        }
        return true;
    }

    // The deducted requests are marked taken, so no later final invoice
    // deducts them again.
    bool markDeducted()
    {
        tagWUXRECORD* d = other_.get();
        for (LONG id : deducted_) {
            if (!ktabf2::FindDocument(d, id)) return false;
            SetFlag(d, k::ABFDocSchRgErf, true);
            if (ktabf2::UpdateDocument(w_, d) != ktabf2::DocWrite::kOk) return false;
        }
        return true;
    }

    // Deductions, the passes, the statistics and the stored header; then
    // commits, and with printing numbers, prints and marks the sources done.
    void complete()
    {
        if (!inProgress_) return;
        if (counter_ == 0) {
            discard();
            return;
        }
        tagWUXRECORD* doc = invoice_.get();
        if (!addDeductions()) return discard();
        qvx::SetLongField(doc, k::ABFDocPosCount, counter_);
        if (!pass(false) || !pass(true) || !deduct()) return discard();
        std::string error;
        if (!postingAmounts() || !ABFDocDoStat(w_, projects_.get(), doc, persons_.get(), 1, &error) ||
            !progress_.show(t::sSchlRgBuchungszeilen, customer_.c_str()) ||
            ktabf2::UpdateDocument(w_, doc) != ktabf2::DocWrite::kOk || !markDeducted()) {
            DLLMsgBox(Instance(), kInfo, w_, t::sSchlRgNichtErstellt, customer_.c_str());
            ++out_.errors;
            return discard();
        }
        // Nothing billed and nothing deducted: no final invoice.
        if (Money(doc, k::ABFDocSumme) == Currency() && Money(doc, k::ABFDocBuchSumme) == Currency()) return discard();
        DocCalc_Delete(calc_);
        calc_ = nullptr;
        inProgress_ = false;
        if (!dbEndTrans(w_)) {
            ++out_.errors;
            dbAbortTrans(w_);
            return;
        }
        ++out_.created;
        out_.invoices.push_back(invoiceId());
        if (request_.print) printAndClose();
    }

    // The final print (number, print, posting offered, correspondence);
    // after it the documents taken count as done.
    void printAndClose()
    {
        tagWUXRECORD* doc = invoice_.get();
        progress_.show(t::sSchlRgDrucke, Str(doc, k::ABFDocErfNr).c_str());
        if (!PrintDocumentExEx(w_, doc, 0, 1, 0, 0) || !markDone()) {
            DLLMsgBox(Instance(), kInfo, w_, t::sSchlRgNichtGedruckt, Str(doc, k::ABFDocErfNr).c_str());
            ++out_.errors;
        }
    }

    bool markDone()
    {
        tagKDATE today{};
        GetCurDate(&today);
        tagWUXRECORD* d = other_.get();
        if (!dbBeginTrans(w_)) return false;
        for (LONG id : gathered_) {
            if (!ktabf2::FindDocument(d, id)) continue;
            SetFlag(d, k::ABFDocOptFertig, true);
            SetFieldValue(d, k::ABFDocFertigDatum, &today);
            if (ktabf2::UpdateDocument(w_, d) != ktabf2::DocWrite::kOk) {
                dbAbortTrans(w_);
                return false;
            }
        }
        return dbEndTrans(w_) != 0;
    }

    HWND w_;
    const FinalInvoiceRequest& request_;
    RunProgress progress_;
    FinalInvoiceOutcome out_;
    qvx::RecordPtr source_, invoice_, other_, sourceRow_, row_;
    qvx::RecordPtr statistics_, articleStatistics_, quantities_, persons_, projects_;
    std::string customer_, recipient_;  // the group
    LONG runningNumber_ = 1;
    LONG counter_ = 0;  // positions of the final invoice in progress
    DocCalcState* calc_ = nullptr;
    bool inProgress_ = false;  // a final invoice and its transaction are open
    std::vector<LONG> gathered_, deducted_;
};

}  // namespace
}  // namespace final_invoice

bool ReleaseDeductedDownPayment(HWND mainWindow, const std::string& requestNumber)
{
    qvx::RecordPtr request = ktabf2::OpenDocuments(mainWindow, docfields::kOpenReadWrite);
    if (!request) return false;
    if (!ktabf2::FindDocumentByErfNr(request.get(), requestNumber) ||
        qvx::LongField(request.get(), ids::KtrWin::ABFDocVisType) != docfields::kind::kAkontoforderung)
        return true;
    final_invoice::SetFlag(request.get(), ids::KtrWin::ABFDocSchRgErf, false);
    return ktabf2::UpdateDocument(mainWindow, request.get()) == ktabf2::DocWrite::kOk;
}

FinalInvoiceOutcome MakeFinalInvoices(HWND mainWindow, const FinalInvoiceRequest& request)
{
    MouseWait();
    FinalInvoiceOutcome outcome = final_invoice::Run(mainWindow, request).run();
    MouseNormal();
    return outcome;
}

}  // namespace auftraglib
