/*
 * Holds the byte-level code that the resource formats are built on. ByteWriter appends to a vector
 * that take() hands over. ByteReader walks over data it does not own, and its reads go through a
 * bounds check; the first failure is kept and later reads return empty values. A caller can
 * therefore read a whole structure without testing every step and call FinishRead once at the end.
 */
#include "res/bytes.h"
#include "utils/codepage.h"
#include "utils/strings.h"

namespace qvx {

namespace {

// Decodes UTF-8 (invalid bytes become U+FFFD) into code points.
std::u32string decodeUtf8(std::string_view s)
{
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp = U'\uFFFD';
        std::size_t len = utf8Decode(s, i, cp);
        out += cp;
        // A length of 0 still moves on by one byte, otherwise the loop would not end.
        i += len ? len : 1;
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------- writer

void ByteWriter::u16(std::uint16_t v)
{
    // Low byte first: 0x1234 becomes 34 12.
    data_.push_back(static_cast<std::uint8_t>(v & 0xFF));
    data_.push_back(static_cast<std::uint8_t>(v >> 8));
}

void ByteWriter::u32(std::uint32_t v)
{
    u16(static_cast<std::uint16_t>(v & 0xFFFF));
    u16(static_cast<std::uint16_t>(v >> 16));
}

void ByteWriter::bytes(std::string_view raw)
{
    data_.insert(data_.end(), raw.begin(), raw.end());
}

void ByteWriter::cstr(std::string_view raw)
{
    // A zero inside raw is written as it is, and ByteReader::cstr would end the text there.
    bytes(raw);
    u8(0);
}

void ByteWriter::wstr(std::string_view utf8)
{
    for (char32_t cp : decodeUtf8(utf8)) {
        if (cp >= 0x10000) {
            // Above U+FFFF a code point takes two units: U+1F600 less 0x10000 is 0xF600, which
            // gives D83D and DE00.
            cp -= 0x10000;
            u16(static_cast<std::uint16_t>(0xD800 + (cp >> 10)));
            u16(static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            u16(static_cast<std::uint16_t>(cp));
        }
    }
    u16(0);
}

// ---------------------------------------------------------------- reader

void ByteReader::fail(std::string message)
{
    // Later failures follow from the first, so their messages are dropped.
    if (failed_) return;
    failed_ = true;
    error_ = std::move(message);
}

bool ByteReader::need(std::size_t n, const char* what)
{
    if (failed_) return false;
    // pos_ is at most the size, so the subtraction cannot wrap, while pos_ + n could for a huge n.
    if (data_.size() - pos_ >= n) return true;
    fail(std::string(what) + " at offset " + std::to_string(pos_) + " runs past the end (" +
         std::to_string(data_.size()) + " bytes)");
    return false;
}

std::uint8_t ByteReader::u8()
{
    if (!need(1, "byte")) return 0;
    return data_[pos_++];
}

std::uint16_t ByteReader::u16()
{
    if (!need(2, "word")) return 0;
    auto v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

std::uint32_t ByteReader::u32()
{
    if (!need(4, "double word")) return 0;
    std::uint32_t v = 0;
    // Starts at the highest byte, so 78 56 34 12 gives 0x12345678.
    for (int k = 3; k >= 0; --k) v = (v << 8) | data_[pos_ + k];
    pos_ += 4;
    return v;
}

std::string ByteReader::bytes(std::size_t n)
{
    if (!need(n, "byte run")) return {};
    std::string s(reinterpret_cast<const char*>(data_.data() + pos_), n);
    pos_ += n;
    return s;
}

std::string ByteReader::cstr()
{
    if (failed_) return {};
    for (std::size_t k = pos_; k < data_.size(); ++k) {
        if (data_[k] != 0) continue;
        std::string s(reinterpret_cast<const char*>(data_.data() + pos_), k - pos_);
        pos_ = k + 1;
        return s;
    }
    fail("text at offset " + std::to_string(pos_) + " has no terminating zero");
    return {};
}

std::string ByteReader::wstr()
{
    std::size_t start = pos_;
    std::string out;
    while (true) {
        // remaining() is 0 on a failed reader, so the loop also ends there and the older message
        // stays.
        if (remaining() < 2) {
            fail("wide text at offset " + std::to_string(start) + " has no terminating zero");
            return {};
        }
        char32_t unit = u16();
        if (unit == 0) return out;
        if (unit >= 0xD800 && unit < 0xDC00) {
            std::uint16_t low = 0;
            // The second unit is only looked at first: D83D followed by DE00 gives U+1F600, but
            // any other unit stays unread and is decoded on its own in the next round.
            if (peekU16(pos_, low) && low >= 0xDC00 && low < 0xE000) {
                pos_ += 2;
                appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                continue;
            }
            unit = U'\uFFFD';
        } else if (unit >= 0xDC00 && unit < 0xE000) {
            unit = U'\uFFFD';
        }
        appendUtf8(out, unit);
    }
}

bool ByteReader::peekU16(std::size_t offset, std::uint16_t& out) const
{
    // The first test keeps the subtraction from wrapping.
    if (offset > data_.size() || data_.size() - offset < 2) return false;
    out = static_cast<std::uint16_t>(data_[offset] | (data_[offset + 1] << 8));
    return true;
}

bool FinishRead(const ByteReader& r, std::string* error)
{
    std::string why;
    // Leftover bytes count as an error, since they show that data and format do not match.
    if (!r.ok()) why = r.error();
    else if (!r.atEnd())
        why = std::to_string(r.size() - r.pos()) + " bytes left over after offset " +
              std::to_string(r.pos());
    else return true;
    if (error) *error = why;
    return false;
}

}  // namespace qvx
