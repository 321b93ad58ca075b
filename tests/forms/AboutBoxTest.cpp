// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: opened from the menu, closed by OK, Enter or Alt+F4, never
// by Escape; each opening is a new box.

#include <QAction>

#include "WindowFixture.h"
#include "forms/frmAboutU.h"

// Drives the About box through the main window's menu action and checks its text, its size and the
// ways it closes. Each test hands openAbout a callback that works on the open box and ends by
// closing it. What the callback reads goes into locals of the test, which are checked after the
// box has gone.
class AboutBoxTest : public WindowFixture {
    Q_OBJECT

private:
    std::vector<SeenBox> openAbout(const ModalBoxWatcher::OnOpen& onOpen) {
        return boxes.Expect([&] { window->findChild<QAction*>("About1")->trigger(); }, onOpen);
    }

private Q_SLOTS:
    void showsTheProgramAndItsMakers() {
        // Filled in the callback and compared afterwards: a failing QCOMPARE inside the lambda
        // would return from the lambda alone and leave the box open.
        QSize client;
        QString focused;
        QString heading, version, source;
        QStringList shown;
        QRect free;
        const std::vector<SeenBox> seen = openAbout([&](QWidget& about) {
            version = about.findChild<QLabel*>("lblVersion")->text();
            const auto* address = about.findChild<QLabel*>("Label3");
            // A hidden Label3 counts as no text, which is what a build with an empty
            // HELVANE_SOURCE_URL has to show.
            source = address->isVisible() ? address->text() : QString();
            for (const QLabel* label : about.findChildren<QLabel*>()) {
                if (label->isVisible()) {
                    shown << label->text();
                }
            }
            free = about.findChild<QLabel*>("Label8")->geometry();
            client = about.size();
            focused = about.focusWidget() != nullptr ? about.focusWidget()->objectName() : QString();
            heading = about.findChild<QLabel*>("Label1")->text();
            QTest::keyClick(&about, Qt::Key_Return);
        });
        QCOMPARE(seen.size(), 1u);
        QCOMPARE(seen[0].title, QStringLiteral("About Helvane"));
        QCOMPARE(client, QSize(401, 218));
        QCOMPARE(focused, QStringLiteral("Button1"));
        QCOMPARE(heading, QStringLiteral("Helvane"));
        // The version the program reports, its licence, and where the source
        // is published as the build was configured (HELVANE_SOURCE_URL), or
        // nothing: never the checkout's path or remote, no placeholder.
        QCOMPARE(version, "version " + QCoreApplication::applicationVersion() + ", GPL-3.0-or-later");
        QCOMPARE(source, QStringLiteral(HELVANE_SOURCE_URL));
        for (const QString& text : shown) {
            for (const char* wrong : {"freeware", "mailto:", "example.org", "file:", HELVANE_SOURCE_DIR}) {
                QVERIFY2(!text.contains(QString::fromUtf8(wrong), Qt::CaseInsensitive), qPrintable(text));
            }
            // A leading slash would be an absolute path.
            QVERIFY2(!text.startsWith('/'), qPrintable(text));
        }
        QVERIFY(shown.contains(QStringLiteral("free software")));
        // QRect::right() is the last column inside the rectangle, left + width - 1, so in a box
        // 401 wide it may be 400 at most.
        QVERIFY2(free.right() < client.width(), qPrintable(QString::number(free.right())));
    }

    // Qt Test runs closes() once for each row here. The strings must match those compared there,
    // as its last branch takes whatever is left for Alt+F4.
    void closes_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK clicked") << "click";
        QTest::newRow("Enter") << "enter";
        QTest::newRow("Space on OK") << "space";
        QTest::newRow("Alt+F4") << "alt+f4";
    }

    void closes() {
        QFETCH(QString, how);
        // Puts the main window on page 1 before the box opens; the last check sees whether a key
        // meant for the box changed the page.
        QTest::keyClick(window.get(), Qt::Key_F3);
        const std::vector<SeenBox> seen = openAbout([&](QWidget& about) {
            auto* ok = about.findChild<QPushButton*>("Button1");
            if (how == "click") {
                QTest::mouseClick(ok, Qt::LeftButton);
            } else if (how == "enter") {
                // Sent to the box, not the button, so the box itself must turn Return into OK.
                // Space goes to the button, which it presses.
                QTest::keyClick(&about, Qt::Key_Return);
            } else if (how == "space") {
                QTest::keyClick(ok, Qt::Key_Space);
            } else {
                QTest::keyClick(&about, Qt::Key_F4, Qt::AltModifier);
            }
        });
        QCOMPARE(seen.size(), 1u);
        QVERIFY(window->findChildren<forms::TfrmAbout*>().isEmpty());  // destroyed once closed
        // Alt+F4 must close the box alone, not the window behind it.
        QVERIFY(window->isVisible());
        QCOMPARE(find<QTabWidget>("PageControl")->currentIndex(), 1);
    }

    void escapeDoesNothing() {
        // Starts false, so the test also fails if the callback never runs.
        bool openAfterEscape = false;
        openAbout([&](QWidget& about) {
            QTest::keyClick(&about, Qt::Key_Escape);
            // Read before the click on OK, which closes the box whatever Escape did.
            openAfterEscape = about.isVisible();
            QTest::mouseClick(about.findChild<QPushButton*>("Button1"), Qt::LeftButton);
        });
        QVERIFY(openAfterEscape);
    }

    void eachOpeningIsANewBox() {
        QString secondHeading;
        int instancesWhileOpen = 0;
        openAbout([&](QWidget& about) {
            // Marks the first box: if it were kept and shown again, the second opening would still
            // read "changed".
            about.findChild<QLabel*>("Label1")->setText(QStringLiteral("changed"));
            QTest::keyClick(&about, Qt::Key_Return);
        });
        openAbout([&](QWidget& about) {
            secondHeading = about.findChild<QLabel*>("Label1")->text();
            // Counted while the second box is open, so a first one left hidden under the window
            // would make it 2.
            instancesWhileOpen = static_cast<int>(window->findChildren<forms::TfrmAbout*>().size());
            QTest::keyClick(&about, Qt::Key_Return);
        });
        QCOMPARE(secondHeading, QStringLiteral("Helvane"));
        QCOMPARE(instancesWhileOpen, 1);
    }
};

// Returns qExec's result, 0 when all tests passed, for the caller to use as an exit status.
int RunAboutBoxTest(int argc, char** argv) {
    AboutBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AboutBoxTest.moc"
