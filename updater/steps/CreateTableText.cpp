/*
 * Cuts a CREATE TABLE statement into its column and constraint definitions without changing their
 * text. The statement is first split into tokens that are mere offsets into the original string,
 * so any range of tokens can be copied back exactly as written. parse finds the items between
 * top-level commas and hands each to column or constraint, which both use foreignKeys for
 * REFERENCES clauses. Helpers take token ranges as `from` up to but not including `end`.
 * normalizedSql uses the same tokens to compare definitions regardless of layout.
 */
#include "updater/steps/CreateTableText.h"

#include <QSet>

namespace morva::updater {
namespace {

// A piece of the statement as offsets, `end` being one past its last character. The text has to be
// passed along with it.
struct Token {
    enum Kind { Word, Quoted, String, Symbol } kind;
    qsizetype start;
    qsizetype end;
};

// Digits count too, so a number is a Word, and 10.5 becomes three tokens: 10, the point and 5.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// The end of a quoted run that starts at `from`, a doubled closing mark
// standing for itself.
qsizetype quotedEnd(const QString& sql, qsizetype from, QChar close) {
    // For 'it''s' the two marks at offsets 3 and 4 are skipped as a pair, and the mark at 6 ends
    // the run, giving 7. A closing bracket has no doubled form. A run that is never closed reaches
    // to the end of the text.
    qsizetype at = from + 1;
    while (at < sql.size()) {
        if (sql.at(at) != close) {
            ++at;
        } else if (close != QLatin1Char(']') && at + 1 < sql.size() && sql.at(at + 1) == close) {
            at += 2;
        } else {
            return at + 1;
        }
    }
    return sql.size();
}

// SQLite's tokens of `sql`, blanks and comments left out.
QList<Token> tokens(const QString& sql) {
    QList<Token> found;
    qsizetype at = 0;
    while (at < sql.size()) {
        const QChar c = sql.at(at);
        const QStringView rest = QStringView(sql).mid(at);
        if (c.isSpace()) {
            ++at;
        } else if (rest.startsWith(u"--")) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), at);
            at = end < 0 ? sql.size() : end + 1;
        } else if (rest.startsWith(u"/*")) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), at + 2);
            at = end < 0 ? sql.size() : end + 2;
        } else if (c == QLatin1Char('\'')) {
            const qsizetype end = quotedEnd(sql, at, c);
            found.append({Token::String, at, end});
            at = end;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const qsizetype end = quotedEnd(sql, at, c == QLatin1Char('[') ? QLatin1Char(']') : c);
            found.append({Token::Quoted, at, end});
            at = end;
        } else if (isWordChar(c)) {
            qsizetype end = at + 1;
            while (end < sql.size() && isWordChar(sql.at(end))) ++end;
            found.append({Token::Word, at, end});
            at = end;
        } else {
            found.append({Token::Symbol, at, at + 1});
            ++at;
        }
    }
    return found;
}

QString textOf(const QString& sql, const Token& token) { return sql.mid(token.start, token.end - token.start); }

bool isSymbol(const QString& sql, const Token& token, char symbol) {
    return token.kind == Token::Symbol && sql.at(token.start) == QLatin1Char(symbol);
}

// A name as the engine reads it: without its quotes, a doubled quote as one.
QString unquoted(const QString& sql, const Token& token) {
    QString text = textOf(sql, token);
    if (token.kind == Token::Word || text.size() < 2) return text;
    QString inner = text.mid(1, text.size() - 2);
    // "a""b" becomes a"b, while a bracketed name has nothing to undouble.
    return text.front() == QLatin1Char('[') ? inner : inner.replace(QString(2, text.front()), QString(text.front()));
}

// Only bare words qualify, so a column named "check" in quotes is not taken for a constraint.
bool isKeyword(const QString& sql, const Token& token, const QSet<QString>& keywords) {
    return token.kind == Token::Word && keywords.contains(textOf(sql, token).toUpper());
}

// The index past the parenthesis that closes the one at `open`.
qsizetype pastClosing(const QString& sql, const QList<Token>& list, qsizetype open, qsizetype end) {
    // Nested pairs are counted, so in CHECK (a IN (1, 2)) the inner parenthesis does not end the
    // range. Without a matching one the result is `end`.
    int depth = 0;
    for (qsizetype at = open; at < end; ++at) {
        if (isSymbol(sql, list[at], '(')) ++depth;
        else if (isSymbol(sql, list[at], ')') && --depth == 0) return at + 1;
    }
    return end;
}

