#pragma once

#include <functional>
#include <string>
#include <vector>

#include "observer_list.h"
#include "payload.h"

namespace tarvel::platform {

// What changed in a list or a tree, for the views that show it.
struct ItemChange {
    enum Kind { AboutToReset, Reset, Item, Current, Looks };
    Kind kind;
    int index = -1;             // lists: the item, for Item
    const void* node = nullptr; // trees: the node, for Item
};

// The entries of a list box: texts with a payload each, a current entry
// (ItemIndex, -1 for none), optional sorting. Program changes never raise the
// user events; the view reports user actions through the user...() methods.
class ListModel : public Observed<ItemChange> {
public:
    ListModel() = default;
    ListModel(const ListModel&) = delete;
    ListModel& operator=(const ListModel&) = delete;
    virtual ~ListModel() = default;

    int Count() const { return static_cast<int>(items_.size()); }
    // Reads outside the list give "" and an empty payload.
    const std::string& text(int i) const;
    const Payload& data(int i) const;
    template <class T>
    T* Objects(int i) const {
        return data(i).object<T>();
    }

    // Appends (or, while Sorted, inserts in order after equal texts); returns the index.
    int Add(std::string text, Payload data = {});
    void Insert(int i, std::string text, Payload data = {});
    void Delete(int i);
    void Clear();
    void Exchange(int i, int j);
    void setText(int i, std::string text);
    void setData(int i, Payload data);
    int IndexOf(const std::string& text) const;        // -1 when absent
    int IndexOfObject(const void* address) const;     // -1 when absent

    int ItemIndex() const { return itemIndex_; }
    void setItemIndex(int i);  // out of range gives -1
    // Switching on sorts the entries now; switching off keeps the present order.
    bool Sorted() const { return sorted_; }
    void setSorted(bool on);

    const std::string& FontName() const { return fontName_; }
    void setFontName(std::string name);
    int Tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

    // ----- user actions
    bool userSelect(int i);  // sets ItemIndex and raises OnClick (also on the same entry)
    void userDoubleClick();
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

protected:
    struct Entry {
        std::string text;
        Payload data;
        bool checked = false;
    };
    std::vector<Entry> items_;
    void notify(ItemChange::Kind kind, int index = -1);

private:
    int itemIndex_ = -1;
    bool sorted_ = false;
    std::string fontName_;
    int tag_ = 0;
};

// A list box whose entries carry a tick.
class CheckListModel : public ListModel {
public:
    bool Checked(int i) const;
    void setChecked(int i, bool on);
    void setAllChecked(bool on);
    int CheckedCount() const;
    // The objects of the ticked entries, in order; entries without one are passed over.
    template <class T>
    std::vector<T*> checkedObjects() const {
        std::vector<T*> out;
        for (int i = 0; i < Count(); ++i)
            if (Checked(i))
                if (T* object = Objects<T>(i)) out.push_back(object);
        return out;
    }
    // The user ticks or unticks an entry: raises OnClickCheck.
    void userSetChecked(int i, bool on);
    std::function<void(int index)> OnClickCheck;
};

// A drop-down list the user can only choose from (typing is discarded); Text is
// shown while no entry is chosen.
class ComboModel : public ListModel {
public:
    const std::string& Text() const { return text_; }
    void setText(std::string t);
    using ListModel::setText;

private:
    std::string text_;
};

}  // namespace tarvel::platform
