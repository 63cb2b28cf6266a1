// The dunning run: which customers get a letter and which items it lists,
// one print job per letter, and the marks a final run records for each
// printed dunning letter inside that letter's own transaction.
#include "KtFibu/open_items/dunning_run.h"

#include <optional>
#include <string>
#include <vector>

#include "KtFibu/closing/balance_takeover.h"
#include "KtFibu/closing/consistency_check.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/closing/ledger_upgrade.h"
#include "KtFibu/closing/year_delete.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/dunning_p.h"
#include "KtFibu/open_items/dunning_rules.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/postings/balance_lines.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/postings/standard_texts.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtMain1/dunning_levels.h"
#include "KtMain1/text_blocks.h"
#include "KtMain2/correspondence.h"
#include "KtUtils/company_services.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "host/module_exports.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "rtf/rtftext.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "win/text.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu::dunning {
namespace {

constexpr std::size_t kFeeAccountLength = 7;
constexpr LONG kLevelsUnreadable = 3;
constexpr LONG kMahnkzLetter = 1, kMahnkzStatement = 2;
constexpr DWORD kInkassoDunning = 0x1;   // "Nimmt am Mahnwesen teil"
constexpr DWORD kInkassoProposed = 0x2;  // "Im Zahlungsverkehr vorschlagen"
constexpr DWORD kBuchFlagMahnung = 15;
constexpr char kFeeItem[] = "Mahnung";
// Dunning fees carry no VAT: output-tax key 0, so the item still gets the
// tax pot the engine keeps every invoice item's amount in.
constexpr char kFeeTaxKind = 'U', kFeeTaxSide = 'H';
constexpr int kFeeTaxKey = 0;
constexpr std::size_t kPurposeTemplateSize = 100;

// The settings of the ledger constants, the dunning levels and the
// company's payment forms; false (after message 6501) when fees are to be
// posted without a valid fee account.
bool LoadSettings(const Request& request, Settings& s)
{
    HWND window = request.window;
    qvx::RecordPtr constants(CreateRecord(window, Instance(), "$sFibuK"));
    bool footer = false;
    if (constants && ReadFibuKonst(window, constants.get())) {
        s.feeAccount = qvx::TextField(constants.get(), f::FKFibuMahnKto);
        footer = qvx::LongField(constants.get(), f::FKPrintInFooter) != 0;
        const std::string block = qvx::TextField(constants.get(), f::FKFibuMahnKopf);
        char* text = nullptr;
        if (!block.empty() && TbsGetData(window, block.c_str(), &text) && text) {
            // Text blocks are kept as rich text; the letter prints them plain.
            qvx::StringPtr plain(RtfToAnsi(text));
            s.letterhead = plain ? plain.get() : "";
        }
        StringFree(&text);
    }
    if (request.feesAsItems && s.feeAccount.size() != kFeeAccountLength) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, window, f::sMahnGebuehrKontoFehlt);
        return false;
    }
    if (!GetLastMahnStufe(window, &s.highestLevel)) s.highestLevel = kLevelsUnreadable;
    s.companyCountry = KtGetLand(window);
    tagWUXRECORD* company = nullptr;
    if (KtGetFKonst(window, &company, FALSE) && company)
        s.ledgerCurrency = static_cast<int>(qvx::LongField(company, k::FKonstFibuWaehrung));
    s.paymentKind = KtGetZArtMahn(window);
    s.houseBank = KtGetHausbankNrMahn(window);
    char text[kPurposeTemplateSize] = "";
    if (KtGetVerwendungszweck1Mahn(window, text, sizeof text)) s.purposeHead = text;
    text[0] = 0;
    if (KtGetVerwendungszweck2Mahn(window, text, sizeof text)) s.purposeLine = text;
    s.formInFooter = footer && (s.paymentKind == kZahlArtVesr16 || s.paymentKind == kZahlArtVesr27);
    return true;
}

class Run {
public:
    Run(const Request& request, Settings settings)
        : request_(request), settings_(std::move(settings)), payment_(request_, settings_)
    {
    }

