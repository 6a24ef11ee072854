#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace morva::report {

// One parsed expression of a template:
//   Dataset."Field"  Dataset.Field  Variable  12.5  'text'
//   + - * /  = <> < > <= >=  AND OR NOT  ( )
//   IIF(condition, a, b)  SUM(expr [, 'Dataset'])  COUNT(['Dataset'])
//   FORMAT(value, 'money')  (format specs as in ValueFormat.h)
struct Expr {
    enum class Kind { Literal, Field, Variable, Unary, Binary, Call };
    Kind kind = Kind::Literal;
    QVariant literal;
    QString name;   // dataset, variable, function or operator
    QString field;  // field of a dataset
    std::vector<std::shared_ptr<const Expr>> args;
};
using ExprPtr = std::shared_ptr<const Expr>;

// What an expression reads while a report is laid out.
class EvalContext {
public:
    virtual ~EvalContext() = default;
    virtual QVariant field(const QString& dataset, const QString& field) = 0;
    virtual QVariant variable(const QString& name) = 0;
    // SUM of `inner` or COUNT (inner null) over the rows of `dataset` that
    // the band being laid out covers.
    virtual QVariant aggregate(const QString& function, const Expr* inner, const QString& dataset) = 0;
};

// Throws ReportError with a Spanish message on a syntax error.
ExprPtr parseExpression(const QString& text);
QVariant evaluate(const Expr& expr, EvalContext& context);
bool isTrue(const QVariant& value);
// The dataset of the first field the expression reads, empty if none.
QString firstDataset(const Expr& expr);

// Text with embedded expressions: "Total: [SUM(Fdata."Total")]". "[[" is a
// literal "[". Each expression's value is formatted by `format`.
class TextExpression {
public:
    static TextExpression compile(const QString& text);
    QString evaluate(EvalContext& context, const QString& format = {}) const;
    // The unformatted value of a text that is one expression alone (an
    // image, a number); otherwise the evaluated text.
    QVariant value(EvalContext& context) const;
    bool isEmpty() const { return parts_.empty(); }

private:
    struct Part {
        QString literal;
        ExprPtr expr;
    };
    std::vector<Part> parts_;
};

}  // namespace morva::report
