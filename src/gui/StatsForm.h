#pragma once

#include <QPixmap>
#include <array>
#include <vector>

#include "FormWindow.h"
#include "model/BarGroup.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;

namespace vt::gui {

class Shell;

// The Stats section: the gameplay constants as bars beside their value boxes, two check
// boxes, "Original Settings", "Randomize All" and the way back to the other windows.
class StatsForm : public FormWindow {
    Q_OBJECT
public:
    explicit StatsForm(Shell& shell);
    void refresh() override;

    QScrollBar* bar(BarGroup group, int index) const;
    QLineEdit* box(BarGroup group, int index) const;
    QCheckBox* freezeHurtOwner() const { return freezeHurtOwner_; }
    QCheckBox* cameraDestroyable() const { return cameraDestroyable_; }
    QMenu* templateMenu() const { return templateMenu_; }
    // The entries of popTemplate, index 0 first.
    const std::vector<QAction*>& templateEntries() const { return popTemplate_; }

    // The 693 x 451 picture under the controls: five coloured panels on the red ground.
    static QPixmap drawBackground();

protected:
    void build() override;

private:
    void buildLabels();
    void buildBars();
    void buildCheckBoxes();
    void buildButtons();
    void buildMenus();
    QAction* addTemplateEntry();
    void showTemplateEntries();
    void onBarChanged(BarGroup group, int index, int value);

    Shell& shell_;
    std::array<std::vector<QScrollBar*>, kBarGroupCount> bars_;
    std::array<std::vector<QLineEdit*>, kBarGroupCount> boxes_;
    QCheckBox* freezeHurtOwner_ = nullptr;
    QCheckBox* cameraDestroyable_ = nullptr;
    QMenu* templateMenu_ = nullptr;
    std::vector<QAction*> popTemplate_;
};

}  // namespace vt::gui