    bool execute()
    {
        HWND window = request_.window;
        items_ = detail::OpenForReading(window, "$bOpoMain");
        persons_.reset(dbCreateOpenRecord(window, nullptr, "*sPersKto", ktutils::kOpenRead));
        if (!items_ || !persons_ || !MahnOpen(window, &levels_)) return false;
        // Opened before any letter's transaction: a table made inside one
        // would go again with its rollback.
        if (request_.final) {
            positions_.reset(dbCreateOpenRecord(window, Instance(), "*MahnPositionen", ktutils::kOpenReadWrite));
            if (!positions_) return false;
        }
        askAfterPrint_ = LetterJob::AskAfterPrint(window);
        const std::string first = request_.firstCustomer;
        if (!dbOpenQuerySQL(items_.get(), ktutils::kOpenRead, sql::kMahnOffenePosten, {first, "D", "E"})) return false;
        // The items of one customer after the other.
        std::vector<std::pair<std::string, std::vector<Item>>> customers;
        for (BOOL row = dbStepFirst(items_.get()); row; row = dbStepNext(items_.get())) {
            const std::string konto = qvx::TextField(items_.get(), f::OpMainKonto);
            if (!request_.lastCustomer.empty() && qvx::compareNoCase(konto, request_.lastCustomer) > 0) break;
            if (!(detail::ValueOf<DWORD>(items_.get(), f::OpMainInkassoFlags) & kInkassoDunning)) continue;
            if (customers.empty() || customers.back().first != konto) customers.push_back({konto, {}});
            customers.back().second.push_back(readItem(items_.get()));
        }
        bool ok = true;
        for (auto& [konto, items] : customers) {
            std::optional<Letter> letter = checkCustomer(konto, items);
            if (!letter) continue;
            begun_ = true;
            if (!processLetter(*letter)) {
                ok = false;
                break;
            }
        }
        if (!begun_) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, window, f::sKeineOpsAuswahl);
            return false;
        }
        return ok;
    }

    ~Run()
    {
        if (levels_) MahnClose(levels_);
    }

