#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "pos/aftersales/credit/PaymentFile.h"
#include "pos/devices/PrintRule.h"
#include "reporting/ReportData.h"

namespace morva::core {
class AppContext;
class MessageService;
}  // namespace morva::core
namespace morva::db {
class Database;
}

namespace morva::aftersales {

// Which credit rows a list shows: 1 open, 2 overdue, 3 current, 4 paid.
enum class CreditList { Open = 1, Overdue = 2, Current = 3, Paid = 4 };

// One row of the credit grid.
struct CreditRow {
    qint64 Id = 0;
    int Cliente = 0;
    int Documento = 0;
    double Cantidad = 0;
    double Saldo = 0;
    QDateTime Fecha;
    QDateTime FechaVencimiento;
    QString Factura;
    QString InformacionEx;
    QString NomCliente;
};

// The "Tipo de Pago" radio buttons.
enum class Tender { Efectivo, Tarjeta, Cheque, Deposito, Transferencia };

// What the payment controls hold when "Abonar" or "Pagar las Notas
// Seleccionadas" runs.
struct PaymentInput {
    QString amount;   // "Cantidad a Pagar"
    QDateTime fecha;  // the payment date picker
    Tender tender = Tender::Efectivo;
    QString no;          // "No."
    QString referencia;  // "Referencia:"
    QString cuenta;      // "Cuenta:"
    QString infoExtra;   // "Info Extra:"
    bool afectarBancos = false;
    int cuentaBanco = 0;         // 0: no account chosen
    int cliente = 0;             // the customer loaded, 0: none
    bool todos = false;          // "Mostrar Todos"
    bool seleccionadas = false;  // "Abonar a las Notas Seleccionadas"
    std::optional<CreditRow> focused;
    QList<qint64> selected;  // the selected rows' Id
    bool fromFile = false;   // driven by the text-file loader: no question, print or snapshot
};

// A payment stored.
struct Payment {
    qint64 receipt = 0;
    double amount = 0;
    int cliente = 0;
    int documento = 0;  // the note of the focused row, for the printed note
};

// The credit control without its window: lists, payments, the payment note,
// the prompt-payment discount and the account statement. Every payment and
// discount is one transaction; refusals show their message and store nothing.
class CreditService {
public:
    CreditService(core::AppContext& ctx, devices::Printer printer);
    // The same on a connection and a message service of its own, for the
    // work of the text-file loader off the user-interface thread.
    CreditService(core::AppContext& ctx, db::Database& db, core::MessageService& messages, devices::Printer printer);

    // The customer's rows of a list (of every customer when `cliente` is 0),
    // by due date.
    QList<CreditRow> rows(CreditList list, int cliente) const;
    // "Adeudo Total:": the open balance of the customer, or of all.
    double adeudo(int cliente) const;
    bool overdue(const CreditRow& row) const;
    // The customer's `Nombre` and address, empty when there is no such customer.
    std::optional<std::pair<QString, QString>> customer(int cliente) const;
    // Number of credit rows of a note: two or more are instalments.
    int rowsOfNote(int documento) const;

    // "Abonar".
    std::optional<Payment> Abonar(const PaymentInput& input);
    // "Pagar las Notas Seleccionadas" for one focused row: pays its balance,
    // refused when the balance is no longer the row's `Saldo`.
    std::optional<Payment> payNote(const PaymentInput& input);

    // The payments of a file, each as "Abonar" in a transaction of its own
    // with the controls of `base` for the line's customer, date and amount:
    // no question, print or snapshot; a line refused shows its messages and
    // the next goes on; a database fault stops the loading with its message,
    // the lines before it staying paid. `progress` gets the number of lines
    // done. Gives the customer of the last line whose customer was found (0:
    // none), the one the screen then shows.
    int loadFile(const QList<FilePayment>& lines, const PaymentInput& base, const std::function<void(int)>& progress);

    // The payment note's datasets for receipt `receipt` of `amount`, with the
    // sale header of `documento` and the customer's balances as of now.
    report::ReportData paymentNote(qint64 receipt, double amount, int documento) const;
    // Prints the payment note by the credit print settings.
    void printPaymentNote(const report::ReportData& data);

    // The prompt-payment discount `descuentoId` on the note of `row`; refused
    // when the note's total is no longer `row.Cantidad`.
    bool Descuento(int descuentoId, const CreditRow& row);

    // The statement datasets of a customer.
    report::ReportData statement(int cliente) const;

    const devices::Printer& printer() const { return printer_; }

private:
    struct Target {
        qint64 Id = 0;
        int Documento = 0;
        double Saldo = 0;
    };

    bool refusedBeforeAsking(const PaymentInput& input);
    std::optional<Payment> store(const PaymentInput& input, double amount);
    qint64 storeReceipt(const PaymentInput& input, int cliente, double amount);
    void storeLine(const PaymentInput& input, qint64 receipt, int cliente, const Target& row, double cantidad,
                   const QString& status);
    void afterPayment(const PaymentInput& input, const Payment& payment);
    QString customerName(int cliente) const;
    // The customer, its balances (overdue, current, total) and the company.
    void customerData(report::ReportData& data, int cliente) const;
    void showError(const std::exception& e);
    db::Database& database() const;
    core::MessageService& messages() const { return messages_; }

    core::AppContext& ctx_;
    db::Database* db_ = nullptr;  // null: the context's connection
    core::MessageService& messages_;
    devices::Printer printer_;
};

}  // namespace morva::aftersales
