// The booking exchange file: writer and reader (see booking_file.h).
#include "KtFibu/postings/booking_file.h"
#include "KtUtils/module_instance.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/open_items/payment_terms.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtMain1/collection.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/codepage.h"
#include "utils/currency.h"
#include "utils/digest.h"
#include "utils/file_amount.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {
namespace {

// Written into each file's "#§V;" line. The reader compares the text exactly and expects the
// assignment fields of an O line only when it matches, so changing it here changes how existing
// files are read.
constexpr char kVersion[] = "3.5";
constexpr char kLineEnd[] = "\r\n";
// The import's own posting and line flag.
constexpr DWORD kImportFlag = 10;
// The engine writes the automatic tax lines and looks open items up
// before it creates them, so that payments settle the imported invoices.
constexpr DWORD kImportOptions = kBuchAutoSteuer | kBuchOpSuchen;
constexpr UINT kMsgNotice = 320;
// The bytes the ledger's text fields hold, as the writer writes them: the
// item number (OpMainNummer, OpSubNummer), an account (BuchKonto, BSubKonto,
// BSubGegenKonto, OpMainVertreter), the voucher number, the posting text and
// the assignee (OpMainZessionPart). A longer text is refused, never cut.
constexpr std::size_t kOpNumberSize = 20;
constexpr std::size_t kBookedAccountSize = 8;
constexpr std::size_t kVoucherNumberSize = 20;
// The limits count bytes of the UTF-8 text, since the reader converts each line before it checks
// the fields: an umlaut counts as two.
constexpr std::size_t kPostingTextSize = 254;
constexpr std::size_t kAssigneeSize = 51;
// A refused value is quoted by its first characters.
constexpr std::size_t kQuotedCharacters = 60;
// The range of LONG. Numbers are parsed as long long and held to these bounds, so the later casts
// to int and LONG lose nothing.
constexpr long long kLongMin = std::numeric_limits<LONG>::min();
constexpr long long kLongMax = std::numeric_limits<LONG>::max();

// ---- field forms shared by writer and reader

std::string PeriodText(PERIODE p)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%04u", PeriodeGetPeriode(p), PeriodeGetJahr(p));
    return text;
}

std::string DateText(const tagKDATE& d)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02u.%02u.%04u", unsigned{d.day}, unsigned{d.month}, unsigned{d.year});
    return text;
}

// Two decimals, the last two of the four cut off.
std::string MoneyText(const Currency& value)
{
    // Value() counts ten-thousandths: 1234.5678 is 12345678, which gives 123456 cents and
    // "1234,56". The division cuts towards zero, so -1.2399 becomes "-1,23", and -0.0050 becomes
    // "0,00" without a sign.
    const std::int64_t cents = value.Value() / 100;
    // The sign is printed on its own because the whole part of an amount such as -0,50 is zero and
    // could not carry it.
    const std::uint64_t magnitude = cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : cents;
    char text[32];
    std::snprintf(text, sizeof text, "%s%llu,%02llu", cents < 0 ? "-" : "",
                  static_cast<unsigned long long>(magnitude / 100), static_cast<unsigned long long>(magnitude % 100));
    return text;
}

std::string YesNoText(LONG value) { return value ? "J" : "N"; }

