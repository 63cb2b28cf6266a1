/*
 * Turns a mask string such as "$F%$L[5]" into the fields of a format record, and copies display
 * rules from one record to another. ParseMask runs a MaskParser whose cursor walks the text once:
 * a "$" code goes to a method that consumes its own arguments and writes straight into the record,
 * while plain text is remembered by position. Two closing steps then settle the account prefix and
 * rescale period and week bounds. Parsing adds to what the record already holds, so codes that
 * share a field depend on their order, and ResetFormat gives a blank start.
 */
#include "controls/format_mask.h"

#include <climits>
#include <cstring>

#include "controls/format_locale.h"
#include "utils/strings.h"
#include "win/text.h"

using namespace qvx;

namespace {

// Setting bit 0x20 lowers letters and leaves digits, "#", "%", "!" and "$" alone, as they already
// carry it. The terminator turns into a blank, so callers must test for the end or refuse a blank.
char lowerCode(char c) { return static_cast<char>(c | 0x20); }

LONG saturate(long long v)
{
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<LONG>(v);
}

void setSingles(tagFORMATINFO* f, const char* chars)
{
    std::memset(f->singles, 0, sizeof f->singles);
    // strncpy zero-fills unused places; a list of ten would have no terminator, so readers must
    // also stop at the array's size.
    std::strncpy(f->singles, chars, sizeof f->singles);
}

void clearSinglesAndRanges(tagFORMATINFO* f)
{
    std::memset(f->singles, 0, sizeof f->singles);
    std::memset(f->rangeStart, 0, sizeof f->rangeStart);
    std::memset(f->rangeEnd, 0, sizeof f->rangeEnd);
}

// The numbers of a bracket "[a;b;...]". Each place: digits accumulate, a "-"
// anywhere among them makes the number negative, reading stops at the first
// other character and the rest up to ";" or "]" is skipped. At most `most`
// places are read, further ones skipped. Returns false without a closing "]".
struct BracketNumbers {
    int count = 0;
    long long value[3] = {0, 0, 0};
};

bool readBracketNumbers(const char*& p, int most, BracketNumbers& out)
{
    ++p;  // "["
    for (;;) {
        long long v = 0;
        bool negative = false;
        // The wider type holds the excess: "99999999999" stops growing at 9999999999, and saturate
        // later makes it 2147483647.
        for (; asciiDigit(*p) || *p == '-'; ++p) {
            if (*p == '-')
                negative = true;
            else if (v < INT32_MAX)  // beyond that the number saturates
                v = v * 10 + (*p - '0');
        }
        while (*p && *p != ';' && *p != ']') ++p;
        if (!*p) return false;
        // An empty place still counts, as 0: "[;5]" gives count 2 with 0 and 5, and "[]" gives
        // count 1.
        if (out.count < most) out.value[out.count++] = negative ? -v : v;
        if (*p++ == ']') return true;
    }
}

// An optional "[n]"; absent gives 0.
bool readOptionalNumber(const char*& p, LONG& out)
{
    out = 0;
    if (*p != '[') return true;
    BracketNumbers n;
    if (!readBracketNumbers(p, 1, n)) return false;
    out = saturate(n.value[0]);
    return true;
}

// A colour component by the standard decimal conversion: blanks, sign,
// digits; the rest up to the terminator is not looked at.
long colourComponent(const char* p)
{
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    long v = 0;
    for (; asciiDigit(*p); ++p)
        if (v < 100000) v = v * 10 + (*p - '0');
    return negative ? -v : v;
}

// "[r;g;b]" after $St or $Sw. A green or blue component that is left out
// keeps the value of the last bracket of the same letter in this mask.
struct ColourMemory {
    long green = 0;
    long blue = 0;
};

bool readColour(const char*& p, ColourMemory& memory, DWORD& colour)
{
    ++p;  // "["
    // After an earlier "[1;2;3]", "[255;128]" yields 255, 128 and the remembered 3, so 0x0380FF.
    // An empty place is not left out: "[1;;3]" sets green to 0.
    long parts[3] = {0, memory.green, memory.blue};
    for (int i = 0; i < 3; ++i) {
        parts[i] = colourComponent(p);
        // The third component reads on to "]" even across a ";", so a fourth number is ignored.
        const char* end = p;
        while (*end && *end != ']' && (i == 2 || *end != ';')) ++end;
        if (!*end) return false;
        p = end + 1;
        if (*end == ']') break;
    }
    memory.green = parts[1];
    memory.blue = parts[2];
    colour = static_cast<DWORD>((parts[0] & 0xFF) | ((parts[1] & 0xFF) << 8) | ((parts[2] & 0xFF) << 16));
    return true;
}

// Serves one parse of one mask. Each code method must leave p_ just behind its own text; a false
// from it ends the parse, and fields set up to then stay changed.
class MaskParser {
public:
    MaskParser(tagFORMATINFO* f, const char* mask) : f_(f), mask_(mask), p_(mask) {}

