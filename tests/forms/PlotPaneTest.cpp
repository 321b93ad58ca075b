// SPDX-License-Identifier: GPL-3.0-or-later
// The frequency plot pane, drawn offscreen and read back by its pixels: the
// markers stand at their frequencies on the logarithmic axis, its colours
// contrast with its own background in a light and a dark palette, the
// readout follows the pointer, and no curve runs past the model's range.

#include <QImage>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <cstdlib>

#include "coil/text/PlotReport.h"
#include "forms/Contrast.h"
#include "forms/designer/PlotPane.h"

namespace {

// Sum of the channels' differences.
int Distance(QRgb a, const QColor& b) {
    return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue());
}

QPalette Palette(bool dark) {
    QPalette palette;
    const QColor base = dark ? QColor(0x20, 0x20, 0x20) : QColor(Qt::white);
    const QColor text = dark ? QColor(Qt::white) : QColor(Qt::black);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Window, base);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::WindowText, text);
    return palette;
}

}  // namespace

class PlotPaneTest : public QObject {
    Q_OBJECT

    coil::FrequencyReport sweep_;
    coil::PlotReport report_;
    std::unique_ptr<forms::PlotPane> pane_;

    QImage Drawn() {
        pane_->update();
        QCoreApplication::processEvents();
        return pane_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

private Q_SLOTS:
    void initTestCase() {
        // 144 turns of 1.0 mm grade 2 enamelled wire on 40 mm: resonates near
        // 1 MHz, its curves end at 0.3 of that.
        sweep_ = coil::ReportSweep(144, 40, coil::WoundWire{1.0, 1.094}, 18, coil::WindingStyle::Layered, 20);
        report_ = coil::DescribePlot(sweep_, {1000, 20000}, '.');
        QVERIFY(sweep_.selfResonance > report_.high);
    }

    void init() {
        pane_ = std::make_unique<forms::PlotPane>();
        pane_->SetReport(report_);
        pane_->resize(640, 380);
        pane_->show();
        QVERIFY(QTest::qWaitForWindowExposed(pane_.get()));
    }

    void cleanup() { pane_.reset(); }

    void markersStandAtTheirFrequencies_data() {
        QTest::addColumn<double>("frequency");
        QTest::newRow("1 kHz") << 1000.0;
        QTest::newRow("20 kHz") << 20000.0;
        QTest::newRow("self-resonance") << -1.0;
    }

    void markersStandAtTheirFrequencies() {
        QFETCH(double, frequency);
        if (frequency < 0) {
            frequency = sweep_.selfResonance;
        }
        const QImage image = Drawn();
        const QRectF area = pane_->PlotArea();
        QCOMPARE(pane_->AxisLow(), 20.0);
        QVERIFY(pane_->AxisHigh() > sweep_.selfResonance);
        // x grows with ln f from the area's left edge at AxisLow to its right at AxisHigh.
        const double x = area.left() + std::log(frequency / pane_->AxisLow()) /
                                           std::log(pane_->AxisHigh() / pane_->AxisLow()) * area.width();
        const auto markedShare = [&](int column) {
            int marked = 0, rows = 0;
            for (int y = static_cast<int>(area.top()) + 2; y < static_cast<int>(area.bottom()) - 1; ++y, ++rows) {
                marked += image.pixel(column, y) == pane_->MarkerColour().rgb() ? 1 : 0;
            }
            return static_cast<double>(marked) / rows;
        };
        const int column = static_cast<int>(std::floor(x));
        const double here = std::max({markedShare(column - 1), markedShare(column), markedShare(column + 1)});
        QVERIFY2(here > 0.6, qPrintable(QString::number(here)));
        QVERIFY(markedShare(column - 4) < 0.2 && markedShare(column + 4) < 0.2);
    }

    void coloursContrastWithTheirBackground_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light palette") << false;
        QTest::newRow("dark palette") << true;
    }

    void coloursContrastWithTheirBackground() {
        QFETCH(bool, dark);
        pane_->setPalette(Palette(dark));
        const QImage image = Drawn();
        const QColor background = pane_->Background();
        QCOMPARE(background.lightness() < 128, dark);
        QCOMPARE(QColor(image.pixel(1, 1)), background);
        std::vector<std::pair<QString, QColor>> used{{"text", pane_->TextColour()}, {"markers", pane_->MarkerColour()}};
        for (int i = 0; i < static_cast<int>(report_.curves.size()); ++i) {
            used.emplace_back(QString::fromStdString(report_.curves[static_cast<std::size_t>(i)].name),
                              pane_->CurveColour(i));
        }
        for (const auto& [what, colour] : used) {
            const double ratio = forms::ContrastRatio(colour, background);
            QVERIFY2(ratio >= forms::kLeastTextContrast, qPrintable(what + ": " + QString::number(ratio)));
            // The colour reported is the colour drawn.
            bool drawn = false;
            for (int y = 0; y < image.height() && !drawn; ++y) {
                for (int x = 0; x < image.width() && !drawn; ++x) {
                    drawn = image.pixel(x, y) == colour.rgb();
                }
            }
            QVERIFY2(drawn, qPrintable(what));
        }
    }

    void readoutFollowsThePointer_data() {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<bool>("withinRange");
        QTest::newRow("at 1 kHz") << 1000.0 << true;
        QTest::newRow("between the curves' end and the self-resonance") << -1.0 << false;
    }

