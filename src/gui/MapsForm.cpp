/*
 * Builds and refreshes the Maps section window. build() draws the background once, lays out every
 * widget in twips through twipsRect, and wires each button, menu entry and list event to a command
 * that shell_.run runs on the Session. refresh() copies the session's MapSlots state back into the
 * widgets. The window's own state is the selected rows of File1 and NewMaps and the folder File1
 * was last filled from. Commands receive those row numbers, so refresh must keep them within the
 * lists and reset them to -1 when their lines go.
 */
#include "MapsForm.h"

#include <QAction>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <vector>

#include "AppFonts.h"
#include "MainMenuForm.h"
#include "MenuCaption.h"
#include "MouseUpList.h"
#include "Shell.h"
#include "StatsForm.h"
#include "Twips.h"
#include "maps_section/ArtTiles.h"
#include "maps_section/CleanDukeDir.h"
#include "maps_section/FavouriteMaps.h"
#include "maps_section/LevelTitles.h"
#include "maps_section/MapBrowse.h"
#include "maps_section/MapEntries.h"
#include "maps_section/MapFolder.h"
#include "maps_section/MapInfo.h"
#include "maps_section/MusicTracks.h"
#include "maps_section/RestoreUserCon.h"
#include "platform/Windows1252.h"

namespace vt::gui {

namespace {

// The client area in twips, used only by the static_asserts in drawBackground to check that the
// picture covers it.
constexpr int kClientWidthTwips = 10395;
constexpr int kClientHeightTwips = 6660;

// One caption per slot column, over the column's slots; buildSlots reads them as Latin-1.
const char* const kEpisodeCaptions[] = {"L.A. Meltdown ----------", "Lunar Apocalypse -----",
                                        "Shrapnel City ------------",
                                        "The Birth ------------------"};

// The dark panels of the background, in twips: the four slot columns, the button
// column on the right, the file list, the insert buttons and the titles list.
struct Panel {
    int left, top, width, height;
};
// drawBackground draws each panel as a rounded rectangle grown by 4 pixels on every side, so the
// widgets placed at these twips sit inside it.
constexpr Panel kPanels[] = {
    {60, 60, 1995, 3525},     {2100, 60, 1995, 3525},   {4140, 60, 1995, 3525},
    {6180, 60, 1995, 3525},   {8280, 300, 2055, 3315},  {60, 3720, 2715, 2865},
    {2940, 3960, 2535, 2595}, {5580, 3720, 4755, 2835},
};

}  // namespace

// Places the window at 10515 x 7440 twips on the session's screen; refresh later replaces this
// caption with MapFolder::caption.
MapsForm::MapsForm(Shell& shell) : FormWindow(CloseBox::None), shell_(shell) {
    setObjectName(QStringLiteral("MapsForm"));
    place(shell_.session().platform.screen, 10515, 7440, QStringLiteral("Map Section..."));
}

void MapsForm::build() {
    // The palette is set on the client before any label is made, and every label, being a child of
    // the client, draws its text in that colour.
    setBackground(drawBackground());
    // Captions on the dark panels read in a pale gold.
    QPalette palette = client()->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 228, 150));
    client()->setPalette(palette);

    // The slots come first, and their fields fill mapName_, which refresh reads.
    buildSlots();

    curMapFolder_ = new QLabel(client());
    curMapFolder_->setObjectName(QStringLiteral("CurMapFolder"));
    curMapFolder_->setGeometry(twipsRect(60, 3720, 5475, 255));

    file1_ = new MouseUpList(client());
    file1_->setObjectName(QStringLiteral("File1"));
    file1_->setGeometry(twipsRect(60, 4380, 2715, 2205));
    // Qt reports -1 when no row is current. refresh blocks this signal while it refills the list,
    // so selectedFile_ changes only when the user picks a row.
    connect(file1_, &QListWidget::currentRowChanged, this,
            [this](int row) { selectedFile_ = row; });
    // The double-click's first press has already made its row current, so selectedFile_ names the
    // clicked file, as the Add Map Entry button would use it.
    connect(file1_, &QListWidget::itemDoubleClicked, this, [this] {
        shell_.run([this](Session& s) { MapEntries::addMapEntry(s, selectedFile_); });
    });
    // Its right-button release runs Map Info on the selected map.
    connect(file1_, &MouseUpList::mouseUp, this, [this](Qt::MouseButton button) {
        // Only a right-button release runs Map Info; left-button releases are ignored here.
        if (button == Qt::RightButton)
            shell_.run([this](Session& s) { MapInfo::showMapInfo(s, selectedFile_); });
    });

    auto* titlesCaption = new QLabel(
        QStringLiteral("Titles for all maps... (Right click to change properties)"), client());
    titlesCaption->setObjectName(QStringLiteral("Label_0"));
    titlesCaption->setGeometry(twipsRect(5580, 3720, 4695, 255));
    titlesCaption->setAlignment(Qt::AlignCenter);
    titlesCaption->setFont(AppFonts::font(8.25, true));

    newMaps_ = new MouseUpList(client());
    newMaps_->setObjectName(QStringLiteral("NewMaps"));
    newMaps_->setGeometry(twipsRect(5640, 3960, 4695, 2595));
    connect(newMaps_, &QListWidget::currentRowChanged, this,
            [this](int row) { selectedTitle_ = row; });
    // The right-button release opens PopMenu for the selected line, its first entry
    // naming the line's title.
    connect(newMaps_, &MouseUpList::mouseUp, this, [this](Qt::MouseButton button) {
        // Stays empty unless openPopUp, run through the shell, returns a first entry; when it is
        // empty no menu is shown.
        std::optional<std::string> firstEntry;
        shell_.run([&](Session& s) {
            firstEntry = LevelTitles::openPopUp(s, button == Qt::RightButton, selectedTitle_);
        });
        if (!firstEntry) return;
        // The title comes in the game's single-byte set, so it is converted to UTF-8 first;
        // menuCaption then doubles any "&" so the title is shown as written.
        popLevelName_->setText(
            menuCaption(QString::fromStdString(Windows1252::toUtf8(*firstEntry))));
        // The menu opens at the pointer, not at the selected line.
        popMenu_->popup(QCursor::pos());
    });

    // Every button is 375 twips high; only the left edge, top and width vary.
    auto* browse = addButton("Browse", "Browse For Maps...", 60, 3960, 2715);
    connect(browse, &QPushButton::clicked, this, [this] { shell_.run(MapBrowse::browse); });

    auto* defaultAll = addButton("DefaultAll", "Insert All Defaults", 2940, 3960, 2535);
    auto* skipMap = addButton("SkipMap", "Insert Default Entry", 2940, 4320, 2535);
    auto* loadFavorites = addButton("LoadFavorites", "Insert Favorites...", 2940, 4800, 2535);
    auto* addMap = addButton("AddMap", "Add Map Entry", 2940, 5280, 2535);
    // The four insert buttons are kept together so that refresh can enable or disable them all at
    // once from maps.insertEnabled.
    insertButtons_ = {defaultAll, skipMap, loadFavorites, addMap};
    connect(defaultAll, &QPushButton::clicked, this,
            [this] { shell_.run(MapEntries::insertAllDefaults); });
    connect(skipMap, &QPushButton::clicked, this,
            [this] { shell_.run(MapEntries::insertDefaultEntry); });
    connect(addMap, &QPushButton::clicked, this, [this] {
        shell_.run([this](Session& s) { MapEntries::addMapEntry(s, selectedFile_); });
    });
    connect(loadFavorites, &QPushButton::clicked, this,
            [this] { shell_.run(FavouriteMaps::insertFavorites); });
    auto* removeLast = addButton("RemoveLast", "Undo Last Entry", 2940, 5820, 2535);
    connect(removeLast, &QPushButton::clicked, this,
            [this] { shell_.run(MapEntries::undoLastEntry); });
    auto* undoAll = addButton("UndoAll", "Undo All Entries", 2940, 6180, 2535);
    connect(undoAll, &QPushButton::clicked, this,
            [this] { shell_.run(MapEntries::undoAllEntries); });

    connect(addButton("RestoreUserCon", "Restore user.con", 8280, 300, 2055), &QPushButton::clicked,
            this, [this] { shell_.run(RestoreUserCon::restore); });
    connect(addButton("CleanDuke", "Clean Duke Dir", 8280, 720, 2055), &QPushButton::clicked, this,
            [this] { shell_.run(CleanDukeDir::clean); });
    auto* cleanConfig = addButton("CleanConfig", "DeLimiter List", 8280, 1140, 2055);
    // The only command in this column that does not go through shell_.run: the shell shows the
    // DeLimiter window itself.
    connect(cleanConfig, &QPushButton::clicked, this, [this] { shell_.showDeLimiter(); });
    connect(addButton("Command1", "Add ART Tiles...", 8280, 1560, 2055), &QPushButton::clicked,
            this, [this] { shell_.run(ArtTiles::addArtTiles); });
    connect(
        addButton("AddMusic", "Add Music...", 8280, 1980, 2055), &QPushButton::clicked, this,
        [this] { shell_.run([this](Session& s) { MusicTracks::addMusic(s, selectedTitle_); }); });
    connect(addButton("ReNameTitle", "ReName Title...", 8280, 2400, 2055), &QPushButton::clicked,
            this, [this] {
                shell_.run([this](Session& s) { LevelTitles::renameTitle(s, selectedTitle_); });
            });
    auto* gotoStats = addButton("GotoStats", "Stats Section", 8280, 2820, 2055);
    // Stats is shown before this window is hidden; Main Menu below does the reverse order.
    connect(gotoStats, &QPushButton::clicked, this,
            [this] { shell_.showThenHide(shell_.stats(), this); });
    auto* exitButt = addButton("ExitButt", "Main Menu", 8280, 3240, 2055);
    connect(exitButt, &QPushButton::clicked, this,
            [this] { shell_.hideThenShow(this, shell_.mainMenu()); });

    // Menus are built last; refresh needs promptRename_ and useMapName_ from them.
    buildMenus();
}