// A text field: ';' would end it and is written as "\;", the backslash
// itself as "\\". The reader takes unescaped files as well: a backslash
// before any other character is kept.
std::string Escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Turns a;b\c into a\;b\\c, which LineFields reads back to the original text.
        if (c == ';' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

bool AllDigits(std::string_view text)
{
    // An empty text is no number; ParseNumber relies on this to refuse "" and a lone "-".
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<long long> ParseNumber(std::string_view text)
{
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    // Digits are checked before std::stoll, which would otherwise throw on a text without any or
    // skip leading blanks. Fifteen digits always fit a long long, so it cannot overflow either.
    // "+5" and " 5" are refused.
    if (!AllDigits(text) || text.size() > 15) return std::nullopt;
    const long long value = std::stoll(std::string(text));
    return negative ? -value : value;
}

std::optional<PERIODE> ParsePeriod(std::string_view text)
{
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const auto period = ParseNumber(text.substr(0, slash));
    const auto year = ParseNumber(text.substr(slash + 1));
    // Period 0 is allowed beside 1 to 13. The leading zero is not required: "5/2024" reads like
    // "05/2024".
    if (!period || !year || *period < 0 || *period > 13 || *year < 1900 || *year > 9999) return std::nullopt;
    return MakePeriode(static_cast<unsigned>(*period), static_cast<unsigned>(*year));
}

std::optional<tagKDATE> ParseDate(std::string_view text)
{
    // The fixed form DD.MM.YYYY is required, so "1.2.2024" is refused. The dots are tested by
    // position, which is why the length comes first.
    if (text.size() != 10 || text[2] != '.' || text[5] != '.') return std::nullopt;
    const auto day = ParseNumber(text.substr(0, 2));
    const auto month = ParseNumber(text.substr(3, 2));
    const auto year = ParseNumber(text.substr(6));
    // The month is checked before daysInMonth is asked about it. "29.02.2023" fails on the 28 days
    // of that month, "29.02.2024" passes.
    if (!day || !month || !year || *month < 1 || *month > 12 || *year < 1900 || *day < 1 ||
        *day > qvx::daysInMonth(static_cast<int>(*month), static_cast<int>(*year)))
        return std::nullopt;
    return tagKDATE{static_cast<BYTE>(*day), static_cast<BYTE>(*month), static_cast<WORD>(*year)};
}

// At most two decimals after a comma or a point, up to the largest amount
// the amount type holds (the writer writes every amount of the books).
std::optional<Currency> ParseMoney(std::string_view text)
{
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    // The first comma or point starts the decimals, so thousands separators are not understood: in
    // "1.234,56" the decimals would be "234,56".
    const std::size_t sep = text.find_first_of(",.");
    const std::string_view decimals = sep == std::string_view::npos ? "" : text.substr(sep + 1);
    // "12" and "12,5" are accepted, but a separator must be followed by a digit, so "12," is
    // refused.
    if (sep != std::string_view::npos && decimals.empty()) return std::nullopt;
    tagCY cy{};
    if (qvx::ReadAmountDigits(text.substr(0, sep), decimals, 2, cy) != qvx::AmountDigits::Ok) return std::nullopt;
    if (negative) cy.int64 = -cy.int64;
    return Currency(cy);
}

// ---- the writer

class BookingWriter {
public:
    // A buchFlag of 0 takes postings of every flag, any other value only those with exactly that
    // flag. belegWaehrung asks for amounts in the voucher currency, which writePosting applies
    // only where it differs from the posting currency.
    BookingWriter(HWND window, DWORD buchFlag, int opArtMaske, bool belegWaehrung)
        : window_(window), buchFlag_(buchFlag), mask_(opArtMaske), belegWaehrung_(belegWaehrung)
    {
    }

    // The whole file text (UTF-8); false with the table that failed in
    // failedTable().
    bool write(PERIODE von, PERIODE bis)
    {
        tagKDATE today{};
        GetCurDate(&today);
        // The version line comes first, because the reader must know the version before it meets
        // an O line.
        line("#§V;" + std::string(kVersion));
        line("#§D;" + DateText(today));
        // The three records stay open for the whole export; writeLines and writeMovements query
        // anew on theirs for each posting while postings_ stays on the current one.
        postings_ = detail::OpenForReading(window_, "$bBuchung");
        lines_ = detail::OpenForReading(window_, "$bBuchSub");
        movements_ = detail::OpenForReading(window_, "$bOpoSub");
        if (!postings_) return fail("BuchMain");
        if (!lines_) return fail("Buchungsnebensätze");
        if (!movements_) return fail("OP-Nebensätze");
        if (!dbOpenQuerySQL(postings_.get(), ktutils::kOpenRead, sql::kBuchungenExport, {von, bis}))
            return fail("BuchMain");
        // A posting is counted only after its E line is written. A failure in one of its lines
        // ends the export and leaves failed_ naming the table.
        for (BOOL row = dbStepFirst(postings_.get()); row; row = dbStepNext(postings_.get())) {
            if (!selected()) continue;
            if (!writePosting()) return false;
            ++count_;
        }
        return true;
    }

    const std::string& text() const { return text_; }
    int count() const { return count_; }
    const std::string& failedTable() const { return failed_; }

private:
    bool fail(const char* table)
    {
        failed_ = table;
        return false;
    }

    void line(const std::string& content) { text_ += content + kLineEnd; }

    // Kind 0 and every kind beyond 4 share the bit kExportOpOther, so they can only be exported or
    // left out together.
    static int MaskBit(LONG opArt)
    {
        switch (opArt) {
        case 1: return kExportOpRE;
        case 2: return kExportOpZA;
        case 3: return kExportOpRA;
        case 4: return kExportOpZE;
        default: return kExportOpOther;
        }
    }

    bool selected() const
    {
        const tagWUXRECORD* p = postings_.get();
        const auto flag = detail::ValueOf<DWORD>(p, f::BuchFlag);
        // Transfer postings that the engine derives come back with the
        // posting they derive from.
        if (flag == kSubFlagAutoTransfer) return false;
        if (buchFlag_ != 0 && flag != buchFlag_) return false;
        return (mask_ & MaskBit(qvx::LongField(p, f::BuchOpArt))) != 0;
    }

    bool writePosting()
    {
        const tagWUXRECORD* p = postings_.get();
        const LONG waehrung = qvx::LongField(p, f::BuchWaehrung);
        const LONG belegWaehrung = qvx::LongField(p, f::BuchBelegWaehrung);
        // Decides for the whole posting which amounts and which currency number are written, so
        // that header, N lines and O lines always agree. If both currencies are the same, the
        // posting's own amounts are used even when voucher amounts were asked for.
        const bool documentMode = belegWaehrung_ && belegWaehrung != waehrung;
        std::string text = qvx::TextField(p, f::BuchBuchungsText);
        // The file has one line per record, so a line break in the text would split the H line.
        // Each break character becomes a blank, and CR LF therefore two.
        for (char& c : text)
            if (c == '\n' || c == '\r') c = ' ';
        const std::string header = qvx::TextField(p, f::BuchKonto);
        // Writes the eleven fields that readHeader insists on. The posting text must stay the
        // sixth, because the reader joins surplus fields back into that position.
        line("H;" + PeriodText(detail::ValueOf<PERIODE>(p, f::BuchPeriode)) + ";" +
             std::to_string(qvx::LongField(p, f::BuchOpArt)) + ";" + Escaped(header) + ";" +
             Escaped(qvx::TextField(p, f::BuchBelegNr)) + ";" +
             DateText(detail::ValueOf<tagKDATE>(p, f::BuchBelegDatum)) + ";" + Escaped(text) + ";" +
             std::string(1, qvx::CharField(p, f::BuchStArt)) + ";" + std::string(1, qvx::CharField(p, f::BuchStSeite)) +
             ";" + YesNoText(qvx::LongField(p, f::BuchGeneralUm)) + ";" +
             YesNoText(qvx::LongField(p, f::BuchSvBuchung)) + ";" +
             std::to_string(documentMode ? belegWaehrung : waehrung));
        if (!writeLines(header, documentMode)) return false;
        // A posting of kind 0 gets no O lines.
        if (qvx::LongField(p, f::BuchOpArt) != 0 && !writeMovements(documentMode)) return false;
        line("E");
        return true;
    }

    bool writeLines(const std::string& header, bool documentMode)
    {
        tagWUXRECORD* l = lines_.get();
        const auto number = detail::ValueOf<DWORD>(postings_.get(), f::BuchBuchungsNr);
        const bool carryForward = qvx::LongField(postings_.get(), f::BuchSvBuchung) != 0;
        // Clears the previous posting's values, so that only the posting number is set when the
        // query is opened.
        ClearRecord(l);
        SetFieldValue(l, f::BSubBuchungsNr, &number);
        if (!dbOpenQueryFilter(l, ktutils::kOpenRead, f::BSubMainIndex)) return fail("Buchungsnebensätze");
        for (BOOL row = dbStepFirst(l); row; row = dbStepNext(l)) {
            const auto flag = detail::ValueOf<DWORD>(l, f::BSubFlag);
            // Lines with these flags stay out of the file. The import posts with kBuchAutoSteuer,
            // so the engine writes the automatic tax lines anew, and exporting them as well would
            // book them twice.
            if (flag == kSubFlagAuto || flag == kSubFlagNoTotal || flag == kSubFlagRounding) continue;
            Currency soll = detail::MoneyOf(l, documentMode ? f::BSubBelegSoll : f::BSubSollBetrag);
            Currency haben = detail::MoneyOf(l, documentMode ? f::BSubBelegHaben : f::BSubHabenBetrag);
            const Currency steuer = documentMode ? documentTax(l) : detail::MoneyOf(l, f::BSubStBetrag);
            // A carry-forward stores the gross amount; the engine adds the
            // tax again when the line is posted.
            if (carryForward && steuer != Currency()) (soll != Currency() ? soll : haben) -= steuer;
            // The header's line is stored on the collective account of a
            // person; the engine maps the header account to it again.
            const std::string konto = flag == kSubFlagHeaderLine ? header : qvx::TextField(l, f::BSubKonto);
            // Six fields, the exact count readLine accepts. The tax goes along as an amount beside
            // the key.
            line("N;" + Escaped(konto) + ";" + Escaped(qvx::TextField(l, f::BSubGegenKonto)) + ";" + MoneyText(soll) + ";" +
                 MoneyText(haben) + ";" + std::to_string(qvx::LongField(l, f::BSubStSchl)) + ";" + MoneyText(steuer));
        }
        return true;
    }

    // The tax of a line in the voucher currency: what the posting's voucher
    // gross leaves beside the line when the posting has one counter account,
    // else the rate of the line's tax key applied to the line.
    Currency documentTax(const tagWUXRECORD* l) const
    {
        const tagWUXRECORD* p = postings_.get();
        const char stArt = qvx::CharField(p, f::BuchStArt);
        // A line without tax in the posting currency has none in the voucher currency either, and
        // the same holds for postings that are neither output nor input tax.
        if (detail::MoneyOf(l, f::BSubStBetrag) == Currency() || (stArt != kOutputTax && stArt != kInputTax))
            return Currency();
        const Currency soll = detail::MoneyOf(l, f::BSubBelegSoll);
        const Currency amount = soll != Currency() ? soll : detail::MoneyOf(l, f::BSubBelegHaben);
        const std::string gegenKonto = qvx::TextField(p, f::BuchGegenKonto);
        // These two texts mark a posting without a single counter account. There the voucher gross
        // covers several lines, and the difference would not be the tax of this one.
        if (gegenKonto != "*" && gegenKonto != "S DIV") {
            Currency brutto = detail::MoneyOf(p, f::BuchBelegBrutto);
            // The voucher gross takes a negative sign when the gross in the posting currency is
            // negative. With a gross of 119 and a line of 100 the tax is 19.
            if (detail::MoneyOf(p, f::BuchBruttoBetrag) < Currency()) brutto = -brutto;
            return brutto - amount;
        }
        // Starts at zero, so no tax results if the table supplies no rate. Only the rate is asked
        // for, as of the voucher date and not of today, because rates change over time.
        Currency rate;
        const tagKDATE datum = detail::ValueOf<tagKDATE>(p, f::BuchBelegDatum);
        GetStTab(window_, stArt, qvx::LongField(l, f::BSubStSchl), &datum, &rate, nullptr, nullptr, nullptr, nullptr,
                 nullptr, 0);
        Currency tax = amount.GetPercent(rate, 1);
        tax.Round(2, 0, 1);
        return tax;
    }

    // One O line per open-item movement of the posting, each with the
    // master fields of its own item.
    bool writeMovements(bool documentMode)
    {
        tagWUXRECORD* m = movements_.get();
        const auto number = detail::ValueOf<DWORD>(postings_.get(), f::BuchBuchungsNr);
        const auto period = detail::ValueOf<PERIODE>(postings_.get(), f::BuchPeriode);
        // Movements are found by period and posting number together; clearing first keeps the
        // values of the last movement read out of the query.
        ClearRecord(m);
        SetFieldValue(m, f::OpSubPeriode, &period);
        SetFieldValue(m, f::OpSubBuchungsNr, &number);
        if (!dbOpenQueryFilter(m, ktutils::kOpenRead, f::OpSubSuchIndex)) return fail("OP-Nebensätze");
        for (BOOL row = dbStepFirst(m); row; row = dbStepNext(m)) {
            const std::string konto = qvx::TextField(m, f::OpSubKonto);
            const std::string nummer = qvx::TextField(m, f::OpSubNummer);
            // The terms, agent and assignment stand on the item, not on the movement, so each
            // movement needs its item. A missing one stops the export instead of leaving a line
            // with empty terms.
            const qvx::RecordPtr item = detail::FindOpoItem(window_, konto.c_str(), nummer.c_str());
            if (!item) return fail("OP-Hauptsatz");
            const tagWUXRECORD* i = item.get();
            // The first twelve fields are always present. The last of them, J or N, tells whether
            // this is the item's first movement; readMovement counts it but does not use its
            // value.
            std::string fields =
                "O;" + Escaped(nummer) + ";" +
                MoneyText(detail::MoneyOf(m, documentMode ? f::OpSubWaehrungBetrag : f::OpSubBetrag)) + ";" +
                MoneyText(detail::MoneyOf(m, documentMode ? f::OpSubWaehrungSkontoBetrag : f::OpSubSkontoBetrag)) +
                ";" + std::to_string(qvx::LongField(i, f::OpMainMahnKz)) + ";" +
                std::to_string(qvx::LongField(i, f::OpMainZKDSktTage1)) + ";" +
                MoneyText(detail::MoneyOf(i, f::OpMainZKDSktSatz1)) + ";" +
                std::to_string(qvx::LongField(i, f::OpMainZKDSktTage2)) + ";" +
                MoneyText(detail::MoneyOf(i, f::OpMainZKDSktSatz2)) + ";" +
                std::to_string(qvx::LongField(i, f::OpMainZKDSktTage3)) + ";" +
                Escaped(qvx::TextField(i, f::OpMainVertreter)) +
                ";" + MoneyText(detail::MoneyOf(i, f::OpMainProvision)) + ";" +
                (qvx::LongField(m, f::OpSubLfdNr) <= 1 ? "J" : "N");
            // An item that is not assigned gets a single 0, making thirteen fields; an assigned
            // one gets kind, date and assignee, making fifteen.
            if (qvx::LongField(i, f::OpMainZediert) == 0) {
                fields += ";0";
            } else {
                fields += ";" + std::to_string(qvx::LongField(i, f::OpMainZession)) + ";" +
                          DateText(detail::ValueOf<tagKDATE>(i, f::OpMainZessionDate)) + ";" +
                          Escaped(qvx::TextField(i, f::OpMainZessionPart));
            }
            line(fields);
        }
        return true;
    }

    HWND window_;
    DWORD buchFlag_;
    int mask_;
    bool belegWaehrung_;
    qvx::RecordPtr postings_, lines_, movements_;
    std::string text_;
    std::string failed_;
    int count_ = 0;
};

// ---- the reader

// The fields of one line after its kind character.
class LineFields {
public:
    // Splits and unescapes in one pass: ";a\;b;;c" gives "a;b", an empty field and "c". A ';' at
    // the very end adds an empty last field, so field counts stay exact.
    explicit LineFields(std::string_view rest)
    {
        // Every field is preceded by ';'; "\;" and "\\" inside a field
        // stand for the character itself.
        while (!rest.empty() && rest[0] == ';') {
            rest.remove_prefix(1);
            std::string field;
            while (!rest.empty() && rest[0] != ';') {
                // Drops the backslash and lets the next statement take the character after it, so
                // an escaped ';' does not end the field. A backslash before any other character,
                // or at the end of the line, is taken as it is.
                if (rest[0] == '\\' && rest.size() > 1 && (rest[1] == ';' || rest[1] == '\\')) rest.remove_prefix(1);
                field += rest[0];
                rest.remove_prefix(1);
            }
            fields_.push_back(std::move(field));
        }
        // Something is left only when the text after the kind character does not begin with ';',
        // as in "Habc". There are no fields then, and the callers refuse the line.
        trailing_ = !rest.empty();
    }

    // A bare ';' inside the posting text (files of writers that did not
    // escape it) splits it: the surplus fields are joined back into the
    // text field (index textField) so that count fields remain.
    void joinSurplusInto(std::size_t textField, std::size_t count)
    {
        // With 12 fields and a count of 11, fields 5 and 6 (counted from 0) become one again with
        // the ';' between them. The second condition keeps the index inside the list when there is
        // nothing left to join.
        while (fields_.size() > count && textField + 1 < fields_.size()) {
            fields_[textField] += ";" + fields_[textField + 1];
            fields_.erase(fields_.begin() + static_cast<long>(textField) + 1);
        }
    }

    std::size_t size() const { return fields_.size(); }
    bool malformed() const { return trailing_; }
    // Field n (1-based), empty when missing.
    const std::string& at(int n) const
    {
        // Static, so that the reference returned for a missing field stays valid after the call.
        static const std::string empty;
        return n >= 1 && static_cast<std::size_t>(n) <= fields_.size() ? fields_[n - 1] : empty;
    }

private:
    std::vector<std::string> fields_;
    bool trailing_ = false;
};

// Reads the file line by line and posts through the handle; without a
// handle (and a company) it only checks every line and field.
class BookingReader {
public:
    // The handle belongs to the caller, who opens and closes it. Without one, the same parsing and
    // the same order checks run, but no engine or database call is made.
    BookingReader(HWND window, BUCHHANDLE handle) : window_(window), handle_(handle) {}

    // Posts every line; false with reason() and lineNumber() set.
    bool read(const std::string& bytes, HDLGCOMP progress)
    {
        // May stay null when the table cannot be opened; readMovement tests it and then goes on
        // without collection data.
        if (handle_) persons_ = qvx::RecordPtr(dbCreateOpenRecord(window_, nullptr, "*sPersKto", ktutils::kOpenRead));
        std::size_t pos = 0;
        while (pos < bytes.size()) {
            std::size_t end = bytes.find('\n', pos);
            // A last line without a line end is read like the others; pos then lies beyond the
            // size and ends the loop.
            if (end == std::string::npos) end = bytes.size();
            std::string raw = bytes.substr(pos, end - pos);
            pos = end + 1;
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            ++lineNumber_;
            // The file is in code page 1252 while the ledger texts are UTF-8. Converting whole
            // lines after the split keeps pos a count of file bytes, as the progress bar expects.
            const std::string text = qvx::cp1252ToUtf8(raw);
            const char kind = text.empty() ? '\0' : text[0];
            // The user can stop only at H, U and V lines. The stop is reported like any other
            // failure, so the import rolls back the postings already made.
            if ((kind == 'H' || kind == 'U' || kind == 'V') && progress &&
                !DlgCompUpdate(progress, static_cast<long>(pos)))
                return fail(Text(ids::KtFibu::sBuchDateiAbgebrochen));
            if (!readLine(kind, text)) return false;
        }
        if (open_) return fail(lineError());  // the last posting has no E line
        return true;
    }

    int count() const { return count_; }
    int lineNumber() const { return lineNumber_; }
    const std::string& reason() const { return reason_; }

private:
    bool readLine(char kind, const std::string& text)
    {
        // An empty line has no kind character to skip; it reaches the default case and is refused.
        // The line end after the last E does not produce such a line.
        const std::string_view rest = std::string_view(text).substr(text.empty() ? 0 : 1);
        switch (kind) {
        case '#': return readComment(rest);
        case 'U':
        case 'V': return true;
        case 'H': return readHeader(LineFields(rest));
        case 'N': return readLine(LineFields(rest));
        case 'O': return readMovement(LineFields(rest));
        case 'E':
            // E must stand alone and close a posting begun by an H line; a second E is refused
            // because open_ is already false.
            if (!rest.empty() || !open_) return fail(lineError());
            open_ = false;
            if (handle_ && !BuchungEnd(handle_, nullptr)) return engineFailed();
            // Also counts when only checking, where it gives the number of complete postings.
            ++count_;
            return true;
        default: return fail(lineError());
        }
    }

    bool readComment(std::string_view rest)
    {
        // The section sign takes two bytes in UTF-8, so "§V;" is four bytes long. Other comments
        // are ignored, and a file without this line leaves version_ empty.
        if (rest.substr(0, 4) == "§V;") version_ = std::string(rest.substr(4));
        return true;
    }

    bool readHeader(LineFields fields)
    {
        if (open_) return fail(lineError());  // the posting before has no E line
        // Must run before the count is checked, or a bare ';' in the text would make the line
        // invalid. A line with too few fields is not filled up and fails below.
        fields.joinSurplusInto(5, 11);
        if (fields.malformed() || fields.size() != 11) return fail(lineError());
        const auto periode = period(fields, 1, "BuchPeriode");
        const auto opArt = ranged(fields, 2, "BuchOpArt", 0, kOpArtZahlung);
        const std::string& konto = text(fields, 3, "BuchKonto", kBookedAccountSize);
        const std::string& belegNr = bounded(fields, 4, "BuchBelegNr", kVoucherNumberSize);
        const auto datum = date(fields, 5, "BuchBelegDatum");
        const std::string& buchungsText = bounded(fields, 6, "BuchBuchungsText", kPostingTextSize);
        const char stArt = character(fields, 7, "BuchStArt");
        const char stSeite = character(fields, 8, "BuchStSeite");
        const auto generalUm = yesNo(fields, 9, "BuchGeneralUm");
        const auto svBuchung = yesNo(fields, 10, "BuchSvBuchung");
        const auto waehrung = ranged(fields, 11, "BuchWaehrung", 0, kLongMax);
        // All fields are read first, and badField keeps the first fault. The optionals may be
        // dereferenced only after this test, since an unreadable field leaves reason_ set and its
        // optional empty.
        if (!reason_.empty()) return false;
        // Kept for the O lines that follow: the account finds the person's collection data, and
        // the voucher date is the base for checking the day counts. The date is needed without a
        // handle too.
        konto_ = konto;
        datum_ = *datum;
        open_ = true;
        if (handle_ && !BuchungBeginW(handle_, static_cast<int>(*waehrung), *periode, static_cast<int>(*opArt),
                                      konto.c_str(), belegNr.c_str(), *datum, buchungsText.c_str(), stArt, stSeite,
                                      kImportFlag, *generalUm, *svBuchung, 0))
            return engineFailed();
        return true;
    }

    bool readLine(LineFields fields)
    {
        if (!open_) return fail(lineError());
        if (fields.malformed() || fields.size() != 6) return fail(lineError());
        const std::string& konto = text(fields, 1, "BSubKonto", kBookedAccountSize);
        const std::string& gegenKonto = bounded(fields, 2, "BSubGegenKonto", kBookedAccountSize);
        const auto soll = money(fields, 3, "BSubSollBetrag");
        const auto haben = money(fields, 4, "BSubHabenBetrag");
        // Holds the key to 0 up to kTaxKeyCount - 1, so the engine is not handed a key beyond that
        // count.
        const auto stSchl = ranged(fields, 5, "BSubStSchl", 0, kTaxKeyCount - 1);
        const auto steuer = money(fields, 6, "BSubStBetrag");
        if (!reason_.empty()) return false;
        if (handle_ && !BuchungAddBuchZeile(handle_, konto.c_str(), gegenKonto.c_str(), *soll, *haben,
                                            static_cast<int>(*stSchl), *steuer, kImportFlag))
            return engineFailed();
        return true;
    }

    bool readMovement(LineFields fields)
    {
        if (!open_) return fail(lineError());
        // Only the current version has the assignment fields. For any other version twelve fields
        // are enough and whatever follows is ignored.
        const bool assignment = version_ == kVersion;
        if (fields.malformed() || fields.size() < 12) return fail(lineError());
        const std::string& nummer = text(fields, 1, "OpSubNummer", kOpNumberSize);
        const auto betrag = money(fields, 2, "OpSubBetrag");
        const auto skonto = money(fields, 3, "OpSubSkontoBetrag");
        const auto mahnKz = ranged(fields, 4, "OpMainMahnKz", 0, kLongMax);
        const auto tage1 = days(fields, 5, "OpMainZKDSktTage1");
        const auto satz1 = money(fields, 6, "OpMainZKDSktSatz1");
        const auto tage2 = days(fields, 7, "OpMainZKDSktTage2");
        const auto satz2 = money(fields, 8, "OpMainZKDSktSatz2");
        const auto tage3 = days(fields, 9, "OpMainZKDSktTage3");
        const std::string& vertreter = bounded(fields, 10, "OpMainVertreter", kBookedAccountSize);
        const auto provision = money(fields, 11, "OpMainProvision");
        // The defaults describe an item that is not assigned, so older files pass the checks below
        // without these fields.
        std::optional<long long> zession = 0;
        std::optional<tagKDATE> zessionsDatum = tagKDATE{};
        if (assignment) {
            // A file of the current version with only twelve fields fails here, because the
            // missing field 13 reads as empty and an empty text is no number.
            zession = ranged(fields, 13, "OpMainZession", kLongMin, kLongMax);
            if (zession && *zession > 0) {
                zessionsDatum = date(fields, 14, "OpMainZessionDate");
                // Called only for its check; the text itself is taken from field 15 when the item
                // is added.
                text(fields, 15, "OpMainZessionPart", kAssigneeSize);
            }
        }
        if (!reason_.empty()) return false;
        // Checking ends here: everything below needs the company's data.
        if (!handle_) return true;

        // Collection procedure and card of the receiving company's account.
        LONG inkasso = 0;
        std::string karte;
        if (persons_) {
            SetFieldValue(persons_.get(), k::PersKtoNummer, konto_.c_str());
            // An unknown account leaves kind 0 and no card, and the movement is still posted.
            if (dbFind(persons_.get(), k::PersKtoNummer)) {
                inkasso = qvx::LongField(persons_.get(), k::PersKtoInkasso);
                karte = qvx::TextField(persons_.get(), k::PersKtoKredKte);
            }
        }
        DWORD inkassoFlags = 0;
        CInkasso(window_).GetInfo(inkasso, nullptr, &inkassoFlags);

        // The engine takes these values by address, so they are held in locals that last until
        // BuchungAddOp returns.
        const tagCY betragCy = betrag->Cy(), skontoCy = skonto->Cy(), provisionCy = provision->Cy();
        const int tage[3] = {static_cast<int>(*tage1), static_cast<int>(*tage2), static_cast<int>(*tage3)};
        const tagCY saetze[2] = {satz1->Cy(), satz2->Cy()};
        const int zessionsArt = static_cast<int>(*zession);
        const bool zediert = zessionsArt != 0;
        // Date, assignee and kind are passed as null when the item is not assigned, and so is the
        // card when there is none.
        if (!BuchungAddOp(handle_, 1, nummer.c_str(), nullptr, &betragCy, &skontoCy, static_cast<int>(*mahnKz), 0, tage,
                          saetze, vertreter.c_str(), &provisionCy, static_cast<int>(inkasso), &inkassoFlags,
                          karte.empty() ? nullptr : karte.c_str(), nullptr, 0, 0, zediert ? 1 : 0,
                          zediert ? &*zessionsDatum : nullptr, zediert ? fields.at(15).c_str() : nullptr,
                          zediert ? &zessionsArt : nullptr))
            return engineFailed();
        return true;
    }

    // ---- field readers: the first bad field names itself in reason_.

    bool badField(const LineFields& fields, int n, const char* name)
    {
        // Only the first bad field of a line is reported; later ones are often just a consequence
        // of it. Callers go on reading and test reason_ at the end.
        if (reason_.empty()) {
            const std::string& value = fields.at(n);
            // The cut counts characters, not bytes, so it does not split a UTF-8 sequence in the
            // message.
            const std::string quoted = qvx::utf8Length(value) > kQuotedCharacters
                                           ? std::string(qvx::utf8Left(value, kQuotedCharacters)) + "…"
                                           : value;
            char* message = StringLoadf(nullptr, Instance(), ids::KtFibu::sBuchDateiFeld, FALSE, n, name,
                                        quoted.c_str());
            reason_ = message ? message : "";
            StringFree(&message);
        }
        return false;
    }

    // A text that is not empty and fits its field of maxSize bytes.
    const std::string& text(const LineFields& fields, int n, const char* name, std::size_t maxSize)
    {
        // An empty field is reported here; it then passes the size check, so no second fault
        // arises.
        if (fields.at(n).empty()) badField(fields, n, name);
        return bounded(fields, n, name, maxSize);
    }
    // A text, empty or not, that fits its field of maxSize bytes.
    const std::string& bounded(const LineFields& fields, int n, const char* name, std::size_t maxSize)
    {
        if (fields.at(n).size() > maxSize) badField(fields, n, name);
        return fields.at(n);
    }

    // Field n read by parse; empty (and the field named) when it does not read.
    template <typename T>
    std::optional<T> parsed(const LineFields& fields, int n, const char* name,
                            std::optional<T> (*parse)(std::string_view))
    {
        // T follows from the parser handed in, so one body serves numbers, amounts, periods and
        // dates. The parsers stay free functions that know nothing of field names or messages.
        std::optional<T> value = parse(fields.at(n));
        if (!value) badField(fields, n, name);
        return value;
    }

    std::optional<long long> number(const LineFields& fields, int n, const char* name)
    {
        return parsed(fields, n, name, ParseNumber);
    }
    // A number within lo..hi: a larger one is refused, never cut to the
    // field's width.
    std::optional<long long> ranged(const LineFields& fields, int n, const char* name, long long lo, long long hi)
    {
        std::optional<long long> value = number(fields, n, name);
        // A text that is no number has already been named by number(); here only the range is left
        // to check, and both cases return an empty value.
        if (value && (*value < lo || *value > hi)) {
            badField(fields, n, name);
            return std::nullopt;
        }
        return value;
    }

    // A day count of the item's terms whose due day, counted from the
    // voucher date, lies within the calendar.
    std::optional<long long> days(const LineFields& fields, int n, const char* name)
    {
        std::optional<long long> value = ranged(fields, n, name, kLongMin, kLongMax);
        // Zero means no day count and needs no due date, so it is accepted without a calculation.
        if (!value || *value == 0) return value;
        // The count is tried as the first of the three terms with the others at zero, so that the
        // result depends on it alone. A due date with year 0 is taken as lying outside the
        // calendar.
        const std::array<LONG, 3> counts{static_cast<LONG>(*value), 0, 0};
        tagKDATE due{};
        OpoCalcFaelligDatum(&datum_, &counts, &due);
        if (due.year == 0) {
            badField(fields, n, name);
            return std::nullopt;
        }
        return value;
    }

    std::optional<Currency> money(const LineFields& fields, int n, const char* name)
    {
        return parsed(fields, n, name, ParseMoney);
    }
    std::optional<PERIODE> period(const LineFields& fields, int n, const char* name)
    {
        return parsed(fields, n, name, ParsePeriod);
    }
    std::optional<tagKDATE> date(const LineFields& fields, int n, const char* name)
    {
        return parsed(fields, n, name, ParseDate);
    }

    char character(const LineFields& fields, int n, const char* name)
    {
        // Exactly one byte is required, so an umlaut, two bytes after conversion, is refused. The
        // '-' for an empty field is only a return value; reason_ already stops the line.
        if (fields.at(n).size() != 1) badField(fields, n, name);
        return fields.at(n).empty() ? '-' : fields.at(n)[0];
    }

    std::optional<int> yesNo(const LineFields& fields, int n, const char* name)
    {
        // Exactly the letters YesNoText writes; a small "j" or a "1" is refused.
        if (fields.at(n) == "J") return 1;
        if (fields.at(n) == "N") return 0;
        badField(fields, n, name);
        return std::nullopt;
    }

    std::string lineError() const
    {
        char* message = StringLoadf(nullptr, Instance(), ids::KtFibu::sBuchDateiZeile, FALSE, lineNumber_);
        std::string text = message ? message : "";
        StringFree(&message);
        return text;
    }

    bool fail(std::string reason)
    {
        reason_ = std::move(reason);
        return false;
    }

    bool engineFailed()
    {
        // The engine's own error text becomes the reason. Its line breaks are turned into blanks
        // so that it fits into one message line.
        std::string text;
        BuchungGetError(handle_, &text);
        for (char& c : text)
            if (c == '\n') c = ' ';
        return fail(text);
    }

    HWND window_;
    BUCHHANDLE handle_;
    qvx::RecordPtr persons_;
    std::string version_;
    std::string konto_;  // account of the open posting
    tagKDATE datum_{};   // voucher date of the open posting
    bool open_ = false;
    int count_ = 0;
    // Counted before the line is read, so after a failure it names the failing line, starting at
    // 1.
    int lineNumber_ = 0;
    std::string reason_;
};

// ---- the journal of imported files

// A row of the journal of imported files, found by the file's content.
struct ImportedFile {
    tagKDATE datum{};
    LONG anzahl = 0;
};

std::optional<ImportedFile> FindImportedFile(HWND window, const std::string& pruefsumme)
{
    qvx::RecordPtr journal(dbCreateOpenRecord(window, Instance(), "$bBuchImport", ktutils::kOpenRead));
    if (!journal) return std::nullopt;
    SetFieldValue(journal.get(), f::BImpPruefsumme, pruefsumme.c_str());
    if (!dbFind(journal.get(), f::BImpPruefsumme)) return std::nullopt;
    return ImportedFile{detail::ValueOf<tagKDATE>(journal.get(), f::BImpDatum), qvx::LongField(journal.get(), f::BImpAnzahl)};
}

// Whether the file is to be posted: a content posted before is posted again
// only when the user says so (the default answer is no).
bool ImportWanted(HWND window, const char* path, const std::string& pruefsumme)
{
    const std::optional<ImportedFile> before = FindImportedFile(window, pruefsumme);
    if (!before) return true;
    // The second button, No, is the default, so pressing Enter does not post the same content
    // twice. The message names the date and the count of the earlier import.
    return DLLMsgBox(Instance(), ktutils::kYesNoBox | MB_DEFBUTTON2, window, f::sBuchDateiSchonImportiert, path,
                     DateText(before->datum).c_str(), static_cast<int>(before->anzahl)) == IDYES;
}

// Records the import in the open transaction, so that it is committed with
// the postings or not at all.
bool RecordImport(HWND window, const char* path, const std::string& pruefsumme, int anzahl)
{
    qvx::RecordPtr journal(dbCreateOpenRecord(window, Instance(), "$bBuchImport", ktutils::kOpenReadWrite));
    if (!journal) return false;
    tagKDATE today{};
    GetCurDate(&today);
    const LONG count = anzahl;
    SetFieldValue(journal.get(), f::BImpPruefsumme, pruefsumme.c_str());
    // Only decides between update and store, so a content imported again keeps a single row that
    // shows the latest date, count and path. The checksum is set again afterwards so that the
    // record surely carries its key, whatever the look-up left in it.
    const bool known = dbKeyFind(journal.get(), f::BImpPruefsumme) != 0;
    SetFieldValue(journal.get(), f::BImpPruefsumme, pruefsumme.c_str());
    SetFieldValue(journal.get(), f::BImpDatum, &today);
    SetFieldValue(journal.get(), f::BImpAnzahl, &count);
    SetFieldValue(journal.get(), f::BImpDatei, path);
    return (known ? dbUpdate(journal.get(), f::BImpPruefsumme) : dbStore(journal.get(), f::BImpPruefsumme)) != 0;
}

}  // namespace
}  // namespace ktfibu

