#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "schema/Database.h"
#include "updater/UpdateUi.h"
#include "updater/UpgradeStep.h"

namespace morva::core {
class Clock;
}

namespace morva::updater {

// BtnActualizarClick: the whole run on the main machine (every company's
// chain, program swap and version row) or on a client. Opens its own
// connections, so it may run on any thread.
class UpdateDriver {
public:
    enum class Result { Finished, Stopped, CompanyListFault };

    struct Options {
        QString programFolder;
        QString packageFolder;
        QList<UpgradeStep> steps;
        // Done in the transaction that writes "5.14.1" into row 12.
        std::function<void(db::Database&)> closingAlignment;
    };

    UpdateDriver(UpdateUi& ui, const core::Clock& clock, Options options);

    Result run(bool mainMachine);

private:
    void upgradeCompanies(class StepFrame& frame);

    UpdateUi& ui_;
    const core::Clock& clock_;
    Options options_;
};

// CorreoSoporte of Instalacion.ini ([Actualizador]).
QString supportAddress(const QString& programFolder);

// Row 12 of the main company's database, as BaseDeDatos.ini names it.
// Throws when the database does not open.
QString mainCompanyVersion(const QString& programFolder);

}  // namespace morva::updater
