/*
 * Builds the plain-text sale ticket as a list of lines, top to bottom: company data, note header,
 * item lines, tender and closing messages. Values are read from the datasets by field name, and
 * fixed widths keep the amounts aligned at the right edge.
 */
#include "pos/sales/tickets/TicketText.h"

#include "common/Decimal.h"
#include "common/MexicanFormat.h"
#include "pos/core/Settings.h"
#include "reporting/TextTicket.h"

namespace morva::sales {
namespace {

using report::TextTicket;

// A missing field or row gives an invalid QVariant, which the callers' conversions turn into an
// empty text or 0.
QVariant valueOf(const report::DataSet& set, int row, const char* field) {
    const int index = set.fieldIndex(QLatin1String(field));
    return index < 0 || row >= set.rowCount() ? QVariant() : set.value(row, index);
}

QString textOf(const report::DataSet& set, const char* field) { return valueOf(set, 0, field).toString(); }

// "16/Dic/2026 12:30"
QString ticketDate(const QDateTime& when) {
    // The month comes from monthAbbreviation, between two Qt formats, so it does not depend on
    // Qt's own month names.
    return when.toString(QStringLiteral("dd/")) + QString::fromStdString(mx::monthAbbreviation(when.date().month())) +
           when.toString(QStringLiteral("/yyyy HH:mm"));
}

}  // namespace

QStringList ticketTextLines(const report::DataSet& lines, const report::DataSet& company,
                            const TicketTextHeader& header, const core::Settings& conf) {
    const QString rule(TextTicket::kColumns, QLatin1Char('-'));
    // The labels are 30 characters long, so with the 12 of the amount each line fills the 42
    // columns.
    auto amount = [&](const QString& label, double value) {
        return label + TextTicket::alignRight(conf.moneyText(value), 12);
    };
    QStringList out{textOf(company, "NombreEmpresa"),
                    QString(14, QLatin1Char(' ')) + QString(15, QLatin1Char('-')),
                    textOf(company, "RazonSocial"),
                    textOf(company, "RFC"),
                    textOf(company, "Direccion1"),
                    textOf(company, "Direccion2"),
                    textOf(company, "Contacto1"),
                    QStringLiteral("   "),
                    QStringLiteral("Nota de Venta: %1").arg(header.nota),
                    ticketDate(header.when),
                    QStringLiteral("Le Atendio: ") + header.user,
                    QStringLiteral("Cant. Producto                     Importe"),
                    rule};
    for (int row = 0; row < lines.rowCount(); ++row) {
        const double cantidad = valueOf(lines, row, "Cantidad").toDouble();
        // The quantity takes 6 columns and the name follows; the pair is padded to 32, and 10 for
        // the subtotal make 42.
        const QString item = TextTicket::padRight(QString::fromStdString(plainText(cantidad)), 6) +
                             valueOf(lines, row, "Nombre").toString();
        out << TextTicket::padRight(item, 32) +
                   TextTicket::alignRight(conf.moneyText(valueOf(lines, row, "Subtotal").toDouble()), 10);
        // A quantity of 1 or less, such as 0.5, gets no unit-price line.
        if (cantidad > 1)
            out << QStringLiteral("        [") + conf.moneyText(valueOf(lines, row, "Precio").toDouble()) +
                       QStringLiteral(" c/u]");
    }
    // The tender belongs to the whole note, so the first row supplies it; with no rows these
    // tender amounts come out as 0.
    out << rule << amount(QStringLiteral("                       Total: "), header.total)
        << amount(QStringLiteral("                    Efectivo: "), valueOf(lines, 0, "efectivo").toDouble())
        << amount(QStringLiteral("                     Tarjeta: "), valueOf(lines, 0, "tarjeta").toDouble())
        << amount(QStringLiteral("       Cheque/Transf/Otros  : "), valueOf(lines, 0, "cheque").toDouble())
        << amount(QStringLiteral("                      Cambio: "), valueOf(lines, 0, "cambio").toDouble()) << rule
        << conf.ConfMensajeTicket << conf.ConfMensajeTicket2 << conf.ConfMensajeTicket3;
    return out;
}

}  // namespace morva::sales
