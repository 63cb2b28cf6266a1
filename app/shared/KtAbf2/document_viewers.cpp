/*
 * Shows sales and purchasing documents in dialogs. The View functions at the end check the record,
 * open a dialog and run it until it is closed; while initialising, most dialogs have a Read
 * function build tab-separated rows and sums and put these into their controls. For sales
 * documents a reader class adds up total, delivered and charged values as it builds the rows. The
 * list of related documents gets its rows beforehand and can open a further overview from a chosen
 * one. A callback shared by the module takes over down-payment requests once it has been set.
 */
#include "KtAbf2/document_viewers.h"

#include <algorithm>
#include <cctype>

#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/list_print_p.h"
#include "KtAbf2/module_instance.h"
#include "KtAbf2/queries.h"
#include "KtAbf/quick_information.h"
#include "KtFibu/open_items/dunning_rules.h"
#include "KtMain2/comm_rows.h"
#include "KtUtils/currencies.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "host/module_exports.h"
#include "host/text_services.h"
#include "ids/KtAbf2.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace t = ids::KtAbf2;

namespace ktabf2 {

namespace viewers {

using namespace lists;

// Null until SetAcontoViewer is called; ShowAcontoRequest then reports false and the caller shows
// the ordinary overview.
AcontoViewer g_acontoViewer = nullptr;

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts are needed since tolower is undefined for negative values, which a signed char
    // gives for characters above 127.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The column holds the raw 64-bit value of a tagCY, which counts ten-thousandths: 125000 stands
// for 12.50. Quantities and rates are read the same way.
Currency Money(const qvx::DbRow& r, int column) { return Currency(tagCY{r.integer(column)}); }

std::string Quantity(const Currency& value, LONG decimals)
{
    // Currency carries four decimals, so a stored count of 7 is shown as 4 and a negative one as
    // 0.
    return value.ToStr(int(std::clamp<LONG>(decimals, 0, 4)), 1);
}

std::string CurrencyCode(LONG index)
{
    // Starts as an empty string, so the result is "" when the call writes no code.
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(int(index), code);
    return code;
}

// One position as the overview reads it, from the column `at` on (number,
// article, name, total, discount, unit price, discount rate, decimals,
// quantity, order id, order position).
struct ViewPosition {
    std::string number, article, name;
    Currency total, discount, unitPrice, discountRate, quantity;
    LONG decimals = 0, orderId = 0, orderPosition = 0;

    // Two statements share this column layout: the document's own positions start at column 0,
    // those found through an order position at column 2. A change to the order of the columns must
    // be made in both statements and here.
    static ViewPosition Read(const qvx::DbRow& r, int at)
    {
        ViewPosition p;
        p.number = std::string(r.text(at));
        p.article = std::string(r.text(at + 1));
        p.name = std::string(r.text(at + 2));
        p.total = Money(r, at + 3);
        p.discount = Money(r, at + 4);
        p.unitPrice = Money(r, at + 5);
        p.discountRate = Money(r, at + 6);
        p.decimals = LONG(r.integer(at + 7));
        p.quantity = Money(r, at + 8);
        p.orderId = LONG(r.integer(at + 9));
        p.orderPosition = LONG(r.integer(at + 10));
        return p;
    }
    // The discount enters with its own sign: a total of 100 and a discount of -10 give 90.
    Currency amount() const { return total + discount; }
    // A unit price of 50 with a discount rate of 10 percent gives 45. The reader multiplies this
    // by quantities to value what was delivered and charged.
    Currency netUnitPrice() const { return unitPrice - unitPrice.GetPercent(discountRate, 1); }
};

// These are quantities, not amounts, although held as Currency; they turn into money only when
// multiplied by a net unit price.
struct PositionStatistics {
    Currency ordered, delivered, charged;
};

// Good for one read() only: sums and rows gather in the members, so a second call would count
// every position twice. What it needs from the document record is copied on construction.
class DocViewReader {
public:
    DocViewReader(HWND mainWindow, const tagWUXRECORD* document)
        : mainWindow_(mainWindow),
          docId_(qvx::LongField(document, k::ABFDocId)),
          flags_(qvx::LongField(document, k::ABFDocType)),
          currency_(CurrencyCode(qvx::LongField(document, k::ABFDocWaehrungIdx))),
          orderId_(qvx::LongField(document, k::ABFDocAuftragId))
    {
    }

