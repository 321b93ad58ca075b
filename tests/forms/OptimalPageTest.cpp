// SPDX-License-Identifier: GPL-3.0-or-later
// The optimal coil page: a search from its fields, the progress bar, the
// results log, and what the window does while a search runs.

#include <QCheckBox>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>

#include "WindowFixture.h"
#include "coil/arithmetic/Error.h"
#include "forms/ProgressBar.h"

namespace {

const QStringList kDefaultCoil = {"N = 114",     "D0 = 24.0 mm", "a = 9.0 mm", "r = 8.1 mm",  "d = 0.8 mm",
                                  "L = 0.405 mH", "O = 11.50 m",  "W = 51.6 g", "R = 0.4 Ohm", "--------------------"};
const QString kNoCoil = QStringLiteral("Ne moze se izracunati vrednost");

}  // namespace

class OptimalPageTest : public WindowFixture {
    Q_OBJECT

private:
    forms::TProgressBar* bar() { return find<forms::TProgressBar>("ProgressBar"); }

    void expectIdleAfterRun() {
        QCOMPARE(text("lblCalculating"), QStringLiteral("Finished"));
        QVERIFY(find<QPushButton>("btnCalculateOptimal")->isEnabled());
        QVERIFY(find<QPushButton>("btnClear")->isEnabled());
    }

    // A grid of 1.4 million pairs, long enough for a test to act during it.
    // A grid whose search runs long enough for a test to act inside it; a
    // search that skips every pair needs a finer one.
    void useLongGrid(const char* step = "0.1") {
        setField("ebCO_D0_step", step);
        setField("ebCO_a_step", step);
    }