    bool run();
    // Points into the caller's mask, so it is valid only as long as that, and nothing marks where
    // the run ends.
    const char* literal() const { return runLength_ ? mask_ + runStart_ : nullptr; }

private:
    bool code();
    void plainRun(const char* start);
    bool listText();
    bool frame();
    bool characters();
    bool characterList();
    bool typeCode();
    bool pictureCode();
    bool styleCode();
    bool rangeCode();
    bool pairCode(LONG* pair);

    tagFORMATINFO* f_;
    const char* mask_;
    const char* p_;
    std::size_t runStart_ = 0;
    std::size_t runLength_ = 0;
    // $St and $Sw remember their colours separately, each starting at 0 for a new parse.
    ColourMemory back_;
    ColourMemory text_;
};

bool MaskParser::run()
{
    while (*p_) {
        if (*p_ != '$') {
            plainRun(p_);
            continue;
        }
        if (!p_[1]) return false;  // "$" at the end of the mask
        if (p_[1] == '$') {
            plainRun(p_ + 1);  // the literal text keeps one "$"
            continue;
        }
        ++p_;
        if (!code()) return false;
    }
    return true;
}

// A run of plain text reaches to the next "$" (after its first character,
// which may itself be the "$" of "$$") or the end; the last run counts.
void MaskParser::plainRun(const char* start)
{
    const char* end = start + 1;
    while (*end && *end != '$') ++end;
    // "a$$b" makes two runs, "a" and then "$b", so literal() points at "$b".
    runStart_ = static_cast<std::size_t>(start - mask_);
    runLength_ = static_cast<std::size_t>(end - start);
    p_ = end;
}

// p_ stands on the character after "$".
bool MaskParser::code()
{
    // Numeric codes such as "$12" are read over and change nothing.
    if (asciiDigit(*p_)) {
        while (asciiDigit(*p_)) ++p_;
        return true;
    }
    if (*p_ == '[') return listText();
    switch (lowerCode(*p_++)) {
    case 'b':
        return frame();
    case 'c':
        return characters();
    // $D and $K each zero the other's field. A later type code can overwrite both: "$K[2]$F#" ends
    // with decimals 0 and maxDecimals 6, "$F#$K[2]" with 2 and 0.
    case 'd':
        f_->decimals = 0;
        return readOptionalNumber(p_, f_->maxDecimals);
    case 'k':
        f_->maxDecimals = 0;
        return readOptionalNumber(p_, f_->decimals);
    case 'f':
        return typeCode();
    case 'g':
        return pictureCode();
    case 'l': {
        LONG n = 0;
        if (!readOptionalNumber(p_, n)) return false;
        // The length is a WORD: -5 becomes 0, which is unlimited, and 70000 becomes 65535.
        f_->fieldLen = static_cast<WORD>(n < 0 ? 0 : (n > 0xFFFF ? 0xFFFF : n));
        return true;
    }
    case 'n':
    case 'z':
        return true;
    // The next character is taken as it stands, case included, and may even be "$"; $U treats the
    // fill character the same way.
    case 'p':
        if (!*p_) return false;
        f_->prefix = *p_++;
        return true;
    case 'r':
        ResetFormat(f_);
        if (*p_) ++p_;  // the character after R belongs to the code
        return true;
    case 's':
        return styleCode();
    case 'u':
        if (!*p_) return false;
        f_->fill = *p_++;
        return true;
    case 'w':
        return rangeCode();
    case 'x':
        return pairCode(f_->xPair);
    case 'y':
        return pairCode(f_->yPair);
    default:
        return false;
    }
}

bool MaskParser::listText()
{
    // The first "]" ends the list, so no item can contain one. "$[]" stores an empty text, which
    // still differs from having no list.
    const char* start = p_ + 1;
    const char* end = std::strchr(start, ']');
    if (!end) return false;
    f_->listText = std::string(start, end);
    p_ = end + 1;
    return true;
}

bool MaskParser::frame()
{
    // At the end of the mask this looks up the terminator, which gives -1 and stops the parse
    // before p_ moves.
    const int style = FrameStyleOfLetter(*p_);
    if (style < 0) return false;
    f_->frameStyle = static_cast<WORD>(style);
    ++p_;
    return true;
}

bool MaskParser::characters()
{
    // Either form of $C replaces what was admitted before; "$C[]" admits nothing. A later type
    // code such as $F% overwrites the flags again.
    clearSinglesAndRanges(f_);
    if (*p_ != '[') {
        f_->allowed = FA_ALL;
        return true;
    }
    ++p_;
    f_->allowed = 0;
    return characterList();
}

// "[#a-fX]" sets the digit flag, the range a to f and the single X. The flag symbols are tested
// first, so they can neither start a range nor become singles.
bool MaskParser::characterList()
{
    int singles = 0;
    int ranges = 0;
    for (; *p_ && *p_ != ']'; ++p_) {
        switch (*p_) {
        case '#': f_->allowed |= FA_DIGITS; continue;
        case '$': f_->allowed |= FA_LETTERS; continue;
        case '.': f_->allowed |= FA_DOT; continue;
        case ',': f_->allowed |= FA_COMMA; continue;
        case '-': f_->allowed |= FA_MINUS; continue;
        case '+': f_->allowed |= FA_PLUS; continue;
        case '_': f_->allowed |= FA_BLANK; continue;
        default: break;
        }
        // In "[a-]" the a becomes a single and "-" sets the minus flag. The order of the tests
        // keeps p_[2] from being read beyond the terminator.
        if (p_[1] == '-' && p_[2] && p_[2] != ']') {
            // The record has room for three ranges and ten singles; one more makes the mask
            // invalid.
            if (ranges == 3) return false;
            f_->rangeStart[ranges] = p_[0];
            f_->rangeEnd[ranges] = p_[2];
            ++ranges;
            p_ += 2;
        } else {
            if (singles == 10) return false;
            f_->singles[singles++] = *p_;
        }
    }
    if (*p_ != ']') return false;
    ++p_;
    return true;
}

bool MaskParser::typeCode()
{
    const FormatLocale& loc = formatLocale();
    const char separators[3] = {loc.thousandsSep, loc.decimalSep, 0};
    // $FW puts this type back and only adds the wildcard flag, so it can follow another type code.
    const BYTE previous = f_->type;
    f_->type = 0;
    for (;;) {
        const char letter = lowerCode(*p_);
        // Modifiers without a type letter behind them make the mask invalid.
        if (!*p_) return false;
        ++p_;
        switch (letter) {
        // N and O replace the modifiers read so far, while Z and U add to them: "$FNZ#" gives type
        // 0x52, "$FZN#" gives 0x12.
        case 'n': f_->type = FM_ALWAYSRED; continue;
        case 'o': f_->type = FM_REDNEGATIVE; continue;
        case 'z': f_->type |= FM_BLANKZERO; continue;
        case 'u': f_->type |= FM_NONEGATIVE; continue;
        case '%':
            f_->type |= FT_INTEGER;
            f_->allowed = FA_DIGITS;
            f_->decimals = 0;
            break;
        case '#':
        case '!':
            f_->type |= letter == '#' ? FT_REAL : FT_FIXED2;
            f_->allowed = FA_DIGITS;
            // The separators are copied from the current locale, so a mask parsed earlier keeps
            // its old ones after setFormatLocale.
            setSingles(f_, separators);
            f_->decimals = letter == '#' ? 0 : 2;
            f_->maxDecimals = 6;
            break;
        case '$':
        case 'c':
            f_->type |= FT_AMOUNT;
            f_->allowed = FA_DIGITS;
            setSingles(f_, separators);
            f_->decimals = loc.currencyDecimals;
            // Only an unset length gets the default: "$L[8]$FC" keeps 8, whereas "$L[8]$FD" ends
            // at 10.
            if (f_->fieldLen == 0) f_->fieldLen = 15;
            if (letter == '$') f_->realCurrency = 1;
            break;
        case 'd': {
            const char chars[8] = {loc.dateSep, 's', 'm', 't', 'j', 'r', 'v', 0};
            f_->type = 0x80 | FT_DATE;
            f_->allowed = FA_DIGITS;
            setSingles(f_, chars);
            f_->fieldLen = 10;
            f_->decimals = 0;
            break;
        }
        case 't': {
            const char chars[4] = {loc.timeSep, 's', 'S', 0};
            f_->type = 0x80 | FT_TIME;
            f_->allowed = FA_DIGITS;
            setSingles(f_, chars);
            f_->fieldLen = 8;
            f_->decimals = 0;
            break;
        }
        case 'r':
        case 'l':
            f_->type |= letter == 'r' ? FT_RIGHTFILL : FT_LEFTFILL;
            f_->allowed = FA_DIGITS;
            f_->decimals = 0;
            break;
        case 'f':
            f_->type = 0x80 | FT_FILENAME;
            f_->allowed = FA_DIGITS | FA_LETTERS | FA_DOT;
            f_->fieldLen = 12;
            f_->decimals = 3;
            break;
        case 'k':
            // The singles stay as $C left them, because choosePrefix reads them as kind letters
            // once the mask is done.
            f_->type = FT_ACCOUNT;
            f_->allowed = FA_DIGITS;
            f_->fieldLen = 7;
            f_->decimals = 0;
            f_->prefix = 'S';
            break;
        case 'e':
            f_->type = 0x80 | FT_TREE;
            f_->allowed = FA_DIGITS;
            setSingles(f_, ".");
            f_->fieldLen = 50;
            f_->decimals = 0;
            break;
        case 'p':
        case 'q':
            f_->type = 0x80 | (letter == 'q' ? FT_WEEK : FT_PERIOD);
            // Both digits are consumed here; otherwise "12" would be taken for plain text.
            if (letter == 'p' && p_[0] == '1' && p_[1] == '2') {
                f_->type = 0x80 | FT_PERIOD12;
                p_ += 2;
            }
            f_->allowed = FA_DIGITS;
            setSingles(f_, "/");
            f_->fieldLen = 7;
            f_->decimals = 0;
            break;
        case 'a':
            f_->allowed = FA_ALL;
            break;
        case 'w':
            f_->type = previous;
            f_->allowed |= FA_WILDCARD;
            break;
        default:
            return false;
        }
        // Bit 7 rules out a minus: "$F%" ends with flags 0x11, digits and minus, but "$FU%" with
        // 0x01.
        if (!(f_->type & 0x80)) f_->allowed |= FA_MINUS;
        return true;
    }
}

bool MaskParser::pictureCode()
{
    const char letter = lowerCode(*p_);
    LONG* id = nullptr;
    switch (letter) {
    case 'b': id = &f_->bitmapId; break;
    case 'c': id = &f_->cursorId; break;
    case 'i': id = &f_->iconId; break;
    case 'm': id = &f_->metafileId; break;
    default: return false;
    }
    ++p_;
    // This drops style letters given before the picture code; a $S code after it switches the kind
    // to styled.
    f_->style = FS_KIND_PICTURE;
    // For "$GI[12]" the run now starts behind the bracket and is then stretched to the mask's end,
    // so literal() points at "12]".
    if (*p_ == '[' && letter != 'b') runStart_ = static_cast<std::size_t>(p_ + 1 - mask_);
    if (!readOptionalNumber(p_, *id)) return false;
    if (f_->iconId || f_->bitmapId || f_->metafileId) runLength_ = std::strlen(mask_) - runStart_;
    return true;
}

bool MaskParser::styleCode()
{
    const FormatLocale& loc = formatLocale();
    DWORD& s = f_->style;
    // Only the kind is replaced, so successive $S codes add up until $Sn clears them.
    s = (s & ~FS_KINDMASK) | FS_KIND_STYLED;
    switch (lowerCode(*p_++)) {
    case 'r': s = (s | FS_RIGHT) & ~FS_CENTER; break;
    case 'c': s = (s | FS_CENTER) & ~FS_RIGHT; break;
    case 'k': s &= ~(FS_RIGHT | FS_CENTER); break;
    case 'u': s = (s | FS_UPPER) & ~FS_LOWER; break;
    case 'l': s = (s | FS_LOWER) & ~FS_UPPER; break;
    case 'p': s |= FS_PASSWORD; break;
    case 'o': s |= FS_READONLY; break;
    case 'f': s |= FS_FIXEDFONT; break;
    case 'v': s |= FS_VARFONT; break;
    case 's': s |= FS_SPIN; break;
    case 'b': s |= FS_LOOKUP; break;
    case 'e': s |= FS_NAVIGATE; break;
    case 'i': s |= FS_STEPKEYS; break;
    case 'h': s |= FS_SEARCH; break;
    case 'd': s |= FS_NAVDELETE; break;
    case 'j': s |= FS_LARGEFONT; break;
    case 'y': s |= FS_MEMOTOOLBAR; break;
    case 'n': s = FS_KIND_STYLED; break;
    case 'g':
        s |= FS_BACKCOLOR;
        f_->backColor = loc.buttonFaceColor;
        // This overrides a frame from an earlier $B, while a $B further on wins.
        f_->frameStyle = 5;
        break;
    case 't':
        s |= FS_BACKCOLOR;
        // Without a bracket the frame stays as it is; only an explicit colour sets frame 5.
        if (*p_ != '[') {
            f_->backColor = loc.titleColor;
            break;
        }
        if (!readColour(p_, back_, f_->backColor)) return false;
        f_->frameStyle = 5;
        break;
    case 'w':
        s |= FS_TEXTCOLOR;
        if (*p_ != '[') {
            f_->textColor = loc.windowTextColor;
            break;
        }
        return readColour(p_, text_, f_->textColor);
    default:
        return false;
    }
    return true;
}

bool MaskParser::rangeCode()
{
    f_->minimum = f_->maximum = f_->step = 0;
    if (*p_ != '[') return true;
    BracketNumbers n;
    if (!readBracketNumbers(p_, 3, n)) return false;
    // Values are kept in hundredths: "$W[1;10]" gives 100, 1000 and a step of 100, while "$W[5]"
    // gives 500 for both bounds and step 0.
    f_->minimum = saturate(n.value[0] * 100);
    if (n.count == 1) {
        f_->maximum = f_->minimum;
        return true;
    }
    f_->maximum = saturate(n.value[1] * 100);
    f_->step = n.count == 3 ? saturate(n.value[2] * 100) : 100;
    return true;
}

bool MaskParser::pairCode(LONG* pair)
{
    // A single number fills the first place and leaves the second at 0.
    pair[0] = pair[1] = 0;
    if (*p_ != '[') return true;
    BracketNumbers n;
    if (!readBracketNumbers(p_, 2, n)) return false;
    pair[0] = saturate(n.value[0]);
    pair[1] = saturate(n.value[1]);
    return true;
}

// An account without modifiers takes one of its kind letters as prefix: the
// given prefix when it is one of them, else the first.
void choosePrefix(tagFORMATINFO* f)
{
    if (f->type != FT_ACCOUNT || !f->singles[0]) return;
    const std::size_t n = strnlen(f->singles, sizeof f->singles);
    // "$FK$C[#DK]" arrives with the prefix S from $FK, which is not listed, so D is taken; with
    // "$C[#KS]" the S stays.
    if (f->prefix && std::memchr(f->singles, f->prefix, n)) return;
    f->prefix = f->singles[0];
}

void convertPeriodBounds(tagFORMATINFO* f, LONG oldMinimum, LONG oldMaximum)
{
    LONG m = 0;
    switch (maskType(*f)) {
    case FT_PERIOD:
    case FT_PERIOD12: m = 14; break;
    case FT_WEEK: m = 54; break;
    default: return;
    }
    // A bound equal to its value before this parse counts as already converted, since rescaling it
    // twice would ruin it. 0 means no bound.
    if (f->minimum != 0 && f->minimum != oldMinimum) f->minimum = ConvertWeekPeriodBound(f->minimum, m);
    if (f->maximum != 0 && f->maximum != oldMaximum) f->maximum = ConvertWeekPeriodBound(f->maximum, m);
}

}  // namespace

