/*
 * Keeps the entries, ticks and current index of list boxes and tells observers what changed.
 * Adding, removing or sorting entries is bracketed by AboutToReset and Reset, and the current
 * index is corrected before Reset, so that a view reloading then finds both in agreement. Smaller
 * changes send Item, Current or Looks. The user methods change the state and notify first, and run
 * the program's callback last.
 */
#include "list_model.h"

#include <algorithm>
#include <utility>

#include "collation.h"

namespace tarvel::platform {

namespace {
// text() and data() return references, so the values for an index outside the list must be objects
// that outlive the call.
const std::string emptyText;
const Payload emptyPayload;
}  // namespace

const std::string& ListModel::text(int i) const {
    return i >= 0 && i < Count() ? items_[static_cast<size_t>(i)].text : emptyText;
}

const Payload& ListModel::data(int i) const {
    return i >= 0 && i < Count() ? items_[static_cast<size_t>(i)].data : emptyPayload;
}

int ListModel::Add(std::string text, Payload data) {
    size_t at = items_.size();
    // upper_bound finds the place after equal texts: adding "b" to "a", "b", "c" gives index 2. It
    // relies on the entries already being in compareTexts order.
    if (sorted_)
        at = static_cast<size_t>(
            std::upper_bound(items_.begin(), items_.end(), text,
                             [](const std::string& t, const Entry& e) { return compareTexts(t, e.text) < 0; }) -
            items_.begin());
    notify(ItemChange::AboutToReset);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), Entry{std::move(text), std::move(data)});
    // Keeps the same entry current when it shifts: with 2 current, an insertion at 2 gives 3. The
    // comparison is made in int so that -1 stays below every position and remains "none".
    if (itemIndex_ >= static_cast<int>(at)) ++itemIndex_;
    notify(ItemChange::Reset);
    return static_cast<int>(at);
}

// Places the entry exactly at i, even while Sorted. An i equal to Count() appends; anything beyond
// is ignored.
void ListModel::Insert(int i, std::string text, Payload data) {
    if (i < 0 || i > Count()) return;
    notify(ItemChange::AboutToReset);
    items_.insert(items_.begin() + i, Entry{std::move(text), std::move(data)});
    if (itemIndex_ >= i) ++itemIndex_;
    notify(ItemChange::Reset);
}

void ListModel::Delete(int i) {
    if (i < 0 || i >= Count()) return;
    notify(ItemChange::AboutToReset);
    items_.erase(items_.begin() + i);
    // Deleting the current entry leaves none current; deleting an earlier one moves the index
    // down, so 4 becomes 3.
    if (itemIndex_ == i) itemIndex_ = -1;
    else if (itemIndex_ > i) --itemIndex_;
    notify(ItemChange::Reset);
}

void ListModel::Clear() {
    notify(ItemChange::AboutToReset);
    items_.clear();
    itemIndex_ = -1;
    notify(ItemChange::Reset);
}

void ListModel::Exchange(int i, int j) {
    if (i < 0 || j < 0 || i >= Count() || j >= Count() || i == j) return;
    std::swap(items_[static_cast<size_t>(i)], items_[static_cast<size_t>(j)]);
    // The current index follows its entry to the new place, as do the payload and the tick, which
    // are swapped with the text.
    if (itemIndex_ == i) itemIndex_ = j;
    else if (itemIndex_ == j) itemIndex_ = i;
    notify(ItemChange::Item, i);
    notify(ItemChange::Item, j);
    notify(ItemChange::Current);
}

void ListModel::setText(int i, std::string text) {
    if (i < 0 || i >= Count()) return;
    items_[static_cast<size_t>(i)].text = std::move(text);
    notify(ItemChange::Item, i);
}

// Sends no notification, unlike setText.
void ListModel::setData(int i, Payload data) {
    if (i < 0 || i >= Count()) return;
    items_[static_cast<size_t>(i)].data = std::move(data);
}

int ListModel::IndexOf(const std::string& text) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<size_t>(i)].text == text) return i;
    return -1;
}

int ListModel::IndexOfObject(const void* address) const {
    // The isObject() test matters for a null address: payloads without an object also have a null
    // address and would otherwise match.
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<size_t>(i)].data.isObject() && items_[static_cast<size_t>(i)].data.address() == address)
            return i;
    return -1;
}

void ListModel::setItemIndex(int i) {
    itemIndex_ = i >= 0 && i < Count() ? i : -1;
    notify(ItemChange::Current);
}

void ListModel::setSorted(bool on) {
    sorted_ = on;
    if (!on) return;
    const Entry* current = itemIndex_ >= 0 ? &items_[static_cast<size_t>(itemIndex_)] : nullptr;
    std::vector<size_t> order(items_.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    // Sorts indices rather than entries, so the current entry can still be recognised by its
    // address below. A stable sort keeps equal texts in their present order.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return compareTexts(items_[a].text, items_[b].text) < 0; });
    notify(ItemChange::AboutToReset);
    std::vector<Entry> sorted;
    sorted.reserve(items_.size());
    int newIndex = -1;
    for (size_t k = 0; k < order.size(); ++k) {
        // Only the address is compared, so moving entries out does not disturb it. For "c", "a",
        // "b" with "c" current, order is 1, 2, 0 and newIndex becomes 2.
        if (current == &items_[order[k]]) newIndex = static_cast<int>(k);
        sorted.push_back(std::move(items_[order[k]]));
    }
    items_ = std::move(sorted);
    itemIndex_ = newIndex;
    notify(ItemChange::Reset);
}

void ListModel::setFontName(std::string name) {
    fontName_ = std::move(name);
    notify(ItemChange::Looks);
}

bool ListModel::userSelect(int i) {
    if (i < 0 || i >= Count()) return false;
    itemIndex_ = i;
    notify(ItemChange::Current);
    // Called last, so the handler already reads the new ItemIndex; setItemIndex changes the index
    // without this call.
    if (OnClick) OnClick();
    return true;
}

void ListModel::userDoubleClick() {
    if (OnDblClick) OnDblClick();
}

void ListModel::notify(ItemChange::Kind kind, int index) { tellObservers(ItemChange{kind, index, nullptr}); }

bool CheckListModel::Checked(int i) const {
    return i >= 0 && i < Count() && items_[static_cast<size_t>(i)].checked;
}

void CheckListModel::setChecked(int i, bool on) {
    if (i < 0 || i >= Count()) return;
    items_[static_cast<size_t>(i)].checked = on;
    notify(ItemChange::Item, i);
}

void CheckListModel::setAllChecked(bool on) {
    // Sends one Item notification per entry, even for those whose tick does not change, and never
    // raises OnClickCheck.
    for (int i = 0; i < Count(); ++i) setChecked(i, on);
}

int CheckListModel::CheckedCount() const {
    return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const Entry& e) { return e.checked; }));
}

void CheckListModel::userSetChecked(int i, bool on) {
    if (i < 0 || i >= Count()) return;
    setChecked(i, on);
    if (OnClickCheck) OnClickCheck(i);
}

void ComboModel::setText(std::string t) {
    text_ = std::move(t);
    notify(ItemChange::Looks);
}

}  // namespace tarvel::platform
