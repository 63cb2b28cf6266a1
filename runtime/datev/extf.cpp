/*
 * Turns a batch of postings, person accounts or account labels into a semicolon-separated DATEV
 * EXTF file and reads such a file back. Both directions share the column tables, so a title's
 * position there fixes what is written and where the reader looks. Writing builds UTF-8 text from
 * a header line, a title line and one line per record, and converts it to Windows-1252 last.
 * Reading decodes the bytes, splits them into records, takes the category from the header and
 * checks the other records against that category's columns. The first error ends the reading with
 * a message naming line and field.
 */
#include "datev/extf.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <utility>

#include "utils/codepage.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/strings.h"

namespace qvx::datev {
namespace {

// The writer emits exactly this many header fields; the reader refuses fewer but lets more pass.
constexpr int kHeaderFields = 31;
// Goes into the second header field, and header() accepts no other value there.
constexpr int kVersion = 700;

// The column titles of a Buchungsstapel in the format's order.
std::vector<std::string> PostingColumns()
{
    // The order is the file's column order, and PostingColumn counts positions in it from 1. A
    // title put in or taken out shifts all later columns and the total of 125 that ColumnCount
    // reports, so the enum has to move with it.
    std::vector<std::string> c = {"Umsatz (ohne Soll/Haben-Kz)",
                                  "Soll/Haben-Kennzeichen",
                                  "WKZ Umsatz",
                                  "Kurs",
                                  "Basis-Umsatz",
                                  "WKZ Basis-Umsatz",
                                  "Konto",
                                  "Gegenkonto (ohne BU-Schlüssel)",
                                  "BU-Schlüssel",
                                  "Belegdatum",
                                  "Belegfeld 1",
                                  "Belegfeld 2",
                                  "Skonto",
                                  "Buchungstext",
                                  "Postensperre",
                                  "Diverse Adressnummer",
                                  "Geschäftspartnerbank",
                                  "Sachverhalt",
                                  "Zinssperre",
                                  "Beleglink"};
    // Eight pairs make columns 21 to 36.
    for (int i = 1; i <= 8; ++i) {
        c.push_back("Beleginfo - Art " + std::to_string(i));
        c.push_back("Beleginfo - Inhalt " + std::to_string(i));
    }
    // Columns 37 to 47. The fourth and fifth are the ones kEuUstId (36 + 4 = 40) and kEuSteuersatz
    // (41) point at.
    for (const char* t :
         {"KOST1 - Kostenstelle", "KOST2 - Kostenstelle", "Kost-Menge", "EU-Land u. UStID (Bestimmung)",
          "EU-Steuersatz (Bestimmung)", "Abw. Versteuerungsart", "Sachverhalt L+L", "Funktionsergänzung L+L",
          "BU 49 Hauptfunktionstyp", "BU 49 Hauptfunktionsnummer", "BU 49 Funktionsergänzung"})
        c.push_back(t);
    for (int i = 1; i <= 20; ++i) {
        c.push_back("Zusatzinformation - Art " + std::to_string(i));
        c.push_back("Zusatzinformation- Inhalt " + std::to_string(i));
    }
    // After the twenty pairs in columns 48 to 87, these bring the layout to 125. AppendPosting has
    // no values for them but still writes their semicolons.
    for (const char* t : {"Stück",
                          "Gewicht",
                          "Zahlweise",
                          "Forderungsart",
                          "Veranlagungsjahr",
                          "Zugeordnete Fälligkeit",
                          "Skontotyp",
                          "Auftragsnummer",
                          "Buchungstyp",
                          "USt-Schlüssel (Anzahlungen)",
                          "EU-Mitgliedstaat (Anzahlungen)",
                          "Sachverhalt L+L (Anzahlungen)",
                          "EU-Steuersatz (Anzahlungen)",
                          "Erlöskonto (Anzahlungen)",
                          "Herkunft-Kz",
                          "Leerfeld",
                          "KOST-Datum",
                          "SEPA-Mandatsreferenz",
                          "Skontosperre",
                          "Gesellschaftername",
                          "Beteiligtennummer",
                          "Identifikationsnummer",
                          "Zeichnernummer",
                          "Postensperre bis",
                          "Bezeichnung SoBil-Sachverhalt",
                          "Kennzeichen SoBil-Buchung",
                          "Festschreibung",
                          "Leistungsdatum",
                          "Datum Zuord. Steuerperiode",
                          "Fälligkeit",
                          "Generalumkehr (GU)",
                          "Steuersatz",
                          "Land",
                          "Abrechnungsreferenz",
                          "BVV-Position",
                          "EU-Land u. UStID (Ursprung)",
                          "EU-Steuersatz (Ursprung)",
                          "Abw. Skontokonto"})
        c.push_back(t);
    return c;
}

// The columns of a bank connection n of the person-account layout.
void AppendBankColumns(std::vector<std::string>& c, int n)
{
    const std::string i = std::to_string(n);
    // Each call adds eleven columns. The filler is wrapped in std::string because a braced list in
    // a range-for needs one element type, and the other entries are already strings.
    for (const std::string& t :
         {"Bankleitzahl " + i, "Bankbezeichnung " + i, "Bank-Kontonummer " + i, "Länderkennzeichen " + i,
          "IBAN-Nr. " + i, std::string("Leerfeld"), "SWIFT-Code " + i, "Abw. Kontoinhaber " + i,
          "Kennz. Hauptbankverb. " + i, "Bankverb " + i + " Gültig von", "Bankverb " + i + " Gültig bis"})
        c.push_back(t);
}

// The columns of the person-account layout of format version 5: number,
// names, addresses, ten bank connections, terms, dunning and the rest. The
// ledger fills number, name, addressee type and short name.
std::vector<std::string> PersonColumns()
{
    // The number, the alternative name forms, the addressee type and the short name lie in the
    // first eight columns. AccountFields, AccountName, TextBounds and MinColumns use these
    // positions as plain numbers, so a change of order here has to be carried into them.
    std::vector<std::string> c = {"Konto",
                                  "Name (Adressatentyp Unternehmen)",
                                  "Unternehmensgegenstand",
                                  "Name (Adressatentyp natürl. Person)",
                                  "Vorname (Adressatentyp natürl. Person)",
                                  "Name (Adressatentyp keine Angabe)",
                                  "Adressatentyp",
                                  "Kurzbezeichnung",
                                  "EU-Land",
                                  "EU-UStID",
                                  "Anrede",
                                  "Titel/Akad. Grad",
                                  "Adelstitel",
                                  "Namensvorsatz",
                                  "Adressart",
                                  "Straße",
                                  "Postfach",
                                  "Postleitzahl",
                                  "Ort",
                                  "Land",
                                  "Versandzusatz",
                                  "Adresszusatz",
                                  "Abweichende Anrede",
                                  "Abw. Zustellbezeichnung 1",
                                  "Abw. Zustellbezeichnung 2",
                                  "Kennz. Korrespondenzadresse",
                                  "Adresse Gültig von",
                                  "Adresse Gültig bis",
                                  "Telefon",
                                  "Bemerkung (Telefon)",
                                  "Telefon GL",
                                  "Bemerkung (Telefon GL)",
                                  "E-Mail",
                                  "Bemerkung (E-Mail)",
                                  "Internet",
                                  "Bemerkung (Internet)",
                                  "Fax",
                                  "Bemerkung (Fax)",
                                  "Sonstige",
                                  "Bemerkung (Sonstige)"};
    // Connections 1 to 5 fill columns 41 to 95. The other five follow only after the invoice
    // address, in columns 165 to 219, so the two loops cannot be joined.
    for (int n = 1; n <= 5; ++n) AppendBankColumns(c, n);
    for (const char* t : {"Leerfeld",
                          "Briefanrede",
                          "Grußformel",
                          "Kunden-/Lief.-Nr.",
                          "Steuernummer",
                          "Sprache",
                          "Ansprechpartner",
                          "Vertreter",
                          "Sachbearbeiter",
                          "Diverse-Konto",
                          "Ausgabeziel",
                          "Währungssteuerung",
                          "Kreditlimit (Debitor)",
                          "Zahlungsbedingung",
                          "Fälligkeit in Tagen (Debitor)",
                          "Skonto in Prozent (Debitor)",
                          "Kreditoren-Ziel 1 Tg.",
                          "Kreditoren-Skonto 1 %",
                          "Kreditoren-Ziel 2 Tg.",
                          "Kreditoren-Skonto 2 %",
                          "Kreditoren-Ziel 3 Brutto Tg.",
                          "Kreditoren-Ziel 4 Tg.",
                          "Kreditoren-Skonto 4 %",
                          "Kreditoren-Ziel 5 Tg.",
                          "Kreditoren-Skonto 5 %",
                          "Mahnung",
                          "Kontoauszug",
                          "Mahntext 1",
                          "Mahntext 2",
                          "Mahntext 3",
                          "Kontoauszugstext",
                          "Mahnlimit Betrag",
                          "Mahnlimit %",
                          "Zinsberechnung",
                          "Mahnzinssatz 1",
                          "Mahnzinssatz 2",
                          "Mahnzinssatz 3",
                          "Lastschrift",
                          "Leerfeld",
                          "Mandantenbank",
                          "Zahlungsträger"})
        c.push_back(t);
    for (int n = 1; n <= 15; ++n) c.push_back("Indiv. Feld " + std::to_string(n));
    // The suffix sets these titles apart from the same ones in the first block, such as "Straße"
    // in column 16.
    for (const char* t : {"Abweichende Anrede", "Adressart", "Straße", "Postfach", "Postleitzahl", "Ort", "Land",
                          "Versandzusatz", "Adresszusatz", "Abw. Zustellbezeichnung 1", "Abw. Zustellbezeichnung 2",
                          "Adresse Gültig von", "Adresse Gültig bis"})
        c.push_back(std::string(t) + " (Rechnungsadresse)");
    for (int n = 6; n <= 10; ++n) AppendBankColumns(c, n);
    c.push_back("Nummer Fremdsystem");
    c.push_back("Insolvent");
    for (int n = 1; n <= 10; ++n) c.push_back("SEPA-Mandatsreferenz " + std::to_string(n));
    // The last 23 titles, for 254 columns in all.
    for (const char* t : {"Verknüpftes OPOS-Konto",
                          "Mahnsperre bis",
                          "Lastschriftsperre bis",
                          "Zahlungssperre bis",
                          "Gebührenberechnung",
                          "Mahngebühr 1",
                          "Mahngebühr 2",
                          "Mahngebühr 3",
                          "Pauschalenberechnung",
                          "Verzugspauschale 1",
                          "Verzugspauschale 2",
                          "Verzugspauschale 3",
                          "Alternativer Suchname",
                          "Status",
                          "Anschrift manuell geändert (Korrespondenzadresse)",
                          "Anschrift individuell (Korrespondenzadresse)",
                          "Anschrift manuell geändert (Rechnungsadresse)",
                          "Anschrift individuell (Rechnungsadresse)",
                          "Fristberechnung bei Debitor",
                          "Mahnfrist 1",
                          "Mahnfrist 2",
                          "Mahnfrist 3",
                          "Letzte Frist"})
        c.push_back(t);
    return c;
}

// The labels' columns; format version 2 writes the first three, the four-
// column form of other programs adds the long label.
std::vector<std::string> LabelColumns()
{
    // The fourth title serves reading only: ColumnCount gives 3 for labels, so AppendHeaderLines
    // stops before it.
    return {"Konto", "Kontenbeschriftung", "Sprach-ID", "Kontenbeschriftung lang"};
}

// The three tables are built together on the first call, whichever category is asked for, and live
// until the program ends. The returned reference therefore stays valid and may be held.
const std::vector<std::string>& Columns(Category category)
{
    static const std::vector<std::string> postings = PostingColumns();
    static const std::vector<std::string> persons = PersonColumns();
    static const std::vector<std::string> labels = LabelColumns();
    switch (category) {
    case Category::Postings: return postings;
    case Category::Persons: return persons;
    // Labels breaks out to the last return, which also catches a value outside the enum. The other
    // switches over Category are built the same way.
    case Category::Labels: break;
    }
    return labels;
}

// The version belongs to the column layout, so a change to one of the tables concerns its number
// here too. It is written to header field 5; the reader goes by the count of titles instead.
int FormatVersion(Category category)
{
    switch (category) {
    case Category::Postings: return 13;
    case Category::Persons: return 5;
    case Category::Labels: break;
    }
    return 2;
}

// Posting columns (from 1) this suite fills.
enum PostingColumn {
    // Subtract 1 to index a record's fields or the title table.
    kUmsatz = 1,
    kSollHaben = 2,
    kWkz = 3,
    kKonto = 7,
    kGegenkonto = 8,
    kBuSchluessel = 9,
    kBelegdatum = 10,
    kBelegfeld1 = 11,
    kBelegfeld2 = 12,
    kSkonto = 13,
    kBuchungstext = 14,
    kEuUstId = 40,
    kEuSteuersatz = 41,
};

// Writes a"b as "a""b" and empty text as two quotes. Semicolons and line breaks pass unchanged,
// since the quotes keep them from ending the field; SplitLines takes the quoting off again.
void AppendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    // A quote inside is doubled: the text up to and with it, then it again.
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos; text.remove_prefix(quote + 1)) {
        out.append(text.data(), quote + 1);
        out += '"';
    }
    out.append(text);
    out += '"';
}

