#pragma once

#include <QWidget>

#include "classing/value_picker_editor.h"
#include "shell/captioned_window.h"

namespace tarvel::qt {
class ListBoxView;
}

// The floating list of the values of one classification kind: a value clicked
// goes into the current cell of the window that opened it. Over ValuePickerEditor.
class TLBTypeZoneFrm : public QWidget, public tarvel::ui::CaptionedWindow, public tarvel::ui::ValuePickerEditor {
    Q_OBJECT
public:
    explicit TLBTypeZoneFrm(QWidget* parent = nullptr);
    ~TLBTypeZoneFrm() override;

    static constexpr int kHelpContext = 570;

    tarvel::qt::ListBoxView* LBTypeZoneView = nullptr;

    // The values of `kind` shown, the kind's name as caption; where it stands is the
    // opener's (beside the window it serves).
    void Affiche(const CL_Categorie& kind);
};
