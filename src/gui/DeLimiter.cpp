/*
 * Builds and runs the DeLimiter window: a list box that mirrors the session's protected-file list,
 * four buttons and a "&File" menu that run the same commands, and two notes shown by sliding the
 * window taller. Each command goes through the shell's run with the session. The window shows the
 * outcome only in refresh, which rebuilds the list from the session and reselects the entry kept
 * in selected_. The selection is tracked through the selection signal rather than the current row.
 * Right clicks on the list are intercepted, so they pop up the menu without changing the
 * selection.
 */
#include "DeLimiter.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

#include "AppFonts.h"
#include "Shell.h"
#include "Twips.h"
#include "delimiter/DeLimiterCommands.h"

namespace vt::gui {

namespace {

// The buttons' faces: "MS Sans Serif" 9.75 bold, and 8.25 bold for ">>".
constexpr double kButtonPoints = 9.75;
constexpr double kMorePoints = 8.25;
// The window's outer width in twips, frame included; the ">>" slide keeps it and changes only the
// height.
constexpr int kWidth = 5070;

// The two notes placed under the list at tops 1980 and 2820 twips; the collapsed height leaves
// them out of view until ">>" slides the window open.
const char* const kNotes[] = {
    "The DeLimiter was designed to allow you to choose files that you don't want Vantrel to "
    "delete.  When you decide to *clean* the Duke Directroy, the files in the above list will "
    "NOT be removed.",
    "NOTE: You should only be concerned with the following file extensions... WAV, VOC, MID, "
    "ART, and MAPS.  It would be pointless to include any other file types, since Vantrel "
    "doesn't look for them.",
};

}  // namespace

// No close box: "Done!" is the only way to hide the window.
DeLimiter::DeLimiter(Shell& shell) : FormWindow(CloseBox::None), shell_(shell) {
    setObjectName(QStringLiteral("DeLimiter"));
    // Load: the height first, then the width, then centred on the screen.
    place(shell_.session().platform.screen, kWidth, DeLimiterCommands::kCollapsedHeight,
          QStringLiteral("Vantrel DeLimiter"));
}

// Runs once, through buildControls, which calls refresh right after; so the list is left empty
// here and filled there.
void DeLimiter::build() {
    limitList_ = new QListWidget(client());
    limitList_->setObjectName(QStringLiteral("LimitList"));
    limitList_->setGeometry(twipsRect(120, 0, 2295, 1815));
    limitList_->setSelectionMode(QAbstractItemView::SingleSelection);
    limitList_->setSortingEnabled(false);
    limitList_->setContextMenuPolicy(Qt::NoContextMenu);
    // The filter goes on the viewport because the list's mouse presses arrive there; eventFilter
    // uses it to stop right clicks from selecting.
    limitList_->viewport()->installEventFilter(this);
    // The selection, not the current row that focus alone may set, is the entry chosen.
    connect(limitList_, &QListWidget::itemSelectionChanged, this, &DeLimiter::onSelectionChanged);

    // The command buttons share one column at left 2520, each 375 twips high from addButton and
    // 480 twips below the one before (375 plus a 105 gap).
    connect(addButton("LimitAdd", "Add to List...", 2520, 0, 2295, kButtonPoints),
            &QPushButton::clicked, this, &DeLimiter::addToList);
    connect(addButton("LimitRemove", "Remove from List", 2520, 480, 2295, kButtonPoints),
            &QPushButton::clicked, this, &DeLimiter::removeFromList);
    limitSave_ = addButton("LimitSave", "Save Changes...", 2520, 960, 2295, kButtonPoints);
    connect(limitSave_, &QPushButton::clicked, this, &DeLimiter::saveChanges);
    connect(addButton("LimitDone", "Done!", 2520, 1440, 1755, kButtonPoints), &QPushButton::clicked,
            this, &DeLimiter::done);
    // ">>" stands beside the narrower Done: 2520 + 1755 = 4275, plus a 105 gap gives 4380, and
    // 4380 + 435 = 4815 lines its right edge up with the wide buttons' (2520 + 2295).
    connect(addButton("MoreInto", ">>", 4380, 1440, 435, kMorePoints), &QPushButton::clicked, this,
            &DeLimiter::slideNotes);

    // Each note starts at left 120 and is 4695 wide, so it also ends at 4815; word wrap keeps the
    // long text inside that width.
    for (int i = 0; i < 2; ++i) {
        auto* note = new QLabel(QString::fromLatin1(kNotes[i]), client());
        note->setObjectName(QStringLiteral("Label1_%1").arg(i));
        note->setGeometry(twipsRect(120, i == 0 ? 1980 : 2820, 4695, 855));
        note->setWordWrap(true);
        note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        note->setAttribute(Qt::WA_TranslucentBackground);
    }

    buildMenu();
}

// Every button is 375 twips high and takes the bold face from AppFonts. The client area owns it,
// and the pointer is returned so the caller can connect it or keep it.
QPushButton* DeLimiter::addButton(const char* name, const char* caption, int left, int top,
                                  int width, double points) {
    auto* button = new QPushButton(QString::fromLatin1(caption), client());
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(twipsRect(left, top, width, 375));
    button->setFont(AppFonts::font(points, true));
    return button;
}

// The menu is kept in popMenu_, so a right click on the list pops up this same menu.
void DeLimiter::buildMenu() {
    popMenu_ = menuBar()->addMenu(QStringLiteral("&File"));
    popMenu_->setObjectName(QStringLiteral("popMenu"));
    // Each entry is connected to a member-function pointer, so a menu entry and its button run the
    // same code.
    const auto entry = [this](const char* name, const char* caption, void (DeLimiter::*click)()) {
        QAction* action = popMenu_->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, click);
    };
    entry("popAddList", "&Add To List...", &DeLimiter::addToList);
    entry("popRemoveList", "&Remove From List...", &DeLimiter::removeFromList);
    entry("popSave", "&Save Changes...", &DeLimiter::saveChanges);
    popMenu_->addSeparator()->setObjectName(QStringLiteral("popSpc2"));
    entry("popDone", "Done!", &DeLimiter::done);
}