// "1234,56" for 123456 cents.
void AppendCents(std::string& out, std::int64_t cents)
{
    const bool negative = cents < 0;
    // Negating in unsigned arithmetic keeps the smallest int64_t defined, whose positive value
    // does not fit the signed type.
    const std::uint64_t v = negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    // The whole part has at most 17 digits, and a comma and two decimals follow, so the buffer
    // cannot run over.
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, v / 100).ptr;
    *end++ = ',';
    *end++ = static_cast<char>('0' + v % 100 / 10);
    *end++ = static_cast<char>('0' + v % 10);
    // The sign is handled apart from the digits because v / 100 is 0 for amounts below one unit:
    // -5 puts "0,05" in the buffer and "-0,05" in the output.
    if (negative) out += '-';
    out.append(text, end);
}

// Two digits of a day or month.
void AppendTwoDigits(std::string& out, int v)
{
    // 5 becomes "05". The % 10 on the tens keeps the result at two characters even for a value
    // above 99.
    out += static_cast<char>('0' + v / 10 % 10);
    out += static_cast<char>('0' + v % 10);
}

std::string Quoted(std::string_view text)
{
    std::string out;
    AppendQuoted(out, text);
    return out;
}

// An empty date gives an empty field. Otherwise the parts are padded to a fixed width, 5 March
// 2024 giving "20240305", so that comparing two such texts compares the dates; header() relies on
// that.
std::string DateText(const Ymd& d)
{
    if (d.empty()) return "";
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month, d.day);
    return text;
}