// The first name of each item of the parenthesised list at `open`.
QStringList listedNames(const QString& sql, const QList<Token>& list, qsizetype open, qsizetype end) {
    // Only the first token of an item is taken: (a COLLATE NOCASE, "b" DESC) gives a and b. Commas
    // inside nested parentheses start no new item.
    QStringList names;
    bool itemStart = true;
    int depth = 0;
    for (qsizetype at = open + 1; at < end; ++at) {
        const Token& token = list[at];
        if (isSymbol(sql, token, ')') && depth == 0) break;
        if (isSymbol(sql, token, '(')) {
            ++depth;
        } else if (isSymbol(sql, token, ')')) {
            --depth;
        } else if (depth == 0 && isSymbol(sql, token, ',')) {
            itemStart = true;
        } else if (itemStart) {
            names << unquoted(sql, token);
            itemStart = false;
        }
    }
    return names;
}

// Whether the token at `at` starts another constraint of a column: NOT NULL
// does, NOT DEFERRABLE and ON DELETE SET NULL of a foreign key do not.
bool startsColumnConstraint(const QString& sql, const QList<Token>& list, qsizetype at, qsizetype end) {
    static const QSet<QString> starts = {"CONSTRAINT", "PRIMARY",    "NULL",      "UNIQUE", "CHECK",
                                         "DEFAULT",    "REFERENCES", "GENERATED", "AS",     "COLLATE"};
    // NOT is decided by the word after it, so NOT DEFERRABLE remains part of the foreign key
    // before it.
    if (isKeyword(sql, list[at], {"NOT"})) return at + 1 < end && isKeyword(sql, list[at + 1], {"NULL"});
    // The word before is checked as well: in ON DELETE SET NULL or SET DEFAULT the last word is an
    // action and does not end the foreign key.
    return isKeyword(sql, list[at], starts) && !(at > 0 && isKeyword(sql, list[at - 1], {"SET"}));
}

// The foreign keys of `columns` whose REFERENCES stand among the tokens from
// `from` to `end`, outside parentheses; `owner` is the definition's first token.
QList<CreateTableText::ForeignKey> foreignKeys(const QString& sql, const QList<Token>& list, qsizetype owner,
                                               qsizetype from, qsizetype end, const QStringList& columns) {
    QList<CreateTableText::ForeignKey> found;
    int depth = 0;
    for (qsizetype at = from; at < end; ++at) {
        if (isSymbol(sql, list[at], '(')) ++depth;
        else if (isSymbol(sql, list[at], ')')) --depth;
        // Depth must be 0, so a word inside a CHECK or DEFAULT expression is not mistaken for a
        // clause, and a parent name has to follow.
        if (depth != 0 || !isKeyword(sql, list[at], {"REFERENCES"}) || at + 1 >= end) continue;
        CreateTableText::ForeignKey key{columns, unquoted(sql, list[at + 1]), {}, 0, 0};
        // A named key starts two tokens earlier, at CONSTRAINT, so that cutting it out takes its
        // name along. The bound keeps the look back inside the range.
        const qsizetype first = at >= from + 2 && isKeyword(sql, list[at - 2], {"CONSTRAINT"}) ? at - 2 : at;
        qsizetype next = at + 2;
        if (next < end && isSymbol(sql, list[next], '(')) {
            key.parentColumns = listedNames(sql, list, next, end);
            next = pastClosing(sql, list, next, end);
        }
        while (next < end && !startsColumnConstraint(sql, list, next, end)) ++next;
        // Offsets are made relative to the definition's first token, so they can be applied
        // directly to the definition text stored beside them.
        key.start = list[first].start - list[owner].start;
        key.end = list[next - 1].end - list[owner].start;
        found << key;
        // The loop's increment then continues at `next`, the first token after this key, so a
        // second REFERENCES in the same column is found too.
        at = next - 1;
    }
    return found;
}

