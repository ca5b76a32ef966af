#include "model/data_follow.h"

#include <algorithm>
#include <utility>

namespace tarvel::model {

bool DataMoved::lostDictionary() const {
    if (replaced) return true;
    for (int k = 0; k < kRecordKinds; ++k)
        if (removed[static_cast<size_t>(k)] && isDictionaryKind(static_cast<RecordKind>(k))) return true;
    return false;
}

DataFollower::DataFollower(DataSet& data, std::string name, Answer answer)
    : data_(&data), name_(std::move(name)), answer_(std::move(answer)) {
    see();
    data_->enterFollower(this);
}

DataFollower::~DataFollower() {
    data_->holdersMade(-static_cast<long>(holders_.size()));
    data_->leaveFollower(this);
}

void DataFollower::watch(DataSet& data) {
    if (&data == data_) return;
    for (const std::unique_ptr<Holding>& h : holders_) h->letGo();
    data_->holdersMade(-static_cast<long>(holders_.size()));
    data_->leaveFollower(this);
    data_ = &data;
    data_->enterFollower(this);
    data_->holdersMade(static_cast<long>(holders_.size()));
    see();
}

std::vector<RecordId> DataFollower::held() const {
    std::vector<RecordId> ids;
    for (const std::unique_ptr<Holding>& h : holders_) h->addHeld(ids);
    return ids;
}

DataMoved DataFollower::moved() const {
    DataMoved m;
    if (generation_ != data_->Generation) {
        m.replaced = true;
        return m;
    }
    if (removals_ == data_->Removals) return m;
    for (int k = 0; k < kRecordKinds; ++k)
        m.removed[static_cast<size_t>(k)] = byKind_[k] != data_->removalsOf(static_cast<RecordKind>(k));
    return m;
}

void DataFollower::see() {
    generation_ = data_->Generation;
    removals_ = data_->Removals;
    for (int k = 0; k < kRecordKinds; ++k) byKind_[k] = data_->removalsOf(static_cast<RecordKind>(k));
}

void DataFollower::follow() {
    const DataMoved m = moved();
    if (m.nothing()) return;
    // Seen first: what the answer itself removes is for the next step.
    see();
    if (answer_) answer_(m);
}

bool followAll(DataSet& data) {
    if (data.commandsUnderWay() > 0) return false;
    const std::vector<DataFollower*> followers = data.followers();
    for (DataFollower* f : followers)
        if (std::find(data.followers().begin(), data.followers().end(), f) != data.followers().end()) f->follow();
    return true;
}

}  // namespace tarvel::model
