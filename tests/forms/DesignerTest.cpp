// SPDX-License-Identifier: GPL-3.0-or-later
// The coil designer, driven through keys and clicks: its table, card and
// saved files against helvane-cli's optimal for the same inputs, the trim
// after winding, its keys, a German list and its settings across a restart.

#include <QAbstractButton>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QAction>
#include <QScrollArea>
#include <QScrollBar>
#include <QHeaderView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QMenu>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <tuple>
#include <QTemporaryDir>

#include "WindowFixture.h"
#include "coil/formulas/SearchBudget.h"
#include "forms/designer/CoilCard.h"
#include "forms/designer/DesignerWindow.h"
#include "forms/designer/PlotPane.h"
#include "forms/designer/ResultsTable.h"

using Fields = QList<QPair<QString, QString>>;

class DesignerTest : public WindowFixture {
    Q_OBJECT

private:
    forms::DesignerWindow* designer() { return find<forms::DesignerWindow>("frmDesigner"); }
    forms::ResultsTable* table() { return find<forms::ResultsTable>("tvDS_Results"); }
    // The table's cell under the heading `title`.
    QString cell(int row, const char* title) { return table()->Cell(row, table()->ColumnOf(title)); }

    static void clearSettings() { QSettings(QStringLiteral("Helvane"), QStringLiteral("Coil designer")).clear(); }

    // Opens the designer and fills its fields (name, text; a picker by its
    // item's data).
    void fill(const Fields& fields) {
        QTest::keyClick(window.get(), Qt::Key_F5);
        QTRY_VERIFY(designer()->isVisible());
        for (const auto& [name, text] : fields) {
            if (name.startsWith(QLatin1String("cb"))) {
                auto* picker = find<QComboBox>(name.toLatin1().constData());
                picker->setCurrentIndex(picker->findData(text));
                QVERIFY(picker->currentIndex() >= 0);
                continue;
            }
            setField(name.toLatin1().constData(), text);
        }
    }

    // Fills the fields and presses Return in the target's field, waiting for
    // the result and its plot.
    void search(const Fields& fields) {
        fill(fields);
        QSignalSpy plotted(designer(), &forms::DesignerWindow::PlotDrawn);
        QTest::keyClick(find<QLineEdit>("ebDS_L"), Qt::Key_Return);
        QVERIFY(designer()->Searching());
        QVERIFY(plotted.wait(120000));
    }

    static QByteArray cli(const QStringList& arguments) {
        QProcess process;
        process.start(QStringLiteral(HELVANE_CLI), arguments);
        process.waitForFinished(120000);
        return process.readAllStandardOutput();
    }

