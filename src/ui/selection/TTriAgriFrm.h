#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "selection/classification_selection_editor.h"
#include "shell/captioned_window.h"

class QFrame;
class QLabel;
class QPushButton;

namespace tarvel::qt {
class ListBoxView;
}

// "Clés de Tri": the selection of farms by their classification values, one panel
// per ticked key (five at most); it forwards to its editor.
class TTriAgriFrm : public QWidget, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    static constexpr int kPanels = tarvel::ui::ClassificationSelectionEditor::kPanels;
    static constexpr int kHelpContext = 570;

    explicit TTriAgriFrm(QWidget* parent = nullptr);
    ~TTriAgriFrm() override;

    std::array<QFrame*, kPanels> Pan{};
    std::array<QLabel*, kPanels> Lab{};
    std::array<tarvel::qt::ListBoxView*, kPanels> ChLB{};
    std::array<QPushButton*, kPanels> BtBnTous{}, BtBnAucun{};
    QPushButton *BtBnOk = nullptr, *BtBnPasOK = nullptr, *BtBnCritere = nullptr;

    // The sorting window, opened with its caller tag: "Critères" and the first activation.
    std::function<void(const std::string& vientDe)> openSorting;
    // The sorting window closes (after a procedure definition's selection).
    std::function<void()> closeSorting;

    tarvel::ui::ClassificationSelectionEditor& editor() { return editor_; }
    // Shown in front and activated.
    void display();
    void FormActivate();
    // The panels built again from the keys and the marks (the sorting window sorted).
    void Initialise();

protected:
    bool event(QEvent* e) override;

private:
    tarvel::ui::ClassificationSelectionEditor editor_;
    void showPanels();
};
