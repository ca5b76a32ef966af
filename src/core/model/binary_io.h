#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "model/CL_Vecteur.h"

// The primitive encodings of the farm data file: little-endian, no padding.
namespace tarvel::io {

// Builds the bytes of a file: in memory, or handed in pieces to a sink (the safe
// write of a data file), so that a large file never needs all of its bytes at once
// nor a fresh buffer for each save.
class BinaryWriter {
public:
    // Takes a piece of the bytes; false when it could not (the write failed).
    using Sink = std::function<bool(std::string_view)>;
    static constexpr size_t kPieceSize = size_t{1} << 18;

    // Every byte stays in memory (bytes()).
    BinaryWriter() = default;
    // The bytes go to the sink whenever about pieceSize of them are held, and at flush().
    explicit BinaryWriter(Sink sink, size_t pieceSize = kPieceSize);

    void i32(int32_t v);
    void f32(float v);
    void u8(uint8_t v);
    void raw(const void* data, size_t size);

    // Trimmed copy of s: int32 length, the bytes, one zero byte.
    void text(std::string_view s);
    // int32 length of s plus one, then s and its zero byte (layout-line titles).
    void titleBytes(std::string_view s);
    // Ten letters and a zero byte; missing letters are written as zero bytes.
    void outcomeChain(std::string_view letters);

    void floats(const float* values, int n);
    void ints(const int32_t* values, int n);
    void tenFloats(const float (&values)[10]) { floats(values, 10); }
    void elevenFloats(const float (&values)[11]) { floats(values, 11); }
    void tenInts(const int32_t (&values)[10]) { ints(values, 10); }

    // The No of the target, or `none` when there is no target.
    template <class T>
    void link(const T* target, int32_t none) { i32(target ? target->No : none); }

    // Nbelt, NoX, then each element in vector order.
    template <class T, class WriteElement>
    void vector(const CL_Vecteur<T>& v, WriteElement writeElement) {
        i32(v.Nbelt);
        i32(v.NoX);
        for (int i = 0; i < v.Nbelt; ++i) writeElement(*this, *v[i]);
    }

    // Count, then each element.
    template <class Range, class WriteElement>
    void list(const Range& elements, WriteElement writeElement) {
        i32(static_cast<int32_t>(std::size(elements)));
        for (const auto& e : elements) writeElement(*this, e);
    }

    // Hands the bytes held to the sink; false when it refused this piece or an
    // earlier one (nothing more is handed to it then). Without a sink, true.
    bool flush();

    // Room for n bytes, so that a file of about that size is built without moving.
    void reserve(size_t n) { bytes_.reserve(n); }
    // The bytes held: all of them without a sink, those not yet handed over with one.
    const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }
    // Every byte written so far, handed over or not.
    size_t size() const { return handedOver_ + bytes_.size(); }

private:
    // Called after each write: a full piece goes to the sink.
    void spillWhenFull() {
        if (bytes_.size() >= pieceSize_) [[unlikely]]
            flush();
    }

    std::string bytes_;
    Sink sink_;
    size_t pieceSize_ = SIZE_MAX;
    size_t handedOver_ = 0;
    bool sinkFailed_ = false;
};

// Reads the primitives from bytes held in memory. Every read checks the bytes
// left: the first failure records a message with its offset, and from then on
// every read returns zero or empty, so a caller can read a whole record and
// check ok() once. Nothing is ever read past the end or allocated without bound.
class BinaryReader {
public:
    BinaryReader(const void* data, size_t size)
        : data_(static_cast<const unsigned char*>(data)), size_(size) {}
    explicit BinaryReader(std::string_view bytes) : BinaryReader(bytes.data(), bytes.size()) {}

    // The bulk of a file is read through these: the usual case is inline.
    int32_t i32() {
        if (ok() && size_ - pos_ >= 4) [[likely]] {
            const uint32_t v = le32(data_ + pos_);
            pos_ += 4;
            return static_cast<int32_t>(v);
        }
        return i32Short();
    }
    float f32() {
        if (ok() && size_ - pos_ >= 4) [[likely]] {
            const uint32_t bits = le32(data_ + pos_);
            pos_ += 4;
            if ((bits & kExponentBits) == kExponentBits) [[unlikely]]
                return nonFiniteRead(pos_ - 4, -1, 0);
            float v;
            std::memcpy(&v, &bits, 4);
            return v;
        }
        return f32Short();
    }
    uint8_t u8() {
        if (ok() && pos_ < size_) [[likely]]
            return data_[pos_++];
        return u8Short();
    }
    bool raw(void* out, size_t size);

