/*
 * Turns the ledger's text records into DATEV batch files and reads such files back into the same
 * records. For writing, a folder handle is opened, then a batch that collects its records in
 * memory; ending the batch creates the files, and the folder handle is ended last. For reading,
 * the whole folder is parsed at the start, and the later calls only move a batch and a record
 * position over the result. Handles are plain pointers that belong to the caller until the
 * matching end call frees them. The handle calls clear *error first, so it describes the latest
 * call.
 */
#include "datev/datev.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "utils/codepage.h"
#include "utils/date.h"
#include "utils/files.h"

namespace qvx::datev {

// Batches keep a pointer to it and take folder and protocol file from there when they are ended,
// so it must outlive them.
struct Writer {
    std::string folder;
    std::string protocolFile;
};

struct WriterBatch {
    Writer* file = nullptr;
    BatchHeader header;
    // The postings go into their lines as they come (postings.postings stays
    // empty), in pieces of about kPiece bytes, so that growing never copies
    // what is written; the header, whose dates cover them, goes before them
    // into the file.
    Batch postings, labels, persons;
    std::vector<std::string> postingLines;
    // Counted apart because postings.postings stays empty; zero means that no postings file is
    // written.
    std::size_t postingCount = 0;
    Posting posting;  // the one written last, its texts' room reused
    std::int64_t sum = 0;
};

// batches and names run in parallel, one entry per file. record is the index of the record handed
// out next, so it equals the record count once a batch is used up.
struct Reader {
    std::vector<Batch> batches;
    std::vector<std::string> names;
    std::size_t batch = 0, record = 0;
    bool started = false;
};

namespace {

namespace fs = std::filesystem;

// Returns false so that callers can fail in one statement; in the functions that answer int it
// becomes 0. A null error is accepted and only loses the text.
bool Fail(Error* error, int code, std::string text)
{
    if (error) *error = {code, std::move(text)};
    return false;
}

void Clear(Error* error)
{
    if (error) *error = {};
}

// The text without its leading zeros; "0" for zeros only.
std::string_view Stripped(std::string_view t)
{
    // The result points into t, whose characters must outlive it. "00120" gives "120", "000" gives
    // "0", and an empty text stays empty.
    const auto first = t.find_first_not_of('0');
    return first == std::string_view::npos ? t.substr(t.empty() ? 0 : t.size() - 1) : t.substr(first);
}

std::string StripZeros(std::string_view t) { return std::string(Stripped(t)); }

bool Digits(std::string_view t)
{
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A whole number of digits only; false when it does not fit.
template <typename T>
bool ParseDigits(std::string_view t, T& v)
{
    // Digits has to come first: from_chars alone stops at the first other character and would take
    // "12a" as 12.
    return Digits(t) && std::from_chars(t.data(), t.data() + t.size(), v).ec == std::errc();
}

bool ParseSigned(std::string_view t, std::int64_t& v)
{
    const bool negative = !t.empty() && t[0] == '-';
    if (negative) t.remove_prefix(1);
    // Seventeen digits fit into 64 bits with room to spare, so neither parsing nor the negation
    // below can overflow. A lone "-" fails because no digit is left.
    if (t.size() > 17 || !ParseDigits(t, v)) return false;
    if (negative) v = -v;
    return true;
}

// Letters and digits only, so that a value never leaves the folder.
std::string NamePart(const std::string& t)
{
    std::string out;
    for (char c : t)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) out += c;
    return out.empty() ? "0" : out;
}

std::string FileName(const char* kind, const BatchHeader& h)
{
    char text[160];
    // Year 2024, settlement 7 and medium "12" give EXTF_Buchungsstapel_2024_0007_12.csv. The
    // padding makes names sort by number, and QVXDATEVBeginRead finds files by this prefix and
    // ending.
    std::snprintf(text, sizeof text, "EXTF_%s_%04d_%04ld_%s.csv", kind, h.settlementYear, h.settlementNumber,
                  NamePart(h.mediumNumber).c_str());
    return text;
}

std::string Now(const char* format)
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, format, &tm);
    return text;
}

// Opened and closed for each line, so earlier lines are kept whatever happens later. An empty file
// name turns the protocol off, and a line that cannot be written does not fail the caller.
void Protocol(const std::string& file, const std::string& line)
{
    if (file.empty()) return;
    std::ofstream(file, std::ios::app) << Now("%d.%m.%Y %H:%M ") << line << "\n";
}

