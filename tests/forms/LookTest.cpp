// SPDX-License-Identifier: GPL-3.0-or-later
// The window under the desktop's palette and on the screen it is given:
// text on the colours the window fixes stays legible under a light, a dark
// and a high-contrast palette, and a window larger than the screen scrolls
// instead of being cut off. With HELVANE_SCREENSHOTS set to a folder, each
// palette's pages, the coil designer and the About box are saved there as
// PNG files.

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTabWidget>

#include "WindowFixture.h"
#include "forms/Contrast.h"
#include "forms/designer/DesignerWindow.h"
#include "forms/designer/PlotPane.h"

namespace {

// Fusion's dark scheme as desktop settings commonly give it.
QPalette DarkPalette() {
    QPalette p;
    const QColor window(53, 53, 53), base(42, 42, 42), text(Qt::white);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, text);
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Mid, QColor(40, 40, 40));
    p.setColor(QPalette::Dark, QColor(25, 25, 25));
    p.setColor(QPalette::Shadow, Qt::black);
    return p;
}

// White on black with a cyan selection whose text is black, as the
// high-contrast black schemes of the desktops have it.
QPalette HighContrastPalette() {
    QPalette p(QColor(Qt::black));
    for (const auto role : {QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark}) {
        p.setColor(role, Qt::white);  // frames and borders
    }
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0x1A, 0xEB, 0xFF));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

}  // namespace

class LookTest : public WindowFixture {
    Q_OBJECT

private:
    void usePalette(const QString& name) {
        QPalette palette = QApplication::style()->standardPalette();
        if (name == "dark") {
            palette = DarkPalette();
        } else if (name == "high contrast") {
            palette = HighContrastPalette();
        }
        QApplication::setPalette(palette);
    }

    static void save(QWidget& widget, const QString& name) {
        const QString folder = qEnvironmentVariable("HELVANE_SCREENSHOTS");
        if (!folder.isEmpty()) {
            widget.grab().save(folder + "/" + QString(name).replace(' ', '-') + "-scale" +
                               qEnvironmentVariable("QT_SCALE_FACTOR", "1") + ".png");
        }
    }

    // The designer's printout as a picture of its first page, beside the
    // screenshots (where pdftoppm is at hand).
    void savePrintout(const QString& name) {
        const QString folder = qEnvironmentVariable("HELVANE_SCREENSHOTS");
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (folder.isEmpty() || pdftoppm.isEmpty()) {
            return;
        }
        const QString file = QString(name).replace(' ', '-');
        const QString pdf = folder + "/" + file + ".pdf";
        find<forms::DesignerWindow>("frmDesigner")->SaveTo(pdf, forms::DesignerWindow::FileFormat::kPdf);
        QProcess render;
        render.start(pdftoppm, {"-png", "-r", "100", "-singlefile", pdf,
                                folder + "/" + file + "-scale" + qEnvironmentVariable("QT_SCALE_FACTOR", "1")});
        QVERIFY(render.waitForFinished(60000));
        QFile::remove(pdf);
    }

    // The first control shown in container that does not lie whole inside
    // it, with where it lies; empty where every one does.
    static QString ControlCutOff(const QWidget& container) {
        for (const QWidget* control : container.findChildren<QWidget*>()) {
            if (control->isVisibleTo(&container) && !control->isWindow()) {
                const QRect placed(control->mapTo(&container, QPoint(0, 0)), control->size());
                if (!container.rect().contains(placed)) {
                    return QStringLiteral("%1 at %2,%3, %4 x %5, in %6 x %7")
                        .arg(control->objectName())
                        .arg(placed.x())
                        .arg(placed.y())
                        .arg(placed.width())
                        .arg(placed.height())
                        .arg(container.width())
                        .arg(container.height());
                }
            }
        }
        return {};
    }

