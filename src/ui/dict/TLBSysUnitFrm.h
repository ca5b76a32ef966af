#pragma once

#include <QWidget>
#include <string>

class QListWidget;

// The floating list of unit systems: a double click hands the chosen system to
// the grid named in VientDe; the last entry "[...]" opens the unit systems.
class TLBSysUnitFrm : public QWidget {
    Q_OBJECT
public:
    explicit TLBSysUnitFrm(QWidget* parent = nullptr);

    QListWidget* LB = nullptr;
    std::string VientDe;

    // Fills the list from V_SystemeUnite.
    void FormActivate();
    // Shows the picker for a caller.
    void ouvrirPour(const std::string& caller);
    void LBDblClick(int entry);

protected:
    void showEvent(QShowEvent* event) override;
};

extern TLBSysUnitFrm* LBSysUnitFrm;
