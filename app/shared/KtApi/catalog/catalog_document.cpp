/*
 * Builds the XML text a shop takes from a catalogue tree and a catalogue entry.
 * BuildCatalogDocument first writes the nested category blocks through catalogBlock, then passes
 * over the tree again and lets ProductWriter add one block per article number. ProductWriter looks
 * the article up, finds its price by the entry's price group, converts currency and tax kind, and
 * appends the picture last. The first article that fails ends the run with made still false, so
 * the text may only be used once made has been checked.
 */
#include "KtApi/catalog/catalog_document.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "KtAbf/article_record.h"
#include "KtFibu/postings/standard_texts.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "forms/mail.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktapi::catalog {

namespace k = ids::KtrWin;

namespace {

constexpr char kEol[] = "\r\n";
// The type under which price list headers are looked up in the sSchlbez records; priceOf sets it
// together with the list number.
constexpr LONG kPriceListType = 20;
constexpr LONG kMaxPriceList = 300;

// Only a full CR LF pair becomes <BR>; a lone CR or LF is copied unchanged. The i + 1 check keeps
// a CR at the very end of the text from reading past it.
std::string withBreaks(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "<BR>";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The value is escaped here and nowhere earlier, so callers pass plain text. A <BR> put in by
// withBreaks is therefore escaped too and reaches the shop as part of the text, not as an XML
// element.
void element(std::string& out, const char* tag, const std::string& value)
{
    out += '<';
    out += tag;
    out += '>';
    out += qvx::xmlEscape(value);
    out += "</";
    out += tag;
    out += '>';
    out += kEol;
}

// Calls itself for each subcategory, so the XML nests exactly as the tree does. An empty category
// gets its name and description but neither a list of products nor of subcatalogues.
void catalogBlock(std::string& out, const CatalogTree& tree, CatalogTree::Id id)
{
    const CatalogNode& n = tree.node(id);
    out += "<CATALOG>";
    out += kEol;
    element(out, "CATALOG_NAME", n.label);
    element(out, "DESCRIPTION", withBreaks(n.description));
    const auto& children = tree.children(id);
    if (!children.empty()) {
        // The first child decides for all of them, which relies on the rule that a category holds
        // either categories or articles. With mixed children, articles would be written as CATALOG
        // blocks or categories as product numbers.
        if (tree.node(children.front()).isArticle) {
            out += "<PRODUCTS_INFO>";
            out += kEol;
            for (CatalogTree::Id child : children)
                out += "<PRODUCT_NAME NR=\"" + qvx::xmlEscape(tree.node(child).articleNr) + "\"/>" + kEol;
            out += "</PRODUCTS_INFO>";
        } else {
            out += "<SUBCATALOGS>";
            out += kEol;
            for (CatalogTree::Id child : children) catalogBlock(out, tree, child);
            out += "</SUBCATALOGS>";
        }
        out += kEol;
    }
    out += "</CATALOG>";
    out += kEol;
}

// An amount together with what is needed to convert it: its currency index and whether tax is
// already included.
struct Price {
    Currency amount;
    LONG currency = 0;
    bool gross = false;
};

// The records the product blocks read.
class ProductWriter {
public:
    // The entry is kept by reference and must outlive the writer. A record that could not be
    // opened stays null, so ready() has to be asked before write().
    ProductWriter(HWND mainWindow, const CatalogEntry& entry, bool allPictures)
        : main_(mainWindow), entry_(entry), allPictures_(allPictures)
    {
        articles_.reset(dbCreateOpenRecord(main_, nullptr, "*sArtikel", ktutils::kOpenReadWrite));
        lists_.reset(dbCreateOpenRecord(main_, nullptr, "*sSchlbez", ktutils::kOpenRead));
        listPrices_.reset(dbCreateOpenRecord(main_, nullptr, "*ArtPreis", ktutils::kOpenRead));
        KtGetFKAbf(main_, &constants_, FALSE);
        GetCurDate(&today_);
    }
    bool ready() const { return articles_ && lists_ && listPrices_ && constants_; }

    // The block is put together in a local string and appended to out only after every step has
    // worked, so a failing article leaves no half block behind. Number, unit, tax class and
    // decimal places come from the article record; name and description come from the tree item
    // and may differ from the article master.
    bool write(std::string& out, const CatalogNode& n, CatalogDocument& doc)
    {
        tagWUXRECORD* a = articles_.get();
        ClearRecord(a);
        SetFieldValue(a, k::ArtNr, n.articleNr.c_str());
        if (!dbFind(a, k::ArtNr)) return false;
        // Without a price the article fails, and with it the whole document.
        const std::optional<Price> price = priceOf(a);
        if (!price) return false;
        const LONG taxClass = qvx::LongField(a, k::ArtUstSatz);
        const Currency rate = taxRate(taxClass);

        std::string block = "<PRODUCT>";
        block += kEol;
        element(block, "PRODUCT_NR", qvx::TextField(a, k::ArtNr));
        element(block, "PRODUCT_NAME", n.label);
        element(block, "TAX_CLASS", std::to_string(taxClass));
        element(block, "TAX_RATE", DocumentAmount(rate));
        element(block, "UNIT_OF_QUANTITY", qvx::TextField(a, k::ArtME));
        element(block, "CURRENCY", isoCode(entry_.currency));
        element(block, "PRODUCT_DESCRIPTION", description(a, n, *price, rate));
        element(block, "SELLING_PRICE", DocumentAmount(sellingPrice(*price, rate)));
        element(block, "DECIMAL_PLACES", std::to_string(qvx::LongField(a, k::ArtNKS)));
        if (!picture(block, a, doc)) return false;
        block += "</PRODUCT>";
        block += kEol;
        out += block;
        return true;
    }

private:
    // Takes a flat price group from 1 to 3 and reads index 0 to 2 of the article's prices.
    // Currency and gross flag come from the same index of the constants record, so the three
    // values belong together.
    Price flatPrice(const tagWUXRECORD* a, LONG group) const
    {
        const int i = static_cast<int>(group - 1);
        LONG currency = 0, gross = 0;
        GetVectorFieldValue(constants_, k::FKAbfCurrencyIdx, i, &currency);
        GetVectorFieldValue(constants_, k::FKAbfUSTPauschal, i, &gross);
        return {ktabf::MoneyElement(a, k::ArtVkPreis, i), currency, gross != 0};
    }

    // Groups 1 to 3 are flat prices, groups from 500 on are price lists: 512 means list 12, and
    // 800 is the last group accepted. Everything else, such as 4 or 499, has no price. A list
    // needs its header record, which gives currency and gross flag for the article's price in that
    // list.
    std::optional<Price> priceOf(const tagWUXRECORD* a)
    {
        const LONG group = entry_.priceGroup;
        if (group >= 1 && group <= 3) return flatPrice(a, group);
        if (group < kPriceListBase) return std::nullopt;
        const LONG list = group - kPriceListBase;
        if (list < 0 || list > kMaxPriceList) return std::nullopt;
        tagWUXRECORD* l = lists_.get();
        ClearRecord(l);
        qvx::SetLongField(l, k::SchlbezTyp, kPriceListType);
        qvx::SetLongField(l, k::SchlbezNr, list);
        if (!dbFind(l, k::SchlbezTypNr)) return std::nullopt;
        tagWUXRECORD* p = listPrices_.get();
        ClearRecord(p);
        qvx::SetLongField(p, k::ArtPreisListe, list);
        SetFieldValue(p, k::ArtPreisArtNr, qvx::TextField(a, k::ArtNr).c_str());
        if (dbFind(p, k::ArtPreisKey))
            return Price{qvx::MoneyField(p, k::ArtPreisPreis), qvx::LongField(l, k::SchlbezPrsLstWaehrungIdx),
                         qvx::LongField(l, k::SchlbezFlag2) != 0};
        // The list has no price for this article, so its header may name a flat price from 1 to 3
        // instead. Currency and gross flag then come from the constants, not from the list.
        const LONG fallback = qvx::LongField(l, k::SchlbezDefPreis);
        if (fallback < 1 || fallback > 3) return std::nullopt;
        return flatPrice(a, fallback);
    }

    // If either lookup fails, a default Currency is returned and the article is still written;
    // unlike a missing price, this does not stop the document.
    Currency taxRate(LONG taxClass) const
    {
        LONG key = 0;
        Currency rate;
        if (GetStVorschlag(main_, 1, taxClass, 3, &key) && GetUStSatz(main_, key, &today_, &rate)) return rate;
        return Currency();
    }

    static std::string isoCode(LONG currency)
    {
        char code[ktutils::kWaehrungCodeSize] = "";
        KtGetISOWaehrungCode(static_cast<int>(currency), code, sizeof code);
        return code;
    }

    Currency inCatalogCurrency(Currency amount, LONG from) const
    {
        if (from != entry_.currency) amount.Convert(static_cast<int>(from), static_cast<int>(entry_.currency));
        return amount;
    }

    // The price in the catalogue's currency and tax kind; a changed kind is
    // rounded to cents.
    Currency sellingPrice(const Price& price, const Currency& rate) const
    {
        Currency amount = inCatalogCurrency(price.amount, price.currency);
        // Every tax kind other than kNetto counts as gross here.
        const bool grossCatalogue = entry_.taxKind != kNetto;
        // When the tax kinds agree the amount goes back unrounded, even after a currency
        // conversion.
        if (grossCatalogue == price.gross) return amount;
        // The last argument of GetPercent goes with the direction: 1 when tax is put on a net
        // price, 0 when it is taken out of a gross one.
        if (grossCatalogue) amount += amount.GetPercent(rate, 1);
        else amount -= amount.GetPercent(rate, 0);
        amount.Round(2, 0, 1);
        return amount;
    }

    // The description; gross catalogues add the base price of articles
    // that have one.
    std::string description(const tagWUXRECORD* a, const CatalogNode& n, const Price& price,
                            const Currency& rate) const
    {
        std::string text = withBreaks(n.description);
        const Currency factor = qvx::MoneyField(a, k::ArtGPFaktor);
        const std::string unit = qvx::TextField(a, k::ArtGPME);
        if (entry_.taxKind != kBrutto || factor.Value() == 0 || unit.empty()) return text;
        // Starts again from the article's own price instead of the selling price, so the factor is
        // not applied to an amount already rounded to cents. Tax comes first, then the factor,
        // then the currency: a gross price of 2.50 with factor 4 gives a base price of 10 per unit
        // before conversion.
        Currency amount = price.amount;
        if (!price.gross) amount += amount.GetPercent(rate, 1);
        amount *= factor;
        amount = inCatalogCurrency(amount, price.currency);
        char code[ktutils::kWaehrungCodeSize] = "";
        KtGetWaehrungCode(static_cast<int>(entry_.currency), code, sizeof code);
        std::string shortCode(code);
        if (shortCode.size() > 3) shortCode.resize(3);
        if (!text.empty()) text += "<BR><BR>";
        text += "Grundpreis: " + shortCode + " " + amount.ToStr(2, 1) + " pro " + unit;
        return text;
    }

    // False stops the whole document; true also covers an article without a picture and one whose
    // picture is too big. A missing picture folder or an unreadable file counts as failure, even
    // if the picture data was sent before, because the file is read before that is checked.
    bool picture(std::string& block, tagWUXRECORD* a, CatalogDocument& doc)
    {
        const std::string name = qvx::TextField(a, k::ArtAbbildung);
        if (name.empty()) return true;
        char folder[260] = "";
        if (!GetPicturePath(main_, folder, 0, sizeof folder) || !*folder) return false;
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        if (error) return false;
        const std::string articleNr = qvx::TextField(a, k::ArtNr);
        // A file of exactly 51200 bytes still goes. A bigger one is only noted for the caller, and
        // the article is written without any picture element.
        if (size > static_cast<std::uintmax_t>(kMaxPictureBytes)) {
            doc.picturesTooBig.push_back(articleNr);
            return true;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        // The extra parentheses around the first iterator are needed; without them the line would
        // declare a function instead of a string.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string data = qvx::forms::Base64(bytes, false);
        element(block, "IMAGE_FILE_NAME", name + ".jpg");
        // A picture already marked as uploaded is named but its data is left out. The mark is only
        // read here; picturesSent tells the caller which articles had their data included.
        if (!allPictures_ && qvx::LongField(a, k::ArtPicUploaded) != 0) return true;
        block += "<IMAGE_DATA MIME_VERSION=\"1.0\" CONTENT_TYPE=\"jpg\" CONTENT_TRANSFER_ENCODING=\"base64\">";
        block += data;
        block += "</IMAGE_DATA>";
        doc.picturesSent.push_back(articleNr);
        return true;
    }

    HWND main_;
    const CatalogEntry& entry_;
    bool allPictures_;
    qvx::RecordPtr articles_, lists_, listPrices_;
    tagWUXRECORD* constants_ = nullptr;
    tagKDATE today_{};
};

}  // namespace

// Cuts the last two characters of the internal text and does not round: "12.3499" gives "12.34". A
// failed conversion gives an empty string.
std::string DocumentAmount(const Currency& amount)
{
    char text[64] = "";
    const tagCY value = amount.Cy();
    if (!InternalValueToStr(QVT_CURRENCY, &value, text)) return {};
    std::string out(text);
    if (out.size() >= 2) out.resize(out.size() - 2);
    return out;
}

CatalogDocument BuildCatalogDocument(HWND mainWindow, const CatalogTree& tree, const CatalogEntry& entry,
                                     bool allPictures)
{
    CatalogDocument doc;
    ProductWriter products(mainWindow, entry, allPictures);
    if (!products.ready()) return doc;
    std::string& out = doc.text;
    out = std::string("<?xml version=\"1.0\" encoding=\"windows-1252\"?>") + kEol + "<Request>" + kEol + "<CATALOGS>" + kEol;
    const CatalogTree::Id root = tree.root();
    // The root itself gets no block; its categories become the outermost CATALOG blocks. Without a
    // root, children() returns an empty list and the section stays empty.
    for (CatalogTree::Id child : tree.children(root))
        if (!tree.node(child).isArticle) catalogBlock(out, tree, child);
    out += std::string("</CATALOGS>") + kEol + "<PRODUCTS>" + kEol;
    // An article may lie in several categories but gets one PRODUCT block. The first one in
    // pre-order wins, so its label and description are the ones sent.
    std::vector<std::string> written;
    for (CatalogTree::Id id : tree.preOrder()) {
        const CatalogNode& n = tree.node(id);
        if (!n.isArticle || std::find(written.begin(), written.end(), n.articleNr) != written.end()) continue;
        if (!products.write(out, n, doc)) return doc;
        written.push_back(n.articleNr);
    }
    out += std::string("</PRODUCTS>") + kEol + "</Request>" + kEol;
    doc.articles = static_cast<int>(written.size());
    doc.made = true;
    return doc;
}

}  // namespace ktapi::catalog