    // A sweep of two wires at a working frequency in the designer, with
    // its plot drawn, in the window's locale.
    void searchInDesigner() {
        QTest::keyClick(window.get(), Qt::Key_F5);
        auto* designer = find<forms::DesignerWindow>("frmDesigner");
        const QString comma = window->DecimalSeparator() == U',' ? "," : ".";
        setField("ebDS_D0", "10:60:1");
        setField("ebDS_a", "10:60:1");
        setField("ebDS_d", "awg22; 0" + comma + "5g1; 1" + comma + "0g2");
        setField("ebDS_L", "0" + comma + "404");
        setField("ebDS_f", "10kHz; 100kHz");
        QSignalSpy plotted(designer, &forms::DesignerWindow::PlotDrawn);
        click("btnDS_Search");
        QVERIFY(plotted.wait(120000));
        QVERIFY(!find<forms::PlotPane>("DesignerPlot")->Report().curves.empty());
    }

private Q_SLOTS:
    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }

    void fixedColoursKeepTheirTextLegible_data() {
        QTest::addColumn<QString>("palette");
        QTest::newRow("light") << QStringLiteral("light");
        QTest::newRow("dark") << QStringLiteral("dark");
        QTest::newRow("high contrast") << QStringLiteral("high contrast");
    }
    void fixedColoursKeepTheirTextLegible() {
        QFETCH(QString, palette);
        usePalette(palette);
        QVERIFY(openWindow());  // built under the palette
        setField("ebIC_N", "40");
        click("btnCalculateInductance");

        // Each text with the background it is painted on.
        struct Shown {
            const char* text;
            const char* background;
        };
        const Shown shown[] = {{"Label19", "Label19"}, {"Label20", "Label20"}, {"Label21", "Label21"},
                               {"Label27", "Label27"}, {"Label28", "Label28"}, {"Label26", "Label26"},
                               {"lbIC_L", "Panel2"},   {"lbIC_O", "lbIC_O"}};
        for (const auto& [text, background] : shown) {
            const QColor ink = find<QWidget>(text)->palette().color(QPalette::WindowText);
            const QColor paper = find<QWidget>(background)->palette().color(QPalette::Window);
            const double contrast = forms::ContrastRatio(ink, paper);
            QVERIFY2(contrast >= forms::kLeastTextContrast,
                     qPrintable(QString("%1: %2 on %3, %4:1").arg(text, ink.name(), paper.name()).arg(contrast)));
        }

        // The legend's first letter stands over the diagram's white edge: the
        // label paints the panel's colour under it, and the letter shows.
        QWidget* legend = find<QWidget>("Label19");
        const QImage image = legend->grab(QRect(0, 0, 8, legend->height())).toImage();
        const QColor panel = find<QWidget>("Panel1")->palette().color(QPalette::Window);
        QCOMPARE(image.pixelColor(0, 0), panel);
        bool letterShows = false;
        for (int y = 0; y < image.height() && !letterShows; ++y) {
            for (int x = 0; x < image.width() && !letterShows; ++x) {
                letterShows = forms::ContrastRatio(image.pixelColor(x, y), panel) >= forms::kLeastTextContrast;
            }
        }
        QVERIFY(letterShows);

        auto* pages = find<QTabWidget>("PageControl");
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            save(*window, palette + "-page" + QString::number(page));
        }
        searchInDesigner();
        save(*find<QWidget>("frmDesigner"), palette + "-designer");
        savePrintout(palette + "-designer-printout");
        boxes.Expect([&] { window->findChild<QAction*>("About1")->trigger(); },
                     [&](QWidget& about) {
                         save(about, palette + "-about");
                         QTest::keyClick(&about, Qt::Key_Return);
                     });
    }

    // The window fits the screen's free area; where its natural size does
    // not, its pages scroll and every control can be brought into view.
    void windowFitsTheScreen() {
        const QRect available = window->screen()->availableGeometry();
        QVERIFY(window->frameGeometry().width() <= available.width());
        QVERIFY(window->frameGeometry().height() <= available.height());
        auto* scroller = window->findChild<QScrollArea*>("ClientScroller");
        const QSize natural(713, 378);
        if (natural.width() <= available.width() && natural.height() + 60 <= available.height()) {
            QVERIFY(scroller == nullptr);
            QCOMPARE(find<QWidget>("centralwidget")->size(), natural);
            return;
        }
        QVERIFY(scroller != nullptr);
        QCoreApplication::processEvents();  // the scroll bars settle
        QWidget* clear = find<QWidget>("btnClear");
        scroller->ensureWidgetVisible(clear, 0, 0);
        const QRect shown(clear->mapTo(scroller->viewport(), QPoint(0, 0)), clear->size());
        QVERIFY(scroller->viewport()->rect().contains(shown));
        save(*window, "small-screen");
    }

    // In German, after a search: the numbers written with commas, and every
    // control of every page, the added ones too, inside its page.
    void germanWindowShowsEveryControlWhole() {
        closeWindow();
        QVERIFY(openWindow(QLocale(QLocale::German, QLocale::Germany)));
        click("btnCalculateOptimal");
        QTRY_COMPARE(logLines().size(), 10);
        QCOMPARE(logLines().at(1), QStringLiteral("D0 = 24,0 mm"));
        QCOMPARE(text("lblProgress"), QStringLiteral("100 %"));

        auto* pages = find<QTabWidget>("PageControl");
        for (int index = 0; index < pages->count(); ++index) {
            pages->setCurrentIndex(index);
            QWidget* page = pages->currentWidget();
            QCoreApplication::processEvents();
            const QString cut = ControlCutOff(*page);
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
            save(*window, "de_DE-page" + QString::number(index));
        }
    }

    // The designer in German after a sweep of wires: its inputs whole, the
    // table and the card written with commas.
    void designerShowsEveryInputWhole() {
        closeWindow();
        QVERIFY(openWindow(QLocale(QLocale::German, QLocale::Germany)));
        searchInDesigner();
        QCoreApplication::processEvents();
        const QString cut = ControlCutOff(*find<QWidget>("InputsPane"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        save(*find<QWidget>("frmDesigner"), "de_DE-designer");
    }

    // The designer opens inside the screen's free area at any scale, its
    // Search button in view.
    void designerFitsTheScreen() {
        QTest::keyClick(window.get(), Qt::Key_F5);
        auto* designer = find<forms::DesignerWindow>("frmDesigner");
        QTRY_VERIFY(designer->isVisible());
        const QRect available = designer->screen()->availableGeometry();
        QVERIFY2(available.contains(designer->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3 x %4 in %5 x %6")
                                .arg(designer->frameGeometry().x())
                                .arg(designer->frameGeometry().y())
                                .arg(designer->frameGeometry().width())
                                .arg(designer->frameGeometry().height())
                                .arg(available.width())
                                .arg(available.height())));
        auto* search = find<QWidget>("btnDS_Search");
        auto* scroller = designer->findChild<QScrollArea*>("DesignerScroller");
        QVERIFY(scroller != nullptr);
        scroller->ensureWidgetVisible(search, 0, 0);
        const QRect shown(search->mapTo(designer, QPoint(0, 0)), search->size());
        QVERIFY(designer->rect().contains(shown));
        save(*designer, "designer-on-" + QString::number(available.width()) + "x" +
                            QString::number(available.height()));

        // After a search: the panes reflow rather than scroll across, Search
        // stays inside the window, and every value of the card lies inside
        // the width it is shown in.
        searchInDesigner();
        QCoreApplication::processEvents();
        QVERIFY(!scroller->horizontalScrollBar()->isVisible());
        QVERIFY(designer->rect().contains(QRect(search->mapTo(designer, QPoint(0, 0)), search->size())));
        for (const QLabel* value : designer->findChildren<QLabel*>("lblDS_Card")) {
            const QWidget* card = designer->findChild<QWidget*>("CoilCard");
            const QRect placed(value->mapTo(card, QPoint(0, 0)), value->size());
            QVERIFY2(placed.right() <= card->width(),
                     qPrintable(QStringLiteral("%1 ends at %2 of %3").arg(value->text()).arg(placed.right()).arg(card->width())));
            QVERIFY(card->parentWidget()->width() >= card->width());  // the card's viewport shows it across
        }
        save(*designer, "designer-searched-on-" + QString::number(available.width()) + "x" +
                            QString::number(available.height()));
    }
};

int RunLookTest(int argc, char** argv) {
    LookTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LookTest.moc"
