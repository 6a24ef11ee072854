/*
 * Reads and writes work orders through db::Database and gathers the data for the print template.
 * The store caches nothing, so each call queries the tables anew. The numbered columns Dato1 to
 * Dato13 and Campo1 to Campo13 are reached by a zero-based index through datoColumn and
 * campoColumn. Comments and concepts point to their order by the Saldo column. byNumber and
 * byCustomer only supply a condition to search(), and commentLog turns what comments() returns
 * into text.
 */
#include "pos/aftersales/workorders/WorkOrderStore.h"

#include <QSqlQuery>

#include "common/MexicanFormat.h"
#include "pos/domain/StockChange.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::aftersales {

namespace {

QString datoColumn(int i) { return QStringLiteral("Dato%1").arg(i + 1); }
QString campoColumn(int i) { return QStringLiteral("Campo%1").arg(i + 1); }

// "17/Mayo/2024 10:30:00 AM"
QString logDate(const QDateTime& when) {
    const QTime t = when.time();
    // Hour 0 becomes 12 AM, 12 stays 12 PM and 15 becomes 3 PM.
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1/%2/%3 %4:%5:%6 %7")
        .arg(when.date().day(), 2, 10, QLatin1Char('0'))
        .arg(QString::fromStdString(mx::monthName(when.date().month())))
        .arg(when.date().year())
        .arg(hour12, 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

}  // namespace

QStringList WorkOrderStore::statuses() const {
    // The order matters: create() takes the first name as the state of a new order.
    QSqlQuery q = db_.exec(QStringLiteral("SELECT Nombre FROM Tbl_App_OrdenesDeTrabajo_Status ORDER BY Id"));
    QStringList names;
    while (q.next()) names << q.value(0).toString();
    return names;
}

OrderFields WorkOrderStore::fields() const {
    QSqlQuery q = db_.exec(QStringLiteral("SELECT * FROM tbl_app_OrdenesDeTrabajo_Campos ORDER BY Id"));
    OrderFields f;
    const bool found = q.next();
    // An empty table still gives 13 blank captions, so callers can index by position.
    for (int i = 0; i < kOrderFields; ++i) f.Campo << (found ? q.value(campoColumn(i)).toString() : QString());
    // Stored counts are held between 1 and 13: 0 becomes 1 and 20 becomes 13. Without a row or a
    // value the default of 13 stands.
    if (found && !q.value(QStringLiteral("CamposAMostrar")).isNull())
        f.CamposAMostrar = qBound(1, q.value(QStringLiteral("CamposAMostrar")).toInt(), kOrderFields);
    return f;
}

void WorkOrderStore::saveFields(const OrderFields& f) {
    QVariantMap values{{QStringLiteral("CamposAMostrar"), f.CamposAMostrar}};
    for (int i = 0; i < kOrderFields; ++i) values.insert(campoColumn(i), f.Campo.value(i));
    db_.transaction([&] {
        // The lowest Id is the same row that fields() reads first.
        const QVariant first = db_.scalar(QStringLiteral("SELECT MIN(Id) FROM tbl_app_OrdenesDeTrabajo_Campos"));
        if (first.isNull()) {
            db_.insert(QStringLiteral("tbl_app_OrdenesDeTrabajo_Campos"), values);
            return;
        }
        QStringList sets;
        // Built before id joins values, or the Id itself would end up in the SET list.
        for (auto it = values.cbegin(); it != values.cend(); ++it) sets << it.key() + QStringLiteral(" = :") + it.key();
        values.insert(QStringLiteral("id"), first);
        db_.exec(QStringLiteral("UPDATE tbl_app_OrdenesDeTrabajo_Campos SET ") + sets.join(QStringLiteral(", ")) +
                     QStringLiteral(" WHERE Id = :id"),
                 values);
    });
}

int WorkOrderStore::create(int usuario, const QDateTime& now) {
    // One timestamp serves both dates, so a new order starts out due at the moment it is created.
    const QString fecha = db::sqlDateTime(now);
    // With no states in the table, value(0) gives an empty Status.
    return static_cast<int>(db_.insertReturningId(QStringLiteral("tbl_app_OrdenesDeTrabajo"),
                                                  {{QStringLiteral("Fecha"), fecha},
                                                   {QStringLiteral("FechaVencimiento"), fecha},
                                                   {QStringLiteral("Status"), statuses().value(0)},
                                                   {QStringLiteral("Usuario"), usuario}}));
}

WorkOrder WorkOrderStore::load(int id) const {
    // LEFT JOIN keeps an order without a customer; ClienteNombre is then empty.
    QSqlQuery q = db_.exec(QStringLiteral("SELECT o.*, c.Nombre AS NombreCliente FROM tbl_app_OrdenesDeTrabajo o "
                                          "LEFT JOIN tbl_app_clientes c ON c.Id = o.Cliente WHERE o.Id = :id"),
                           {{QStringLiteral("id"), id}});
    WorkOrder o;
    // An unknown id gives a default WorkOrder, recognisable by Id 0.
    if (!q.next()) return o;
    o.Id = id;
    o.Fecha = db::dateTimeOf(q.value(QStringLiteral("Fecha")));
    o.FechaVencimiento = db::dateTimeOf(q.value(QStringLiteral("FechaVencimiento")));
    o.Cliente = q.value(QStringLiteral("Cliente")).toInt();
    o.ClienteNombre = q.value(QStringLiteral("NombreCliente")).toString();
    o.Status = q.value(QStringLiteral("Status")).toString();
    for (int i = 0; i < kOrderFields; ++i) o.Dato << q.value(datoColumn(i)).toString();
    // NULL converts to 0, which means not charged.
    o.Nota = q.value(QStringLiteral("Nota")).toInt();
    return o;
}

// Writes only what the order window edits: Fecha, Nota and Usuario are not in the statement.
// Cliente 0 becomes NULL, the reverse of load(), so an order without a customer points to no
// customer row.
void WorkOrderStore::save(const WorkOrder& o) {
    QVariantMap values{
        {QStringLiteral("Status"), o.Status},
        {QStringLiteral("FechaVencimiento"), db::sqlDateTime(o.FechaVencimiento)},
        {QStringLiteral("Cliente"), o.Cliente ? QVariant(o.Cliente) : QVariant(QMetaType::fromType<int>())},
        {QStringLiteral("id"), o.Id}};
    QStringList sets{QStringLiteral("Status = :Status"), QStringLiteral("FechaVencimiento = :FechaVencimiento"),
                     QStringLiteral("Cliente = :Cliente")};
    // Each column is added twice, as a SET term and as a value under the same name; the
    // placeholder finds its value only if both match.
    for (int i = 0; i < kOrderFields; ++i) {
        sets << datoColumn(i) + QStringLiteral(" = :") + datoColumn(i);
        values.insert(datoColumn(i), o.Dato.value(i));
    }
    db_.exec(QStringLiteral("UPDATE tbl_app_OrdenesDeTrabajo SET ") + sets.join(QStringLiteral(", ")) +
                 QStringLiteral(" WHERE Id = :id"),
             values);
}

QList<OrderComment> WorkOrderStore::comments(int orden) const {
    // Id settles the order of comments with equal Fecha, and LEFT JOIN keeps a comment whose
    // author has no user row.
    QSqlQuery q = db_.exec(
        QStringLiteral("SELECT c.Comentario, c.Fecha, u.Nombre FROM tbl_App_OrdenesDeTrabajo_Comentarios c "
                       "LEFT JOIN Tbl_App_Usuarios u ON u.Id = c.Usuario "
                       "WHERE c.Saldo = :id ORDER BY c.Fecha DESC, c.Id DESC"),
        {{QStringLiteral("id"), orden}});
    QList<OrderComment> rows;
    while (q.next()) rows.append({q.value(0).toString(), db::dateTimeOf(q.value(1)), q.value(2).toString()});
    return rows;
}

void WorkOrderStore::addComment(int orden, const QString& comentario, int usuario, const QDateTime& now) {
    db_.insert(QStringLiteral("tbl_App_OrdenesDeTrabajo_Comentarios"), {{QStringLiteral("Saldo"), orden},
                                                                        {QStringLiteral("Comentario"), comentario},
                                                                        {QStringLiteral("Fecha"), db::sqlDateTime(now)},
                                                                        {QStringLiteral("Usuario"), usuario}});
}

QList<OrderConcept> WorkOrderStore::concepts(int orden) const {
    // The column order must match OrderConcept's members, since the rows are built by position.
    QSqlQuery q = db_.exec(QStringLiteral("SELECT Id, Codigo, Nombre, Cantidad, Precio, Subtotal, Almacen "
                                          "FROM tbl_app_OrdenesDeTrabajo_Conceptos WHERE Saldo = :id ORDER BY Id"),
                           {{QStringLiteral("id"), orden}});
    QList<OrderConcept> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble(),
                     q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toInt()});
    return rows;
}

