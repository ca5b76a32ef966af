#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace tarvel::platform {

// What a grid cell, list entry or tree node carries beside its text: nothing, a
// pointer to a model object, an integer code (a nature code) or a word (a family
// name such as "Produits"). An object pointer is kept with its exact type, so that
// reading it back as another type gives null instead of a wrong object.
//
// A payload does not own its object unless it was made by adopt(): then the
// object lives as long as some copy of the payload (the list or tree entry that
// holds it), unless release() hands it over to a new owner first.
//
// A record of the model carries an identity never given again (its member Id): the
// payload keeps it as it was when the entry was filled, so that whoever reads the
// entry later can find out whether the record is still the one put there.
class Payload {
public:
    enum class Kind { None, Object, Code, Word };

    Payload() = default;

    template <class T>
    static Payload of(T* object) {
        Payload p;
        if (object) {
            p.kind_ = Kind::Object;
            p.object_ = const_cast<void*>(static_cast<const void*>(object));
            p.type_ = &typeid(T);
            if constexpr (requires { object->Id.value(); }) p.recordId_ = object->Id.value();
        }
        return p;
    }

    template <class T>
    static Payload adopt(std::unique_ptr<T> object) {
        Payload p = of(object.get());
        if (object) p.keeper_ = std::make_shared<Keeper>(object.release(), [](void* o) {
                delete static_cast<T*>(o);
            });
        return p;
    }

    static Payload ofCode(int code) {
        Payload p;
        p.kind_ = Kind::Code;
        p.code_ = code;
        return p;
    }

    static Payload ofWord(std::string word) {
        Payload p;
        p.kind_ = Kind::Word;
        p.word_ = std::move(word);
        return p;
    }

    Kind kind() const { return kind_; }
    bool isNone() const { return kind_ == Kind::None; }
    bool isObject() const { return kind_ == Kind::Object; }
    bool isCode() const { return kind_ == Kind::Code; }
    bool isWord() const { return kind_ == Kind::Word; }

    // The object when it was stored as a T (const or not), else null.
    template <class T>
    T* object() const {
        if (kind_ != Kind::Object || *type_ != typeid(std::remove_const_t<T>)) return nullptr;
        return static_cast<T*>(object_);
    }
    // The object pointer whatever its type (identity comparisons).
    const void* address() const { return object_; }
    // The identity of the record put there (see above); 0 for anything else.
    std::uint64_t recordId() const { return recordId_; }

    int code() const { return kind_ == Kind::Code ? code_ : 0; }
    const std::string& word() const { return word_; }

    // True while a copy of this payload still owns its object.
    bool owns() const { return keeper_ && !keeper_->released; }
    // Gives up ownership (for every copy); the object stays where it is.
    void release() const {
        if (keeper_) keeper_->released = true;
    }

    // Same kind and same object, code or word.
    bool operator==(const Payload& o) const {
        return kind_ == o.kind_ && object_ == o.object_ && code_ == o.code_ && word_ == o.word_;
    }

private:
    struct Keeper {
        Keeper(void* o, void (*d)(void*)) : object(o), destroy(d) {}
        ~Keeper() {
            if (!released) destroy(object);
        }
        Keeper(const Keeper&) = delete;
        Keeper& operator=(const Keeper&) = delete;
        void* object;
        void (*destroy)(void*);
        bool released = false;
    };

    Kind kind_ = Kind::None;
    void* object_ = nullptr;
    const std::type_info* type_ = nullptr;
    std::uint64_t recordId_ = 0;
    int code_ = 0;
    std::string word_;
    std::shared_ptr<Keeper> keeper_;
};

}  // namespace tarvel::platform