int FibuExportBuchungenEx(HWND window, PERIODE von, PERIODE bis, int opArtMaske, const char* path, DWORD buchFlag,
                          int belegWaehrung)
{
    using namespace ktfibu;
    if (!path || !*path) return 0;
    MouseWait();
    BookingWriter writer(window, buchFlag, opArtMaske, belegWaehrung != 0);
    const bool ok = writer.write(von, bis);
    MouseNormal();
    // What was read so far is kept, also after a read failure.
    if (!qvx::WriteFileAtomically(path, qvx::utf8ToCp1252(writer.text()))) {
        // A file that cannot be written is reported before a read failure, as there is then no
        // file to speak of.
        DLLMsgBox(Instance(), kMsgNotice, window, ids::KtFibu::sBuchDateiOeffnen, path);
        return 0;
    }
    if (!ok) {
        // The partial file stays on disk, but the return value 0 and the table name tell the user
        // that it is not complete.
        DLLMsgBox(Instance(), kMsgNotice, window, ids::KtFibu::sBuchDateiExportFehler, writer.failedTable().c_str());
        return 0;
    }
    DLLMsgBox(Instance(), kMsgNotice, window, ids::KtFibu::sBuchDateiExportiert, writer.count());
    return 1;
}

int FibuExportBuchungen(HWND window, PERIODE von, PERIODE bis, int opArtMaske, const char* path)
{
    return FibuExportBuchungenEx(window, von, bis, opArtMaske, path, 0, 0);
}

