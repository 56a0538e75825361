#pragma once

#include <QPixmap>
#include <array>
#include <functional>

#include "FormWindow.h"
#include "model/MapSlots.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace vt {
struct Session;
}

namespace vt::gui {

class MouseUpList;
class Shell;

// The Maps section: the 44 slots, the map file list, the titles list and the buttons
// and menus of the section's commands.
class MapsForm : public FormWindow {
    Q_OBJECT
public:
    explicit MapsForm(Shell& shell);
    void refresh() override;

    // The pop-up menu of NewMaps (never shown in the menu bar).
    QMenu* popMenu() const { return popMenu_; }

    static QPixmap drawBackground();

protected:
    void build() override;

private:
    QPushButton* addButton(const char* name, const char* caption, int left, int top, int width);
    QAction* addEntry(QMenu* menu, const char* name, const char* caption);
    QMenu* addMenu(const char* name, const char* caption, bool visible);
    void buildSlots();
    void buildMenus();

    Shell& shell_;
    std::array<QLineEdit*, MapSlots::kSlotCount> mapName_{};
    MouseUpList* file1_ = nullptr;
    MouseUpList* newMaps_ = nullptr;
    QLabel* curMapFolder_ = nullptr;
    std::array<QPushButton*, 4> insertButtons_{};
    QAction* promptRename_ = nullptr;
    QAction* useMapName_ = nullptr;
    QMenu* popMenu_ = nullptr;
    QAction* popLevelName_ = nullptr;
    // What only this window holds: the selected lines of File1 and NewMaps (-1 for none)
    // and the folder File1 was last filled from.
    int selectedFile_ = -1;
    int selectedTitle_ = -1;
    std::string file1Folder_;
};

}  // namespace vt::gui
