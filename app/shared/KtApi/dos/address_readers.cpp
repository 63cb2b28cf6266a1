// Postal codes, banks and person accounts of a DOS company.
#include "KtApi/dos/address_readers.h"

#include <cctype>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "KtApi/dos/dos_texts.h"
#include "KtMain2/bank_connections.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
using namespace ktapi::dos;

namespace ktapi::dos {

// Converts the records of a DOS company's files into postal codes, banks, text blocks and person
// accounts. Each reader gives its base a target table and a field layout, and SetLocalField
// handles the fields that need conversion. Some fields build on earlier ones, so the layout order
// matters: the kind comes before the account number and the country before the postcode. Text
// blocks run in two phases, gathering lines in memory and writing whole blocks in Close. Person
// accounts are checked and completed in Validate, and Store then adds their selection marks and
// bank connections.
std::string OwnCountryPrefix(LONG country)
{
    switch (country) {
    case 49: return "D";
    case 43: return "A";
    case 41: return "CH";
    default: return {};
    }
}

// Reads up to five numbers in order, each ended by one character of any kind. "10/30/20/15/30"
// gives 10, 30, 20, 15, 30, and "8//14" gives 8, 0, 14, 0, 0. Numbers the text does not supply
// stay 0.
std::array<LONG, 5> PaymentTermNumbers(std::string_view text)
{
    std::array<LONG, 5> numbers{};
    std::size_t i = 0;
    for (LONG& n : numbers) {
        while (i < text.size() && text[i] == ' ') ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) n = n * 10 + (text[i++] - '0');
        if (i < text.size()) ++i;  // the character that ended the number
    }
    return numbers;
}

}  // namespace ktapi::dos