// The fields go out as they are, so the caller has to quote texts, or a semicolon inside one would
// start a new column. The separator comes before each field but the first, so n fields give n - 1
// semicolons even when the last ones are empty.
void AppendLine(std::string& out, const std::vector<std::string>& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += ';';
        out += fields[i];
    }
    out += "\r\n";
}

std::vector<std::string> HeaderFields(const Header& h)
{
    const bool postings = h.category == Category::Postings;
    // f[n] is header field n + 1, and what is not set below stays an empty, unquoted field. With
    // the size fixed first, the line has its full count of separators even for categories that
    // leave the posting fields blank.
    std::vector<std::string> f(kHeaderFields);
    f[0] = Quoted("EXTF");
    f[1] = std::to_string(kVersion);
    // The enumerator's own value is written, so the enum's numbers are part of the file format;
    // header() looks for 21, 16 and 20 in this field.
    f[2] = std::to_string(static_cast<int>(h.category));
    f[3] = Quoted(CategoryName(h.category));
    f[4] = std::to_string(FormatVersion(h.category));
    // Punctuation is dropped, so "2024-03-05" becomes "20240305". header() keeps this field as
    // plain text, and a value read from a file passes through the same filter when it is written
    // again.
    for (char c : h.createdAt)  // a time stamp of digits, unquoted
        if (c >= '0' && c <= '9') f[5] += c;
    f[7] = Quoted("RE");
    f[8] = Quoted(h.exportedBy);
    f[9] = Quoted("");
    // Numbers and dates go in bare, texts quoted. header() reads both alike, since SplitLines has
    // taken the quotes off by then.
    f[10] = std::to_string(h.adviser);
    f[11] = std::to_string(h.client);
    f[12] = DateText(h.fiscalYearStart);
    f[13] = std::to_string(h.accountLength);
    // The reader demands a date range for postings only, so the other categories leave both fields
    // empty.
    if (postings) {
        f[14] = DateText(h.from);
        f[15] = DateText(h.to);
    }
    f[16] = Quoted(h.label);
    f[17] = Quoted(h.initials);
    if (postings) {
        f[18] = "1";  // Finanzbuchführung
        f[19] = "0";
        f[20] = "0";  // not locked: the adviser checks before locking
        f[21] = Quoted(h.currency);
    }
    return f;
}

}  // namespace

