#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

#include "pos/devices/ScaleSettings.h"

namespace morva::devices {

// One entry of the model list with the line settings that choosing it proposes.
struct ScaleModel {
    QString name;
    ScaleSettings preset;  // ConfBasPue, ConfBasPar, ConfBasByt, ConfBasSto, ConfBasBPS, ConfBasDS
};

// The five models in list order; ConfBasModelo is the position.
const std::array<ScaleModel, 5>& scaleModels();

// True for the model that answers in byte frames rather than text.
bool scaleRepliesInFrames(const ScaleSettings& settings);

// The bytes that ask for a weight: "P" for the frame model, else ConfBasDS.
QByteArray scaleRequest(const ScaleSettings& settings);

// 9600, 4800, 2400, 14400 or 19200 when the text is exactly one of them, else 9600.
int scaleSpeed(const QString& bps);

// Removes leading and trailing blanks and control characters.
QString trimScaleText(const QString& text);

// The weight text a text model takes from its reply; none for a model number
// outside 0 to 3.
std::optional<QString> scaleWeightText(const QString& modelo, const QString& reply);

}  // namespace morva::devices