    DocViewContent read()
    {
        // The positions are collected before any is added, because add() runs a query of its own
        // for each and would otherwise do so inside this one.
        std::vector<ViewPosition> own;
        dbEachRowSQL(mainWindow_, sql::kViewPositionen, {std::int64_t(docId_)}, [&](const qvx::DbRow& r) {
            own.push_back(ViewPosition::Read(r, 0));
            return true;
        });
        for (const ViewPosition& p : own) add(p, false);
        // Has to come before the sums are taken over, since the positions of other documents raise
        // total_, delivered_ and charged_ as well.
        if (flags_ & doc_flag::kAuftrag) addOthers();
        content_.total = total_;
        // Stays unset when nothing is left: with a total of 100, a delivered value of 60 leaves
        // 40, while 100 or 120 leave the field of the dialog empty.
        if (total_ - delivered_ > Currency()) content_.toDeliver = total_ - delivered_;
        if (total_ - charged_ > Currency()) content_.toCharge = total_ - charged_;
        return content_;
    }

private:
    std::optional<PositionStatistics> statistics(LONG orderId, LONG orderPosition)
    {
        std::optional<PositionStatistics> found;
        dbEachRowSQL(mainWindow_, sql::kViewPositionsStatistik,
                     {std::int64_t(orderId), std::int64_t(orderPosition)}, [&](const qvx::DbRow& r) {
                         found = PositionStatistics{Money(r, 0), Money(r, 1), Money(r, 2)};
                         // Stops after the first row; when there is none, the result stays empty
                         // and add() leaves the quantity columns blank.
                         return false;
                     });
        return found;
    }

    void add(const ViewPosition& p, bool other)
    {
        const Currency amount = p.amount();
        total_ += amount;
        // A position taken from another document shows "*" in place of its number, which would be
        // misleading among the numbers of the viewed document.
        std::string row = (other ? "*" : p.number) + "\t" + p.article + "\t" + p.name + "\t" + amount.ToStr(2, 1) +
                          "\t" + currency_;
        const auto stat = statistics(p.orderId, p.orderPosition);
        if (stat) {
            const bool deliveryOfOrder = (flags_ & doc_flag::kLieferschein) && (flags_ & doc_flag::kAuftrag);
            const bool invoiceOfOrder = (flags_ & doc_flag::kRechnung) && (flags_ & doc_flag::kAuftrag);
            Currency charged = stat->charged;
            // An invoice of an order shows the quantity it charges itself, negated when it
            // reverses. The sum further down keeps to the statistics: if 10 were charged in all
            // and this invoice has 4, the row shows 4 and charged_ grows by the price of 10.
            if (invoiceOfOrder) charged = (flags_ & doc_flag::kStorno) ? -p.quantity : p.quantity;
            row += "\t" + (deliveryOfOrder ? std::string() : Quantity(stat->ordered, p.decimals));
            row += "\t" + Quantity(stat->delivered, p.decimals);
            row += "\t" + Quantity(charged, p.decimals);
            delivered_ += p.netUnitPrice() * stat->delivered;
            charged_ += p.netUnitPrice() * stat->charged;
        } else {
            // Three empty columns keep the row at eight like the others. Such a position counts in
            // total_ but not in delivered_ or charged_, so its whole amount appears as still to
            // deliver and to charge.
            row += "\t\t\t";
        }
        content_.rows.push_back(row);
    }

    // The positions other documents of the order added: per statistics row
    // of the order, the first article or manual position carrying it, unless
    // the viewed document carries it.
    void addOthers()
    {
        std::vector<LONG> orderPositions;
        dbEachRowSQL(mainWindow_, sql::kViewAuftragsStatistik, {std::int64_t(orderId_)}, [&](const qvx::DbRow& r) {
            orderPositions.push_back(LONG(r.integer(0)));
            return true;
        });
        for (LONG orderPosition : orderPositions) {
            bool first = true, listed = false;
            std::optional<ViewPosition> extra;
            dbEachRowSQL(mainWindow_, sql::kViewPositionenDerAuftragsposition,
                         {std::int64_t(orderId_), std::int64_t(orderPosition)}, [&](const qvx::DbRow& r) {
                             if (first && LONG(r.integer(0)) == docId_) listed = true;
                             first = false;
                             if (listed) return false;
                             const LONG type = LONG(r.integer(1));
                             // Returning true moves on to the next row, so texts, components and
                             // surcharges are passed over until an article or manual position
                             // turns up.
                             if (type != pos_type::kNormal && type != pos_type::kManuell) return true;
                             extra = ViewPosition::Read(r, 2);
                             return false;
                         });
            // Added only after the query has ended, as add() starts another one. An order position
            // without a suitable row adds nothing.
            if (extra) add(*extra, true);
        }
    }

