/*
 * Exports chosen notes as a semicolon-separated text file for an outside program and marks them
 * with the number taken for that file. FacFactureya takes the number, writes the file under a
 * temporary name, updates the notes and renames the file, in that order, inside one
 * db_.transaction call. The records come from fileText: the customer, the general data, a blank
 * record, then one record per note line. The path of the file in progress is tracked throughout,
 * so a failed or repeated attempt can remove what it left on disk.
 */
#include "pos/invoicing/bridge/FactureyaBridge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>

#include <cmath>

#include "common/Cp1252.h"
#include "common/Decimal.h"
#include "common/PrivateFiles.h"
#include "pos/domain/CreditRows.h"
#include "pos/domain/CustomerRows.h"
#include "pos/domain/NoteRows.h"
#include "pos/invoicing/NoteIds.h"
#include "pos/invoicing/bridge/BridgeTexts.h"
#include "pos/invoicing/paper/PaperTexts.h"
#include "schema/Counters.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::invoicing {

namespace {

QString text(const char* message) { return QString::fromUtf8(message); }

// Fields carry no quoting: a separator or a line break inside one would
// split the record, so each becomes a blank.
QString field(const QVariant& value) {
    QString out = value.toString();
    for (QChar& c : out)
        if (c == QLatin1Char(';') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
    return out;
}

// A null value converts to 0, so the field is not left blank.
QString number(const QVariant& value) { return QString::fromStdString(plainText(value.toDouble())); }

// Record 2's due date: the first credit row of the last credit note of the list.
QString dueDate(db::Database& db, const std::vector<qint64>& notes) {
    QString due;
    for (qint64 note : notes) {
        const std::optional<domain::NoteHeader> header = domain::NoteRows(db).find(note);
        // Cash notes and notes that no longer exist are passed over. The order of the list
        // decides, not the dates: credit notes due on 10 May and then on 2 April give 02/04.
        // Without a credit note the result is empty.
        if (!header || !header->Credito) continue;
        if (const std::optional<QDateTime> first = domain::CreditRows(db).firstDueOfNote(note))
            due = first->date().toString(QStringLiteral("dd/MM/yyyy"));
    }
    return due;
}

}  // namespace

QString bridgeCode(qint64 number) {
    // Pads to five digits and keeps the last five: 42 gives NUM00042, and 123456 gives NUM23456,
    // the same code as 23456.
    return QStringLiteral("NUM") + QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0')).right(5);
}

QByteArray FactureyaBridge::fileText(const BridgeRequest& request, const QString& code) {
    QStringList records;
    QStringList customer{code};
    // A customer that is not found becomes a default one, so the record still has its 14 fields.
    // The code in the first field is the one used in the file name.
    const domain::Customer c = domain::CustomerRows(db_).find(request.customer).value_or(domain::Customer{});
    customer << field(c.RazonSocial) << field(c.RFC) << field(c.Direccion) << field(c.Numeroext) << field(c.Numeroint)
             << field(c.Colonia) << field(c.CP) << field(c.Localidad) << field(c.Ciudad) << field(c.Estado)
             << QStringLiteral("México") << field(c.Telefono) << field(c.Correo);
    records << customer.join(QLatin1Char(';'));

    const QString zero = QStringLiteral("0");
    // Fields are told apart by position alone, so the empty ones must stay. Of the 21, only the
    // due date in the second and the VAT rate in the sixteenth vary.
    records << QStringList{QStringLiteral("MXN Moneda Nacional (Peso Mexicano)"),
                           dueDate(db_, request.notes),
                           QStringLiteral("IVA Normal"),
                           QStringLiteral("PAGO EN UNA SOLA EXHIBICION"),
                           QStringLiteral("Venta Normal"),
                           QStringLiteral("Efectivo"),
                           QString(),
                           QStringLiteral("Factura Normal"),
                           zero,
                           zero,
                           QString(),
                           zero,
                           QStringLiteral("A"),
                           QStringLiteral("MATRIZ"),
                           zero,
                           QString::fromStdString(plainText(request.vatRate)),
                           zero,
                           zero,
                           zero,
                           zero,
                           zero}
                   .join(QLatin1Char(';'));
    // Eleven separators make a record of twelve empty fields.
    records << QString(11, QLatin1Char(';'));

    // Notes keep the order of the request, and the lines within each follow their Id. The LEFT
    // JOINs keep a line whose product or unit is gone; with no product, the unit is blank and the
    // eighth field is 1, as for a product not marked Grabable.
    for (qint64 note : request.notes) {
        QSqlQuery lines = db_.exec(
            QStringLiteral("SELECT u.Abreviatura, k.Nombre, k.Cantidad, k.PrecioSIVA, p.Grabable FROM tbl_app_kardex k "
                           "LEFT JOIN tbl_app_productos p ON p.Id = k.Codigo "
                           "LEFT JOIN Tbl_App_Unidades u ON u.Id = p.Unidad WHERE k.Saldo = :nota ORDER BY k.Id"),
            {{"nota", note}});
        while (lines.next())
            records << QStringList{field(lines.value(0)),
                                   field(lines.value(1)),
                                   number(lines.value(2)),
                                   number(lines.value(3)),
                                   zero,
                                   zero,
                                   zero,
                                   lines.value(4).toBool() ? zero : QStringLiteral("1"),
                                   zero,
                                   zero,
                                   QString(),
                                   QString(),
                                   QString()}
                           .join(QLatin1Char(';'));
    }
    // The last record is also closed with a line break.
    const QString all = records.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // In this encoding an accented letter such as the é of México takes one byte instead of the
    // two it has in UTF-8.
    return QByteArray::fromStdString(cp1252::fromUtf8(all.toStdString()));
}

BridgeFile FactureyaBridge::FacFactureya(const BridgeRequest& request) {
    // Refused before anything is touched: an empty list would leave the UPDATE without ids.
    if (request.notes.empty()) throw BridgeRefusal(texts::kNoNotesChosen);
    const QDir folder(QDir(rutaSistema_).filePath(QStringLiteral("BridegeTXTFactureya")));
    // mkpath() also succeeds when the folder exists. It runs before the transaction, so a failure
    // here uses up no number.
    if (!folder.mkpath(QStringLiteral(".")))
        throw BridgeRefusal(
            text(texts::kBridgeFileNotWritten)
                .arg(QDir::toNativeSeparators(folder.path()), QStringLiteral("no se pudo crear la carpeta"))
                .toStdString());
    // Lives outside the transaction's lambda so that a repeated attempt and the catch at the end
    // can both find the file to remove.
    QString written;  // the file of the try under way
    const auto removeWritten = [&] {
        if (!written.isEmpty()) QFile::remove(written);
        written.clear();
    };
    try {
        return db_.transaction([&] {
            removeWritten();  // a try again after a busy database starts clean
            const qint64 taken = db::raiseAndTake(db_, QStringLiteral("Factureya"));
            const QString code = bridgeCode(taken);
            const QString path = folder.filePath(QStringLiteral("GENERAR_") + code + QStringLiteral(".txt"));
            // From 100000 on the codes repeat: the older file may not have been picked up yet.
            if (QFileInfo::exists(path))
                throw BridgeRefusal(text(texts::kBridgeFileExists).arg(QDir::toNativeSeparators(path)).toStdString());
            // Written under another name, so the outside program never reads half a file.
            const QString partial = path + QStringLiteral(".part");
            const auto notWritten = [&](const QString& reason) {
                return BridgeRefusal(
                    text(texts::kBridgeFileNotWritten).arg(QDir::toNativeSeparators(partial), reason).toStdString());
            };
            // Recorded before the file is created, so a failure in any of the next steps still
            // gets it removed.
            written = partial;
            // Private from its first byte, then filled.
            try {
                privatefiles::createFile(partial.toStdString());
            } catch (const std::filesystem::filesystem_error& error) {
                throw notWritten(QString::fromStdString(error.code().message()));
            }
            QFile file(partial);
            // Built before the file is opened; a failed query leaves only the empty private file
            // to remove.
            const QByteArray bytes = fileText(request, code);
            // write() may only fill a buffer, so a full disk can first show up in flush(). A short
            // write counts as a failure too.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
                !file.flush())
                throw notWritten(file.errorString());
            // Closed before the rename below, since Windows may refuse to rename an open file.
            file.close();

            // The notes get the whole number, not the five-digit code: for 123456, Factura holds
            // 123456 while the file name has NUM23456. Iva takes the rate rounded to a whole
            // number, while the file carries it unrounded.
            QVariantMap params{{"factura", QString::number(taken)},
                               {"iva", qint64(std::llround(request.vatRate))},
                               {"cliente", request.customer}};
            const QString in = boundNoteList(request.notes, params);
            // Done before the rename, so the file gets its final name only once the UPDATE has
            // succeeded. A Factura other than 0 also takes the notes out of the queries in
            // BatchNotes.
            db_.exec(QStringLiteral("UPDATE tbl_app_saldos SET Factura = :factura, Iva = :iva, Cliente = :cliente "
                                    "WHERE Id IN (") +
                         in + QLatin1Char(')'),
                     params);
            // rename() never replaces a file that appeared meanwhile.
            if (!QFile::rename(partial, path))
                throw BridgeRefusal(text(texts::kBridgeFileExists).arg(QDir::toNativeSeparators(path)).toStdString());
            // From here on the finished file is the one to remove if the transaction still fails
            // when it ends; otherwise a file would remain for notes that were not marked.
            written = path;
            return BridgeFile{taken, path};
        });
    } catch (...) {
        removeWritten();
        // The original exception goes on to the caller, so a BridgeRefusal keeps its message.
        throw;
    }
}

}  // namespace morva::invoicing
