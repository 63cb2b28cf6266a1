// The order proposal list: the articles of the selection scanned by number
// (suppliers under each) or the suppliers by account number (their articles
// under each), the quantity of the run's one rule and the order value of
// each supplier line, printed through the list print of the reports with a
// progress window whose cancel prints nothing.
#include "BestellReport/order_proposal_list.h"

#include <optional>
#include <string>

#include "AuftragReport/list_print.h"
#include "BestellLib/order_generation.h"
#include "BestellLib/stock_list.h"
#include "BestellReport/queries.h"
#include "BestellReport/report_support.h"
#include "KtAbf/article_record.h"
#include "KtAbf/quantities.h"
#include "KtMain1/order_combos.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/BestellReport.h"
#include "ids/KtrWin.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace bestellreport {

namespace k = ids::KtrWin;
namespace r = ids::BestellReport;
using auftragreport::ListPrint;
using auftragreport::Result;
using bestelllib::ProposalBasis;

// Bases 0 to 2 count what the customer orders take, basis 3 what is on
// order: the figure a bookkeeper needs is the shortfall after everything
// already committed either way, and the generated orders count the same
// with these boxes ticked.
bestelllib::ProposalRule ProposalListRule(ProposalBasis basis)
{
    bestelllib::ProposalRule rule;
    rule.basis = basis;
    rule.addReserved = true;
    rule.subtractOrdered = true;
    return rule;
}

Currency ProposalLineValue(const Currency& price, const Currency& quantity, const Currency& priceUnit,
                           const Currency& articleDiscount, const Currency& supplierDiscount,
                           const Currency& groupDiscount)
{
    Currency value = price;
    value *= quantity;
    if (priceUnit.Value() != 0) value /= priceUnit;
    value.Round(2, 0, 1);
    for (const Currency& rate : {articleDiscount, supplierDiscount, groupDiscount})
        value -= value.GetPercent(rate, bestelllib::kPlainPercent);
    value.Round(2, 0, 1);
    return value;
}

namespace {

constexpr LONG kSupplierGroups = 2, kRevenueGroups = 9;
constexpr int kPriceUnitField = 1, kStorageField = 2, kSupplierGroupField = 3;
constexpr UINT kBasisTexts[] = {r::sBasisMinimal, r::sBasisMelde, r::sBasisMaximal, r::sBasisAuftrag};

// The bound texts of a selection row: none, one value, or "from - to".
std::string BoundsText(const std::string& from, const std::string& to)
{
    if (from.empty()) return {};
    if (to.empty() || qvx::compareNoCase(from, to) == 0) return from;
    return from + " - " + to;
}

// Whether a scan by the text has passed the bounds (an upper bound, or the
// lower one alone).
bool PastBounds(const std::string& value, const bestelllib::TextBounds& b)
{
    if (b.from.empty()) return false;
    return qvx::compareNoCase(value, b.to.empty() ? b.from : b.to) > 0;
}

bestelllib::StockFigures FiguresOf(const tagWUXRECORD* q)
{
    return {qvx::MoneyField(q, k::ArtMinBestand), qvx::MoneyField(q, k::ArtMeldeBestand),
            qvx::MoneyField(q, k::ArtBestand),    qvx::MoneyField(q, k::ArtReserviert),
            qvx::MoneyField(q, k::ArtBestellt),   qvx::MoneyField(q, k::ArtMaxBestand)};
}

class ProposalList {
public:
    ProposalList(HWND mainWindow, const ProposalListSelection& s)
        : main_(mainWindow),
          s_(s),
          rule_(ProposalListRule(s.basis)),
          print_(mainWindow, Text(r::sBestellvorschlagTitel), "Bestellvorschläge", s.currency,
                 auftragreport::kListOptions, kFormLibrary)
    {
        print_.convertFrom(s.currency);  // the values are in the print currency already
        GetCurDate(&today_);
    }
    ~ProposalList()
    {
        if (progress_) DlgCompClose(progress_);
    }
    ProposalList(const ProposalList&) = delete;
    ProposalList& operator=(const ProposalList&) = delete;