// The digits are letters of the code, not style numbers: "1" gives 3 and "2" gives 4. Unknown
// characters give -1.
int FrameStyleOfLetter(char letter)
{
    switch (qvx::asciiLower(letter)) {
    case 'u': return 1;
    case '3':
    case 'd': return 2;
    case '1': return 3;
    case '2': return 4;
    case 's': return 5;
    case 'w': return 6;
    case 'g': return 7;
    default: return -1;
    }
}

// Makes the record a plain text mask that admits every character. Fields not set here keep their
// values, among them inUse, the $X and $Y pairs and both colours.
void ResetFormat(tagFORMATINFO* f)
{
    f->frameStyle = 0;
    f->style = 0;
    f->fieldLen = 0;
    f->minimum = f->maximum = f->step = f->decimals = 0;
    f->type = 0;
    f->allowed = FA_ALL;
    f->fill = '0';
    f->prefix = 0;
    clearSinglesAndRanges(f);
    f->listText.reset();
    // This gives up the record's hold on the picture; the deleter runs once no other holder is
    // left.
    f->picture.reset();
    f->pictureKind = -1;
    f->pictureOwned = 0;
    f->iconId = f->bitmapId = f->cursorId = f->metafileId = 0;
    f->pictureName.clear();
}

int ParseMask(tagFORMATINFO* f, const char* mask, const char** literal)
{
    if (literal) *literal = nullptr;
    if (!f || !mask) return 0;
    // Taken before any code can overwrite them, so that convertPeriodBounds can tell new bounds
    // from old ones.
    const LONG oldMinimum = f->minimum;
    const LONG oldMaximum = f->maximum;
    MaskParser parser(f, mask);
    if (!parser.run()) return 0;
    // Both steps wait for the whole mask because $C and $W may stand before or after $F.
    choosePrefix(f);
    convertPeriodBounds(f, oldMinimum, oldMaximum);
    if (literal) *literal = parser.literal();
    return 1;
}