bool CheckBookingFile(const std::string& bytes, std::string& reason, int& lineNumber)
{
    // Without window and handle the reader needs no company and changes nothing. After success
    // lineNumber is the number of lines in the file, after a failure the line that was refused.
    ktfibu::BookingReader reader(nullptr, nullptr);
    const bool ok = reader.read(bytes, nullptr);
    reason = reader.reason();
    lineNumber = reader.lineNumber();
    return ok;
}

int FibuImportBuchungen(HWND window, const char* path)
{
    using namespace ktfibu;
    const std::optional<std::string> bytes = path ? qvx::ReadWholeFile(path) : std::nullopt;
    if (!bytes) {
        DLLMsgBox(Instance(), kMsgNotice, window, ids::KtFibu::sBuchDateiOeffnen, path ? path : "");
        return 0;
    }
    // Taken over the raw bytes, so a renamed copy is recognized as the same content, while a
    // single changed byte makes it a new one.
    const std::string pruefsumme = qvx::Sha256Hex(*bytes);
    // Asked before the engine is opened, so that no transaction waits for the user's answer.
    if (!ImportWanted(window, path, pruefsumme)) return 0;
    BUCHHANDLE handle = nullptr;
    if (!BuchungOpen(window, kImportOptions, &handle)) {
        DLLMsgBox(Instance(), kMsgNotice, window, ids::KtFibu::sBuchDateiAutomat);
        return 0;
    }
    MouseWait();
    HDLGCOMP progress = DlgCompOpen(window, 0, Text(ids::KtFibu::sBuchDateiImportTitel).c_str(), 0,
                                    static_cast<long>(bytes->size()));
    BookingReader reader(window, handle);
    // RecordImport runs only after every line was posted and before BuchungClose, so the journal
    // row shares the fate of the postings. If it fails, the postings are given up as well.
    const bool read = reader.read(*bytes, progress) && RecordImport(window, path, pruefsumme, reader.count());
    if (progress) DlgCompClose(progress);
    // The whole file is one transaction: a stop anywhere leaves the books
    // as they were.
    const bool committed = BuchungClose(handle, read ? 1 : 0) != 0;
    MouseNormal();
    // Both must hold: a file read without fault is still not imported if the commit fails.
    if (!read || !committed) {
        DLLMsgBox(Instance(), kMsgNotice, window, ids::KtFibu::sBuchDateiImportFehler, reader.reason().c_str(),
                  reader.lineNumber());
        return 0;
    }
    // Offered only after the commit, so the file is never deleted while its postings could still
    // be lost.
    if (DLLMsgBox(Instance(), ktutils::kYesNoBox, window, ids::KtFibu::sBuchDateiImportiert, reader.count()) == IDYES)
        DosDelete(path);
    return 1;
}