// Columns are reached by writing separators, so values have to be appended in rising column order;
// a step back would write nothing and run the value into the current field. The text stays UTF-8
// here, as WriteBatch converts the whole file at the end.
void AppendPosting(std::string& out, const Posting& p)
{
    std::size_t column = 1;  // the column written next
    // Writes one semicolon for each column passed. From column 3 to column 7 that is four, which
    // leaves 4 to 6 empty; the first call, to column 1, writes none.
    const auto to = [&](std::size_t c) {
        if (c > column) out.append(c - column, ';');
        column = c;
    };
    to(kUmsatz);
    AppendCents(out, p.cents);
    to(kSollHaben);
    // side is a single character with no terminator, hence the view with its length given.
    AppendQuoted(out, std::string_view(&p.side, 1));
    to(kWkz);
    AppendQuoted(out, p.currency);
    to(kKonto);
    out += p.account;
    to(kGegenkonto);
    out += p.contra;
    to(kBuSchluessel);
    AppendQuoted(out, p.buKey);
    to(kBelegdatum);
    // Day before month and no year: 5 March is written as 0503. The reader takes the year from the
    // header's date range.
    AppendTwoDigits(out, p.day);
    AppendTwoDigits(out, p.month);
    to(kBelegfeld1);
    AppendQuoted(out, p.document1);
    to(kBelegfeld2);
    AppendQuoted(out, p.document2);
    to(kSkonto);
    // A discount of zero leaves the column empty instead of writing "0,00"; the reader accepts an
    // empty one.
    if (p.discountCents) AppendCents(out, p.discountCents);
    to(kBuchungstext);
    AppendQuoted(out, p.text);
    to(kEuUstId);
    AppendQuoted(out, p.euVatId);
    to(kEuSteuersatz);
    // The posting holds the rate as text, so one read from a file goes out in the same spelling.
    out += p.euRate;
    // Goes on from column 41 to 125 with 84 semicolons. The record then has as many fields as the
    // title line, which the reader insists on.
    to(ColumnCount(Category::Postings));
    out += "\r\n";
}

namespace {

// The name cut to what the column holds.
std::string QuotedName(const std::string& name, std::size_t length) { return Quoted(qvx::utf8Left(name, length)); }

std::vector<std::string> AccountFields(Category category, const Account& a)
{
    // Three fields, to match the three titles ColumnCount allows for labels. Postings do not come
    // through here, as WriteBatch hands them to AppendPosting.
    if (category == Category::Labels) return {a.number, QuotedName(a.name, NameLength(category)), Quoted("de-DE")};
    // Sized to the full layout, so the 250 columns without a value still get their separators.
    std::vector<std::string> f(ColumnCount(category));
    f[0] = a.number;
    // The cut comes before the quoting, so doubled quotes do not count towards the length and a
    // pair cannot be torn apart.
    f[1] = QuotedName(a.name, NameLength(category));
    f[6] = "2";  // Adressatentyp Unternehmen
    f[7] = QuotedName(a.name, kShortNameLength);
    return f;
}

// ---- reading

// Splits the UTF-8 text into records of fields; a quoted field may hold
// semicolons, doubled quotes and line breaks.
struct Line {
    // The line of the file the record starts on, counted from 1. A record with line breaks inside
    // quotes makes the next number jump by more than one.
    int number = 0;
    std::vector<std::string> fields;
};

// Walks the text once, character by character. A field counts as quoted only when it begins with a
// quote; one further in is kept, so ab"c is a plain field of four characters. A finished record
// has at least one field, which lets header() and account() read the first without a check. After
// an error, lines holds the records completed before it.
bool SplitLines(std::string_view text, std::vector<Line>& lines, std::string& error)
{
    Line line{1, {}};
    std::string field;
    // quoted is true between the quotes, wasQuoted from the opening quote to the end of the field.
    // The second lets text after a closing quote be refused and tells a field of two quotes from
    // nothing at all.
    bool quoted = false, wasQuoted = false;
    int number = 1;
    auto endField = [&] {
        line.fields.push_back(field);
        field.clear();
        wasQuoted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // A doubled quote stands for one, and both characters are used up. This has to be
            // tested before the closing quote, or "a""b" would end after the a.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                // Only the line feed counts, so a CR LF inside quotes is one line.
                if (c == '\n') ++number;
                field += c;
            }
        } else if (c == '"' && field.empty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == ';') {
            endField();
        } else if (c == '\r' || c == '\n') {
            // CR LF, a lone CR and a lone LF each end a record. The pair is taken together, or it
            // would add an empty record and throw the line numbers off.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endField();
            lines.push_back(std::move(line));
            line = Line{++number, {}};
        } else if (wasQuoted) {
            // The field under way is not in the list yet, hence the + 1. The line named is the one
            // the record starts on.
            error = "Zeile " + std::to_string(line.number) + ", Feld " + std::to_string(line.fields.size() + 1) +
                    ": Zeichen nach dem Anführungszeichen";
            return false;
        } else {
            field += c;
        }
    }
    if (quoted) {
        error = "Zeile " + std::to_string(line.number) + ", Feld " + std::to_string(line.fields.size() + 1) +
                ": Anführungszeichen nicht geschlossen";
        return false;
    }
    // Takes up a last record that has no line break at its end. After a final line break all three
    // conditions are false and no empty record is added; wasQuoted catches a record of just two
    // quotes.
    if (!field.empty() || wasQuoted || !line.fields.empty()) {
        endField();
        lines.push_back(std::move(line));
    }
    return true;
}