private:
    Item readItem(tagWUXRECORD* r)
    {
        Item item;
        item.nummer = qvx::TextField(r, f::OpMainNummer);
        item.refNr = qvx::TextField(r, f::OpMainRefNr);
        item.rgDatum = detail::ValueOf<tagKDATE>(r, f::OpMainRgDatum);
        item.faellig = detail::ValueOf<tagKDATE>(r, f::OpMainFaelligDatum);
        item.rest = detail::MoneyOf(r, f::OpMainRestBetrag);
        item.brutto = detail::MoneyOf(r, f::OpMainBruttoBetrag);
        item.waehrungRest = detail::MoneyOf(r, f::OpMainWaehrungRest);
        item.waehrung = qvx::LongField(r, f::OpMainWaehrung);
        item.mahnKz = qvx::LongField(r, f::OpMainMahnKz);
        findPosting(qvx::TextField(r, f::OpMainKonto), item);
        return item;
    }

    // The posting text of the item's first movement.
    void findPosting(const std::string& konto, Item& item)
    {
        HWND window = request_.window;
        qvx::RecordPtr movement = detail::OpenForReading(window, "$bOpoSub");
        qvx::RecordPtr posting = detail::OpenForReading(window, "$bBuchung");
        if (!movement || !posting ||
            !dbOpenQuerySQL(movement.get(), ktutils::kOpenRead, sql::kOpStJErsteBewegung, {konto, item.nummer}) ||
            !dbStepFirst(movement.get()))
            return;
        const LONG number = static_cast<LONG>(detail::ValueOf<DWORD>(movement.get(), f::OpSubBuchungsNr));
        if (!dbOpenQuerySQL(posting.get(), ktutils::kOpenRead, sql::kMahnBuchung, {number}) ||
            !dbStepFirst(posting.get()))
            return;
        item.hasPosting = true;
        item.buchText = qvx::TextField(posting.get(), f::BuchBuchungsText);
    }

    tagKDATE lastDunning(const std::string& konto)
    {
        qvx::RecordPtr r = detail::OpenForReading(request_.window, "$bOpoMain");
        if (!r || !dbOpenQuerySQL(r.get(), ktutils::kOpenRead, sql::kMahnLetzteMahnung, {konto}) ||
            !dbStepFirst(r.get()))
            return tagKDATE{};
        return detail::ValueOf<tagKDATE>(r.get(), f::OpLastMahnung);
    }

    LONG periodOf(LONG level)
    {
        LONG days = 0;
        GetMahnFrist(request_.window, level, &days);
        return days;
    }

    // The letter of a customer with the items that are due, or none: the
    // account's dunning mark must match the run's choice, its group lie in
    // the range and its due items add up to an amount (with letters chosen,
    // a positive one).
    std::optional<Letter> checkCustomer(const std::string& konto, const std::vector<Item>& items)
    {
        SetFieldValue(persons_.get(), k::PersKtoNummer, konto.c_str());
        if (!dbFind(persons_.get(), k::PersKtoNummer)) return std::nullopt;
        const LONG mark = qvx::LongField(persons_.get(), k::PersKtoMahnkz);
        Letter letter;
        if (mark == kMahnkzLetter && request_.letters)
            letter.dunning = true;
        else if (mark == kMahnkzStatement && request_.statements)
            letter.dunning = false;
        else
            return std::nullopt;
        const LONG group = qvx::LongField(persons_.get(), k::PersKtoGruppe);
        if (group < request_.firstGroup || group > request_.lastGroup) return std::nullopt;
        letter.konto = konto;
        letter.currency = qvx::LongField(persons_.get(), k::PersKtoDefWaehrungIdx);
        const tagKDATE last = lastDunning(konto);
        Currency sum;
        LONG level = 0;
        for (const Item& item : items) {
            const DueFacts facts{item.rest, item.faellig, periodOf(item.mahnKz), item.hasPosting};
            if (!IsDue(facts, last, request_.printDate, request_.keyDate)) continue;
            level = std::max(level, RaisedLevel(item.mahnKz, settings_.highestLevel));
            sum += Converted(item.waehrungRest, static_cast<int>(item.waehrung), static_cast<int>(letter.currency));
            letter.items.push_back(item);
        }
        if (sum == Currency() || (request_.letters && sum < Currency())) return std::nullopt;
        letter.level = letter.dunning ? level : 0;
        letter.firstInvoiceDate = letter.items.front().rgDatum;
        letter.firstNumber = letter.items.front().nummer;
        readLevel(letter);
        return letter;
    }

    // The level's fee, text and name; a missing level has none.
    void readLevel(Letter& letter)
    {
        char name[ktmain1::kMahnNameSize] = "";
        char* text = nullptr;
        BOOL percent = FALSE;
        if (MahnFindEx(levels_, letter.level, qvx::LongField(persons_.get(), k::PersKtoLaendercode), &letter.levelFee,
                       &text, name, &percent)) {
            letter.levelName = name;
            letter.percent = percent != 0;
            const tagKDATE deadline = request_.deadline ? *request_.deadline
                                                        : AddDays(request_.printDate, periodOf(letter.level));
            // Level texts are kept as rich text; the letter prints them plain.
            char* plain = RtfToAnsi(text ? text : "");
            letter.text = ExpandPlaceholders(plain ? plain : "",
                                             {{'S', DateText(request_.keyDate)}, {'Z', DateText(deadline)}});
            StringFree(&plain);
        }
        StringFree(&text);
    }

    // One letter: its job, and in a final run its marks in a transaction of
    // its own that is committed only when the job was printed.
    bool processLetter(Letter& letter)
    {
        HWND window = request_.window;
        const bool recorded = request_.final && letter.dunning;
        if (recorded && !dbBeginTrans(window)) return false;
        const bool done = printAndRecord(letter, recorded);
        if (!recorded || committed_) return done;
        dbAbortTrans(window);  // not printed, or failed: the letter keeps nothing
        return done;
    }

    // Prints the letter; in a recorded letter stores its positions first and
    // its marks after the print. False stops the run.
    bool printAndRecord(Letter& letter, bool recorded)
    {
        HWND window = request_.window;
        committed_ = false;
        LetterJob job(request_, settings_, payment_, !jobOpened_);
        if (!job.open(letter, persons_.get())) return false;
        jobOpened_ = true;
        if (recorded) letter.number = nextLetterNumber();
        for (std::size_t i = 0; i < letter.items.size(); ++i) {
            const Item& item = letter.items[i];
            letter.purposes.push_back(payment_.purposeLine(item, persons_.get()));
            const Currency amount = Converted(item.waehrungRest, static_cast<int>(item.waehrung),
                                              static_cast<int>(letter.currency));
            job.printLine(item, amount, letter);
            if (recorded && !storePosition(letter, item, amount, static_cast<LONG>(i + 1))) return failed(letter);
        }
        if (!job.printFoot(letter, persons_.get())) return false;
        const bool ownForm = payment_.wanted(letter) && !payment_.inFooter();
        if (ownForm && !payment_.prepare(letter, persons_.get())) return false;
        const bool printed = job.print(askAfterPrint_ && request_.final);
        if (printed && ownForm) payment_.print();
        if (!recorded || !printed) return true;  // the run goes on without marks for this letter
        if (!writeMarks(letter)) return failed(letter);
        if (!dbEndTrans(window)) return failed(letter);
        committed_ = true;
        return true;
    }

    bool failed(const Letter& letter)
    {
        DLLMsgBox(Instance(), ktutils::kInfoBox, request_.window, f::sMahnSpeichernFehler, letter.konto.c_str());
        return false;
    }

    // The first number from the counter on that no dunning positions use.
    LONG nextLetterNumber()
    {
        while (dbGetNumberFromSQL(request_.window, sql::kMahnNummerBelegt, {counter_}) > 0) ++counter_;
        return counter_++;
    }

    bool storePosition(const Letter& letter, const Item& item, const Currency& amount, LONG position)
    {
        tagWUXRECORD* row = positions_.get();
        ClearRecord(row);
        SetFieldValue(row, f::MahnPosLfdMahnNr, &letter.number);
        SetFieldValue(row, f::MahnPosLfdPosNr, &position);
        SetFieldValue(row, f::MahnPosNummer, item.nummer.c_str());
        SetFieldValue(row, f::MahnPosDatumseit, &item.faellig);
        SetFieldValue(row, f::MahnPosRgDatum, &item.rgDatum);
        SetFieldValue(row, f::MahnPosBetrag, &amount.Cy());
        SetFieldValue(row, f::MahnPosMKZ, &item.mahnKz);
        const std::string text = item.hasPosting ? item.buchText : Text(f::sMahnKeinBuchText);
        SetFieldValue(row, f::MahnPosBuchText, text.c_str());
        SetFieldValue(row, f::MahnPosWaehrungIdx, &letter.currency);
        return dbStore(row, f::MahnPosPosition) != 0;
    }

    // The printed items one level up with the print date, the customer's
    // last dunning, the correspondence entry and the fee.
    bool writeMarks(const Letter& letter)
    {
        HWND window = request_.window;
        qvx::RecordPtr item(dbCreateOpenRecord(window, Instance(), "$bOpoMain", ktutils::kOpenReadWrite));
        if (!item) return false;
        for (const Item& printed : letter.items) {
            SetFieldValue(item.get(), f::OpMainKonto, letter.konto.c_str());
            SetFieldValue(item.get(), f::OpMainNummer, printed.nummer.c_str());
            if (!dbFind(item.get(), f::OpMainMainIndex)) return false;
            const LONG level = qvx::LongField(item.get(), f::OpMainMahnKz);
            if (level >= settings_.highestLevel) continue;
            const LONG raised = level + 1;
            SetFieldValue(item.get(), f::OpMainMahnKz, &raised);
            SetFieldValue(item.get(), f::OpLastMahnung, &request_.printDate);
            if (!dbUpdate(item.get(), f::OpMainMainIndex)) return false;
        }
        qvx::RecordPtr person(dbCreateOpenRecord(window, nullptr, "*sPersKto", ktutils::kOpenReadWrite));
        if (!person) return false;
        SetFieldValue(person.get(), k::PersKtoNummer, letter.konto.c_str());
        if (!dbFind(person.get(), k::PersKtoNummer)) return false;
        SetFieldValue(person.get(), k::PersKtoLetzteMahnung, &request_.printDate);
        if (!dbUpdate(person.get(), k::PersKtoNummer)) return false;
        if (!AddKorrespondenz(window, letter.konto.c_str(), &request_.printDate, "", "", letter.number, "",
                              ktmain2::kKorrMahnung))
            return false;
        postFee(letter);
        return true;
    }

    // The fee as an open item "Mahnung" of the customer against the fee
    // account. It runs as a savepoint inside the letter's transaction: a
    // refused posting leaves nothing and is reported, the letter stays
    // recorded.
    void postFee(const Letter& letter)
    {
        if (!request_.feesAsItems || letter.fee <= Currency()) return;
        HWND window = request_.window;
        PERIODE periode = 0;
        BUCHHANDLE h = nullptr;
        if (!DateToPeriode(window, &request_.printDate, &periode) || !BuchungOpen(window, kBuchAutoSteuer, &h)) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, window, f::sMahnGebuehrFehler, letter.konto.c_str(), "");
            return;
        }
        char* text = StringLoadf(nullptr, Instance(), f::sMahnBuchungstext, FALSE,
                                 DateText(request_.printDate).c_str());
        DWORD number = 0;
        const DWORD flags = kInkassoProposed;
        const bool posted = BuchungWriteSingleSatz(h, &number, kBuchFlagMahnung, periode, kFeeItem, request_.printDate,
                                                   text ? text : "", "", letter.konto.c_str(),
                                                   settings_.feeAccount.c_str(), letter.fee.Cy(), kFeeTaxKind,
                                                   kFeeTaxSide, kFeeTaxKey, nullptr, kOpArtRA, kFeeItem, nullptr, "", 0,
                                                   &flags, "", nullptr, 0, static_cast<int>(letter.currency)) != 0;
        StringFree(&text);
        std::string error;
        if (!posted) BuchungGetError(h, &error);
        BuchungClose(h, posted ? 1 : 0);
        if (!posted)
            DLLMsgBox(Instance(), ktutils::kInfoBox, window, f::sMahnGebuehrFehler, letter.konto.c_str(),
                      error.c_str());
    }

    const Request& request_;
    Settings settings_;
    PaymentForm payment_;
    qvx::RecordPtr items_, persons_, positions_;
    HMAHN levels_ = nullptr;
    bool askAfterPrint_ = false;
    bool begun_ = false;
    bool jobOpened_ = false;
    bool committed_ = false;
    LONG counter_ = 1;
};

}  // namespace
}  // namespace ktfibu::dunning