    HWND mainWindow_;
    LONG docId_, flags_;
    std::string currency_;
    LONG orderId_;
    // Running sums over the document's own positions and those of addOthers(); read() turns them
    // into the remaining values.
    Currency total_, delivered_, charged_;
    DocViewContent content_;
};

// The kinds of purchasing documents the overview names (BestDocType).
constexpr LONG kBestellung = 0, kWareneingang = 1, kPreisanfrage = 4;

std::string BestDocViewTitle(const tagWUXRECORD* document)
{
    const LONG kind = qvx::LongField(document, k::BestDocType);
    std::string title;
    // A goods receipt with delivery note 4711 and entry number 88 ends in "4711 - 88". A kind that
    // is neither receipt nor price inquiry is titled as an order.
    if (kind == kWareneingang)
        title = Text(t::sBestViewLieferschein) + qvx::TextField(document, k::BestDocLSNr) + " - ";
    else
        title = Text(kind == kPreisanfrage ? t::sBestViewPreisanfrage : t::sBestViewBestellung);
    return title + qvx::TextField(document, k::BestDocErfNr);
}

}  // namespace viewers

// Builds title, rows and sums in one pass over the positions. The kind decides the columns: a
// price inquiry has a blank for the price, and only an order gets the outstanding quantity and its
// value with a second currency column.
BestDocViewContent ReadBestDocView(HWND mainWindow, const tagWUXRECORD* document)
{
    using viewers::Money;
    BestDocViewContent content;
    content.title = viewers::BestDocViewTitle(document);
    const LONG kind = qvx::LongField(document, k::BestDocType);
    const std::string currency = viewers::CurrencyCode(qvx::LongField(document, k::BestDocWaehrungIdx));
    const std::vector<qvx::SqlValue> params{std::int64_t(qvx::LongField(document, k::BestDocID))};
    dbEachRowSQL(mainWindow, sql::kViewBestPositionen, params, [&](const qvx::DbRow& r) {
        const std::string orderNumber(r.text(1));
        const std::string unit(r.text(4));
        const Currency price = Money(r, 5);
        // Column 1 takes precedence; column 2 fills in when it is empty.
        std::string row = std::string(r.text(0)) + "\t" + (orderNumber.empty() ? std::string(r.text(2)) : orderNumber) +
                          "\t" + std::string(r.text(3)) + " " + unit + "\t";
        // A price inquiry shows no prices, so its total stays untouched too.
        if (kind == viewers::kPreisanfrage) {
            row += " ";
        } else {
            row += price.ToStr(2, 1);
            content.total += price;
        }
        row += "\t" + currency;
        if (kind == viewers::kBestellung) {
            // The price is that of the whole line, so the outstanding part is taken in proportion:
            // a price of 200 with 3 of 10 outstanding gives 60.
            const Currency outstanding = Money(r, 6), quantity = Money(r, 8);
            // A line without a quantity has nothing of value outstanding.
            const Currency value = quantity == Currency() ? Currency() : price * outstanding / quantity;
            content.outstanding += value;
            row += "\t" + viewers::Quantity(outstanding, LONG(r.integer(7))) + " " + unit + "\t" + value.ToStr(2, 1) +
                   "\t" + currency;
        }
        content.rows.push_back(row);
        return true;
    });
    return content;
}

void SetAcontoViewer(AcontoViewer viewer) { viewers::g_acontoViewer = viewer; }

bool ShowAcontoRequest(HWND mainWindow, HWND dialog, LONG documentId)
{
    // False tells the caller to show the document in another way. True says only that the viewer
    // was called, not how it ended.
    if (!viewers::g_acontoViewer) return false;
    viewers::g_acontoViewer(mainWindow, dialog, documentId);
    return true;
}

std::string DocViewTitle(const std::string& orderNumber, const std::string& entryNumber)
{
    // Without an order number only the entry number is named. Order "A12" with entry "a12" counts
    // as the order itself and is named once; "A12" with "R7" names both.
    if (orderNumber.empty()) return qvx::LoadFormatted(Instance(), t::sViewVorgang, entryNumber.c_str());
    if (viewers::SameIgnoringCase(orderNumber, entryNumber)) return qvx::LoadFormatted(Instance(), t::sViewAuftrag, orderNumber.c_str());
    return qvx::LoadFormatted(Instance(), t::sViewAuftragVorgang, orderNumber.c_str(), entryNumber.c_str());
}

DocViewContent ReadDocView(HWND mainWindow, const tagWUXRECORD* document)
{
    return viewers::DocViewReader(mainWindow, document).read();
}

std::vector<DependRow> ReadDependDocuments(HWND mainWindow, const tagWUXRECORD* document)
{
    std::vector<DependRow> rows;
    const std::vector<qvx::SqlValue> params{std::int64_t(qvx::LongField(document, k::ABFDocAuftragId)),
                                            std::int64_t(qvx::LongField(document, k::ABFDocId))};
    dbEachRowSQL(mainWindow, sql::kViewAndereVorgaenge, params, [&](const qvx::DbRow& r) {
        DependRow row;
        row.id = LONG(r.integer(0));
        row.kind = LONG(r.integer(1));
        // The kind texts have consecutive ids in the order of the doc_kind values, so kind 3 is
        // found three after the offer. The check keeps an unknown kind from picking an unrelated
        // text; its column stays empty.
        const std::string kind = IsDocKind(row.kind) ? Text(t::sViewArtAngebot + UINT(row.kind)) : std::string();
        row.text = std::string(r.text(2)) + "\t" + kind + "\t" + ktfibu::dunning::DateText(r.date(3)) + "\t" +
                   viewers::Money(r, 4).ToStr(2, 1) + "\t" + viewers::CurrencyCode(LONG(r.integer(5))) + "\t" +
                   Text(r.integer(6) ? t::sViewJa : t::sViewNein);
        rows.push_back(row);
        return true;
    });
    return rows;
}

}  // namespace ktabf2

