#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "GameFixtures.h"
#include "QtUi.h"
#include "TempFolder.h"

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

    void displayTextTurnsCarriageReturnsIntoLineBreaks() {
        QCOMPARE(vt::gui::QtUi::displayText("a\rb\r\nc"), QStringLiteral("a\nb\nc"));
    }
};

QTEST_MAIN(QtUiTest)
#include "qt_ui_test.moc"