// Makes dates comparable as numbers: 15 March 2024 becomes 20240315.
int YmdKey(const Ymd& d) { return d.year * 10000 + d.month * 100 + d.day; }

Header FileHeader(const BatchHeader& b, Category category)
{
    Header h;
    h.category = category;
    h.createdAt = Now("%Y%m%d%H%M%S") + "000";
    h.exportedBy = b.adviserName;
    h.adviser = b.adviser;
    h.client = b.client;
    // Without a given start the fiscal year is taken to begin on 1 January of the settlement year.
    h.fiscalYearStart = b.fiscalYearStart.empty() ? Ymd{b.settlementYear, 1, 1} : b.fiscalYearStart;
    h.from = b.from;
    h.to = b.to;
    // ReadHeader takes number and year out of this label again, so the wording here and its sscanf
    // pattern must change together.
    h.label = "Abrechnung " + std::to_string(b.settlementNumber) + "/" + std::to_string(b.settlementYear);
    h.initials = b.transferCode.substr(0, 2);
    h.currency = b.currency;
    return h;
}

constexpr std::size_t kPiece = 1 << 20;

std::string FilePath(const WriterBatch& b, const char* kind)
{
    return (fs::path(b.file->folder) / FileName(kind, b.header)).string();
}

// After the batch's file of the kind was written (or not): protocolled.
bool Written(const WriterBatch& b, const char* kind, std::size_t count, bool written, Error* error)
{
    const std::string name = FileName(kind, b.header);
    if (!written) return Fail(error, kErrWrite, "Die Datei " + name + " kann nicht geschrieben werden.");
    Protocol(b.file->protocolFile, name + ": " + std::to_string(count) + " Sätze geschrieben");
    return true;
}

// A batch without such accounts succeeds without a file. A value that WriteBatch refuses is
// reported as a record error, before the folder is touched.
bool WriteAccounts(WriterBatch& b, Batch& batch, const char* kind, Error* error)
{
    if (batch.accounts.empty()) return true;
    std::string bytes, text;
    if (!WriteBatch(batch, bytes, text)) return Fail(error, kErrRecord, text);
    return Written(b, kind, batch.accounts.size(), WriteFileAtomically(FilePath(b, kind), bytes), error);
}

// The header and the posting lines, each piece put into Windows-1252 on its
// way into the file.
bool WritePostings(WriterBatch& b, Error* error)
{
    if (!b.postingCount) return true;
    std::string header;
    AppendHeaderLines(header, b.postings.header);
    // Lives outside the callback because WriteFileAtomically only answers false, which could mean
    // a character without a place in Windows-1252 or a failed write.
    bool mappable = true;
    const char* kind = "Buchungsstapel";
    const bool written = WriteFileAtomically(FilePath(b, kind), [&](const std::string& temp) {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        std::string bytes;
        const auto put = [&](const std::string& text) {
            bytes.clear();
            utf8ToCp1252Append(bytes, text, &mappable);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            return mappable;
        };
        if (!put(header)) return false;
        for (const std::string& piece : b.postingLines)
            if (!put(piece)) return false;
        // Closing flushes the last buffered bytes, so a full disk may show only here; the stream
        // keeps earlier write errors too, and one check at the end covers them all.
        out.close();
        return !out.fail();
    });
    // Asked before Written, which would otherwise report an unmappable character as a file that
    // cannot be written.
    if (!mappable) return Fail(error, kErrRecord, kNotCp1252);
    return Written(b, kind, b.postingCount, written, error);
}

// The reverse of FileHeader. mediumNumber stays empty, as it is part of the file name but not of
// the header.
BatchHeader ReadHeader(const Batch& batch, const std::string& name)
{
    const Header& h = batch.header;
    BatchHeader b;
    b.fileName = name;
    b.application = h.category == Category::Postings ? 11 : 13;
    b.transferCode = h.initials;
    b.adviser = h.adviser;
    b.adviserName = h.exportedBy;
    b.client = h.client;
    b.from = h.from;
    b.to = h.to;
    b.fiscalYearStart = h.fiscalYearStart;
    b.currency = h.currency;
    long number = 0;
    int year = 0;
    // Both numbers must be found: "Abrechnung 7/2024" gives settlement 7 of 2024, any other label
    // takes the branch below.
    if (std::sscanf(h.label.c_str(), "Abrechnung %ld/%d", &number, &year) == 2) {
        b.settlementNumber = number;
        b.settlementYear = year;
    } else {
        // A file of another program: one batch of its year.
        b.settlementNumber = h.category == Category::Postings ? 1 : 99;
        b.settlementYear = !h.from.empty() ? h.from.year : h.fiscalYearStart.year;
    }
    return b;
}

