#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <QtTest>
#include <functional>

#include "GameFixtures.h"
#include "QtUi.h"
#include "TempFolder.h"
#include "Twips.h"

// The real Qt boxes, answered from a timer while they are modal.
class QtUiTest : public QObject {
    Q_OBJECT

    // Runs `inspect` on the modal box as soon as it is shown.
    static void whenShown(std::function<void(QWidget*)> inspect) {
        QTimer::singleShot(0, [inspect] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            inspect(box);
        });
    }

    // Runs `act` on the file dialog as soon as it is shown, found among the top-level
    // widgets; a dialog `act` leaves open is cancelled, so a failed check cannot hang the run.
    static void whenFileDialogShown(std::function<void(QFileDialog*)> act) {
        QTimer::singleShot(0, [act] {
            QFileDialog* dialog = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<QFileDialog*>(widget); found && found->isVisible())
                    dialog = found;
            QVERIFY(dialog);
            act(dialog);
            if (dialog->isVisible()) dialog->reject();
        });
    }

    // Types a name into the dialog's file name box, as a user does before pressing Open.
    static void typeFileName(QFileDialog* dialog, const QString& name) {
        auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(box);
        box->setText(name);
    }

    // The names the dialog lists in its folder, once the folder has been read.
    static QStringList listedFiles(QFileDialog* dialog) {
        auto* model = dialog->findChild<QFileSystemModel*>();
        if (!model) return {};
        const QModelIndex folder = model->index(dialog->directory().absolutePath());
        if (!QTest::qWaitFor([&] { return model->rowCount(folder) > 0; })) return {};
        QStringList names;
        for (int row = 0; row < model->rowCount(folder); ++row)
            names << model->index(row, 0, folder).data().toString();
        names.sort(Qt::CaseInsensitive);
        return names;
    }

    static void fitsTheScreen(QWidget* box) {
        box->adjustSize();
        QVERIFY2(box->width() <= 800 && box->height() <= 600,
                 qPrintable(QStringLiteral("%1x%2").arg(box->width()).arg(box->height())));
        for (auto* button : box->findChildren<QPushButton*>())
            QVERIFY(box->rect().contains(QRect(button->mapTo(box, QPoint(0, 0)), button->size())));
    }

