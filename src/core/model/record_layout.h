#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "model/binary_io.h"

// The stored layout of a record: its fields in file order, each named once by its
// member. The writer and the reader walk the same list, so the two cannot drift
// apart, and the smallest size a count is checked against follows from it.
namespace tarvel::io {

// A link stored as its target's number: written from the target when there is one
// (else the number as it stands), read into the number; the caller makes the link.
template <class TargetMember, class NumberMember>
struct Link {
    TargetMember target;
    NumberMember number;
};
template <class T, class N>
Link(T, N) -> Link<T, N>;

namespace layout_detail {

template <class M>
inline constexpr bool isLink = false;
template <class T, class N>
inline constexpr bool isLink<Link<T, N>> = true;

// int32, float32, one byte, a text (its length and at least the closing zero), or
// an array of int32 or float32.
template <class V>
constexpr size_t bytesOf() {
    if constexpr (std::is_array_v<V>)
        return std::extent_v<V> * bytesOf<std::remove_extent_t<V>>();
    else if constexpr (std::is_same_v<V, std::string>)
        return 5;
    else if constexpr (std::is_same_v<V, char>)
        return 1;
    else {
        static_assert(std::is_same_v<V, int32_t> || std::is_same_v<V, float>, "no stored form");
        return 4;
    }
}

template <class V>
void put(BinaryWriter& w, const V& v) {
    if constexpr (std::is_array_v<V> && std::is_same_v<std::remove_extent_t<V>, float>)
        w.floats(v, static_cast<int>(std::extent_v<V>));
    else if constexpr (std::is_array_v<V>)
        w.ints(v, static_cast<int>(std::extent_v<V>));
    else if constexpr (std::is_same_v<V, std::string>)
        w.text(v);
    else if constexpr (std::is_same_v<V, char>)
        w.u8(static_cast<uint8_t>(v));
    else if constexpr (std::is_same_v<V, float>)
        w.f32(v);
    else
        w.i32(v);
}

template <class V>
void get(BinaryReader& r, V& v) {
    if constexpr (std::is_array_v<V> && std::is_same_v<std::remove_extent_t<V>, float>)
        r.floats(v, static_cast<int>(std::extent_v<V>));
    else if constexpr (std::is_array_v<V>)
        r.ints(v, static_cast<int>(std::extent_v<V>));
    else if constexpr (std::is_same_v<V, std::string>)
        v = r.text();
    else if constexpr (std::is_same_v<V, char>)
        v = static_cast<char>(r.u8());
    else if constexpr (std::is_same_v<V, float>)
        v = r.f32();
    else
        v = r.i32();
}

template <class R, class M>
void writeField(BinaryWriter& w, const R& rec, M field) {
    if constexpr (isLink<M>)
        w.link(rec.*field.target, rec.*field.number);
    else
        put(w, rec.*field);
}

template <class R, class M>
void readField(BinaryReader& r, R& rec, M field) {
    if constexpr (isLink<M>)
        rec.*field.number = r.i32();
    else
        get(r, rec.*field);
}

template <class T, class N>
constexpr size_t fieldBytes(Link<T, N>) {
    return 4;
}

template <class C, class V>
constexpr size_t fieldBytes(V C::*) {
    return bytesOf<V>();
}

}  // namespace layout_detail

template <class R, auto... Fields>
struct RecordLayout {
    using Record = R;

    // The fewest bytes a stored record takes (every text empty).
    static constexpr size_t kMinBytes = (layout_detail::fieldBytes(Fields) + ...);

    static void write(BinaryWriter& w, const R& rec) { (layout_detail::writeField(w, rec, Fields), ...); }
    static void read(BinaryReader& r, R& rec) { (layout_detail::readField(r, rec, Fields), ...); }
    // A record made and read; whether the bytes held is the reader's to say.
    static R* readNew(BinaryReader& r) {
        auto* rec = new R;
        read(r, *rec);
        return rec;
    }
    static void writeVector(BinaryWriter& w, const CL_Vecteur<R>& v) { w.vector(v, write); }
    static bool readVector(BinaryReader& r, CL_Vecteur<R>& v, const char* what) {
        return r.vector(v, kMinBytes, what, readNew);
    }
};

}  // namespace tarvel::io
