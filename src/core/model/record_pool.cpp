#include "model/record_pool.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <thread>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define TARVEL_RECORDS_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVEL_RECORDS_ON_HEAP 1
#endif
#endif

namespace tarvel::model {

namespace {

// Sizes are kept in steps of 16 bytes, which also aligns every record for any type.
size_t recordStep(size_t size) { return size == 0 ? 16 : (size + 15) / 16 * 16; }

constexpr size_t kLargePage = size_t{2} << 20;

// Memory made ready at once: a fresh process would otherwise meet each new page
// of it one by one, at a far higher cost. Pieces of whole large pages are asked
// for as such, where the system gives them: a large file's records then sit on a
// few pages, each made ready in one go, not on thousands of small ones.
char* mapPiece(size_t size) {
#if defined(MADV_HUGEPAGE) && defined(MADV_POPULATE_WRITE)
    if (size % kLargePage == 0) {
        // Over-asked, then cut to a large page's boundary.
        void* m = ::mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED) throw std::bad_alloc();
        char* raw = static_cast<char*>(m);
        char* start = raw + (kLargePage - reinterpret_cast<uintptr_t>(raw) % kLargePage) % kLargePage;
        if (start > raw) ::munmap(raw, static_cast<size_t>(start - raw));
        const size_t tail = kLargePage - static_cast<size_t>(start - raw);
        if (tail > 0) ::munmap(start + size, tail);
        ::madvise(start, size, MADV_HUGEPAGE);
        // Without large pages, or on a system too old to make memory ready so,
        // the pages come as they are first touched.
        ::madvise(start, size, MADV_POPULATE_WRITE);
        return start;
    }
#endif
    void* m = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    return static_cast<char*>(m);
}

}  // namespace

RecordPool::Lock::Lock(const RecordPool& pool) : taken_(pool.taken_) {
    while (taken_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
}

RecordPool::Lock::~Lock() { taken_.clear(std::memory_order_release); }

RecordPool::~RecordPool() {
    for (const Piece& p : pieces_) ::munmap(p.start, p.size);
}

void* RecordPool::cut(size_t bytes) {
    if (static_cast<size_t>(end_ - next_) < bytes) {
        // A data set that outgrows the first piece is a file's: from the second piece on
        // they are whole large pages.
        const size_t size =
            pieces_.empty() ? kFirstPiece : std::min(std::max(2 * pieces_.back().size, kLargePage), kLargestPiece);
        pieces_.reserve(pieces_.size() + 1);
        char* m = mapPiece(size);
        pieces_.push_back({m, size});
        next_ = m;
        end_ = next_ + size;
    }
    void* p = next_;
    next_ += bytes;
    return p;
}

void* RecordPool::allocate(size_t size) {
    if (size > kLargest) return ::operator new(size);
    const size_t bytes = recordStep(size);
    Lock lock(*this);
    void*& head = free_[bytes / kGrain - 1];
    void* p = head;
    if (p)
        head = *static_cast<void**>(p);
    else
        p = cut(bytes);
    ++held_;
    return p;
}

void RecordPool::release(void* p, size_t size) noexcept {
    if (!p) return;
    if (size > kLargest) {
        ::operator delete(p);
        return;
    }
    Lock lock(*this);
    void*& head = free_[recordStep(size) / kGrain - 1];
    *static_cast<void**>(p) = head;
    head = p;
    if (--held_ == 0) dropAllButFirst();
}

// A data file closed gives everything back but a first piece, which the
// next records reuse from its start.
void RecordPool::dropAllButFirst() noexcept {
    if (pieces_.empty()) return;
    for (size_t i = 1; i < pieces_.size(); ++i) ::munmap(pieces_[i].start, pieces_[i].size);
    pieces_.resize(1);
    std::fill(std::begin(free_), std::end(free_), nullptr);
    next_ = pieces_[0].start;
    end_ = next_ + pieces_[0].size;
}

size_t RecordPool::held() const {
    Lock lock(*this);
    return held_;
}

size_t RecordPool::reserved() const {
    Lock lock(*this);
    size_t total = 0;
    for (const Piece& p : pieces_) total += p.size;
    return total;
}

RecordPool& recordPool() {
    static RecordPool* pool = new RecordPool;
    return *pool;
}

#ifdef TARVEL_RECORDS_ON_HEAP
void* PooledRecord::operator new(std::size_t size) { return ::operator new(size); }
void PooledRecord::operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }
void* allocatePointerArray(size_t bytes) { return std::memset(::operator new(bytes), 0, bytes); }
void releasePointerArray(void* p, size_t) noexcept { ::operator delete(p); }
#else
namespace {

RecordPool& pointerArrayPool() {
    static RecordPool* pool = new RecordPool;
    return *pool;
}

}  // namespace

void* PooledRecord::operator new(std::size_t size) { return recordPool().allocate(size); }
void PooledRecord::operator delete(void* p, std::size_t size) noexcept { recordPool().release(p, size); }
void* allocatePointerArray(size_t bytes) { return std::memset(pointerArrayPool().allocate(bytes), 0, bytes); }
void releasePointerArray(void* p, size_t bytes) noexcept { pointerArrayPool().release(p, bytes); }
#endif

}  // namespace tarvel::model
