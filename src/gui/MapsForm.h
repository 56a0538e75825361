#pragma once

#include <QImage>
#include <QPixmap>
#include <array>
#include <functional>

#include "FormWindow.h"
#include "maps_section/MapSlots.h"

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
    // The same picture drawn on an image, which a worker thread may do.
    static QImage drawBackgroundImage();

private:
    QPushButton* addButton(const char* name, const char* caption, int left, int top, int width);
    QAction* addEntry(QMenu* menu, const char* name, const char* caption);
    QMenu* addMenu(const char* name, const char* caption, bool visible);
    void buildSlots();
    void buildMenus();
    // Runs a command of the core on the session and redraws every window.
    void run(const std::function<void(Session&)>& command);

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
};

}  // namespace vt::gui