    Result run()
    {
        articles_.reset(dbCreateOpenRecord(main_, nullptr, "*sArtikel", ktutils::kOpenRead));
        quantities_.reset(dbCreateOpenRecord(main_, nullptr, "*ArtMenge", ktutils::kOpenRead));
        offers_.reset(dbCreateOpenRecord(main_, nullptr, "*ArtLief", ktutils::kOpenRead));
        accounts_.reset(dbCreateOpenRecord(main_, nullptr, "*sPersKto", ktutils::kOpenRead));
        discounts_.reset(dbCreateOpenRecord(main_, nullptr, "*ABFRabat", ktutils::kOpenRead));
        line_.reset(CreateRecord(main_, Instance(), 6017));
        texts_.reset(CreateRecord(main_, Instance(), 5010));
        if (!articles_ || !quantities_ || !offers_ || !accounts_ || !discounts_ || !line_ || !texts_ ||
            !KtGetFKAbf(main_, &constants_, FALSE))
            return Result::kFailed;
        const long rows = long(dbGetNumberFromSQL(main_, bySupplier() ? sql::kLieferantenArtikelAnzahl
                                                                          : sql::kArtikelAnzahl));
        if (rows <= 0) return Result::kNoData;
        progress_ = DlgCompOpen(main_, 0, Text(r::sBestellvorschlagTitel).c_str(), 0, rows);
        if (!progress_) return Result::kFailed;
        DlgCompUpdateText(progress_, Text(r::sInitialisierung).c_str());
        if (bySupplier() ? scanSuppliers() : scanArticles()) {
            if (print_.opened()) print_.footer();
        }
        DlgCompClose(progress_);
        progress_ = nullptr;
        return print_.finish();
    }

private:
    bool bySupplier() const { return s_.sort == 0; }

    // One step of the progress; false when the user stopped the run (the
    // job then prints nothing).
    bool advance(const std::string& number, const std::string& name)
    {
        const std::string text = number + " - " + name;
        if (DlgCompUpdateText(progress_, text.c_str()) && DlgCompUpdate(progress_, ++done_)) return true;
        print_.cancel();
        return false;
    }

    // Stock-kept and within the article rows of the selection.
    bool selectedArticle(const tagWUXRECORD* a) const
    {
        const bestelllib::ReportBounds& b = s_.bounds;
        return (qvx::LongField(a, k::ArtOptionen) & ktabf::kOptionStock) != 0 &&
               bestelllib::InBounds(qvx::TextField(a, k::ArtGruppe), b.articleGroup) &&
               bestelllib::InBounds(qvx::TextField(a, k::ArtNr), b.article) &&
               bestelllib::InBounds(qvx::LongField(a, k::ArtErlGrp), b.revenueGroup) &&
               bestelllib::InBounds(qvx::LongField(a, k::ArtLagerort), b.storage);
    }

    // A supplier of the selection: an account of kind 'K' in the supplier
    // and supplier-group rows.
    bool selectedSupplier(const tagWUXRECORD* account) const
    {
        const std::string number = qvx::TextField(account, k::PersKtoNummer);
        return !number.empty() && number[0] == 'K' && bestelllib::InBounds(number, s_.bounds.supplier) &&
               bestelllib::InBounds(qvx::LongField(account, k::PersKtoGruppe), s_.bounds.supplierGroup);
    }

    // The need of the article in the articles record, read from its
    // quantities row (an article without one has no stock figures and so
    // no need); the row goes into the quantities record.
    Currency need()
    {
        ClearRecord(quantities_.get());
        SetFieldValue(quantities_.get(), k::ArtMengeNr, qvx::TextField(articles_.get(), k::ArtNr).c_str());
        if (!dbFind(quantities_.get(), k::ArtMengeNr)) return Currency();
        return bestelllib::ProposalQuantity(FiguresOf(quantities_.get()), rule_);
    }

    bool findArticle(const std::string& number)
    {
        SetFieldValue(articles_.get(), k::ArtNr, number.c_str());
        return dbFind(articles_.get(), k::ArtNr) != 0;
    }

    bool findAccount(const std::string& number)
    {
        SetFieldValue(accounts_.get(), k::PersKtoNummer, number.c_str());
        return dbFind(accounts_.get(), k::PersKtoNummer) != 0;
    }

    bool start()
    {
        if (print_.opened()) return true;
        const std::string title = Text(bySupplier() ? r::sSortLieferant : r::sSortArtikelnummer) + "\t" +
                                  qvx::LoadFormatted(Instance(), r::sBasisTitel,
                                                     Text(kBasisTexts[int(s_.basis) & 3]).c_str());
        if (!print_.open(title.c_str())) return false;
        FormSetEvent(print_.form(), &ProposalList::onEvent, this);
        fillSelectionTexts();
        print_.bind(SETHEADER, bySupplier() ? 1 : 2, texts_.get());
        for (int block = 3; block <= 8; ++block) print_.bind(SETBLOCK, block, line_.get());
        print_.bind(SETFOOTER, 9, nullptr);
        print_.bind(SETLASTFOOTER, 9, nullptr);
        return print_.header();
    }

    std::string keyName(LONG kind, const std::optional<LONG>& number) const
    {
        if (!number) return {};
        if (kind == 12) return bestelllib::StorageLocationName(main_, *number).value_or(std::to_string(*number));
        char text[32] = "";
        return GetSchlBez(main_, kind, *number, text) ? std::string(text) : std::to_string(*number);
    }

