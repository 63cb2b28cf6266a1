// The article search tree and the articles and surcharges of the DOS
// craft-trade product.
#include "KtApi/dos/craft_readers.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "KtAbf/quantities.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
using namespace ktapi::dos;

namespace {

// Reads the article search tree and the mixed file of articles and surcharges into database
// records. The inherited reader walks a record's fields in layout order and hands those with local
// ids to SetLocalField. For HWART.DAT that method fills the article record and the surcharge
// record side by side, because the record type arrives only after number, names and tree code;
// Validate, Find and Store then act on that type. Both readers turn tree codes into tree values
// with DosTreeCode, so nodes and articles meet only when they are imported with the same branch
// number.
enum : WORD {
    kNodeCode = 200, kNodeName = 201,
    // Pairs such as kTime1 and kTime3 bound a run of consecutive ids (94, 95, 96). The layout
    // counts through the run and SetLocalField subtracts its first id to get the vector index, so
    // no other id may be put inside a run.
    kHwAvgPrice = 90, kHwPrice = 91, kHwStock = 92, kHwMinimum = 93, kTime1 = 94, kTime3 = 96, kSale1 = 97,
    kSale3 = 99, kWeight1 = 100, kWeight4 = 103, kQuote1 = 104, kQuote4 = 107, kTreeCode = 126, kHwSupplier = 127,
    kHwOrderNumber = 128, kHwValuation = 130, kHwUnit = 131, kHwGroup = 132, kRecordType = 133, kHwNumber = 134,
    kHwName1 = 135, kHwName2 = 136, kHwOptions = 137, kHwPriceUnit = 138, kHwVat = 139, kHwRevenue = 140,
    kBase1 = 141, kBase4 = 144, kDiscountGroup = 146, kHwDiscount = 147, kFurther1 = 148, kFurther2 = 149,
};

// A node takes 4 + 21 + 31 = 56 bytes. The leading four bytes are the mark by which ReadRecord
// skips a record. The text widths include the length byte, so a code has at most 20 characters and
// a name 30.
constexpr DosField kTreeLayout[] = {{6, 0, 0}, {14, kNodeCode, 21}, {14, kNodeName, 31}};
constexpr char kImportNode[] = "IMPORT";
// Record types of HWART.DAT.
constexpr int kSurcharge = 2, kDeduction = 3;

// The layout of HWART.DAT, built once on the first call. Its widths add up to 512 bytes, which is
// both the record length and the offset of the first record, so fields without a target must stay
// in the list. The order matters as well: SetLocalField reads back the number and the decimals
// (ArtNKS) that earlier fields have set.
const std::vector<DosField>& hwFields()
{
    static const std::vector<DosField> fields = [] {
        std::vector<DosField> f = {
            {6, 0, 0},           {14, kHwNumber, 21},      {14, kHwName1, 44},  {14, kHwName2, 44},
            {14, kHwGroup, 4},   {14, kTreeCode, 21},      {14, kHwSupplier, 7}, {14, kHwOrderNumber, 21},
            {1, kHwPriceUnit, 0}, {14, kHwUnit, 5},        {1, kHwOptions, 0},  {1, kRecordType, 0},
            {9, kHwAvgPrice, 0}, {9, kHwPrice, 0},         {1, k::ArtNKS, 0},   {9, kHwStock, 0},
            {9, kHwMinimum, 0},  {1, kHwVat, 0},           {1, kHwRevenue, 0},  {1, 0, 0}};
        for (WORD id = kTime1; id <= kTime3; ++id) f.push_back({8, id, 0});
        for (WORD id = kSale1; id <= kSale3; ++id) f.push_back({9, id, 0});
        f.insert(f.end(), {{1, 0, 0}, {14, kDiscountGroup, 5}, {8, kHwDiscount, 0}, {8, kFurther1, 0},
                           {8, kFurther2, 0}});
        for (WORD id = kWeight1; id <= kWeight4; ++id) f.push_back({8, id, 0});
        for (WORD id = kBase1; id <= kBase4; ++id) f.push_back({3, id, 0});
        for (WORD id = kQuote1; id <= kQuote4; ++id) f.push_back({9, id, 0});
        AppendFields(f, 18, {9, 0, 0});
        f.insert(f.end(), {{2, 0, 0}, {8, kHwValuation, 0}, {14, k::ArtMatchcode, 16}, {14, 0, 27}});
        return f;
    }();
    return fields;
}

// Keeps the decimals within 0 to 4, because for stock and minimum they come from the file.
Currency rounded(double amount, int decimals)
{
    Currency c(amount);
    c.Round(std::clamp(decimals, 0, 4), 0);
    return c;
}

}  // namespace

