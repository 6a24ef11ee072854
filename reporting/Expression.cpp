/*
 * Parses the expressions of report templates into trees and evaluates them against an EvalContext.
 * TextExpression::compile splits a text into literal parts and bracketed expressions and hands the
 * latter to Parser, so syntax errors appear before any value is read. Parser looks one token ahead
 * and has one method per precedence level, from OR down to primary. evaluate walks the finished
 * tree without changing it and asks the context for fields, variables and aggregates, so one tree
 * can be evaluated again for each row.
 */
#include "reporting/Expression.h"

#include "reporting/ReportError.h"
#include "reporting/ValueFormat.h"

namespace morva::report {
namespace {

struct Token {
    enum class Type { End, Number, String, Quoted, Name, Symbol };
    Type type = Type::End;
    QString text;
};

// Recursive descent over the grammar in Expression.h.
class Parser {
public:
    // Loads the first token, because each parsing method expects its first token to be current
    // already and leaves the one after its part current.
    explicit Parser(const QString& text) : text_(text) { advance(); }

    // A complete expression must use up the whole text; in "1 2" the 2 is left over and is
    // refused.
    ExprPtr parse() {
        ExprPtr result = orExpr();
        if (token_.type != Token::Type::End) fail(QStringLiteral("sobra \"%1\"").arg(token_.text));
        return result;
    }

private:
    [[noreturn]] void fail(const QString& detail) const {
        throw ReportError(QStringLiteral("Expresión no válida \"%1\": %2.").arg(text_, detail));
    }

    void advance() {
        while (pos_ < text_.size() && text_[pos_].isSpace()) ++pos_;
        token_ = {};
        if (pos_ >= text_.size()) return;
        const QChar c = text_[pos_];
        if (c.isDigit()) {
            // Takes digits and dots without checking them; 1.2.3 becomes one token, which primary
            // refuses when the conversion fails.
            const qsizetype start = pos_;
            while (pos_ < text_.size() && (text_[pos_].isDigit() || text_[pos_] == QLatin1Char('.'))) ++pos_;
            token_ = {Token::Type::Number, text_.mid(start, pos_ - start)};
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Single quotes make a text value and double quotes a field name, which primary
            // accepts only after a dot.
            token_ = {c == QLatin1Char('\'') ? Token::Type::String : Token::Type::Quoted, quoted(c)};
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            const qsizetype start = pos_;
            while (pos_ < text_.size() && (text_[pos_].isLetterOrNumber() || text_[pos_] == QLatin1Char('_'))) ++pos_;
            token_ = {Token::Type::Name, text_.mid(start, pos_ - start)};
        } else {
            // The two-character operators are tried first, or <= would be read as < followed by =.
            static const QString pairs[] = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
            for (const QString& pair : pairs) {
                if (text_.mid(pos_, 2) == pair) {
                    pos_ += 2;
                    token_ = {Token::Type::Symbol, pair};
                    return;
                }
            }
            ++pos_;
            token_ = {Token::Type::Symbol, QString(c)};
        }
    }

    // A quoted text; the quote doubled stands for itself.
    QString quoted(QChar quote) {
        QString value;
        ++pos_;
        // For 'a''b' the two inner quotes add one quote and the loop goes on, giving a'b; the last
        // quote ends it.
        while (true) {
            if (pos_ >= text_.size()) fail(QStringLiteral("falta cerrar las comillas"));
            if (text_[pos_] == quote) {
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == quote) {
                    value += quote;
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return value;
            }
            value += text_[pos_++];
        }
    }

