#pragma once

#include "FormWindow.h"

class QListWidget;
class QMenu;
class QPushButton;

namespace vt::gui {

class Shell;

// The DeLimiter window: the protected-file list, its commands, and two notes that ">>"
// slides into view.
class DeLimiter : public FormWindow {
    Q_OBJECT
public:
    explicit DeLimiter(Shell& shell);
    void refresh() override;

    QListWidget* limitList() const { return limitList_; }
    QPushButton* limitSave() const { return limitSave_; }
    // The "&File" menu: the menu bar's only menu and the list's pop-up.
    QMenu* popMenu() const { return popMenu_; }

    // What the buttons do; the menu entries do the same.
    void addToList();
    void removeFromList();
    void saveChanges();
    void done();
    void slideNotes();

signals:
    // One step of the ">>" slide: the window's new height in twips.
    void heightStepped(int heightTwips);

protected:
    void build() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* addButton(const char* name, const char* caption, int left, int top, int width,
                           double points);
    void buildMenu();
    void onSelectionChanged();

    Shell& shell_;
    QListWidget* limitList_ = nullptr;
    QPushButton* limitSave_ = nullptr;
    QMenu* popMenu_ = nullptr;
    int selected_ = -1;  // the list box's selected entry, kept over refreshes; -1 for none
};

}  // namespace vt::gui