// Reverses QVXDATEVWriteSatzFibuVollWKZ, so a change of a text's form has to be made in both.
Record PostingRecord(const Posting& p)
{
    Record r;
    r.kind = 1;
    // The side becomes the sign: 1250 cents on 'H' give "-1250". Zero never gets one, which avoids
    // "-0".
    r.amount = (p.side == 'H' && p.cents ? "-" : "") + std::to_string(p.cents);
    r.contraField = JoinContraField(p.buKey, p.contra);
    r.document1 = p.document1;
    r.document2 = p.document2;
    // 5 March gives "503" and 15 November "1511". The padding below matters only for day 0, where
    // month 3 alone would give "3" and becomes "003".
    r.date = std::to_string(p.day * 100 + p.month);
    if (r.date.size() < 3) r.date.insert(0, 3 - r.date.size(), '0');
    r.account = p.account;
    r.discount = p.discountCents ? std::to_string(p.discountCents) : "";
    r.text = p.text;
    r.euVatId = p.euVatId;
    std::int64_t rate = 0;
    if (!p.euRate.empty() && ParseCents(p.euRate, rate) == AmountDigits::Ok) r.euRate = std::to_string(rate);
    r.currency = p.currency;
    r.year = std::to_string(p.year);
    return r;
}

int ReadRecord(Reader* file, Record* record, Error* error)
{
    const Batch& b = file->batches[file->batch];
    const std::size_t count = b.header.category == Category::Postings ? b.postings.size() : b.accounts.size();
    // The position stays put at the end, so further calls give the same answer until a batch or
    // its first record is chosen again.
    if (file->record >= count) return Fail(error, kErrEndOfRecords, "Ende des Vorlaufs");
    // A null record skips one: the position still moves on.
    if (record) {
        if (b.header.category == Category::Postings) {
            *record = PostingRecord(b.postings[file->record]);
        } else {
            const Account& a = b.accounts[file->record];
            *record = Record{};
            record->kind = 2;
            record->account = a.number;
            record->name = a.name;
        }
    }
    ++file->record;
    return 1;
}

int ReadBatchHeader(Reader* file, BatchHeader* header, Error* error)
{
    if (file->batch >= file->batches.size()) return Fail(error, kErrEndOfBatches, "Keine weiteren Vorläufe");
    if (header) *header = ReadHeader(file->batches[file->batch], file->names[file->batch]);
    // Lets QVXDATEVReadNextSatz start with the first record right after a header was read.
    file->record = 0;
    return 1;
}

}  // namespace

void SplitContraField(const std::string& field, std::string& key, std::string& contra)
{
    // The last five digits are the account, those before them the key;
    // missing digits count as zeros.
    const std::string_view t = field;
    // "2901200" splits into key "29" and account "1200"; "1200" has no more than five digits and
    // is all account. An empty field gives no key and account "0".
    const std::size_t split = t.size() > 5 ? t.size() - 5 : 0;
    key.assign(Stripped(t.substr(0, split)));
    if (key == "0") key.clear();
    contra.assign(split == t.size() ? std::string_view("0") : Stripped(t.substr(split)));
}

std::string JoinContraField(const std::string& key, const std::string& contra)
{
    std::string k = key, c = contra;
    // The account must fill five digits or the key would slide into it: "29" and "1200" become
    // "2901200", which SplitContraField takes apart again.
    if (c.size() < 5) c.insert(0, 5 - c.size(), '0');
    if (!k.empty() && k.size() < 2) k.insert(0, 1, '0');
    return StripZeros(k + c);
}

Writer* QVXDATEVBeginWrite(const std::string& folder, const std::string& protocolFile, Error* error)
{
    Clear(error);
    std::error_code ec;
    // With ec a failing lookup counts as no directory instead of throwing. A relative path is
    // refused because its meaning would change with the working directory.
    if (folder.empty() || !fs::path(folder).is_absolute() || !fs::is_directory(folder, ec)) {
        Fail(error, kErrFolder, "Das Verzeichnis " + folder + " ist nicht vorhanden.");
        return nullptr;
    }
    return new Writer{folder, protocolFile};
}