CreateTableText::Column column(const QString& sql, const QList<Token>& list, qsizetype from, qsizetype end) {
    static const QSet<QString> constraintWords = {"CONSTRAINT", "PRIMARY",    "NOT",       "NULL", "UNIQUE", "CHECK",
                                                  "DEFAULT",    "REFERENCES", "GENERATED", "AS",   "COLLATE"};
    // Type words run up to the first constraint word, then an optional length follows. For Total
    // DECIMAL(10, 2) NOT NULL DEFAULT 0 this stops at the parenthesis, the next line moves past
    // it, and the constraints text is NOT NULL DEFAULT 0. A column without a type goes straight to
    // its constraints.
    qsizetype at = from + 1;
    while (at < end && list[at].kind == Token::Word && !isKeyword(sql, list[at], constraintWords)) ++at;
    if (at < end && isSymbol(sql, list[at], '(')) at = pastClosing(sql, list, at, end);
    const qsizetype last = list[end - 1].end;
    const QString name = unquoted(sql, list[from]);
    return {name, sql.mid(list[from].start, last - list[from].start),
            at < end ? sql.mid(list[at].start, last - list[at].start) : QString(),
            foreignKeys(sql, list, from, at, end, {name})};
}

CreateTableText::Constraint constraint(const QString& sql, const QList<Token>& list, qsizetype from, qsizetype end) {
    CreateTableText::Constraint made{sql.mid(list[from].start, list[end - 1].end - list[from].start), {}, false, {}};
    // Passes over CONSTRAINT and its name, so named and unnamed constraints are recognised by the
    // same word.
    const qsizetype kind = isKeyword(sql, list[from], {"CONSTRAINT"}) ? from + 2 : from;
    if (kind + 2 < end && isKeyword(sql, list[kind], {"FOREIGN"}) && isSymbol(sql, list[kind + 2], '(')) {
        made.foreignKeys = foreignKeys(sql, list, from, kind, end, listedNames(sql, list, kind + 2, end));
        // Here the key is the entire constraint, so its span is widened from the REFERENCES part
        // to the full definition.
        for (CreateTableText::ForeignKey& key : made.foreignKeys) {
            key.start = 0;
            key.end = made.definition.size();
        }
        return made;
    }
    // Other kinds, such as CHECK, keep only their text and have no key columns.
    if (kind >= end || !isKeyword(sql, list[kind], {"PRIMARY", "UNIQUE"})) return made;
    made.primaryKey = isKeyword(sql, list[kind], {"PRIMARY"});
    for (qsizetype at = kind; at < end; ++at)
        if (isSymbol(sql, list[at], '(')) {
            made.keyColumns = listedNames(sql, list, at, end);
            break;
        }
    return made;
}

}  // namespace

CreateTableText CreateTableText::parse(const QString& sql) {
    static const QSet<QString> constraintStarts = {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"};
    CreateTableText parsed;
    const QList<Token> list = tokens(sql);
    // Everything up to the first parenthesis is the statement's head. Without one, `open` ends at
    // the list's size and the result stays empty.
    qsizetype open = 0;
    while (open < list.size() && !isSymbol(sql, list[open], '(')) ++open;
    qsizetype itemStart = open + 1;
    int depth = 0;
    for (qsizetype at = open + 1; at < list.size(); ++at) {
        const Token& token = list[at];
        // Worked out before the depth changes: at depth 0 a closing parenthesis belongs to the
        // column list itself, not to an item.
        const bool closing = isSymbol(sql, token, ')') && depth == 0;
        if (isSymbol(sql, token, '(')) ++depth;
        else if (isSymbol(sql, token, ')') && !closing) --depth;
        // An item ends at a comma of the list or at its closing parenthesis. The comma in
        // DECIMAL(10, 2) is met at depth 1 and passed over.
        if (!closing && !(depth == 0 && isSymbol(sql, token, ','))) continue;
        if (at > itemStart) {
            if (isKeyword(sql, list[itemStart], constraintStarts))
                parsed.constraints << constraint(sql, list, itemStart, at);
            else parsed.columns << column(sql, list, itemStart, at);
        }
        // Table options after the list, such as WITHOUT ROWID, are not read.
        if (closing) break;
        itemStart = at + 1;
    }
    return parsed;
}

QString quotedName(QString name) {
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString normalizedSql(const QString& text) {
    QStringList words;
    // Symbols are separate tokens, so decimal(10,2) and DECIMAL (10, 2) both give DECIMAL ( 10 , 2
    // ).
    for (const Token& token : tokens(text))
        words << (token.kind == Token::Word ? textOf(text, token).toUpper() : textOf(text, token));
    return words.join(QLatin1Char(' '));
}

}  // namespace morva::updater
