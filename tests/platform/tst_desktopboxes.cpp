// The desktop's input box: a prompt that quotes received text (a player's name) is shown as
// typed, never as rich text, and the box answers with the text or nothing.
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "platform/desktop_platform_widgets.h"

// Opens the real input box twice, once accepted and once cancelled, and works it from a zero-delay
// timer, since inputBox() does not return until the dialog is closed. The timer's code runs inside
// the dialog's own event loop, stores what it saw in locals, and those are checked after the call
// has returned.
class TestDesktopBoxes : public QObject {
    Q_OBJECT
private slots:
    void inputBox_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("answered") << true;
        QTest::newRow("cancelled") << false;
    }
    void inputBox() {
        QFETCH(bool, accept);
        DesktopPlatform platform;
        const QString prompt = QStringLiteral(
            "Why is <img src=x width=900 height=900><b>X</b> "
            "watched?");
        QString shownText;
        // Starts as rich text, so the check below fails unless the label showing the prompt really
        // reports plain text.
        Qt::TextFormat format = Qt::RichText;
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                return;
            }
            seen = true;
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                if (label->text() == prompt) {
                    shownText = label->text();
                    format = label->textFormat();
                }
            }
            QCOMPARE(dialog->textValue(), QStringLiteral("old note"));
            // The text is changed in both cases, so the cancelled row also shows that an edited
            // but rejected text is not given back.
            dialog->setTextValue(QStringLiteral("new note"));
            accept ? dialog->accept() : dialog->reject();
        });
        const std::optional<QString> answer = platform.inputBox(
            QStringLiteral("Watch this player"), prompt, QStringLiteral("old note"), false);
        QVERIFY(seen);
        QCOMPARE(shownText, prompt);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(answer.has_value(), accept);
        if (accept) {
            QCOMPARE(*answer, QStringLiteral("new note"));
        }
    }
};

QTEST_MAIN(TestDesktopBoxes)
#include "tst_desktopboxes.moc"