namespace {

// Local ids of the layouts.
enum : WORD {
    // The six ids from kBank1 to kPostAccount must stay consecutive and in this order, because
    // SetLocalField uses their distance from kBank1 as an index. The six ids from kBalance1 must
    // stay free as well; they run from 22 to 27, just below kMark.
    kKind = 1, kNumber = 2, kCountry = 3, kPostcode = 4, kRepresentative = 5, kCreditLimit = 6, kDiscount = 7,
    kTaxCalc = 8, kTaxKey = 9, kOtherRecipient = 10, kOwnNumber = 11, kBank1 = 13, kAccount1 = 14, kBank2 = 15,
    kAccount2 = 16, kPostBank = 17, kPostAccount = 18, kPriceGroup = 19, kVat1 = 20, kVat2 = 21, kBalance1 = 22,
    kMark = 28, kTerms = 29, kDunning = 30, kPlzCountry = 70, kPlzCode = 71, kBankCode = 80, kGroup = 300,
    kSalutation = 301, kAttention = 302,
};

// The country must precede the code, since the code is appended to the prefix that the country
// field has left.
constexpr DosField kPlzLayout[] = {{6, 0, 0}, {14, kPlzCountry, 5}, {14, kPlzCode, 6}, {14, k::PlzOrt, 33},
                                   {14, k::PlzVorwahl, 11}};
constexpr DosField kBankLayout[] = {{6, 0, 0}, {14, kBankCode, 11}, {14, k::BankBezeichnung, 41},
                                    {14, k::BankPostgiroamt, 6}, {14, 0, 70}};

// All 70 fields; the short layout is the first 65 of them.
const std::vector<DosField>& personFields()
{
    // The list is built on the first call and kept for the life of the program, so the spans that
    // Layout returns into it stay valid.
    static const std::vector<DosField> fields = [] {
        std::vector<DosField> f = {
            {6, 0, 0}, {14, kKind, 2}, {14, kNumber, 7}, {14, k::PersKtoName1, 33}, {14, k::PersKtoName2, 33},
            {14, k::PersKtoStrasse, 33}, {14, kCountry, 5}, {14, kPostcode, 6}, {14, k::PersKtoOrt, 33},
            {14, k::PersKtoKurzbez, 41}, {14, k::PersKtoAnsprech, 33}, {14, k::PersKtoTelefon, 21},
            {14, k::PersKtoTelefax, 21}, {14, kSalutation, 3}, {14, kAttention, 3}};
        AppendFields(f, 5, {14, 0, 3});
        f.insert(f.end(), {{14, 0, 2}, {14, kRepresentative, 7}, {14, kMark, 11}, {14, kBank1, 11},
                           {14, kAccount1, 17}, {14, kBank2, 11}, {14, kAccount2, 17}, {14, kPostBank, 11},
                           {14, kPostAccount, 17}, {14, k::PersKtoPostgiroamt, 6}, {14, kTerms, 16},
                           {3, kCreditLimit, 0}, {4, kDiscount, 0}, {2, kTaxCalc, 0}, {1, kTaxKey, 0},
                           {1, kGroup, 0}, {1, kPriceGroup, 0}, {1, kDunning, 0}, {1, 0, 0},
                           {15, k::PersKtoLetzterUmsatz, 0}, {14, kOtherRecipient, 7}});
        AppendFields(f, 2, {3, 0, 0});
        f.push_back({14, kOwnNumber, 21});
        AppendFields(f, 6, {9, 0, 0});
        AppendFields(f, 2, {14, 0, 14});
        f.push_back({14, 0, 3});
        for (WORD id = kBalance1; id < kBalance1 + 6; ++id) f.push_back({9, id, 0});
        AppendFields(f, 6, {9, 0, 0});
        f.insert(f.end(), {{14, kVat1, 3}, {14, kVat2, 13}, {13, k::PersKtoWerkLeist, 0},
                           {13, k::PersKtoDreieckgesch, 0}, {14, 0, 110}});
        return f;
    }();
    return fields;
}

// The cut falls just before kVat1, so accounts in the short layout bring no VAT number and none of
// the fields after it. A field inserted further up would shift the cut and must raise this number.
constexpr std::size_t kShortPersonFields = 65;

// The bank code and account fields of a person's three bank connections.
constexpr std::pair<WORD, WORD> kBankPairs[] = {{k::PersKtoBLZ1, k::PersKtoBankKto1},
                                                {k::PersKtoBLZ2, k::PersKtoBankKto2},
                                                {k::PersKtoPostBLZ, k::PersKtoPostKto}};

// A money amount of ten-thousandths.
Currency money(std::int64_t tenThousandths)
{
    // The integer inside the currency type counts ten-thousandths, so 25000 stands for 2.5.
    Currency c;
    c.CyPtr()->int64 = tenThousandths;
    return c;
}

std::string withoutBlanks(std::string text)
{
    std::erase(text, ' ');
    return text;
}

std::string upper(std::string text)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 127 can have as plain char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// ------------------------------------------------------- constants folder

std::string CDosKonstDatei::BuildPath(const tagIMPORTOPTIONS&) { return ResolveDosPath(folder_, GetFileName()); }

// ----------------------------------------------------------- postal codes

CDosPlz::CDosPlz() { SetTable("sPlz", k::PlzOrtPlz, k::PlzOrt, "Postleitzahlen"); }

DosLayout CDosPlz::SelectLayout(DWORD) { return kPlzLayout; }

void CDosPlz::SetLocalField(WORD id, std::span<const BYTE> field)
{
    if (id == kPlzCountry) {
        // Clearing first means that an empty country, or the company's own, leaves no prefix of an
        // earlier record behind.
        ClearField(record_, k::PlzLandPlz);
        std::string text = DosText(field);
        while (!text.empty() && (text.back() == ' ' || text.back() == '-')) text.pop_back();
        // "CH" and "CH-" both become "CH-". With "D" as the own prefix, a German code stays
        // without one.
        if (!text.empty() && text != ownPrefix_) setText(record_, k::PlzLandPlz, text + "-");
    } else if (id == kPlzCode) {
        // Joins the code to the prefix: "A-" and "1010" give "A-1010".
        setText(record_, k::PlzLandPlz, qvx::TextField(record_, k::PlzLandPlz) + DosText(field));
    }
}

bool CDosPlz::Validate()
{
    // A postal code needs both its code and its place name.
    return !FieldValueIsNull(record_, k::PlzLandPlz) && !FieldValueIsNull(record_, k::PlzOrt);
}

std::string CDosPlz::DisplayText()
{
    return qvx::TextField(record_, k::PlzLandPlz) + " " + qvx::TextField(record_, k::PlzOrt);
}

// ------------------------------------------------------------------ banks

CDosBank::CDosBank() { SetTable("sBank", k::BankBankleitzahl, k::BankBezeichnung, "Bankleitzahlen"); }

DosLayout CDosBank::SelectLayout(DWORD) { return kBankLayout; }

void CDosBank::SetLocalField(WORD id, std::span<const BYTE> field)
{
    if (id != kBankCode) return;
    // The accounts' bank codes lose their blanks in the same way, so the two forms match when
    // Store looks up a bank's name.
    const std::string code = withoutBlanks(DosText(field));
    if (!code.empty()) setText(record_, k::BankBankleitzahl, code);
}

// ------------------------------------------------------------ text blocks

namespace {

enum : WORD { kBlockName = 421, kBlockLine = 422, kBlockRaw = 423 };

constexpr DosField kMemoLayoutA[] = {{6, 0, 0}, {14, kBlockName, 21}, {14, 0, 4}, {14, kBlockLine, 71}};
constexpr DosField kMemoLayoutB[] = {{6, 0, 0}, {14, kBlockName, 22}, {14, 0, 4}, {16, kBlockRaw, 128}};
constexpr char kImportNodeName[] = "QVX-DOS";

}  // namespace

CDosTextbausteine::CDosTextbausteine() { SetTable("*Tbs", k::TbsName, k::TbsName, "Textbausteine"); }

DosLayout CDosTextbausteine::SelectLayout(DWORD storedLength)
{
    // One layout holds a text line per record, the other a raw piece of up to 128 bytes. The
    // stored length alone decides which one applies.
    return storedLength == 100 ? DosLayout(kMemoLayoutA) : DosLayout(kMemoLayoutB);
}

// Finds the tree node that receives newly imported text blocks, or creates it behind the last
// top-level node. The result is an all-zero code when the tree cannot be opened or the node cannot
// be stored.
tagTREEVAL CDosTextbausteine::ImportNode()
{
    tagTREEVAL code{};
    tagWUXRECORD* tree = dbCreateOpenRecord(main_, nullptr, "*TbsBaum", ktutils::kOpenReadWrite);
    if (!tree) return code;
    WORD lastTop = 0;
    bool found = false;
    for (BOOL more = dbGetFirst(tree, k::TbsBaumCode); more && !found; more = dbGetNext(tree, k::TbsBaumCode)) {
        GetFieldValue(tree, k::TbsBaumCode, &code);
        // Rows come in code order, so after the loop this is the highest top-level number. After 7
        // the new node gets 8; in an empty tree it gets 1.
        lastTop = code.level[9];
        found = qvx::TextField(tree, k::TbsBaumName) == kImportNodeName;
    }
    if (!found) {
        // The code still holds the last row read, whose lower levels must not pass into the new
        // node.
        code = tagTREEVAL{};
        code.level[9] = static_cast<WORD>(lastTop + 1);
        ClearRecord(tree);
        SetFieldValue(tree, k::TbsBaumCode, &code);
        setText(tree, k::TbsBaumName, kImportNodeName);
        if (!dbStore(tree, k::TbsBaumCode)) code = tagTREEVAL{};
    }
    dbCloseDestroyRecord(tree);
    return code;
}

bool CDosTextbausteine::Open(HWND main, const tagIMPORTOPTIONS* options)
{
    final_ = false;
    blocks_.clear();
    if (!CDosDatei::Open(main, options)) return false;
    node_ = ImportNode();
    // Set only after the file has opened, because Close writes the gathered blocks only when this
    // flag is set.
    gathering_ = true;
    ImportMessage(this, kTbsZusammen);
    return true;
}

void CDosTextbausteine::SetLocalField(WORD id, std::span<const BYTE> field)
{
    if (id == kBlockName) {
        block_ = DosText(field);
        setText(record_, k::TbsName, block_);
    } else if (id == kBlockLine) {
        // An empty line still yields a line break, so Validate accepts it and blank lines inside a
        // block survive.
        line_ = DosText(field) + "\r\n";
    } else if (id == kBlockRaw) {
        std::string_view raw(reinterpret_cast<const char*>(field.data()), field.size());
        // The text ends at the first zero byte or at 0x1A, the end-of-file character of DOS. No
        // line break is added, as a raw piece may end in the middle of a line.
        raw = raw.substr(0, raw.find('\0'));
        raw = raw.substr(0, raw.find('\x1a'));
        line_ = OemToUtf8(raw);
    }
}

bool CDosTextbausteine::Validate()
{
    // In the final phase Close has already filled the record; setting block_ here would give every
    // block the name of the last one read.
    if (final_) return true;
    setText(record_, k::TbsName, block_);
    return !block_.empty() && !line_.empty();
}

// While lines are gathered none counts as an existing row; the table is consulted only for whole
// blocks.
bool CDosTextbausteine::Find() { return final_ && dbKeyFind(record_, k::TbsName) != FALSE; }

bool CDosTextbausteine::Store()
{
    if (final_) return CDosDatei::Store();
    // Gathering: the line joins its block.
    auto it = std::find_if(blocks_.begin(), blocks_.end(), [&](const auto& b) { return b.first == block_; });
    // Blocks are matched by name, so lines of one block join in reading order even when another
    // block's lines stand between them.
    if (it == blocks_.end()) it = blocks_.insert(blocks_.end(), {block_, std::string()});
    it->second += line_;
    return true;
}

void CDosTextbausteine::Close(bool ok)
{
    if (gathering_) ImportMessage(this, kTbsUebernommen);
    // Must be set before the Write calls below, because Validate, Find and Store switch from
    // gathering to the real table by this flag.
    final_ = true;
    // A run that ended with an error writes no block, and the gathered text is dropped.
    if (ok && gathering_ && record_) {
        std::sort(blocks_.begin(), blocks_.end());
        for (const auto& [name, text] : blocks_) {
            ClearRecord(record_);
            setText(record_, k::TbsName, name);
            // An existing block keeps its other fields; only its text changes.
            if (!dbFind(record_, k::TbsName)) {
                ClearRecord(record_);
                setText(record_, k::TbsName, name);
                // Only a new block is placed under the import node; an existing one keeps its
                // place in the tree.
                SetFieldValue(record_, k::TbsSuchCode, &node_);
            }
            // The memo field is given the address of a text pointer, not the text itself.
            const char* memo = text.c_str();
            SetFieldValue(record_, k::TbsText, &memo);
            if (!Write()) break;
        }
    }
    blocks_.clear();
    CDosDatei::Close(ok);
    // With both flags down, a second Close writes nothing.
    final_ = gathering_ = false;
}

// -------------------------------------------------------- person accounts

CDosPersonenkonten::CDosPersonenkonten()
{
    SetTable("*sPersKto", k::PersKtoNummer, k::PersKtoKurzbez, "Personenkonten");
}

DosLayout CDosPersonenkonten::Layout(DWORD storedLength)
{
    const std::vector<DosField>& all = personFields();
    // A stored length of 640 marks the short form of the account record; any other length uses all
    // fields.
    return storedLength == 640 ? DosLayout(all.data(), kShortPersonFields) : DosLayout(all);
}

DosLayout CDosPersonenkonten::SelectLayout(DWORD storedLength) { return Layout(storedLength); }

bool CDosPersonenkonten::Open(HWND main, const tagIMPORTOPTIONS* options)
{
    // Store looks up and adds selection marks in this table, so the accounts are not read without
    // it.
    marks_ = dbCreateOpenRecord(main, nullptr, "*sKzBaum", ktutils::kOpenReadWrite);
    if (!marks_ || !CDosDatei::Open(main, options)) {
        Close(false);
        return false;
    }
    // The accounts refer to salutations by number, so the table must be loaded before the first
    // account is converted.
    LoadSalutations();
    return true;
}

void CDosPersonenkonten::Close(bool ok)
{
    CDosDatei::Close(ok);
    if (marks_) dbCloseDestroyRecord(marks_);
    // The null pointer keeps a repeated Close from destroying the record twice; Open also calls
    // Close after a failure.
    marks_ = nullptr;
}

bool CDosPersonenkonten::KindChosen(char kind) const
{
    // D, K, M and R stand for customers, suppliers, employees and addresses. An account of any
    // other kind is not filtered out.
    switch (kind) {
    case 'D': return options_.ImpKunden != 0;
    case 'K': return options_.ImpLieferanten != 0;
    case 'M': return options_.ImpMitarbeiter != 0;
    case 'R': return options_.ImpAdressen != 0;
    default: return true;
    }
}

bool CDosPersonenkonten::Next()
{
    // Accounts of kinds the user did not choose are passed over here, before they can be validated
    // or stored.
    while (CDosDatei::Next())
        if (KindChosen(qvx::CharField(record_, k::PersKtoArt))) return true;
    return false;
}

void CDosPersonenkonten::LoadSalutations()
{
    // Texts of an earlier run must not remain when the file is absent or short; entries that stay
    // empty later leave the account's field alone.
    salutations_ = {};
    // The salutation table lies in the company folder beside the accounts.
    std::FILE* f = std::fopen(ResolveDosPath(DosCompanyFolder(options_), "BLD01002.DAT").c_str(), "rb");
    if (!f) return;
    BYTE rec[66];
    // The first record is read and discarded, so salutation number 1 comes from the second record.
    // Each record holds two texts of 33 bytes.
    if (std::fread(rec, 1, sizeof rec, f) == sizeof rec) {
        for (Salutation& s : salutations_) {
            if (std::fread(rec, 1, sizeof rec, f) != sizeof rec) break;
            s.salutation = DosText({rec, 33});
            s.attention = DosText({rec + 33, 33});
        }
    }
    std::fclose(f);
}

void CDosPersonenkonten::SetSalutation(WORD field, std::span<const BYTE> bytes, bool second)
{
    LONG n = 0;
    // The number counts from 1, so 3 selects entry 2. Text that is no number, or a number outside
    // 1 to 17, changes nothing.
    if (!StrToValue(DosText(bytes).c_str(), QVT_LONG, &n, 0) || n < 1 || n > 17) return;
    const Salutation& s = salutations_[static_cast<std::size_t>(n - 1)];
    const std::string& text = second ? s.attention : s.salutation;
    if (!text.empty()) setText(record_, field, text);
}

LONG CDosPersonenkonten::CountryCode(const std::string& text)
{
    static const std::pair<const char*, LONG> known[] = {{"D", 49}, {"A", 43},  {"CH", 41},  {"DK", 45}, {"F", 33},
                                                         {"NL", 31}, {"L", 352}, {"I", 39}, {"GB", 44}, {"SP", 34}};
    // The fixed list is tried before the country table, so its prefixes resolve even if that table
    // cannot be opened. The result is 0 when neither knows the prefix.
    const std::string key = upper(text.substr(0, 8));
    for (const auto& [prefix, code] : known)
        if (key == prefix) return code;
    tagWUXRECORD* land = dbCreateOpenRecord(main_, nullptr, "sLand", ktutils::kOpenRead);
    LONG code = 0;
    if (land) {
        for (BOOL more = dbGetFirst(land, k::LandCode); more && code == 0; more = dbGetNext(land, k::LandCode))
            if (upper(qvx::TextField(land, k::LandPlzPrefix)) == key) code = qvx::LongField(land, k::LandCode);
        dbCloseDestroyRecord(land);
    }
    return code;
}

void CDosPersonenkonten::SetLocalField(WORD id, std::span<const BYTE> field)
{
    tagWUXRECORD* r = record_;
    // Taken from the record, so it is right for the fields that follow kKind in the layout.
    const char kind = qvx::CharField(r, k::PersKtoArt);
    switch (id) {
    case kKind: {
        // The first byte is the length of the text and the second its first character; an empty
        // text leaves the kind unset.
        char c = field.size() > 1 && field[0] > 0 ? static_cast<char>(field[1]) : 0;
        // Addresses have kind R in the target table, while their account numbers keep the letter
        // A.
        if (c == 'A') c = 'R';
        if (c) setChar(r, k::PersKtoArt, c);
        break;
    }
    case kNumber:
        // The kind's letter goes before the number: customer 10000 becomes "D10000" and address
        // 10000 becomes "A10000". An empty number leaves only the letter, which Validate rejects.
        setText(r, k::PersKtoNummer, std::string(1, kind == 'R' ? 'A' : kind) + DosText(field));
        break;
    case kCountry: {
        std::string text = DosText(field);
        if (text.empty()) break;
        if (text.back() == '-') text.pop_back();
        text = std::string(qvx::trim(text));
        setLong(r, k::PersKtoLaendercode, CountryCode(text));
        setText(r, k::PersKtoLandPlz, text);
        break;
    }
    case kPostcode: {
        // The country field has already put its prefix here, so the postcode is joined to it and
        // must be converted later.
        const std::string text = qvx::TextField(r, k::PersKtoLandPlz) + DosText(field);
        if (!text.empty()) setText(r, k::PersKtoLandPlz, text);
        break;
    }
    case kRepresentative:
    case kOtherRecipient: {
        const std::string text = DosText(field);
        // The file holds bare numbers. The letter turns them into account numbers, so
        // representative 12 becomes "M12" and a different invoice recipient 12 becomes "D12".
        if (!text.empty())
            setText(r, id == kRepresentative ? k::PersKtoVertreter : k::PersKtoAbwRgEmpf,
                    (id == kRepresentative ? "M" : "D") + text);
        break;
    }
    case kCreditLimit:
        // The file counts the limit in thousands; a zero leaves the field unset.
        if (const uint32_t n = DosUnsigned(field)) qvx::SetMoneyField(r, k::PersKtoKreditlimit, Currency(int(n) * 1000));
        break;
    case kDiscount:
        // The discount comes in hundredths: 250 becomes 25000 ten-thousandths, which is 2.5.
        if (const uint32_t n = DosUnsigned(field)) qvx::SetMoneyField(r, k::PersKtoRabatt, money(std::int64_t(n) * 100));
        break;
    case kTaxCalc:
        if (field[0] == 'E' || field[0] == 'I') setChar(r, k::PersKtoStBerechnung, static_cast<char>(field[0]));
        break;
    case kTaxKey:
        // The byte is signed, so 0xFF is read as -1 and not as 255.
        setLong(r, k::PersKtoStSchl, static_cast<signed char>(field[0]));
        break;
    case kGroup:
        setLong(r, k::PersKtoGruppe, static_cast<signed char>(field[0]));
        break;
    case kPriceGroup:
        // The same byte means two things: for employees it says whether they are a representative,
        // for other kinds it is the price group.
        setLong(r, kind == 'M' ? k::PersKtoIsVertreter : k::PersKtoPreisGruppe, static_cast<signed char>(field[0]));
        break;
    case kOwnNumber: {
        const std::string text = DosText(field);
        if (kind == 'K' && !text.empty()) setText(r, k::PersKtoEigeneKundenNr, text);
        break;
    }
    case kBank1: case kAccount1: case kBank2: case kAccount2: case kPostBank: case kPostAccount: {
        static constexpr WORD targets[] = {k::PersKtoBLZ1, k::PersKtoBankKto1, k::PersKtoBLZ2,
                                           k::PersKtoBankKto2, k::PersKtoPostBLZ, k::PersKtoPostKto};
        const std::string text = withoutBlanks(DosText(field));
        // kBank2 is 15 and kBank1 is 13, so index 2 selects the second bank code.
        if (!text.empty()) setText(r, targets[id - kBank1], text);
        break;
    }
    case kVat1:
        setText(r, k::PersKtoUstIdNr, DosText(field));
        break;
    case kVat2:
        // The VAT number comes in two fields, and this one appends the second part to what kVat1
        // has set.
        setText(r, k::PersKtoUstIdNr, qvx::TextField(r, k::PersKtoUstIdNr) + DosText(field));
        break;
    case kMark: {
        const std::string text = DosText(field);
        if (!text.empty()) setText(r, k::PersKtoSelmerkmal, text.substr(0, 8));
        break;
    }
    case kTerms: {
        // The five numbers are days, rate, days, rate, days, with the rates in tenths of a
        // percent. "10 30 20 15 30" means 3 percent within 10 days, 1.5 percent within 20 and net
        // after 30.
        const std::array<LONG, 5> n = PaymentTermNumbers(DosText(field));
        setLong(r, k::PersKtoSktTage1, n[0]);
        qvx::SetMoneyField(r, k::PersKtoSktSatz1, money(std::int64_t(n[1]) * 1000));
        setLong(r, k::PersKtoSktTage2, n[2]);
        qvx::SetMoneyField(r, k::PersKtoSktSatz2, money(std::int64_t(n[3]) * 1000));
        setLong(r, k::PersKtoSktTage3, n[4]);
        break;
    }
    case kDunning:
        // Only the values 1 and 2 are taken over; anything else becomes 0.
        setLong(r, k::PersKtoMahnkz, field[0] == 1 ? 1 : field[0] == 2 ? 2 : 0);
        break;
    case kSalutation:
        SetSalutation(k::PersKtoAnrede, field, false);
        break;
    case kAttention:
        SetSalutation(k::PersKtoZuHaenden, field, true);
        break;
    default:
        break;  // the balances belong to the balance reader
    }
}

void CDosPersonenkonten::CheckGroup()
{
    tagWUXRECORD* r = record_;
    const char kind = qvx::CharField(r, k::PersKtoArt);
    const LONG groups = kind == 'D' ? ktmain2::kKundenGruppen
                        : kind == 'K' ? ktmain2::kLieferantenGruppen
                        : kind == 'M' ? ktmain2::kMitarbeiterGruppen
                                      : 0;
    // Addresses and unknown kinds have no group table to check against.
    if (!groups) return;
    const LONG group = qvx::LongField(r, k::PersKtoGruppe);
    char text[128] = "";
    if (GetSchlBez(main_, groups, group, text)) return;
    // Customers and suppliers are posted through their group's collective
    // account: one the company lacks would leave the account unpostable.
    const LONG first = ktmain2::FirstSchlbezNumber(main_, groups);
    // A negative number means the company has no group of this type, so there is nothing to fall
    // back on and the account keeps its number.
    if (first < 0) return;
    setLong(r, k::PersKtoGruppe, first);
    ImportMessage(this, kGruppeFehlt, qvx::TextField(r, k::PersKtoNummer), group, first);
}

bool CDosPersonenkonten::Validate()
{
    // Runs the checks that need the complete record. The number is tested first, since CheckGroup
    // names it in its message.
    tagWUXRECORD* r = record_;
    // A record without its number part cannot become an account.
    if (qvx::TextField(r, k::PersKtoNummer).size() < 2) return false;
    CheckGroup();
    // The ledger currency of a new account, as the account dialog sets it.
    if (FieldValueIsNull(r, k::PersKtoDefWaehrungIdx)) {
        LONG currency = 0;
        if (FibuGetInfo(main_, 0, ktutils::kInfoLedgerCurrency, &currency)) setLong(r, k::PersKtoDefWaehrungIdx, currency);
    }
    // The DOS record carries one address, which also fills the second set of address fields.
    CopyField(r, k::PersKtoHausStrasse, r, k::PersKtoStrasse);
    CopyField(r, k::PersKtoHausOrt, r, k::PersKtoOrt);
    CopyField(r, k::PersKtoHausLandPlz, r, k::PersKtoLandPlz);
    for (const auto& [code, account] : kBankPairs) {
        // A bank code without an account, or the reverse, is no usable connection, so both halves
        // are cleared.
        if (FieldValueIsNull(r, code) || FieldValueIsNull(r, account)) {
            ClearField(r, code);
            ClearField(r, account);
        }
    }
    return true;
}

bool CDosPersonenkonten::Store()
{
    // The account itself is stored first; marks and bank connections follow only when that
    // succeeded.
    if (!CDosDatei::Store()) return false;
    tagWUXRECORD* r = record_;
    const std::string mark = qvx::TextField(r, k::PersKtoSelmerkmal);
    if (!mark.empty()) {
        ClearRecord(marks_);
        setText(marks_, k::SelKzBaumCode, mark);
        // A mark the company does not know yet is added to the mark tree, with its code also
        // serving as its name.
        if (!dbKeyFind(marks_, k::SelKzBaumCode)) {
            setText(marks_, k::SelKzBaumName, mark);
            if (!dbStore(marks_, k::SelKzBaumCode)) return false;
        }
    }
    // The bank connections through the account's bank list, as the
    // account's dialog keeps them.
    const std::string number = qvx::TextField(r, k::PersKtoNummer);
    CBankListe banks;
    banks.FillComboBankVerbindung(main_, nullptr, 0, number.c_str(), 0, FALSE);
    bool added = false;
    for (const auto& [codeId, accountId] : kBankPairs) {
        const std::string code = qvx::TextField(r, codeId);
        const std::string account = qvx::TextField(r, accountId);
        if (code.empty() || account.empty()) continue;
        // A connection the account already has is not added again, so importing the same file
        // twice does not double it. Entries marked as deleted do not count as known.
        bool known = false;
        for (const CBankListe::Entry& e : banks.Entries())
            if (!e.deleted && e.code == code && e.account == account) known = true;
        if (known) continue;
        // The name stays empty when the bank table has no such code; the connection is added all
        // the same.
        std::string bankName;
        if (tagWUXRECORD* bank = dbCreateOpenRecord(main_, nullptr, "sBank", ktutils::kOpenRead)) {
            setText(bank, k::BankBankleitzahl, code);
            if (dbFind(bank, k::BankBankleitzahl)) bankName = qvx::TextField(bank, k::BankBezeichnung);
            dbCloseDestroyRecord(bank);
        }
        if (!banks.AddBank({code, bankName, account})) return false;
        added = true;
    }
    // The bank list is written back only when something was added, and then its success decides
    // the result.
    return !added || banks.UpdateBankVerbindung() != 0;
}
