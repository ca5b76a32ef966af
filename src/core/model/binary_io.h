#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "model/CL_Vecteur.h"

// The primitive encodings of the farm data file: little-endian, no padding.
namespace tarvel::io {

// Builds the bytes of a file in memory; the file itself is written in one go
// by whoever saves it, so that a failure can never leave half a file behind.
class BinaryWriter {
public:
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

    // Room for n bytes, so that a file of about that size is built without moving.
    void reserve(size_t n) { bytes_.reserve(n); }
    const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }
    size_t size() const { return bytes_.size(); }

private:
    std::string bytes_;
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

    int32_t i32();
    float f32();
    uint8_t u8();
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
        int32_t n = count(minBytesEach, what);
        int32_t noX = i32();
        if (!ok()) return false;
        for (int32_t i = 0; i < n; ++i) {
            T* e = readElement(*this);
            if (!ok() || !e) {
                delete e;
                return false;
            }
            v.ins(e);
        }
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

private:
    bool need(size_t n, const char* what);
    bool wholeArray(int n) const;

    const unsigned char* data_;
    size_t size_;
    size_t pos_ = 0;
    std::string error_;
};

}  // namespace tarvel::io