    void fillSelectionTexts()
    {
        const bestelllib::ReportBounds& b = s_.bounds;
        const auto names = [&](LONG kind, const bestelllib::NumberBounds& n) {
            return BoundsText(keyName(kind, n.from), n.from ? keyName(kind, n.to) : std::string());
        };
        tagWUXRECORD* t = texts_.get();
        SetFieldValue(t, r::BRSLiefGrp, names(kSupplierGroups, b.supplierGroup).c_str());
        SetFieldValue(t, r::BRSLiefNr, BoundsText(b.supplier.from, b.supplier.to).c_str());
        SetFieldValue(t, r::BRSArtGruppe, BoundsText(b.articleGroup.from, b.articleGroup.to).c_str());
        SetFieldValue(t, r::BRSArtNr, BoundsText(b.article.from, b.article.to).c_str());
        SetFieldValue(t, r::BRSErloesGruppe, names(kRevenueGroups, b.revenueGroup).c_str());
        SetFieldValue(t, r::BRSLagerort, names(12, b.storage).c_str());
    }

    // The article and its stock figures into the line.
    void fillArticle()
    {
        ClearRecord(line_.get());
        CopyRecordFields(line_.get(), articles_.get());
        ArtCalcVerfuegbar(quantities_.get());
        CopyRecordFields(line_.get(), quantities_.get());
    }

    // The supplier article of the offers record, its supplier (accounts
    // record), the discount group and the price in the print currency into
    // the line, with the proposed quantity and its order value.
    Currency fillOffer(const Currency& proposal)
    {
        tagWUXRECORD* line = line_.get();
        const tagWUXRECORD* offer = offers_.get();
        const tagWUXRECORD* account = accounts_.get();
        CopyRecordFields(line, offer);
        CopyRecordFields(line, account);
        const std::string supplier = qvx::TextField(account, k::PersKtoNummer);
        const std::string group = qvx::TextField(offer, k::ArtRabattGrp);
        tagWUXRECORD* d = discounts_.get();
        SetFieldValue(d, k::RGrLieferant, supplier.c_str());
        SetFieldValue(d, k::RGrNr, group.c_str());
        const bool hasGroup = !group.empty() && dbFind(d, k::RGrKeyNr);
        SetFieldValue(line, k::RGrNr, hasGroup ? group.c_str() : "");
        SetFieldValue(line, k::RGrLieferant, hasGroup ? supplier.c_str() : "");
        SetFieldValue(line, k::RGrName, hasGroup ? qvx::TextField(d, k::RGrName).c_str() : "");
        qvx::SetMoneyField(line, k::RGrSatz, hasGroup ? qvx::MoneyField(d, k::RGrSatz) : Currency());

        Currency price = qvx::MoneyField(offer, k::ArtLiefEKPreis);
        const int from = int(qvx::LongField(account, k::PersKtoDefWaehrungIdx));
        if (s_.currency >= 0 && from != s_.currency) price.DoConvert(from, s_.currency, &today_);
        qvx::SetMoneyField(line, k::ArtLiefEKPreis, price);

        const Currency quantity = bestelllib::OrderQuantity(proposal, qvx::MoneyField(offer, k::ArtBestellMinimum));
        LONG decimals = qvx::LongField(articles_.get(), k::ArtNKS);
        if (decimals < 0 || decimals > 4) decimals = 0;
        SetFieldValue(line, r::BVMenge, quantity.ToStr(int(decimals), 0).c_str());
        const Currency value = ProposalLineValue(
            price, quantity, bestelllib::PriceUnit(constants_, qvx::LongField(articles_.get(), k::ArtPE)),
            qvx::MoneyField(offer, k::ArtLiefRabatt), qvx::MoneyField(account, k::PersKtoRabatt),
            qvx::MoneyField(line, k::RGrSatz));
        qvx::SetMoneyField(line, r::BVWert, value);
        return value;
    }