private slots:
    void aboutBoxShowsTheVersionAndClosesOnOk() {
        vt::gui::QtUi ui;
        QString caption, text;
        whenShown([&caption, &text](QWidget* box) {
            caption = box->windowTitle();
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("AboutText")))
                text = label->text();
            auto* ok = box->findChild<QPushButton*>(QStringLiteral("OK"));
            QVERIFY(ok);
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        ui.showAbout();
        QCOMPARE(caption, QStringLiteral("About Vantrel..."));
        QCOMPARE(text, QStringLiteral("Vantrel v1.02"));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void longInputPromptWrapsAndAnswers() {
        vt::gui::QtUi ui;
        const std::string prompt(180, 'w');
        const std::string longPrompt =
            "Type the filename that you'd prefer stay in the Duke Directory.  File extensions "
            "include; WAV, VOC, MID, ART, and MAP.  Vantrel will ignore any filename that is "
            "listed.";
        whenShown([](QWidget* box) {
            fitsTheScreen(box);
            auto* edit = box->findChild<QLineEdit*>(QStringLiteral("answer"));
            QVERIFY(edit);
            QCOMPARE(edit->text(), QStringLiteral("dethtoll.mid"));
            edit->setText(QStringLiteral("mine.mid"));
            static_cast<QDialog*>(box)->accept();
        });
        QCOMPARE(ui.inputBox(longPrompt, "Add DeLimited File...", "dethtoll.mid"),
                 std::string("mine.mid"));
        whenShown([](QWidget* box) { static_cast<QDialog*>(box)->reject(); });
        QCOMPARE(ui.inputBox(prompt, "caption", "default"), std::string());
    }

    void messageBoxShowsCrAsLineBreaksAndAnswers() {
        vt::gui::QtUi ui;
        const std::string text =
            "First line.\r\rSecond line, long enough to need wrapping on a small "
            "screen: " +
            std::string(150, 'x');
        whenShown([](QWidget* box) {
            fitsTheScreen(box);
            auto* message = qobject_cast<QMessageBox*>(box);
            QVERIFY(message);
            QVERIFY(message->text().startsWith(QStringLiteral("First line.\n\nSecond")));
            QCOMPARE(message->windowTitle(), QStringLiteral("Creating Episode..."));
            QCOMPARE(message->defaultButton(), message->button(QMessageBox::Yes));
            message->button(QMessageBox::No)->click();
        });
        QCOMPARE(ui.messageBox(text, "Creating Episode...", vt::Buttons::YesNo, vt::Answer::Yes),
                 vt::Answer::No);
        whenShown([](QWidget* box) {
            qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
        });
        QCOMPARE(ui.messageBox("ok?", "c", vt::Buttons::Ok, vt::Answer::Ok), vt::Answer::Ok);
    }

    // A short text under a long caption (Map Info's box of a map with a long name): the box
    // is as wide as its caption in bold beside the icon and the close box of a 20-pixel
    // title bar, within the screen however long the caption is.
    void messageBoxIsAsWideAsItsCaption() {
        vt::gui::QtUi ui;
        for (const std::string& caption :
             {std::string("my-own-long-level-name.map Info..."), std::string(200, 'W')}) {
            QSize shown;
            whenShown([&shown](QWidget* box) {
                box->adjustSize();
                shown = box->size();
                qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
            });
            QCOMPARE(ui.messageBox("DukeMatch Starts: 6", caption, vt::Buttons::Ok, vt::Answer::Ok),
                     vt::Answer::Ok);
            QFont bold = QApplication::font("QMessageBox");
            bold.setBold(true);
            const int captionWidth =
                QFontMetrics(bold).horizontalAdvance(QString::fromStdString(caption)) + 2 * 20;
            QVERIFY2(shown.width() >= std::min(captionWidth, 600),
                     qPrintable(QStringLiteral("%1 < %2").arg(shown.width()).arg(captionWidth)));
            QVERIFY(shown.width() <= 800);
        }
    }

    // The dialog opens in the asked folder under the asked caption, lists what the filter
    // matches whatever the case, and gives the chosen file's full path and name; a name
    // asked for without a pattern is proposed in the name box.
    void openFileListsThroughTheFilterAndGivesTheChosenFile() {
        vt::test::TempFolder temp;
        for (const char* name : {"E1L1.MAP", "mine.map", "notes.txt"})
            QVERIFY(vt::fixtures::writeBytes(temp.path() + "/" + name, "x"));
        vt::gui::QtUi ui;
        const vt::OpenFileRequest request{temp.path(), "*.map", "Browsing for Nukem Map Files...",
                                          "*.map"};
        const QString folder = QString::fromStdString(temp.path());
        whenFileDialogShown([folder](QFileDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Browsing for Nukem Map Files..."));
            QCOMPARE(dialog->directory().absolutePath(), folder);
            QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("*.map (*.map)")});
            QCOMPARE(listedFiles(dialog), (QStringList{"E1L1.MAP", "mine.map"}));
            typeFileName(dialog, QStringLiteral("E1L1.MAP"));
            static_cast<QDialog*>(dialog)->accept();  // the Open button's check included
        });
        const auto chosen = ui.openFile(request);
        QVERIFY(chosen);
        QCOMPARE(QString::fromStdString(chosen->path), folder + QStringLiteral("/E1L1.MAP"));
        QCOMPARE(QString::fromStdString(chosen->fileTitle), QStringLiteral("E1L1.MAP"));

        whenFileDialogShown([](QFileDialog* dialog) {
            QCOMPARE(dialog->selectedFiles().size(), 1);
            QCOMPARE(QFileInfo(dialog->selectedFiles().first()).fileName(),
                     QStringLiteral("mine.map"));
            static_cast<QDialog*>(dialog)->accept();  // the Open button's check included
        });
        const auto proposed =
            ui.openFile({temp.path(), "mine.map", "Locate .mid file...", "*.map"});
        QVERIFY(proposed);
        QCOMPARE(QString::fromStdString(proposed->path), folder + QStringLiteral("/mine.map"));
    }

    // On the 800 x 600 screen the dialog leaves room for its frame, and its detail view shows
    // every name, size, type and date whole, the column titles too.
    void openFileFitsTheScreenWithEveryColumnWhole() {
        vt::test::TempFolder temp;
        QVERIFY(vt::fixtures::writeBytes(temp.path() + "/E1L1.MAP", std::string(24 * 1024, '\0')));
        QVERIFY(vt::fixtures::writeBytes(temp.path() + "/mine.map", "a map's notes"));
        QVERIFY(QDir().mkdir(QString::fromStdString(temp.path() + "/maps")));
        vt::gui::QtUi ui;
        whenFileDialogShown([](QFileDialog* dialog) {
            const QRect screen = dialog->screen()->geometry();
            QCOMPARE(screen.size(), QSize(800, 600));
            QVERIFY(screen.contains(dialog->frameGeometry()));
            QVERIFY(dialog->width() + vt::gui::px(vt::gui::kFrameWidthTwips) <= screen.width());
            QVERIFY(dialog->height() + vt::gui::px(vt::gui::kFrameHeightTwips) <= screen.height());

            QCOMPARE(listedFiles(dialog), (QStringList{"E1L1.MAP", "maps", "mine.map"}));
            auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(details && details->isVisible());
            const QAbstractItemModel* model = details->model();
            const QModelIndex folder = details->rootIndex();
            // The room an item view gives its text: the cell less a margin on either side, and
            // in the name column less the icon with its own margins.
            const int margin =
                details->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, details) + 1;
            const int icon =
                details->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, details);
            const auto elided = [&] {
                QStringList cut;
                for (int column = 0; column < model->columnCount(folder); ++column) {
                    const QString title = model->headerData(column, Qt::Horizontal).toString();
                    if (details->header()->fontMetrics().horizontalAdvance(title) + 2 * margin >
                        details->header()->sectionSize(column))
                        cut << title;
                    for (int row = 0; row < model->rowCount(folder); ++row) {
                        const QModelIndex index = model->index(row, column, folder);
                        const QString text = index.data().toString();
                        int room = details->visualRect(index).width() - 2 * margin;
                        if (column == 0) room -= icon + 2 * margin;
                        if (details->fontMetrics().horizontalAdvance(text) > room) cut << text;
                    }
                }
                return cut;
            };
            // The view lays its columns out once the rows are in.
            QTRY_VERIFY2(elided().isEmpty(), qPrintable(elided().join(QStringLiteral(", "))));
        });
        QVERIFY(!ui.openFile({temp.path(), "*.map", "Browsing for Nukem Map Files...", "*.map"}));
    }

    void openFileCancelledGivesNothing() {
        vt::test::TempFolder temp;
        QVERIFY(vt::fixtures::writeBytes(temp.path() + "/E1L1.MAP", "x"));
        vt::gui::QtUi ui;
        bool shown = false;
        whenFileDialogShown([&shown](QFileDialog* dialog) {
            shown = true;
            typeFileName(dialog, QStringLiteral("E1L1.MAP"));
            dialog->reject();
        });
        QVERIFY(!ui.openFile({temp.path(), "*.map", "Browsing for Nukem Map Files...", "*.map"}));
        QVERIFY(shown);
    }

    // The pointer over a box shown while a command has set the hourglass (over the whole
    // tool, as Create Episode does, or over one window) is the arrow; the hourglass is back
    // once the box is closed and stays until the command ends.
    void thePointerIsTheArrowOverABoxDuringALongCommand() {
        vt::test::TempFolder temp;
        QWidget maps;
        maps.show();
        vt::gui::QtUi ui(
            [&maps](vt::Window window) { return window == vt::Window::Maps ? &maps : nullptr; });
        // The pointer over a widget: the tool-wide pointer when one is set, else its own.
        const auto pointerOver = [](const QWidget* widget) {
            const QCursor* toolWide = QApplication::overrideCursor();
            return toolWide ? toolWide->shape() : widget->cursor().shape();
        };
        Qt::CursorShape overBox = Qt::BlankCursor;
        const auto closeBox = [&](QWidget* box) {
            overBox = pointerOver(box);
            static_cast<QDialog*>(box)->reject();
        };
        struct Box {
            const char* name;
            std::function<void()> show;
        };
        const Box boxes[] = {
            {"message",
             [&] {
                 whenShown(closeBox);
                 ui.messageBox("Finished", "Done", vt::Buttons::Ok, vt::Answer::Ok);
             }},
            {"question",
             [&] {
                 whenShown(closeBox);
                 ui.messageBox("Sure?", "Creating Episode...", vt::Buttons::YesNo, vt::Answer::Yes);
             }},
            {"input",
             [&] {
                 whenShown(closeBox);
                 ui.inputBox("Name?", "Template Name...", "New Episode");
             }},
            {"file dialog",
             [&] {
                 whenFileDialogShown(closeBox);
                 ui.openFile({temp.path(), "*.map", "Browsing for Nukem Map Files...", "*.map"});
             }},
            {"about", [&] {
                 whenShown(closeBox);
                 ui.showAbout();
             }}};
        for (const vt::Window busy : {vt::Window::Application, vt::Window::Maps}) {
            ui.setBusy(busy, true);
            for (const auto& box : boxes) {
                const QByteArray what =
                    QByteArray(box.name) + (busy == vt::Window::Maps ? " over Maps" : " tool-wide");
                QVERIFY2(pointerOver(&maps) == Qt::WaitCursor, what);
                overBox = Qt::BlankCursor;
                box.show();
                QVERIFY2(overBox == Qt::ArrowCursor, what);
                QVERIFY2(pointerOver(&maps) == Qt::WaitCursor, what);
            }
            ui.setBusy(busy, false);
            QCOMPARE(pointerOver(&maps), Qt::ArrowCursor);
        }
        QVERIFY(!QApplication::overrideCursor());
    }

    // A caption made from a name shows the name as it stands, "[*]" and "&" included:
    // the title bar of a message box and of an input box.
    void captionsShowNamesAsTheyStand() {
        vt::gui::QtUi ui;
        QString shown;
        const auto readTitle = [&shown](QWidget* box) {
            shown = box->windowHandle() ? box->windowHandle()->title() : QString();
            static_cast<QDialog*>(box)->reject();
        };
        for (const char* caption : {"a[*]b.map Info...", "Rename [*][*] & [*]", "[*]"}) {
            whenShown(readTitle);
            ui.messageBox("DukeMatch Starts: 1", caption, vt::Buttons::Ok, vt::Answer::Ok);
            QCOMPARE(shown, QString::fromLatin1(caption));
            whenShown(readTitle);
            ui.inputBox("Select a new Title", caption, "T");
            QCOMPARE(shown, QString::fromLatin1(caption));
        }
    }

    void displayTextTurnsCarriageReturnsIntoLineBreaks() {
        QCOMPARE(vt::gui::QtUi::displayText("a\rb\r\nc"), QStringLiteral("a\nb\nc"));
    }
};

// The boxes are seen on the screen the tool runs on: one of 800 x 600 at 96 dpi, on the
// offscreen platform as the tests run. What the file dialog keeps of its last use (its
// columns, its folders) is kept in a folder of the run's own, not the user's settings.
int main(int argc, char** argv) {
    QTemporaryDir settings;
    if (settings.isValid()) qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    QTemporaryFile screens;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screens.open()) {
        screens.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 800,
                                       "height": 600, "logicalDpi": 96}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    }
    QApplication app(argc, argv);
    QtUiTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "qt_ui_test.moc"