WriterBatch* QVXDATEVBeginWriteVorlauf(Writer* file, const BatchHeader& header, Error* error)
{
    Clear(error);
    if (!file) {
        Fail(error, kErrHandle, "Keine DATEV-Datei geöffnet.");
        return nullptr;
    }
    auto* b = new WriterBatch;
    b->file = file;
    b->header = header;
    // The three headers differ only in category. The dates of the postings header may still widen
    // with each posting, which is why it is turned into text only at the end.
    b->postings.header = FileHeader(header, Category::Postings);
    b->labels.header = FileHeader(header, Category::Labels);
    b->persons.header = FileHeader(header, Category::Persons);
    return b;
}

// All checks come before the dates, the sum and the lines are touched, so a refused record leaves
// nothing in the batch and the caller may go on with the next.
int QVXDATEVWriteSatzFibuVollWKZ(WriterBatch* batch, const Record& r, Error* error)
{
    Clear(error);
    if (!batch) return Fail(error, kErrHandle, "Kein Vorlauf geöffnet.");
    Posting& p = batch->posting;
    // The Posting is reused, and these two are filled only when the record has them; without the
    // reset they would carry over from the posting before.
    p.discountCents = 0;
    p.euRate.clear();
    std::int64_t amount = 0;
    if (!ParseSigned(r.amount, amount)) return Fail(error, kErrRecord, "Ungültiger Umsatz \"" + r.amount + "\".");
    // "-1250" becomes 1250 cents on side 'H'; zero and positive amounts go to 'S'.
    p.cents = amount < 0 ? -amount : amount;
    p.side = amount < 0 ? 'H' : 'S';
    if (!Digits(r.account) || !Digits(r.contraField))
        return Fail(error, kErrRecord, "Ungültiges Konto \"" + r.account + "\" / \"" + r.contraField + "\".");
    p.account.assign(Stripped(r.account));
    SplitContraField(r.contraField, p.buKey, p.contra);
    int dm = 0;
    if ((r.date.size() != 3 && r.date.size() != 4) || !ParseDigits(r.date, dm) || !ParseDigits(r.year, p.year))
        return Fail(error, kErrRecord, "Ungültiges Datum \"" + r.date + "\".");
    // "503" gives day 5, month 3. The month's range is tested before daysInMonth is called, and
    // the year decides whether 29 February passes.
    p.day = dm / 100;
    p.month = dm % 100;
    if (p.month < 1 || p.month > 12 || p.day < 1 || p.day > daysInMonth(p.month, p.year))
        return Fail(error, kErrRecord, "Ungültiges Datum \"" + r.date + "\".");
    p.document1 = r.document1;
    p.document2 = r.document2;
    if (!r.discount.empty() && !ParseSigned(r.discount, p.discountCents))
        return Fail(error, kErrRecord, "Ungültiges Skonto \"" + r.discount + "\".");
    p.text = r.text;
    p.euVatId = r.euVatId;
    std::int64_t rate = 0;
    if (!r.euRate.empty()) {
        if (!ParseSigned(r.euRate, rate)) return Fail(error, kErrRecord, "Ungültiger Steuersatz \"" + r.euRate + "\".");
        p.euRate = FormatCents(rate);
    }
    p.currency = r.currency;
    // The batch's dates cover every posting's date.
    Header& h = batch->postings.header;
    const Ymd date{p.year, p.month, p.day};
    if (h.from.empty() || YmdKey(date) < YmdKey(h.from)) h.from = date;
    if (h.to.empty() || YmdKey(date) > YmdKey(h.to)) h.to = date;
    batch->sum += p.cents;
    std::vector<std::string>& pieces = batch->postingLines;
    if (pieces.empty() || pieces.back().size() >= kPiece) {
        pieces.emplace_back();
        // A piece just below 1,048,576 bytes still takes one more line; the extra sixteenth,
        // 65,536 bytes, is the room for it.
        pieces.back().reserve(kPiece + (kPiece >> 4));  // a line more without growing
    }
    AppendPosting(pieces.back(), p);
    ++batch->postingCount;
    return 1;
}

int QVXDATEVWriteSatzFibuKurz(WriterBatch* batch, const std::string& account, const std::string& name, Error* error)
{
    Clear(error);
    if (!batch) return Fail(error, kErrHandle, "Kein Vorlauf geöffnet.");
    if (!Digits(account)) return Fail(error, kErrRecord, "Ungültiges Konto \"" + account + "\".");
    // The stripped number decides the file: "01200" has four digits left and goes to the labels,
    // "10000" has five and goes to the persons.
    const std::string number = StripZeros(account);
    (number.size() >= 5 ? batch->persons : batch->labels).accounts.push_back({number, name});
    return 1;
}