    // By article: each article with a need, then a line per selected
    // supplier of it (block 5 when it has none). False when the run ended
    // without its footer.
    bool scanArticles()
    {
        tagWUXRECORD* a = articles_.get();
        const bestelllib::TextBounds& range = s_.bounds.article;
        SetFieldValue(a, k::ArtNr, range.from.c_str());
        for (BOOL on = dbFindGreaterEq(a, k::ArtNr); on; on = dbGetNext(a, k::ArtNr)) {
            const std::string number = qvx::TextField(a, k::ArtNr);
            if (!advance(number, qvx::TextField(a, k::ArtName1))) return false;
            if (PastBounds(number, range)) break;
            if (!selectedArticle(a)) continue;
            const Currency proposal = need();
            if (proposal <= Currency()) continue;
            if (!start()) return false;
            fillArticle();
            if (!print_.block(3)) return false;
            bool anySupplier = false;
            tagWUXRECORD* o = offers_.get();
            ClearRecord(o);
            SetFieldValue(o, k::ArtLiefArtNr, number.c_str());
            for (BOOL more = dbFindGreaterEq(o, k::ArtLiefArtLief);
                 more && qvx::compareNoCase(qvx::TextField(o, k::ArtLiefArtNr), number) == 0;
                 more = dbGetNext(o, k::ArtLiefArtLief)) {
                if (!findAccount(qvx::TextField(o, k::ArtLiefLiefNr)) || !selectedSupplier(accounts_.get())) continue;
                fillArticle();
                fillOffer(proposal);
                if (!print_.block(4)) return false;
                anySupplier = true;
            }
            if (!anySupplier && !print_.block(5)) return false;
        }
        return true;
    }

    // By supplier: each selected supplier on a page of its own with its
    // articles that have a need and its total.
    bool scanSuppliers()
    {
        tagWUXRECORD* account = accounts_.get();
        const bestelllib::TextBounds& range = s_.bounds.supplier;
        SetFieldValue(account, k::PersKtoNummer, range.from.empty() ? "K" : range.from.c_str());
        for (BOOL on = dbFindGreaterEq(account, k::PersKtoNummer); on; on = dbGetNext(account, k::PersKtoNummer)) {
            const std::string number = qvx::TextField(account, k::PersKtoNummer);
            if (!advance(number, qvx::TextField(account, k::PersKtoKurzbez))) return false;
            if (number.empty() || number[0] != 'K' || PastBounds(number, range)) break;
            if (!selectedSupplier(account)) continue;
            if (!supplierArticles(number)) return false;
        }
        return true;
    }

    bool supplierArticles(const std::string& supplier)
    {
        tagWUXRECORD* o = offers_.get();
        ClearRecord(o);
        SetFieldValue(o, k::ArtLiefLiefNr, supplier.c_str());
        bool any = false;
        Currency total;
        for (BOOL on = dbFindGreaterEq(o, k::ArtLiefLiefArt);
             on && qvx::compareNoCase(qvx::TextField(o, k::ArtLiefLiefNr), supplier) == 0;
             on = dbGetNext(o, k::ArtLiefLiefArt)) {
            if (!findArticle(qvx::TextField(o, k::ArtLiefArtNr)) || !selectedArticle(articles_.get())) continue;
            const Currency proposal = need();
            if (proposal <= Currency()) continue;
            if (!any) {
                if (print_.opened() ? !print_.formFeed() : !start()) return false;
                ClearRecord(line_.get());
                CopyRecordFields(line_.get(), accounts_.get());
                CopyRecordFields(line_.get(), o);
                if (!print_.block(6)) return false;
                any = true;
            }
            fillArticle();
            total += fillOffer(proposal);
            if (!print_.block(7)) return false;
        }
        if (!any) return true;
        qvx::SetMoneyField(line_.get(), r::BVWert, total);
        return print_.block(8);
    }

    // The form's own fields: the price unit of the article, the name of its
    // storage location and of the supplier's group.
    static int onEvent(unsigned long event, tagFORMEVENTPARAMS* p, void* user)
    {
        if (event != FORMEVENT_VALUE || !p) return 0;
        auto* self = static_cast<ProposalList*>(user);
        const tagWUXRECORD* line = self->line_.get();
        std::string text;
        switch (p->iField) {
        case kPriceUnitField:
            text = ktmain1::PriceUnitText(
                bestelllib::PriceUnit(self->constants_, qvx::LongField(line, k::ArtPE)).Cy());
            break;
        case kStorageField:
            text = bestelllib::StorageLocationName(self->main_, qvx::LongField(line, k::ArtLagerort)).value_or("");
            break;
        case kSupplierGroupField:
            text = self->keyName(kSupplierGroups, qvx::LongField(line, k::PersKtoGruppe));
            break;
        default: return 0;
        }
        p->hValue = StringSet(p->hValue, text.c_str());
        return 1;
    }

    HWND main_;
    const ProposalListSelection& s_;
    bestelllib::ProposalRule rule_;
    ListPrint print_;
    tagKDATE today_{};
    tagWUXRECORD* constants_ = nullptr;
    qvx::RecordPtr articles_, quantities_, offers_, accounts_, discounts_, line_, texts_;
    HDLGCOMP progress_ = nullptr;
    long done_ = 0;
};

}  // namespace

LONG PrintOrderProposal(HWND mainWindow, const ProposalListSelection& selection)
{
    ProposalList list(mainWindow, selection);
    return ResultCode(list.run());
}

}  // namespace bestellreport
