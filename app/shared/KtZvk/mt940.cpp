// The MT940 statement reader.
#include "KtZvk/mt940.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "KtZvk/module_instance.h"
#include "ids/KtZvk.h"
#include "utils/file_amount.h"
#include "utils/strings.h"

namespace ktzvk {

namespace z = ids::KtZvk;

namespace {

// Latin-1 bytes into UTF-8 (empty when the text is UTF-8 already).
std::string Latin1AlsUtf8(std::string_view text)
{
    if (qvx::invalidUtf8At(text) == std::string_view::npos) return {};
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

// Sixteen bytes, compared a lane at a time (the compiler's vector of bytes).
using Bytes16 = unsigned char __attribute__((vector_size(16)));

Bytes16 Laden(const char* p)
{
    Bytes16 w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The lanes of a comparison (0xFF where it held) as the bits of a number,
// the first lane lowest.
unsigned Maske(Bytes16 lanes)
{
#if defined(__SSE2__)
    return static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(lanes)));
#else
    unsigned bits = 0;
    for (int i = 0; i < 16; ++i) bits |= (lanes[i] & 1u) << i;
    return bits;
#endif
}

// The tags the reader handles; Andere is any other tag, Keine a line
// without one.
enum class Tag : unsigned char { Keine, Andere, Referenz, Konto, AuszugNr, Anfang, Ende, Umsatz, Zweck, Zusatz };

// The kind of a tag (":61:", ":28C:"), told by the bytes between its colons.
Tag TagArt(std::string_view tag)
{
    const char a = tag[1], b = tag[2];
    if (tag.size() == 4) {
        if (a == '6' && b == '1') return Tag::Umsatz;
        if (a == '8' && b == '6') return Tag::Zweck;
        if (a == '2' && b == '0') return Tag::Referenz;
        if (a == '2' && b == '5') return Tag::Konto;
        if (a == 'N' && b == 'S') return Tag::Zusatz;
    } else if (tag.size() == 5) {
        const char c = tag[3];
        if (a == '2' && b == '8' && c == 'C') return Tag::AuszugNr;
        if (a == '6' && (b == '0' || b == '2') && (c == 'F' || c == 'M')) return b == '0' ? Tag::Anfang : Tag::Ende;
    }
    return Tag::Andere;
}

// A line and its tag (":20:", ":28C:", ":NS:"), which begins at the line's
// first ':', tagAb, and runs tagLaenge bytes; the value follows it.
// The line's start and length are kept as two numbers, each written and
// read whole (a view written as two numbers and read as one stalls the
// processor).
struct Zeile {
    const char* daten = nullptr;
    std::size_t laenge = 0;
    Tag art = Tag::Keine;
    std::uint8_t tagLaenge = 0;
    std::size_t tagAb = 0;