namespace {

// Holds the caller's record without owning it, so the record must stay open and on the same
// document until Run() has returned.
class DocViewDialog : public CDlg {
public:
    DocViewDialog(HWND mainWindow, tagWUXRECORD* document) : mainWindow_(mainWindow), document_(document) {}

    int OnInitDialog() override
    {
        const auto text = [&](WORD field) { return qvx::TextField(document_, field); };
        // Kept in a member because the note editor opened later uses it as its title.
        caption_ = ktabf2::DocViewTitle(text(k::ABFDocAuftragNr), text(k::ABFDocErfNr));
        DlgSetCaption(m_hWnd, caption_.c_str());
        const LONG kind = qvx::LongField(document_, k::ABFDocVisType);
        tagKDATE date{};
        // A missing date leaves the zeroed value in place, and DateText receives that.
        if (!FieldValueIsNull(document_, k::ABFDocDatum)) GetFieldValue(document_, k::ABFDocDatum, &date);
        SetItemValue(t::itDvAuftrag, QVT_TEXT, text(k::ABFDocAuftragNr).c_str());
        SetItemValue(t::itDvArt, QVT_TEXT,
                     ktabf2::IsDocKind(kind) ? ktabf2::Text(t::sViewArtAngebot + UINT(kind)).c_str() : "");
        SetItemValue(t::itDvVorgang, QVT_TEXT, text(k::ABFDocErfNr).c_str());
        SetItemValue(t::itDvDatum, QVT_TEXT, ktfibu::dunning::DateText(date).c_str());
        SetItemValue(t::itDvKunde, QVT_TEXT, text(k::ABFDocKundenNr).c_str());
        SetItemValue(t::itDvKurzbez, QVT_TEXT, text(k::ABFDocKundeKurzbez).c_str());
        SetItemValue(t::itDvStrasse, QVT_TEXT, text(k::ABFDocStrasse).c_str());
        SetItemValue(t::itDvPlz, QVT_TEXT, text(k::ABFDocLandPlz).c_str());
        SetItemValue(t::itDvOrt, QVT_TEXT, text(k::ABFDocOrt).c_str());
        SetItemValue(t::itDvProjekt, QVT_TEXT, text(k::ABFDocProjektNr).c_str());
        SetItemValue(t::itDvProjektName, QVT_TEXT, projectName(text(k::ABFDocProjektNr)).c_str());
        // The button is usable only when the document has a note, so OnClick does not start an
        // editor on an empty field.
        EnableItem(t::itDvNotiz, !FieldValueIsNull(document_, k::ABFDocNotiz));

        const ktabf2::DocViewContent content = ktabf2::ReadDocView(mainWindow_, document_);
        LONG n = 0;
        for (const std::string& row : content.rows) ListAddString(t::itDvPositionen, row.c_str(), ++n);
        SetItemValue(t::itDvSumme, QVT_TEXT, content.total.ToStr(2, 1).c_str());
        // An unset remainder gives an empty field, not a zero. The temporary string behind c_str()
        // lives until the call has ended.
        SetItemValue(t::itDvGeliefert, QVT_TEXT, content.toDeliver ? content.toDeliver->ToStr(2, 1).c_str() : "");
        SetItemValue(t::itDvBerechnet, QVT_TEXT, content.toCharge ? content.toCharge->ToStr(2, 1).c_str() : "");
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (!p || p->nItemID != t::itDvNotiz) return 0;
        MemoEdit(document_, k::ABFDocNotiz, caption_.c_str());
        return 1;
    }

private:
    std::string projectName(const std::string& number)
    {
        std::string name;
        // Most lookups need no query when the document has no project; a number that is not found
        // also gives an empty name.
        if (number.empty()) return name;
        dbEachRowSQL(mainWindow_, ktabf2::sql::kViewProjektName, {number}, [&](const qvx::DbRow& r) {
            name = std::string(r.text(0));
            return false;
        });
        return name;
    }

