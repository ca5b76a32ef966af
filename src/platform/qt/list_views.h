#pragma once

#include <QAbstractListModel>
#include <QComboBox>
#include <QListView>

#include "list_model.h"
#include "qt/watching.h"

namespace tarvel::qt {

// Shows a ListModel (or a CheckListModel, with ticks the user can change) to Qt views.
class ListItemModel : public WatchingItemModel<QAbstractListModel, platform::ListModel> {
    Q_OBJECT
public:
    ListItemModel(platform::ListModel& list, platform::CheckListModel* checks, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    platform::CheckListModel* checks_;
};

// A list box bound to a ListModel: the user's choice of an entry raises the
// list's OnClick, a double click its OnDblClick; the program's ItemIndex is shown
// silently. With a CheckListModel, every entry has a tick box.
class ListBoxView : public Watching<QListView, platform::ListModel> {
    Q_OBJECT
public:
    explicit ListBoxView(platform::ListModel& list, QWidget* parent = nullptr);
    explicit ListBoxView(platform::CheckListModel& list, QWidget* parent = nullptr);

    platform::ListModel& list() const { return source_; }
    void syncFromList();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setUp();
    ListItemModel* model_;
    bool syncing_ = false;
};

// A drop-down list bound to a ComboModel: the user can only choose an entry
// (raises OnClick); the model's Text shows while no entry is chosen.
class ComboBoxView : public Watching<QComboBox, platform::ComboModel> {
    Q_OBJECT
public:
    explicit ComboBoxView(platform::ComboModel& combo, QWidget* parent = nullptr);

    platform::ComboModel& combo() const { return source_; }
    void syncFromList();
};

}  // namespace tarvel::qt
