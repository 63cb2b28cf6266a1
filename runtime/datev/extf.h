#pragma once
// The DATEV-Format as CSV, as tax advisers' programs import it today: a
// header line starting with "EXTF" (31 fields), a line of column titles and
// one line per record; semicolons between fields, text in double quotes
// (a quote doubled inside), Windows-1252, amounts with a decimal comma and no
// sign (the side is the Soll/Haben mark), dates of a posting as TTMM.
//
// Three format categories: "Buchungsstapel" (postings, format version 13,
// 125 columns), "Debitoren/Kreditoren" (person accounts, version 5, 254
// columns) and "Kontenbeschriftungen" (general-ledger account labels,
// version 2, 3 columns). Files of other programs are read as well: UTF-8
// with or without a byte-order mark, labels with the long label as fourth
// column, person files with fewer of the layout's columns. In memory every
// text is UTF-8.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "utils/file_amount.h"

namespace qvx::datev {

enum class Category : int { Persons = 16, Labels = 20, Postings = 21 };

struct Ymd {
    int year = 0, month = 0, day = 0;
    bool empty() const { return year == 0; }
};

// The header line's values that this suite writes and reads.
struct Header {
    Category category = Category::Postings;
    std::string createdAt;  // YYYYMMDDHHMMSSFFF
    std::string exportedBy;
    long adviser = 0;  // Beraternummer
    long client = 0;   // Mandantennummer
    Ymd fiscalYearStart;
    int accountLength = 4;  // Sachkontenlänge
    Ymd from, to;           // the dates of the postings (postings only)
    std::string label;      // Bezeichnung, up to 30 characters
    std::string initials;   // Diktatkürzel, up to 2 characters
    std::string currency = "EUR";
};

// One posting of a Buchungsstapel.
struct Posting {
    std::int64_t cents = 0;  // without sign
    char side = 'S';         // 'S' the account is debited, 'H' credited
    std::string currency;    // WKZ Umsatz, empty: the batch's
    std::string account;     // Konto
    std::string contra;      // Gegenkonto (ohne BU-Schlüssel)
    std::string buKey;       // BU-Schlüssel, empty for none
    int day = 0, month = 0;  // Belegdatum
    int year = 0;            // not stored in a line: the batch's date range gives it when reading
    std::string document1, document2;
    std::int64_t discountCents = 0;  // Skonto
    std::string text;                // Buchungstext, up to 60 characters
    std::string euVatId;             // EU-Land u. UStID (Bestimmung)
    std::string euRate;              // EU-Steuersatz (Bestimmung), "19,00"; empty for none
};

// One account of a label or person-account file.
struct Account {
    std::string number;
    std::string name;
};

struct Batch {
    Header header;
    std::vector<Posting> postings;  // Category::Postings
    std::vector<Account> accounts;  // the other categories
};

// The header line and the line of column titles of a file, and the line of
// one posting, in UTF-8 with CRLF after each line.
void AppendHeaderLines(std::string& out, const Header& header);
void AppendPosting(std::string& out, const Posting& posting);
// The bytes of a file: header, column titles, records, CRLF after each line.
// false with a German message when a text holds a character that
// Windows-1252 cannot show (nothing is replaced silently).
bool WriteBatch(const Batch& batch, std::string& bytes, std::string& error);
inline constexpr char kNotCp1252[] = "Ein Text enthält Zeichen, die Windows-1252 nicht darstellen kann.";

// Reads the bytes of a file. false with a German message naming the line
// (from 1) and the field (from 1, with its title) that is wrong.
bool ReadBatch(std::string_view bytes, Batch& batch, std::string& error);

// The number of columns of a category's records as this suite writes them.
std::size_t ColumnCount(Category category);
// The characters an account's name has in its file: a label 40, a person
// account's name 50 and its short name 15. A longer name is cut when written.
std::size_t NameLength(Category category);
inline constexpr std::size_t kShortNameLength = 15;
// The format's name of a category ("Buchungsstapel").
const char* CategoryName(Category category);

// "1234,56" for 123456 cents; parsing refuses anything but digits with at
// most two decimals after a comma, and more than the amount type holds.
std::string FormatCents(std::int64_t cents);
AmountDigits ParseCents(std::string_view text, std::int64_t& cents);

}  // namespace qvx::datev