    HWND mainWindow_;
    tagWUXRECORD* document_;
    std::string caption_;
};

// Owns its rows, and there must be at least one, because open() falls back to the first.
// ViewDependDocument ensures this by not creating the dialog for an empty list.
class DocDetailsDialog : public CDlg {
public:
    DocDetailsDialog(HWND mainWindow, std::vector<ktabf2::DependRow> rows)
        : mainWindow_(mainWindow), rows_(std::move(rows))
    {
    }

    int OnInitDialog() override
    {
        LONG n = 0;
        // The list must keep the order of rows_, since open() uses the list's current index
        // directly as an index into it.
        for (const ktabf2::DependRow& row : rows_) ListAddString(t::itDdVorgaenge, row.text.c_str(), n++);
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (!p || p->nItemID != t::itDdUebersicht) return 0;
        open();
        return 1;
    }

private:
    void open()
    {
        int index = ListGetCurIndex(t::itDdVorgaenge);
        // Without a selection, or with an index outside the rows, the first document is opened.
        if (index < 0 || index >= int(rows_.size())) index = 0;
        const ktabf2::DependRow& row = rows_[std::size_t(index)];
        // Down-payment requests go to the registered viewer first; when none is set, the code runs
        // on and opens the ordinary overview.
        if (row.kind == ktabf2::doc_kind::kAkontoforderung && ktabf2::ShowAcontoRequest(mainWindow_, m_hWnd, row.id))
            return;
        // Opened read only, in a record of its own that lasts until the overview is closed again.
        // If the document has been deleted since the list was read, nothing opens.
        qvx::RecordPtr document(dbCreateOpenRecord(mainWindow_, nullptr, "*ABFDok", 3));
        if (document && ktabf2::FindDocument(document.get(), row.id)) ViewAbfDocument(mainWindow_, document.get());
    }

    HWND mainWindow_;
    std::vector<ktabf2::DependRow> rows_;
};

// Takes over nothing itself: the flag only shows or hides the two buttons, and the caller learns
// the choice from the code that Run() returns. The record belongs to the caller and must outlast
// the dialog.
class BestDocViewDialog : public CDlg {
public:
    BestDocViewDialog(HWND mainWindow, tagWUXRECORD* document, bool takeOver)
        : mainWindow_(mainWindow), document_(document), takeOver_(takeOver)
    {
    }

