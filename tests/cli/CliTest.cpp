// SPDX-License-Identifier: GPL-3.0-or-later
// helvane-cli run as a script would run it: arguments in, text and an exit
// status out.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "cli/ProgressLine.h"
#include "coil/formulas/CoilFormulas.h"
#include "coil/formulas/OptimalCoil.h"
#include "coil/wire/Copper.h"

namespace {

struct Result {
    int status = -1;
    QString out, err;
};

Result RunCli(const QStringList& arguments, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess cli;
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(HELVANE_CLI_PATH), arguments);
    if (!cli.waitForFinished(120000)) {
        qWarning("helvane-cli did not finish");
    }
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1, QString::fromUtf8(cli.readAllStandardOutput()),
            QString::fromUtf8(cli.readAllStandardError())};
}

QStringList Lines(const QString& text) { return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

const QStringList kDefaultCoil = {"N = 114",     "D0 = 24.0 mm", "a = 9.0 mm", "r = 8.1 mm  (8.107 mm)", "d = 0.8 mm",
                                  "L = 0.405 mH", "O = 11.50 m",  "W = 51.6 g", "R = 0.4 Ohm  (388.9 mΩ)", "--------------------"};
const QStringList kDefaultWinding = {
    "on the formula's former, layered:     N = 114, L =   0.4116 mH, O = 11.57 m, W = 51.7 g, R = 0.397 Ohm",
    "on the formula's former, orthocyclic: N = 113, L =   0.4079 mH, O = 11.20 m, W = 50.0 g, R = 0.384 Ohm",
    "copper at 20 °C: R = 0.394 Ohm, W = 51.4 g"};

// The default search's coil to wind: the search by the turns themselves,
// of bare wire, so in one layer with its turns apart.
const QStringList kDefaultWound = {
    "coil to wind, layered: N = 59, D0 = 106.0 mm, a = 48.0 mm, 1 layer, 0.8 mm deep, 107.6 mm across",
    "L = 0.4046 mH, O = 19.80 m, W = 88.5 g, R = 0.679 Ohm at 20 °C",
    "bare wire, one layer with its turns 0.01 mm (13.56 µm) apart, lest they touch; give its outer diameter p or a "
    "graded wire such as 1.0g2 to wind layers",
    "takes 8.225 m of wire (71.1 %) more than 114 turns on the formula's former"};

}  // namespace

class CliTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The formula's two lines as the page shows them, then the turn-by-turn
    // check, or its refusal of the coil (exit status 2).
    void inductanceAsThePageShowsIt_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("defaults") << QStringList{"40", "20", "0.8", "18"}
                                  << QStringList{"L =   0.0245 mH", "O =  2.69200 m",
                                                 "turn by turn, layered:     L =   0.0260 mH, O =  2.70428 m",
                                                 "turn by turn, orthocyclic: L =   0.0260 mH, O =  2.69216 m",
                                                 "formula -5.5 % to -5.7 % against 40 whole turns"}
                                  << 0 << QString();
        QTest::newRow("long wire") << QStringList{"1000", "300", "0.8", "18"}
                                   << QStringList{"L = 564.1492 mH", "O = 1054.17887 m",
                                                  "turn by turn, layered:     L = 574.6026 mH, O = 1056.73124 m",
                                                  "turn by turn, orthocyclic: L = 583.0340 mH, O = 1041.76089 m",
                                                  "formula -1.8 % to -3.2 % against 1000 whole turns"}
                                   << 0 << QString();
        // Enamelled wire: the formula's depth and wire grow with p.
        QTest::newRow("outer diameter") << QStringList{"--outer-diameter", "0.87", "40", "20", "0.8", "18"}
                                        << QStringList{"L =   0.0247 mH", "O =  2.72464 m",
                                                       "turn by turn, layered:     L =   0.0254 mH, O =  2.73193 m",
                                                       "turn by turn, orthocyclic: L =   0.0253 mH, O =  2.71728 m",
                                                       "formula -2.3 % to -2.5 % against 40 whole turns"}
                                        << 0 << QString();
        // Refused before anything is written: what no coil can have, and
        // what the turn-by-turn check, part of every answer, cannot take.
        QTest::newRow("under one turn") << QStringList{"0.5", "20", "0.8", "18"} << QStringList{} << 2
                                        << "Turns N must be at least 1 turn.";
        QTest::newRow("more turns than modelled") << QStringList{"1e6", "20", "0.8", "18"} << QStringList{} << 2
                                                  << "Turns N must be at most 100000 turns, as many as the "
                                                     "turn-by-turn model takes.";
        QTest::newRow("too many layers") << QStringList{"100000", "1", "0.01", "1"} << QStringList{} << 2
                                         << "Turns N: the winding is too large for the turn-by-turn check; N times "
                                            "its number of layers must stay below about 40000000.";
        QTest::newRow("wire of a femtometre") << QStringList{"40", "20", "1e-300", "18"} << QStringList{} << 2
                                              << "Wire diameter d must be between 0.000001 and 1000000 mm.";
        QTest::newRow("former beyond a kilometre") << QStringList{"40", "1e300", "0.8", "18"} << QStringList{} << 2
                                                   << "Inner diameter D0 must be at most 1000000 mm, as large as the "
                                                      "turn-by-turn model takes.";
        QTest::newRow("winding beyond a kilometre") << QStringList{"40", "20", "0.8", "1e7"} << QStringList{} << 2
                                                    << "Winding length a must be at most 1000000 mm, as large as the "
                                                       "turn-by-turn model takes.";
        QTest::newRow("no turns") << QStringList{"0", "20", "0.8", "18"} << QStringList{} << 2
                                  << "Turns N must be greater than 0.";
        QTest::newRow("negative turns") << QStringList{"--", "-40", "20", "0.8", "18"} << QStringList{} << 2
                                        << "Turns N must be greater than 0.";
        QTest::newRow("outer below copper") << QStringList{"--outer-diameter", "0.7", "40", "20", "0.8", "18"}
                                            << QStringList{} << 2
                                            << "Outer diameter of the wire must be at least the wire diameter d.";
        QTest::newRow("outer diameter not positive") << QStringList{"--outer-diameter", "0", "40", "20", "0.8", "18"}
                                                     << QStringList{} << 2
                                                     << "Outer diameter of the wire must be greater than 0 mm.";
    }

    void inductanceAsThePageShowsIt() {
        QFETCH(QStringList, arguments);
        const Result r = RunCli(QStringList{"inductance"} + arguments);
        QTEST(r.status, "status");
        QTEST(Lines(r.out), "lines");
        QTEST(r.err.trimmed(), "error");
    }

    // The JSON fields of the check hold the model's full doubles.
    void inductanceJsonHoldsTheTurns() {
        const Result r = RunCli({"inductance", "--format", "json", "114", "24", "0.8", "9"});
        QCOMPARE(r.status, 0);
        const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
        QCOMPARE(o["L"].toDouble(), 0.4045401980205927);
        QCOMPARE(o["turns"].toDouble(), 114.0);
        QCOMPARE(o["L_layered"].toDouble(), 0x1.a57b9763d5daep-2);
        QCOMPARE(o["L_orthocyclic"].toDouble(), 0x1.a9729fb086b57p-2);
        QCOMPARE(o["O_layered"].toDouble(), 0x1.724690ff2974bp+3);
        QCOMPARE(o["O_orthocyclic"].toDouble(), 0x1.6a3aa18487221p+3);
    }

    // At its frequencies: a line each in the text, the same values in the
    // JSON, the self-resonance where the capacitance can be estimated; the
    // resistance grows with the frequency and Q turns negative above the
    // self-resonance.
    void inductanceAtItsFrequencies() {
        const QStringList coil{"inductance", "144", "40", "1.0g2", "18", "--frequency", "1kHz,2kHz,1MHz"};
        const Result text = RunCli(coil);
        QCOMPARE(text.status, 0);
        QCOMPARE(text.err, QString());  // a run that answers writes nothing else
        const QStringList lines = Lines(text.out);
        QCOMPARE(lines.mid(5, 3), (QStringList{
                                      "at 1 kHz: R_ac = 0.516 Ohm = 1.04 × R_dc, L = 0.9972 mH, Q = 12.1 (d/δ = 0.479)",
                                      "at 2 kHz: R_ac = 0.580 Ohm = 1.17 × R_dc, L = 0.9970 mH, Q = 21.6 (d/δ = 0.677)",
                                      "at 1 MHz: R_ac = 119 Ohm = 241 × R_dc, L = 0.8432 mH, Q = -16.5 (d/δ = 15.1)"}));
        QVERIFY2(lines.at(9).startsWith("self-capacitance about 41.2 pF (estimate, turn to turn"), qPrintable(lines.at(9)));
        QVERIFY(lines.contains("Q below 0: above the self-resonance the coil acts as a capacitor."));

        const Result json = RunCli(coil + QStringList{"--format", "json", "--temperature", "60", "--style",
                                                      "orthocyclic"});
        QCOMPARE(json.status, 0);
        const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8()).object();
        const QJsonArray ac = o["ac"].toArray();
        QCOMPARE(ac.size(), 3);
        QCOMPARE(ac[0].toObject()["frequency"].toDouble(), 1000.0);
        const double rdc = ac[0].toObject()["R_dc"].toDouble();
        QVERIFY(rdc > 0.495 * 1.1);  // copper at 60 °C
        double last = rdc;
        for (const QJsonValue& point : ac) {
            const double rac = point.toObject()["R_ac"].toDouble();
            QVERIFY(rac > last);
            last = rac;
        }
        const double C = o["self_capacitance"].toDouble(), f0 = o["self_resonance"].toDouble();
        QVERIFY(C > 41.2 * 1.5);  // nested turns touch two below
        // The resonance of C with L at the resonance itself, a little above
        // the one with L at direct current.
        const Result atResonance = RunCli(coil.mid(0, 5) + QStringList{"--frequency", QString::number(f0, 'g', 17) + "Hz",
                                                                       "--format", "json", "--temperature", "60",
                                                                       "--style", "orthocyclic"});
        const double L = QJsonDocument::fromJson(atResonance.out.toUtf8()).object()["ac"].toArray()[0].toObject()["L"].toDouble();
        QVERIFY(L < o["L_orthocyclic"].toDouble());
        QVERIFY(std::fabs(f0 * (2 * 3.141592653589793 * std::sqrt(L * 1e-3 * C * 1e-12)) - 1) < 1e-5);

        // The CSV: a row for each frequency, its values the JSON's.
        const Result csv = RunCli(coil + QStringList{"--format", "csv", "--temperature", "60", "--style",
                                                     "orthocyclic"});
        QCOMPARE(csv.status, 0);
        const QStringList rows = Lines(csv.out);
        QCOMPARE(rows.size(), 4);
        QVERIFY(rows[0].endsWith(",frequency,R_dc,R_ac,R_ac_over_R_dc,L_at,Q,d_over_delta,C_self,f_self"));
        for (int i = 0; i < 3; ++i) {
            const QStringList fields = rows[i + 1].split(',');
            const QJsonObject point = ac[i].toObject();
            QCOMPARE(fields[12].toDouble(), point["frequency"].toDouble());
            QCOMPARE(fields[14].toDouble(), point["R_ac"].toDouble());
            QCOMPARE(fields[15].toDouble(), point["R_ac"].toDouble() / point["R_dc"].toDouble());
            QCOMPARE(fields[16].toDouble(), point["L"].toDouble());
            QCOMPARE(fields[17].toDouble(), point["Q"].toDouble());
            QCOMPARE(fields[19].toDouble(), o["self_capacitance"].toDouble());
            QCOMPARE(fields[20].toDouble(), o["self_resonance"].toDouble());
        }

        const Result bare = RunCli({"inductance", "144", "40", "1.0", "18", "--frequency", "1kHz", "--format", "json"});
        const QJsonObject b = QJsonDocument::fromJson(bare.out.toUtf8()).object();
        QVERIFY(b["self_capacitance"].isNull());
        QVERIFY(b["self_capacitance_refusal"].toString().contains("enamel"));
    }

    // optimal's coil to wind at the frequencies: after the report, and in
    // the JSON's wound coil.
    void optimalCoilToWindAtItsFrequencies() {
        const Result text = RunCli({"optimal", "--frequency", "1kHz"});
        QCOMPARE(text.status, 0);
        const QStringList lines = Lines(text.out);
        const qsizetype at = lines.indexOf("the coil to wind at its frequencies:");
        QVERIFY(at > 10);
        QVERIFY2(lines.at(at + 1).startsWith("at 1 kHz: R_ac = 0.679 Ohm = 1.00 × R_dc"), qPrintable(lines.at(at + 1)));
        const Result json = RunCli({"optimal", "--frequency", "1kHz", "--format", "json"});
        const QJsonObject wound = QJsonDocument::fromJson(json.out.toUtf8())
                                      .object()["results"].toArray()[0].toObject()["wound"].toObject();
        QCOMPARE(wound["ac"].toArray().size(), 1);

        // The CSV: a row for each frequency of each wire's coil to wind, its
        // values the JSON's; a wire without a coil gets one row, with why.
        const QStringList sweep{"optimal", "--d", "1.0g2,0.8", "--max-resistance", "0.3", "--frequency", "1kHz,10kHz"};
        const QJsonArray results =
            QJsonDocument::fromJson(RunCli(sweep + QStringList{"--format", "json"}).out.toUtf8())
                .object()["results"].toArray();
        const Result csv = RunCli(sweep + QStringList{"--format", "csv"});
        QCOMPARE(csv.status, 0);
        const QStringList rows = Lines(csv.out);
        QVERIFY(rows[0].endsWith(",at,reason,frequency,R_dc,R_ac,R_ac_over_R_dc,L_at,Q,d_over_delta,C_self,f_self"));
        QCOMPARE(rows.size(), 1 + 2 + 1);
        for (int i = 0; i < 2; ++i) {
            const QStringList fields = rows[i + 1].split(',');
            const QJsonObject w = results[0].toObject()["wound"].toObject();
            const QJsonObject point = w["ac"].toArray()[i].toObject();
            QCOMPARE(fields[37], QStringLiteral("1.0g2"));
            QCOMPARE(fields[56].toDouble(), point["frequency"].toDouble());
            QCOMPARE(fields[58].toDouble(), point["R_ac"].toDouble());
            QCOMPARE(fields[61].toDouble(), point["Q"].toDouble());
            QCOMPARE(fields[63].toDouble(), w["self_capacitance"].toDouble());
        }
        const QString reason = results[1].toObject()["reason"].toString();
        QVERIFY2(reason.startsWith("No coil: "), qPrintable(reason));
        const QString missing = reason + "; coil to wind: " + results[1].toObject()["wound_refusal"].toString();
        QVERIFY2(rows[3].endsWith("," + missing + ",,,,,,,,,"), qPrintable(rows[3]));
    }

    // The least loss at a frequency: its own coil, named so, with its loss
    // and Q there in every format, and less loss than the least copper's.
    // The coil to wind's line at its frequency carries the warnings the
    // --frequency lines carry: rough near the self-resonance, a capacitor
    // above it.
    void atItsFrequencyWarnsNearTheSelfResonance() {
        const Result r = RunCli({"optimal", "--d", "1.0g2", "--at", "10GHz"});
        QCOMPARE(r.status, 0);
        const QStringList lines = Lines(r.out);
        const qsizetype at = lines.indexOf(QRegularExpression("^at 10 GHz: .*, Q = -\\d+$"));
        QVERIFY2(at > 0, qPrintable(r.out));
        QCOMPARE(lines.mid(at + 1, 2),
                 (QStringList{"near the self-resonance the turns no longer carry one current: R_ac, L and Q there are "
                              "rough.",
                              "Q below 0: above the self-resonance the coil acts as a capacitor."}));
        // Well below it, no warning.
        const Result low = RunCli({"optimal", "--d", "1.0g2", "--at", "10kHz"});
        QVERIFY(low.out.contains("at 10 kHz: "));
        QVERIFY(!low.out.contains("self-resonance"));
    }

    // An answer on the grid's far edge says the best may lie beyond it.
    void coilToWindOnTheGridsEdgeSaysSo() {
        const Result r = RunCli({"optimal", "--outer-diameter", "0.85", "--D0", "5:15:1"});
        QCOMPARE(r.status, 0);
        QCOMPARE(Lines(r.out).last(), QStringLiteral("D0 = 15 mm is the largest former searched: a larger one may take less wire."));
        const Result inside = RunCli({"optimal", "--outer-diameter", "0.85", "--D0", "5:17:1"});
        QVERIFY(!inside.out.contains("searched: a"));
    }

    void optimalLeastLoss() {
        const QStringList grid{"optimal", "--D0", "10:60:5", "--a", "10:60:5", "--L", "0.3", "--d", "1.0g2"};
        const Result text = RunCli(grid + QStringList{"--objective", "loss", "--at", "20kHz"});
        QCOMPARE(text.status, 0);
        QVERIFY2(text.out.contains("coil to wind, layered, least loss at 20 kHz: N = "), qPrintable(text.out));
        QVERIFY2(text.out.contains("\nat 20 kHz: R_ac = "), qPrintable(text.out));
        const auto wound = [&](const QStringList& arguments) {
            const Result json = RunCli(grid + arguments + QStringList{"--format", "json"});
            return QJsonDocument::fromJson(json.out.toUtf8()).object()["results"].toArray()[0].toObject()["wound"]
                .toObject();
        };
        const QJsonObject loss = wound({"--objective", "loss", "--at", "20kHz"});
        const QJsonObject copper = wound({"--at", "20kHz"});
        QCOMPARE(loss["objective"].toString(), QStringLiteral("loss"));
        QCOMPARE(copper["objective"].toString(), QStringLiteral("copper"));
        QCOMPARE(loss["at"].toDouble(), 20e3);
        QVERIFY(loss["R_at"].toDouble() < copper["R_at"].toDouble());
        QVERIFY(loss["W"].toDouble() > copper["W"].toDouble());
        QVERIFY(loss["Q_at"].toDouble() > copper["Q_at"].toDouble());
        const Result csv = RunCli(grid + QStringList{"--objective", "loss", "--at", "20kHz", "--format", "csv"});
        const QStringList fields = Lines(csv.out).at(1).split(QLatin1Char(','));
        QCOMPARE(fields[34].toDouble(), loss["R_at"].toDouble());
        QCOMPARE(fields[36].toDouble(), loss["Q_at"].toDouble());
        QCOMPARE(fields.mid(53), (QStringList{"loss", "20000", ""}));
    }

    void optimalAsTheLogShowsIt_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("defaults") << QStringList{} << kDefaultCoil + kDefaultWinding + kDefaultWound;
        QTest::newRow("15 m of wire")
            << QStringList{"--length", "15"}
            << QStringList{"N = 51",     "D0 = 90.0 mm", "a = 9.0 mm", "r = 3.6 mm  (3.627 mm)",
                           "d = 0.8 mm", "L = 0.417 mH", "O = 15.00 m", "W = 67.3 g",
                           "R = 0.5 Ohm  (507.3 mΩ)", "--------------------",
                           "on the formula's former, layered:     N = 49, L =   0.4111 mH, O = 14.41 m, W = 64.4 g, R = 0.494 Ohm",
                           "on the formula's former, orthocyclic: N = 49, L =   0.4187 mH, O = 14.37 m, W = 64.2 g, R = 0.493 Ohm",
                           "copper at 20 °C: R = 0.515 Ohm, W = 67.0 g",
                           // Bare wire's one layer takes more than 15 m anyway.
                           "coil to wind, layered: N = 59, D0 = 106.0 mm, a = 48.0 mm, 1 layer, 0.8 mm deep, 107.6 mm across",
                           "L = 0.4046 mH, O = 19.80 m, W = 88.5 g, R = 0.679 Ohm at 20 °C",
                           "bare wire, one layer with its turns 0.01 mm (13.56 µm) apart, lest they touch; give its outer "
                           "diameter p or a graded wire such as 1.0g2 to wind layers",
                           "takes 5.386 m of wire (37.4 %) more than 49 turns on the formula's former"};
        QTest::newRow("ranges given") << QStringList{"--N", "10:1000:1", "--D0", "5:300:1", "--a", "5:300:1",
                                                     "--d", "0.8", "--L", "0.404"}
                                      << kDefaultCoil + kDefaultWinding + kDefaultWound;
        QTest::newRow("values with units") << QStringList{"--N", "10:1000:1", "--D0", "5mm:30cm:1mm", "--a",
                                                          "0.5cm:0.3m:1 mm", "--d", "800um", "--L", "404uH"}
                                           << kDefaultCoil + kDefaultWinding + kDefaultWound;
        // 0.87 mm enamelled 0.8 mm copper: another coil, its depth by 0.87 mm,
        // its weight and resistance by 0.8 mm.
        QTest::newRow("outer diameter")
            << QStringList{"--outer-diameter", "0.87"}
            << QStringList{"N = 101",     "D0 = 29.0 mm", "a = 9.0 mm", "r = 8.5 mm  (8.494 mm)",
                           "d = 0.8 mm", "L = 0.405 mH", "O = 11.90 m", "W = 53.3 g",
                           "R = 0.4 Ohm  (402.4 mΩ)", "--------------------",
                           "on the formula's former, layered:     N = 101, L =   0.4086 mH, O = 11.99 m, W = 53.6 g, R = 0.411 Ohm",
                           "on the formula's former, orthocyclic: N = 100, L =   0.4044 mH, O = 11.63 m, W = 52.0 g, R = 0.399 Ohm",
                           "copper at 20 °C: R = 0.408 Ohm, W = 53.2 g",
                           "coil to wind, layered: N = 119, D0 = 22.0 mm, a = 10.0 mm, 11 layers, 9.6 mm (9.570 mm) deep, 41.1 mm across",
                           "L = 0.4041 mH, O = 11.75 m, W = 52.5 g, R = 0.403 Ohm at 20 °C",
                           "saves 0.245 m of wire (2.0 %) against 101 turns on the formula's former"};
        // IEC 60317 grade 2: 1.0 mm copper, 1.094 mm outside.
        QTest::newRow("wire name")
            << QStringList{"--d", "1.0g2"}
            << QStringList{"N = 99",     "D0 = 32.0 mm", "a = 12.0 mm", "r = 9.9 mm  (9.874 mm)",
                           "d = 1.0 mm  (1.0g2: 1.000 mm copper)", "L = 0.405 mH", "O = 13.02 m", "W = 91.2 g",
                           "R = 0.3 Ohm  (281.9 mΩ)", "--------------------",
                           "on the formula's former, layered:     N = 97, L =   0.4056 mH, O = 12.99 m, W = 90.7 g, R = 0.285 Ohm",
                           "on the formula's former, orthocyclic: N = 98, L =   0.4109 mH, O = 12.76 m, W = 89.1 g, R = 0.280 Ohm",
                           "copper at 20 °C: R = 0.286 Ohm, W = 90.9 g",
                           "coil to wind, layered: N = 118, D0 = 23.0 mm, a = 13.0 mm, 11 layers, 12.0 mm deep, 47.1 mm across",
                           "L = 0.4054 mH, O = 12.88 m, W = 90.0 g, R = 0.283 Ohm at 20 °C",
                           "saves 0.108 m of wire (0.8 %) against 97 turns on the formula's former"};
        // A limit the default answer (40.2 mm outside) does not meet.
        QTest::newRow("outer diameter limit")
            << QStringList{"--max-outer-diameter", "30"}
            << QStringList{"N = 175",    "D0 = 15.0 mm", "a = 15.0 mm", "r = 7.5 mm  (7.467 mm)",
                           "d = 0.8 mm", "L = 0.405 mH", "O = 12.35 m", "W = 55.4 g",
                           "R = 0.4 Ohm  (417.7 mΩ)", "--------------------",
                           "on the formula's former, layered:     N = 167, L =   0.4062 mH, O = 11.77 m, W = 52.6 g, R = 0.404 Ohm",
                           "on the formula's former, orthocyclic: N = 169, L =   0.4049 mH, O = 11.48 m, W = 51.3 g, R = 0.394 Ohm",
                           "copper at 20 °C: R = 0.424 Ohm, W = 55.2 g",
                           // Bare wire's one layer cannot keep within it.
                           "coil to wind: no winding of the grid exceeds L within the limits in one layer of bare wire "
                           "with its turns apart; give its outer diameter p or a graded wire such as 1.0g2 to wind "
                           "layers."};
        QTest::newRow("orthocyclic coil to wind")
            << QStringList{"--style", "orthocyclic"}
            << kDefaultCoil + kDefaultWinding +
                   QStringList{"coil to wind, orthocyclic: N = 59, D0 = 106.0 mm, a = 48.0 mm, 1 layer, 0.8 mm deep, "
                               "107.6 mm across",
                               "L = 0.4046 mH, O = 19.80 m, W = 88.5 g, R = 0.679 Ohm at 20 °C",
                               "bare wire, one layer with its turns 0.01 mm (13.56 µm) apart, lest they touch; give its "
                               "outer diameter p or a graded wire such as 1.0g2 to wind layers",
                               "takes 8.598 m of wire (76.8 %) more than 113 turns on the formula's former"};
    }

    void optimalAsTheLogShowsIt() {
        QFETCH(QStringList, arguments);
        const Result r = RunCli(QStringList{"optimal"} + arguments);
        QCOMPARE(r.status, 0);
        QTEST(Lines(r.out), "lines");
        // Nothing on standard error but progress, on a slow machine.
        for (const QString& line : Lines(r.err)) {
            QVERIFY2(line.startsWith("searching "), qPrintable(line));
        }
    }

    // Progress where standard error is no terminal: nothing in the first
    // second, then a line for each tenth of the run reached, with the time
    // left at the pace so far; on a terminal one line, redrawn and cleared.
    void progressLines() {
        using Clock = cli::ProgressLine::Clock;
        const Clock::time_point start{};
        const auto at = [&](double seconds) {
            return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        };
        const auto written = [](std::FILE* file) {
            std::rewind(file);
            QByteArray text;
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
                text += buffer;
            }
            return QString::fromUtf8(text);
        };
        std::FILE* log = std::tmpfile();
        {
            cli::ProgressLine progress(log, false, 1000, start);
            progress.PairsDone(150, at(0.5));  // within the first second
            progress.PairsDone(50, at(2));     // 20 %
            progress.PairsDone(10, at(2.5));   // still 21 %
            progress.PairsDone(440, at(6));    // 65 %: one line, not three
            progress.PairsDone(400, at(7));    // beyond the whole reads 100 %
        }
        QCOMPARE(written(log), QStringLiteral("searching 1000 pairs: 20 % · about 8 s left\n"
                                              "searching 1000 pairs: 65 % · about 4 s left\n"
                                              "searching 1000 pairs: 100 %\n"));
        std::fclose(log);

        std::FILE* terminal = std::tmpfile();
        {
            cli::ProgressLine progress(terminal, true, 1000, start);
            progress.PairsDone(500, at(1.5));
            progress.PairsDone(100, at(1.55));  // within 100 ms of the last
            progress.Clear();
        }
        QCOMPARE(written(terminal), QStringLiteral("\r\033[Ksearching 1000 pairs: 50 % · about 2 s left\r\033[K"));
        std::fclose(terminal);
    }

    // No coil, neither the formula's nor one to wind: exit status 1, a line
    // that says why, then the coil to wind's.
    void noCoilSaysWhy_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");
        // Whole turns on the grid's first former would exceed the target,
        // in 0.8 g of copper: a limit keeps them out too.
        QTest::newRow("first coil above the target")
            << QStringList{"--L", "0.0001", "--max-weight", "0.5"}
            << "No coil: the grid's first coil (N = 10, D0 = 5 mm, a = 5 mm) already has 0.00039846 mH, more than "
               "L = 0.0001 mH; start the ranges lower.";
        QTest::newRow("target out of reach") << QStringList{"--N", "10:100:1", "--L", "30"}
                                             << "No coil: none of the grid reaches L = 30 mH; raise the last N, D0 "
                                                "or a.";
        QTest::newRow("resistance") << QStringList{"--L", "3", "--d", "1.0", "--max-resistance", "0.35"}
                                    << "No coil: none reaching L = 3 mH stays under 0.35 Ohm at 20 °C; the least "
                                       "resistance among them is 0.918475 Ohm.";
        QTest::newRow("outer diameter") << QStringList{"--max-outer-diameter", "4"}
                                        << "No coil: none reaching L = 0.404 mH fits within 4 mm outer diameter; the "
                                           "least among them is 13.7086 mm.";
        QTest::newRow("wire length") << QStringList{"--length", "1e6"}
                                     << "No coil: none reaching L = 0.404 mH needs 1000000 m of wire; the longest "
                                        "needs 42.6457 m.";
    }

    void noCoilSaysWhy() {
        QFETCH(QStringList, arguments);
        const Result r = RunCli(QStringList{"optimal"} + arguments);
        QCOMPARE(r.status, 1);
        QFETCH(QString, reason);
        const QString noWound = QStringLiteral("no winding of the grid exceeds L within the limits in one layer of bare "
                                               "wire with its turns apart; give its outer diameter p or a graded wire "
                                               "such as 1.0g2 to wind layers");
        QCOMPARE(Lines(r.out), (QStringList{reason, "coil to wind: " + noWound + "."}));
        const Result json = RunCli(QStringList{"optimal", "--format", "json"} + arguments);
        QCOMPARE(json.status, 1);
        const QJsonObject row = QJsonDocument::fromJson(json.out.toUtf8()).object()["results"].toArray()[0].toObject();
        QCOMPARE(row["reason"].toString() + ".", reason);
        QCOMPARE(row["wound_refusal"].toString(), noWound);
        QVERIFY(!row.contains("wound"));
    }

    // Whole turns can keep within a limit the formula's coil misses: the
    // coil to wind is given, the formula's part named as the one missing,
    // and the run has found a coil. The grid holds both answers for 0.8 mm
    // wire enamelled to 0.85 mm (the formula's 52.61 g, 0.4038 Ohm; the coil
    // to wind's 52.0 g, 0.399 Ohm).
    void coilToWindWhereTheFormulaFindsNone_data() {
        QTest::addColumn<QStringList>("limit");
        QTest::addColumn<QString>("reason");
        QTest::newRow("weight") << QStringList{"--max-weight", "52.5"}
                                << "formula's coil: none reaching L = 0.404 mH takes at most 52.5 g of copper; the "
                                   "least among them takes 52.6102 g.";
        QTest::newRow("resistance") << QStringList{"--max-resistance", "0.402"}
                                    << "formula's coil: none reaching L = 0.404 mH stays under 0.402 Ohm at 20 °C; "
                                       "the least resistance among them is 0.403832 Ohm.";
        // Below the grid's first coil the formula refuses to guess; whole
        // turns on the grid still exceed the target.
        QTest::newRow("first coil above the target")
            << QStringList{"--L", "0.0001"}
            << "formula's coil: the grid's first coil (N = 10, D0 = 10 mm, a = 5 mm) already has 0.00110092 mH, "
               "more than L = 0.0001 mH; start the ranges lower.";
    }

    void coilToWindWhereTheFormulaFindsNone() {
        QFETCH(QStringList, limit);
        QFETCH(QString, reason);
        const QStringList arguments =
            QStringList{"optimal", "--outer-diameter", "0.85", "--D0", "10:30:1", "--a", "5:20:1"} + limit;
        const Result text = RunCli(arguments);
        QCOMPARE(text.status, 0);
        const QStringList lines = Lines(text.out);
        QVERIFY2(lines.size() >= 3, qPrintable(text.out));
        QCOMPARE(lines[0], reason);
        QVERIFY2(lines[1].startsWith("coil to wind, layered: N = "), qPrintable(lines[1]));
        QVERIFY2(!text.out.contains("formula's former"), qPrintable(text.out));

        const Result json = RunCli(arguments + QStringList{"--format", "json"});
        QCOMPARE(json.status, 0);
        const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8()).object();
        const QJsonObject row = o["results"].toArray()[0].toObject();
        QCOMPARE(row["found"].toBool(), false);
        QCOMPARE(row["reason"].toString() + ".", reason);
        QCOMPARE(o["lightest"].toString(), QStringLiteral("0.8"));
        const QJsonObject wound = row["wound"].toObject();
        QVERIFY(wound["N"].toInt() > 0);
        // Within the limit by the wire it takes, as IEC 60028 copper.
        const double O = wound["O"].toDouble();
        if (limit[0] == "--max-weight") {
            QVERIFY(coil::CopperWeight(O, 0.8) <= limit[1].toDouble());
        } else if (limit[0] == "--max-resistance") {
            QVERIFY(coil::CopperResistance(O, 0.8, 20) <= limit[1].toDouble());
        }

        // The CSV: the coil to wind's columns, the formula's empty, and the
        // reason naming the formula's part.
        const Result csv = RunCli(arguments + QStringList{"--format", "csv"});
        QCOMPARE(csv.status, 0);
        const QStringList header = Lines(csv.out)[0].split(QLatin1Char(','));
        const QString row1 = Lines(csv.out)[1];
        const QStringList fields = row1.left(row1.indexOf(QLatin1Char('"'))).split(QLatin1Char(','));
        const auto field = [&](const char* column) { return fields.value(header.indexOf(QLatin1String(column))); };
        QCOMPARE(field("N"), QString());
        QCOMPARE(field("wound_N").toInt(), wound["N"].toInt());
        QCOMPARE(field("wound_W").toDouble(), wound["W"].toDouble());
        QVERIFY2(row1.endsWith("," + reason.chopped(1)) || row1.endsWith(",\"" + reason.chopped(1) + "\""),
                 qPrintable(row1));
    }

    // Several wires: one search each, and the one whose coil to wind takes
    // the least copper named, by the weight its row shows.
    void wireSweepNamesTheLightest() {
        const Result r = RunCli({"optimal", "--N", "10:3000:1", "--d", "1.0g2:2.8g2", "--L", "3", "--max-resistance",
                                 "0.35"});
        QCOMPARE(r.status, 0);
        const QStringList lines = Lines(r.out);
        QCOMPARE(lines.size(), 17 + 9);  // header, 15 sizes, the lightest, why 9 sizes found none
        QVERIFY(lines[1].endsWith("no coil"));
        QCOMPARE(lines[16], QStringLiteral("lightest: 1.9g2, 1379.5 g of copper to wind"));
        QVERIFY2(lines[10].startsWith("   1.900") && lines[10].endsWith(" 1379.5"), qPrintable(lines[10]));
        QVERIFY2(lines[17].startsWith("1.0g2: No coil: none reaching L = 3 mH stays under 0.35 Ohm"), qPrintable(lines[17]));
        // A list of plain diameters is a list, as --help says, where "0,8" alone is a decimal comma.
        const Result plain = RunCli({"optimal", "--d", "0.8,1.0", "--format", "json"});
        QCOMPARE(QJsonDocument::fromJson(plain.out.toUtf8()).object()["results"].toArray().size(), 2);
        // ";" separates a list too, whatever the decimal separator.
        const Result semicolons = RunCli({"optimal", "--d", "0.8; awg20", "--format", "json"});
        QCOMPARE(QJsonDocument::fromJson(semicolons.out.toUtf8()).object()["results"].toArray().size(), 2);
        const Result json = RunCli({"optimal", "--d", "awg22,awg20,0.8", "--format", "json"});
        const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(o["results"].toArray().size(), 3);
        QCOMPARE(o["results"].toArray()[0].toObject()["wire"].toString(), QStringLiteral("awg22"));
        QVERIFY(!o["lightest"].toString().isEmpty());
    }

    // Turns the report's "N = 109" rounds are shown beside it as they are,
    // and in the table with their decimals.
    void fractionalTurnsShownAsTheyAre() {
        const Result r = RunCli({"optimal", "--N", "10:1000:0.5"});
        QCOMPARE(r.status, 0);
        QCOMPARE(Lines(r.out).front(), QStringLiteral("N = 109  (108.5 turns)"));
        const Result json = RunCli({"optimal", "--N", "10:1000:0.5", "--format", "json"});
        QCOMPARE(QJsonDocument::fromJson(json.out.toUtf8()).object()["results"].toArray()[0].toObject()["N"].toDouble(),
                 108.5);
        const Result table = RunCli({"optimal", "--N", "10:1000:0.25", "--d", "0.8,1.0"});
        QVERIFY2(Lines(table.out)[2].startsWith("   1.000  97.75 "), qPrintable(Lines(table.out)[2]));
        QCOMPARE(Lines(RunCli({"optimal"}).out).front(), QStringLiteral("N = 114"));
    }

    // After winding, from the inductance measured.
    void trimSaysWhatToTakeOff() {
        const Result r =
            RunCli({"trim", "--N", "120", "--D0", "24", "--a", "9", "--d", "0.8", "--measured", "0.43", "--L", "0.404"});
        QCOMPARE(r.status, 0);
        QCOMPARE(Lines(r.out),
                 (QStringList{"modelled: L = 0.4605 mH for 120 whole turns, layered; measured / modelled = 0.9338",
                              "take off 3 turns: N = 117, L = 0.4074 mH, O = 11.96 m, R = 0.410 Ohm at 20 °C"}));
        const Result json = RunCli({"trim", "--N", "110", "--D0", "24", "--a", "9", "--d", "0.8", "--measured",
                                    "0.37", "--L", "0.404", "--style", "orthocyclic", "--format", "json"});
        QCOMPARE(QJsonDocument::fromJson(json.out.toUtf8()).object()["change"].toDouble(), 5.0);
    }

    void errorsExitWithTwo_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("loss with no frequency")
            << QStringList{"optimal", "--objective", "loss"}
            << "Frequency F to weigh at: the least loss is weighed at a frequency; give one, like 10 kHz.";
        QTest::newRow("loss at two frequencies")
            << QStringList{"optimal", "--objective", "loss", "--at", "1kHz,2kHz"}
            << "Frequency F to weigh at: '1kHz,2kHz' is a list; the search weighs its coils at one frequency.";
        QTest::newRow("the highest Q with no frequency")
            << QStringList{"optimal", "--objective", "Q"}
            << "Frequency F to weigh at: the highest Q is weighed at a frequency; give one, like 10 kHz.";
        QTest::newRow("no such objective") << QStringList{"optimal", "--objective", "quality"}
                                           << "The objective is copper, loss or q, not 'quality'";
        QTest::newRow("weight limit of 0") << QStringList{"optimal", "--max-weight", "0"}
                                           << "Largest copper weight must be greater than 0 g.";
        QTest::newRow("objective belongs to optimal") << QStringList{"trim", "--objective", "loss"}
                                                      << "--objective belongs to optimal.";
        QTest::newRow("frequency that prints as 0 Hz")
            << QStringList{"inductance", "40", "20", "0.8", "18", "--frequency", "1e-300Hz"}
            << "Frequency f must be at least 1 Hz.";
        QTest::newRow("frequency above 10 GHz") << QStringList{"inductance", "40", "20", "0.8", "18", "--frequency",
                                                               "1kHz,11GHz"}
                                                << "Frequency f must be at most 10 GHz.";
        QTest::newRow("formula without a former") << QStringList{"inductance", "40", "0", "0.8", "18"}
                                                  << "Inner diameter D0 must be greater than 0 mm for the formula, "
                                                     "which needs a former.";
        QTest::newRow("minus infinity") << QStringList{"inductance", "40", "-inf", "0.8", "18"}
                                        << "Inner diameter D0: '-inf' is not a number; write it like 20.";
        QTest::newRow("option without its value") << QStringList{"optimal", "--L"}
                                                   << "--L needs a value (see helvane-cli --help)";
        QTest::newRow("option where a value belongs") << QStringList{"optimal", "--L", "--N", "10:20:1"}
                                                      << "--L needs a value (see helvane-cli --help)";
        QTest::newRow("value that underflows") << QStringList{"optimal", "--L", "1e-400"}
                                               << "Inductance L: '1e-400' is too small to compute.";
        QTest::newRow("subnormal value") << QStringList{"optimal", "--L", "1e-320"}
                                         << "Inductance L: '1e-320' is too small to compute.";
        QTest::newRow("option given twice") << QStringList{"optimal", "--L", "1", "--L", "2"} << "--L given twice.";
        QTest::newRow("grade the table lacks") << QStringList{"optimal", "--d", "0.3g1"}
                                               << "Wire diameter d: '0.3g1': the IEC 60317 table here has no grade 1 for 0.3 mm "
                                                  "copper; the nearest it holds are 0.25 and 0.315 mm.";
        QTest::newRow("pairs beyond the steps") << QStringList{"optimal", "--D0", "1:1000:0.03", "--a", "1:1000:0.03"}
                                                << "Inner diameter D0 = 1:1000:0.03 mm and winding length a = "
                                                   "1:1000:0.03 mm make 1108956601 pairs, more than a search can "
                                                   "take (1000000000 steps); use larger steps or shorter ranges.";
        QTest::newRow("bad number") << QStringList{"inductance", "abc", "20", "0.8", "18"}
                                    << "Turns N: 'abc' is not a number; write it like 100.";
        QTest::newRow("comma is no separator here") << QStringList{"optimal", "--d", "0,8"}
                                                    << "Wire diameter d: '0,8' is not a number; write it like 0.8.";
        QTest::newRow("winding of no length") << QStringList{"inductance", "40", "20", "0.8", "0"}
                                              << "Winding length a must be greater than 0 mm.";
        QTest::newRow("no room for a turn") << QStringList{"inductance", "40", "20", "0.8", "0.5"}
                                            << "Winding length a must be at least the wire's outer diameter, 0.8 mm: "
                                               "not one turn fits.";
        QTest::newRow("negative former, numbers after --") << QStringList{"inductance", "--", "40", "-20", "0.8", "18"}
                                                          << "Inner diameter D0 must be at least 0 mm.";
        QTest::newRow("negative former among the numbers") << QStringList{"inductance", "40", "-20", "0.8", "18"}
                                                          << "Inner diameter D0 must be at least 0 mm.";
        QTest::newRow("negative wire after --") << QStringList{"optimal", "--d", "--", "-0.8"}
                                                << "Wire diameter d must be greater than 0 mm.";
        QTest::newRow("negative range") << QStringList{"optimal", "--D0", "-5:300:1"}
                                        << "Inner diameter D0 must be at least 0 mm.";
        QTest::newRow("step that never ends") << QStringList{"optimal", "--N", "10:1000:0"}
                                              << "Turns N: the step must be greater than 0.";
        QTest::newRow("first above last") << QStringList{"optimal", "--N", "1000:10:1"}
                                          << "Turns N: the first value 1000 is above the last 10.";
        QTest::newRow("no inductance") << QStringList{"optimal", "--L", "0"} << "Inductance L must be greater than 0 mH.";
        QTest::newRow("no frequency") << QStringList{"inductance", "40", "20", "0.8", "18", "--frequency", "0Hz"}
                                      << "Frequency f must be greater than 0 Hz.";
        QTest::newRow("frequency without unit sense") << QStringList{"optimal", "--frequency", "1kHz,x"}
                                                      << "Frequency f: 'x' is not a number; write it like 1000.";
        QTest::newRow("temperature without frequency")
            << QStringList{"inductance", "40", "20", "0.8", "18", "--temperature", "60"}
            << "--temperature belongs to optimal or trim, or to inductance with --frequency.";
        QTest::newRow("frequency for trim") << QStringList{"trim", "--frequency", "1kHz"}
                                            << "--frequency belongs to inductance or optimal.";
        QTest::newRow("wire of no thickness") << QStringList{"optimal", "--d", "0"}
                                              << "Wire diameter d must be greater than 0 mm.";
        QTest::newRow("one bad wire of a list") << QStringList{"optimal", "--d", "awg18,0"}
                                                << "Wire diameter d: '0' is not a wire: its diameter must be greater than 0 mm.";
        QTest::newRow("not a range") << QStringList{"optimal", "--D0", "5:300"}
                                     << "Inner diameter D0: '5:300' is not a range; write first:last:step, like "
                                        "5:300:1.";
        QTest::newRow("unknown command") << QStringList{"solve"}
                                         << "'solve' is not a command: inductance, optimal or trim.";
        QTest::newRow("too few numbers") << QStringList{"inductance", "40", "20"}
                                         << "inductance takes four numbers: N D0 d a.";
        QTest::newRow("hostile wire name") << QStringList{"optimal", "--d", "awg99"}
                                           << "Wire diameter d: 'awg99' is not a wire: give a diameter in mm (1.0), an IEC 60317 grade "
                                              "(1.0g2), awg0000 to awg40 or swg0000000 to swg50.";
        QTest::newRow("grade and outer diameter") << QStringList{"optimal", "--d", "1.0g2", "--outer-diameter", "1.1"}
                                                  << "'1.0g2' gives its own outer diameter: leave out --outer-diameter.";
        QTest::newRow("trim without a measurement")
            << QStringList{"trim", "--N", "120", "--D0", "24", "--a", "9", "--d", "0.8"}
            << "trim needs --measured (see helvane-cli --help)";
        QTest::newRow("a resistance limit of 0") << QStringList{"optimal", "--max-resistance", "0"}
                                                 << "Largest resistance must be greater than 0 Ohm.";
        QTest::newRow("an outer-diameter limit of 0") << QStringList{"optimal", "--max-outer-diameter", "0"}
                                                      << "Largest outer diameter must be greater than 0 mm.";
        QTest::newRow("optimal takes no measurement") << QStringList{"optimal", "--measured", "0.4"}
                                                      << "--measured belongs to trim.";
        QTest::newRow("trim takes no limits")
            << QStringList{"trim", "--N", "120", "--D0", "24", "--a", "9", "--d", "0.8", "--measured", "0.43",
                           "--L", "0.404", "--max-resistance", "1"}
            << "--max-resistance belongs to optimal.";
        QTest::newRow("trim without a target")
            << QStringList{"trim", "--N", "120", "--D0", "24", "--a", "9", "--d", "0.8", "--measured", "0.43"}
            << "trim needs --L (see helvane-cli --help)";
        QTest::newRow("measured in µH where mH is asked")
            << QStringList{"trim", "--N", "120", "--D0", "24", "--a", "9", "--d", "0.8", "--measured", "430", "--L",
                           "0.404"}
            << "Measured inductance: 430 mH is 933.84 times the model's 0.460464 mH, where a wound coil measures 0.5 "
               "to 2 times it; perhaps it was typed in µH.";
        QTest::newRow("measured far from the coil")
            << QStringList{"trim", "--N", "10", "--D0", "24", "--a", "9", "--d", "0.8", "--measured", "100", "--L",
                           "0.404"}
            << "Measured inductance: 100 mH is 34278.1 times the model's 0.00291731 mH, where a wound coil measures "
               "0.5 to 2 times it; check the coil's numbers and the measurement.";
        QTest::newRow("no such style") << QStringList{"trim", "--N", "120", "--D0", "24", "--a", "9", "--d", "0.8",
                                                      "--measured", "0.4", "--L", "0.404", "--style", "random"}
                                       << "'random' is not a winding style: layered or orthocyclic.";
        QTest::newRow("hot copper") << QStringList{"optimal", "--temperature", "300"}
                                    << "Copper temperature must be between -100 and 250 °C.";
        QTest::newRow("grid of 1e12 diameters") << QStringList{"optimal", "--D0", "1:1e6:0.000001"}
                                                << "Inner diameter D0 = 1:1000000:0.000001 mm has 999999000001 values, "
                                                   "more than a search can take (1000000000 steps); use a larger step "
                                                   "or a shorter range.";
        QTest::newRow("grid of 3e11 lengths") << QStringList{"optimal", "--a", "5:300:1e-9"}
                                              << "Winding length a = 5:300:1E-9 mm has 295000000001 values, "
                                                 "more than a search can take (1000000000 steps); use a larger step "
                                                 "or a shorter range.";
        QTest::newRow("grid of 1e15 turns") << QStringList{"optimal", "--N", "1:100000:1e-10"}
                                            << "Turns N = 1:100000:1E-10 has 999990000000001 values, more "
                                               "than a search can take (1000000000 steps); use a larger step or a "
                                               "shorter range.";
        QTest::newRow("counted rows that never prune")
            << QStringList{"optimal", "--D0", "1:1e6:1", "--a", "5:1e6:1", "--length", "1e6"}
            << "The grid is too large: searching it takes more than 1000000000 steps; use a larger step or a shorter "
               "range for D0, which has 1000000 values.";
        QTest::newRow("search beyond the modelled turns") << QStringList{"optimal", "--N", "1:1e12:1", "--L", "1e6"}
                                                          << "Turns N must be at most 100000 turns, as many as the "
                                                             "turn-by-turn model takes.";
        QTest::newRow("search with a wire of no size") << QStringList{"optimal", "--d", "1e-7"}
                                                       << "Wire diameter d must be between 0.000001 and 1000000 mm.";
        QTest::newRow("limit for another command") << QStringList{"inductance", "--max-resistance", "1", "40", "20",
                                                                  "0.8", "18"}
                                                   << "--max-resistance belongs to optimal or trim.";
    }

    void errorsExitWithTwo() {
        QFETCH(QStringList, arguments);
        const Result r = RunCli(arguments);
        QCOMPARE(r.status, 2);
        QTEST(r.err.trimmed(), "message");
        QCOMPARE(r.out, QString());  // no part of a result before the error
    }

    // A result that cannot be written is a failure, not a result: exit 2 and
    // the reason on standard error.
    void outputThatCannotBeWrittenFails_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("optimal") << QStringList{"optimal"};
        QTest::newRow("json") << QStringList{"optimal", "--format", "json"};
        QTest::newRow("help") << QStringList{"--help"};
    }

    void outputThatCannotBeWrittenFails() {
        QFETCH(QStringList, arguments);
        QProcess cli;
        cli.setStandardOutputFile(QStringLiteral("/dev/full"));
        cli.start(QStringLiteral(HELVANE_CLI_PATH), arguments);
        QVERIFY(cli.waitForFinished(120000));
        QCOMPARE(cli.exitCode(), 2);
        QCOMPARE(QString::fromUtf8(cli.readAllStandardError()).trimmed(),
                 QStringLiteral("the output could not be written: No space left on device."));
    }

    // One turn is a turn, not "1 turns".
    void oneTurnInTheSingular_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("line");
        QTest::newRow("formula against one turn") << QStringList{"inductance", "1", "20", "0.8", "18"}
                                                  << "formula -68.8 % against 1 whole turn";
        QTest::newRow("add one turn")
            << QStringList{"trim", "--N", "10", "--D0", "24", "--a", "9", "--d", "0.8", "--measured", "0.004", "--L", "0.004"}
            << "add 1 turn: N = 11, L = 0.0049 mH (4.882 µH), O = 0.86 m (857.0 mm), R = 0.029 Ohm (29.40 mΩ) at 20 °C";
    }

    void oneTurnInTheSingular() {
        QFETCH(QStringList, arguments);
        const Result r = RunCli(arguments);
        QCOMPARE(r.status, 0);
        QFETCH(QString, line);
        QVERIFY2(Lines(r.out).contains(line), qPrintable(r.out));
    }

    void csvHoldsTheFullDoubles() {
        const Result r = RunCli({"optimal", "--format", "csv"});
        QCOMPARE(r.status, 0);
        const QStringList lines = Lines(r.out);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QStringLiteral("d,N,D0,a,r,L,O,W,R,N_layered,L_layered,O_layered,W_layered,R_layered,"
                                          "N_orthocyclic,L_orthocyclic,O_orthocyclic,W_orthocyclic,R_orthocyclic,"
                                          "p,R_copper,W_copper,wound_style,wound_N,wound_D0,wound_a,wound_layers,"
                                          "wound_depth,wound_outer_diameter,wound_L,wound_O,wound_W,wound_R,"
                                          "wound_saving,wound_R_at,wound_L_at,wound_Q_at,wire,N_min,N_max,N_step,"
                                          "D0_min,D0_max,D0_step,a_min,a_max,a_step,L_target,length,"
                                          "max_outer_diameter,max_resistance,temperature,max_weight,objective,at,reason"));
        const QStringList fields = lines[1].split(QLatin1Char(','));
        QCOMPARE(fields.size(), 56);
        QCOMPARE(fields.mid(22, 5), (QStringList{"layered", "59", "106", "48", "1"}));
        // No frequency: no loss at one.
        QCOMPARE(fields.mid(34, 3), (QStringList{"", "", ""}));
        // The inputs searched, after the results.
        QCOMPARE(fields.mid(37), (QStringList{"0.8", "10", "1000", "1", "5", "300", "1", "5", "300", "1", "0.404", "",
                                              "", "", "20", "", "copper", "", ""}));
        QCOMPARE(fields[9].toDouble(), 114.0);
        QCOMPARE(fields[10].toDouble(), 0x1.a57b9763d5daep-2);
        QCOMPARE(fields[14].toDouble(), 113.0);
        QCOMPARE(fields[5].toDouble(), 0.4045401980205927);
        QCOMPARE(fields[6].toDouble(), 11.498731766963218);
        QCOMPARE(fields[8].toDouble(), coil::CalculateWireResistance(11.498731766963218, 0.8));
    }

    void jsonIsRealJson() {
        const Result r = RunCli({"optimal", "--length", "15", "--format", "json"});
        QCOMPARE(r.status, 0);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(r.out.toUtf8(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonObject coil = document.object().value("results").toArray().at(0).toObject();
        QCOMPARE(coil.value("found").toBool(), true);
        QCOMPARE(coil.value("N").toDouble(), 51.0);
        QCOMPARE(coil.value("L").toDouble(), 0.4174079145514492);
        QCOMPARE(coil.value("O").toDouble(), 15.000979257185119);
        // The coil to wind: the least wire of at least 15 m, turn by turn, in
        // one layer of the bare wire.
        const QJsonObject wound = coil.value("wound").toObject();
        QCOMPARE(wound.value("style").toString(), QStringLiteral("layered"));
        QCOMPARE(wound.value("N").toDouble(), 59.0);
        QCOMPARE(wound.value("D0").toDouble(), 106.0);
        QCOMPARE(wound.value("a").toDouble(), 48.0);
        QCOMPARE(wound.value("layers").toDouble(), 1.0);
        QVERIFY(wound.value("O").toDouble() >= 15);
        QCOMPARE(wound.value("W").toDouble(), coil::CopperWeight(wound.value("O").toDouble(), 0.8));
        QCOMPARE(wound.value("R").toDouble(), coil::CopperResistance(wound.value("O").toDouble(), 0.8, 20));
        QCOMPARE(wound.value("outer_diameter").toDouble(), 106 + 2 * wound.value("depth").toDouble());
        QCOMPARE(wound.value("temperature").toDouble(), 20.0);
        QCOMPARE(wound.value("saving").toDouble(), coil.value("O_layered").toDouble() - wound.value("O").toDouble());

        const Result inductance = RunCli({"inductance", "40", "20", "0.8", "18", "--format", "json"});
        const QJsonObject o = QJsonDocument::fromJson(inductance.out.toUtf8()).object();
        QCOMPARE(o.value("L").toDouble(), coil::CalculateInductance(40, 20, 0.8, 18));
        QCOMPARE(o.value("O").toDouble(), coil::CalculateWireLength(40, 20, 0.8, 18));
    }

    // Every output is the same, byte for byte, whatever language the user's
    // desktop is set to: a decimal comma in a CSV row splits its values, and
    // in JSON it makes the file unreadable.
    void outputIsTheSameInEveryLanguage_data() {
        QTest::addColumn<QStringList>("run");
        QTest::newRow("optimal, wire list, limits, frequencies")
            << QStringList{"optimal", "--d", "awg18, 1.0g2, 0.8", "--D0", "5:100:1", "--a", "5:100:1",
                           "--max-resistance", "0.35", "--max-weight", "95", "--frequency", "1kHz, 10kHz"};
        QTest::newRow("optimal, least loss at F, temperature")
            << QStringList{"optimal", "--L", "0.5", "--d", "1.0g2", "--D0", "10:60:5", "--a", "10:60:5",
                           "--objective", "loss", "--at", "20kHz", "--temperature", "40.5"};
        QTest::newRow("optimal, outer diameter, wire length")
            << QStringList{"optimal", "--outer-diameter", "0.87", "--length", "15.5"};
        QTest::newRow("inductance at frequencies")
            << QStringList{"inductance", "114", "24", "0.8", "9", "--frequency", "1kHz, 100kHz, 2.5MHz"};
        QTest::newRow("trim") << QStringList{"trim", "--N", "120", "--D0", "24", "--a", "9", "--d", "0.8",
                                             "--measured", "0.43", "--L", "0.404"};
    }
    void outputIsTheSameInEveryLanguage() {
        QFETCH(QStringList, run);
        QStringList languages;
        for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
            // The language must exist here, or the run below would be in C.
            const std::string previous = std::setlocale(LC_ALL, nullptr);
            if (std::setlocale(LC_ALL, name) != nullptr && std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
                languages << QString::fromLatin1(name);
            }
            std::setlocale(LC_ALL, previous.c_str());
        }
        if (languages.isEmpty()) {
            QSKIP("neither de_DE.UTF-8 nor fr_FR.UTF-8 is installed or in LOCPATH");
        }
        const auto environment = [](const QString& language) {
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            e.remove(QStringLiteral("LANGUAGE"));
            e.insert(QStringLiteral("LANG"), language);
            e.insert(QStringLiteral("LC_ALL"), language);
            return e;
        };
        for (const QString format : {"text", "csv", "json"}) {
            if (run.front() == "trim" && format == "csv") {
                continue;  // trim writes text and JSON
            }
            const QStringList arguments = run + QStringList{"--format", format};
            const Result c = RunCli(arguments, environment(QStringLiteral("C.UTF-8")));
            QVERIFY2(c.status == 0, qPrintable(arguments.join(' ') + ": " + c.err));
            if (format == "json") {
                QJsonParseError error;
                QJsonDocument::fromJson(c.out.toUtf8(), &error);
                QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(arguments.join(' ')));
            }
            for (const QString& language : languages) {
                const Result there = RunCli(arguments, environment(language));
                const QString what = language + ": " + arguments.join(' ');
                QVERIFY2(there.status == 0, qPrintable(what + ": " + there.err));
                QVERIFY2(there.out == c.out, qPrintable(what + "\n" + there.out.left(400)));
            }
        }
    }

    void wireSweepRowsEqualSingleSearches() {
        const Result sweep = RunCli({"optimal", "--d", "0.5:0.8:0.1", "--format", "csv"});
        QCOMPARE(sweep.status, 0);
        const QStringList rows = Lines(sweep.out).mid(1);
        QCOMPARE(rows.size(), 4);
        double d = 0.5;
        for (const QString& row : rows) {
            const Result single = RunCli({"optimal", "--d", QString::number(d, 'g', 17), "--format", "csv"});
            QCOMPARE(row, Lines(single.out).at(1));
            d += 0.1;  // the sweep's own repeated addition
        }
        const Result table = RunCli({"optimal", "--d", "0.5:0.8:0.1"});
        QCOMPARE(Lines(table.out).size(), 6);  // a header, a row per size and the lightest
        QVERIFY(Lines(table.out).at(4).contains(QStringLiteral("114")));
        QVERIFY(Lines(table.out).at(5).startsWith(QStringLiteral("lightest: 0.5, ")));
    }

    void helpAndVersion() {
        const Result help = RunCli({"--help"});
        QCOMPARE(help.status, 0);
        for (const char* word : {"inductance", "optimal", "--length", "--format", "Examples"}) {
            QVERIFY2(help.out.contains(QLatin1String(word)), word);
        }
        QCOMPARE(RunCli({"--help-all"}).status, 0);

        // Every option is listed as the examples spell it: --N, not -N.
        const QString options = help.out.section(QStringLiteral("Options:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
        QSet<QString> listed;
        for (const QString& line : options.split(QLatin1Char('\n'))) {
            const QString first = line.trimmed().section(QLatin1Char(' '), 0, 0).remove(QLatin1Char(','));
            if (line.startsWith(QLatin1String("  -"))) {
                QVERIFY2(first.startsWith(QLatin1String("--")) || first == "-h" || first == "-v", qPrintable(line));
                listed.insert(line.trimmed().section(QLatin1Char(' '), first == "-h" || first == "-v" ? 1 : 0, 0)
                                  .remove(QLatin1Char(',')));
            }
        }
        const QString examples = help.out.section(QStringLiteral("Examples:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
        QVERIFY(!examples.isEmpty());
        static const QRegularExpression optionWord(QStringLiteral("(?:^|\\s)(--[A-Za-z0-9-]+)"));
        for (const auto& match : optionWord.globalMatch(examples)) {
            QVERIFY2(listed.contains(match.captured(1)), qPrintable(match.captured(1)));
        }

        const Result version = RunCli({"--version"});
        QCOMPARE(version.status, 0);
        QVERIFY(version.out.startsWith(QStringLiteral("helvane-cli ")));
        QVERIFY(version.out.contains(QStringLiteral("GPL-3.0-or-later")));
    }
};

QTEST_GUILESS_MAIN(CliTest)
#include "CliTest.moc"