    void readoutFollowsThePointer() {
        QFETCH(double, frequency);
        QFETCH(bool, withinRange);
        if (frequency < 0) {
            frequency = std::sqrt(report_.high * sweep_.selfResonance);
        }
        QVERIFY(pane_->Readout().isEmpty());
        const QPoint at(static_cast<int>(std::lround(pane_->XOf(frequency))),
                        static_cast<int>(pane_->PlotArea().center().y()));
        QTest::mouseMove(pane_.get(), at);
        QTRY_VERIFY(!pane_->Readout().isEmpty());
        const QString readout = pane_->Readout();
        QVERIFY2(readout.startsWith(QStringLiteral("at ")), qPrintable(readout));
        if (!withinRange) {
            QVERIFY2(readout.contains(QStringLiteral("where the curves end")), qPrintable(readout));
            QVERIFY(!readout.contains(QStringLiteral("R_ac/R_dc =")));
            return;
        }
        // A pixel from 1 kHz (about 1.5 % in frequency at this width): within 2 %
        // of the sweep's own values there.
        QVERIFY2(readout.contains(QStringLiteral(" kHz: ")), qPrintable(readout));
        const auto it = std::find_if(sweep_.points.begin(), sweep_.points.end(),
                                     [](const coil::FrequencyPoint& p) { return p.resistance.frequency == 1000; });
        QVERIFY(it != sweep_.points.end());
        const struct {
            const char* name;
            double value;
        } expected[] = {{"R_ac/R_dc", it->resistance.acResistance / it->resistance.dcResistance},
                        {"Q", it->Q},
                        {"L (mH)", it->L}};
        for (const auto& e : expected) {
            const QRegularExpression pattern(QRegularExpression::escape(QString::fromLatin1(e.name)) +
                                             QStringLiteral(" = ([0-9.]+)"));
            const QRegularExpressionMatch match = pattern.match(readout);
            QVERIFY2(match.hasMatch(), qPrintable(readout));
            QVERIFY2(std::fabs(match.captured(1).toDouble() / e.value - 1) < 0.02, qPrintable(readout));
        }
    }

    // At any width the markers' labels stand above the plot, clear of the
    // curves and of each other, and the range note is written whole inside
    // the pane.
    void labelsAndNoteStayReadable_data() {
        QTest::addColumn<int>("width");
        for (const int width : {360, 640, 1000}) {
            QTest::newRow(qPrintable(QString::number(width) + " px")) << width;
        }
    }

    void labelsAndNoteStayReadable() {
        QFETCH(int, width);
        // The self-resonance's long label and the one weighed at between
        // close markers, and a long note.
        coil::PlotReport crowded = coil::DescribePlot(sweep_, {1000, 10000, 20000, 100000}, '.', 3000);
        crowded.rangeNote += " " + crowded.rangeNote;
        pane_->SetReport(crowded);
        pane_->resize(width, 380);
        Drawn();
        const std::vector<QRectF> labels = pane_->MarkerLabelRects();
        QCOMPARE(labels.size(), crowded.markers.size());
        for (std::size_t i = 0; i < labels.size(); ++i) {
            QVERIFY(!labels[i].intersects(pane_->PlotArea()));
            QVERIFY(pane_->rect().contains(labels[i].toRect()));
            for (std::size_t j = 0; j < i; ++j) {
                QVERIFY2(!labels[i].intersects(labels[j]), qPrintable(QString("labels %1 and %2").arg(i).arg(j)));
            }
            // No label stands on its own line, nor on one that runs up past
            // it to a label above.
            const double own = pane_->XOf(crowded.markers[i].frequency);
            QVERIFY(own < labels[i].left() || own > labels[i].right());
            for (std::size_t j = 0; j < labels.size(); ++j) {
                const double x = pane_->XOf(crowded.markers[j].frequency);
                if (j != i && labels[j].top() < labels[i].top()) {
                    QVERIFY2(x < labels[i].left() - 1 || x > labels[i].right() + 1,
                             qPrintable(QString("line %1 through label %2").arg(j).arg(i)));
                }
            }
        }
        const QRectF note = pane_->NoteRect();
        QVERIFY(pane_->rect().contains(note.toRect()));
        const QRect needed = pane_->fontMetrics().boundingRect(QRect(0, 0, static_cast<int>(note.width()), 100000),
                                                              Qt::TextWordWrap,
                                                              QString::fromStdString(crowded.rangeNote));
        QVERIFY(needed.height() <= note.height() + 1);
        QVERIFY(note.top() > pane_->PlotArea().bottom());
    }

    void noCurveBeyondTheModelsRange() {
        const QImage image = Drawn();
        const QRectF area = pane_->PlotArea();
        const int end = static_cast<int>(std::ceil(pane_->XOf(report_.high)));
        QVERIFY(end + 20 < area.right());
        const auto nearACurve = [&](int x, int y) {
            for (int i = 0; i < static_cast<int>(report_.curves.size()); ++i) {
                if (Distance(image.pixel(x, y), pane_->CurveColour(i)) < 40) {
                    return true;
                }
            }
            return false;
        };
        int before = 0, beyond = 0;
        for (int y = static_cast<int>(area.top()) + 1; y < static_cast<int>(area.bottom()); ++y) {
            for (int x = static_cast<int>(area.left()) + 1; x < static_cast<int>(area.right()); ++x) {
                if (nearACurve(x, y)) {
                    (x <= end + 2 ? before : beyond) += 1;
                }
            }
        }
        QVERIFY(before > 100);  // the curves are there, up to high
        QCOMPARE(beyond, 0);
        QVERIFY(!pane_->accessibleName().isEmpty());
        QVERIFY(pane_->accessibleDescription().contains(QString::fromStdString(report_.rangeNote)));
    }
};

int RunPlotPaneTest(int argc, char** argv) {
    PlotPaneTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PlotPaneTest.moc"
