// The articles of a DOS company with stock, suppliers, storage places,
// groups and units.
#include "KtApi/dos/article_reader.h"

#include <algorithm>
#include <vector>

#include "KtAbf/article_record.h"
#include "KtAbf/quantities.h"
#include "KtMain2/key_descriptions.h"
#include "KtApi/dos/dos_texts.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
using namespace ktapi::dos;

namespace {

// Reads DOS articles and writes each with its stock row and up to two supplier rows. InitRecord
// resets the buffers, SetLocalField fills them one file field at a time, and Store writes them in
// one transaction. The ids below name file fields that need conversion or belong to another table,
// so SetLocalField handles them instead of a plain copy. Fields build on earlier ones: article
// number and decimals come before the stock, and the stock before the minimum. Article texts are
// separate: ReadMemoFile gathers them in memory and GetMemo joins them.
enum : WORD {
    // 35 and 48 are the second price and second discount. 39 to 46 are two blocks of four for the
    // suppliers: number, order number, price, discount.
    kAvgPrice = 31, kStock = 32, kMinimum = 33, kPrice1 = 34, kPrice3 = 36, kValuation = 38, kSupplier1 = 39,
    kSupplier2Last = 46, kDiscount1 = 47, kDiscount3 = 49, kStorage = 50, kArtGroup = 51, kUnit = 52, kPriceUnit = 53,
    kRevenueGroup = 54, kVatRate = 55, kOptions = 56,
};


// The record's fields in file order, built once. A row gives the field type, the target id and,
// for texts, the width; id 0 marks a field without a target. Moving a row shifts every field after
// it and can break the order SetLocalField relies on.
const std::vector<DosField>& articleFields()
{
    static const std::vector<DosField> fields = [] {
        std::vector<DosField> f = {
            {6, 0, 0},         {14, k::ArtNr, 21}, {14, k::ArtName1, 41}, {14, k::ArtName2, 41}, {2, 0, 0},
            {2, kOptions, 0},  {14, kArtGroup, 4},    {14, kStorage, 16},    {14, kSupplier1, 7},   {14, 40, 21},
            {9, 41, 0},        {8, 42, 0},         {14, 43, 7},           {14, 44, 21},          {9, 45, 0},
            {8, 46, 0},        {9, kAvgPrice, 0},  {14, kUnit, 5},        {1, k::ArtNKS, 0},     {9, kStock, 0},
            {9, kMinimum, 0},  {9, kPrice1, 0},    {8, kDiscount1, 0},    {9, 35, 0},            {8, 48, 0},
            {9, kPrice3, 0},   {8, kDiscount3, 0}, {2, kVatRate, 0},      {2, kRevenueGroup, 0}, {8, 0, 0},
            {8, kValuation, 0}, {2, kPriceUnit, 0}};
        // These trailing fields have no target, but they still count towards the record's length.
        AppendFields(f, 2, {2, 0, 0});
        AppendFields(f, 18, {9, 0, 0});
        f.push_back({2, 0, 0});
        return f;
    }();
    return fields;
}

// A money amount of the file: doubles as they are, rounded to cents.
Currency money(double amount)
{
    Currency c(amount);
    c.Round(2, 0);
    return c;
}

}  // namespace

CDosArtikel::CDosArtikel() { SetTable("*sArtikel", k::ArtNr, k::ArtName1, "Artikel"); }

DosLayout CDosArtikel::Layout() { return articleFields(); }

// The stored length is ignored because there is a single article layout.
DosLayout CDosArtikel::SelectLayout(DWORD) { return Layout(); }

bool CDosArtikel::Open(HWND main, const tagIMPORTOPTIONS* options)
{
    // The side tables open before the article table. If one of them or the base Open fails,
    // Close(false) gives back whatever was already opened.
    suppliers_ = dbCreateOpenRecord(main, nullptr, "*ArtLief", ktutils::kOpenReadWrite);
    quantities_ = dbCreateOpenRecord(main, nullptr, "*ArtMenge", ktutils::kOpenReadWrite);
    places_ = dbCreateOpenRecord(main, nullptr, "*sSchlbez", ktutils::kOpenReadWrite);
    units_ = dbCreateOpenRecord(main, nullptr, "*ABFMe", ktutils::kOpenReadWrite);
    persons_ = dbCreateOpenRecord(main, nullptr, "*sPersKto", ktutils::kOpenRead);
    if (!suppliers_ || !quantities_ || !places_ || !units_ || !persons_ || !CDosDatei::Open(main, options)) {
        Close(false);
        return false;
    }
    return true;
}

