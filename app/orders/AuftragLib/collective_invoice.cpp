// The run of collective invoices: the walk over the delivery notes by
// invoice recipient, the invoice made of them, and its print, posting and
// the done marks of its delivery notes.
#include "AuftragLib/collective_invoice.h"

#include <cctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "AuftragLib/batch_print.h"
#include "AuftragLib/document_fields.h"
#include "AuftragLib/document_posting.h"
#include "AuftragLib/document_print_modes.h"
#include "AuftragLib/module_instance.h"
#include "AuftragLib/order_completion.h"
#include "AuftragLib/queries.h"
#include "KtAbf/order_constants.h"
#include "KtAbf2/document_interface.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/statistics.h"
#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtMain2/correspondence.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;

namespace auftraglib::collective {
namespace {

using namespace docfields;

// A collective invoice invoices and moves quantities; as its own order it
// reserves nothing.
constexpr LONG kInvoiceFlags = flag::kAuftrag | flag::kRechnung | flag::kMitMengen;
constexpr DWORD kPostingOptions = ktfibu::kBuchAutoSteuer | ktfibu::kBuchOpSuchen;

std::string Upper(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool InRange(const tagKDATE& date, const tagKDATE& from, const tagKDATE& to)
{
    const DWORD day = DateToJulian(&date), first = DateToJulian(&from), last = DateToJulian(&to);
    return (!first || day >= first) && (!last || day <= last);
}

Currency Money(const tagWUXRECORD* r, WORD field) { return qvx::MoneyField(r, field); }

Currency Magnitude(const Currency& value) { return value < Currency() ? -value : value; }

// A delivery note that waits for its invoice: neither invoice nor posted
// nor done.
bool IsOpenDeliveryNote(const tagWUXRECORD* note)
{
    const LONG flags = Long(note, k::ABFDocType);
    return !(flags & flag::kRechnung) && (flags & flag::kLieferschein) && !Flag(note, k::ABFDocOptGebucht) &&
           FieldValueIsNull(note, k::ABFDocFertigDatum);
}

// The delivery address of the note is not its invoice address.
bool DeliveryAddressDiffers(const tagWUXRECORD* note)
{
    const std::string deliveryName = Str(note, k::ABFDocLiefName1);
    const std::string recipient = Str(note, k::ABFDocAbwRgEmpf);
    return Str(note, k::ABFDocLiefStrasse) != Str(note, k::ABFDocStrasse) ||
           Str(note, k::ABFDocLiefLandPlz) != Str(note, k::ABFDocLandPlz) ||
           (!deliveryName.empty() && deliveryName != Str(note, k::ABFDocName1)) ||
           (!recipient.empty() && recipient != Str(note, k::ABFDocKundenNr));
}

// The text of the row that names a delivery note in its invoice: number and
// date, and below it the delivery address when that differs.
std::string ReferenceText(const tagWUXRECORD* note, bool withAddress)
{
    const tagKDATE date = DateField(note, k::ABFDocDatum);
    std::string text = qvx::LoadFormatted(Instance(), t::sSrLieferscheinZeile, Str(note, k::ABFDocErfNr).c_str(),
                                          int(date.day), int(date.month), int(date.year));
    if (!withAddress) return text;
    auto either = [&](WORD delivery, WORD main) {
        const std::string value = Str(note, delivery);
        return value.empty() ? Str(note, main) : value;
    };
    const std::string lines[] = {Text(t::sSrLieferadresse), either(k::ABFDocLiefName1, k::ABFDocName1),
                                 either(k::ABFDocLiefName2, k::ABFDocName2), Str(note, k::ABFDocLiefStrasse),
                                 Str(note, k::ABFDocLiefLandPlz) + " " + Str(note, k::ABFDocLiefOrt)};
    for (const std::string& line : lines) text += "\r\n" + line;
    return text;
}

struct Candidate {
    LONG id = 0;
    std::string recipient;
};

class Run {
public:
    Run(HWND window, const CollectiveSelection& selection) : w_(window), s_(selection) {}
    ~Run()
    {
        if (progress_) DlgCompClose(progress_);
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    CollectiveResult run()
    {
        if (!openTables()) return result_;
        result_.ran = true;
        const std::string title = Text(t::sSrErstellen);
        progress_ = DlgCompOpen(w_, 0, title.c_str(), 0, 0);
        if (!walk()) result_.failed = true;
        // Only a cancel leaves an invoice open here; it was counted.
        if (open_) {
            dbAbortTrans(w_);
            reset();
        }
        showNotices();
        return result_;
    }

private:
    bool openTable(qvx::RecordPtr* record, const char* table, int mode)
    {
        record->reset(dbCreateOpenRecord(w_, nullptr, table, mode));
        return *record != nullptr;
    }

    // The records of the run; with posting the posting tables and the
    // ledger link.
    bool openTables()
    {
        notes_ = ktabf2::OpenDocuments(w_, kOpenReadWrite);
        invoice_ = ktabf2::OpenDocuments(w_, kOpenReadWrite);
        marked_ = ktabf2::OpenDocuments(w_, kOpenReadWrite);
        noteRows_ = ktabf2::OpenPositions(w_, kOpenRead);
        rows_ = ktabf2::OpenPositions(w_, kOpenReadWrite);
        if (!notes_ || !invoice_ || !marked_ || !noteRows_ || !rows_ ||
            !openTable(&persons_, "*sPersKto", kOpenReadWrite) || !openTable(&keys_, "*sSchlbez", kOpenRead) ||
            !openTable(&stats_, "*ABFPStat", kOpenRead) || !openTable(&quantities_, "*ArtMenge", kOpenReadWrite))
            return false;
        tagWUXRECORD* constants = nullptr;
        if (!KtGetFKAbf(w_, &constants, FALSE) || !constants) return false;
        longTexts_ = Flag(constants, k::FKAbfLangTxtSR);
        print_ = {w_, invoice_.get(), noteRows_.get(), persons_.get(), keys_.get()};
        if (!s_.print || !s_.post) return true;
        if (!openTable(&articleStats_, "*ArtStat", kOpenReadWrite) ||
            !openTable(&documentStats_, "*AbfStat", kOpenReadWrite) ||
            !openTable(&journal_, "*RABuch", kOpenReadWrite) || !openTable(&turnover_, "*TUBuch", kOpenReadWrite))
            return false;
        // Instalment plans are optional: without the table no document has one.
        openTable(&installments_, "*ABFTZ", kOpenRead);
        LONG linked = 0;
        KtCheckABFErloesKonto(w_, &linked);
        if (linked != 1 && linked != -1) {
            DLLMsgBox(Instance(), kInfo, w_, t::sSrErloeskontoFehlt);
            return false;
        }
        ledger_ = linked == 1;
        if (ledger_) FibuGetFirstLastBuchPeriode(w_, &firstPeriod_, &lastPeriod_);
        return true;
    }

    // False once the user cancelled the run.
    bool progressText(const std::string& text)
    {
        cancelled_ = cancelled_ || (progress_ && !DlgCompUpdateText(progress_, text.c_str()));
        return !cancelled_;
    }

    // Whether the account bills its deliveries collectively.
    bool collects(const std::string& account)
    {
        SetFieldValue(persons_.get(), k::PersKtoNummer, account.c_str());
        return dbFind(persons_.get(), k::PersKtoNummer) && Flag(persons_.get(), k::PersKtoSammelRg);
    }

    // The delivery notes in the order of the walk: by invoice recipient,
    // date and entry number.
    bool candidates(std::vector<Candidate>* list)
    {
        return dbEachRowSQL(w_, sql::kSammelLieferscheine, {qvx::SqlValue(std::int64_t(kind::kLieferschein))},
                            [&](const qvx::DbRow& row) {
                                list->push_back({LONG(row.integer(0)), std::string(row.text(1))});
                                return true;
                            }) != 0;
    }

    // False when the walk ended in failure.
    bool walk()
    {
        std::vector<Candidate> list;
        if (!candidates(&list)) return false;
        const std::string from = Upper(s_.fromCustomer), to = Upper(s_.toCustomer);
        for (const Candidate& c : list) {
            const std::string key = Upper(c.recipient);
            if (key < from) continue;
            if (key > to) break;  // the rest lies above the range too
            tagWUXRECORD* note = notes_.get();
            if (!ktabf2::FindDocument(note, c.id) || !InRange(DateField(note, k::ABFDocDatum), s_.fromDate, s_.toDate))
                continue;
            if (open_ && key != Upper(recipient_)) finish();
            const bool collective = collects(c.recipient);
            const std::string search = collective ? qvx::LoadFormatted(Instance(), t::sSrSucheAn, c.recipient.c_str())
                                                  : Text(t::sSrSuche);
            if (!progressText(search)) {
                ++result_.errors;
                return false;
            }
            if (!collective || !IsOpenDeliveryNote(note)) continue;
            const LONG currency = Long(note, k::ABFDocWaehrungIdx);
            if (open_ && currency != currency_) {
                notices_.push_back(qvx::LoadFormatted(Instance(), t::sSrAndereWaehrung,
                                                      Str(note, k::ABFDocErfNr).c_str(), recipient_.c_str()));
                ++result_.errors;
                continue;
            }
            if (!open_ && !start(c.recipient)) return false;
            if (!addNote()) return false;
        }
        if (open_) finish();
        return true;
    }

    // A new invoice of the delivery note in notes_ for the recipient: the
    // note's header with the recipient's address, stored in a transaction
    // that stays open until the invoice is finished.
    bool start(const std::string& recipient)
    {
        tagWUXRECORD* inv = invoice_.get();
        CopyRecord(inv, notes_.get());
        SetFieldValue(persons_.get(), k::PersKtoNummer, recipient.c_str());
        if (dbFind(persons_.get(), k::PersKtoNummer)) {
            static constexpr std::pair<WORD, WORD> kAddress[] = {{k::ABFDocName1, k::PersKtoName1},
                                                                 {k::ABFDocName2, k::PersKtoName2},
                                                                 {k::ABFDocStrasse, k::PersKtoStrasse},
                                                                 {k::ABFDocLandPlz, k::PersKtoLandPlz},
                                                                 {k::ABFDocLaenderCode, k::PersKtoLaendercode},
                                                                 {k::ABFDocOrt, k::PersKtoOrt},
                                                                 {k::ABFDocKundeKurzbez, k::PersKtoKurzbez}};
            for (auto [to, from] : kAddress) CopyField(inv, to, persons_.get(), from);
        }
        SetFieldValue(inv, k::ABFDocDatum, &s_.invoiceDate);
        SetFieldValue(inv, k::ABFDocAenderDatum, &s_.invoiceDate);
        qvx::SetLongField(inv, k::ABFDocType, kInvoiceFlags);
        qvx::SetLongField(inv, k::ABFDocVisType, kind::kSammelrechnung);
        SetFieldValue(inv, k::ABFDocErfNr, Text(t::sSrAuto).c_str());
        SetFieldValue(inv, k::ABFDocAuftragNr, "");
        qvx::SetLongField(inv, k::ABFDocAuftragId, 0);  // the invoice becomes its own order
        qvx::SetLongField(inv, k::ABFDocPosCount, 0);
        ktabf2::WriteTaxBuckets(inv, ktabf2::DocTaxBuckets());
        for (WORD field : {k::ABFDocRabatt, k::ABFDocSumme, k::ABFDocSummeVorgabe, k::ABFDocNetto, k::ABFDocSteuer,
                           k::ABFDocRoherloes, k::ABFDocDeckBeitrag, k::ABFDocProvision, k::ABFDocBuchSumme})
            qvx::SetMoneyField(inv, field, Currency());
        for (WORD field : {k::ABFDocOptGedruckt, k::ABFDocOptRAGedruckt, k::ABFDocOptGebucht, k::ABFDocBuchungsNr,
                           k::ABFDocBuchPeriode, k::ABFDocOptFertig, k::ABFDocFertigDatum})
            FieldValueSetNull(inv, field);
        recipient_ = recipient;
        currency_ = Long(inv, k::ABFDocWaehrungIdx);
        counter_ = 0;
        itemNumber_ = 1;
        if (!dbBeginTrans(w_)) {
            ++result_.errors;
            return false;
        }
        open_ = true;
        if (!ktabf2::StoreNewDocument(w_, inv)) {
            abandon();
            return false;
        }
        invoiceId_ = Long(inv, k::ABFDocId);
        if (progressText(qvx::LoadFormatted(Instance(), t::sSrErstelleFuer, recipient_.c_str()))) return true;
        abandon();
        return false;
    }

    // The quantity of the order position delivered and not yet invoiced,
    // less what this invoice took already; false for a position without
    // order statistics.
    bool openQuantity(const tagWUXRECORD* position, Currency* open, std::pair<LONG, LONG>* key)
    {
        *key = {Long(position, k::ABFPosAuftragId), Long(position, k::ABFPosAuftrPosId)};
        if (key->second == 0) return false;
        tagWUXRECORD* stats = stats_.get();
        qvx::SetLongField(stats, k::ABFPSAuftragId, key->first);
        qvx::SetLongField(stats, k::ABFPSPosId, key->second);
        if (!dbFind(stats, k::ABFPSlfdNrKey)) return false;
        const Currency delivered = Money(stats, k::ABFPSGeliefert);
        *open = delivered == Currency() ? Currency() : delivered - Money(stats, k::ABFPSBerechnet) - taken_[*key];
        return true;
    }

    // Appends the record in rows_ to the invoice as its next position.
    bool append()
    {
        tagWUXRECORD* row = rows_.get();
        ++counter_;
        qvx::SetLongField(row, k::ABFPosId, counter_);
        qvx::SetLongField(row, k::ABFPosSortId, counter_);
        qvx::SetLongField(row, k::ABFPosDocId, invoiceId_);
        return ktabf2::StorePosition(row);
    }

    void numberRow() { SetFieldValue(rows_.get(), k::ABFPosNr, std::to_string(itemNumber_++).c_str()); }

    // The row naming the delivery note in notes_.
    bool appendReference()
    {
        tagWUXRECORD* note = notes_.get();
        tagWUXRECORD* row = rows_.get();
        ClearRecord(row);
        qvx::SetLongField(row, k::ABFPosType, pos::kLieferscheinNr);
        SetFieldValue(row, k::ABFPosArtNr, ReferenceText(note, false).c_str());
        const std::string text = ReferenceText(note, DeliveryAddressDiffers(note));
        const char* memo = text.c_str();
        SetFieldValue(row, k::ABFPosLangText, &memo);
        qvx::SetLongField(row, k::ABFPosAuftragId, invoiceId_);
        qvx::SetLongField(row, k::ABFPosAuftrPosId, 0);
        return append();
    }

    // A position of the order with what is left to invoice of it; rows with
    // nothing left are passed over (*taken false).
    bool appendOrderPosition(const tagWUXRECORD* position, Currency open, const std::pair<LONG, LONG>& key, bool* taken)
    {
        const Currency quantity = Money(position, k::ABFPosMenge);
        *taken = open != Currency() && (open < Currency()) == (quantity < Currency());
        if (!*taken) return true;
        if (!referenced_) {
            if (!appendReference()) {
                failure_ = Text(t::sSrLieferscheinNrFehler);
                return false;
            }
            referenced_ = true;
            for (const qvx::RecordPtr& waiting : waiting_)
                if (!appendOther(waiting.get())) return false;
            waiting_.clear();
        }
        tagWUXRECORD* row = rows_.get();
        CopyRecord(row, position);
        if (Magnitude(open) < Magnitude(quantity)) {
            qvx::SetMoneyField(row, k::ABFPosMenge, open);
            SetFieldValue(row, k::ABFPosMengeStr, open.ToStr(int(Long(row, k::ABFPosNKS)), 0).c_str());
            ktabf2::ScalePositionTotal(w_, row, quantity, Money(position, k::ABFPosGPreis));
        }
        taken_[key] += Money(row, k::ABFPosMenge);
        numberRow();
        return append() &&
               progressText(qvx::LoadFormatted(Instance(), t::sSrPosition, recipient_.c_str(), int(counter_)));
    }

    // A row without order statistics (surcharge, text, subtotal) as it
    // stands in its note.
    bool appendOther(const tagWUXRECORD* position)
    {
        tagWUXRECORD* row = rows_.get();
        CopyRecord(row, position);
        // Only surcharges are numbered with the articles; the other rows
        // drop the number they had in their note.
        if (Long(row, k::ABFPosType) == pos::kZuschlag)
            numberRow();
        else
            SetFieldValue(row, k::ABFPosNr, "");
        FieldValueSetNull(row, k::ABFPosDimText);
        return append();
    }

    // The positions of the delivery note in notes_ into the open invoice.
    bool addNote()
    {
        tagWUXRECORD* note = notes_.get();
        const std::string number = Str(note, k::ABFDocErfNr);
        if (!progressText(qvx::LoadFormatted(Instance(), t::sSrPruefe, recipient_.c_str(), number.c_str()))) {
            abandon();
            return false;
        }
        notesTaken_.push_back(Long(note, k::ABFDocId));
        referenced_ = false;
        waiting_.clear();
        failure_.clear();
        bool afterTaken = false, any = false;
        const bool ok = ktabf2::VisitPositionsSorted(noteRows_.get(), Long(note, k::ABFDocId), [&](tagWUXRECORD* p) {
            const LONG type = Long(p, k::ABFPosType);
            const bool follows = afterTaken;
            afterTaken = false;
            if (type == pos::kStueckliste || (type == pos::kText && !longTexts_)) return true;
            Currency open;
            std::pair<LONG, LONG> key;
            if (openQuantity(p, &open, &key)) {
                if (!appendOrderPosition(p, open, key, &afterTaken)) return false;
                any = any || afterTaken;
                return true;
            }
            // Rows without order statistics: surcharges, texts, and a
            // subtotal that closes a position taken. They belong to a note
            // with something to invoice: until its first position is taken
            // they wait, and are dropped when none is.
            if (type != pos::kZuschlag && type != pos::kText && !(type == pos::kZwischensumme && follows)) return true;
            if (referenced_) return appendOther(p);
            waiting_.emplace_back(CreateDuplicateRecord(p));
            return waiting_.back() && CopyRecord(waiting_.back().get(), p);
        });
        if (!ok && cancelled_) {
            abandon();
            return false;
        }
        if (!ok) {
            std::string text = failure_.empty()
                                   ? qvx::LoadFormatted(Instance(), t::sSrNichtErstellt, recipient_.c_str())
                                   : failure_;
            DLLMsgBox(Instance(), ktutils::kWarningBox, w_, "%s", text.c_str());
            abandon();
            return false;
        }
        const Currency rate = Money(note, k::ABFDocRabattSatz);
        if (any && rate != Money(invoice_.get(), k::ABFDocRabattSatz))
            notices_.push_back(
                qvx::LoadFormatted(Instance(), t::sSrEndrabatt, number.c_str(), rate.ToStr(2, 0).c_str()));
        return true;
    }

    // Rolls the open invoice back and counts it as failed.
    void abandon()
    {
        dbAbortTrans(w_);
        ++result_.errors;
        reset();
    }

    void reset()
    {
        open_ = false;
        counter_ = 0;
        taken_.clear();
        notesTaken_.clear();
    }

    // The messages gathered while the invoice's transaction was open.
    void showNotices()
    {
        for (const std::string& text : notices_) DLLMsgBox(Instance(), kInfo, w_, "%s", text.c_str());
        notices_.clear();
    }

    // The sums of the calculated positions that the calculation leaves to
    // the document: commission and gross profit.
    bool sumPositions()
    {
        tagWUXRECORD* inv = invoice_.get();
        Currency commission, profit;
        const bool ok = ktabf2::VisitPositions(rows_.get(), invoiceId_, counter_, [&](tagWUXRECORD* p) {
            commission += Money(p, k::ABFPosProvision);
            profit += Money(p, k::ABFPosRoherloes);
            return true;
        });
        qvx::SetMoneyField(inv, k::ABFDocProvision, commission);
        qvx::SetMoneyField(inv, k::ABFDocRoherloes, profit);
        return ok;
    }

    // Calculates, stores and commits the open invoice; an invoice without
    // positions is dropped without counting. Then, when printing, its print,
    // posting and the done marks of its delivery notes.
    void finish()
    {
        tagWUXRECORD* inv = invoice_.get();
        if (counter_ == 0) {
            dbAbortTrans(w_);
            reset();
            showNotices();
            return;
        }
        qvx::SetLongField(inv, k::ABFDocPosCount, counter_);
        progressText(qvx::LoadFormatted(Instance(), t::sSrBerechne, recipient_.c_str()));
        std::string error;
        bool ok = ktabf2::CalculateDocument(w_, inv, rows_.get(), counter_, {}) &&
                  ktabf2::UpdateDocumentStatistics(w_, inv, true, {}, &error) && sumPositions() &&
                  ktabf2::UpdateDocument(w_, inv) == ktabf2::DocWrite::kOk && dbEndTrans(w_);
        if (!ok) {
            std::string text = qvx::LoadFormatted(Instance(), t::sSrNichtErstellt, Str(inv, k::ABFDocKundenNr).c_str());
            if (!error.empty()) text += "\n" + error;
            DLLMsgBox(Instance(), ktutils::kWarningBox, w_, "%s", text.c_str());
            abandon();
            showNotices();
            return;
        }
        ++result_.made;
        open_ = false;
        showNotices();
        if (s_.print) complete();
        reset();
    }

    // The second step of a printed invoice: its number and print, then in
    // one transaction its posting (as asked), correspondence entry and
    // printed mark, and the done marks of its delivery notes.
    void complete()
    {
        tagWUXRECORD* inv = invoice_.get();
        // A cancel skips the print (and ends the walk at its next step).
        const bool printed = progressText(
                                 qvx::LoadFormatted(Instance(), t::sSrDrucke, Str(inv, k::ABFDocErfNr).c_str())) &&
                             PrintFinal(print_);
        BuchDocContext c = postingContext();
        const bool posting = printed && s_.post;
        bool ok = true;
        if (posting && c.ledger) {
            ok = BuchungOpen(w_, kPostingOptions, &c.handle) != 0;
        } else {
            ok = dbBeginTrans(w_) != 0;
        }
        if (!ok) {
            failedCompletion();
            return;
        }
        if (posting) ok = BuchDoc(&c) && ktabf2::UpdateDocument(w_, inv) == ktabf2::DocWrite::kOk;
        if (ok && printed) {
            tagKDATE today{};
            GetCurDate(&today);
            const BOOL on = TRUE;
            SetFieldValue(inv, k::ABFDocOptGedruckt, &on);
            ok = AddDocumentCorrespondence(w_, inv, today, ktmain2::kKorrSammelrechnung) &&
                 ktabf2::UpdateDocument(w_, inv) == ktabf2::DocWrite::kOk;
        }
        ok = ok && markNotesDone();
        if (c.handle) {
            ok = BuchungClose(c.handle, ok ? 1 : 0) && ok;
        } else if (ok) {
            ok = dbEndTrans(w_) != 0;
        } else {
            dbAbortTrans(w_);
        }
        if (!ok) failedCompletion();
    }

    void failedCompletion()
    {
        DLLMsgBox(Instance(), ktutils::kWarningBox, w_, t::sSrNichtGedruckt,
                  Str(invoice_.get(), k::ABFDocErfNr).c_str());
        ++result_.errors;
    }

    BuchDocContext postingContext()
    {
        BuchDocContext c;
        c.window = w_;
        c.document = invoice_.get();
        c.positions = rows_.get();
        c.articleStatistics = articleStats_.get();
        c.documentStatistics = documentStats_.get();
        c.personAccounts = persons_.get();
        c.keyDescriptions = keys_.get();
        c.invoiceJournal = journal_.get();
        c.dailyTurnover = turnover_.get();
        c.installments = installments_.get();
        c.firstPeriod = firstPeriod_;
        c.lastPeriod = lastPeriod_;
        c.ledger = ledger_ && Money(invoice_.get(), k::ABFDocBuchSumme) != Currency() ? 1 : 0;
        return c;
    }

    // The delivery notes of the invoice done; an order whose positions are
    // all delivered and invoiced is set done as a whole.
    bool markNotesDone()
    {
        tagWUXRECORD* note = marked_.get();
        tagKDATE today{};
        GetCurDate(&today);
        for (LONG id : notesTaken_) {
            if (!ktabf2::FindDocument(note, id)) continue;
            if (IsAuftragReady(note, stats_.get()) == 1) {
                if (!SetAuftragReady(note, stats_.get(), quantities_.get(), TRUE, TRUE)) return false;
                continue;
            }
            const BOOL done = TRUE;
            SetFieldValue(note, k::ABFDocOptFertig, &done);
            SetFieldValue(note, k::ABFDocFertigDatum, &today);
            if (ktabf2::UpdateDocument(w_, note) != ktabf2::DocWrite::kOk) return false;
        }
        return true;
    }

    HWND w_;
    const CollectiveSelection& s_;
    CollectiveResult result_;
    HDLGCOMP progress_ = nullptr;
    bool cancelled_ = false;
    qvx::RecordPtr notes_, invoice_, marked_, noteRows_, rows_, persons_, keys_, stats_, quantities_;
    qvx::RecordPtr articleStats_, documentStats_, journal_, turnover_, installments_;
    BatchRun print_;
    bool longTexts_ = false, ledger_ = false;
    PERIODE firstPeriod_ = 0, lastPeriod_ = 0;

    // The open invoice.
    bool open_ = false;
    std::string recipient_;
    LONG currency_ = -1, counter_ = 0, itemNumber_ = 1, invoiceId_ = 0;
    std::map<std::pair<LONG, LONG>, Currency> taken_;  // quantity taken per order position
    std::vector<LONG> notesTaken_;
    std::vector<std::string> notices_;
    // The delivery note being added.
    bool referenced_ = false;
    std::vector<qvx::RecordPtr> waiting_;  // rows before its first position taken
    std::string failure_;
};

}  // namespace
}  // namespace auftraglib::collective

namespace auftraglib {

CollectiveResult MakeCollectiveInvoices(HWND mainWindow, const CollectiveSelection& selection)
{
    return collective::Run(mainWindow, selection).run();
}

std::string CollectiveReport(const CollectiveResult& r)
{
    if (r.failed) return qvx::LoadFormatted(Instance(), t::sSrFehler, r.errors);
    if (r.made && r.errors) return qvx::LoadFormatted(Instance(), t::sSrBearbeitetFehler, r.made, r.errors);
    if (r.made) return qvx::LoadFormatted(Instance(), t::sSrBearbeitet, r.made);
    if (r.errors) return qvx::LoadFormatted(Instance(), t::sSrFehler, r.errors);
    return Text(t::sSrNichtsGefunden);
}

}  // namespace auftraglib