int QVXDATEVEndWriteVorlauf(WriterBatch* batch, bool success, Error* error)
{
    Clear(error);
    if (!batch) return Fail(error, kErrHandle, "Kein Vorlauf geöffnet.");
    // Frees the batch on every way out, so the handle is finished even when writing fails and must
    // not be passed in again.
    std::unique_ptr<WriterBatch> owned(batch);
    if (!success) return 1;
    // Stops at the first failure. Each file is replaced on its own, so one written before the
    // failure stays.
    return WritePostings(*batch, error) && WriteAccounts(*batch, batch->labels, "Kontenbeschriftungen", error) &&
                   WriteAccounts(*batch, batch->persons, "Debitoren_Kreditoren", error)
               ? 1
               : 0;
}

// The flag has no effect here, as each batch was already written or dropped by its own end call.
// End all batches before this one.
int QVXDATEVEndWrite(Writer* file, bool, Error* error)
{
    Clear(error);
    if (!file) return Fail(error, kErrHandle, "Keine DATEV-Datei geöffnet.");
    delete file;
    return 1;
}

Reader* QVXDATEVBeginRead(const std::string& folder, const std::string& protocolFile, Error* error)
{
    Clear(error);
    std::error_code ec;
    if (folder.empty() || !fs::path(folder).is_absolute() || !fs::is_directory(folder, ec)) {
        Fail(error, kErrFolder, "Das Verzeichnis " + folder + " ist nicht vorhanden.");
        return nullptr;
    }
    std::vector<std::string> names;
    // Only regular files named EXTF_….csv directly in the folder count. If there are none, the
    // call still succeeds and the first header request answers kErrEndOfBatches.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && name.rfind("EXTF_", 0) == 0 && name.size() > 4 &&
            name.compare(name.size() - 4, 4, ".csv") == 0)
            names.push_back(name);
    }
    // Directory order is not defined; sorting gives the same batch order on every run.
    std::sort(names.begin(), names.end());
    // Owned here until the last file is parsed, so a failure in between frees the batches read so
    // far and the caller gets null.
    auto reader = std::make_unique<Reader>();
    for (const std::string& name : names) {
        const auto bytes = ReadWholeFile((fs::path(folder) / name).string());
        if (!bytes) {
            Fail(error, kErrRead, "Die Datei " + name + " kann nicht gelesen werden.");
            return nullptr;
        }
        Batch batch;
        std::string text;
        if (!ReadBatch(*bytes, batch, text)) {
            Fail(error, kErrDamaged, name + ", " + text);
            Protocol(protocolFile, name + ": " + text);
            return nullptr;
        }
        reader->batches.push_back(std::move(batch));
        reader->names.push_back(name);
        Protocol(protocolFile, name + ": gelesen");
    }
    return reader.release();
}

int QVXDATEVReadFirstVorlauf(Reader* file, BatchHeader* header, Error* error)
{
    Clear(error);
    if (!file) return Fail(error, kErrHandle, "Keine DATEV-Datei geöffnet.");
    file->batch = 0;
    return ReadBatchHeader(file, header, error);
}

int QVXDATEVReadNextVorlauf(Reader* file, BatchHeader* header, Error* error)
{
    Clear(error);
    if (!file) return Fail(error, kErrHandle, "Keine DATEV-Datei geöffnet.");
    // Moves even past the last batch, after which the record calls answer kErrHandle;
    // QVXDATEVReadFirstVorlauf starts over.
    ++file->batch;
    return ReadBatchHeader(file, header, error);
}

int QVXDATEVReadFirstSatz(Reader* file, Record* record, Error* error)
{
    Clear(error);
    // ReadRecord indexes batches without a check of its own, so the batch position has to be
    // tested here and in QVXDATEVReadNextSatz.
    if (!file || file->batch >= file->batches.size()) return Fail(error, kErrHandle, "Kein Vorlauf geöffnet.");
    file->record = 0;
    return ReadRecord(file, record, error);
}

int QVXDATEVReadNextSatz(Reader* file, Record* record, Error* error)
{
    Clear(error);
    if (!file || file->batch >= file->batches.size()) return Fail(error, kErrHandle, "Kein Vorlauf geöffnet.");
    return ReadRecord(file, record, error);
}

int QVXDATEVEndRead(Reader* file, Error* error)
{
    Clear(error);
    if (!file) return Fail(error, kErrHandle, "Keine DATEV-Datei geöffnet.");
    delete file;
    return 1;
}

std::string QVXDATEVErrorText(const Error& error) { return error.text; }

}  // namespace qvx::datev