void CDosArtikel::Close(bool ok)
{
    CDosDatei::Close(ok);
    // Skipping null pointers lets this run after a partly failed Open, and resetting them keeps a
    // second call from closing a record twice.
    for (tagWUXRECORD** r : {&suppliers_, &quantities_, &places_, &units_, &persons_}) {
        if (*r) dbCloseDestroyRecord(*r);
        *r = nullptr;
    }
}

void CDosArtikel::InitRecord()
{
    // A new article starts with the product's defaults; the file's fields
    // follow. The options are rebuilt from the file's byte.
    ArtInitRecord(main_, record_);
    setLong(record_, k::ArtOptionen, 0);
    // The stock number set by the stock field marks the row as filled. Clearing it here keeps an
    // article from inheriting the previous one's stock, and the supplier buffers are reset for the
    // same reason.
    if (quantities_) ClearRecord(quantities_);
    first_ = second_ = Supplier{};
}

// The lookup goes through persons_, so each call replaces the number held in that record.
bool CDosArtikel::IsLieferant(const std::string& number)
{
    if (number.empty() || number == "K000000") return false;
    setText(persons_, k::PersKtoNummer, number);
    return dbKeyFind(persons_, k::PersKtoNummer) != FALSE;
}

void CDosArtikel::SetSupplierField(Supplier& s, int which, std::span<const BYTE> field)
{
    switch (which) {
    case 0: {  // supplier number
        // Takes the number from the article record, so the article number must have been read by
        // now. A blank supplier number leaves the supplier empty; set() then stays false and the
        // block's other three fields are skipped.
        s.article = qvx::TextField(record_, k::ArtNr);
        const std::string text = DosText(field);
        // Person accounts carry a letter before the number: "70001" in the file becomes "K70001".
        if (!text.empty()) s.supplier = "K" + text;
        break;
    }
    case 1: {  // order number
        if (!s.set()) break;
        const std::string text = DosText(field);
        // Without an order number of its own, the supplier row uses the article number.
        s.orderNumber = text.empty() ? s.article : text;
        break;
    }
    case 2:  // purchase price
        if (s.set()) {
            s.price = money(DosDouble(field));
            s.hasPrice = true;
        }
        break;
    case 3:  // discount
        // Unlike the price, the discount is taken only when the supplier's account exists.
        if (s.set() && IsLieferant(s.supplier)) {
            s.discount = money(DosSingle(field));
            s.hasDiscount = true;
        }
        break;
    default:
        break;
    }
}

// Keeps an amount and its printable text in step. The decimals come from the stock row's
// ArtMengeNKS, which must be set first, and are held to 0 to 4: a 7 is written with 4 decimals.
void CDosArtikel::SetQuantityText(WORD amount, WORD text, const Currency& value)
{
    qvx::SetMoneyField(quantities_, amount, value);
    const LONG decimals = std::clamp<LONG>(qvx::LongField(quantities_, k::ArtMengeNKS), 0, 4);
    char buffer[32] = "";
    value.ToStr(buffer, static_cast<int>(decimals), 0);
    setText(quantities_, text, buffer);
}

// Runs while the fields are read, so a new unit or group is stored before Store opens the
// article's transaction and does not depend on its outcome.
void CDosArtikel::SetUnit(const std::string& name, bool group)
{
    if (name.empty()) return;
    setText(record_, group ? k::ArtGruppe : k::ArtME, name);
    EnsureUnit(name, group ? kGroupType : kUnitType);
}

void CDosArtikel::EnsureUnit(const std::string& name, LONG type)
{
    ClearRecord(units_);
    setLong(units_, k::ABFMeType, type);
    setText(units_, k::ABFMeBezeichnung, name);
    // Type and name are both set before the lookup, and a row is stored only when none is found,
    // so repeated names across articles add nothing.
    if (!dbKeyFind(units_, k::ABFMeKey)) dbStore(units_, k::ABFMeKey);
}

void CDosArtikel::SetStorage(const std::string& name)
{
    // An existing storage place is reused by name. Otherwise the name is stored under the next
    // free number, and the article gets that number only if the store worked; on failure its
    // storage place is left as it was.
    LONG number = -1;
    if (SchlbezGetIdFromName(main_, ktmain2::kLagerorte, name.c_str(), &number) && number >= 0) {
        setLong(record_, k::ArtLagerort, number);
        return;
    }
    ClearRecord(places_);
    if (!SchlbezNextFreeNumber(main_, places_, ktmain2::kLagerorte)) return;
    setText(places_, k::SchlbezBez, name);
    if (dbStore(places_, k::SchlbezTypNr)) setLong(record_, k::ArtLagerort, qvx::LongField(places_, k::SchlbezNr));
}