void MergeFormat(tagFORMATINFO* target, const tagFORMATINFO* source)
{
    // 0x1F00 includes the spin, lookup, navigate and background colour bits. For kept bits the
    // target's own state wins, set or not; alignment, case and the remaining bits come from the
    // source.
    constexpr DWORD kept = FS_KINDMASK | FS_PASSWORD | FS_READONLY | 0x1F00;
    if (target->frameStyle == 0) target->frameStyle = source->frameStyle;
    target->style = (target->style & kept) | (source->style & ~kept);
    target->fieldLen = source->fieldLen;
    target->minimum = source->minimum;
    target->maximum = source->maximum;
    target->step = source->step;
    target->decimals = source->decimals;
    target->type = source->type;
    target->allowed = source->allowed;
    // Copied as whole arrays, since ten singles would have no terminator.
    std::memcpy(target->singles, source->singles, sizeof target->singles);
    std::memcpy(target->rangeStart, source->rangeStart, sizeof target->rangeStart);
    std::memcpy(target->rangeEnd, source->rangeEnd, sizeof target->rangeEnd);
    target->fill = source->fill;
    target->prefix = source->prefix;
    if (target->style & FS_BACKCOLOR) target->backColor = source->backColor;
    // FS_TEXTCOLOR is not a kept bit, so the bit and its colour arrive from the source together.
    if (target->style & FS_TEXTCOLOR) target->textColor = source->textColor;
    target->iconId = source->iconId;
    target->bitmapId = source->bitmapId;
    target->metafileId = source->metafileId;
    target->pictureName = source->pictureName;
    target->listText = source->listText;
}

// Turns a bound written as number and year digits into year * multiplier + number, so that bounds
// compare in order of time. Dividing by 100 undoes the scaling of $W.
LONG ConvertWeekPeriodBound(LONG bound, LONG multiplier)
{
    const long long v = bound / 100;
    long long result;
    // From 10000 on the year has four digits: 122005 with multiplier 14 gives 12 + 2005 * 14 =
    // 28082.
    if (v >= 10000) {
        result = v / 10000 + (v % 10000) * multiplier;
    } else {
        // Two-digit years start in the 1900s: 1295 gives 12 + 1995 * 14 = 27942. 105 gives 1 +
        // 1905 * 14 = 26671, which is below 1970 * 14 = 27580, so a century is added and 28071
        // stands for 2005.
        result = v / 100 + (v % 100 + 1900) * multiplier;
        if (result < 1970LL * multiplier) result += 100LL * multiplier;
    }
    return saturate(result);
}