    // int32 L, then L + 1 bytes; the value up to the first zero byte, trimmed.
    std::string text();
    // int32 L (text plus its zero byte), then L bytes; the value up to the first zero byte.
    std::string titleBytes();
    // Eleven bytes: ten letters and a zero byte; returns the ten letters.
    std::string outcomeChain();

    void floats(float* out, int n);
    void ints(int32_t* out, int n);
    void tenFloats(float (&out)[10]) { floats(out, 10); }
    void elevenFloats(float (&out)[11]) { floats(out, 11); }
    void tenInts(int32_t (&out)[10]) { ints(out, 10); }

    // An int32 count of elements each taking at least minBytesEach bytes:
    // a negative count, or one the bytes left cannot hold, fails the reader
    // and gives 0.
    int32_t count(size_t minBytesEach, const char* what);

    // Empties v (deleting its elements), reads Nbelt and NoX, then each element
    // with readElement(reader) -> T* (null or a failed reader stops the read;
    // the element read last is dropped), appending with ins. NoX is restored.
    template <class T, class ReadElement>
    bool vector(CL_Vecteur<T>& v, size_t minBytesEach, const char* what, ReadElement readElement) {
        v.purge();
        const Where outer = where_;
        int32_t n = count(minBytesEach, what);
        int32_t noX = i32();
        if (!ok()) return false;
        for (int32_t i = 0; i < n; ++i) {
            at(what, i);
            T* e = readElement(*this);
            if (!ok() || !e) {
                delete e;
                return false;
            }
            v.ins(e);
        }
        where_ = outer;
        v.NoX = noX;
        return true;
    }

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    size_t offset() const { return pos_; }
    size_t remaining() const { return size_ - pos_; }
    bool atEnd() const { return pos_ >= size_; }

    // Records the first failure; later ones are ignored.
    void fail(std::string_view message);

    // A figure the file holds that is no number (an infinity, a NaN) is read as 0, so
    // that the calculation, the windows and the exports meet numbers only; each is
    // kept here with where it stood, for the caller to tell.
    struct NonFinite {
        size_t offset = 0;         // of its four bytes
        const char* part = nullptr;  // what was being read (as count() names it), or null
        int element = -1;          // its record's rank there, from 0; -1 unknown
        int value = -1;            // its rank in an array of values, from 0; -1 alone
        int values = 0;            // the length of that array; 0 alone
        std::string place;         // what the caller was reading (a farm, a formula)
        int firstYear = 0;         // the place's first simulated year; 0 none
    };
    const std::vector<NonFinite>& nonFinite() const { return nonFinite_; }

    // What is read from now on: the part and the rank of its record (count() and
    // vector() say it; a reader of its own loop says it for each record).
    void at(const char* part, int element) { where_ = {part, element}; }
    // Names what the caller reads while it stands (a farm and its first simulated year,
    // a formula): asked only for a figure that is no number.
    using PlaceName = std::function<std::string()>;
    class Place {
    public:
        Place(BinaryReader& r, const PlaceName& name, int firstYear)
            : r_(r), name_(r.placeName_), firstYear_(r.placeFirstYear_) {
            r.placeName_ = &name;
            r.placeFirstYear_ = firstYear;
        }
        ~Place() {
            r_.placeName_ = name_;
            r_.placeFirstYear_ = firstYear_;
        }
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

    private:
        BinaryReader& r_;
        const PlaceName* name_;
        int firstYear_;
    };

private:
    static constexpr uint32_t kExponentBits = 0x7f800000u;
    // Kept with where it stood; 0 in its place.
    float nonFiniteRead(size_t offset, int value, int values);

    static uint32_t le32(const unsigned char* p) {
        return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
               (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    }
    // Past the end, or after a failure: the failure recorded, and zero.
    int32_t i32Short();
    float f32Short();
    uint8_t u8Short();
    bool need(size_t n, const char* what);
    bool wholeArray(int n) const;

    struct Where {
        const char* part = nullptr;
        int element = -1;
    };

    const unsigned char* data_;
    size_t size_;
    size_t pos_ = 0;
    std::string error_;
    Where where_;
    const PlaceName* placeName_ = nullptr;
    int placeFirstYear_ = 0;
    std::vector<NonFinite> nonFinite_;
};

// The line of the error log that tells a figure the reader took as 0: where it stood
// (the place, the part, the record's rank and its year or rank among the values).
std::string nonFiniteLine(const BinaryReader::NonFinite& n);

}  // namespace tarvel::io
