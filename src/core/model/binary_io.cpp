#include "model/binary_io.h"

#include <cstring>

#include "common/text.h"
#include "model/read_texts.h"

namespace tarvel::io {

namespace {

void setLe32(char* b, uint32_t v) {
    b[0] = static_cast<char>(v & 0xFF);
    b[1] = static_cast<char>((v >> 8) & 0xFF);
    b[2] = static_cast<char>((v >> 16) & 0xFF);
    b[3] = static_cast<char>((v >> 24) & 0xFF);
}

void putLe32(std::string& out, uint32_t v) {
    char b[4];
    setLe32(b, v);
    out.append(b, 4);
}

uint32_t bitsOf(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return bits;
}

float floatOf(uint32_t bits) {
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

uint32_t getLe32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

// ---- writer

BinaryWriter::BinaryWriter(Sink sink, size_t pieceSize)
    : sink_(std::move(sink)), pieceSize_(pieceSize > 0 ? pieceSize : 1) {
    // One buffer for the whole file, a piece and the longest write past it.
    bytes_.reserve(pieceSize_ + 4096);
}

bool BinaryWriter::flush() {
    if (!sink_) return true;
    if (!sinkFailed_ && !bytes_.empty()) sinkFailed_ = !sink_(bytes_);
    handedOver_ += bytes_.size();
    bytes_.clear();
    return !sinkFailed_;
}

void BinaryWriter::i32(int32_t v) {
    putLe32(bytes_, static_cast<uint32_t>(v));
    spillWhenFull();
}

void BinaryWriter::f32(float v) {
    putLe32(bytes_, bitsOf(v));
    spillWhenFull();
}

void BinaryWriter::u8(uint8_t v) {
    bytes_ += static_cast<char>(v);
    spillWhenFull();
}

void BinaryWriter::raw(const void* data, size_t size) {
    bytes_.append(static_cast<const char*>(data), size);
    spillWhenFull();
}

void BinaryWriter::text(std::string_view s) {
    std::string t = text::trimmed(s);
    // A zero byte inside would end the text on reading: cut it there now.
    if (auto nul = t.find('\0'); nul != std::string::npos) t = text::trimmed(t.substr(0, nul));
    putLe32(bytes_, static_cast<uint32_t>(t.size()));
    bytes_ += t;
    bytes_ += '\0';
    spillWhenFull();
}

void BinaryWriter::titleBytes(std::string_view s) {
    std::string_view t = s.substr(0, s.find('\0'));
    putLe32(bytes_, static_cast<uint32_t>(t.size() + 1));
    bytes_.append(t.data(), t.size());
    bytes_ += '\0';
    spillWhenFull();
}

void BinaryWriter::outcomeChain(std::string_view letters) {
    for (size_t i = 0; i < 10; ++i) bytes_ += i < letters.size() ? letters[i] : '\0';
    bytes_ += '\0';
    spillWhenFull();
}

// Arrays are the bulk of a data file: each is put in at once.
void BinaryWriter::floats(const float* values, int n) {
    if (n <= 0) return;
    const size_t at = bytes_.size();
    bytes_.resize(at + 4 * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) setLe32(&bytes_[at + 4 * static_cast<size_t>(i)], bitsOf(values[i]));
    spillWhenFull();
}

void BinaryWriter::ints(const int32_t* values, int n) {
    if (n <= 0) return;
    const size_t at = bytes_.size();
    bytes_.resize(at + 4 * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) setLe32(&bytes_[at + 4 * static_cast<size_t>(i)], static_cast<uint32_t>(values[i]));
    spillWhenFull();
}

// ---- reader

void BinaryReader::fail(std::string_view message) {
    if (error_.empty()) {
        error_ = std::string(message);
        if (error_.empty()) error_ = '?';
    }
}

bool BinaryReader::need(size_t n, const char* what) {
    if (!ok()) return false;
    if (n > size_ - pos_) {
        fail(readText(read_text::kEndOfFile,
                      {shell::textArg(readPartName(what)), shell::integerArg(static_cast<long long>(pos_))}));
        return false;
    }
    return true;
}

int32_t BinaryReader::i32Short() {
    need(4, "entier");
    return 0;
}

float BinaryReader::f32Short() {
    need(4, "réel");
    return 0.0f;
}

uint8_t BinaryReader::u8Short() {
    need(1, "octet");
    return 0;
}

bool BinaryReader::raw(void* out, size_t size) {
    if (!need(size, "bloc")) {
        std::memset(out, 0, size);
        return false;
    }
    std::memcpy(out, data_ + pos_, size);
    pos_ += size;
    return true;
}

std::string BinaryReader::text() {
    size_t at = pos_;
    int32_t len = i32();
    if (!ok()) return {};
    if (len < 0 || static_cast<uint64_t>(len) + 1 > remaining()) {
        fail(readText(read_text::kTextLength, {shell::integerArg(len), shell::integerArg(static_cast<long long>(at))}));
        return {};
    }
    const char* p = reinterpret_cast<const char*>(data_ + pos_);
    pos_ += static_cast<size_t>(len) + 1;
    std::string_view value(p, static_cast<size_t>(len) + 1);
    return text::trimmed(value.substr(0, value.find('\0')));
}

std::string BinaryReader::titleBytes() {
    size_t at = pos_;
    int32_t len = i32();
    if (!ok()) return {};
    if (len < 0 || static_cast<uint64_t>(len) > remaining()) {
        fail(readText(read_text::kTitleLength, {shell::integerArg(len), shell::integerArg(static_cast<long long>(at))}));
        return {};
    }
    const char* p = reinterpret_cast<const char*>(data_ + pos_);
    pos_ += static_cast<size_t>(len);
    std::string_view value(p, static_cast<size_t>(len));
    return std::string(value.substr(0, value.find('\0')));
}

std::string BinaryReader::outcomeChain() {
    char b[11];
    if (!raw(b, 11)) return {};
    std::string_view letters(b, 10);
    return std::string(letters.substr(0, letters.find('\0')));
}

// An array whose bytes are all there is taken at once; a short file gives, one by
// one, the values it has and zeros after them.
bool BinaryReader::wholeArray(int n) const { return n > 0 && ok() && static_cast<size_t>(n) <= (size_ - pos_) / 4; }

void BinaryReader::floats(float* out, int n) {
    if (!wholeArray(n)) {
        for (int i = 0; i < n; ++i) out[i] = f32();
        return;
    }
    for (int i = 0; i < n; ++i) {
        const size_t at = pos_ + 4 * static_cast<size_t>(i);
        const uint32_t bits = getLe32(data_ + at);
        out[i] = (bits & kExponentBits) == kExponentBits ? nonFiniteRead(at, i, n) : floatOf(bits);
    }
    pos_ += 4 * static_cast<size_t>(n);
}

float BinaryReader::nonFiniteRead(size_t offset, int value, int values) {
    NonFinite n;
    n.offset = offset;
    n.part = where_.part;
    n.element = where_.element;
    n.value = value;
    n.values = values;
    if (placeName_ && *placeName_) n.place = (*placeName_)();
    n.firstYear = placeFirstYear_;
    nonFinite_.push_back(std::move(n));
    return 0.0f;
}

void BinaryReader::ints(int32_t* out, int n) {
    if (!wholeArray(n)) {
        for (int i = 0; i < n; ++i) out[i] = i32();
        return;
    }
    for (int i = 0; i < n; ++i) out[i] = static_cast<int32_t>(getLe32(data_ + pos_ + 4 * static_cast<size_t>(i)));
    pos_ += 4 * static_cast<size_t>(n);
}

std::string nonFiniteLine(const BinaryReader::NonFinite& n) {
    std::string where;
    auto add = [&where](const std::string& part) {
        if (part.empty()) return;
        if (!where.empty()) where += ", ";
        where += part;
    };
    add(n.place);
    if (n.part) add(readPartName(n.part));
    if (n.element >= 0) add(readText(read_text::kLineNumber, {shell::integerArg(n.element + 1)}));
    // Ten values are the simulated years of the place.
    if (n.values == 10 && n.firstYear > 0)
        add(std::to_string(n.firstYear + n.value));
    else if (n.values > 0)
        add(readText(read_text::kValueNumber, {shell::integerArg(n.value + 1)}));
    if (where.empty()) add(readText(read_text::kByteNumber, {shell::integerArg(static_cast<long long>(n.offset))}));
    return readText(read_text::kNonFinite, {shell::textArg(where)});
}

int32_t BinaryReader::count(size_t minBytesEach, const char* what) {
    where_ = {what, -1};
    size_t at = pos_;
    int32_t n = i32();
    if (!ok()) return 0;
    if (n < 0 || (minBytesEach > 0 && static_cast<uint64_t>(n) > remaining() / minBytesEach)) {
        fail(readText(read_text::kCount, {shell::textArg(readPartName(what)), shell::integerArg(n),
                                          shell::integerArg(static_cast<long long>(at))}));
        return 0;
    }
    return n;
}

}  // namespace tarvel::io