// Empty text is refused too, so that together with a length limit this keeps std::stoi and
// std::stol from throwing.
bool AllDigits(std::string_view t)
{
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

bool ParseDate(std::string_view t, Ymd& d)
{
    if (t.size() != 8 || !AllDigits(t)) return false;
    // Eight digits fit an int. 20240229 splits into 2024, then 202402 % 100 = 2, then 29.
    const int v = std::stoi(std::string(t));
    d = {v / 10000, v / 100 % 100, v % 100};
    // The month is tested first, so daysInMonth is asked only about months 1 to 12. d is already
    // filled when a date is refused here, so its value counts only on true.
    return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= daysInMonth(d.month, d.year);
}

// The columns a record must have for what this suite reads of it.
std::size_t MinColumns(Category category)
{
    // With the table's size as the upper end, this sets how many titles a file may have: exactly
    // 125 for postings, 8 to 254 for persons, 3 or 4 for labels.
    switch (category) {
    case Category::Postings: return Columns(category).size();
    // Up to the short name, the last column AccountName falls back on.
    case Category::Persons: return 8;
    case Category::Labels: break;
    }
    return 3;
}

// The texts of a record this suite keeps, each with the most characters the
// format lets it hold: a longer one refuses the file instead of reaching the
// books cut or whole.
struct TextBound {
    // column counts from 1 as in the file, and a text of exactly characters length still passes.
    std::size_t column, characters;
};
const std::vector<TextBound>& TextBounds(Category category)
{
    // Account numbers, keys and amounts are not listed because number() and amount() limit them.
    static const std::vector<TextBound> postings = {
        {kWkz, 3}, {kBelegfeld1, 36}, {kBelegfeld2, 12}, {kBuchungstext, 60}, {kEuUstId, 15}};
    static const std::vector<TextBound> persons = {{2, 50}, {4, 30}, {5, 30}, {6, 50}, {8, 15}};
    static const std::vector<TextBound> labels = {{2, 40}, {4, 300}};
    switch (category) {
    case Category::Postings: return postings;
    case Category::Persons: return persons;
    case Category::Labels: break;
    }
    return labels;
}

// The file's bytes as UTF-8: after a byte-order mark, or when they are valid
// UTF-8 with a character beyond ASCII (which Windows-1252 text of German
// letters never is), they are UTF-8 already; otherwise Windows-1252, the
// format's code page. false when bytes after a byte-order mark are no UTF-8.
bool Decode(std::string_view bytes, std::string& text)
{
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    const bool bom = bytes.substr(0, kBom.size()) == kBom;
    // Left in place, the mark would become part of the first field, and header() would not find
    // "EXTF" there.
    if (bom) bytes.remove_prefix(kBom.size());
    const bool utf8 = invalidUtf8At(bytes) == std::string_view::npos;
    if (bom && !utf8) return false;
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    // An ü in UTF-8 is the bytes C3 BC and is taken over as it is, while the Windows-1252 byte FC
    // is not valid UTF-8 and gets converted. Plain ASCII goes through the conversion too, which
    // leaves it the same.
    text = utf8 && (bom || !ascii) ? std::string(bytes) : cp1252ToUtf8(bytes);
    return true;
}

// Fills the batch while it reads, so after a failure the batch holds whatever came before the
// error, and only a true result means it is complete. The header has to be read first, since its
// category picks the columns, the text bounds and the kind of record for the lines after it.
class FileParser {
public:
    FileParser(Batch& batch, std::string& error) : batch_(batch), error_(error) {}

    bool read(std::string_view bytes)
    {
        std::vector<Line> lines;
        std::string text;
        if (!Decode(bytes, text)) return fail(1, 1, "", "ungültiges UTF-8 nach der Byte-Order-Mark");
        // No fail() here, because SplitLines has set the message itself.
        if (!SplitLines(text, lines, error_)) return false;
        if (lines.empty()) return fail(1, 1, "Kennzeichen", "die Datei ist leer");
        if (!header(lines[0])) return false;
        if (lines.size() < 2) return fail(2, 1, "", "die Zeile der Spaltenüberschriften fehlt");
        // Other programs write fewer or more of a layout's columns: the
        // titles tell how many, within what this suite reads and the
        // layout holds.
        const Category category = batch_.header.category;
        // The titles are only counted, not compared, so a file that spells them differently is
        // still read.
        const std::size_t columns = lines[1].fields.size();
        // The counts already differ, so fieldCount cannot succeed here and is called for its
        // message. Seven titles in a persons file give "Zeile 2, Feld 8 (Kurzbezeichnung): fehlt
        // (7 statt 8 Felder)".
        if (columns < MinColumns(category) && !fieldCount(lines[1], MinColumns(category))) return false;
        if (columns > Columns(category).size() && !fieldCount(lines[1], Columns(category).size())) return false;
        for (std::size_t i = 2; i < lines.size(); ++i) {
            const Line& l = lines[i];
            // SplitLines delivers an empty line as one empty field, which would otherwise fail the
            // field count.
            if (l.fields.size() == 1 && l.fields[0].empty()) continue;  // an empty line
            // The count has to come first, because posting() and account() index the fields by
            // column number without asking for the size.
            if (!fieldCount(l, columns) || !textBounds(l)) return false;
            if (!(batch_.header.category == Category::Postings ? posting(l) : account(l))) return false;
        }
        return true;
    }

private:
    // Returns false in all cases, so that a caller can report and leave in one statement. An empty
    // title drops the parentheses from the message.
    bool fail(int line, std::size_t field, const std::string& title, const std::string& what)
    {
        error_ = "Zeile " + std::to_string(line) + ", Feld " + std::to_string(field);
        if (!title.empty()) error_ += " (" + title + ")";
        error_ += ": " + what;
        return false;
    }

    bool fieldCount(const Line& l, std::size_t wanted)
    {
        if (l.fields.size() == wanted) return true;
        // The first missing column has the index l.fields.size(). It lies within the table because
        // the callers never ask for more columns than the table has.
        if (l.fields.size() < wanted)
            return fail(l.number, l.fields.size() + 1, Columns(batch_.header.category)[l.fields.size()],
                        "fehlt (" + std::to_string(l.fields.size()) + " statt " + std::to_string(wanted) + " Felder)");
        return fail(l.number, wanted + 1, "",
                    "zu viele Felder (" + std::to_string(l.fields.size()) + " statt " + std::to_string(wanted) + ")");
    }

    bool textBounds(const Line& l)
    {
        const Category category = batch_.header.category;
        // A bound past the end of the record is skipped, which is how label files with three
        // columns get by the bound for column 4.
        for (const TextBound& b : TextBounds(category))
            if (b.column <= l.fields.size() && utf8Length(l.fields[b.column - 1]) > b.characters)
                return fail(l.number, b.column, Columns(category)[b.column - 1], TooLong(b.characters));
        return true;
    }

    static std::string TooLong(std::size_t characters)
    {
        return "länger als " + std::to_string(characters) + " Zeichen";
    }

    bool header(const Line& l)
    {
        static const char* const kTitles[kHeaderFields] = {"Kennzeichen",
                                                           "Versionsnummer",
                                                           "Formatkategorie",
                                                           "Formatname",
                                                           "Formatversion",
                                                           "Erzeugt am",
                                                           "Importiert",
                                                           "Herkunft",
                                                           "Exportiert von",
                                                           "Importiert von",
                                                           "Beraternummer",
                                                           "Mandantennummer",
                                                           "WJ-Beginn",
                                                           "Sachkontenlänge",
                                                           "Datum vom",
                                                           "Datum bis",
                                                           "Bezeichnung",
                                                           "Diktatkürzel",
                                                           "Buchungstyp",
                                                           "Rechnungslegungszweck",
                                                           "Festschreibung",
                                                           "WKZ",
                                                           "reserviert",
                                                           "Derivatskennzeichen",
                                                           "reserviert",
                                                           "reserviert",
                                                           "Sachkontenrahmen",
                                                           "ID der Branchenlösung",
                                                           "reserviert",
                                                           "reserviert",
                                                           "Anwendungsinformation"};
        const auto& f = l.fields;
        auto bad = [&](int field, const std::string& what) { return fail(l.number, field, kTitles[field - 1], what); };
        // Asked before the field count, so that a file of another kind is reported as such and not
        // as an incomplete header.
        if (f[0] != "EXTF") return bad(1, "kein DATEV-Format (\"EXTF\" erwartet)");
        // From here on the record has at least 31 fields, which the fixed indexes below depend on.
        if (f.size() < kHeaderFields)
            return bad(static_cast<int>(f.size()) + 1, "fehlt (Kopfzeile unvollständig, " + std::to_string(f.size()) +
                                                           " statt " + std::to_string(kHeaderFields) + " Felder)");
        // Erzeugt am, Exportiert von, Bezeichnung, Diktatkürzel, WKZ.
        static constexpr std::pair<int, std::size_t> kBounds[] = {{6, 17}, {9, 25}, {17, 30}, {18, 2}, {22, 3}};
        for (const auto& [field, characters] : kBounds)
            if (utf8Length(f[field - 1]) > characters) return bad(field, TooLong(characters));
        // Compared as text, so "0700" is refused as well.
        if (f[1] != std::to_string(kVersion)) return bad(2, "Version \"" + f[1] + "\" wird nicht unterstützt");
        Header& h = batch_.header;
        if (f[2] == "21")
            h.category = Category::Postings;
        else if (f[2] == "16")
            h.category = Category::Persons;
        else if (f[2] == "20")
            h.category = Category::Labels;
        else
            return bad(3, "Formatkategorie \"" + f[2] + "\" wird nicht unterstützt");
        h.createdAt = f[5];
        h.exportedBy = f[8];
        // With digits only and at most seven of them, std::stol below cannot throw and the value
        // fits a long. The same goes for the five digits of the client.
        if (!AllDigits(f[10]) || f[10].size() > 7) return bad(11, "ungültige Nummer \"" + f[10] + "\"");
        if (!AllDigits(f[11]) || f[11].size() > 5) return bad(12, "ungültige Nummer \"" + f[11] + "\"");
        h.adviser = std::stol(f[10]);
        h.client = std::stol(f[11]);
        if (!ParseDate(f[12], h.fiscalYearStart)) return bad(13, "ungültiges Datum \"" + f[12] + "\"");
        // Exactly one digit passes, since AllDigits has already refused an empty text.
        if (!AllDigits(f[13]) || f[13].size() > 1) return bad(14, "ungültige Länge \"" + f[13] + "\"");
        h.accountLength = std::stoi(f[13]);
        if (h.category == Category::Postings) {
            if (!ParseDate(f[14], h.from)) return bad(15, "ungültiges Datum \"" + f[14] + "\"");
            if (!ParseDate(f[15], h.to)) return bad(16, "ungültiges Datum \"" + f[15] + "\"");
            // Equal dates pass, so a batch may cover a single day. Comparing the texts works
            // because DateText pads them to a fixed width with the year first.
            if (DateText(h.to) < DateText(h.from)) return bad(16, "liegt vor \"Datum vom\"");
        }
        h.label = f[16];
        h.initials = f[17];
        // Taken over for all categories, although HeaderFields writes it for postings only.
        h.currency = f[21];
        return true;
    }

    // column counts from 1. An empty optional amount succeeds and leaves cents as the caller set
    // it; a wrong form and too large a value get messages of their own.
    bool amount(const Line& l, int column, std::int64_t& cents, bool optional)
    {
        const std::string& t = l.fields[column - 1];
        if (optional && t.empty()) return true;
        const std::string& title = Columns(Category::Postings)[column - 1];
        const AmountDigits read = ParseCents(t, cents);
        if (read == AmountDigits::Malformed) return fail(l.number, column, title, "ungültiger Betrag \"" + t + "\"");
        if (read == AmountDigits::TooLarge)
            return fail(l.number, column, title,
                        "Betrag \"" + t + "\" zu groß (höchstens " + FormatCents(kMaxCents) + ")");
        return true;
    }

    // The digits are kept as text, so leading zeros survive: "0420" stays "0420". An empty
    // optional number is stored as empty text.
    bool number(const Line& l, int column, std::string& out, bool optional, std::size_t maxDigits)
    {
        const std::string& t = l.fields[column - 1];
        if (!(optional && t.empty()) && (!AllDigits(t) || t.size() > maxDigits))
            return fail(l.number, column, Columns(Category::Postings)[column - 1], "ungültige Nummer \"" + t + "\"");
        out = t;
        return true;
    }

    bool posting(const Line& l)
    {
        Posting p;
        const auto& f = l.fields;
        const auto& titles = Columns(Category::Postings);
        if (!amount(l, kUmsatz, p.cents, false)) return false;
        // The exact comparison also ensures that the field has a character for the [0] below.
        if (f[kSollHaben - 1] != "S" && f[kSollHaben - 1] != "H")
            return fail(l.number, kSollHaben, titles[kSollHaben - 1], "\"S\" oder \"H\" erwartet");
        p.side = f[kSollHaben - 1][0];
        p.currency = f[kWkz - 1];
        if (!number(l, kKonto, p.account, false, 9) || !number(l, kGegenkonto, p.contra, false, 9) ||
            !number(l, kBuSchluessel, p.buKey, true, 4))
            return false;
        if (!date(l, p)) return false;
        p.document1 = f[kBelegfeld1 - 1];
        p.document2 = f[kBelegfeld2 - 1];
        if (!amount(l, kSkonto, p.discountCents, true)) return false;
        p.text = f[kBuchungstext - 1];
        p.euVatId = f[kEuUstId - 1];
        std::int64_t rate = 0;
        // The rate is parsed only to check its form and size. The number is dropped and the
        // posting keeps the text.
        if (!amount(l, kEuSteuersatz, rate, true)) return false;
        p.euRate = f[kEuSteuersatz - 1];
        batch_.postings.push_back(std::move(p));
        return true;
    }

    // TTMM (or TMM) inside the batch's date range, which gives the year.
    bool date(const Line& l, Posting& p)
    {
        const std::string& t = l.fields[kBelegdatum - 1];
        auto bad = [&] {
            return fail(l.number, kBelegdatum, Columns(Category::Postings)[kBelegdatum - 1],
                        "ungültiges Datum \"" + t + "\"");
        };
        // Three digits are a day without its leading zero.
        if ((t.size() != 3 && t.size() != 4) || !AllDigits(t)) return bad();
        // 503 gives day 5 and month 3, 3112 gives day 31 and month 12.
        const int v = std::stoi(t);
        p.day = v / 100;
        p.month = v % 100;
        const Header& h = batch_.header;
        // Month and day are compared as one number. In a batch from 1 July 2023 to 30 June 2024,
        // 15 March (315) is below 701 and gets 2024, while 15 August (815) gets 2023.
        p.year = (p.month * 100 + p.day < h.from.month * 100 + h.from.day) ? h.to.year : h.from.year;
        // The year has to be set by now, because whether 29 February exists depends on it.
        if (p.month < 1 || p.month > 12 || p.day < 1 || p.day > daysInMonth(p.month, p.year)) return bad();
        return true;
    }

    bool account(const Line& l)
    {
        const auto& f = l.fields;
        if (!AllDigits(f[0]) || f[0].size() > 9)
            return fail(l.number, 1, Columns(batch_.header.category)[0], "ungültige Nummer \"" + f[0] + "\"");
        // The number stays text as in postings. An account whose name columns are all empty is
        // kept with an empty name.
        batch_.accounts.push_back({f[0], AccountName(batch_.header.category, f)});
        return true;
    }

    // The name of a label, else its long label; of a person the company's
    // name, else first name and name of a natural person, else the name
    // without addressee type, else the short name.
    static std::string AccountName(Category category, const std::vector<std::string>& f)
    {
        // A column past the end of the record reads as empty, so the fallbacks below also work for
        // files with fewer columns.
        const auto at = [&](std::size_t column) { return column <= f.size() ? f[column - 1] : std::string(); };
        if (category == Category::Labels) return !at(2).empty() ? at(2) : at(4);
        if (!at(2).empty()) return at(2);
        // A first name without a name in column 4 is not used; the next fallback decides then. The
        // joined name can reach 30 + 1 + 30 = 61 characters, which AccountFields cuts to 50 on
        // writing.
        if (!at(4).empty()) return at(5).empty() ? at(4) : at(5) + " " + at(4);
        return !at(6).empty() ? at(6) : at(8);
    }

    // Both references belong to the caller of ReadBatch, and the parser lives only for that one
    // call.
    Batch& batch_;
    std::string& error_;
};

}  // namespace

