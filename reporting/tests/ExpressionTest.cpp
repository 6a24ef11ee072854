/*
 * Checks expression evaluation, value formatting and the Spanish error texts without a data set or
 * a layout. FixedContext answers the look-ups with constants, and text() compiles a source and
 * evaluates it against that context. The cases stand in tables, so a new one is usually a single
 * line, and a mismatch prints the source or spec concerned.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "reporting/Expression.h"
#include "reporting/ReportError.h"
#include "reporting/ValueFormat.h"

namespace morva::report {
namespace {

// Fields of one row and variables; aggregates are the layout's and not used here.
class FixedContext : public EvalContext {
public:
    // Any field but Fdata.Total gives "Efectivo", so a misspelt name in a case shows up as that
    // text and not as an error.
    QVariant field(const QString& dataset, const QString& field) override {
        return dataset == u"Fdata" && field == u"Total" ? QVariant(1234.5) : QVariant(QStringLiteral("Efectivo"));
    }
    // Monedero is a numeric zero, which serves both the comparison with 0 and NOT, where it counts
    // as false.
    QVariant variable(const QString& name) override {
        if (name == u"Monedero") return 0.0;
        if (name == u"Fecha") return QDate(2024, 3, 5);
        return QStringLiteral("Ana");
    }
    QVariant aggregate(const QString&, const Expr*, const QString&) override { return 0; }
};

QString text(const QString& source, const QString& format = {}) {
    FixedContext context;
    return TextExpression::compile(source).evaluate(context, format);
}

TEST(ExpressionTest, EvaluatesFieldsVariablesOperatorsAndFunctions) {
    // The comparison with 'efectivo' holds for "Efectivo", so = ignores case in text. Quotes
    // inside a quoted argument are doubled: ''de'' reaches the formatter as 'de'. Outside an
    // expression "[[" gives one bracket while "]]" stays as written. Dividing by zero gives empty
    // text.
    const std::pair<const char*, const char*> cases[] = {
        {"Total: [Fdata.\"Total\"]", "Total: 1234.5"},
        {"[Fdata.\"Total\" * 2 - 0.5]", "2468.5"},
        {"[IIF(Monedero > 0, 'con monedero', 'sin monedero')]", "sin monedero"},
        {"[IIF(Fdata.\"Tipo\" = 'efectivo' AND NOT Monedero, 'sí', 'no')]", "sí"},
        {"[Usuario + ' (' + Fdata.Tipo + ')']", "Ana (Efectivo)"},
        {"[FORMAT(Fdata.\"Total\", 'money')]", "$1,234.50"},
        {"[FORMAT(Fecha, 'date:dd/MMM/yyyy')]", "05/Mar/2024"},
        {"[FORMAT(Fecha, 'date:d ''de'' MMMM ''de'' yyyy')]", "5 de Marzo de 2024"},
        {"[[Nota]] [(1 + 2) * 3]", "[Nota]] 9"},
        {"[10 / 0]", ""},
    };
    for (const auto& [source, expected] : cases)
        EXPECT_EQ(text(QString::fromUtf8(source)), QString::fromUtf8(expected)) << source;
}

TEST(ExpressionTest, FormatsFollowMexicanConventions) {
    // The minus sign goes before the currency sign. 2.125 is exact in binary, so 2.13 shows that a
    // half is rounded away from zero and not to the even digit. Text that holds no number keeps
    // its wording under "money", and a null becomes empty.
    const std::tuple<QVariant, const char*, const char*> cases[] = {
        {1234.5, "money", "$1,234.50"},
        {-3.756, "money:3", "-$3.756"},
        {1234567.891, "number", "1,234,567.89"},
        {2.125, "fixed:2", "2.13"},
        {QStringLiteral("2024-12-01 18:05:00"), "date", "01/12/2024"},
        {QStringLiteral("2024-12-01 18:05:00"), "datetime", "01/12/2024 18:05"},
        {QDate(2024, 1, 9), "", "09/01/2024"},
        {12.50, "", "12.5"},
        {QStringLiteral("texto"), "money", "texto"},
        {QVariant(), "money", ""},
    };
    for (const auto& [value, spec, expected] : cases)
        EXPECT_EQ(formatValue(value, QLatin1String(spec)), QString::fromUtf8(expected)) << spec;
    // The value could be formatted; it is the unknown kind that must throw.
    EXPECT_THROW(formatValue(1, QStringLiteral("moneda")), ReportError);
}

TEST(ExpressionTest, SyntaxErrorsAreReportedInSpanish) {
    // The FORMAT case shows that a constant spec is checked on compiling, before there is any
    // value to format.
    const std::pair<const char*, const char*> cases[] = {
        {"[Fdata.\"Total\" +]", "la expresión está incompleta"},
        {"[IIF(1, 2)]", "argumentos no válidos para IIF"},
        {"[SUMA(Fdata.Total)]", "función desconocida \"SUMA\""},
        {"['abierto]", "falta \"]\""},
        {"Total [Fdata.Total", "falta \"]\""},
        {"[FORMAT(1, 'moneda')]", "argumentos no válidos para FORMAT"},
    };
    for (const auto& [source, detail] : cases) {
        try {
            TextExpression::compile(QString::fromUtf8(source));
            // Reached only when the source compiles; without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << source;
        } catch (const ReportError& error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("Expresión no válida")))
                << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(detail))) << error.message().toStdString();
        }
    }
    try {
        // parseExpression takes a bare expression, so the open quote itself is reported. In the
        // table above, "['abierto]" reports a missing bracket instead, because the open quote
        // swallows the one that is there.
        parseExpression(QStringLiteral("Nombre = 'abierto"));
        ADD_FAILURE();
    } catch (const ReportError& error) {
        EXPECT_TRUE(error.message().endsWith(QStringLiteral("falta cerrar las comillas.")));
    }
}

}  // namespace
}  // namespace morva::report