void WorkOrderStore::deleteConcept(const OrderConcept& c, bool giveBackStock) {
    db_.transaction([&] {
        // Claimed by its deletion: a concept deleted at two tills gives its goods back once.
        QSqlQuery deleted = db_.exec(
            QStringLiteral("DELETE FROM Tbl_App_OrdenesDeTrabajo_Conceptos WHERE Id = :id RETURNING Id"),
            {{QStringLiteral("id"), c.Id}});
        if (!deleted.next() || !giveBackStock) return;
        // Closes the result of the DELETE before further statements run on the same database.
        deleted.finish();
        domain::StockChange stock(db_, domain::StockRows::AsSold,
                                  {.activeOnly = true, .kitFromWarehouse = true, .round4 = true});
        // Code, warehouse and quantity come from the concept as the caller loaded it, because the
        // stored row is already deleted.
        stock.ModExistencias(c.Codigo.toLongLong(), c.Almacen, c.Cantidad);
    });
}

// The condition is joined into the SQL as it stands, so callers write it with placeholders and put
// the typed values in params. The selected columns follow the member order of FoundOrder.
QList<FoundOrder> WorkOrderStore::search(const QString& where, const QVariantMap& params) const {
    QSqlQuery q = db_.exec(
        QStringLiteral("SELECT o.Id, c.Nombre, o.Fecha, o.FechaVencimiento, o.Status, o.Nota "
                       "FROM tbl_app_OrdenesDeTrabajo o LEFT JOIN tbl_app_Clientes c ON c.Id = o.Cliente "
                       "WHERE ") +
            where + QStringLiteral(" ORDER BY o.Id"),
        params);
    QList<FoundOrder> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString(), db::dateTimeOf(q.value(2)), db::dateTimeOf(q.value(3)),
                     q.value(4).toString(), q.value(5).toInt()});
    return rows;
}

