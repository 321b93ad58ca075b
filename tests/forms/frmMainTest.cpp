// SPDX-License-Identifier: GPL-3.0-or-later
// The main window and its inductance page, driven through keys and clicks.

#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

#include "WindowFixture.h"

class frmMainTest : public WindowFixture {
    Q_OBJECT

private:
    QTabWidget* pages() { return find<QTabWidget>("PageControl"); }
    // Types into an edit box of the inductance page and presses Enter there.
    void calculateFromField(const char* name) {
        QLineEdit* field = find<QLineEdit>(name);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
    }

    std::vector<SeenBox> pressCalculateExpectingBox() {
        return clickExpectingBox("btnCalculateInductance");
    }

private Q_SLOTS:
    void startsOnTheOptimalPageWithFocusOnTheTabs() {
        QCOMPARE(window->windowTitle(), QStringLiteral("Helvane"));
        QCOMPARE(pages()->currentIndex(), 0);
        QCOMPARE(pages()->tabText(0), QStringLiteral("Optimal coil calculator"));
        QCOMPARE(pages()->tabText(1), QStringLiteral("Inductance calculator"));
        QCOMPARE(pages()->tabBar()->tabRect(0).width(), 200);
        QCOMPARE(pages()->tabBar()->tabRect(1).width(), 200);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pages()->tabBar()));
        const QSize client(window->width(), window->height() - window->menuBar()->height());
        QCOMPARE(client, QSize(713, 397));
        QCOMPARE(find<QStatusBar>("StatusBar1")->geometry(), QRect(0, window->height() - 19, 713, 19));
        QCOMPARE(find<QWidget>("Panel1")->width(), 243);
        QCOMPARE(pages()->geometry().size(), QSize(470, 378));
        QCOMPARE(text("lbIC_L"), QString());
        QCOMPARE(text("lbIC_O"), QString());
    }

    void pageKeysWorkFromInsideAnEditBox() {
        QTest::keyClick(window.get(), Qt::Key_F2);
        QCOMPARE(pages()->currentIndex(), 0);  // F2 shows page 0, already current
        QTest::keyClick(window.get(), Qt::Key_F3);
        QCOMPARE(pages()->currentIndex(), 1);

        QLineEdit* N = find<QLineEdit>("ebIC_N");
        N->setFocus();
        N->selectAll();
        QTest::keyClicks(N, "123");
        QTest::keyClick(N, Qt::Key_F3);
        QCOMPARE(pages()->currentIndex(), 1);
        QTest::keyClick(N, Qt::Key_F2);
        QCOMPARE(pages()->currentIndex(), 0);
        QVERIFY(!N->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        QCOMPARE(pages()->currentIndex(), 1);
        QCOMPARE(N->text(), QStringLiteral("123"));
    }

    // Ctrl+Tab walks the two pages, from a tab or a field.
    void ctrlTabShowsTheOtherPage() {
        QTest::keyClick(pages()->tabBar(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pages()->currentIndex(), 1);
        QLineEdit* D0 = find<QLineEdit>("ebIC_D0");
        D0->setFocus();
        QTest::keyClick(D0, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pages()->currentIndex(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(pages()->currentIndex(), 1);
        QCOMPARE(pages()->count(), 2);
    }

    void tabWalksTheInductanceFieldsInOrder() {
        QTest::keyClick(window.get(), Qt::Key_F3);
        find<QLineEdit>("ebIC_N")->setFocus();
        for (const char* next : {"ebIC_D0", "ebIC_d", "ebIC_a", "btnCalculateInductance"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
        }
    }

    void enterAtStartRunsTheSearch() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(pages()->currentIndex(), 0);
        QCOMPARE(logLines().size(), 10);
        QCOMPARE(text("lbIC_L"), QString());
    }

    void enterInAnEditBoxCalculatesTheInductance() {
        QTest::keyClick(window.get(), Qt::Key_F3);
        calculateFromField("ebIC_d");
        QCOMPARE(text("lbIC_L"), QStringLiteral("L =   0.0245 mH"));
        QCOMPARE(text("lbIC_O"), QStringLiteral("O =  2.69200 m"));
    }

    void enterOnTheFocusedButtonPressesIt() {
        QTest::keyClick(window.get(), Qt::Key_F3);
        QPushButton* calculate = find<QPushButton>("btnCalculateInductance");
        calculate->setFocus();
        QTest::keyClick(calculate, Qt::Key_Return);
        QCOMPARE(text("lbIC_L"), QStringLiteral("L =   0.0245 mH"));
    }

    void calculatesInductanceAndWireLength_data() {
        QTest::addColumn<QString>("N");
        QTest::addColumn<QString>("D0");
        QTest::addColumn<QString>("d");
        QTest::addColumn<QString>("L");
        QTest::addColumn<QString>("O");
        QTest::newRow("defaults") << "40" << "20" << "0.8" << "L =   0.0245 mH" << "O =  2.69200 m";
        QTest::newRow("long wire is written whole")
            << "1000" << "300" << "0.8" << "L = 564.1492 mH" << "O = 1054.17887 m";
        QTest::newRow("a former of no thickness") << "40" << "0" << "0.8" << "L =   0.0000 mH" << "O =  0.17872 m";
        QTest::newRow("a wire by name, its enamel setting the pitch, as helvane-cli")
            << "40" << "20" << "1.0g2" << "L =   0.0255 mH" << "O =  2.84749 m";
    }

    void calculatesInductanceAndWireLength() {
        QFETCH(QString, N);
        QFETCH(QString, D0);
        QFETCH(QString, d);
        QTest::keyClick(window.get(), Qt::Key_F3);
        setField("ebIC_N", N);
        setField("ebIC_D0", D0);
        setField("ebIC_d", d);
        calculateFromField("ebIC_N");
        QTEST(text("lbIC_L"), "L");
        QTEST(text("lbIC_O"), "O");
    }

    void errorsLeaveTheResultsAsTheyWere_data() {
        QTest::addColumn<QString>("N");
        QTest::addColumn<QString>("D0");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty field") << "40" << "" << "18" << "Inner diameter D0 is empty; write a number like 20.";
        QTest::newRow("first bad field in reading order") << "abc" << "20" << "x"
                                                          << "Turns N: 'abc' is not a number; write it like 100.";
        QTest::newRow("no turns") << "0" << "20" << "18" << "Turns N must be greater than 0.";
        QTest::newRow("negative turns") << "-40" << "20" << "18" << "Turns N must be greater than 0.";
        QTest::newRow("negative D0") << "40" << "-20" << "18" << "Inner diameter D0 must be at least 0 mm.";
        QTest::newRow("a of 0, checked before N") << "0" << "20" << "0" << "Turns N must be greater than 0.";
        QTest::newRow("a below the wire") << "40" << "20" << "0.5"
                                          << "Winding length a must be at least the wire's outer diameter, 0.8 mm: "
                                             "not one turn fits.";
        QTest::newRow("beyond a double") << "1e400" << "20" << "18" << "Turns N: '1e400' is too large.";
        QTest::newRow("a result beyond a double") << "1e300" << "1e300" << "18" << "Floating point overflow.";
        QTest::newRow("markup is shown as typed") << "<b>1</b>" << "20" << "18"
                                                  << "Turns N: '<b>1</b>' is not a number; write it like 100.";
    }

    void errorsLeaveTheResultsAsTheyWere() {
        QFETCH(QString, N);
        QFETCH(QString, D0);
        QFETCH(QString, a);
        QFETCH(QString, shown);
        QTest::keyClick(window.get(), Qt::Key_F3);
        setField("ebIC_N", "1000");
        setField("ebIC_D0", "300");
        calculateFromField("ebIC_N");
        const QString L = text("lbIC_L"), O = text("lbIC_O");

        setField("ebIC_N", N);
        setField("ebIC_D0", D0);
        setField("ebIC_a", a);
        const std::vector<SeenBox> seen = pressCalculateExpectingBox();
        QCOMPARE(seen.size(), 1u);
        QCOMPARE(seen[0].title, QStringLiteral("Helvane"));
        QCOMPARE(seen[0].text, shown);
        QCOMPARE(seen[0].icon, QMessageBox::Critical);
        QCOMPARE(seen[0].buttonCount, 1);
        QCOMPARE(text("lbIC_L"), L);
        QCOMPARE(text("lbIC_O"), O);
        QCOMPARE(find<QLineEdit>("ebIC_N")->text(), N);
    }

    void errorBeforeAnyResultKeepsTheLabelsEmpty() {
        QTest::keyClick(window.get(), Qt::Key_F3);
        setField("ebIC_a", "0");
        QCOMPARE(pressCalculateExpectingBox().at(0).text, QStringLiteral("Winding length a must be greater than 0 mm."));
        QCOMPARE(text("lbIC_L"), QString());
        QCOMPARE(text("lbIC_O"), QString());
    }

    // The built-in texts follow the locale's separator, so the program's own
    // defaults calculate in a decimal-comma locale; what the user typed is
    // left as typed, and "." reads there too, as it does in helvane-cli.
    void commaLocaleReadsAndWritesCommas() {
        setField("ebIC_N", "41");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QEvent localeChange(QEvent::LocaleChange);
        QCoreApplication::sendEvent(window.get(), &localeChange);
        QTest::keyClick(window.get(), Qt::Key_F3);

        QCOMPARE(find<QLineEdit>("ebIC_d")->text(), QStringLiteral("0,8"));
        QCOMPARE(find<QLineEdit>("ebCO_L")->text(), QStringLiteral("0,404"));
        QCOMPARE(find<QLineEdit>("ebDS_d")->text(), QStringLiteral("0,8"));  // the designer's too
        QCOMPARE(find<QLineEdit>("ebIC_N")->text(), QStringLiteral("41"));
        setField("ebIC_N", "40");
        calculateFromField("ebIC_d");
        QCOMPARE(text("lbIC_L"), QStringLiteral("L =   0,0245 mH"));
        QCOMPARE(text("lbIC_O"), QStringLiteral("O =  2,69200 m"));
        setField("ebIC_d", "1.6");
        setField("ebIC_a", "36");
        calculateFromField("ebIC_d");
        QCOMPARE(text("lbIC_O"), QStringLiteral("O =  2,87072 m"));
        setField("ebIC_d", "1.000,5");
        QCOMPARE(pressCalculateExpectingBox().at(0).text,
                 QStringLiteral("Wire diameter d: '1.000,5' is not a number; write it like 0,8."));
    }

    // A window opened in a decimal-comma locale calculates its defaults on
    // both pages.
    void defaultsCalculateInACommaLocale() {
        closeWindow();
        QVERIFY(openWindow(QLocale(QLocale::German, QLocale::Germany)));
        QTest::keyClick(window.get(), Qt::Key_F3);
        click("btnCalculateInductance");
        QCOMPARE(text("lbIC_L"), QStringLiteral("L =   0,0245 mH"));
        QTest::keyClick(window.get(), Qt::Key_F2);
        click("btnCalculateOptimal");
        QTRY_COMPARE(logLines().size(), 10);
        QCOMPARE(logLines().at(1), QStringLiteral("D0 = 24,0 mm"));
    }

    // The results can be selected with the mouse or the keyboard and copied.
    void resultsCanBeSelected() {
        for (const char* name : {"lbIC_L", "lbIC_O"}) {
            const Qt::TextInteractionFlags flags = find<QLabel>(name)->textInteractionFlags();
            QVERIFY(flags & Qt::TextSelectableByMouse);
            QVERIFY(flags & Qt::TextSelectableByKeyboard);
        }
    }

    void exitClosesTheWindow_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Alt+F4") << false;
        QTest::newRow("File > Exit") << true;
    }

    void exitClosesTheWindow() {
        QFETCH(bool, byMenu);
        QAction* exit = window->findChild<QAction*>("actExit");
        QCOMPARE(exit->text(), QStringLiteral("E&xit"));
        QCOMPARE(exit->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
        if (byMenu) {
            exit->trigger();
        } else {
            QTest::keyClick(window.get(), Qt::Key_F3);
            QLineEdit* N = find<QLineEdit>("ebIC_N");  // the shortcut acts from any control
            N->setFocus();
            QTest::keyClick(N, Qt::Key_F4, Qt::AltModifier);
        }
        QTRY_VERIFY(!window->isVisible());
    }

    void menuShowsAccessLetters() {
        const QList<QAction*> menus = window->menuBar()->actions();
        QCOMPARE(menus.size(), 4);
        QCOMPARE(menus[0]->text(), QStringLiteral("&File"));
        QCOMPARE(menus[1]->text(), QStringLiteral("&Edit"));
        QCOMPARE(menus[2]->text(), QStringLiteral("&Tools"));
        QCOMPARE(menus[3]->text(), QStringLiteral("&Help"));
        QStringList file;
        for (const QAction* item : menus[0]->menu()->actions()) {
            file << item->text();
        }
        QCOMPARE(file, QStringList({"Save results as &CSV...", "Save results as &JSON...", "Print results to &PDF...", "",
                                    "E&xit"}));
        QCOMPARE(menus[1]->menu()->actions().at(0)->text(), QStringLiteral("&Copy log"));
        QCOMPARE(menus[2]->menu()->actions().at(0)->text(), QStringLiteral("Coil &designer..."));
        QCOMPARE(menus[2]->menu()->actions().at(1)->text(), QStringLiteral("Coil designer with &this page's coil..."));
        QCOMPARE(menus[3]->menu()->actions().at(0)->text(), QStringLiteral("&About"));
    }
};

int RunFrmMainTest(int argc, char** argv) {
    frmMainTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "frmMainTest.moc"
