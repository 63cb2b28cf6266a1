// Rewriting a data file of an older record layout; see old_layout.h.
#include "old_layout.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "utils/msgbox.h"
#include "utils/strings.h"
#include "win/window.h"

namespace btrv {
namespace {

// Rebuilds a data file in the current record layout when its stored layout differs. Old fields are
// paired with new ones once, giving each old field a target offset and a size code; each row is
// then read from the old file, converted value by value into a zeroed buffer, and inserted into a
// temporary file beside it. Only when all rows are copied and both files are closed does the
// temporary file take the old one's name; on failure it is removed. Pairing goes by type, caption
// and order, so the field order of both descriptions matters.
bool SameCaption(const std::string& a, const std::string& b)
{
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
                  return std::tolower(x) == std::tolower(y);
              });
}

// The type table: may an old field of type `o` go to a new one of type `n`,
// and does the value keep its sign when widened.
bool Accepted(std::uint16_t o, std::uint16_t n, bool* sign)
{
    *sign = (o == 3 && (n == 3 || n == 5));
    // Equal types fit, even those the table does not list. The table is one-way in places: an old
    // 4 may become 3, but an old 3 may change only to 5.
    if (o == n)
        return true;
    switch (o) {
    case 1: return n == 2;
    case 2: return n == 1 || n == 3 || n == 6;
    case 3: return n == 5;
    case 4: return n == 3 || n == 6 || n == 15 || n == 16;
    case 5:
    case 6: return n == 3;
    case 16: return n == 4 || n == 6 || n == 3;
    default: return false;
    }
}

// The field test: whether the pair fits and its size entry.
bool Fits(const LayoutField& o, const LayoutField& n, bool sameType, bool byCaption, int* size)
{
    if (byCaption && !SameCaption(o.caption, n.caption))
        return false;
    // Differing types are let through only for a caption match going to type 3; the table below
    // still has to accept the pair.
    if (sameType && o.type != n.type && !(byCaption && n.type == 3))
        return false;
    // The size entry tells ConvertValue how to copy: 0 for equal sizes, the new size negated when
    // the sign must be kept, otherwise the new size. A 2-byte type 3 going to a 4-byte type 5
    // gives -4; a 2-byte type 4 going to a 4-byte type 3 gives 4.
    bool sign = false;
    if (!Accepted(o.type, n.type, &sign))
        return false;
    *size = o.size == n.size ? 0 : (sign ? -n.size : n.size);
    return true;
}

