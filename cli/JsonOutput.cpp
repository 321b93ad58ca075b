// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/JsonOutput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>
#include <utility>

#include "coil/text/SearchReport.h"

namespace cli {
namespace {

void PrintJson(const QJsonObject& object, std::FILE* out) {
    std::fputs(QJsonDocument(object).toJson(QJsonDocument::Indented).constData(), out);
    std::fflush(out);
}

// The coil at its frequencies: "ac", a row per frequency, and the
// self-capacitance (pF) and self-resonance (Hz), null without an estimate.
void InsertFrequencies(QJsonObject& o, const coil::FrequencyReport& report) {
    QJsonArray ac;
    for (const coil::FrequencyPoint& point : report.points) {
        const coil::AcResistanceValue& r = point.resistance;
        ac.append(QJsonObject{{"frequency", r.frequency},
                              {"R_dc", r.dcResistance},
                              {"R_ac", r.acResistance},
                              {"R_skin", r.skinResistance},
                              {"R_proximity", r.proximityResistance},
                              {"d_over_delta", r.dOverDelta},
                              {"L", point.L},
                              {"Q", point.Q}});
    }
    o.insert("ac", ac);
    o.insert("self_capacitance", report.capacitance ? QJsonValue(report.capacitance->picofarads) : QJsonValue());
    o.insert("self_resonance", report.capacitance ? QJsonValue(report.selfResonance) : QJsonValue());
    if (!report.capacitance) {
        o.insert("self_capacitance_refusal", QString::fromStdString(report.capacitanceRefusal));
    }
}

QJsonObject RowJson(const coil::SearchRecord& row, const std::optional<coil::FrequencyReport>& frequencies) {
    QJsonObject o{{"wire", QString::fromStdString(row.wire)}, {"d", row.in.d}, {"found", row.coil.has_value()}};
    if (const auto& c = row.coil) {
        o.insert("N", c->N);
        o.insert("D0", c->D0);
        o.insert("a", c->a);
        o.insert("r", row.r);
        o.insert("L", c->L);
        o.insert("O", c->O);
        o.insert("W", row.W);
        o.insert("R", row.R);
        o.insert("p", c->Outer());
        o.insert("R_copper", row.copperR);
        o.insert("W_copper", row.copperW);
        if (const auto& w = row.wound) {
            QJsonObject wound{{"style", coil::WindingStyleName(w->style)},
                              {"N", static_cast<double>(w->N)},
                              {"D0", w->D0},
                              {"a", w->a},
                              {"layers", static_cast<double>(w->layers)},
                              {"depth", w->depth},
                              {"outer_diameter", w->outerDiameter},
                              {"L", w->L},
                              {"O", w->O},
                              {"W", w->W},
                              {"R", w->R},
                              {"temperature", w->temperature},
                              {"objective", coil::WoundObjectiveName(w->objective)}};
            if (w->at != 0) {
                wound.insert("at", w->at);
                wound.insert("R_at", w->R_at);
                wound.insert("L_at", w->L_at);
                wound.insert("Q_at", w->Q_at);
            }
            if (const std::optional<double> saved = coil::WireSaved(row)) {
                wound.insert("saving", *saved);
            }
            if (frequencies) {
                InsertFrequencies(wound, *frequencies);
            }
            o.insert("wound", wound);
        } else {
            o.insert("wound_refusal", QString::fromStdString(row.woundRefusal));
        }
        if (!row.wind) {
            o.insert("wind_refusal", QString::fromStdString(row.windRefusal));
            return o;
        }
        for (const auto& [style, w] : {std::pair{"layered", row.wind->layered}, std::pair{"orthocyclic", row.wind->orthocyclic}}) {
            const QString suffix = QStringLiteral("_") + QLatin1String(style);
            o.insert("N" + suffix, static_cast<double>(w.N));
            o.insert("L" + suffix, w.L);
            o.insert("O" + suffix, w.O);
            o.insert("W" + suffix, w.W);
            o.insert("R" + suffix, w.R);
        }
    } else {
        o.insert("reason", QString::fromStdString(row.reason));
    }
    return o;
}

}  // namespace

void PrintInductanceJson(const InductanceResult& result, std::FILE* out) {
    QJsonObject o{{"N", result.N},   {"D0", result.D0}, {"d", result.wire.d},         {"a", result.a},
                  {"L", result.L},   {"O", result.O},   {"p", result.wire.Outer()}};
    const coil::TurnCheck& check = result.check;
    o.insert("turns", static_cast<double>(check.layered.turns));
    o.insert("L_layered", check.layered.L);
    o.insert("L_orthocyclic", check.orthocyclic.L);
    o.insert("O_layered", check.layered.O);
    o.insert("O_orthocyclic", check.orthocyclic.O);
    if (result.frequencies) {
        InsertFrequencies(o, *result.frequencies);
    }
    PrintJson(o, out);
}

void PrintSearchJson(const std::vector<coil::SearchRecord>& rows, const std::vector<WoundFrequencies>& frequencies,
                     std::FILE* out) {
    QJsonArray results;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        results.append(RowJson(rows[i], frequencies[i]));
    }
    QJsonObject report{{"results", results}};
    if (const coil::SearchRecord* chosen = coil::ChosenRow(rows)) {
        const bool byLoss = chosen->wound->objective == coil::WoundObjective::Loss;
        report.insert(byLoss ? "least_loss" : "lightest", QString::fromStdString(chosen->wire));
    }
    PrintJson(report, out);
}

void PrintTrimJson(const TrimResult& result, std::FILE* out) {
    const coil::TrimPlan& plan = result.plan;
    const coil::WoundCoil& to = plan.result;
    PrintJson({{"wound", static_cast<double>(plan.wound)}, {"modelled", plan.modelled}, {"scale", plan.scale},
               {"N", static_cast<double>(to.N)}, {"change", static_cast<double>(plan.Change())}, {"L", to.L},
               {"O", to.O}, {"R_copper", result.copperR}, {"temperature", result.temperature}},
              out);
}

}  // namespace cli