void MapsForm::buildSlots() {
    // Episode k's caption sits at 120 + 2040·k twips; for k = 3 that is 6240, 60 twips inside the
    // fourth panel at 6180.
    for (int k = 0; k < 4; ++k) {
        auto* episode = new QLabel(QString::fromLatin1(kEpisodeCaptions[k]), client());
        episode->setObjectName(QStringLiteral("lblEpisode_%1").arg(k));
        episode->setGeometry(twipsRect(120 + 2040 * k, 60, 1935, 255));
        episode->setAlignment(Qt::AlignCenter);
        episode->setFont(AppFonts::font(8.25, true));
    }
    // Slot i goes in column i / 11 and row i % 11. For i = 23 the column offset is 4080 and the
    // top is 600, so its label starts at 4140 twips and its name field at 4740.
    for (int i = 0; i < MapSlots::kSlotCount; ++i) {
        const int column = 2040 * (i / 11);
        const int top = 300 + 300 * (i % 11);
        auto* label = new QLabel(QString::fromStdString(MapSlots::label(i)), client());
        label->setObjectName(QStringLiteral("Labels_%1").arg(i));
        label->setGeometry(twipsRect(60 + column, top, 615, 255));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(AppFonts::font(8.25, true));
        auto* name = new QLineEdit(client());
        name->setObjectName(QStringLiteral("MapName_%1").arg(i));
        name->setGeometry(twipsRect(660 + column, top, 1395, 285));
        // Read-only: the names change only through refresh, from the session.
        name->setReadOnly(true);
        name->setFont(AppFonts::font(8.25, false));
        // Kept so refresh can compare each field with the session's name for that slot.
        mapName_[static_cast<std::size_t>(i)] = name;
    }
}