    std::string_view Text() const { return {daten, laenge}; }
    std::string_view TagText() const { return {daten + tagAb, tagLaenge}; }
    // The tag lies within the line.
    std::string_view Wert() const { return {daten + tagAb + tagLaenge, laenge - tagAb - tagLaenge}; }
};

// z becomes the line with its tag: two digits or "NS" after the first ':',
// and the next ':' three to six bytes after it. The fields are set one by
// one: a line built aside and copied whole would be read back in other
// widths than it was written, which stalls the processor.
[[gnu::always_inline]] inline void ZeileMitTag(std::string_view line, Zeile& z)
{
    z.daten = line.data();
    z.laenge = line.size();
    z.art = Tag::Keine;
    z.tagLaenge = 0;
    z.tagAb = 0;
    const char* p = line.data();
    const std::size_t n = line.size();
    if (n == 0) return;
    std::size_t first = 0;
    if (p[0] != ':') {
        const void* colon = std::memchr(p, ':', n);
        if (!colon) return;
        first = static_cast<std::size_t>(static_cast<const char*>(colon) - p);
    }
    if (first + 2 >= n) return;
    const char a = p[first + 1], b = p[first + 2];
    if (!((IstZiffer(a) && IstZiffer(b)) || (a == 'N' && b == 'S'))) return;
    // a and b are no ':', so the next one is three bytes on at the earliest.
    const std::size_t end = std::min(n, first + 7);
    std::size_t next = first + 3;
    while (next < end && p[next] != ':') ++next;
    if (next == end) return;
    z.tagAb = first;
    z.tagLaenge = static_cast<std::uint8_t>(next - first + 1);
    z.art = TagArt({p + first, z.tagLaenge});
}

// The line beginning at start, without its line end; start moves to the
// next one.
[[gnu::always_inline]] inline std::string_view NaechsteZeile(std::string_view text, std::size_t& start)
{
    const char* end = static_cast<const char*>(std::memchr(text.data() + start, '\n', text.size() - start));
    const std::size_t length = end ? static_cast<std::size_t>(end - text.data()) - start : text.size() - start;
    std::string_view line(text.data() + start, length);
    start += length + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// The bounds of the format: no line of a statement is longer than a few
// hundred characters, nor the purpose of one movement; the reference, the
// account and the statement number have lengths of their own.
constexpr std::size_t kZeileMax = 512, kZweckMax = 512;
std::size_t FeldMax(Tag tag)
{
    switch (tag) {
    case Tag::Referenz: return 16;
    case Tag::Konto: return 35;
    case Tag::AuszugNr: return 11;
    default: return kZeileMax;
    }
}

// A tag starts at i: ':' with the next ':' three or four characters later.
bool SwiftTagBeginn(std::string_view s, std::size_t i)
{
    if (i >= s.size() || s[i] != ':') return false;
    for (std::size_t d = 3; d <= 4; ++d)
        if (i + d < s.size() && s[i + d] == ':') return true;
    return false;
}

// The first tag start at or after from, s.size() when there is none.
std::size_t TagBeginnAb(std::string_view s, std::size_t from)
{
    for (std::size_t k = s.find(':', from); k != std::string_view::npos; k = s.find(':', k + 1))
        if (SwiftTagBeginn(s, k)) return k;
    return s.size();
}

// The bytes from p on that may begin a purpose's separator ('?', '>', the
// section sign in Latin-1 or UTF-8) or a tag (':'), as bits: those equal to
// 0x3F once bits 0 and 2 are set (':', ';', '>' and '?') and every byte
// with its high bit set. No such byte is left out; ';' and other bytes
// above 0x7F are marked as well.
unsigned Merkmale(const char* p)
{
    const Bytes16 w = Laden(p);
    return Maske((w | 0x05) == 0x3F) | Maske(w);
}

// A byte at or after k that may begin a purpose's separator or a tag, none
// before it that may (the bytes Merkmale marks besides are found too);
// s.size() when there is none. Sixteen bytes at a time, the last sixteen
// of a longer text read once more for the bytes left.
std::size_t MerkmalAb(std::string_view s, std::size_t k)
{
    const char* p = s.data();
    const std::size_t n = s.size();
    for (; k + 16 <= n; k += 16)
        if (const unsigned m = Merkmale(p + k)) return k + static_cast<unsigned>(std::countr_zero(m));
    if (k >= n) return n;
    if (n >= 16) {
        const unsigned m = Merkmale(p + n - 16) >> (k + 16 - n);
        return m ? k + static_cast<unsigned>(std::countr_zero(m)) : n;
    }
    for (; k < n; ++k) {
        const auto c = static_cast<unsigned char>(p[k]);
        if ((c | 0x05) == 0x3F || c >= 0x80) return k;
    }
    return n;
}

// YYMMDD: 00-85 are 2000-2085, 86-99 1986-1999; a day of 0 when the text
// holds no valid date. The date is returned whole in a register: one in an
// optional is written to memory in parts and read back whole, which stalls
// the processor.
tagKDATE SwiftDatum(std::string_view s)
{
    if (s.size() < 6) return {};
    for (int i = 0; i < 6; ++i)
        if (!IstZiffer(s[i])) return {};
    auto two = [&](int i) { return (s[i] - '0') * 10 + (s[i + 1] - '0'); };
    const int yy = two(0), month = two(2), day = two(4), year = yy <= 85 ? 2000 + yy : 1900 + yy;
    if (day < 1 || day > qvx::daysInMonth(month, year)) return {};
    return {static_cast<BYTE>(day), static_cast<BYTE>(month), static_cast<WORD>(year)};
}

// The amount of the format (at most fifteen digits and its one decimal
// comma, which it always has) beginning at i and ending where the field lets
// the next part begin (ends, one of them, or the field's end); nullopt when
// there is none or it is longer or malformed. i moves past the run.
std::optional<Currency> SwiftBetrag(std::string_view s, std::size_t& i, std::string_view ends, std::string_view* asRead)
{
    if (i > s.size()) return std::nullopt;
    constexpr std::size_t kMaxRun = 15;
    const std::size_t start = i, stop = std::min(s.size(), start + kMaxRun);
    std::size_t comma = std::string_view::npos;
    for (; i < stop; ++i) {
        const char c = s[i];
        if (c == ',') {
            if (comma == std::string_view::npos) comma = i - start;
        } else if (!IstZiffer(c)) {
            break;
        }
    }
    const std::string_view run(s.data() + start, i - start);
    if (asRead) *asRead = run;
    if (i < s.size() && std::none_of(ends.begin(), ends.end(), [c = s[i]](char e) { return e == c; })) return std::nullopt;
    if (comma == std::string_view::npos) return std::nullopt;
    Currency amount;
    if (qvx::ReadAmountDigits({run.data(), comma}, {run.data() + comma + 1, run.size() - comma - 1}, 4,
                              *amount.CyPtr()) != qvx::AmountDigits::Ok)
        return std::nullopt;
    return amount;
}

// The line begins with the word ABGELEHNT in any case.
bool Abgelehnt(std::string_view line)
{
    static constexpr std::string_view kWort = "ABGELEHNT";
    if (line.size() < kWort.size()) return false;
    // Clearing bit 5 folds exactly the ASCII letters onto their capitals.
    for (std::size_t i = 0; i < kWort.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xDF) != static_cast<unsigned char>(kWort[i])) return false;
    return true;
}

// dd.mm.yyyy (the reader's dates are valid, years of four digits).
struct DatumText {
    char text[10];
    explicit DatumText(const tagKDATE& d)
        : text{static_cast<char>('0' + d.day / 10),         static_cast<char>('0' + d.day % 10),   '.',
               static_cast<char>('0' + d.month / 10),       static_cast<char>('0' + d.month % 10), '.',
               static_cast<char>('0' + d.year / 1000 % 10), static_cast<char>('0' + d.year / 100 % 10),
               static_cast<char>('0' + d.year / 10 % 10),   static_cast<char>('0' + d.year % 10)}
    {
    }
    operator std::string_view() const { return {text, sizeof text}; }
};

// A log line put together on the stack and appended to the log in one
// piece when it goes out of scope; a piece that does not fit is appended
// on its own after what was put together before it.
class LogZeile {
public:
    explicit LogZeile(std::string& log) : log_(log) {}
    ~LogZeile() { log_.append(text_, n_); }
    LogZeile(const LogZeile&) = delete;
    LogZeile& operator=(const LogZeile&) = delete;