    QByteArray saved(forms::DesignerWindow::FileFormat format) {
        QTemporaryDir folder;
        const QString path = folder.filePath("coil");
        designer()->SaveTo(path, format);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The card's value under a label.
    QString card(const QString& label) {
        for (QLabel* value : designer()->findChildren<QLabel*>("lblDS_Card")) {
            if (value->accessibleName() == label) {
                return value->text();
            }
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase() { clearSettings(); }

    // The fields as helvane-cli's options: the saved CSV and JSON are the
    // CLI's byte for byte, the table has a row per wire with the CLI's
    // choice in bold, and the card shows the CLI's coil to wind.
    void matchesTheCommandLine_data() {
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("one graded wire, limits, two frequencies, orthocyclic")
            << Fields{{"ebDS_D0", "5:80:1"}, {"ebDS_a", "5:80:1"}, {"ebDS_d", "1.0g2"}, {"ebDS_maxR", "0.5"},
                      {"ebDS_maxOuter", "60"}, {"ebDS_T", "60"}, {"ebDS_length", "10"},
                      {"ebDS_f", "1kHz; 10kHz"}, {"cbDS_style", "orthocyclic"}}
            << QStringList{"--D0", "5:80:1", "--a", "5:80:1", "--d", "1.0g2", "--max-resistance", "0.5",
                           "--max-outer-diameter", "60", "--temperature", "60", "--length", "10", "--style",
                           "orthocyclic", "--frequency", "1kHz,10kHz"};
        QTest::newRow("a list of wires, one kept out by the resistance limit")
            << Fields{{"ebDS_D0", "10:60:2"}, {"ebDS_a", "10:60:2"}, {"ebDS_d", "awg30; 0.5g1; 1.0g2"},
                      {"ebDS_L", "1.2"}, {"ebDS_maxR", "2"}, {"ebDS_f", "20kHz"}}
            << QStringList{"--D0", "10:60:2", "--a", "10:60:2", "--d", "awg30;0.5g1;1.0g2", "--L", "1.2",
                           "--max-resistance", "2", "--frequency", "20kHz"};
        QTest::newRow("a list of wires, the least loss at 20 kHz within a weight")
            << Fields{{"ebDS_D0", "10:60:5"}, {"ebDS_a", "10:60:5"}, {"ebDS_d", "awg22,0.5g1,1.0g2"},
                      {"ebDS_L", "0.3"}, {"ebDS_maxW", "300"}, {"cbDS_objective", "loss"}, {"ebDS_at", "20kHz"}}
            << QStringList{"--D0", "10:60:5", "--a", "10:60:5", "--d", "awg22,0.5g1,1.0g2", "--L", "0.3",
                           "--max-weight", "300", "--objective", "loss", "--at", "20kHz"};
        QTest::newRow("two wires, the highest Q at 7 MHz")
            << Fields{{"ebDS_D0", "60:90:2"}, {"ebDS_a", "25:45:1"}, {"ebDS_N", "2:40:1"}, {"ebDS_d", "1.0; 0.8"},
                      {"ebDS_L", "10uH"}, {"cbDS_objective", "q"}, {"ebDS_at", "7MHz"}}
            << QStringList{"--D0", "60:90:2", "--a", "25:45:1", "--N", "2:40:1", "--d", "1.0;0.8", "--L", "10uH",
                           "--objective", "q", "--at", "7MHz"};
    }
    void matchesTheCommandLine() {
        QFETCH(Fields, fields);
        QFETCH(QStringList, arguments);
        search(fields);
        const QByteArray json = cli(QStringList{"optimal", "--format", "json"} + arguments);
        QCOMPARE(saved(forms::DesignerWindow::FileFormat::kJson), json);
        QCOMPARE(saved(forms::DesignerWindow::FileFormat::kCsv), cli(QStringList{"optimal", "--format", "csv"} + arguments));

        const QJsonObject report = QJsonDocument::fromJson(json).object();
        const QJsonArray results = report["results"].toArray();
        QCOMPARE(table()->Rows(), results.size());
        const QString chosen = results.size() == 1 ? results[0]["wire"].toString()
                                                   : report[report.contains("lightest")     ? "lightest"
                                                            : report.contains("highest_q") ? "highest_q"
                                                                                           : "least_loss"]
                                                         .toString();
        QJsonObject wound;
        for (const QJsonValue& row : results) {
            if (row["wire"].toString() == chosen) {
                wound = row["wound"].toObject();
            }
        }
        QVERIFY(!wound.isEmpty());
        QCOMPARE(card("wire"), chosen);
        QCOMPARE(card("turns N"), QString::number(wound["N"].toInt()));
        // The least loss says which coils it kept to, and where this one stands.
        if (arguments.contains("--at")) {
            const QString at = arguments[arguments.indexOf("--at") + 1].replace("kHz", " kHz").replace("MHz", " MHz");
            QVERIFY2(card("kept to coils resonating at").startsWith("3 × " + at + " or above: this one "),
                     qPrintable(card("kept to coils resonating at")));
        }
        for (int row = 0; row < table()->Rows(); ++row) {
            const QModelIndex at = table()->model()->index(row, 0);
            QCOMPARE(at.data(Qt::FontRole).value<QFont>().bold(), table()->Cell(row, 0) == chosen);
        }
        // Sorted by the turns to wind either way, a wire without them last.
        const int turns = table()->ColumnOf("N to wind");
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            table()->sortByColumn(turns, order);
            for (int row = 1; row < table()->Rows(); ++row) {
                QVERIFY(!table()->Cell(row - 1, turns).isEmpty() || table()->Cell(row, turns).isEmpty());
                if (!table()->Cell(row, turns).isEmpty()) {
                    const double before = table()->Cell(row - 1, turns).toDouble(), now = table()->Cell(row, turns).toDouble();
                    QVERIFY(order == Qt::AscendingOrder ? before <= now : before >= now);
                }
            }
        }
        // Picking another row shows that wire's coil.
        for (int row = 0; row < table()->Rows(); ++row) {
            if (table()->Cell(row, 0) != chosen && !table()->Cell(row, turns).isEmpty()) {
                table()->selectRow(row);
                QCOMPARE(card("wire"), table()->Cell(row, 0));
                QCOMPARE(card("turns N"), table()->Cell(row, turns));
            }
        }
    }

    // In German, with commas typed: the saved files are still helvane-cli's
    // bytes, numbers with ".".
    void savesTheCommandLinesFilesInGerman() {
        if (!inGerman()) {
            QSKIP("no de_DE.UTF-8 here, not even in LOCPATH");
        }
        search({{"ebDS_D0", "10:60:2,5"}, {"ebDS_a", "10:60:2,5"}, {"ebDS_d", "awg22; 0,5g1; 1,0g2"}, {"ebDS_L", "0,3"},
                {"ebDS_maxW", "300,5"}, {"ebDS_T", "40,5"}, {"ebDS_f", "1,5kHz; 10kHz"}});
        const QStringList arguments = {"--D0", "10:60:2.5", "--a", "10:60:2.5", "--d", "awg22;0.5g1;1.0g2", "--L", "0.3",
                                       "--max-weight", "300.5", "--temperature", "40.5", "--frequency", "1.5kHz;10kHz"};
        const QByteArray json = saved(forms::DesignerWindow::FileFormat::kJson);
        QJsonParseError error;
        QJsonDocument::fromJson(json, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(json, cli(QStringList{"optimal", "--format", "json"} + arguments));
        QCOMPARE(saved(forms::DesignerWindow::FileFormat::kCsv), cli(QStringList{"optimal", "--format", "csv"} + arguments));
    }

    // After a search of many wires the chosen row is in view, and the card
    // starts at its top.
    void showsTheAnswerInView() {
        // A table a few rows high, the lightest wire, the thinnest, last.
        table()->setMaximumHeight(table()->horizontalHeader()->sizeHint().height() + 3 * table()->fontMetrics().height());
        search({{"ebDS_D0", "10:30:2"}, {"ebDS_a", "5:20:1"},
                {"ebDS_d", "1.3; 1.2; 1.1; 1.0; 0.9; 0.8; 0.7; 0.6; 0.5; 0.4; 0.3"}, {"ebDS_L", "0.1"}});
        QCOMPARE(table()->Rows(), 11);
        // Every heading says what its column holds.
        for (int column = 0; column < table()->model()->columnCount(); ++column) {
            QVERIFY(!table()->model()->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty());
        }
        int chosen = -1;
        for (int row = 0; row < table()->Rows(); ++row) {
            if (table()->model()->index(row, 0).data(Qt::FontRole).value<QFont>().bold()) {
                chosen = row;
            }
        }
        QVERIFY(chosen >= 5);
        const auto where = [&] {
            const QRect r = table()->visualRect(table()->model()->index(chosen, 0));
            const QRect v = table()->viewport()->rect();
            return QString("row %1 at %2..%3 of %4..%5").arg(chosen).arg(r.top()).arg(r.bottom()).arg(v.top()).arg(v.bottom());
        };
        QVERIFY2(table()->viewport()->rect().contains(table()->visualRect(table()->model()->index(chosen, 0)).center()),
                 qPrintable(where()));
        auto* scroll = designer()->findChild<forms::CoilCard*>()->parentWidget()->parentWidget();
        auto* area = qobject_cast<QScrollArea*>(scroll);
        QVERIFY(area != nullptr);
        QCOMPARE(area->verticalScrollBar()->value(), 0);
        // Scrolled down, the card of another wire picked starts at its top.
        area->resize(area->width(), 120);
        QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        table()->selectRow(chosen == 0 ? 1 : 0);
        QCOMPARE(area->verticalScrollBar()->value(), 0);
    }

    // An empty input's grey hint does not read as a value typed there ("none,
    // like 10 kHz", "no limit", not "10kHz").
    void emptyFieldsHintNone() {
        int hinted = 0;
        for (const QLineEdit* field : find<QWidget>("InputsPane")->findChildren<QLineEdit*>()) {
            if (field->text().isEmpty() && !field->placeholderText().isEmpty()) {
                QVERIFY2(!field->placeholderText().front().isDigit(), qPrintable(field->objectName()));
                ++hinted;
            }
        }
        QVERIFY(hinted >= 6);
    }

    // Return on a drop-down runs the search, as in a field.
    void returnOnADropDownSearches() {
        fill({{"ebDS_D0", "10:30:2"}, {"ebDS_a", "5:20:1"}, {"ebDS_p", "0.85"}});
        QSignalSpy plotted(designer(), &forms::DesignerWindow::PlotDrawn);
        auto* style = find<QComboBox>("cbDS_style");
        style->setFocus();
        QTest::keyClick(style, Qt::Key_Return);
        QVERIFY(designer()->Searching());
        QVERIFY(plotted.wait(120000));
        QVERIFY(!card("turns N").isEmpty());
    }

    // After a search, Tab walks every pane in reading order, the table one
    // stop of it, through the card's trim and back to the first field, each
    // stop a control one can see; Shift+Tab walks it back.
    void tabWalksEveryPaneAndReturns() {
        search({{"ebDS_D0", "10:30:1"}, {"ebDS_a", "5:20:1"}, {"ebDS_d", "0.8g2; 1.0g2"}});
        QWidget* first = find<QWidget>("ebDS_N");
        first->setFocus();
        QTRY_VERIFY(first->hasFocus());
        // The objects Tab stops at until it is back at the first field, or
        // why it went wrong as the last.
        const auto walk = [&](bool back) {
            QStringList stops;
            for (int press = 0; press < 60; ++press) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
                QWidget* now = QApplication::focusWidget();
                if (now == nullptr || !now->isVisible() || now->width() <= 2 || now->height() <= 2) {
                    return stops << "an unseen stop";
                }
                if (now == first) {
                    return stops;
                }
                if (stops.contains(now->objectName())) {
                    return stops << "back at " + now->objectName();
                }
                stops << now->objectName();
            }
            return stops << "never back";
        };
        const QStringList forth = walk(false);
        QVERIFY2(!forth.last().contains(' '), qPrintable(forth.join(", ")));
        for (const char* stop : {"tvDS_Results", "ebDS_measured", "btnDS_Trim", "btnDS_Search", "ebDS_d"}) {
            QVERIFY2(forth.contains(stop), qPrintable(QString(stop) + " not in " + forth.join(", ")));
        }
        // Reading order: the inputs, Search, the table, then the card.
        QVERIFY(forth.indexOf("ebDS_d") < forth.indexOf("btnDS_Search"));
        QVERIFY(forth.indexOf("btnDS_Search") < forth.indexOf("tvDS_Results"));
        QVERIFY(forth.indexOf("tvDS_Results") < forth.indexOf("ebDS_measured"));
        QStringList back = walk(true);
        std::reverse(back.begin(), back.end());
        QCOMPARE(back, forth);
        // The table shows where the keyboard is: its current row framed.
        auto* results = table();
        results->setFocus();
        QTRY_VERIFY(results->hasFocus());
        const QImage focused = results->viewport()->grab().toImage();
        find<QWidget>("ebDS_N")->setFocus();
        QTRY_VERIFY(!results->hasFocus());
        QVERIFY(results->viewport()->grab().toImage() != focused);

        // Sorted from the keyboard: the menu key offers every column; a
        // second choice of one reverses the order.
        results->setFocus();
        const int turns = results->ColumnOf("N to wind");
        QStringList offered;
        const auto choose = [&] {
            QTimer::singleShot(0, [&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (menu == nullptr) {
                    return;
                }
                for (QAction* action : menu->actions()) {
                    offered << action->text();
                    if (action->text() == "Sort by N to wind") {
                        action->trigger();
                    }
                }
                menu->close();
            });
            QTest::keyClick(results, Qt::Key_Menu);
        };
        choose();
        QTRY_COMPARE(offered.size(), results->model()->columnCount());
        QCOMPARE(results->horizontalHeader()->sortIndicatorSection(), turns);
        QCOMPARE(results->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        QVERIFY(results->Cell(0, turns).toInt() <= results->Cell(1, turns).toInt());
        choose();
        QTRY_COMPARE(results->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        QVERIFY(results->Cell(0, turns).toInt() >= results->Cell(1, turns).toInt());
    }

    // Each Alt key names one place: File and Edit keep Alt+F and Alt+E, and
    // no field, label or button shares another's letter.
    void mnemonicsNameOnePlaceEach() {
        QTest::keyClick(window.get(), Qt::Key_F5);
        QTRY_VERIFY(designer()->isVisible());
        // Each window's Alt keys: its labels, buttons and group titles (a
        // tab page's only while it shows), and its menus.
        const auto placesOf = [](QWidget& root, const QMenuBar* menus) {
            QMap<QChar, QStringList> places;
            const auto add = [&](const QWidget* owner, const QString& text) {
                if (owner != nullptr && (owner->window() != &root || !owner->isVisibleTo(&root))) {
                    return;  // another window's, or on a page not shown
                }
                for (qsizetype i = text.indexOf('&'); i >= 0 && i + 1 < text.size(); i = text.indexOf('&', i + 2)) {
                    if (text[i + 1] != '&') {
                        places[text[i + 1].toLower()].append(text);
                    }
                }
            };
            for (const QLabel* label : root.findChildren<QLabel*>()) {
                add(label, label->text());
            }
            for (const QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
                add(button, button->text());
            }
            for (const QGroupBox* box : root.findChildren<QGroupBox*>()) {
                add(box, box->title());
            }
            for (const QAction* menu : menus->actions()) {
                add(nullptr, menu->text());
            }
            return places;
        };
        const auto checkUnique = [](const QMap<QChar, QStringList>& places) {
            for (auto at = places.cbegin(); at != places.cend(); ++at) {
                QVERIFY2(at.value().size() == 1, qPrintable(QString("Alt+%1: %2").arg(at.key(), at.value().join(", "))));
            }
        };
        const QMap<QChar, QStringList> designerPlaces = placesOf(*designer(), designer()->menuBar());
        QCOMPARE(designerPlaces.value('f'), QStringList{"&File"});
        QCOMPARE(designerPlaces.value('e'), QStringList{"&Edit"});
        checkUnique(designerPlaces);
        QVERIFY(designerPlaces.size() >= 20);
        auto* pages = find<QTabWidget>("PageControl");
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            const QMap<QChar, QStringList> mainPlaces = placesOf(*window, window->menuBar());
            QCOMPARE(mainPlaces.value('f'), QStringList{"&File"});
            checkUnique(mainPlaces);
        }
    }

    // After winding, a measured inductance gives the trim, as helvane-cli's
    // trim gives it for the coil to wind, in its own group; a measurement
    // that does not read, or is not above 0, is refused with its field
    // named.
    void trimsAfterWinding() {
        search({{"ebDS_D0", "5:40:1"}, {"ebDS_a", "5:40:1"}, {"ebDS_p", "0.85"}});
        QCOMPARE(card("turns N"), QStringLiteral("131"));
        QVERIFY(find<QWidget>("gbDS_After")->isEnabled());
        QLineEdit* measured = find<QLineEdit>("ebDS_measured");
        measured->setText("0.43");
        QTest::keyClick(measured, Qt::Key_Return);
        const QByteArray expected = cli({"trim", "--N", "131", "--D0", "19", "--a", "11", "--d", "0.8",
                                         "--outer-diameter", "0.85", "--L", "0.404", "--measured", "0.43"});
        QCOMPARE(find<QLabel>("lblDS_Trim")->text(), QString::fromUtf8(expected).trimmed());
        QVERIFY(find<QLabel>("lblDS_Trim")->text().contains("take off 3 turns: N = 128"));
        for (QLabel* value : designer()->findChildren<QLabel*>("lblDS_Card")) {
            QVERIFY(!value->text().contains("take off"));
        }
        measured->setText("abc");
        QCOMPARE(clickExpectingBox("btnDS_Trim").at(0).text,
                 QStringLiteral("Measured inductance: 'abc' is not a number; write it like 0.43."));
        // A refused measurement leaves no earlier answer showing; 0 is refused
        // as every face refuses it.
        QVERIFY(find<QLabel>("lblDS_Trim")->text().isEmpty());
        measured->setText("0");
        QCOMPARE(clickExpectingBox("btnDS_Trim").at(0).text,
                 QStringLiteral("Measured inductance must be greater than 0 mH."));
    }

    // What cannot be searched is refused with the field named, before
    // anything runs.
    void refusesWhatCannotBeSearched_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("range") << "ebDS_N" << "10:1000"
                               << "Turns N: '10:1000' is not a range; write first:last:step, like 10:1000:1.";
        QTest::newRow("limit 0") << "ebDS_maxR" << "0" << "Largest resistance must be greater than 0 Ohm.";
        QTest::newRow("grade with p") << "ebDS_p" << "1.2" << "'0.8g1' gives its own outer diameter: leave p empty.";
    }
    void refusesWhatCannotBeSearched() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        fill({{"ebDS_d", "0.8g1"}, {field, text}});
        const std::vector<SeenBox> seen = clickExpectingBox("btnDS_Search");
        QCOMPARE(seen.size(), 1u);
        QCOMPARE(seen[0].text, message);
        QVERIFY(!designer()->Searching());
        QCOMPARE(table()->Rows(), 0);
    }

    // Escape, Stop and closing the window end a long search at once; the
    // last result stays.
    void aLongSearchCanBeStopped() {
        search({{"ebDS_D0", "5:40:1"}, {"ebDS_a", "5:40:1"}});
        const QString first = cell(0, "N to wind");
        for (const QString& how : QStringList{"Escape", "Stop", "close"}) {
            fill({{"ebDS_D0", "5:300:0.02"}, {"ebDS_a", "5:300:0.02"}, {"ebDS_length", "1000000"}});
            click("btnDS_Search");
            QVERIFY2(designer()->Searching(), qPrintable(how));
            if (how == "Escape") {
                QTest::keyClick(designer(), Qt::Key_Escape);
            } else if (how == "Stop") {
                click("btnDS_Stop");
            } else {
                designer()->close();
            }
            QVERIFY2(!designer()->Searching(), qPrintable(how));
            QCOMPARE(find<QLabel>("lblDS_Progress")->text(), QStringLiteral("Stopped"));
            QCOMPARE(cell(0, "N to wind"), first);
        }
        clearSettings();
    }

    // Under de_DE the comma is the decimal separator: ";" separates the
    // wires, and the table writes commas.
    void germanListWithSemicolons() {
        closeWindow();
        QVERIFY(openWindow(QLocale(QLocale::German, QLocale::Germany)));
        search({{"ebDS_D0", "5:40:1"}, {"ebDS_a", "5:40:1"}, {"ebDS_d", "0,8; 1,0g2"}, {"ebDS_L", "0,404"}});
        QCOMPARE(table()->Rows(), 2);
        QCOMPARE(cell(0, "d (mm)"), QStringLiteral("0,800"));
        QCOMPARE(table()->Cell(1, 0), QStringLiteral("1,0g2"));  // a name, written as typed
        QVERIFY(card("inductance L, turn by turn").contains(QLatin1Char(',')));
        auto* plot = find<forms::PlotPane>("DesignerPlot");
        const QPointF at(plot->XOf(1000), plot->PlotArea().center().y());
        QMouseEvent move(QEvent::MouseMove, at, plot->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(plot, &move);
        QTRY_VERIFY2(plot->Readout().contains(QStringLiteral("R_ac/R_dc = 1,")),
                     qPrintable(plot->Readout() + QStringLiteral(" %1x%2").arg(plot->width()).arg(plot->height())));
    }

    // Past the run's budget for the searches by whole turns, each wire keeps
    // the formula's answer and the table says why there is no coil to wind.
    void keepsTheFormulasAnswerPastTheBudget() {
        fill({{"ebDS_D0", "5:60:1"}, {"ebDS_a", "5:60:1"}, {"ebDS_d", "0.8,1.0g2"}});
        designer()->SetWoundSteps(1000);
        QSignalSpy finished(designer(), &forms::DesignerWindow::Finished);
        click("btnDS_Search");
        QVERIFY(finished.wait(120000));
        QCOMPARE(table()->Rows(), 2);
        for (int row = 0; row < 2; ++row) {
            QVERIFY(!cell(row, "formula's N").isEmpty());  // the formula's N
            QVERIFY2(cell(row, "why not").startsWith("coil to wind: The run is too large"),
                     qPrintable(cell(row, "why not")));
        }
        QCOMPARE(find<QGroupBox>("gbDS_Card")->title(), QStringLiteral("No coil to wind"));
    }

    // Whole turns within a weight the formula's coil misses: the card and
    // the table show the coil to wind and why the formula has none, and the
    // files are helvane-cli's.
    void showsTheCoilToWindWhereTheFormulaFindsNone() {
        search({{"ebDS_D0", "10:30:1"}, {"ebDS_a", "5:20:1"}, {"ebDS_p", "0.85"}, {"ebDS_maxW", "52.5"}});
        const QStringList arguments{"--D0", "10:30:1", "--a", "5:20:1", "--outer-diameter", "0.85", "--max-weight", "52.5"};
        QCOMPARE(saved(forms::DesignerWindow::FileFormat::kJson), cli(QStringList{"optimal", "--format", "json"} + arguments));
        QCOMPARE(saved(forms::DesignerWindow::FileFormat::kCsv), cli(QStringList{"optimal", "--format", "csv"} + arguments));
        QCOMPARE(card("turns N"), QStringLiteral("131"));
        QCOMPARE(card("not found"), QStringLiteral("none reaching L = 0.404 mH takes at most 52.5 g of copper; the least "
                                                   "among them takes 52.6102 g."));
        QVERIFY(find<QWidget>("gbDS_After")->isEnabled());
        QCOMPARE(table()->Rows(), 1);
        QCOMPARE(cell(0, "N to wind"), QStringLiteral("131"));
        QVERIFY(cell(0, "formula's N").isEmpty());  // the formula's N
        QVERIFY2(cell(0, "why not").startsWith("formula's coil: none reaching L = 0.404 mH takes at most 52.5 g"),
                 qPrintable(cell(0, "why not")));
    }

    // Each page opens the designer with what it holds: the optimal page its
    // search, the inductance page its coil's former and formula's L.
    void opensWithThePagesWork() {
        QTest::keyClick(window.get(), Qt::Key_F2);
        setField("ebCO_d", "awg20");
        QTest::keyClick(window.get(), Qt::Key_F5, Qt::ShiftModifier);
        QCOMPARE(find<QLineEdit>("ebDS_d")->text(), QStringLiteral("awg20"));
        QCOMPARE(find<QLineEdit>("ebDS_D0")->text(), QStringLiteral("5:300:1"));
        QCOMPARE(find<QLineEdit>("ebDS_L")->text(), QStringLiteral("0.404"));
        designer()->close();
        QTest::keyClick(window.get(), Qt::Key_F3);
        QTest::keyClick(window.get(), Qt::Key_F5, Qt::ShiftModifier);
        QCOMPARE(find<QLineEdit>("ebDS_D0")->text(),
                 find<QLineEdit>("ebIC_D0")->text() + ":" + find<QLineEdit>("ebIC_D0")->text() + ":1");
        QCOMPARE(find<QLineEdit>("ebDS_N")->text(), QStringLiteral("1:80:1"));
        clearSettings();
    }

    // Copy puts the card on the clipboard as text; the PDF is written.
    void copiesAndPrintsTheCard() {
        search({{"ebDS_D0", "5:40:1"}, {"ebDS_a", "5:40:1"}, {"ebDS_p", "0.85"}, {"ebDS_f", "10kHz"}});
        designer()->findChild<QAction*>("actDesignerCopy")->trigger();
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY2(copied.startsWith("Coil to wind\n  chosen for: least wire\n  wire: 0.8\n  turns N: 131\n"), qPrintable(copied));
        QVERIFY(copied.contains("Coil to wind at its frequencies\n  at 10 kHz: R_ac = "));
        QVERIFY(copied.contains("The formula's coil\n"));
        QVERIFY(saved(forms::DesignerWindow::FileFormat::kPdf).startsWith("%PDF-"));
    }

    // The printout, read back as text: what was asked, every heading of the
    // table, the chosen row marked so in words (and a row picked as picked),
    // the card's values beside their units, on one A4 sheet.
    void printsTheWholeDesignOnOneSheet() {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) reads the printout back");
        search({{"ebDS_D0", "10:40:1"}, {"ebDS_a", "5:30:1"}, {"ebDS_d", "0.8g2; 1.0g2; awg18"},
                {"cbDS_objective", "loss"}, {"ebDS_at", "3kHz"}, {"ebDS_f", "1kHz; 10kHz"}});
        const auto printed = [&] {
            QTemporaryDir folder;
            const QString path = folder.filePath("coil.pdf");
            designer()->SaveTo(path, forms::DesignerWindow::FileFormat::kPdf);
            QProcess text;
            text.start(pdftotext, {"-layout", path, "-"});
            text.waitForFinished(60000);
            QProcess info;
            info.start(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {path});
            info.waitForFinished(60000);
            // Every word's box, to see that none runs past the margin.
            QProcess boxes;
            boxes.start(pdftotext, {"-bbox", path, "-"});
            boxes.waitForFinished(60000);
            return std::tuple{QString::fromUtf8(text.readAllStandardOutput()),
                              QString::fromUtf8(info.readAllStandardOutput()),
                              QString::fromUtf8(boxes.readAllStandardOutput())};
        };
        const auto [text, info, boxes] = printed();
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
        // A4 is 595 pt wide; its margins 20 mm (57 pt): no word past them.
        const QRegularExpression right(QStringLiteral("xMax=\"([0-9.]+)\""));
        int words = 0;
        for (auto at = right.globalMatch(boxes); at.hasNext(); ++words) {
            const double xMax = at.next().captured(1).toDouble();
            QVERIFY2(xMax <= 595 - 57 + 1, qPrintable(QString::number(xMax)));
        }
        QVERIFY(words > 100);
        for (const char* asked : {"L > (mH) 0.404", "D0 (mm) 10:40:1", "least of loss at the frequency", "weigh at 3kHz",
                                  "works at f 1kHz; 10kHz"}) {
            QVERIFY2(text.contains(QString::fromUtf8(asked)), qPrintable(QString(asked) + " not in\n" + text));
        }
        for (int column = 0; column < table()->model()->columnCount(); ++column) {
            const QString heading = table()->model()->headerData(column, Qt::Horizontal).toString();
            if (heading != "why not") {
                QVERIFY2(text.contains(heading), qPrintable(heading + " not in\n" + text));
            }
        }
        QVERIFY(text.contains("R_ac at 3 kHz (Ohm)"));
        const QString chosen = cell(0, "wire");
        int chosenRow = -1;
        for (int row = 0; row < table()->Rows(); ++row) {
            if (table()->model()->index(row, 0).data(Qt::FontRole).value<QFont>().bold()) {
                chosenRow = row;
            }
        }
        QVERIFY(chosenRow >= 0);
        QVERIFY2(text.contains(QRegularExpression("chosen\\s+" + QRegularExpression::escape(table()->Cell(chosenRow, 0)))),
                 qPrintable(text));
        QVERIFY(text.contains("chosen for: least loss at 3 kHz"));
        QVERIFY2(text.contains("turns N: " + card("turns N")), qPrintable(text));
        QVERIFY(text.contains("former diameter D0: " + card("former diameter D0")));  // "23.0 mm", value and unit
        QVERIFY(!text.contains("picked"));

        // Another row picked: the printout says so, and that it is not the answer.
        int other = -1;  // a row with a coil to wind that is not the answer
        for (int row = 0; row < table()->Rows() && other < 0; ++row) {
            if (row != chosenRow && !cell(row, "N to wind").isEmpty()) {
                other = row;
            }
        }
        QVERIFY(other >= 0);
        table()->selectRow(other);
        const QString pickedText = std::get<0>(printed());
        QVERIFY2(pickedText.contains(QRegularExpression("picked\\s+" + QRegularExpression::escape(table()->Cell(other, 0)))),
                 qPrintable(pickedText));
        QVERIFY(pickedText.contains("picked in the table: not the answer"));
    }

    // The fields and the geometry come back after a restart.
    void settingsComeBackAfterARestart() {
        fill({{"ebDS_d", "awg18; 1.0g2"}, {"ebDS_maxW", "250"}, {"cbDS_style", "orthocyclic"}});
        designer()->resize(700, 500);
        designer()->close();
        closeWindow();
        QVERIFY(openWindow());
        QTest::keyClick(window.get(), Qt::Key_F5);
        QCOMPARE(find<QLineEdit>("ebDS_d")->text(), QStringLiteral("awg18; 1.0g2"));
        QCOMPARE(find<QLineEdit>("ebDS_maxW")->text(), QStringLiteral("250"));
        QCOMPARE(find<QComboBox>("cbDS_style")->currentData().toString(), QStringLiteral("orthocyclic"));
        QCOMPARE(designer()->size(), QSize(700, 500));
        clearSettings();
    }

    // On first use too, a designer closed and opened again keeps the size
    // it was given, and saves that one.
    void keepsItsSizeWhenReopened() {
        clearSettings();
        closeWindow();
        QVERIFY(openWindow());
        QTest::keyClick(window.get(), Qt::Key_F5);
        QTRY_VERIFY(designer()->isVisible());
        designer()->resize(650, 450);
        designer()->close();
        QTest::keyClick(window.get(), Qt::Key_F5);
        QTRY_VERIFY(designer()->isVisible());
        QCOMPARE(designer()->size(), QSize(650, 450));
        designer()->close();
        clearSettings();
    }
};

int RunDesignerTest(int argc, char** argv) {
    DesignerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DesignerTest.moc"
