#pragma once

#include <QDate>
#include <QList>
#include <QWidget>

#include "reporting/ReportData.h"
#include "ui_HistorialClientes.h"

namespace morva::core {
class AppContext;
}

namespace morva::sales {

// "Historial Clientes": one customer's notes between two dates with what
// they bought, the total bought, and the reprint of a note.
class TFrmHistorialClientes : public QWidget, public Ui::TFrmHistorialClientes {
    Q_OBJECT
public:
    TFrmHistorialClientes(core::AppContext& ctx, qint64 cliente);

    const qint64 Cliente;
    // Lists the notes of the dates chosen.
    void buscar();
    // "&Reimprimir Nota": the selected note, where the sales screen prints.
    void reimprimir();
    // "&Imprimir Reporte": the listed notes with their lines, in preview.
    void imprimir();
    // "&Modificar Reporte": the template in the editor, with the listed notes.
    void modificar();

private:
    void list(const QDate& from, const QDate& to);
    void showLines();
    report::ReportData reportData();

    core::AppContext& ctx_;
    QList<qint64> notes_;  // row -> note Id
    QDate from_, to_;      // the range listed; no start: from the first note
};

}  // namespace morva::sales
