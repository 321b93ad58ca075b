// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever a person types or pastes into a field, the window answers with a
// result or the error box: never a crash, a hang or a result label changed
// by a failed calculation. Also: every field is named for screen readers.

#include <QCheckBox>
#include <QClipboard>
#include <QTabWidget>

#include "WindowFixture.h"

namespace {

// Pastes each of a set of awkward texts into each input field of two pages, clicks Calculate and
// judges the outcome by the boxes that open and by what changed in the labels or the log. Both an
// accepted text and a refused one pass, as long as the window reacts consistently. Each round ends
// with a new window, so one pasted text cannot influence the next. A last test checks the names
// the fields give to screen readers.
const char* const kInductanceFields[] = {"ebIC_N", "ebIC_D0", "ebIC_d", "ebIC_a"};
const char* const kOptimalFields[] = {"ebCO_N_min",  "ebCO_N_max", "ebCO_N_step", "ebCO_D0_min",
                                      "ebCO_D0_max", "ebCO_D0_step", "ebCO_d",    "ebCO_a_min",
                                      "ebCO_a_max",  "ebCO_a_step", "ebCO_L",     "ebLimitLength"};

QStringList HostileTexts() {
    // Some of these overflow or underflow a double: 1e999999 lies far above its limit of about
    // 1.8e308, and 1e-400 below its smallest positive value, about 4.9e-324.
    return {QString(),
            QString(10000, QLatin1Char('7')),
            QStringLiteral("1\t2\n3\r\x01"),
            QString::fromUtf8("\u200F12\u200E"),    // right-to-left and left-to-right marks
            QString(QChar(0xD800)) + QStringLiteral("5"),  // a lone surrogate
            QStringLiteral("1e999999"),
            QStringLiteral("nan"),
            QStringLiteral("inf"),
            QStringLiteral("1e-400"),
            QStringLiteral("-0"),
            QStringLiteral("<b>9</b>")};
}

}  // namespace

class HostileInputTest : public WindowFixture {
    Q_OBJECT

private:
    // Pastes text into the field as a person would: select all, Ctrl+V.
    void paste(const char* name, const QString& text) {
        QLineEdit* field = find<QLineEdit>(name);
        // A disabled field takes neither focus nor keys, so the paste would not arrive.
        field->setEnabled(true);
        field->setFocus();
        QApplication::clipboard()->setText(text);
        // Selecting everything first makes the paste replace the default text instead of adding to
        // it.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }

private Q_SLOTS:
    void inductancePageTakesAnything() {
        QTest::keyClick(window.get(), Qt::Key_F3);
        for (const char* name : kInductanceFields) {
            for (const QString& text : HostileTexts()) {
                // Fills both labels before the bad text goes in, so that a failed calculation has
                // something to spoil.
                click("btnCalculateInductance");  // the defaults: a known result
                const QString L = this->text("lbIC_L"), O = this->text("lbIC_O");
                paste(name, text);
                const std::vector<SeenBox> seen = clickExpectingBox("btnCalculateInductance");
                // Cut to 20 characters so that the 10000 digits do not flood the failure message.
                const QString where = QString::fromLatin1(name) + " = '" + text.left(20) + "'";
                QVERIFY2(seen.size() <= 1, qPrintable(where));
                if (!seen.empty()) {
                    QVERIFY2(seen[0].icon == QMessageBox::Critical, qPrintable(where));
                    QVERIFY2(this->text("lbIC_L") == L && this->text("lbIC_O") == O, qPrintable(where));
                }
                // The old window is destroyed before its successor opens, and F3 must be pressed
                // again for the new one.
                window.reset();
                QVERIFY(openWindow());
                QTest::keyClick(window.get(), Qt::Key_F3);
            }
        }
    }

    void optimalPageTakesAnything() {
        for (const char* name : kOptimalFields) {
            for (const QString& text : HostileTexts()) {
                // The limit is read only while its box is ticked. Clicking toggles it, hence the
                // check of its state first.
                if (QString::fromLatin1(name) == "ebLimitLength" && !find<QCheckBox>("cbLimitLength")->isChecked()) {
                    click("cbLimitLength");
                }
                paste(name, text);
                const QStringList before = logLines();
                const std::vector<SeenBox> seen = clickExpectingBox("btnCalculateOptimal");
                const QString where = QString::fromLatin1(name) + " = '" + text.left(20) + "'";
                QVERIFY2(seen.size() <= 1, qPrintable(where));
                // A result appends ten lines; an error none.
                const qsizetype added = logLines().size() - before.size();
                // Ties the log to the box: no box with 0 new lines fails, and so does a box with
                // 10.
                QVERIFY2(added == (seen.empty() ? 10 : 0), qPrintable(where));
                // Holds after an error too: a refused search must not leave the status at
                // Calculating.
                QCOMPARE(this->text("lblCalculating"), QStringLiteral("Finished"));
                window.reset();
                QVERIFY(openWindow());
            }
        }
    }

    void fieldsAreNamedAfterTheirLabels() {
        const std::pair<const char*, const char*> names[] = {
            {"ebIC_N", "N"},           {"ebIC_D0", "D0"},         {"ebIC_d", "d"},           {"ebIC_a", "a"},
            {"ebCO_N_min", "N min"},   {"ebCO_N_max", "N max"},   {"ebCO_N_step", "N step"}, {"ebCO_D0_min", "D0 min"},
            {"ebCO_D0_max", "D0 max"}, {"ebCO_D0_step", "D0 step"}, {"ebCO_a_min", "a min"}, {"ebCO_a_max", "a max"},
            {"ebCO_a_step", "a step"}, {"ebCO_d", "d"},           {"ebCO_L", "L"},
            {"ebLimitLength", "total wire length in m"}};
        // The first mismatch ends the test, leaving the later fields unchecked.
        for (const auto& [field, name] : names) {
            QCOMPARE(find<QLineEdit>(field)->accessibleName(), QString::fromLatin1(name));
        }
    }
};

int RunHostileInputTest(int argc, char** argv) {
    HostileInputTest test;
    // Returns 0 when every test passed.
    return QTest::qExec(&test, argc, argv);
}

#include "HostileInputTest.moc"
