#pragma once

#include <QAbstractListModel>
#include <QComboBox>
#include <QListView>

#include "list_model.h"

namespace tarvel::qt {

// Shows a ListModel (or a CheckListModel, with ticks the user can change) to Qt views.
class ListItemModel : public QAbstractListModel {
    Q_OBJECT
public:
    ListItemModel(platform::ListModel& list, platform::CheckListModel* checks, QObject* parent);
    ~ListItemModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    platform::ListModel& list_;
    platform::CheckListModel* checks_;
    int observer_ = 0;
    bool resetting_ = false;
};

// A list box bound to a ListModel: the user's choice of an entry raises the
// list's OnClick, a double click its OnDblClick; the program's ItemIndex is shown
// silently. With a CheckListModel, every entry has a tick box.
class ListBoxView : public QListView {
    Q_OBJECT
public:
    // The list must outlive the view.
    explicit ListBoxView(platform::ListModel& list, QWidget* parent = nullptr);
    explicit ListBoxView(platform::CheckListModel& list, QWidget* parent = nullptr);
    ~ListBoxView() override;

    platform::ListModel& list() const { return list_; }
    void syncFromList();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setUp();
    platform::ListModel& list_;
    ListItemModel* model_;
    int observer_ = 0;
    bool syncing_ = false;
};

// A drop-down list bound to a ComboModel: the user can only choose an entry
// (raises OnClick); the model's Text shows while no entry is chosen.
class ComboBoxView : public QComboBox {
    Q_OBJECT
public:
    // The list must outlive the view.
    explicit ComboBoxView(platform::ComboModel& combo, QWidget* parent = nullptr);
    ~ComboBoxView() override;

    platform::ComboModel& combo() const { return combo_; }
    void syncFromList();

private:
    platform::ComboModel& combo_;
    int observer_ = 0;
};

}  // namespace tarvel::qt
