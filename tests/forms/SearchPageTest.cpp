// SPDX-License-Identifier: GPL-3.0-or-later
// The full search page, driven through keys and clicks, against
// helvane-cli's optimal for the same inputs.

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTabWidget>

#include "WindowFixture.h"
#include "coil/formulas/SearchBudget.h"
#include "forms/SearchPage.h"

using Fields = QList<QPair<QString, QString>>;

class SearchPageTest : public WindowFixture {
    Q_OBJECT

private:
    QTabWidget* pages() { return find<QTabWidget>("PageControl"); }
    forms::SearchPage* page() { return find<forms::SearchPage>("SearchPage"); }
    QString result() { return find<QPlainTextEdit>("memSP_Result")->toPlainText(); }

    // Fills the page's fields (name, text; a picker by its item's data) and
    // searches, waiting for the end.
    void search(const Fields& fields) {
        QTest::keyClick(window.get(), Qt::Key_F5);
        for (const auto& [name, text] : fields) {
            if (name.startsWith(QLatin1String("cb"))) {
                auto* picker = find<QComboBox>(name.toLatin1().constData());
                picker->setCurrentIndex(picker->findData(text));
                QVERIFY(picker->currentIndex() >= 0);
                continue;
            }
            setField(name.toLatin1().constData(), text);
        }
        QSignalSpy finished(page(), &forms::SearchPage::Finished);
        click("btnSP_Search");
        QVERIFY(finished.wait(120000));
    }

    static QString cliText(const QStringList& arguments) {
        QProcess cli;
        cli.start(QStringLiteral(HELVANE_CLI), QStringList{"optimal"} + arguments);
        cli.waitForFinished(120000);
        return QString::fromUtf8(cli.readAllStandardOutput());
    }

    // The coil to wind's value under a name of the group.
    QString wound(const QString& name) {
        for (QLabel* label : page()->findChildren<QLabel*>("lblSP_Wound")) {
            if (label->accessibleName() == name) {
                return label->text();
            }
        }
        return {};
    }

private Q_SLOTS:
    // The page's fields as helvane-cli's options: the same text (with the
    // coil to wind at its frequencies where they are given), the coil to
    // wind of the single wire or of the lightest, and that coil sent on to
    // the Turns page.
    void resultIsTheCommandLines_data() {
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("wire");
        QTest::newRow("one graded wire, limits, orthocyclic")
            << Fields{{"ebSP_D0", "5:80:1"}, {"ebSP_a", "5:80:1"}, {"ebSP_d", "1.0g2"},
                                              {"ebSP_maxR", "0.5"}, {"ebSP_maxOuter", "60"}, {"ebSP_T", "60"},
                                              {"ebSP_length", "10"}, {"ebSP_f", "1kHz; 10kHz"}}
            << QStringList{"--D0", "5:80:1", "--a", "5:80:1", "--d", "1.0g2", "--max-resistance", "0.5",
                           "--max-outer-diameter", "60", "--temperature", "60", "--length", "10", "--style",
                           "orthocyclic", "--frequency", "1kHz,10kHz"}
            << "1.0g2";
        QTest::newRow("a list of wires, the lightest named")
            << Fields{{"ebSP_D0", "10:60:2"}, {"ebSP_a", "10:60:2"},
                                              {"ebSP_d", "awg22,0.5g1,1.0g2"}, {"ebSP_L", "1.2"}}
            << QStringList{"--D0", "10:60:2", "--a", "10:60:2", "--d", "awg22,0.5g1,1.0g2", "--L", "1.2",
                           "--style", "orthocyclic"}
            << "0.5g1";
        QTest::newRow("a list of wires, the least loss at 20 kHz within a weight")
            << Fields{{"ebSP_D0", "10:60:5"}, {"ebSP_a", "10:60:5"}, {"ebSP_d", "awg22,0.5g1,1.0g2"},
                      {"ebSP_L", "0.3"}, {"ebSP_maxW", "300"}, {"cbSP_objective", "loss"}, {"ebSP_at", "20kHz"}}
            << QStringList{"--D0", "10:60:5", "--a", "10:60:5", "--d", "awg22,0.5g1,1.0g2", "--L", "0.3",
                           "--max-weight", "300", "--objective", "loss", "--at", "20kHz", "--style", "orthocyclic"}
            << "1.0g2";
    }
    void resultIsTheCommandLines() {
        QFETCH(Fields, fields);
        QFETCH(QStringList, arguments);
        QFETCH(QString, wire);
        QTest::keyClick(window.get(), Qt::Key_F5);
        find<QComboBox>("cbSP_style")->setCurrentText("orthocyclic");
        search(fields);
        const QString expected = cliText(arguments);
        QVERIFY(expected.contains(QLatin1String("coil to wind")) || expected.contains(QLatin1String("lightest: ")) ||
                expected.contains(QLatin1String("least loss at ")));
        QCOMPARE(result(), expected);
        QCOMPARE(expected.contains("the coil to wind at its frequencies:"), arguments.contains("--frequency"));
        QCOMPARE(wound("wire"), wire);
        QCOMPARE(wound("winding style"), QStringLiteral("orthocyclic"));

        const QString turns = wound("turns N");
        click("btnSP_Turns");
        QCOMPARE(pages()->currentIndex(), 2);
        QCOMPARE(find<QLineEdit>("ebTC_N")->text(), turns);
        QVERIFY(!find<QPlainTextEdit>("memTC_Result")->toPlainText().isEmpty());
    }

