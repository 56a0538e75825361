/*
 * Builds and updates the Stats section window: labels and headings, a scroll bar with a read-only
 * box for each member of every bar group, two check boxes, four buttons, and the Templates and
 * Help menus, all laid over a painted panel background. Places are given in twips and turned into
 * pixels by px and twipsRect. Every user change goes through shell_.run to the session's stats;
 * Shell then calls refresh, which copies the session's values back into the controls with their
 * signals blocked, so that writing them starts no further command.
 */
#include "StatsForm.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "AppFonts.h"
#include "MainMenuForm.h"
#include "MapsForm.h"
#include "MenuCaption.h"
#include "Shell.h"
#include "SquareThumbStyle.h"
#include "Twips.h"
#include "model/ToolVersion.h"
#include "stats_section/StatsCommands.h"
#include "stats_section/TemplateMenu.h"
#include "stats_section/Templates.h"

namespace vt::gui {

namespace {

// Where an array's members stand, in twips: member i on the row first top + 240 * i.
struct ArrayPlace {
    // How many members the group has comes from StatsLayout, not from this table.
    BarGroup group;
    int barLeft;
    int barWidth;
    int boxLeft;
    int boxWidth;
    int firstTop;
};

// Example: member 2 of EnemyHealth has its bar at left 1260, top 2460 + 240 * 2 = 2940, 1935 wide,
// and its box at left 3420 on the same row.
constexpr ArrayPlace kArrayPlaces[] = {
    {BarGroup::PlayOpt, 1860, 1335, 3420, 615, 300},
    {BarGroup::EnemyHealth, 1260, 1935, 3420, 615, 2460},
    {BarGroup::EnemyBoss, 1260, 1935, 3420, 615, 4620},
    {BarGroup::EnemyOther, 1260, 1935, 3420, 615, 5820},
    {BarGroup::WeaponStr, 5280, 855, 6240, 495, 300},
    {BarGroup::WeaponAmmo, 6960, 855, 7920, 495, 300},
    {BarGroup::WeaponBlast, 8640, 855, 9600, 495, 300},
    {BarGroup::Items, 5520, 975, 6600, 495, 3180},
    {BarGroup::WhatLeft, 8580, 855, 9540, 495, 3180},
};

constexpr int kRowHeight = 240;
// Bars (255) and boxes (285) are taller than a row (240), so each overlaps the row below by 15 or
// 45 twips.
constexpr int kBarHeight = 255;
constexpr int kBoxHeight = 285;

// Plain is regular white text, Heading bold white, OnYellow bold black, as placeLabel sets them.
enum class LabelStyle { Plain, Heading, OnYellow };

// A column of row labels: the first label stands on the row at `top`; each has the room
// up to `right`, where the bars of its rows begin.
struct LabelColumn {
    // Also the prefix of each label's object name; the number after it counts on across every
    // column of the same array.
    const char* array;  // Actor_Labels or Label
    int left;
    int right;
    int top;
    LabelStyle style;
    std::vector<const char*> texts;
};

const std::vector<LabelColumn>& labelColumns() {
    // Traced through buildLabels: the five Actor_Labels columns give Actor_Labels_0 to
    // Actor_Labels_34 (6 + 8 + 4 + 3 + 14), the two Label columns give Label_0 to Label_12, and
    // the headings then take Label_13 to Label_19.
    static const std::vector<LabelColumn> columns = {
        {"Actor_Labels",
         180,
         1860,
         300,
         LabelStyle::Plain,
         {"Max Health:", "Waterfountain Health:", "Atomic Health Max:", "Starting Armor:",
          "Running Speed:", "Swearing Frequency:"}},
        {"Actor_Labels",
         180,
         1260,
         2460,
         LabelStyle::Plain,
         {"Trooper:", "Shark:", "Captain:", "Octa Brain:", "Drone:", "Pig Cop:", "Lizard:",
          "Commander:"}},
        {"Actor_Labels",
         180,
         1260,
         4620,
         LabelStyle::Plain,
         {"Boss 1:", "Boss 1 Pal", "Boss 2:", "Boss3:"}},
        {"Actor_Labels", 180, 1260, 5820, LabelStyle::Plain, {"RotTurret:", "Recon:", "Turret:"}},
        {"Actor_Labels",
         4320,
         5520,
         3180,
         LabelStyle::Plain,
         {"Pistol:", "Shotgun:", "Chaingun:", "R.P.G. (box)", "Pipe Bomb (box)",
          "Crystal Ammo:", "Devistator:", "Freeze Ammo:", "Steroids:", "Sheild:", "Scuba Gear:",
          "HoloDuke:", "Jetpack:", "Boot:"}},
        {"Label",
         4260,
         5280,
         300,
         LabelStyle::Plain,
         {"Knee:", "Pistol:", "Shotgun:", "Chaingun:", "R.P.G.:", "Pipe Bomb:", "Shrinker:",
          "Devestator:", "Freezer:", "Trip Wire:"}},
        {"Label",
         7200,
         8580,
         3180,
         LabelStyle::OnYellow,
         {"Impact Damage", "Explosion", "Freeze Bounces"}},
    };
    return columns;
}

// The right edges of the panels, in twips, that bound the headings standing on them.
constexpr int kRedPanelRight = 4170;
constexpr int kGreenPanelRight = 7155;
// The window width passed to place in the constructor, less kFrameWidthTwips, so the last heading
// reaches the client's right edge.
constexpr int kClientRight = 10485 - kFrameWidthTwips;

// A heading has the room up to the next heading on its line or its panel's edge.
struct Heading {
    const char* text;
    int left;
    int right;
    int top;
};

constexpr Heading kHeadings[] = {
    {"---------------- Enemies ----------------", 1260, kRedPanelRight, 2220},
    {"----------------- Bosses -----------------", 1260, kRedPanelRight, 4380},
    {"------------ Other Enemies ------------", 1260, kRedPanelRight, 5580},
    {"---- Strengths ----", 5280, 6960, 60},
    {"--- Max. Ammo ---", 6960, 8520, 60},
    {"--- Blast Radius ---", 8520, kClientRight, 60},
    {"#of Items (When picked up)", 4320, kGreenPanelRight, 2940},
};

QLabel* placeLabel(QWidget* parent, const QString& text, int left, int right, int top,
                   LabelStyle style) {
    auto* label = new QLabel(text, parent);
    label->setFont(AppFonts::font(8.25, style != LabelStyle::Plain));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, style == LabelStyle::OnYellow ? Qt::black : Qt::white);
    label->setPalette(palette);
    // Both edges are converted to pixels separately, so the label ends on the very pixel px gives
    // for right; its height follows the font through sizeHint.
    label->setGeometry(px(left), px(top), px(right) - px(left), label->sizeHint().height());
    return label;
}

// A captioned control at its place, named after its control in the window design.
template <typename Control>
Control* placeControl(QWidget* parent, const char* name, const char* caption, const QRect& place,
                      const QFont& font) {
    // Control must take a caption and a parent, as QCheckBox and QPushButton do.
    auto* control = new Control(QString::fromLatin1(caption), parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(place);
    control->setFont(font);
    return control;
}

std::size_t at(BarGroup group) {
    // The group's enum value is its index into bars_ and boxes_.
    return static_cast<std::size_t>(group);
}

}  // namespace

StatsForm::StatsForm(Shell& shell) : FormWindow(CloseBox::None), shell_(shell) {
    setObjectName(QStringLiteral("StatsForm"));
    place(shell_.session().platform.screen, 10485, 7500,
          QString::fromLatin1(kToolNameAndVersion) + QStringLiteral("   -Stats Section-"));
}

void StatsForm::build() {
    buildMenus();
    setBackground(drawBackground());
    buildLabels();
    buildBars();
    buildCheckBoxes();
    buildButtons();
}

QScrollBar* StatsForm::bar(BarGroup group, int index) const {
    // Using at, an index past the bars built for the group throws std::out_of_range.
    return bars_[at(group)].at(static_cast<std::size_t>(index));
}

QLineEdit* StatsForm::box(BarGroup group, int index) const {
    return boxes_[at(group)].at(static_cast<std::size_t>(index));
}

QPixmap StatsForm::drawBackground() {
    // Filled red first; the six panels tile the whole 693 by 451 image (278 + 415 wide, and 142 +
    // 309 high on the left), so the red shows only in the insets and the rounded corners.
    QImage picture(693, 451, QImage::Format_RGB32);
    picture.fill(QColor(0xFF, 0x00, 0x00));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    struct Panel {
        QRect rect;
        QColor colour;
    };
    const Panel panels[] = {
        {QRect(0, 0, 278, 142), QColor(24, 44, 150)},       // player options
        {QRect(0, 142, 278, 309), QColor(150, 18, 18)},     // enemies, bosses, others
        {QRect(278, 0, 415, 190), QColor(96, 32, 128)},     // weapon columns
        {QRect(278, 190, 199, 261), QColor(22, 108, 44)},   // item amounts
        {QRect(477, 190, 216, 122), QColor(236, 206, 40)},  // impact, explosion, bounces, switches
        {QRect(477, 312, 216, 139), QColor(28, 26, 30)},    // the buttons
    };
    for (const auto& panel : panels) {
        // Each panel shades from 25% lighter at its top left to 30% darker at its bottom right,
        // outlined by a pen at half its brightness.
        QLinearGradient shade(panel.rect.topLeft(), panel.rect.bottomRight());
        shade.setColorAt(0.0, panel.colour.lighter(125));
        shade.setColorAt(1.0, panel.colour.darker(130));
        painter.setPen(QPen(panel.colour.darker(200), 1));
        painter.setBrush(shade);
        // The half-pixel inset puts the one-pixel outline on pixel centres, which keeps it sharp.
        painter.drawRoundedRect(QRectF(panel.rect).adjusted(2.5, 2.5, -2.5, -2.5), 6, 6);
    }
    painter.end();
    return QPixmap::fromImage(picture);
}

void StatsForm::buildLabels() {
    int actorLabels = 0;
    int labels = 0;
    for (const auto& column : labelColumns()) {
        // Decides which of the two counters numbers this column's labels.
        const bool actor = QLatin1String(column.array) == QLatin1String("Actor_Labels");
        for (std::size_t row = 0; row < column.texts.size(); ++row) {
            auto* label = placeLabel(client(), QString::fromLatin1(column.texts[row]), column.left,
                                     column.right, column.top + kRowHeight * static_cast<int>(row),
                                     column.style);
            label->setObjectName(QStringLiteral("%1_%2")
                                     .arg(QLatin1String(column.array))
                                     .arg(actor ? actorLabels++ : labels++));
        }
    }
    for (const auto& heading : kHeadings) {
        auto* label = placeLabel(client(), QString::fromLatin1(heading.text), heading.left,
                                 heading.right, heading.top, LabelStyle::Heading);
        label->setObjectName(QStringLiteral("Label_%1").arg(labels++));
    }
}

void StatsForm::buildBars() {
    // One style serves every bar; parented to the form, it is deleted together with it.
    auto* barStyle = new SquareThumbStyle(this);
    for (const auto& place : kArrayPlaces) {
        const auto& group = StatsLayout::group(place.group);
        for (int i = 0; i < group.count; ++i) {
            // Range, steps and enabled state come from StatsLayout for each member, so members of
            // one group can differ.
            const auto& range = StatsLayout::bar(place.group, i);
            const int top = place.firstTop + kRowHeight * i;

            auto* bar = new QScrollBar(Qt::Horizontal, client());
            bar->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(group.barName)).arg(i));
            bar->setStyle(barStyle);
            bar->setGeometry(twipsRect(place.barLeft, top, place.barWidth, kBarHeight));
            bar->setRange(range.min, range.max);
            bar->setSingleStep(range.smallChange);
            bar->setPageStep(range.largeChange);
            bar->setEnabled(range.enabled);
            // A change counts when the thumb is released, not while it is dragged.
            bar->setTracking(false);
            // Group and index are captured by value, so each bar reports its own place to
            // onBarChanged.
            const BarGroup g = place.group;
            connect(bar, &QScrollBar::valueChanged, this,
                    [this, g, i](int value) { onBarChanged(g, i, value); });
            // Pushed in index order, so bars_[g][i] is member i's bar, as bar() expects.
            bars_[at(g)].push_back(bar);

            auto* box = new QLineEdit(client());
            box->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(group.boxName)).arg(i));
            box->setGeometry(twipsRect(place.boxLeft, top, place.boxWidth, kBoxHeight));
            box->setFont(AppFonts::font(8.25, false));
            box->setTextMargins(0, 0, 0, 0);
            // The box shows only the session's text for its member, written in refresh; the user
            // never types into it.
            box->setReadOnly(true);
            boxes_[at(g)].push_back(box);
        }
    }
}

