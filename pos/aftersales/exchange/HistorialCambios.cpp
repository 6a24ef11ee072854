/*
 * Shows the past exchanges in one grid and the lines of the selected one in the other. The headers
 * are read from the service once, when the dialog is built, and grid row n stands for headers_[n]
 * from then on. That shared index is how a selection finds its lines and how the reprint finds its
 * ticket.
 */
#include "pos/aftersales/exchange/HistorialCambios.h"

#include "common/Decimal.h"
#include "pos/aftersales/GridCells.h"

namespace morva::aftersales {

TFrmHistorialCambios::TFrmHistorialCambios(ExchangeService& Padre, QWidget* parent) : QDialog(parent), padre_(Padre) {
    setupUi(this);
    headers_ = padre_.history();
    DBGrid1->setRowCount(int(headers_.size()));
    for (int row = 0; row < headers_.size(); ++row) {
        const ExchangeHeader& h = headers_[row];
        setRow(DBGrid1, row, {QString::number(h.Id), dateCell(h.Fecha), moneyCell(h.Total)});
    }
    connect(DBGrid1, &QTableWidget::itemSelectionChanged, this, &TFrmHistorialCambios::showLines);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmHistorialCambios::BitBtn1Click);
    // Comes after the connect, so that selecting the first row also fills the line grid through
    // showLines.
    if (!headers_.isEmpty()) DBGrid1->selectRow(0);
}

void TFrmHistorialCambios::showLines() {
    const int row = DBGrid1->currentRow();
    // With no current row (-1) the list is empty, which leaves the line grid with zero rows.
    const QList<ExchangeLine> lines = row >= 0 && row < headers_.size() ? padre_.historyLines(headers_[row].Id)
                                                                        : QList<ExchangeLine>{};
    DBGrid2->setRowCount(int(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        const ExchangeLine& l = lines[i];
        setRow(DBGrid2, i,
               {QString::number(l.Codigo), l.Nombre.left(255), QString::fromStdString(plainText(l.Cantidad)),
                moneyCell(l.Precio)});
    }
}

void TFrmHistorialCambios::BitBtn1Click() {
    const int row = DBGrid1->currentRow();
    if (row >= 0 && row < headers_.size()) padre_.printTicket(headers_[row].Id);
}

}  // namespace morva::aftersales