QPushButton* MapsForm::addButton(const char* name, const char* caption, int left, int top,
                                 int width) {
    // Each button is parented to the client, which owns and deletes it.
    auto* button = new QPushButton(QString::fromLatin1(caption), client());
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(twipsRect(left, top, width, 375));
    button->setFont(AppFonts::font(9.75, true));
    return button;
}

QMenu* MapsForm::addMenu(const char* name, const char* caption, bool visible) {
    QMenu* menu = menuBar()->addMenu(QString::fromLatin1(caption));
    menu->setObjectName(QString::fromLatin1(name));
    // A hidden menu stays in the menu bar but does not show there. PopMenu is built this way so it
    // can still be opened as a pop-up.
    menu->menuAction()->setVisible(visible);
    return menu;
}

QAction* MapsForm::addEntry(QMenu* menu, const char* name, const char* caption) {
    // A null caption makes a separator, which still gets the given object name.
    QAction* action =
        caption ? menu->addAction(QString::fromLatin1(caption)) : menu->addSeparator();
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

void MapsForm::buildMenus() {
    QMenu* file = addMenu("mnuFile", "&File", true);
    promptRename_ = addEntry(file, "MnuPromptRename", "Enable -Rename Title- Prompt");
    // The check mark Qt flips on a click is set again from the session's promptRename by refresh.
    promptRename_->setCheckable(true);
    connect(promptRename_, &QAction::triggered, this,
            [this] { shell_.run(MapEntries::togglePromptRename); });
    useMapName_ = addEntry(file, "mnuUseMapName", "Use Map Name for Titles");
    useMapName_->setCheckable(true);
    connect(useMapName_, &QAction::triggered, this,
            [this] { shell_.run(MapEntries::toggleUseMapName); });
    connect(addEntry(file, "MnuAddMusic", "Add Music..."), &QAction::triggered, this, [this] {
        shell_.run([this](Session& s) { MusicTracks::addMusic(s, selectedTitle_); });
    });
    connect(addEntry(file, "MnuReTitle", "Rename Title..."), &QAction::triggered, this, [this] {
        shell_.run([this](Session& s) { LevelTitles::renameTitle(s, selectedTitle_); });
    });
    // A separator: addEntry with a null caption.
    addEntry(file, "Spc_4", nullptr);
    connect(addEntry(file, "mnuBrowse", "Browse for Maps..."), &QAction::triggered, this,
            [this] { shell_.run(MapBrowse::browse); });
    connect(addEntry(file, "MnuMapInfo", "Map Info..."), &QAction::triggered, this,
            [this] { shell_.run([this](Session& s) { MapInfo::showMapInfo(s, selectedFile_); }); });
    addEntry(file, "Spc_0", nullptr);
    connect(addEntry(file, "MnuRestoreCON", "Restore user.con"), &QAction::triggered, this,
            [this] { shell_.run(RestoreUserCon::restore); });
    addEntry(file, "Spc_5", nullptr);
    connect(addEntry(file, "MnuQuit", "Leave Maps Section"), &QAction::triggered, this,
            [this] { shell_.hideThenShow(this, shell_.mainMenu()); });

    // Two menus of the window that no command ever shows.
    QMenu* renE = addMenu("renE", "Rename Episodes", false);
    addEntry(renE, "renE1", "L.A. Meltdown");
    addEntry(renE, "renE2", "Lunar Apocolypse");
    addEntry(renE, "renE3", "Shrapnel City");
    addEntry(renE, "renE4", "The Birth");
    QMenu* cheat = addMenu("MnuCheat", "Cheat Codes", false);
    addEntry(cheat, "mnuCheatGod", "DNKROZ");
    addEntry(cheat, "MnuCheatWeapons", "DNWEAPONS");
    addEntry(cheat, "MnuCheatItems", "DNITEMS");
    addEntry(cheat, "MnuCheatWarp", "DNSCOTTY");

    // Each entry is an object name, a caption and a number; a null caption with 0 is a separator,
    // as in addEntry.
    shell_.addHelpMenu(*this, {
                                  {"hlpMapsSection", "Maps Section...", 20},
                                  {"Spc_2", nullptr, 0},
                                  {"hlpBrowseMaps", "Browse for Maps?", 90},
                                  {"hlpRestoreUserCon", "Restore user.con?", 110},
                                  {"hlpCleanDukeDir", "Clean Duke Dir?", 120},
                                  {"hlpDeLimiterList", "DeLimiter List?", 130},
                                  {"hlpAddARTTiles", "Add ART Tiles?", 140},
                                  {"hlpAddMusic", "Add Music?", 150},
                                  {"hlpReNameTitle", "ReName Title?", 160},
                                  {"Spc_1", nullptr, 0},
                              });

    // The pop-up of NewMaps.
    popMenu_ = addMenu("PopMenu", "Pop Menu", false);
    // Kept so the NewMaps handler can replace its text with the selected line's title each time
    // the menu opens.
    popLevelName_ = addEntry(popMenu_, "PopLevelName", "Level Title...");
    connect(popLevelName_, &QAction::triggered, this, [this] {
        shell_.run([this](Session& s) { LevelTitles::renamePrompt(s, selectedTitle_); });
    });
    connect(addEntry(popMenu_, "PopMusicTrack", "Select a different music track..."),
            &QAction::triggered, this, [this] {
                shell_.run([this](Session& s) { MusicTracks::chooseTrack(s, selectedTitle_); });
            });
}

void MapsForm::refresh() {
    const Session& session = shell_.session();
    const MapSlots& maps = session.maps;
    // The title comes from the session on every refresh, replacing the one set in the constructor.
    setWindowTitle(QString::fromStdString(MapFolder::caption(session)));
    for (int i = 0; i < MapSlots::kSlotCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const QString name = QString::fromStdString(maps.mapName[slot]);
        // Only a name that changed is rewritten, so an unchanged field keeps its cursor and scroll
        // position.
        if (mapName_[slot]->text() == name) continue;
        mapName_[slot]->setText(name);
        mapName_[slot]->setCursorPosition(0);  // the name shows from its start
    }
    curMapFolder_->setText(QString::fromStdString(MapFolder::folderLabel(session)));
    {
        // A folder listed anew leaves no file selected.
        const QSignalBlocker quiet(file1_);
        // File1 is refilled only when the folder differs or its lines no longer match mapFiles. An
        // unchanged list keeps the user's selection.
        if (maps.mapFolder != file1Folder_ || !file1_->showsLines(maps.mapFiles)) {
            file1Folder_ = maps.mapFolder;
            file1_->showLines(maps.mapFiles);
            // A freshly filled list has no selected file.
            selectedFile_ = -1;
        }
        // Reapplies the selection; with -1 no row is current.
        file1_->setCurrentRow(selectedFile_);
    }
    {
        // A selected line that goes leaves no line selected.
        const QSignalBlocker quiet(newMaps_);
        // The lines hold the levels' titles, in the game's single-byte set.
        std::vector<std::string> shown;
        // Converts every title from Windows-1252 to UTF-8 before it reaches the list.
        shown.reserve(maps.newMaps.size());
        for (const auto& line : maps.newMaps) shown.push_back(Windows1252::toUtf8(line));
        // showLines rewrites only changed lines, so a selection whose line survives stays put.
        newMaps_->showLines(shown);
        // If the selection fell off the end it is dropped: with selectedTitle_ = 5 and a list cut
        // to 5 lines, 5 >= 5 gives -1.
        if (selectedTitle_ >= newMaps_->count()) selectedTitle_ = -1;
        newMaps_->setCurrentRow(selectedTitle_);
    }
    // The four insert buttons follow maps.insertEnabled together.
    for (QPushButton* button : insertButtons_) button->setEnabled(maps.insertEnabled);
    promptRename_->setChecked(maps.promptRename);
    useMapName_->setChecked(maps.useMapName);
}

// Draws a 695 x 447 pixel picture: a diagonal gold-to-orange gradient with grain, and the dark
// panels of kPanels on top.
QPixmap MapsForm::drawBackground() {
    constexpr int kWidth = 695;
    constexpr int kHeight = 447;
    // Gold-and-orange ground, grained by a fixed pseudo-random sequence.
    // The colour before the grain depends on x + y only: worked out once per diagonal.
    struct Base {
        int red, green, blue;
    };
    // One base colour for each value of x + y, from 0 to 1141, since the gradient is constant
    // along each diagonal.
    std::vector<Base> bases(kWidth + kHeight);
    for (int diagonal = 0; diagonal < kWidth + kHeight; ++diagonal) {
        // blend runs from 0 to 254. For diagonal 571, blend = 127, which gives red 229, green 152
        // and blue 46 before the grain.
        const int blend = diagonal * 255 / (kWidth + kHeight);
        bases[static_cast<std::size_t>(diagonal)] = {236 - blend / 16, 196 - blend * 90 / 255,
                                                     70 - blend * 50 / 255};
    }
    QImage ground(kWidth, kHeight, QImage::Format_RGB32);
    // A fixed seed gives the same grain on every call.
    unsigned seed = 0xA11CEu;
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(ground.scanLine(y));
        // base starts at bases[y] and steps with x, so pixel (x, y) uses bases[x + y]; the largest
        // index is 694 + 446 = 1140.
        const Base* base = &bases[static_cast<std::size_t>(y)];
        for (int x = 0; x < kWidth; ++x, ++base) {
            // A linear congruential step; the grain comes from bits 16 and up, reduced to the
            // range 0..27.
            seed = seed * 1103515245u + 12345u;
            const int grain = static_cast<int>((seed >> 16) % 28);
            const int blue = base->blue - grain / 2;
            // The grain darkens green by its full value and red and blue by half; blue is clamped
            // at 0.
            row[x] = qRgb(base->red - grain / 2, base->green - grain, blue < 0 ? 0 : blue);
        }
    }
    QPainter painter(&ground);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 60, 10), 1));
    painter.setBrush(QColor(36, 22, 12, 225));
    for (const auto& panel : kPanels) {
        const QRect area = twipsRect(panel.left, panel.top, panel.width, panel.height);
        // Each panel is grown 4 pixels on every side and drawn antialiased, with corner radius 5
        // and a mostly opaque dark fill.
        painter.drawRoundedRect(area.adjusted(-4, -4, 4, 4), 5, 5);
    }
    static_assert(kClientWidthTwips / kTwipsPerPixel <= kWidth, "picture covers the client");
    static_assert(kClientHeightTwips / kTwipsPerPixel <= kHeight, "picture covers the client");
    // Painting is ended before the image is turned into a pixmap.
    painter.end();
    return QPixmap::fromImage(ground);
}

}  // namespace vt::gui