// The list is rebuilt only when its texts differ from the session's entries, compared in order, so
// a refresh that changes nothing leaves the items alone. The blocker stops clear, addItem and
// setCurrentRow from firing itemSelectionChanged, which would overwrite selected_.
void DeLimiter::refresh() {
    const ProtectedList& list = shell_.session().limitList;
    {
        const QSignalBlocker blocker(limitList_);
        bool same = limitList_->count() == static_cast<int>(list.entries.size());
        for (int i = 0; same && i < limitList_->count(); ++i)
            same = limitList_->item(i)->text().toStdString() == list.entries[std::size_t(i)];
        if (!same) {
            limitList_->clear();
            for (const auto& name : list.entries) limitList_->addItem(QString::fromStdString(name));
        }
        // A kept row outside the list, such as 3 when only rows 0 to 2 remain, shows as no
        // selection; selected_ itself is not changed here.
        if (selected_ >= 0 && selected_ < limitList_->count()) {
            limitList_->setCurrentRow(selected_);
        } else {
            limitList_->clearSelection();
            limitList_->setCurrentRow(-1);
        }
    }
    // The save button follows the session's limitSaveEnabled flag on every refresh.
    limitSave_->setEnabled(shell_.session().limitSaveEnabled);
}

void DeLimiter::onSelectionChanged() {
    const auto rows = limitList_->selectionModel()->selectedRows();
    // Single selection allows at most one selected row; an empty selection gives -1.
    selected_ = rows.isEmpty() ? -1 : rows.first().row();
}

void DeLimiter::addToList() {
    bool appended = false;
    shell_.run([&](Session& s) { appended = DeLimiterCommands::add(s); });
    // appended is set from inside the command; focus moves to the save button only when an entry
    // was actually appended.
    if (appended) limitSave_->setFocus();
}

void DeLimiter::removeFromList() {
    // The row is copied before selected_ is cleared, and the command gets that copy, which is -1
    // when nothing was chosen.
    const int selected = selected_;
    selected_ = -1;  // the entry goes, and no other takes its place
    shell_.run([selected](Session& s) { DeLimiterCommands::remove(s, selected); });
    limitSave_->setFocus();
}

void DeLimiter::saveChanges() {
    shell_.run(DeLimiterCommands::save);
}

void DeLimiter::done() {
    hide();
}

void DeLimiter::slideNotes() {
    // The width is read once, so each step of the slide changes only the height. The first
    // callback gives the slide the current height; the second applies each new height and emits
    // it.
    const int width = outerWidthTwips();
    DeLimiterCommands::slide([this] { return outerHeightTwips(); },
                             [this, width](int height) {
                                 setOuterSizeTwips(width, height);
                                 emit heightStepped(height);
                             });
}

// Right-button presses, double clicks and releases on the viewport are consumed, so the list never
// sees them. All other events go on to the base class.
bool DeLimiter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == limitList_->viewport()) {
        const auto type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
            type == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                // The right button leaves the selection alone; its release pops up "&File".
                if (type == QEvent::MouseButtonRelease)
                    popMenu_->popup(mouse->globalPosition().toPoint());
                return true;
            }
        }
    }
    return FormWindow::eventFilter(watched, event);
}

}  // namespace vt::gui