    bool isSymbol(const char* symbol) const {
        return token_.type == Token::Type::Symbol && token_.text == QLatin1String(symbol);
    }
    bool isWord(const char* word) const {
        return token_.type == Token::Type::Name && token_.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    void expect(const char* symbol) {
        if (!isSymbol(symbol)) fail(QStringLiteral("se esperaba \"%1\"").arg(QLatin1String(symbol)));
        advance();
    }

    static ExprPtr binary(const QString& op, ExprPtr left, ExprPtr right) {
        auto node = std::make_shared<Expr>();
        node->kind = Expr::Kind::Binary;
        node->name = op;
        node->args = {std::move(left), std::move(right)};
        return node;
    }
    static ExprPtr unary(const QString& op, ExprPtr operand) {
        auto node = std::make_shared<Expr>();
        node->kind = Expr::Kind::Unary;
        node->name = op;
        node->args = {std::move(operand)};
        return node;
    }

    // The loop folds to the left, so a OR b OR c becomes (a OR b) OR c. Its operands come from
    // andExpr, which makes AND bind tighter: a OR b AND c is a OR (b AND c).
    ExprPtr orExpr() {
        ExprPtr left = andExpr();
        while (isWord("OR")) {
            advance();
            left = binary(QStringLiteral("OR"), left, andExpr());
        }
        return left;
    }
    ExprPtr andExpr() {
        ExprPtr left = notExpr();
        while (isWord("AND")) {
            advance();
            left = binary(QStringLiteral("AND"), left, notExpr());
        }
        return left;
    }
    // Stands above comparison, so NOT a = b negates the whole comparison; the recursion allows NOT
    // NOT a.
    ExprPtr notExpr() {
        if (isWord("NOT")) {
            advance();
            return unary(QStringLiteral("NOT"), notExpr());
        }
        return comparison();
    }
    // Takes at most one operator: in a < b < c the second < stays unread and ends as a syntax
    // error.
    ExprPtr comparison() {
        ExprPtr left = additive();
        for (const char* op : {"=", "<>", "<", ">", "<=", ">="}) {
            if (isSymbol(op)) {
                advance();
                return binary(QLatin1String(op), left, additive());
            }
        }
        return left;
    }
    ExprPtr additive() {
        ExprPtr left = multiplicative();
        while (isSymbol("+") || isSymbol("-")) {
            // The operator is copied because advance overwrites the token. Folding left makes 8 -
            // 3 - 2 equal (8 - 3) - 2, which is 3.
            const QString op = token_.text;
            advance();
            left = binary(op, left, multiplicative());
        }
        return left;
    }
    ExprPtr multiplicative() {
        ExprPtr left = prefixed();
        while (isSymbol("*") || isSymbol("/")) {
            const QString op = token_.text;
            advance();
            left = binary(op, left, prefixed());
        }
        return left;
    }
    // Binds tighter than * and /, so -2 * 3 is (-2) * 3, and 4 * -2 needs no parentheses.
    ExprPtr prefixed() {
        if (isSymbol("-")) {
            advance();
            return unary(QStringLiteral("-"), prefixed());
        }
        return primary();
    }
    ExprPtr primary() {
        auto node = std::make_shared<Expr>();
        if (token_.type == Token::Type::Number) {
            bool ok = false;
            node->literal = token_.text.toDouble(&ok);
            if (!ok) fail(QStringLiteral("número mal escrito \"%1\"").arg(token_.text));
            advance();
            return node;
        }
        if (token_.type == Token::Type::String) {
            node->literal = token_.text;
            advance();
            return node;
        }
        if (isSymbol("(")) {
            advance();
            ExprPtr inner = orExpr();
            expect(")");
            return inner;
        }
        if (token_.type != Token::Type::Name)
            fail(token_.type == Token::Type::End ? QStringLiteral("la expresión está incompleta")
                                                 : QStringLiteral("no se esperaba \"%1\"").arg(token_.text));
        const QString name = token_.text;
        // What follows the name decides its kind: a dot makes a field, an opening parenthesis a
        // call, anything else a variable.
        advance();
        if (isSymbol(".")) {
            advance();
            if (token_.type != Token::Type::Quoted && token_.type != Token::Type::Name)
                fail(QStringLiteral("falta el campo de \"%1\"").arg(name));
            node->kind = Expr::Kind::Field;
            node->name = name;
            node->field = token_.text;
            advance();
            return node;
        }
        if (isSymbol("(")) {
            advance();
            node->kind = Expr::Kind::Call;
            // Stored in upper case, because checkCall and evaluate compare function names exactly.
            node->name = name.toUpper();
            if (!isSymbol(")")) {
                node->args.push_back(orExpr());
                while (isSymbol(",")) {
                    advance();
                    node->args.push_back(orExpr());
                }
            }
            expect(")");
            checkCall(*node);
            return node;
        }
        node->kind = Expr::Kind::Variable;
        node->name = name;
        return node;
    }

    // Checks the arguments while parsing, since evaluate indexes args without testing their count.
    void checkCall(const Expr& call) const {
        const auto count = call.args.size();
        const bool datasetArgOk = [&] {
            // The dataset name is SUM's second argument and COUNT's first. If given, it must be a
            // quoted text, as it is read from the literal and never evaluated.
            const std::size_t at = call.name == u"SUM" ? 1 : 0;
            return count <= at || (call.args[at]->kind == Expr::Kind::Literal &&
                                   call.args[at]->literal.typeId() == QMetaType::QString);
        }();
        bool ok = false;
        if (call.name == u"IIF") ok = count == 3;
        else if (call.name == u"SUM") ok = (count == 1 || count == 2) && datasetArgOk;
        else if (call.name == u"COUNT") ok = count <= 1 && datasetArgOk;
        else if (call.name == u"FORMAT")
            ok = count == 2 && call.args[1]->kind == Expr::Kind::Literal &&
                 isValidFormat(call.args[1]->literal.toString());
        else fail(QStringLiteral("función desconocida \"%1\"").arg(call.name));
        if (!ok) fail(QStringLiteral("argumentos no válidos para %1").arg(call.name));
    }

    const QString& text_;
    qsizetype pos_ = 0;
    Token token_;
};

bool isText(const QVariant& value) { return value.typeId() == QMetaType::QString; }

// Compares as numbers when both sides convert and at least one is not text; otherwise as text,
// ignoring case. Two texts "10" and "9" therefore order as text, with "10" before "9".
QVariant compare(const QString& op, const QVariant& a, const QVariant& b) {
    int order = 0;
    double x = 0, y = 0;
    if (toNumber(a, x) && toNumber(b, y) && !(isText(a) && isText(b))) order = x < y ? -1 : (x > y ? 1 : 0);
    else order = QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    if (op == u"=") return order == 0;
    if (op == u"<>") return order != 0;
    if (op == u"<") return order < 0;
    if (op == u">") return order > 0;
    if (op == u"<=") return order <= 0;
    return order >= 0;
}

QVariant arithmetic(const QString& op, const QVariant& a, const QVariant& b) {
    double x = 0, y = 0;
    // A null operand counts as 0, so null * 5 is 0.
    const bool numbers = toNumber(a.isNull() ? QVariant(0) : a, x) && toNumber(b.isNull() ? QVariant(0) : b, y);
    // With + a text on either side joins instead of adding: '5' + 3 gives 53.
    if (op == u"+" && (!numbers || isText(a) || isText(b))) return a.toString() + b.toString();
    if (!numbers) return QVariant();
    if (op == u"+") return x + y;
    if (op == u"-") return x - y;
    if (op == u"*") return x * y;
    return y == 0 ? QVariant() : QVariant(x / y);  // nothing rather than infinity
}

// Gives an empty name when the argument is left out, which leaves the choice of dataset to the
// context.
QString datasetArgument(const Expr& call, std::size_t at) {
    return call.args.size() > at ? call.args[at]->literal.toString() : QString();
}

}  // namespace

ExprPtr parseExpression(const QString& text) { return Parser(text).parse(); }

// The order of the tests matters: null is false before any conversion, and text is kept away from
// the number test. Text is false when blank, 0 or false in any case; other text, such as no, is
// true.
bool isTrue(const QVariant& value) {
    double number = 0;
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    if (value.isNull()) return false;
    if (!isText(value) && toNumber(value, number)) return number != 0;
    const QString text = value.toString().trimmed();
    return !text.isEmpty() && text != u"0" && text.compare(u"false", Qt::CaseInsensitive) != 0;
}

// Searches depth first, left to right: for a.x * b.y it returns a. Dataset names in quoted
// arguments do not count.
QString firstDataset(const Expr& expr) {
    if (expr.kind == Expr::Kind::Field) return expr.name;
    for (const ExprPtr& arg : expr.args) {
        QString found = firstDataset(*arg);
        if (!found.isEmpty()) return found;
    }
    return {};
}

QVariant evaluate(const Expr& expr, EvalContext& context) {
    switch (expr.kind) {
    case Expr::Kind::Literal:
        return expr.literal;
    case Expr::Kind::Field:
        return context.field(expr.name, expr.field);
    case Expr::Kind::Variable:
        return context.variable(expr.name);
    case Expr::Kind::Unary: {
        const QVariant operand = evaluate(*expr.args[0], context);
        if (expr.name == u"NOT") return !isTrue(operand);
        return arithmetic(QStringLiteral("-"), 0.0, operand);
    }
    case Expr::Kind::Binary: {
        // && and || stop at the left side when it settles the result, so a missing field on the
        // right is then not reported.
        if (expr.name == u"AND")
            return isTrue(evaluate(*expr.args[0], context)) && isTrue(evaluate(*expr.args[1], context));
        if (expr.name == u"OR")
            return isTrue(evaluate(*expr.args[0], context)) || isTrue(evaluate(*expr.args[1], context));
        const QVariant a = evaluate(*expr.args[0], context);
        const QVariant b = evaluate(*expr.args[1], context);
        if (QStringLiteral("+-*/").contains(expr.name)) return arithmetic(expr.name, a, b);
        return compare(expr.name, a, b);
    }
    case Expr::Kind::Call:
        // The condition picks index 1 or 2 and only that branch is evaluated, so IIF can guard a
        // field that fails to read.
        if (expr.name == u"IIF") return evaluate(*expr.args[isTrue(evaluate(*expr.args[0], context)) ? 1 : 2], context);
        if (expr.name == u"FORMAT")
            return formatValue(evaluate(*expr.args[0], context), expr.args[1]->literal.toString());
        // The inner expression goes over unevaluated, since the context must evaluate it once per
        // row.
        if (expr.name == u"SUM") return context.aggregate(expr.name, expr.args[0].get(), datasetArgument(expr, 1));
        return context.aggregate(expr.name, nullptr, datasetArgument(expr, 0));
    }
    return {};
}

// "Total: [x]" gives a literal part and an expression part. Empty literals are dropped, so "[x]"
// has exactly one part, which value relies on.
TextExpression TextExpression::compile(const QString& text) {
    TextExpression result;
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != QLatin1Char('[')) {
            literal += text[i++];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('[')) {
            literal += QLatin1Char('[');
            i += 2;
            continue;
        }
        // The closing bracket is the first one outside quotes and inner brackets.
        qsizetype end = i + 1;
        int depth = 0;
        QChar quote;
        for (; end < text.size(); ++end) {
            const QChar c = text[end];
            if (!quote.isNull()) {
                // A doubled quote closes the quoting and at once reopens it, so it needs no case
                // of its own.
                if (c == quote) quote = QChar();
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quote = c;
            } else if (c == QLatin1Char('[')) {
                ++depth;
            } else if (c == QLatin1Char(']')) {
                if (depth == 0) break;
                --depth;
            }
        }
        if (end >= text.size())
            throw ReportError(QStringLiteral("Expresión no válida \"%1\": falta \"]\".").arg(text.mid(i)));
        if (!literal.isEmpty()) result.parts_.push_back({literal, nullptr});
        literal.clear();
        result.parts_.push_back({{}, parseExpression(text.mid(i + 1, end - i - 1))});
        i = end + 1;
    }
    if (!literal.isEmpty()) result.parts_.push_back({literal, nullptr});
    return result;
}

// The format applies to expression values only; literal parts go out as written.
QString TextExpression::evaluate(EvalContext& context, const QString& format) const {
    QString out;
    for (const Part& part : parts_)
        out += part.expr ? formatValue(report::evaluate(*part.expr, context), format) : part.literal;
    return out;
}

QVariant TextExpression::value(EvalContext& context) const {
    // evaluate would turn the value into text, so a single expression bypasses it and keeps its
    // type.
    if (parts_.size() == 1 && parts_[0].expr) return report::evaluate(*parts_[0].expr, context);
    return evaluate(context);
}

}  // namespace morva::report