void CDosArtikel::SetLocalField(WORD id, std::span<const BYTE> field)
{
    tagWUXRECORD* r = record_;
    switch (id) {
    case kAvgPrice:
        qvx::SetMoneyField(r, k::ArtEkQuer, money(DosDouble(field)));
        break;
    case kStock: {
        // Number and decimals are copied first: the number marks the stock row as filled, and
        // SetQuantityText needs the decimals for its text.
        setText(quantities_, k::ArtMengeNr, qvx::TextField(r, k::ArtNr));
        setLong(quantities_, k::ArtMengeNKS, qvx::LongField(r, k::ArtNKS));
        SetQuantityText(k::ArtBestand, k::ArtBestandStr, Currency(DosDouble(field)));
        break;
    }
    case kMinimum: {
        // Without a stock number there is no row to extend. The one minimum of the file serves as
        // both minimum and reorder level, and the available amount is stock less minimum: 50 in
        // stock with a minimum of 20 gives 30.
        if (FieldValueIsNull(quantities_, k::ArtMengeNr)) break;
        const Currency minimum(DosDouble(field));
        SetQuantityText(k::ArtMinBestand, k::ArtMinBestandStr, minimum);
        SetQuantityText(k::ArtMeldeBestand, k::ArtMeldeBestandStr, minimum);
        Currency available = qvx::MoneyField(quantities_, k::ArtBestand);
        available -= minimum;
        SetQuantityText(k::ArtVerfuegbar, k::ArtVerfuegbarStr, available);
        break;
    }
    case kPrice1: case 35: case kPrice3: {
        const tagCY price = money(DosDouble(field)).Cy();
        // The id's distance from the first price is the column: 34, 35 and 36 fill columns 0, 1
        // and 2. The discounts below do the same from 47.
        SetVectorFieldValue(r, k::ArtVkPreis, id - kPrice1, &price);
        break;
    }
    case kDiscount1: case 48: case kDiscount3: {
        const Currency discount = money(DosSingle(field));
        SetVectorFieldValue(r, k::ArtVkRabatt, id - kDiscount1, &discount.Cy());
        // The options byte stands earlier in the record, so a discount other than zero turns the
        // discountable bit on even if that byte had cleared it.
        if (discount.Value() != 0) setLong(r, k::ArtOptionen, qvx::LongField(r, k::ArtOptionen) | kDiscountable);
        break;
    }
    case kValuation:
        qvx::SetMoneyField(r, k::ArtBewertSatz, money(DosSingle(field)));
        break;
    case kStorage: {
        const std::string name = DosText(field);
        if (!name.empty()) SetStorage(name);
        break;
    }
    case kArtGroup: case kUnit:
        SetUnit(DosText(field), id == kArtGroup);
        break;
    case kPriceUnit: case kRevenueGroup: case kVatRate: {
        const WORD target = id == kPriceUnit ? k::ArtPE : id == kRevenueGroup ? k::ArtErlGrp : k::ArtUstSatz;
        // The file holds a digit character, not a number: '3' becomes 3.
        setLong(r, target, static_cast<signed char>(field[0]) - '0');
        break;
    }
    case kOptions: {
        // Stock keeping is set for each article; discountable is the default, which a '1' in the
        // file takes away.
        LONG options = qvx::LongField(r, k::ArtOptionen) | kStockKeeping | kDiscountable;
        if (field[0] == '1') options &= ~kDiscountable;
        setLong(r, k::ArtOptionen, options);
        break;
    }
    default:
        if (id >= kSupplier1 && id <= kSupplier2Last) {
            // Id 44 gives index 5, so the second supplier and its field 1, the order number.
            const int index = id - kSupplier1;
            SetSupplierField(index < 4 ? first_ : second_, index % 4, field);
        }
        break;
    }
}

