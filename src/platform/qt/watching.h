#pragma once

#include <utility>

namespace tarvel::qt {

// A Qt model or view showing one of the platform's models: it watches that model
// from watch() until it goes, so no change reaches a view that is gone. The
// platform's model must outlive it.
template <class QtBase, class Source>
class Watching : public QtBase {
public:
    ~Watching() override { source_.removeObserver(observer_); }

protected:
    template <class... QtArgs>
    explicit Watching(Source& source, QtArgs&&... qtArgs) : QtBase(std::forward<QtArgs>(qtArgs)...), source_(source) {}

    void watch(typename Source::Observer observer) { observer_ = source_.addObserver(std::move(observer)); }

    Source& source_;

private:
    int observer_ = 0;
};

// A Qt item model over one of the platform's models. The platform's model
// announces a reset before it starts and when it is done; Qt wants exactly one
// begin and one end, whatever comes between.
template <class QtModel, class Source>
class WatchingItemModel : public Watching<QtModel, Source> {
protected:
    using Watching<QtModel, Source>::Watching;

    void resetStarts() {
        if (!resetting_) this->beginResetModel();
        resetting_ = true;
    }
    void resetEnds() {
        if (resetting_) this->endResetModel();
        resetting_ = false;
    }
    bool resetting() const { return resetting_; }

private:
    bool resetting_ = false;
};

}  // namespace tarvel::qt
