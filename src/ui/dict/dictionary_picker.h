#pragma once

#include <QWidget>
#include <string>

#include "model/record_identity.h"
#include "shell/DashboardWindow.h"
#include "shell/captioned_window.h"

class QListWidget;

namespace tarvel::ui {

// A floating list of dictionary elements: a double click hands the chosen
// element to the window named in VientDe; the last entry "[...]" closes the
// list and opens the manager of that dictionary. Each entry keeps the identity of
// its element: one deleted since the list was filled is handed to nobody, and the
// list is filled again.
class DictionaryPicker : public QWidget, public CaptionedWindow {
    Q_OBJECT
public:
    QListWidget* LB = nullptr;
    std::string VientDe;

    // Fills the list from the dictionary.
    virtual void FormActivate() = 0;
    // Shows the picker for a caller, beside the caller's window when given: on top of
    // that window only, over none of its controls.
    void openFor(const std::string& caller, QWidget* callerWindow = nullptr);
    void LBDblClick(int entry);

protected:
    DictionaryPicker(QWidget* parent, Manager manager);
    void showEvent(QShowEvent* event) override;
    // One entry of the list, standing for an element of the dictionary.
    template <class T>
    void addEntry(const QString& text, T* element) {
        addEntry(text, static_cast<void*>(element), element ? element->Id.value() : 0);
    }
    void addEntry(const QString& text, void* element, model::RecordId id);
    // The last entry, which opens the manager.
    void addManagerEntry();
    // The element chosen, for the window named in VientDe; `id` is its identity when
    // the list was filled (see model::foundAgain). False when it went since.
    virtual bool handOver(void* element, model::RecordId id) = 0;

private:
    Manager manager_;
};

}  // namespace tarvel::ui