LONG FibuMahnListe(HWND mainWindow, LONG runMode, BOOL letters, BOOL statements, const char* firstCustomer,
                   const char* lastCustomer, LONG firstGroup, LONG lastGroup, tagKDATE printDate, tagKDATE keyDate,
                   BOOL feesAsItems, const tagKDATE* paymentDeadline)
{
    using namespace ktfibu::dunning;
    Request request;
    request.window = mainWindow;
    request.final = runMode != ktfibu::kMahnInfodruck;
    request.letters = letters != 0;
    request.statements = statements != 0;
    request.firstCustomer = firstCustomer ? qvx::asciiUpper(firstCustomer) : "";
    request.lastCustomer = lastCustomer ? qvx::asciiUpper(lastCustomer) : "";
    request.firstGroup = firstGroup;
    request.lastGroup = lastGroup;
    request.printDate = printDate;
    request.keyDate = keyDate;
    request.feesAsItems = request.final && feesAsItems != 0;
    if (paymentDeadline && DateToJulian(paymentDeadline) != 0) request.deadline = *paymentDeadline;
    Settings settings;
    if (!LoadSettings(request, settings)) return 0;
    MouseWait();
    Run run(request, std::move(settings));
    const bool ok = run.execute();
    MouseNormal();
    return ok ? 1 : 0;
}

namespace {

// What the master data, which stands below the ledger, reaches through the
// module registry: the dunning print (the dunning letter of one account), the
// ledger's balance dialog (the account lists), the tax tables and the tax
// proposals (the menus), the data check after a group list (the key
// descriptions), the year deletion and the balance takeover (the
// fiscal-year page of the company dialog) and the ledger's data upgrade (the
// first-start wizard).
// NOTE for the merge: the library registers its exports once; further
// exports of KtFibu join this registration.
using BalanceDialog = int (*)(HWND, LONG, const char*, const char*);
const qvx::ModuleRegistration kRegistration(qvx::ModuleExports("KtFibu")
                                                .add("FibuMahnListe", FibuMahnListe)
                                                .add("FibuCheck", &FibuCheck)
                                                .add("FibuBrowseSalden", BalanceDialog{ktfibu::FibuBrowseSalden})
                                                .add("BrowseStTab", &BrowseStTab)
                                                .add("PromptStVorschlag", &PromptStVorschlag)
                                                .add("FibuDelBuchJahr", &FibuDelBuchJahr)
                                                .add("PersKontoWrite", &PersKontoWrite)
                                                .add("KtFibuUpgradeLedger", &KtFibuUpgradeLedger));

}  // namespace