// The number of columns written: 125 for postings, 254 for persons, 3 for labels. The reader takes
// its upper limit from the table itself, so it can also accept the fourth label column.
std::size_t ColumnCount(Category category)
{
    // Labels are written in format version 2, without the long label.
    return category == Category::Labels ? 3 : Columns(category).size();
}

// Equal to the bounds for column 2 in TextBounds, so that a name cut by the writer is accepted by
// the reader. The two have to change together.
std::size_t NameLength(Category category) { return category == Category::Labels ? 40 : 50; }

// The name goes into header field 4; on reading, the number in field 3 alone decides the category.
const char* CategoryName(Category category)
{
    switch (category) {
    case Category::Postings: return "Buchungsstapel";
    case Category::Persons: return "Debitoren/Kreditoren";
    case Category::Labels: break;
    }
    return "Kontenbeschriftungen";
}

std::string FormatCents(std::int64_t cents)
{
    std::string text;
    AppendCents(text, cents);
    return text;
}

// Reverses FormatCents. cents is written only when the result is Ok, so on failure the caller's
// value stays.
AmountDigits ParseCents(std::string_view text, std::int64_t& cents)
{
    const auto comma = text.find(',');
    // Without a comma the decimals are empty, and substr(0, npos) below takes the whole text as
    // the integer part.
    const std::string_view decimals = comma == std::string_view::npos ? "" : text.substr(comma + 1);
    // A comma has to be followed by something: "12," is malformed, while "12" goes on to the
    // digits.
    if (comma != std::string_view::npos && decimals.empty()) return AmountDigits::Malformed;
    tagCY amount;
    const AmountDigits read = ReadAmountDigits(text.substr(0, comma), decimals, 2, amount);
    // tagCY counts ten-thousandths, so 1234,56 is held as 12345600, and dividing by 100 gives
    // 123456 cents.
    if (read == AmountDigits::Ok) cents = amount.int64 / 100;
    return read;
}

