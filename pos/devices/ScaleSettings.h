#pragma once

#include <QString>
#include <chrono>

namespace morva::devices {

// The workstation's scale settings, as the main window loads them.
struct ScaleSettings {
    QString ConfBasAct;     // "1" = the scale is in use
    QString ConfBasPue;     // port: "COM1" or a device path such as /dev/ttyUSB0
    QString ConfBasBPS;     // speed
    QString ConfBasPar;     // parity letter: N, E, O, M or S
    QString ConfBasByt;     // data bits
    QString ConfBasSto;     // stop bits
    QString ConfBasDS;      // request of the text models
    QString ConfBasModelo;  // position in the model list, "0" to "4"
    // How long one read collects the reply; tests shorten it.
    std::chrono::milliseconds readTimeout{1000};
};

}  // namespace morva::devices
