#pragma once
// Little-endian byte writer and bounds-checked reader for the binary
// resource formats. Texts are written and read as raw bytes: the caller
// converts between UTF-8 and the format's code page.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qvx {

class ByteWriter {
public:
    void u8(std::uint8_t v) { data_.push_back(v); }
    void u16(std::uint16_t v);
    void u32(std::uint32_t v);
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void bytes(std::string_view raw);
    // raw bytes and a terminating zero
    void cstr(std::string_view raw);
    // UTF-16LE code units and a terminating zero (from UTF-8)
    void wstr(std::string_view utf8);
    std::size_t size() const { return data_.size(); }
    const std::vector<std::uint8_t>& data() const { return data_; }
    std::vector<std::uint8_t> take() { return std::move(data_); }

private:
    std::vector<std::uint8_t> data_;
};

// Every read past the end fails: the reader then stays failed, returns
// zeros and empty texts, and error() names the first offset that failed.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::string bytes(std::size_t n);
    // raw bytes up to a zero byte (consumed, not returned)
    std::string cstr();
    // UTF-16LE text up to a zero unit, returned as UTF-8
    std::string wstr();
    // A 16-bit word at an absolute offset, without moving; nullopt-like
    // false when it lies outside the data.
    bool peekU16(std::size_t offset, std::uint16_t& out) const;

    std::size_t pos() const { return pos_; }
    std::size_t size() const { return data_.size(); }
    std::size_t remaining() const { return failed_ ? 0 : data_.size() - pos_; }
    bool atEnd() const { return !failed_ && pos_ == data_.size(); }
    bool ok() const { return !failed_; }
    // Marks the reader failed with a message (first failure wins).
    void fail(std::string message);
    const std::string& error() const { return error_; }

private:
    bool need(std::size_t n, const char* what);

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    bool failed_ = false;
    std::string error_;
};

// True when the reader is intact and stands exactly at the end of its data;
// otherwise stores the reason in *error (when given).
bool FinishRead(const ByteReader& r, std::string* error);

}  // namespace qvx