void StatsForm::buildCheckBoxes() {
    const auto make = [this](const char* name, const char* caption, int top) {
        auto* check = placeControl<QCheckBox>(
            client(), name, caption, twipsRect(7800, top, 1935, 255), AppFonts::font(8.25, false));
        // Without autofill, the white Window colour would not be painted behind the check box.
        check->setAutoFillBackground(true);
        QPalette palette = check->palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        check->setPalette(palette);
        return check;
    };
    freezeHurtOwner_ = make("FreezeHurtOwner", "Freezer Hurts Owner", 4020);
    cameraDestroyable_ = make("CameraDestroyable", "Destroyable Cameras", 4320);
    // clicked fires only on a user action, not on setChecked, and it carries the new state.
    connect(freezeHurtOwner_, &QCheckBox::clicked, this, [this](bool ticked) {
        shell_.run([ticked](Session& s) { s.stats.setFreezeHurtOwner(ticked); });
    });
    connect(cameraDestroyable_, &QCheckBox::clicked, this, [this](bool ticked) {
        shell_.run([ticked](Session& s) { s.stats.setCameraDestroyable(ticked); });
    });
}

void StatsForm::buildButtons() {
    // The buttons stand 480 twips apart, each 375 high, in bold 9.75-point text.
    const auto make = [this](const char* name, const char* caption, int top) {
        return placeControl<QPushButton>(client(), name, caption, twipsRect(7380, top, 2835, 375),
                                         AppFonts::font(9.75, true));
    };
    connect(make("Command2", "Original Settings", 4800), &QPushButton::clicked, this,
            [this] { shell_.run(StatsCommands::originalSettings); });
    connect(make("Command3", "Randomize All", 5280), &QPushButton::clicked, this,
            [this] { shell_.run(StatsCommands::randomizeAll); });
    // Maps is shown before Stats is hidden, while the Main Menu button hides Stats first.
    connect(make("MapsSection", "Maps Section", 5760), &QPushButton::clicked, this,
            [this] { shell_.showThenHide(shell_.maps(), this); });
    connect(make("ExitButton", "Main Menu", 6240), &QPushButton::clicked, this,
            [this] { shell_.hideThenShow(this, shell_.mainMenu()); });
}