    // Searches by whole turns past the run's budget: each wire keeps the
    // formula's answer, with why there is no coil to wind, and the window
    // shows no failure.
    void keepsTheFormulasAnswerPastTheBudget() {
        QTest::keyClick(window.get(), Qt::Key_F5);
        page()->SetWoundSteps(1000);
        QSignalSpy failed(page(), &forms::SearchPage::Failed);
        search({{"ebSP_D0", "5:60:1"}, {"ebSP_a", "5:60:1"}, {"ebSP_d", "0.8,1.0g2"}});
        page()->SetWoundSteps(coil::search::kWoundSearchSteps);
        const QString shown = result();
        const QString refusal = QStringLiteral(": coil to wind: The run is too large: its searches together take more "
                                               "than 3000000000 steps; use fewer wires, a larger step or a shorter "
                                               "range.");
        QVERIFY2(shown.contains("0.8" + refusal) && shown.contains("1.0g2" + refusal), qPrintable(shown));
        QCOMPARE(page()->Rows().size(), 2u);
        for (const coil::SearchRecord& row : page()->Rows()) {
            QVERIFY(row.coil && !row.wound && row.woundRefused);
        }
        QCOMPARE(failed.count(), 0);
    }

    // The picker writes the wire's name; a graded wire brings its own p.
    void pickerFillsTheWire() {
        QTest::keyClick(window.get(), Qt::Key_F5);
        setField("ebSP_p", "1.2");
        auto* picker = find<QComboBox>("cbSP_wire");
        const int index = picker->findText("0.71g2");
        QVERIFY(index > 0);
        picker->setCurrentIndex(index);
        Q_EMIT picker->activated(index);
        QCOMPARE(find<QLineEdit>("ebSP_d")->text(), QStringLiteral("0.71g2"));
        QCOMPARE(find<QLineEdit>("ebSP_p")->text(), QString());
    }

    // What cannot be searched is refused with the field named, before
    // anything runs; the last result stays.
    void refusesWhatCannotBeSearched_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("range") << "ebSP_N" << "10:1000"
                               << "Turns N: '10:1000' is not a range; write first:last:step, like 10:1000:1.";
        QTest::newRow("limit 0") << "ebSP_maxR" << "0" << "Largest resistance must be greater than 0 Ohm.";
        QTest::newRow("grade with p") << "ebSP_p" << "1.2"
                                      << "'0.8g1' gives its own outer diameter: leave p empty.";
        QTest::newRow("wire") << "ebSP_d" << "awg99" << "";
    }
    void refusesWhatCannotBeSearched() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QTest::keyClick(window.get(), Qt::Key_F5);
        if (field == "ebSP_p") {
            setField("ebSP_d", "0.8g1");
        }
        setField(field.toLatin1().constData(), text);
        const std::vector<SeenBox> seen = clickExpectingBox("btnSP_Search");
        QCOMPARE(seen.size(), 1u);
        if (message.isEmpty()) {
            QVERIFY2(seen[0].text.contains("'awg99'"), qPrintable(seen[0].text));
        } else {
            QCOMPARE(seen[0].text, message);
        }
        QVERIFY(!page()->Searching());
        QVERIFY(result().isEmpty());
    }

    // A long search leaves the window answering; Stop, Escape and closing
    // the search's window end it at once, and the last result stays.
    void aLongSearchCanBeStopped() {
        search({{"ebSP_D0", "5:40:1"}, {"ebSP_a", "5:40:1"}});
        const QString first = result();
        QVERIFY(first.startsWith("N = "));
        for (const QString& how : QStringList{"Stop", "Escape", "close"}) {
            QTest::keyClick(window.get(), Qt::Key_F5);
            setField("ebSP_D0", "5:300:0.02");
            setField("ebSP_a", "5:300:0.02");
            setField("ebSP_length", "1000000");
            click("btnSP_Search");
            QVERIFY(page()->Searching());
            window->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), window.get());
            QTest::keyClick(window.get(), Qt::Key_F3);
            QCOMPARE(pages()->currentIndex(), 1);
            QTest::keyClick(window.get(), Qt::Key_F5);
            QTRY_COMPARE(QApplication::activeWindow(), find<QWidget>("frmSearch"));
            QVERIFY2(page()->Searching(), qPrintable(how));
            if (how == "Escape") {
                QTest::keyClick(find<QPushButton>("btnSP_Stop"), Qt::Key_Escape);
            } else if (how == "Stop") {
                click("btnSP_Stop");
            } else {
                find<QWidget>("frmSearch")->close();
            }
            QVERIFY2(!page()->Searching(), qPrintable(how));
            QCOMPARE(find<QLabel>("lblSP_Progress")->text(), QStringLiteral("Stopped"));
            QVERIFY(find<QPushButton>("btnSP_Search")->isEnabled());
            QCOMPARE(result(), first);
        }
    }
};

int RunSearchPageTest(int argc, char** argv) {
    SearchPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SearchPageTest.moc"
