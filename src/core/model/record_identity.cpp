#include "model/record_identity.h"

#include <atomic>

namespace tarvel::model {

namespace {

// Each thread takes its identities from a block of its own: farms made side by side
// never wait on one counter.
constexpr RecordId kBlock = 4096;
std::atomic<RecordId> nextBlock{1};

}  // namespace

RecordId newRecordId() {
    thread_local RecordId next = 0, end = 0;
    if (next == end) {
        next = nextBlock.fetch_add(kBlock, std::memory_order_relaxed);
        end = next + kBlock;
    }
    return next++;
}

}  // namespace tarvel::model