namespace ktapi::dos {

// Splits the text into pairs closed by dots, "0102" into "01.02.", for atotreeval. The top level
// sits in level[9]. With branch 5 the result is level[9] = 5, level[8] = 1 and level[7] = 2.
tagTREEVAL DosTreeCode(const std::string& text, LONG branch)
{
    tagTREEVAL code{};
    if (text.empty() || branch == -1) return code;
    std::string dotted;
    for (std::size_t i = 0; i < text.size(); i += 2) dotted += text.substr(i, 2) + ".";
    if (!atotreeval(dotted.c_str(), &code)) return tagTREEVAL{};
    if (branch > 0) {
        // Runs upwards so that an element is read before it is overwritten. The former level[0],
        // the deepest one, drops out.
        for (int i = 0; i < 9; ++i) code.level[i] = code.level[i + 1];
        code.level[9] = static_cast<WORD>(branch);
    }
    return code;
}

// Searches for the greatest code not above top level 4095 and adds 1 to its top level: with a last
// node under 3 the result is 4. A tree that can't be opened also gives 0, which callers must treat
// as "no branch".
LONG NextTreeBranch(HWND main)
{
    qvx::RecordPtr tree(dbCreateOpenRecord(main, nullptr, "*ABFBaum", ktutils::kOpenRead));
    if (!tree) return 0;
    tagTREEVAL last{};
    last.level[9] = 4095;
    SetFieldValue(tree.get(), k::ABFBaumCode, &last);
    if (!dbFindLessEq(tree.get(), k::ABFBaumCode)) return 0;
    GetFieldValue(tree.get(), k::ABFBaumCode, &last);
    return last.level[9] + 1;
}

// Number "a-12/b" gives "0A12B" for an article and "1A12B" for a surcharge. The leading digit
// keeps the two apart when they share a number.
std::string MemoName(const std::string& number, bool surcharge)
{
    std::string name(1, surcharge ? '1' : '0');
    for (const char c : number)
        if (std::isalnum(static_cast<unsigned char>(c))) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace ktapi::dos

// ------------------------------------------------------------ the tree

CDosArtikelbaum::CDosArtikelbaum() { SetTable("*ABFBaum", k::ABFBaumCode, k::ABFBaumName, "Artikelsuchbaum"); }

DosLayout CDosArtikelbaum::SelectLayout(DWORD) { return kTreeLayout; }

// The flag is raised before the base call, because CDosDatei::First already reads the first record
// and thereby reaches SetLocalField.
bool CDosArtikelbaum::First()
{
    first_ = true;
    return CDosDatei::First();
}

void CDosArtikelbaum::SetLocalField(WORD id, std::span<const BYTE> field)
{
    if (id == kNodeCode) {
        const tagTREEVAL code = DosTreeCode(DosText(field), branch_);
        SetFieldValue(record_, k::ABFBaumCode, &code);
    } else if (id == kNodeName) {
        // Under a new branch the file's first node becomes the branch's own.
        const std::string name = first_ && branch_ > 0 ? std::string(kImportNode) : DosText(field);
        if (!name.empty()) setText(record_, k::ABFBaumName, name);
        first_ = false;
    }
}

// The branch is settled before Run, since SetLocalField needs the same number for the whole file.
// In an empty tree NextTreeBranch gives 0 and the file's codes keep their own top levels, even if
// a new branch was asked for.
bool CDosArtikelbaum::ImportTree(HWND main, const tagIMPORTOPTIONS& options, bool newBranch)
{
    branch_ = newBranch ? NextTreeBranch(main) : 0;
    return Run(main, &options);
}

// ------------------------------------------------------------ articles

CDosHwArtikel::CDosHwArtikel(LONG branch) : branch_(branch) {}

DosLayout CDosHwArtikel::SelectLayout(DWORD) { return hwFields(); }

// A negative branch is replaced by the next top-level number. If there is none it becomes -1, for
// which DosTreeCode gives null codes. The surcharge record is opened first because SetLocalField
// writes to it without a check. The texts are read into slots 1 and 2, where Validate looks them
// up.
bool CDosHwArtikel::Open(HWND main, const tagIMPORTOPTIONS* options)
{
    if (branch_ < 0) {
        const LONG next = NextTreeBranch(main);
        branch_ = next > 0 ? next : -1;
    }
    surcharges_ = dbCreateOpenRecord(main, nullptr, "*Zuschlag", ktutils::kOpenReadWrite);
    if (!surcharges_ || !CDosArtikel::Open(main, options)) {
        Close(false);
        return false;
    }
    ReadMemoFile("HWARTLAN.DAT", 1);
    ReadMemoFile("HWARTDIM.DAT", 2);
    return true;
}

// Also called when Open has failed halfway, hence the check for a record. Setting the pointer to
// null keeps a second call from destroying the record twice.
void CDosHwArtikel::Close(bool ok)
{
    CDosArtikel::Close(ok);
    if (surcharges_) dbCloseDestroyRecord(surcharges_);
    surcharges_ = nullptr;
}

// CDosDatei::Next clears only record_, so the surcharge record has to be cleared here. Otherwise
// an empty name, which SetLocalField skips, would leave the previous surcharge's name in place.
// Type 255 stands for "not read yet"; the file can't deliver it, as its byte is taken as signed
// (-128 to 127).
void CDosHwArtikel::InitRecord()
{
    CDosArtikel::InitRecord();
    if (surcharges_) ClearRecord(surcharges_);
    type_ = 255;
    hasDiscount_ = false;
}

void CDosHwArtikel::SetMoneyElement(WORD vector, int index, double amount, int decimals)
{
    const Currency value = rounded(amount, decimals);
    SetVectorFieldValue(record_, vector, index, &value.Cy());
}

void CDosHwArtikel::SetLocalField(WORD id, std::span<const BYTE> field)
{
    tagWUXRECORD* r = record_;
    // Writes a text to both records, as the type is still unknown at this point. An empty text
    // leaves both fields untouched, and Validate relies on this to recognise a missing number.
    const auto setBoth = [&](WORD article, WORD surcharge, const std::string& text) {
        if (text.empty()) return;
        setText(r, article, text);
        setText(surcharges_, surcharge, text);
    };
    switch (id) {
    case kHwNumber: setBoth(k::ArtNr, k::ZuschlNr, DosText(field)); break;
    case kHwName1: setBoth(k::ArtName1, k::ZuschlName1, DosText(field)); break;
    case kHwName2: setBoth(k::ArtName2, k::ZuschlName2, DosText(field)); break;
    case kTreeCode: {
        const tagTREEVAL code = DosTreeCode(DosText(field), branch_);
        SetFieldValue(r, k::ArtSuchCode, &code);
        SetFieldValue(surcharges_, k::ZuschlSuchCode, &code);
        break;
    }
    // The article number is read back from the record, so the number field must come earlier in
    // the layout. Supplier "4711" becomes "K4711".
    case kHwSupplier: {
        first_.article = qvx::TextField(r, k::ArtNr);
        const std::string text = DosText(field);
        if (!text.empty()) first_.supplier = "K" + text;
        break;
    }
    case kHwOrderNumber:
        // Without an order number of its own, the entry takes the article number.
        if (first_.set()) {
            const std::string text = DosText(field);
            first_.orderNumber = text.empty() ? first_.article : text;
        }
        break;
    case kHwAvgPrice:
        qvx::SetMoneyField(r, k::ArtEkQuer, rounded(DosDouble(field), 2));
        break;
    // The same eight bytes are a price for an article and a percentage for a surcharge. Both are
    // filled; Validate finishes the percentage once the type is known.
    case kHwPrice: {
        const Currency value = rounded(DosDouble(field), 2);
        qvx::SetMoneyField(surcharges_, k::ZuschlProzent, value);
        if (first_.set()) {
            first_.price = value;
            first_.hasPrice = true;
        }
        break;
    }
    // Needs the decimals that ConvertField has already put into ArtNKS. Setting the number here is
    // what lets the minimum stock, which follows in the layout, be stored.
    case kHwStock: {
        const LONG decimals = qvx::LongField(r, k::ArtNKS);
        setText(quantities_, k::ArtMengeNr, qvx::TextField(r, k::ArtNr));
        setLong(quantities_, k::ArtMengeNKS, decimals);
        SetQuantityText(k::ArtBestand, k::ArtBestandStr, rounded(DosDouble(field), decimals));
        break;
    }
    case kHwMinimum: {
        if (FieldValueIsNull(quantities_, k::ArtMengeNr)) break;
        const Currency minimum = rounded(DosDouble(field), qvx::LongField(r, k::ArtNKS));
        qvx::SetMoneyField(quantities_, k::ArtMinBestand, minimum);
        qvx::SetMoneyField(quantities_, k::ArtMeldeBestand, minimum);
        ArtCalcVerfuegbar(quantities_);
        break;
    }
    case kHwValuation:
        qvx::SetMoneyField(r, k::ArtBewertSatz, rounded(DosSingle(field), 2));
        break;
    case kHwUnit: case kHwGroup:
        SetUnit(DosText(field), id == kHwGroup);
        break;
    case kRecordType:
        type_ = static_cast<signed char>(field[0]);
        break;
    case kHwOptions: {
        LONG options = qvx::LongField(r, k::ArtOptionen) | kStockKeeping | kDiscountable;
        // Both options are switched on first; a byte of 1 takes the discountable one away again,
        // while other values leave it on.
        if (field[0] == 1) options &= ~kDiscountable;
        setLong(r, k::ArtOptionen, options);
        break;
    }
    case kHwPriceUnit: setLong(r, k::ArtPE, static_cast<signed char>(field[0])); break;
    case kHwVat:
        setLong(r, k::ArtUstSatz, static_cast<signed char>(field[0]));
        setLong(surcharges_, k::ZuschlUStArt, static_cast<signed char>(field[0]));
        break;
    case kHwRevenue:
        setLong(r, k::ArtErlGrp, static_cast<signed char>(field[0]));
        setLong(surcharges_, k::ZuschlErlGrp, static_cast<signed char>(field[0]));
        break;
    case kDiscountGroup: first_.discountGroup = DosText(field); break;
    case kHwDiscount:
        first_.discount = Currency(static_cast<double>(DosSingle(field)));
        first_.hasDiscount = true;
        break;
    // The product is formed before the sum changes: 10 % and then 5 % give 10 + 5 - 0.5 = 14.5 %.
    // The first discount must therefore come earlier in the layout.
    case kFurther1: case kFurther2: {
        // Discounts in a row: r + v - r * v / 100.
        const Currency further(static_cast<double>(DosSingle(field)));
        Currency product = first_.discount;
        product *= further;
        product /= Currency(100);
        first_.discount += further;
        first_.discount -= product;
        first_.hasDiscount = true;
        break;
    }
    default:
        if (id >= kTime1 && id <= kTime3) SetMoneyElement(k::ArtZeit, id - kTime1, DosSingle(field), 1);
        else if (id >= kSale1 && id <= kSale3) SetMoneyElement(k::ArtVkPreis, id - kSale1, DosDouble(field), 2);
        else if (id >= kWeight1 && id <= kWeight4) SetMoneyElement(k::ArtNEGewicht, id - kWeight1, DosSingle(field), 2);
        else if (id >= kQuote1 && id <= kQuote4) SetMoneyElement(k::ArtNENotierung, id - kQuote1, DosDouble(field), 2);
        else if (id >= kBase1 && id <= kBase4) {
            const Currency base(static_cast<int>(static_cast<signed char>(field[0])));
            SetVectorFieldValue(r, k::ArtNEBasisMenge, id - kBase1, &base.Cy());
        }
        break;
    }
}

// Rejects a record without a number, adds the stored texts and completes the values of a surcharge
// or deduction. It relies on the whole record having been read, since type and percentage come
// from separate fields.
bool CDosHwArtikel::Validate()
{
    tagWUXRECORD* r = record_;
    if (FieldValueIsNull(r, k::ArtNr)) return false;
    const bool surcharge = type_ == kSurcharge || type_ == kDeduction;
    const std::string name = MemoName(qvx::TextField(r, k::ArtNr), type_ >= 2);
    std::string text;
    if (GetMemo(1, name, &text)) {
        // These text fields are given the address of a pointer, unlike setText, which passes the
        // characters themselves.
        const char* memo = text.c_str();
        SetFieldValue(r, k::ArtLangText, &memo);
    }
    if (GetMemo(2, name, &text)) {
        const char* memo = text.c_str();
        SetFieldValue(r, k::ArtDimText, &memo);
    }
    if (surcharge) {
        setLong(surcharges_, k::ZuschlTyp, 0);
        setLong(surcharges_, k::ZuschlFlags, 6);
        Currency percent = qvx::MoneyField(surcharges_, k::ZuschlProzent);
        if (type_ == kDeduction) percent = -percent;
        qvx::SetMoneyField(surcharges_, k::ZuschlProzent, percent);
        // The percentage, negative for a deduction, becomes a multiplier: a deduction of 12.5
        // gives -0.125 and then 0.875, a surcharge of 5 gives 1.05. Rounding to three decimals
        // comes before the 1 is added.
        Currency factor = percent;
        factor /= Currency(100);
        factor.Round(3, 0);
        factor += Currency(1);
        qvx::SetMoneyField(surcharges_, k::ZuschlFaktor, factor);
    }
    return true;
}

// Surcharges and deductions are looked up by number in their own table; other types go through the
// article lookup.
bool CDosHwArtikel::Find()
{
    if (type_ == kSurcharge || type_ == kDeduction) return dbKeyFind(surcharges_, k::ZuschlNr) != FALSE;
    return CDosArtikel::Find();
}

// Must choose by the same types as Find, or a record would be looked up in one table and stored in
// the other.
bool CDosHwArtikel::Store()
{
    if (type_ != kSurcharge && type_ != kDeduction) return CDosArtikel::Store();
    // A surcharge already there is brought up to date, not refused.
    const bool exists = dbKeyFind(surcharges_, k::ZuschlNr) != FALSE;
    return (exists ? dbUpdate(surcharges_, k::ZuschlNr) : dbStore(surcharges_, k::ZuschlNr)) != FALSE;
}