// Exact match: 12 finds order 12 but not 120.
QList<FoundOrder> WorkOrderStore::byNumber(int id) const {
    return search(QStringLiteral("o.Id = :id"), {{QStringLiteral("id"), id}});
}

// Matches the text anywhere in the name: ana becomes %ana% and finds Mariana. Orders without a
// customer have a NULL name and do not appear.
QList<FoundOrder> WorkOrderStore::byCustomer(const QString& text) const {
    return search(db_.dialect().likeCi(QStringLiteral("c.Nombre"), QStringLiteral(":p")),
                  {{QStringLiteral("p"), QLatin1Char('%') + text + QLatin1Char('%')}});
}

report::ReportData WorkOrderStore::printData(int orden, const OrderFields& fields) const {
    const auto rows = [&](const QString& sql) {
        QSqlQuery q = db_.exec(sql, {{QStringLiteral("id"), orden}});
        return report::DataSet::fromQuery(q);
    };
    report::ReportData print;
    // c.Id is renamed because o.* already brings a column called Id. Templates refer to data sets
    // and columns by name, so renaming one here breaks the templates that use it.
    print.setDataSet(QStringLiteral("FDOrdenes"),
                     rows(QStringLiteral("SELECT o.*, c.Id AS IdCliente, c.Nombre, c.Direccion, c.Telefono, "
                                         "c.Correo FROM tbl_app_OrdenesDeTrabajo o LEFT JOIN tbl_app_clientes c "
                                         "ON c.Id = o.Cliente WHERE o.Id = :id")));
    print.setDataSet(QStringLiteral("FDConceptos"),
                     rows(QStringLiteral("SELECT * FROM tbl_app_OrdenesDeTrabajo_Conceptos WHERE Saldo = :id "
                                         "ORDER BY Id")));
    print.setDataSet(QStringLiteral("FDComentarios"),
                     rows(QStringLiteral("SELECT c.*, u.Nombre FROM tbl_App_OrdenesDeTrabajo_Comentarios c "
                                         "LEFT JOIN Tbl_App_Usuarios u ON u.Id = c.Usuario WHERE c.Saldo = :id "
                                         "ORDER BY c.Fecha DESC, c.Id DESC")));
    // The captions come from the caller, not the database, as a single row of 14 columns: Campo1
    // to Campo13 and CamposAMostrar.
    QStringList names;
    QVariantList values;
    for (int i = 0; i < kOrderFields; ++i) {
        names << QStringLiteral("Campo%1").arg(i + 1);
        values << fields.Campo.value(i);
    }
    names << QStringLiteral("CamposAMostrar");
    values << fields.CamposAMostrar;
    print.setDataSet(QStringLiteral("FDCampos"), report::DataSet(names, {values}));
    return print;
}

// Keeps the order it is given. Each entry adds eight items: rule, author, date, dashes, text, rule
// and two blank ones that set it apart from the next. An empty list gives an empty string.
QString commentLog(const QList<OrderComment>& comments) {
    const QString equals(69, QLatin1Char('=')), dashes(69, QLatin1Char('-'));
    QStringList lines;
    for (const OrderComment& c : comments)
        lines << equals << c.Nombre << logDate(c.Fecha) << dashes << c.Comentario << equals << QString() << QString();
    return lines.join(QLatin1Char('\n'));
}

}  // namespace morva::aftersales