    [[gnu::always_inline]] LogZeile& operator<<(std::string_view piece)
    {
        if (piece.size() > sizeof text_ - n_) return Lang(piece);
        std::memcpy(text_ + n_, piece.data(), piece.size());
        n_ += piece.size();
        return *this;
    }

private:
    LogZeile& Lang(std::string_view piece)
    {
        log_.append(text_, n_);
        n_ = 0;
        if (piece.size() > sizeof text_) {
            log_ += piece;
            return *this;
        }
        return *this << piece;
    }

    std::string& log_;
    char text_[120];
    std::size_t n_ = 0;
};

constexpr std::string_view kTrennlinie = "___________________________________________________\n";

class Mt940Leser {
public:
    Mt940Leser(std::string_view text, const Currency& dispo, const WaehrungIndexFn& index)
        : utf8_(Latin1AlsUtf8(text)), text_(utf8_.empty() ? text : utf8_), dispo_(dispo), index_(index)
    {
    }

    Mt940Auszug Lesen();

private:
    void Log(std::string_view text) { a_.log += text; }
    bool Fehler(int line, std::string_view field, UINT reason) { return Fehler(line, field, Text(reason)); }
    bool Fehler(int line, std::string_view field, const std::string& reason)
    {
        a_.fehler = Formatted(z::sDateiBeschaedigt, line, std::string(field).c_str(), reason.c_str());
        return false;
    }
    // The next line as the current one; false at the end, and from a line
    // beyond the format's bounds on, which refuses the file.
    bool Weiter()
    {
        if (ab_ >= text_.size()) return false;
        ZeileMitTag(NaechsteZeile(text_, ab_), aktuell_);
        zeile_ = static_cast<int>(++nr_);
        if (Begrenzt(aktuell_)) return true;
        aktuell_ = Zeile{};
        ab_ = text_.size();
        return false;
    }
    [[gnu::always_inline]] bool Begrenzt(const Zeile& z);
    // A line longer in bytes than its bound: within it by characters, or
    // the reason it refuses the file.
    [[gnu::noinline]] bool LangBegrenzt(std::string_view text, std::size_t max);
    // At least n lines follow the current one.
    bool ZeilenFolgen(int n) const
    {
        std::size_t start = ab_;
        for (; n > 0 && start < text_.size(); --n) NaechsteZeile(text_, start);
        return n == 0;
    }
    Mt940Auszug Schluss();
    // The rest of a line that holds a tag as the next current line. A rest
    // in the joined purpose is copied: that buffer is used again.
    void Halten(std::string_view rest, bool kopieren)
    {
        if (kopieren) {
            // Two buffers taken in turn: the rest may lie in the one that
            // holds the line being handled.
            std::string& buffer = halt_[haltNr_ ^= 1];
            buffer.assign(rest);
            rest = buffer;
        }
        ZeileMitTag(rest, aktuell_);
        gehalten_ = true;
    }
    int WaehrungIndex(const std::string& code) const
    {
        if (index_) return index_(code);
        return code == "EUR" ? 1 : code == "DEM" ? 0 : -1;
    }
    bool Saldo(std::string_view tag, std::string_view value, bool opening);
    bool Umsatz(std::string_view value);
    void Zweck(std::string_view value);
    void Zusatz(std::string_view value);
    // The pending movement's purpose is built at the end of ziel: the log,
    // where it is then logged as it stands, or the purposes logged
    // otherwise. What it held before is copied there first.
    bool ZweckBeginnen(std::string& ziel)
    {
        if (!offen_ || !umsatz_) return false;
        Mt940Umsatz& u = *umsatz_;
        const std::size_t ab = ziel.size();
        ziel.append(a_.Zweck(u));
        u.zweckAb = ab;
        u.zweckImLog = &ziel == &a_.log;
        ziel_ = &ziel;
        return true;
    }
    std::string_view ZweckText() const { return a_.Zweck(*umsatz_); }
    void ZweckKuerzen(std::size_t n)
    {
        ziel_->resize(umsatz_->zweckAb + n);
        umsatz_->zweckLaenge = n;
    }
    // The text and a line end appended to the pending movement's purpose;
    // within the purpose's bound no character needs counting, and the text
    // is put together with the pieces before it in stueck_, which
    // ZweckSchreiben appends to ziel_ in one piece.
    void Anhaengen(std::string_view text)
    {
        if (umsatz_->zweckLaenge + text.size() < kZweckMax) {
            std::memcpy(stueck_ + stueckLaenge_, text.data(), text.size());
            stueck_[stueckLaenge_ + text.size()] = '\n';
            stueckLaenge_ += text.size() + 1;
            umsatz_->zweckLaenge += text.size() + 1;
        } else {
            ZweckSchreiben();
            AnhaengenBegrenzt(text);
        }
    }
    // Called when the purpose is complete and before ziel_ is read.
    void ZweckSchreiben()
    {
        ziel_->append(stueck_, stueckLaenge_);
        stueckLaenge_ = 0;
    }
    void ZweckAnhaengen(std::string_view text)
    {
        ziel_->append(text).push_back('\n');
        umsatz_->zweckLaenge += text.size() + 1;
    }
    void AnhaengenBegrenzt(std::string_view text);
    // A refused file holds no movements.
    void OhneUmsaetze()
    {
        a_.umsaetze.clear();
        a_.zwecke.clear();
    }

