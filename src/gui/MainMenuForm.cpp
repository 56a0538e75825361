/*
 * Builds the main menu window: picture buttons placed from MainMenuArt's table, a background and
 * an icon, all taken from uncompressed resources, and the routing from each button's number to a
 * shell action. The constructor names the window and builds its controls at once; load later
 * sizes, centres and captions it. Closing the window by any route runs the shell's exit and
 * accepts the close.
 */
#include "MainMenuForm.h"

#include <QCloseEvent>
#include <QIcon>
#include <QImage>
#include <QResource>

#include "DeLimiter.h"
#include "MainMenuArt.h"
#include "MapsForm.h"
#include "PictureButton.h"
#include "Shell.h"
#include "StatsForm.h"
#include "Twips.h"
#include "episode_core/CompanionPrograms.h"
#include "episode_core/EpisodeCreation.h"
#include "model/ToolVersion.h"

namespace vt::gui {

namespace {

// A picture the build drew, kept uncompressed among the tool's resources: it is shown from
// where the program holds it, neither copied nor decoded here.
QImage builtPicture(const QString& name, QSize size) {
    const QResource resource(QStringLiteral(":/main-menu/") + name);
    // The resource must hold exactly width × height × 4 bytes, one 32-bit pixel each; a 32 × 32
    // picture, for example, needs 4096 bytes. Any other size, a compressed entry or a missing one
    // gives a null image.
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
        resource.size() != bytes)
        return QImage();
    // This QImage constructor wraps the given bytes without copying them, so the image reads
    // straight from the resource data.
    return QImage(resource.data(), size.width(), size.height(), QImage::Format_RGB32);
}

}  // namespace

QImage MainMenuForm::builtBackground() {
    return builtPicture(MainMenuArt::backgroundFile(), MainMenuArt::backgroundSize());
}

QImage MainMenuForm::builtButtonPicture(int number) {
    return builtPicture(MainMenuArt::buttonFile(number), MainMenuArt::buttonSize());
}

QImage MainMenuForm::builtIcon() {
    return builtPicture(MainMenuArt::iconFile(), MainMenuArt::iconSize());
}

MainMenuForm::MainMenuForm(Shell& shell) : FormWindow(CloseBox::Shown), shell_(shell) {
    setObjectName(QStringLiteral("MainMenuForm"));
    setWindowTitle(QStringLiteral("Vantrel"));
    buildControls();
}

void MainMenuForm::build() {
    for (const auto& image : MainMenuArt::kButtons) {
        auto* button = new PictureButton(QString::fromLatin1(image.label), client());
        button->setObjectName(QStringLiteral("Image%1").arg(image.number));
        button->setGeometry(twipsRect(image.left, image.top, MainMenuArt::kButtonWidthTwips,
                                      MainMenuArt::kButtonHeightTwips));
        // Buttons are numbered from 1, so button N goes into slot N - 1.
        images_[static_cast<std::size_t>(image.number - 1)] = button;
        const int number = image.number;
        // The number is captured by value, so each button reports its own number.
        connect(button, &PictureButton::clicked, this, [this, number] { onImageClicked(number); });
        button->setPixmap(QPixmap::fromImage(builtButtonPicture(number)));
    }
    setBackground(QPixmap::fromImage(builtBackground()));
    setWindowIcon(QIcon(QPixmap::fromImage(builtIcon())));
}

void MainMenuForm::load() {
    // The outer size is 8760 × 5745 twips, and the caption is the tool's name and version followed
    // by "-Main Menu-".
    place(shell_.session().platform.screen, 8760, 5745,
          QString::fromLatin1(kToolNameAndVersion) + QStringLiteral("   -Main Menu-"));
}

void MainMenuForm::onImageClicked(int number) {
    // Buttons 7 and 8 go to Maps and Stats through the shell's hideThenShow; 5 shows the
    // DeLimiter; 1 closes this window, which closeEvent turns into the exit. Any other number does
    // nothing.
    switch (number) {
        case 7:
            shell_.hideThenShow(this, shell_.maps());
            break;
        case 8:
            shell_.hideThenShow(this, shell_.stats());
            break;
        case 5:
            shell_.showDeLimiter();
            break;
        case 6:
            shell_.run([](Session& s) { s.help.showHelpContents(); });
            break;
        case 3:
            shell_.run(
                [](Session& s) { CompanionPrograms::click(s, CompanionProgram::Quillhaven); });
            break;
        case 4:
            shell_.run([](Session& s) { CompanionPrograms::click(s, CompanionProgram::Dunmere); });
            break;
        case 2:
            shell_.run(EpisodeCreation::click);
            break;
        case 1:
            close();
            break;
        default:
            break;
    }
}

void MainMenuForm::closeEvent(QCloseEvent* event) {
    // Unlike the section windows, this window runs the shell's exit and then accepts the close, so
    // Alt+F4, the close box and button 1 all end the tool the same way.
    shell_.exit();
    event->accept();
}

}  // namespace vt::gui
