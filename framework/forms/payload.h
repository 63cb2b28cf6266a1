#pragma once
// Little-endian payloads of the files the form runtime writes itself (the
// spool records, the page file): 32-bit numbers, bytes and strings of a u32
// byte count followed by the bytes. Reads are bounds-checked: a read past
// the end gives 0 or the empty text and marks the reader failed.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "forms/formlib_records.h"

namespace qvx::forms {

class PayloadWriter {
public:
    void i32(std::int64_t v) { i32s({v}); }
    // Several numbers with one growth of the buffer: the spool writes
    // records of a dozen numbers for every text it places.
    void i32s(std::initializer_list<std::int64_t> values)
    {
        std::uint8_t* p = grow(4 * values.size());
        for (std::int64_t v : values) p = put32(p, v);
    }
    // Room for n more bytes, written through the pointer given back.
    std::uint8_t* grow(std::size_t n)
    {
        const std::size_t at = bytes.size();
        bytes.resize(at + n);
        return bytes.data() + at;
    }
    // A number at p; the place after it comes back.
    static std::uint8_t* put32(std::uint8_t* p, std::int64_t v)
    {
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) *p++ = static_cast<std::uint8_t>(u >> (8 * i));
        return p;
    }
    // An unsigned number of up to 32 bits as LEB128 (7 bits a byte, the
    // high bit set while more follow) at p: a byte count below 128 takes
    // one byte.
    static std::uint8_t* putVar(std::uint8_t* p, std::uint32_t v)
    {
        while (v >= 0x80) {
            *p++ = static_cast<std::uint8_t>(v | 0x80);
            v >>= 7;
        }
        *p++ = static_cast<std::uint8_t>(v);
        return p;
    }
    void u8(std::uint8_t v) { bytes.push_back(v); }
    void raw(std::string_view s) { bytes.insert(bytes.end(), s.begin(), s.end()); }
    void str(std::string_view s)
    {
        i32(static_cast<std::int64_t>(s.size()));
        raw(s);
    }
    Bytes bytes;
};

class PayloadReader {
public:
    explicit PayloadReader(const Bytes& b) : b_(b) {}
    int i32()
    {
        if (!need(4)) return 0;
        std::uint32_t v = b_[pos_] | (b_[pos_ + 1] << 8) | (b_[pos_ + 2] << 16) |
                          (static_cast<std::uint32_t>(b_[pos_ + 3]) << 24);
        pos_ += 4;
        return static_cast<int>(v);
    }
    std::uint32_t u32() { return static_cast<std::uint32_t>(i32()); }
    std::uint8_t u8() { return need(1) ? b_[pos_++] : 0; }
    std::string raw(std::size_t n)
    {
        if (!need(n)) return {};
        std::string s(reinterpret_cast<const char*>(b_.data() + pos_), n);
        pos_ += n;
        return s;
    }
    std::string str() { return raw(u32()); }
    // The number PayloadWriter::putVar writes; a number of more than 32
    // bits fails the reader.
    std::uint32_t var()
    {
        std::uint32_t v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            if (!need(1)) return 0;
            const std::uint8_t byte = b_[pos_++];
            if (shift == 28 && byte > 0x0F) break;
            v |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80)) return v;
        }
        ok_ = false;
        return 0;
    }
    // A var byte count and that many bytes into `out`, which keeps its
    // memory.
    void varStr(std::string& out)
    {
        const std::uint32_t n = var();
        if (!need(n)) {
            out.clear();
            return;
        }
        out.assign(reinterpret_cast<const char*>(b_.data() + pos_), n);
        pos_ += n;
    }
    bool ok() const { return ok_; }

private:
    bool need(std::size_t n)
    {
        if (!ok_ || b_.size() - pos_ < n) {
            ok_ = false;
            return false;
        }
        return true;
    }
    const Bytes& b_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace qvx::forms