    // Runs the search, and action once inside it (when the bar has moved).
    bool searchWhile(const std::function<void()>& action) {
        bool acted = false;
        QTimer poll;
        poll.setInterval(1);
        connect(&poll, &QTimer::timeout, this, [&] {
            if (!acted && bar()->Position() > 0 && text("lblCalculating") == "Calculating...") {
                acted = true;
                poll.stop();
                action();
            }
        });
        poll.start();
        click("btnCalculateOptimal");
        return acted;
    }

private Q_SLOTS:
    // Space on Calculate: the disabled button hands the focus on during the
    // run, and gets it back after, so the next keys do not edit the log.
    void focusReturnsToCalculateAfterARun() {
        QPushButton* calculate = find<QPushButton>("btnCalculateOptimal");
        calculate->setFocus();
        QTest::keyClick(calculate, Qt::Key_Space);
        QTRY_COMPARE(logLines().size(), 10);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(calculate));
        QTest::keyClicks(QApplication::focusWidget(), "x");
        QCOMPARE(logLines().size(), 10);
        QVERIFY(!find<QPlainTextEdit>("Memo")->toPlainText().endsWith(QLatin1Char('x')));
    }

    void startsIdle() {
        QCOMPARE(bar()->minimum(), 0);
        QCOMPARE(bar()->maximum(), 100);
        QCOMPARE(bar()->Position(), 0);
        QVERIFY(logLines().isEmpty());
        QVERIFY(!find<QCheckBox>("cbLimitLength")->isChecked());
        QVERIFY(!find<QLineEdit>("ebLimitLength")->isEnabled());
        QCOMPARE(find<QLineEdit>("ebLimitLength")->text(), QStringLiteral("15"));
    }

    void defaultsFindTheShortestWire() {
        click("btnCalculateOptimal");
        QCOMPARE(logLines(), kDefaultCoil);
        QCOMPARE(bar()->maximum(), 87025);
        QCOMPARE(bar()->Position(), 87025);
        QCOMPARE(bar()->value(), 87025);
        expectIdleAfterRun();
    }

    void appendsTheCoilFound_data() {
        QTest::addColumn<QString>("d");
        QTest::addColumn<bool>("limited");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("15 m of wire") << "0.8" << true << "15"
                                      << QStringList{"N = 51",     "D0 = 90.0 mm", "a = 9.0 mm", "r = 3.6 mm",
                                                     "d = 0.8 mm", "L = 0.417 mH", "O = 15.00 m", "W = 67.3 g",
                                                     "R = 0.5 Ohm", "--------------------"};
        QTest::newRow("d 0.25 shows rounded away from zero")
            << "0.25" << false << "15"
            << QStringList{"N = 189",      "D0 = 10.0 mm", "a = 5.0 mm", "r = 2.4 mm",  "d = 0.3 mm",
                           "L = 0.405 mH", "O = 7.34 m",   "W = 3.2 g",  "R = 2.5 Ohm", "--------------------"};
        QTest::newRow("a limit of 0 is no limit") << "0.8" << true << "0" << kDefaultCoil;
        // As helvane-cli --d 1.0g2: the grade's enamel sets the pitch.
        QTest::newRow("a wire by name") << "1.0g2" << false << "15"
                                        << QStringList{"N = 99",     "D0 = 32.0 mm", "a = 12.0 mm", "r = 9.9 mm",
                                                       "d = 1.0 mm", "L = 0.405 mH", "O = 13.02 m",  "W = 91.2 g",
                                                       "R = 0.3 Ohm", "--------------------"};
        QTest::newRow("an unticked limit is not read") << "0.8" << false << "abc" << kDefaultCoil;
    }

    void appendsTheCoilFound() {
        QFETCH(QString, d);
        QFETCH(bool, limited);
        QFETCH(QString, limit);
        setField("ebCO_d", d);
        setField("ebLimitLength", limit);
        if (limited) {
            click("cbLimitLength");
        }
        click("btnCalculateOptimal");
        QTEST(logLines(), "lines");
    }

    void secondRunAppendsBelowTheFirst() {
        click("btnCalculateOptimal");
        click("btnCalculateOptimal");
        QCOMPARE(logLines(), kDefaultCoil + kDefaultCoil);
    }

    void linesFollowWhatTheUserTyped() {
        QPlainTextEdit* log = find<QPlainTextEdit>("Memo");
        log->setFocus();
        QTest::keyClicks(log, "my note");
        QTest::keyClick(log, Qt::Key_Return);  // the log takes Enter as a line break
        QCOMPARE(logLines(), QStringList({"my note", ""}));
        click("btnCalculateOptimal");
        QCOMPARE(logLines(), QStringList{"my note"} + kDefaultCoil);
    }

    void noCoilIsReportedInThePlainBox_data() {
        QTest::addColumn<int>("closeKey");
        QTest::newRow("closed by Enter") << int(Qt::Key_Return);
        QTest::newRow("closed by Esc") << int(Qt::Key_Escape);
    }

    void noCoilIsReportedInThePlainBox() {
        QFETCH(int, closeKey);
        setField("ebCO_L", "0.0001");
        QString statusWhileUp;
        bool buttonsWhileUp = true;
        const std::vector<SeenBox> seen = clickExpectingBox("btnCalculateOptimal", [&](QWidget& box) {
            statusWhileUp = text("lblCalculating");
            buttonsWhileUp = find<QPushButton>("btnCalculateOptimal")->isEnabled() || find<QPushButton>("btnClear")->isEnabled();
            QTest::keyClick(&box, Qt::Key(closeKey));
        });
        QCOMPARE(seen.size(), 1u);
        QCOMPARE(seen[0].title, QStringLiteral("Helvane"));
        QCOMPARE(seen[0].text, kNoCoil);
        QCOMPARE(seen[0].detail, QStringLiteral("No coil: the grid's first coil (N = 10, D0 = 5 mm, a = 5 mm) already "
                                                "has 0.00039846 mH, more than L = 0.0001 mH; start the ranges lower"));
        QCOMPARE(seen[0].icon, QMessageBox::NoIcon);
        QCOMPARE(seen[0].buttonCount, 1);
        QCOMPARE(statusWhileUp, QStringLiteral("Calculating..."));
        QVERIFY(!buttonsWhileUp);
        QCOMPARE(bar()->Position(), 0);
        QVERIFY(logLines().isEmpty());
        expectIdleAfterRun();
    }

    void refusedBeforeTheSearch_data() {
        QTest::addColumn<QStringList>("fields");  // name=text
        QTest::addColumn<QString>("shown");
        QTest::newRow("D0 step 0") << QStringList{"ebCO_D0_step=0"}
                                   << "Inner diameter D0: the step must be greater than 0.";
        QTest::newRow("a step 0 on a one-value range")
            << QStringList{"ebCO_a_max=5", "ebCO_a_step=0"} << "Winding length a: the step must be greater than 0.";
        QTest::newRow("D0 range backwards")
            << QStringList{"ebCO_D0_max=4"} << "Inner diameter D0: the first value 5 mm is above the last 4 mm.";
        QTest::newRow("negative D0") << QStringList{"ebCO_D0_min=-5"} << "Inner diameter D0 must be at least 0 mm.";
        QTest::newRow("first bad field in reading order")
            << QStringList{"ebCO_L=x", "ebCO_d=y"} << "Wire diameter d: 'y' is not a number; write it like 0.8.";
        QTest::newRow("ticked limit read last")
            << QStringList{"ebLimitLength=z", "ebCO_L=x"} << "Inductance L: 'x' is not a number; write it like 0.404.";
        QTest::newRow("negative wire length") << QStringList{"ebLimitLength=-1"} << "Wire length must be at least 0 m.";
        QTest::newRow("N step 0") << QStringList{"ebCO_N_step=0"} << "Turns N: the step must be greater than 0.";
        QTest::newRow("no inductance") << QStringList{"ebCO_L=0"} << "Inductance L must be greater than 0 mH.";
        QTest::newRow("no wire") << QStringList{"ebCO_d=0"} << "Wire diameter d must be greater than 0 mm.";
        QTest::newRow("a below the wire")
            << QStringList{"ebCO_d=6"}
            << "Winding length a: the first value 5 mm is below the wire's outer diameter, 6 mm: not one turn fits.";
        QTest::newRow("beyond a double") << QStringList{"ebCO_N_max=1e400"} << "Turns N: '1e400' is too large.";
        // A grid whose pairs the window could not step through in a day.
        QTest::newRow("grid too large")
            << QStringList{"ebCO_D0_max=3000", "ebCO_D0_step=0.01", "ebCO_a_step=0.01"}
            << "Inner diameter D0 = 5:3000:0.01 mm and winding length a = 5:300:0.01 mm make 8835579001 pairs, more "
               "than a search can take (1000000000 steps); use larger steps or shorter ranges.";
    }

    void refusedBeforeTheSearch() {
        QFETCH(QStringList, fields);
        QFETCH(QString, shown);
        click("cbLimitLength");
        for (const QString& field : fields) {
            const QStringList nameAndText = field.split(QLatin1Char('='));
            setField(nameAndText[0].toLatin1().constData(), nameAndText[1]);
        }
        const std::vector<SeenBox> seen = clickExpectingBox("btnCalculateOptimal");
        QCOMPARE(seen.size(), 1u);
        QCOMPARE(seen[0].text, shown);
        QCOMPARE(seen[0].icon, QMessageBox::Critical);
        QVERIFY(logLines().isEmpty());
        QCOMPARE(bar()->Position(), 0);
        expectIdleAfterRun();
    }

    void oddStepCountRoundsToEven() {
        setField("ebCO_D0_max", "10");
        setField("ebCO_D0_step", "2");  // 2.5 steps
        click("btnCalculateOptimal");
        QCOMPARE(bar()->maximum(), 2 * 295);
    }

    // Each run's coil as helvane-cli writes it for the same search: its CSV
    // line for line, and the JSON's values under the CSV's column names.
    void savedResultsMatchTheCommandLine() {
        QVERIFY(!window->findChild<QAction*>("actSaveCsv")->isEnabled());
        click("btnCalculateOptimal");
        QVERIFY(window->findChild<QAction*>("actSaveCsv")->isEnabled());
        setField("ebCO_d", "1.0g2");
        click("btnCalculateOptimal");
        const auto csvOf = [](const QString& d) {
            QProcess cli;
            cli.start(QStringLiteral(HELVANE_CLI), {"optimal", "--d", d, "--format", "csv"});
            cli.waitForFinished(60000);
            return QString::fromUtf8(cli.readAllStandardOutput());
        };
        const QString graded = csvOf("1.0g2");
        const QString expected = csvOf("0.8") + graded.mid(graded.indexOf(QLatin1Char('\n')) + 1);
        QCOMPARE(expected.count(QLatin1Char('\n')), 3);

        QTemporaryDir dir;
        const QString csvPath = dir.filePath("runs.csv"), jsonPath = dir.filePath("runs.json");
        window->SaveRuns(csvPath, forms::TfrmMain::LogFormat::kCsv);
        window->SaveRuns(jsonPath, forms::TfrmMain::LogFormat::kJson);
        QFile csv(csvPath), json(jsonPath);
        QVERIFY(csv.open(QIODevice::ReadOnly) && json.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(csv.readAll()), expected);

        const QStringList lines = expected.split(QLatin1Char('\n'));
        const QStringList columns = lines[0].split(QLatin1Char(',')), fields = lines[1].split(QLatin1Char(','));
        const QJsonArray runs = QJsonDocument::fromJson(json.readAll()).array();
        QCOMPARE(runs.size(), 2);
        const QJsonObject run = runs[0].toObject();
        QCOMPARE(run.keys().size(), columns.size());
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const QJsonValue value = run[columns[i]];
            const QString shown = value.isString() ? value.toString() : QString::number(value.toDouble(), 'g', 17);
            QCOMPARE(shown.toDouble(), fields[i].toDouble());
            QCOMPARE(value.isString(), columns[i] == "wire" || columns[i] == "wound_style" || columns[i] == "objective");
        }

        // Copy log takes the log as it stands.
        window->findChild<QAction*>("actCopyLog")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), find<QPlainTextEdit>("Memo")->toPlainText());

        // A file that cannot be written is refused, naming it.
        const QString nowhere = dir.filePath("no-such-folder/runs.csv");
        QVERIFY_THROWS_EXCEPTION(coil::Error, window->SaveRuns(nowhere, forms::TfrmMain::LogFormat::kCsv));

        click("btnClear");
        QVERIFY(!window->findChild<QAction*>("actSaveJson")->isEnabled());
    }

    // In German the fields show "0,8" and "0,404", and the saved CSV is
    // still helvane-cli's byte for byte; the JSON is the one saved in English.
    void savedResultsAreTheSameInGerman() {
        const auto save = [this](forms::TfrmMain::LogFormat format) {
            QTemporaryDir dir;
            window->SaveRuns(dir.filePath("runs"), format);
            QFile file(dir.filePath("runs"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const auto searchBoth = [this] {
            click("btnCalculateOptimal");
            setField("ebCO_d", "1.0g2");
            setField("ebLimitLength", QLocale().toString(12.5));
            find<QCheckBox>("cbLimitLength")->setChecked(true);
            click("btnCalculateOptimal");
        };
        searchBoth();
        const QByteArray english = save(forms::TfrmMain::LogFormat::kJson);
        if (!inGerman()) {
            QSKIP("no de_DE.UTF-8 here, not even in LOCPATH");
        }
        QCOMPARE(find<QLineEdit>("ebCO_L")->text(), QStringLiteral("0,404"));
        searchBoth();
        QVERIFY(logLines().contains(QStringLiteral("D0 = 24,0 mm")));

        QProcess cli;
        cli.start(QStringLiteral(HELVANE_CLI), {"optimal", "--format", "csv"});
        cli.waitForFinished(60000);
        const QByteArray first = cli.readAllStandardOutput();
        cli.start(QStringLiteral(HELVANE_CLI), {"optimal", "--d", "1.0g2", "--length", "12.5", "--format", "csv"});
        cli.waitForFinished(60000);
        const QByteArray second = cli.readAllStandardOutput();
        QCOMPARE(save(forms::TfrmMain::LogFormat::kCsv), first + second.mid(second.indexOf('\n') + 1));

        const QByteArray json = save(forms::TfrmMain::LogFormat::kJson);
        QJsonParseError error;
        QCOMPARE(QJsonDocument::fromJson(json, &error).array().size(), 2);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(json, english);
    }

    // The printed results: a PDF whose pages grow with the runs, none lost
    // at a page's foot.
    void printedResultsTakeTheirPages() {
        QTemporaryDir dir;
        const auto pages = [&](const QString& name) {
            const QString path = dir.filePath(name);
            window->SaveRuns(path, forms::TfrmMain::LogFormat::kPdf);
            QFile pdf(path);
            if (!pdf.open(QIODevice::ReadOnly)) {
                return -1;
            }
            const QByteArray bytes = pdf.readAll();
            if (!bytes.startsWith("%PDF-") || !bytes.trimmed().endsWith("%%EOF")) {
                return -1;
            }
            return static_cast<int>(QString::fromLatin1(bytes).count(QRegularExpression("/Type /Page[^s]")));
        };
        click("btnCalculateOptimal");
        QVERIFY(window->findChild<QAction*>("actSavePdf")->isEnabled());
        QCOMPARE(pages("one.pdf"), 1);
        for (int run = 0; run < 7; ++run) {
            click("btnCalculateOptimal");
        }
        QVERIFY(pages("eight.pdf") >= 2);
        if (const QString folder = qEnvironmentVariable("HELVANE_SCREENSHOTS"); !folder.isEmpty()) {
            QFile::copy(dir.filePath("eight.pdf"), folder + "/printed-results.pdf");
        }
        click("btnClear");
        QVERIFY(!window->findChild<QAction*>("actSavePdf")->isEnabled());
    }

    // The log shows the newest run, and the percentage under the bar its end.
    void logScrollsToTheNewestRun() {
        for (int run = 0; run < 4; ++run) {
            click("btnCalculateOptimal");
        }
        const QScrollBar* scroll = find<QPlainTextEdit>("Memo")->verticalScrollBar();
        QVERIFY(scroll->maximum() > 0);
        QCOMPARE(scroll->value(), scroll->maximum());
        QCOMPARE(text("lblProgress"), QStringLiteral("100 %"));
    }

    void clearEmptiesTheLogAndTheStatus() {
        click("btnCalculateOptimal");
        click("btnClear");
        QVERIFY(logLines().isEmpty());
        QCOMPARE(text("lblCalculating"), QString());
        QCOMPARE(bar()->Position(), 0);
        QCOMPARE(bar()->maximum(), 87025);
    }

    void checkBoxEnablesTheLimit() {
        QLineEdit* limit = find<QLineEdit>("ebLimitLength");
        click("cbLimitLength");
        QVERIFY(limit->isEnabled());
        QTest::keyClick(find<QCheckBox>("cbLimitLength"), Qt::Key_Space);
        QVERIFY(!limit->isEnabled());
        QCOMPARE(limit->text(), QStringLiteral("15"));
    }

    void tabOrderEndsWithTheLogAndTheLimit() {
        QLineEdit* first = find<QLineEdit>("ebCO_N_min");
        first->setFocus();
        click("cbLimitLength");
        first->setFocus();
        QStringList order;
        for (int i = 0; i < 16; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, QStringList({"ebCO_N_min", "ebCO_N_max", "ebCO_N_step", "ebCO_D0_min", "ebCO_D0_max",
                                     "ebCO_D0_step", "ebCO_a_min", "ebCO_a_max", "ebCO_a_step", "ebCO_d", "ebCO_L",
                                     "btnCalculateOptimal", "Memo", "btnClear", "ebLimitLength", "cbLimitLength"}));
    }

    void inductancePageWorksDuringASearch() {
        useLongGrid();
        bool calculateWasDisabled = false;
        const bool acted = searchWhile([&] {
            QTest::keyClick(window.get(), Qt::Key_F3);
            QLineEdit* N = find<QLineEdit>("ebIC_N");
            N->setFocus();
            QTest::keyClick(N, Qt::Key_Return);
            QTest::keyClick(N, Qt::Key_F2);
            calculateWasDisabled = !find<QPushButton>("btnCalculateOptimal")->isEnabled();
            QLineEdit* N_min = find<QLineEdit>("ebCO_N_min");
            N_min->setFocus();
            QTest::keyClick(N_min, Qt::Key_Return);  // does nothing now
        });
        QVERIFY2(acted, "the search ended before the test could act");
        QVERIFY(calculateWasDisabled);
        QCOMPARE(text("lbIC_L"), QStringLiteral("L =   0.0245 mH"));
        QCOMPARE(logLines().size(), 10);
        expectIdleAfterRun();
    }

    // Stop and Escape end a search at its next pair: nothing is logged, the
    // status says so and the bar stays where the search was.
    void stopEndsTheSearch_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Stop button") << false;
        QTest::newRow("Escape in a field") << true;
    }
    void stopEndsTheSearch() {
        QFETCH(bool, byEscape);
        useLongGrid();
        QPushButton* stop = find<QPushButton>("btnStop");
        QVERIFY(!stop->isVisible());
        bool stopWasShown = false;
        int stoppedAt = -1;
        const bool acted = searchWhile([&] {
            stopWasShown = stop->isVisible();
            stoppedAt = bar()->Position();
            if (byEscape) {
                QLineEdit* field = find<QLineEdit>("ebCO_L");
                field->setFocus();
                QTest::keyClick(field, Qt::Key_Escape);
            } else {
                click("btnStop");
            }
        });
        QVERIFY2(acted, "the search ended before the test could act");
        QVERIFY(stopWasShown);
        QCOMPARE(text("lblCalculating"), QStringLiteral("Stopped"));
        QVERIFY(logLines().isEmpty());
        QVERIFY(bar()->Position() >= stoppedAt);
        QVERIFY(bar()->Position() < bar()->maximum());
        QVERIFY(!stop->isVisible());
        QVERIFY(find<QPushButton>("btnCalculateOptimal")->isEnabled());

        // Escape outside a search does nothing, and the next run runs whole.
        QTest::keyClick(find<QLineEdit>("ebCO_L"), Qt::Key_Escape);
        click("btnCalculateOptimal");
        QCOMPARE(logLines().size(), 10);
        expectIdleAfterRun();
    }

    // Closing during a search stops it: the window closes at the next pair,
    // with nothing logged.
    void closingDuringASearchStopsIt() {
        useLongGrid();
        bool visibleAfterRequest = false;
        const bool acted = searchWhile([&] {
            QTest::keyClick(window.get(), Qt::Key_F4, Qt::AltModifier);
            visibleAfterRequest = window->isVisible();
        });
        QVERIFY2(acted, "the search ended before the test could act");
        QVERIFY(visibleAfterRequest);
        QVERIFY(logLines().isEmpty());
        QVERIFY(bar()->Position() < bar()->maximum());
        QVERIFY(!window->isVisible());
    }

    void closingDuringAFruitlessSearchSkipsItsBox() {
        useLongGrid("0.05");
        click("cbLimitLength");
        setField("ebLimitLength", "1e6");  // no coil of the grid has so much wire
        const bool acted = searchWhile([&] { window->findChild<QAction*>("actExit")->trigger(); });
        QVERIFY2(acted, "the search ended before the test could act");
        QVERIFY(!window->isVisible());
        // No box opened: the fixture's cleanup fails on any.
    }

    void aboutBoxHoldsTheSearch() {
        useLongGrid();
        click("btnCalculateOptimal");
        const QStringList uninterrupted = logLines();
        click("btnClear");

        int heldAt = -1;
        bool held = false;
        const bool acted = searchWhile([&] {
            boxes.Expect([&] { window->findChild<QAction*>("About1")->trigger(); },
                          [&](QWidget& about) {
                              heldAt = bar()->Position();
                              QTest::qWait(50);
                              held = bar()->Position() == heldAt;
                              QTest::keyClick(&about, Qt::Key_Return);
                          });
        });
        QVERIFY2(acted, "the search ended before the test could act");
        QVERIFY(heldAt > 0);
        QVERIFY(held);
        QCOMPARE(logLines(), uninterrupted);
    }

    // In a decimal-comma locale the built-in texts are written with the
    // comma and calculate; a "." typed there is refused.
    void commaLocaleCalculatesTheBuiltInTexts() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QEvent localeChange(QEvent::LocaleChange);
        QCoreApplication::sendEvent(window.get(), &localeChange);
        QCOMPARE(find<QLineEdit>("ebCO_d")->text(), QStringLiteral("0,8"));
        click("btnCalculateOptimal");
        QTRY_COMPARE(logLines().size(), 10);
        QCOMPARE(logLines().at(5), QStringLiteral("L = 0,405 mH"));
        setField("ebCO_d", "0.8");  // "." reads too, as in helvane-cli
        click("btnCalculateOptimal");
        QCOMPARE(logLines().mid(10), logLines().mid(0, 10));
    }
};

int RunOptimalPageTest(int argc, char** argv) {
    OptimalPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "OptimalPageTest.moc"