void AppendHeaderLines(std::string& out, const Header& header)
{
    AppendLine(out, HeaderFields(header));
    std::vector<std::string> titles;
    const auto& columns = Columns(header.category);
    // ColumnCount and not columns.size() ends the loop, so the titles match the number of fields
    // in the records that follow.
    for (std::size_t i = 0; i < ColumnCount(header.category); ++i) titles.push_back(Quoted(columns[i]));
    AppendLine(out, titles);
}

bool WriteBatch(const Batch& batch, std::string& bytes, std::string& error)
{
    const Category category = batch.header.category;
    std::string text;
    AppendHeaderLines(text, batch.header);
    if (category == Category::Postings) {
        // An estimate that saves regrowing the string for large batches; a longer record still
        // fits, as the string grows past it.
        text.reserve(text.size() + batch.postings.size() * 320);
        for (const Posting& p : batch.postings) AppendPosting(text, p);
    } else {
        // Only the list that belongs to the category is written; postings in a batch of accounts
        // are passed over, and the other way round.
        for (const Account& a : batch.accounts) AppendLine(text, AccountFields(category, a));
    }
    bool ok = true;
    // The conversion runs over the finished text, header and titles included. bytes is overwritten
    // even when it fails, so its content counts only on true; error is touched only on failure.
    bytes = utf8ToCp1252(text, &ok);
    if (!ok) error = kNotCp1252;
    return ok;
}

bool ReadBatch(std::string_view bytes, Batch& batch, std::string& error)
{
    // FileParser appends to the lists, so without this reset the records of an earlier read would
    // stay in front of the new ones.
    batch = Batch{};
    return FileParser(batch, error).read(bytes);
}

}  // namespace qvx::datev