    std::string utf8_;
    std::string_view text_;
    // Each line is split once, when it is read; its bound is checked then
    // (Begrenzt), and the lines after the last one read when the reading
    // ends early (Schluss).
    std::size_t ab_ = 0;  // where the next line begins
    Currency dispo_;
    const WaehrungIndexFn& index_;
    Mt940Auszug a_;

    std::size_t nr_ = 0;   // lines read
    Zeile aktuell_;        // the current line
    std::string halt_[2];  // rests of lines held as the next line
    int haltNr_ = 0;
    std::string puffer_;   // a structured purpose joined over its lines
    int zeile_ = 0;        // the current line's number in the file
    bool gehalten_ = false;  // a handler left the next line as the current one
    std::string_view feld_ = "Kopfzeile";  // the field of the lines read last
    bool kopf_ = true;       // no tag read yet: the lines are the program's
    std::string zuLang_;     // why a line beyond its bound refuses the file

    bool offen_ = false;   // a statement is open
    bool fremd_ = false;   // the open statement is in a foreign currency
    bool erster_ = true;   // the first statement is still to come
    int anfangWaehrung_ = 1;
    std::string letzteNr_;
    std::string waehrungText_;
    Mt940Umsatz* umsatz_ = nullptr;  // the pending movement
    std::string* ziel_ = nullptr;    // where its purpose is built
    // The end of the purpose not yet appended to ziel_: it is shorter than
    // the purpose, which is within its bound while pieces are put here, and
    // has room for the empty line logged after the purpose.
    char stueck_[kZweckMax + 2];
    std::size_t stueckLaenge_ = 0;
};

// The line within the format's bounds, else the file is refused naming the
// line and its field (a continuation line the field it goes on).
inline bool Mt940Leser::Begrenzt(const Zeile& z)
{
    std::size_t max = kZeileMax;
    std::string_view text = z.Text();
    if (z.art != Tag::Keine) {
        feld_ = z.TagText();
        kopf_ = false;
        max = FeldMax(z.art);
        text = z.Wert();
    } else if (kopf_) {
        max = 35;
    }
    // A text has no more characters than bytes: only a long one is counted.
    return text.size() <= max || LangBegrenzt(text, max);
}

bool Mt940Leser::LangBegrenzt(std::string_view text, std::size_t max)
{
    if (qvx::utf8Length(text) <= max) return true;
    zuLang_ = Formatted(z::sDateiBeschaedigt, static_cast<int>(nr_), std::string(feld_).c_str(),
                        Formatted(z::sMt940ZuLang, static_cast<int>(max)).c_str());
    return false;
}

// What was read, unless a line beyond its bound refuses the file whole: the
// lines after the last one read are checked first.
Mt940Auszug Mt940Leser::Schluss()
{
    while (zuLang_.empty() && Weiter()) {
    }
    if (zuLang_.empty()) return std::move(a_);
    Mt940Auszug refused;
    refused.fehler = std::move(zuLang_);
    return refused;
}

// Text for the pending movement's purpose, cut at its bound with a line in
// the log.
void Mt940Leser::AnhaengenBegrenzt(std::string_view text)
{
    // A text has no more characters than bytes: only a long one is counted.
    if (umsatz_->zweckLaenge >= kZweckMax && qvx::utf8Length(ZweckText()) >= kZweckMax) return;
    ZweckAnhaengen(text);
    if (umsatz_->zweckLaenge <= kZweckMax || qvx::utf8Length(ZweckText()) <= kZweckMax) return;
    ZweckKuerzen(qvx::utf8Left(ZweckText(), kZweckMax).size());
    const std::string line = Formatted(z::sMt940ZweckGekuerzt, umsatz_->zeile, static_cast<int>(kZweckMax));
    if (ziel_ == &a_.log) {
        // Logged before the purpose being built in the log.
        a_.log.insert(umsatz_->zweckAb, line);
        umsatz_->zweckAb += line.size();
    } else {
        Log(line);
    }
}

bool Mt940Leser::Saldo(std::string_view tag, std::string_view value, bool opening)
{
    const bool debit = !value.empty() && value[0] == 'D';
    if (value.empty() || (value[0] != 'C' && value[0] != 'D')) return Fehler(zeile_, tag, z::sMt940KeineKennung);
    const tagKDATE date = SwiftDatum(value.substr(1));
    if (date.day == 0) return Fehler(zeile_, tag, z::sMt940KeinDatum);
    std::string code(value.substr(7, 3));
    if (code == "000") code = "DEM";
    waehrungText_ = code;
    std::size_t i = 10;
    auto amount = SwiftBetrag(value, i, " ", nullptr);
    if (!amount) return Fehler(zeile_, tag, z::sMt940KeinBetrag);
    if (debit) *amount = -*amount;
    const int index = WaehrungIndex(code);
    const bool last = tag.back() == 'M' || tag[tag.size() - 2] == 'M';
    const char* label = opening ? (last ? "Zwischensaldo" : "Anfangssaldo") : (last ? "Zwischensaldo" : "Endssaldo");
    auto line = [&] {
        LogZeile(a_.log) << label << " vom " << DatumText(date) << " in Höhe von " << amount->ToStr(2, 0) << " " << code
                         << ".\n";
    };
    if (opening) {
        // A statement in one of the company's two currencies (national and
        // euro, or the franc in Switzerland) is read; others are foreign.
        offen_ = index == 0 || index == 1;
        fremd_ = !offen_;
        anfangWaehrung_ = index;
        if (erster_) {
            a_.anfang = {true, *amount, index, date};
            erster_ = false;
        }
        line();
        if (!offen_) Log(Text(z::sMt940Fremdwaehrung));
    } else {
        Log(kTrennlinie);
        a_.ende = {true, *amount, index, date};
        if (debit && amount->Abs() > dispo_) Log(Text(z::sMt940Ueberzogen));
        line();
        offen_ = fremd_ = false;
        umsatz_ = nullptr;
    }
    return true;
}

bool Mt940Leser::Umsatz(std::string_view value)
{
    const tagKDATE date = SwiftDatum(value);
    if (date.day == 0) return Fehler(zeile_, ":61:", z::sMt940KeinDatum);
    if (fremd_) {
        // A movement of a statement in a foreign currency is not taken.
        umsatz_ = nullptr;
        return true;
    }
    if (!offen_) {
        Log("Warnung: Umsatz ohne Eröffnungssaldo\n");
        offen_ = true;
    }
    // The movement's log lines, appended in one piece when it returns.
    LogZeile log(a_.log);
    log << kTrennlinie << "Valuta: " << DatumText(date) << " ";
    // The value date's six digits, then the entry date's four if there.
    std::size_t i = 6;
    while (i < value.size() && IstZiffer(value[i])) ++i;
    bool storno = false;
    if (i < value.size() && value[i] == 'R') {
        storno = true;
        log << Text(z::sMt940Storno);
        ++i;
    } else if (i < value.size() && value[i] == ' ') {
        ++i;
    }
    if (i >= value.size() || (value[i] != 'C' && value[i] != 'D')) return Fehler(zeile_, ":61:", z::sMt940KeineKennung);
    const char art = value[i] == 'C' ? 'D' : 'K';
    ++i;
    // The funds code, the last letter of the currency code; without one the
    // movement is in the currency of its statement.
    int currency = anfangWaehrung_ == 0 ? 0 : 1;
    if (i < value.size() && !IstZiffer(value[i])) {
        if (value[i] == 'R')
            currency = 1;
        else if (value[i] == 'M')
            currency = 0;
        ++i;
    }
    std::string_view read;
    // The transaction type (N, F or S and its code) follows the amount.
    auto amount = SwiftBetrag(value, i, "NFS", &read);
    if (!amount) return Fehler(zeile_, ":61:", z::sMt940KeinBetrag);
    const std::string_view code = currency == anfangWaehrung_ ? std::string_view(waehrungText_)
                                  : currency == 1              ? "EUR"
                                                               : "DEM";
    log << (art == 'K' ? "Betrag: -" : "Betrag:  ") << read << " " << code << "\n";
    // The sign on a plain amount: one inside the optional is written as a
    // number and then copied whole, which stalls the processor.
    Currency betrag = *amount;
    if (storno) betrag = -betrag;
    if (art == 'K') betrag = -betrag;
    Mt940Umsatz& u = a_.umsaetze.emplace_back();
    u.zeile = zeile_;
    u.valuta = date;
    u.betrag = betrag;
    u.waehrung = currency;
    u.storno = storno;
    u.art = art;
    umsatz_ = &u;
    // The rest of the line (transaction type, references) is not read; a tag
    // on the same line goes on as a line of its own.
    if (const std::size_t k = TagBeginnAb(value, i); k < value.size()) Halten(value.substr(k), false);
    return true;
}

// The length of the purpose's separator at k: '?', '>' or the section sign
// (Latin-1 or UTF-8); 0 when there is none.
std::size_t Trenner(std::string_view s, std::size_t k)
{
    const auto c = static_cast<unsigned char>(s[k]);
    if (c == '?' || c == '>' || c == 0xA7) return 1;
    if (c == 0xC2 && k + 1 < s.size() && static_cast<unsigned char>(s[k + 1]) == 0xA7) return 2;
    return 0;
}

// The first separator or tag start at or after k, s.size() when there is
// none; sep is the separator's length, 0 at a tag.
[[gnu::always_inline]] inline std::size_t TrennerOderTagAb(std::string_view s, std::size_t k, std::size_t& sep)
{
    for (;; ++k) {
        k = MerkmalAb(s, k);
        if (k >= s.size()) {
            sep = 0;
            return k;
        }
        if ((sep = Trenner(s, k)) || SwiftTagBeginn(s, k)) return k;
    }
}

void Mt940Leser::Zweck(std::string_view value)
{
    if (value.size() <= 4) return;
    // The purpose is built in the log and stays there: each path below ends
    // in logPurpose.
    const bool pending = ZweckBeginnen(a_.log);
    // The purpose's tail and the empty line after it are logged in one piece.
    auto logPurpose = [&] {
        if (!pending) return;
        stueck_[stueckLaenge_++] = '\n';
        stueck_[stueckLaenge_++] = '\n';
        ZweckSchreiben();
    };
    if (std::string_view(value.data(), 3) == "999") {
        const std::size_t end = TagBeginnAb(value, 3);
        if (pending) Anhaengen(value.substr(3, end - 3));
        logPurpose();
        return;
    }
    if (!(IstZiffer(value[0]) && IstZiffer(value[1]) && IstZiffer(value[2]))) {
        const std::size_t end = TagBeginnAb(value, 0);
        if (pending) Anhaengen(value.substr(0, end));
        logPurpose();
        if (end < value.size()) Halten(value.substr(end), false);
        return;
    }
    std::string& buf = puffer_;
    buf.assign(value.data() + 3, value.size() - 3);
    // Where the line read last begins in buf: a tag there is that line,
    // which goes on as it is.
    std::size_t zeileAb = std::string::npos;
    auto halten = [&](std::size_t at) {
        if (at == zeileAb)
            gehalten_ = true;
        else
            Halten(std::string_view(buf).substr(at), true);
    };
    std::size_t pos = 0, sep = 0;
    bool gefunden = false;  // the sub-field before found the separator at pos
    for (;;) {
        if (buf.size() - pos < 4) {
            // A separator or sub-field number may go on in the next line.
            if (!Weiter()) {
                aktuell_ = Zeile{};
                break;
            }
            // Nothing left over and a line that begins with a tag: that line
            // goes on as it is, without being joined.
            if (pos == buf.size() && SwiftTagBeginn(aktuell_.Text(), 0)) {
                gehalten_ = true;
                break;
            }
            buf.erase(0, pos);
            zeileAb = buf.size();
            buf += aktuell_.Text();
            pos = 0;
            gefunden = false;
            if (buf.empty()) continue;
        }
        std::size_t k = gefunden ? pos : TrennerOderTagAb(buf, pos, sep);
        gefunden = false;
        if (k >= buf.size()) {
            pos = k;
            continue;
        }
        if (!sep) {
            halten(k);
            break;
        }
        const std::size_t at = k;
        k += sep;
        while (k + 1 < buf.size() && !(IstZiffer(buf[k]) && IstZiffer(buf[k + 1]))) ++k;
        if (k + 1 >= buf.size()) {
            // A short rest may be the separator of a sub-field whose number
            // follows in the next line.
            pos = buf.size() - at < 4 ? at : buf.size();
            continue;
        }
        k += 2;
        const std::size_t end = TrennerOderTagAb(buf, k, sep);
        if (pending) Anhaengen({buf.data() + k, end - k});
        pos = end;
        if (pos < buf.size() && !sep) {
            halten(pos);
            break;
        }
        gefunden = pos < buf.size();
    }
    logPurpose();
}

void Mt940Leser::Zusatz(std::string_view value)
{
    if (value.size() <= 2) return;
    std::string text(value.substr(2));
    while (Weiter()) {
        const std::string_view line = aktuell_.Text();
        if (line.empty()) break;
        if (line[0] == ':') {
            gehalten_ = true;
            break;
        }
        if (line.size() <= 2 || text.size() > kZweckMax) continue;
        text += '\n';
        text += line.substr(2);
    }
    if (offen_ && umsatz_) {
        Log(text);
        Log("\n");
        ZweckBeginnen(a_.zwecke);
        Anhaengen(text);
        ZweckSchreiben();
    }
}

Mt940Auszug Mt940Leser::Lesen()
{
    a_.log.reserve(text_.size() * 2);
    // Room for about one movement in a hundred bytes (its line and a purpose
    // of a line or two) taken at once: a list grown step by step leaves its
    // old memory to the allocator, which then gives fresh pages for the
    // next read.
    a_.umsaetze.reserve(text_.size() / 100);
    bool have = Weiter();
    // The online-banking program's three lines: bank code, account and an
    // optional one; a bare statement begins with its first tag.
    if (have && aktuell_.art == Tag::Keine) {
        a_.bankleitzahl = std::string(aktuell_.Text());
        if (!ZeilenFolgen(2)) {
            a_.fehler = Text(z::sMt940Lesefehler);
            return Schluss();
        }
        Weiter();
        a_.konto = std::string(aktuell_.Text());
        Log(Formatted(z::sMt940Abfrage, a_.konto.c_str(), a_.bankleitzahl.c_str()));
        Weiter();
        // The third line is the program's when it begins with a digit, else
        // the statement's first.
        if (aktuell_.laenge != 0 && IstZiffer(aktuell_.Text()[0])) have = Weiter();
    }
    while (have) {
        gehalten_ = false;
        // The handlers replace the current line; the one handled stays in
        // the text or in a buffer of held rests that is not written meanwhile.
        // Its fields are taken one by one, as they were written (ZeileMitTag).
        const std::string_view text = aktuell_.Text();
        const Tag art = aktuell_.art;
        if (Abgelehnt(text)) {
            const std::string code = text.size() >= 14 ? std::string(text.substr(11, 3)) : std::string();
            int number = 0;
            for (char c : code)
                if (IstZiffer(c)) number = number * 10 + (c - '0');
            a_.abgelehnt = number;
            OhneUmsaetze();
            Log(Text(z::sMt940Abgelehnt));
            Log(TransferFehlerText(code));
            return Schluss();
        }
        if (art != Tag::Keine) {
            const std::string_view t = aktuell_.TagText(), value = aktuell_.Wert();
            bool ok = true;
            switch (art) {
            case Tag::Referenz: Log(Formatted(z::sMt940Referenz, std::string(value).c_str())); break;
            case Tag::Konto: Log(Formatted(z::sMt940Konto, std::string(value).c_str())); break;
            case Tag::AuszugNr:
                (erster_ ? a_.auszugNr : letzteNr_) = value;
                Log(Formatted(z::sMt940AuszugNr, std::string(value).c_str()));
                break;
            case Tag::Anfang: ok = Saldo(t, value, true); break;
            case Tag::Ende: ok = Saldo(t, value, false); break;
            case Tag::Umsatz: ok = Umsatz(value); break;
            case Tag::Zweck: Zweck(value); break;
            case Tag::Zusatz: Zusatz(value); break;
            case Tag::Keine:
            case Tag::Andere: break;
            }
            if (!ok) {
                OhneUmsaetze();
                return Schluss();
            }
        }
        have = gehalten_ ? aktuell_.laenge != 0 || Weiter() : Weiter();
    }
    if (!zuLang_.empty()) return Schluss();
    if (offen_) {
        Fehler(static_cast<int>(nr_), ":62F:", z::sMt940OhneSchluss);
        OhneUmsaetze();
        return Schluss();
    }
    Log(Formatted(z::sMt940Anzahl, static_cast<int>(a_.umsaetze.size())));
    if (!a_.auszugNr.empty() && !letzteNr_.empty() && a_.auszugNr.size() + letzteNr_.size() < 30)
        a_.auszugNr += ".." + letzteNr_;
    return Schluss();
}

}  // namespace

Mt940Auszug LeseMT940(std::string_view text, const Currency& dispo, const WaehrungIndexFn& currencyIndex)
{
    return Mt940Leser(text, dispo, currencyIndex).Lesen();
}

std::string TransferFehlerText(const std::string& code)
{
    int number = 0;
    for (char c : code)
        if (IstZiffer(c) && number < 100000) number = number * 10 + (c - '0');
    struct Eintrag {
        int code;
        UINT text;
    };
    static constexpr Eintrag kTexte[] = {
        {0, z::sTs0},     {1, z::sTs1},     {2, z::sTs2},     {3, z::sTs3},     {4, z::sTs4},
        {5, z::sTs5},     {6, z::sTs6},     {7, z::sTs7},     {8, z::sTs8},     {9, z::sTs9},
        {10, z::sTs10},   {12, z::sTs12},   {13, z::sTs13},   {14, z::sTs14},   {15, z::sTs15},
        {16, z::sTs16},   {17, z::sTs17},   {18, z::sTs18},   {19, z::sTs19},   {20, z::sTs20},
        {21, z::sTs21},   {22, z::sTs22},   {23, z::sTs23},   {24, z::sTs24},   {25, z::sTs25},
        {26, z::sTs26},   {27, z::sTs27},   {101, z::sTs101}, {102, z::sTs102}, {201, z::sTs201},
        {202, z::sTs202}, {203, z::sTs203}, {204, z::sTs204}, {205, z::sTs205}, {206, z::sTs206},
        {300, z::sTs300},
    };
    UINT id = z::sTsUnbekannt;
    for (const auto& e : kTexte)
        if (e.code == number) id = e.text;
    return "TS-FEHLER " + code + ": " + Text(id);
}

}  // namespace ktzvk
