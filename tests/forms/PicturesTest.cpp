// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures come from their SVG resources drawn for the screen: at its
// pixel ratio, at their natural size, with edges that fall on device
// pixels. Run at display scales 1 and 2 (QT_SCALE_FACTOR).

#include <QAction>
#include <QSettings>
#include <QTemporaryDir>

#include "WindowFixture.h"

class PicturesTest : public WindowFixture {
    Q_OBJECT

private:
    static qreal expectedScale() {
        const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
        return factor.isEmpty() ? 1.0 : factor.toDouble();
    }

    // The picture is drawn with the screen's pixel ratio at its natural size.
    static QImage checkDrawnForTheScreen(const QLabel& label, QSize natural) {
        const QPixmap picture = label.pixmap();
        const qreal scale = expectedScale();
        [&] {
            QCOMPARE(label.devicePixelRatioF(), scale);
            QCOMPARE(picture.devicePixelRatio(), scale);
            QCOMPARE(picture.deviceIndependentSize().toSize(), natural);
            QCOMPARE(picture.size(), natural * scale);
        }();
        return picture.toImage();
    }

private Q_SLOTS:
    void coilDiagram() {
        const QImage image = checkDrawnForTheScreen(*find<QLabel>("Image1"), QSize(118, 359));
        const int s = static_cast<int>(expectedScale());
        // The bore's left wall, one pixel wide, is s device pixels of black
        // with white on its right: no blur across the edge.
        for (int x = 0; x < s; ++x) {
            QCOMPARE(image.pixelColor(x, 160 * s), QColor(Qt::black));
        }
        QCOMPARE(image.pixelColor(s, 160 * s), QColor(Qt::white));
        // A wire's section is silver at its centre.
        QCOMPARE(image.pixelColor(static_cast<int>(6.5 * s), static_cast<int>(6.5 * s)), QColor(0xC0, 0xC0, 0xC0));
    }

    void aboutPicture() {
        QImage image;
        boxes.Expect([&] { window->findChild<QAction*>("About1")->trigger(); },
                     [&](QWidget& about) {
                         image = checkDrawnForTheScreen(*about.findChild<QLabel*>("Image1"), QSize(68, 202));
                         QTest::keyClick(&about, Qt::Key_Return);
                     });
        const int s = static_cast<int>(expectedScale());
        QCOMPARE(image.pixelColor(33 * s, 10 * s), QColor(Qt::yellow));  // the upper lead
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);                     // nothing drawn: the dialog shows
    }

    void windowIcon() {
        const QIcon icon = QApplication::windowIcon();
        QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
        QVERIFY(icon.availableSizes().contains(QSize(256, 256)));
        QCOMPARE(icon.pixmap(QSize(64, 64), 1.0).toImage().pixelColor(32, 2), QColor(0xFF, 0xD7, 0x00));  // the lead
    }
};

int RunLookTest(int argc, char** argv);

int main(int argc, char** argv) {
    THelvaneApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    // The designer's settings in a folder of this run's own: never the
    // user's, and never another test's running beside it.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    PicturesTest test;
    const int failures = QTest::qExec(&test, argc, argv);
    return failures + RunLookTest(argc, argv) == 0 ? 0 : 1;
}

#include "PicturesTest.moc"
