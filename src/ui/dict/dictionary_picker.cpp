#include "dict/dictionary_picker.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "qt/beside_keeper.h"
#include "shell/window_services.h"

namespace tarvel::ui {

DictionaryPicker::DictionaryPicker(QWidget* parent, Manager manager)
    : QWidget(parent, Qt::Tool), CaptionedWindow(this), manager_(manager) {
    auto* layout = new QVBoxLayout(this);
    LB = new QListWidget(this);
    LB->setObjectName("LB");
    layout->addWidget(LB);
    connect(LB, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* e) { LBDblClick(LB->row(e)); });
}

void DictionaryPicker::showEvent(QShowEvent* event) {
    FormActivate();
    QWidget::showEvent(event);
}

void DictionaryPicker::addEntry(const QString& text, void* element, model::RecordId id) {
    auto* e = new QListWidgetItem(text, LB);
    e->setData(Qt::UserRole, QVariant::fromValue(element));
    e->setData(Qt::UserRole + 1, QVariant::fromValue(static_cast<qulonglong>(id)));
}

void DictionaryPicker::addManagerEntry() { new QListWidgetItem("[...]", LB); }

void DictionaryPicker::openFor(const std::string& caller, QWidget* callerWindow) {
    VientDe = caller;
    // Over its caller's cells it hid the rows it writes into.
    if (callerWindow) tarvel::qt::keepBeside(this, callerWindow->window());
    show();
    raise();
    FormActivate();
}

void DictionaryPicker::LBDblClick(int entry) {
    QListWidgetItem* e = LB->item(entry);
    if (!e) return;
    QVariant v = e->data(Qt::UserRole);
    if (!v.isValid()) {
        hide();
        services().openManager(manager_);
        return;
    }
    if (!handOver(v.value<void*>(), e->data(Qt::UserRole + 1).toULongLong())) FormActivate();
}

}  // namespace tarvel::ui