std::uint16_t Get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
void Put16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v)
{
    Put16(p, static_cast<std::uint16_t>(v));
    Put16(p + 2, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

std::vector<FieldMove> MatchFields(const LayoutDescription& oldLayout, const LayoutDescription& current,
                                   const std::string& table)
{
    // A working copy, because a caption may be renamed below to make it match.
    LayoutDescription old = oldLayout;
    const auto& nf = current.fields;
    std::vector<FieldMove> moves(old.fields.size());
    bool abfPos = SameCaption(table, "*ABFPos");
    bool abfDok = SameCaption(table, "*ABFDOK");
    std::size_t j = 0;
    // Here i walks the old fields and j marks the next new field not yet taken. As j only moves
    // forward, pairs keep their order, apart from the one fixed move to field 52.
    for (std::size_t i = 0; i < old.fields.size(); ++i) {
        if (j >= nf.size())
            continue;
        if (abfPos && i == 17 && SameCaption(old.fields[17].caption, "Preiseinheit"))
            old.fields[17].caption = "Preiseinheit-Index";
        if (abfPos && i == 28 && old.fields.size() > 34 && nf.size() > 52 && old.fields[34].type == 11
            && nf[34].type == 4) {
            // Size 0 copies the value at its old width. The target lies far ahead, so j stays
            // where it is for the next old field.
            moves[i] = {nf[52].offset, 0};
            continue;
        }
        // This old field is dropped without using up the new one, which stays available to the
        // next old field.
        if (abfDok && SameCaption(old.fields[i].caption, "Rchng.-Empf.") && SameCaption(nf[j].caption, "zu Händen"))
            continue;
        int size = 0;
        // At the current position an equal type is enough, so a renamed field keeps its value.
        // Failing that, an equal caption allows a change of type the table accepts.
        if (Fits(old.fields[i], nf[j], true, false, &size) || Fits(old.fields[i], nf[j], false, true, &size)) {
            moves[i] = {nf[j].offset, size};
            ++j;
            continue;
        }
        // If the next old field matches this new one in type and caption, the current old field
        // has been removed from the layout. It gets no target, and the extra step of i passes over
        // the field just paired.
        if (i + 1 < old.fields.size() && Fits(old.fields[i + 1], nf[j], true, true, &size)) {
            moves[i + 1] = {nf[j].offset, size};
            ++j;
            ++i;
            continue;
        }
        std::size_t found = nf.size();
        // Looks further ahead for new fields inserted in between, first by type and caption, then
        // by type alone. With old A, B and new X, A, B, where X is of an unrelated type, A is
        // found at 1, j becomes 2 and B pairs directly; X stays zero. If nothing is found, j does
        // not move and the old value is dropped.
        for (int pass = 0; pass < 2 && found == nf.size(); ++pass)
            for (std::size_t k = j + 1; k < nf.size(); ++k)
                if (Fits(old.fields[i], nf[k], true, pass == 0, &size)) {
                    found = k;
                    break;
                }
        if (found < nf.size()) {
            moves[i] = {nf[found].offset, size};
            j = found + 1;
        }
    }
    return moves;
}

// Expects the target bytes to be zero already: a shorter value copied into a wider field leaves
// the upper bytes untouched. Values are stored low byte first, so copying the leading bytes keeps
// the low part of a number.
void ConvertValue(const LayoutField& old, const FieldMove& move, const std::uint8_t* oldRow, std::uint8_t* newRow)
{
    if (move.target < 0)
        return;
    const std::uint8_t* from = oldRow + old.offset;
    std::uint8_t* to = newRow + move.target;
    int s = old.size;
    int e = move.size;
    if (e == 0 || e == s || e == -s) {
        std::memcpy(to, from, static_cast<std::size_t>(s));
    } else if (e > 0 && s >= e) {
        std::memcpy(to, from, static_cast<std::size_t>(e));
        // Cutting the text may have removed its terminator, so the last byte is given up for a new
        // one.
        if (old.type == 12)
            to[e - 1] = 0;
    } else if (e > 0) {
        // Two bytes become two 16-bit words, the second being a two-digit year with its turn at
        // 80: 3 and 5 give 3 and 2005, 3 and 99 give 3 and 1999. Two zero bytes stay empty instead
        // of turning into the year 2000.
        if ((old.type == 21 || old.type == 22) && s == 2) {
            std::uint8_t b0 = from[0], b1 = from[1];
            bool empty = b0 == 0 && b1 == 0;
            Put16(to, empty ? 0 : b0);
            Put16(to + 2, empty ? 0 : static_cast<std::uint16_t>(b1 < 80 ? b1 + 2000 : b1 + 1900));
        } else if (old.type == 4 && s > 2 && e == 2 * s) {
            // A row of 16-bit values is widened one by one, since a plain copy would pack two of
            // them into each 32-bit place. 0xFFFF becomes 0xFFFFFFFF so that it keeps its special
            // meaning.
            for (int k = 0; k < s / 2; ++k) {
                std::uint16_t v = Get16(from + 2 * k);
                Put32(to + 4 * k, v == 0xFFFF ? 0xFFFFFFFFu : v);
            }
        } else {
            std::memcpy(to, from, static_cast<std::size_t>(s));
        }
    } else if (s >= -e) {
        std::memcpy(to, from, static_cast<std::size_t>(-e));
    } else if (s == -e / 2) {
        // Each 16-bit value is widened with its sign: 0xFFFE, which is -2, becomes 0xFFFFFFFE.
        for (int k = 0; k < s / 2; ++k) {
            auto v = static_cast<std::int16_t>(Get16(from + 2 * k));
            Put32(to + 4 * k, static_cast<std::uint32_t>(static_cast<std::int32_t>(v)));
        }
    } else {
        LogMsg(-1, "FieldConvert Sizemismatch Old: %d,New: %d", s, e);
    }
}

bool BtrvConvertOldLayout(HWND window, FileState& current, const std::string& dataFile, LayoutDescription old,
                          const LayoutDescription& currentLayout, const std::string& table)
{
    // The temporary file lies in the same folder, so the final rename stays within one file
    // system.
    std::string temp = WithExtension(dataFile, "~at");
    const char* name = table.c_str();
    FileState oldFile;
    std::string tempKey = temp + '\0';
    std::int32_t length = static_cast<std::int32_t>(current.createBlock.size());
    // Creates with 0 where CreateUnlessExists passes -1, so a temporary file left by an
    // interrupted run is replaced.
    bool ok = Call(window, 0, opCreate, current.position.data(), current.createBlock.data(), &length, tempKey.data(), 0,
                   name);
    bool oldOpen = ok && OpenFile(window, oldFile, dataFile, kModeReadOnly | 0x40, name);
    std::vector<std::uint8_t> stat(1024, 0);
    std::int32_t statLength = static_cast<std::int32_t>(stat.size());
    std::uint8_t statKey[64] = {};
    ok = oldOpen && Call(window, 0, opStat, oldFile.position.data(), stat.data(), &statLength, statKey, 0, name);
    bool newOpen = ok && OpenFile(window, current, temp, kModeAccelerated, name);
    bool copied = false;
    if (newOpen) {
        std::vector<FieldMove> moves = MatchFields(old, currentLayout, table);
        std::vector<std::uint8_t> oldRow(std::max<std::size_t>(old.recordLength, 4096));
        // Room behind the row for the widest old value, so that a value
        // carried to a narrower field near the end of the row cannot write
        // past it; only the row itself is stored.
        std::size_t widest = 8;
        for (const auto& f : old.fields)
            widest = std::max<std::size_t>(widest, 2u * f.size);
        std::vector<std::uint8_t> newRow(currentLayout.recordLength + widest);
        std::int32_t rowLength = static_cast<std::int32_t>(oldRow.size());
        bool more = Call(window, 0, opStepFirst, oldFile.position.data(), oldRow.data(), &rowLength, nullptr, 0, name);
        bool inserted = true;
        while (more) {
            // Clears the values of the previous row; new fields without an old counterpart are
            // stored as zero.
            std::fill(newRow.begin(), newRow.end(), 0);
            for (std::size_t i = 0; i < old.fields.size(); ++i)
                if (old.fields[i].offset + old.fields[i].size <= rowLength)
                    ConvertValue(old.fields[i], moves[i], oldRow.data(), newRow.data());
            std::int32_t newLength = currentLayout.recordLength;
            inserted = Call(window, 0, opInsert + current.operationBias, current.position.data(), newRow.data(),
                            &newLength, current.key.data(), 0, name);
            if (!inserted)
                break;
            // The engine has put the length of the last row here, so the full buffer size must be
            // given again before each step.
            rowLength = static_cast<std::int32_t>(oldRow.size());
            more = Call(window, 0, opStepNext, oldFile.position.data(), oldRow.data(), &rowLength, nullptr, 0, name);
        }
        tagDBSTRUCT* state = static_cast<tagDBSTRUCT*>(GetProp(window, kPropState));
        // Status 9 is the engine's end of file, the normal way out of the loop; an empty file
        // reaches it on the first step. Another step error leaves the copy incomplete. This has to
        // be read before the closes below replace the status.
        copied = inserted && state && (state->status == 9 || state->status == 0);
    }
    std::int32_t none = 0;
    // Each file that was opened is closed, whatever happened to the other, and both must be closed
    // before the rename.
    bool closedNew = newOpen && Call(window, 0, opClose, current.position.data(), nullptr, &none, nullptr, 0, name);
    bool closedOld = oldOpen && Call(window, 0, opClose, oldFile.position.data(), nullptr, &none, nullptr, 0, name);
    // The block described the temporary file; the caller opens the data file with the same state
    // afterwards and starts from an empty block.
    current.position.fill(0);
    std::error_code ec;
    if (copied && closedNew && closedOld) {
        // Until this succeeds the original file is still in place, so a failure up to here costs
        // only the temporary copy.
        std::filesystem::rename(temp, dataFile, ec);
        if (!ec)
            return true;
    }
    std::filesystem::remove(temp, ec);
    return false;
}

}  // namespace btrv