    int OnInitDialog() override
    {
        const auto text = [&](WORD field) { return qvx::TextField(document_, field); };
        const ktabf2::BestDocViewContent content = ktabf2::ReadBestDocView(mainWindow_, document_);
        DlgSetCaption(m_hWnd, content.title.c_str());
        // A goods receipt is identified by the supplier's delivery-note number, so both the label
        // and the value switch together.
        const bool receipt = qvx::LongField(document_, k::BestDocType) == ktabf2::viewers::kWareneingang;
        SetItemValue(t::itBvVorgangTitel, QVT_TEXT,
                     ktabf2::Text(receipt ? t::sBestViewLSNr : t::sBestViewVorgang).c_str());
        SetItemValue(t::itBvVorgang, QVT_TEXT, text(receipt ? k::BestDocLSNr : k::BestDocErfNr).c_str());
        tagKDATE date{};
        if (!FieldValueIsNull(document_, k::BestDocDatum)) GetFieldValue(document_, k::BestDocDatum, &date);
        SetItemValue(t::itBvDatum, QVT_TEXT, ktfibu::dunning::DateText(date).c_str());
        SetItemValue(t::itBvLieferant, QVT_TEXT, text(k::BestDocLiefNr).c_str());
        SetItemValue(t::itBvKurzbez, QVT_TEXT, text(k::BestDocKurzbez).c_str());
        EnableItem(t::itBvLieferant, FALSE);
        ShowItem(t::itBvUebernehmen, takeOver_);
        ShowItem(t::itBvKommunikation, takeOver_);

        LONG n = 0;
        for (const std::string& row : content.rows) ListAddString(t::itBvPositionen, row.c_str(), ++n);
        SetItemValue(t::itBvSumme, QVT_TEXT, content.total.ToStr(2, 1).c_str());
        SetItemValue(t::itBvAusText, QVT_TEXT, ktabf2::Text(t::sBestViewAusstand).c_str());
        SetItemValue(t::itBvAusstand, QVT_TEXT, content.outstanding.ToStr(2, 1).c_str());
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        // Only the communication button is handled here; returning 0 leaves every other click,
        // that on the take-over button included, to the dialog's default handling.
        if (!p || p->nItemID != t::itBvKommunikation) return 0;
        if (takeOver_) PromptPersKomm(mainWindow_, qvx::TextField(document_, k::BestDocLiefNr).c_str());
        return 1;
    }

private:
    HWND mainWindow_;
    tagWUXRECORD* document_;
    bool takeOver_;
};

// What libraries below this one (the quick information) reach through the
// module registry.
const qvx::ModuleRegistration kRegistration(
    qvx::ModuleExports("KtAbf2").add(ktabf::kViewBestDocumentExport,
                                     static_cast<ktabf::ViewBestDocumentProc>(&ViewBestDocument)));

}  // namespace

// Returns 1 when the dialog was shown and 0 when there was no record, no stored id or no dialog.
// The end code is written only in the first case, so a caller should set it beforehand; a null
// pointer is accepted.
LONG ViewBestDocument(HWND mainWindow, tagWUXRECORD* document, LONG takeOver, LONG* endCode)
{
    if (!document || qvx::LongField(document, k::BestDocID) == 0) return 0;
    BestDocViewDialog dialog(mainWindow, document, takeOver != 0);
    if (!dialog.Open(mainWindow, ktabf2::Instance(), "BestDocView")) return 0;
    // Closed any other way than by "Übernehmen" counts as cancelled.
    const int code = dialog.Run() == IDOK ? IDOK : IDCANCEL;
    if (endCode) *endCode = code;
    return 1;
}

LONG ViewAbfDocument(HWND mainWindow, tagWUXRECORD* document)
{
    // An id of 0 marks a document not stored yet, for which no positions could be read.
    if (!document || qvx::LongField(document, k::ABFDocId) == 0) return 0;
    DocViewDialog dialog(mainWindow, document);
    if (!dialog.Open(mainWindow, ktabf2::Instance(), "DocView")) return 0;
    dialog.Run();
    return 1;
}

LONG ViewDependDocument(HWND mainWindow, tagWUXRECORD* document)
{
    // Tests the order id rather than the document id, since related documents are found through
    // their common order.
    if (!document || qvx::LongField(document, k::ABFDocAuftragId) == 0) return 0;
    std::vector<ktabf2::DependRow> rows = ktabf2::ReadDependDocuments(mainWindow, document);
    // The 0 tells the caller that there was nothing to show, and it keeps an empty list away from
    // the dialog.
    if (rows.empty()) return 0;
    DocDetailsDialog dialog(mainWindow, std::move(rows));
    if (!dialog.Open(mainWindow, ktabf2::Instance(), "DocDetails")) return 0;
    dialog.Run();
    return 1;
}