void StatsForm::buildMenus() {
    templateMenu_ = menuBar()->addMenu(QStringLiteral("Templates"));
    templateMenu_->setObjectName(QStringLiteral("MnuTemplateMenu"));
    QAction* save = templateMenu_->addAction(QStringLiteral("Save Template"));
    save->setObjectName(QStringLiteral("PopSaveTemplate"));
    connect(save, &QAction::triggered, this, [this] { shell_.run(Templates::save); });
    templateMenu_->addSeparator()->setObjectName(QStringLiteral("Spc_0"));
    // Entry 0 stands in the menu from the start; it shows only with a template's name.
    QAction* first = addTemplateEntry();
    first->setText(QStringLiteral("Open Template"));
    first->setVisible(false);

    // The separators carry an empty name and context 0; the other numbers are the help contexts
    // passed to showHelpTopic.
    shell_.addHelpMenu(*this, {
                                  {"", nullptr, 0},
                                  {"hlpStatsSection", "Stats Section...", 30},
                                  {"hlpBlue", "Blue Section...", 240},
                                  {"hlpPurple", "Purple Section...", 260},
                                  {"hlpRed", "Red Section...", 250},
                                  {"hlpGreen", "Green Section...", 270},
                                  {"hlpYellow", "Yellow Section...", 280},
                                  {"", nullptr, 0},
                              });
}