void CDosArtikel::ReadMemoFile(const std::string& fileName, int kind)
{
    const std::string path = ResolveDosPath(DosCompanyFolder(options_), fileName);
    if (!FileExist(path.c_str())) return;
    const auto content = qvx::ReadWholeFile(path);
    if (!content) {
        ImportMessage(this, kNichtGeoeffnet, fileName);
        return;
    }
    // The short form of the article file, the long one of the craft-trade
    // texts: name, number, text.
    const bool shortForm = fileName == "BLD03004.DAT";
    const std::size_t length = shortForm ? 100 : 158;
    const std::size_t nameAt = 4, nameWidth = shortForm ? 21 : 22;
    const std::size_t numberAt = shortForm ? 25 : 26, textAt = shortForm ? 29 : 30;
    const auto* bytes = reinterpret_cast<const BYTE*>(content->data());
    // Starts at the second record, so the first is skipped, and an incomplete record at the end is
    // left out. Records whose first four bytes are not zero are skipped too.
    for (std::size_t at = length; at + length <= content->size(); at += length) {
        const BYTE* rec = bytes + at;
        if (DosUnsigned({rec, 4}) != 0) continue;
        const std::string name = DosText({rec + nameAt, nameWidth});
        LONG number = 0;
        StrToValue(DosText({rec + numberAt, 4}).c_str(), QVT_LONG, &number, 0);
        std::string text;
        if (shortForm) {
            text = DosText({rec + textAt, 71});
        } else {
            std::string_view raw(reinterpret_cast<const char*>(rec + textAt), 127);
            // The long text ends at the first 0x1A or zero byte, or fills its 127 bytes. The
            // explicit length 2 is needed because a plain literal would stop before its zero byte.
            raw = raw.substr(0, raw.find_first_of(std::string_view("\x1a\0", 2)));
            text = OemToUtf8(raw);
        }
        // The first chunk of a number counts; a repeated one ends the file's
        // reading, as a duplicate row would.
        if (!memos_[{kind, name}].emplace(number, text).second) break;
    }
}

bool CDosArtikel::GetMemo(int kind, const std::string& name, std::string* text) const
{
    const auto it = memos_.find({kind, name});
    // Without chunk 1 the caller's text stays untouched. Chunks 1, 2 and 4 give 1 and 2 joined
    // without a separator.
    if (it == memos_.end() || !it->second.count(1)) return false;
    text->clear();
    for (LONG n = 1; it->second.count(n); ++n) *text += it->second.at(n);
    return true;
}

bool CDosArtikel::StoreSupplier(const Supplier& s)
{
    // A missing or unknown supplier is no error: it returns true so that the article and its stock
    // are still written.
    if (!s.set() || !IsLieferant(s.supplier)) return true;
    ClearRecord(suppliers_);
    setText(suppliers_, k::ArtLiefArtNr, s.article);
    setText(suppliers_, k::ArtLiefLiefNr, s.supplier);
    if (!s.orderNumber.empty()) setText(suppliers_, k::ArtLiefBestellNr, s.orderNumber);
    if (s.hasPrice) qvx::SetMoneyField(suppliers_, k::ArtLiefEKPreis, s.price);
    if (s.hasDiscount) qvx::SetMoneyField(suppliers_, k::ArtLiefRabatt, s.discount);
    if (!s.discountGroup.empty()) setText(suppliers_, k::ArtRabattGrp, s.discountGroup);
    const bool exists = dbKeyFind(suppliers_, k::ArtLiefArtLief) != FALSE;
    return (exists ? dbUpdate(suppliers_, k::ArtLiefArtLief) : dbStore(suppliers_, k::ArtLiefArtLief)) != FALSE;
}

// Must run inside the transaction Store opens: rows written before a failure are only taken back
// by its abort. The available amount is recalculated just before the stock row is written.
bool CDosArtikel::StoreRows()
{
    if (!CDosDatei::Store()) return false;
    if (!FieldValueIsNull(quantities_, k::ArtMengeNr)) {
        ArtCalcVerfuegbar(quantities_);
        const bool exists = dbKeyFind(quantities_, k::ArtMengeNr) != FALSE;
        if (!(exists ? dbUpdate(quantities_, k::ArtMengeNr) : dbStore(quantities_, k::ArtMengeNr))) return false;
    }
    return StoreSupplier(first_) && StoreSupplier(second_);
}

bool CDosArtikel::Store()
{
    // The article with its stock and supplier rows, whole or not at all.
    if (!dbBeginTrans(main_)) return false;
    if (!StoreRows()) {
        dbAbortTrans(main_);
        return false;
    }
    // A failed commit counts as a failed store.
    return dbEndTrans(main_) != FALSE;
}
