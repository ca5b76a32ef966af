#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

// The records of a farm (its rows, formulas, loans, herd lines...) are many and
// small: a large data file makes hundreds of thousands of them. Taken one by one
// from the heap, each costs an allocation and, in a fresh process, new memory
// touched page by page. They are cut from large pieces instead, made ready in one
// go; the owners keep deleting each record as they always did.
namespace tarvel::model {

class RecordPool {
public:
    // Records up to this size come from the pool; larger ones from the heap.
    static constexpr size_t kLargest = 2048;
    // The first piece, and the largest: the second is one large page of the system
    // (2 MB), each later one doubles the one before.
    static constexpr size_t kFirstPiece = size_t{64} << 10;
    static constexpr size_t kLargestPiece = size_t{4} << 20;

    RecordPool() = default;
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;
    // Gives the pieces back; any record still cut from them goes with them.
    ~RecordPool();

    // Memory for a record of `size` bytes, aligned for any record; throws
    // std::bad_alloc when none can be had, as new does.
    void* allocate(size_t size);
    // Takes back a record's memory, `size` being the size it was asked with. When
    // the last record goes, every piece but the first goes back to the system.
    void release(void* p, size_t size) noexcept;

    // Records given and not taken back.
    size_t held() const;
    // Bytes of the pieces the pool has from the system.
    size_t reserved() const;

private:
    static constexpr size_t kGrain = 16;
    static constexpr size_t kClasses = kLargest / kGrain;
    struct Piece {
        char* start;
        size_t size;
    };
    // Held for a few instructions at a time, by one thread nearly always: a flag
    // costs far less than a mutex here.
    class Lock {
    public:
        explicit Lock(const RecordPool& pool);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        std::atomic_flag& taken_;
    };

    void* cut(size_t bytes);
    void dropAllButFirst() noexcept;

    mutable std::atomic_flag taken_ = ATOMIC_FLAG_INIT;
    void* free_[kClasses] = {};  // released records of each size, linked through their first bytes
    std::vector<Piece> pieces_;
    char* next_ = nullptr;       // the part of the last piece not yet cut
    char* end_ = nullptr;
    size_t held_ = 0;
};

// The program's pool, made at its first use and never destroyed, so that records
// deleted while the program ends still have it.
RecordPool& recordPool();

// The arrays of element pointers of the owned vectors (CL_Vecteur), zeroed, from a
// pool of their own: the vectors of the data set keep theirs for the whole run,
// which would keep the records' pieces too. Under the address sanitizer, the heap.
void* allocatePointerArray(size_t bytes);
void releasePointerArray(void* p, size_t bytes) noexcept;

// A record class derived from this takes its memory from the program's pool.
// Builds with the address sanitizer take it from the heap, where the sanitizer
// watches every record.
struct PooledRecord {
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
};

}  // namespace tarvel::model