// The next entry of popTemplate; a click opens the template of its index.
QAction* StatsForm::addTemplateEntry() {
    // Taken before the push, so the entry's index matches both its slot in popTemplate_ and the
    // template it opens.
    const int index = static_cast<int>(popTemplate_.size());
    // Appended at the end of the Templates menu, after the entries already there.
    QAction* entry = templateMenu_->addAction(QString());
    entry->setObjectName(QStringLiteral("popTemplate_%1").arg(index));
    connect(entry, &QAction::triggered, this,
            [this, index] { shell_.run([index](Session& s) { Templates::open(s, index); }); });
    popTemplate_.push_back(entry);
    return entry;
}

// One entry of popTemplate per template name; entry 0 hidden while there is none.
void StatsForm::showTemplateEntries() {
    const auto captions = TemplateMenu::captions(shell_.session());
    while (popTemplate_.size() < captions.size()) addTemplateEntry();
    for (std::size_t i = 0; i < captions.size(); ++i) {
        popTemplate_[i]->setText(menuCaption(QString::fromStdString(captions[i])));
        popTemplate_[i]->setVisible(true);
    }
    if (captions.empty()) popTemplate_.front()->setVisible(false);
}

void StatsForm::refresh() {
    const StatsValues& stats = shell_.session().stats;
    for (const auto& group : StatsLayout::groups()) {
        for (int i = 0; i < group.count; ++i) {
            QScrollBar* scroll = bar(group.group, i);
            // Blocked so that setValue cannot emit valueChanged, which would start onBarChanged
            // and run a command in the middle of a refresh.
            const QSignalBlocker blocker(scroll);
            scroll->setValue(stats.value(group.group, i));
            // The box text comes from boxText, not from the bar's value.
            box(group.group, i)->setText(QString::fromStdString(stats.boxText(group.group, i)));
        }
    }
    {
        const QSignalBlocker blocker(freezeHurtOwner_);
        freezeHurtOwner_->setChecked(stats.freezeHurtOwner());
    }
    {
        const QSignalBlocker blocker(cameraDestroyable_);
        cameraDestroyable_->setChecked(stats.cameraDestroyable());
    }
    showTemplateEntries();
}

void StatsForm::onBarChanged(BarGroup group, int index, int value) {
    // After the command, Shell's refresh writes the session's value back into this bar and its
    // box.
    shell_.run([group, index, value](Session& s) { s.stats.setValue(group, index, value); });
}

}  // namespace vt::gui
