#include "MainMenuForm.h"

#include <QCloseEvent>
#include <QIcon>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <iterator>

#include "DeLimiter.h"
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

struct ImageSpec {
    int number;
    int left;
    int top;
    const char* label;
};

// Each picture button is 3915 x 600 twips.
constexpr ImageSpec kImages[] = {
    {7, 240, 240, "Maps"},
    {8, 4440, 240, "Stats"},
    {5, 2340, 1080, "Delimiter"},
    {6, 2340, 1860, "General Help!"},
    {4, 240, 2700, "Dunmere"},
    {3, 4440, 2700, "Quillhaven"},
    {2, 2340, 3540, "Create Episode"},
    {1, 2340, 4380, "Quit Vantrel"},
};

// The gold-to-orange ground with a dark frame behind each picture button.
QImage drawBackground() {
    QImage picture(576, 351, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient ground(0, 0, 576, 351);
    ground.setColorAt(0.0, QColor(232, 190, 60));
    ground.setColorAt(1.0, QColor(226, 110, 20));
    painter.fillRect(picture.rect(), ground);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 24, 10, 220));
    for (const auto& image : kImages) {
        const QRect button = twipsRect(image.left, image.top, 3915, 600);
        painter.drawRoundedRect(button.adjusted(-5, -5, 5, 5), 4, 4);
    }
    painter.end();
    return picture;
}

}  // namespace

MainMenuForm::Pictures MainMenuForm::drawPictures() {
    Pictures pictures;
    pictures.background = drawBackground();
    const QImage ground = PictureButton::marbledGround(px(3915), px(600));
    for (const auto& image : kImages)
        pictures.images.push_back(
            PictureButton::drawPicture(QString::fromLatin1(image.label), ground));
    pictures.icon =
        PictureButton::drawPicture(QStringLiteral("V"), PictureButton::marbledGround(32, 32));
    return pictures;
}

MainMenuForm::MainMenuForm(Shell& shell)
    : FormWindow(CloseBox::Shown),
      shell_(shell),
      pictures_(std::async(std::launch::async, &MainMenuForm::drawPictures)) {
    setObjectName(QStringLiteral("MainMenuForm"));
    setWindowTitle(QStringLiteral("Vantrel"));
    buildControls();
}

void MainMenuForm::build() {
    for (const auto& image : kImages) {
        auto* button = new PictureButton(QString::fromLatin1(image.label), client());
        button->setObjectName(QStringLiteral("Image%1").arg(image.number));
        button->setGeometry(twipsRect(image.left, image.top, 3915, 600));
        images_[static_cast<std::size_t>(image.number - 1)] = button;
        const int number = image.number;
        connect(button, &PictureButton::clicked, this, [this, number] { onImageClicked(number); });
    }
}

void MainMenuForm::putPictures() {
    if (!pictures_.valid()) return;  // put already
    const Pictures pictures = pictures_.get();
    setBackground(QPixmap::fromImage(pictures.background));
    for (std::size_t i = 0; i < std::size(kImages); ++i)
        image(kImages[i].number)->setPixmap(QPixmap::fromImage(pictures.images[i]));
    setWindowIcon(QIcon(QPixmap::fromImage(pictures.icon)));
}

void MainMenuForm::showEvent(QShowEvent* event) {
    putPictures();
    FormWindow::showEvent(event);
}

void MainMenuForm::load() {
    place(shell_.session().platform.screen, 8760, 5745,
          QString::fromLatin1(kToolNameAndVersion) + QStringLiteral("   -Main Menu-"));
}

void MainMenuForm::onImageClicked(int number) {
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
    shell_.exit();
    event->accept();
}

}  // namespace vt::gui
