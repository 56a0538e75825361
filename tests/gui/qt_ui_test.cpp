#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "QtUi.h"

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

    void displayTextTurnsCarriageReturnsIntoLineBreaks() {
        QCOMPARE(vt::gui::QtUi::displayText("a\rb\r\nc"), QStringLiteral("a\nb\nc"));
    }
};

QTEST_MAIN(QtUiTest)
#include "qt_ui_test.moc"
