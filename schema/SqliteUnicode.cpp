#include "schema/SqliteUnicode.h"

#include <sqlite3.h>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <string>

namespace morva::db {
namespace {

QString fromUtf8(const void* data, int size) { return QString::fromUtf8(static_cast<const char*>(data), size); }

int compareFolded(void*, int sizeA, const void* a, int sizeB, const void* b) {
    return QString::compare(fromUtf8(a, sizeA), fromUtf8(b, sizeB), Qt::CaseInsensitive);
}

// SQL LIKE over case-folded text: '%' any run, '_' one character, `escape`
// makes the next character literal.
bool likeMatch(QStringView pattern, QStringView text, QChar escape) {
    qsizetype p = 0, t = 0, starP = -1, starT = -1;
    while (t < text.size()) {
        if (p < pattern.size()) {
            QChar pc = pattern[p];
            if (pc == QLatin1Char('%')) {
                starP = p++;
                starT = t;
                continue;
            }
            bool literal = false;
            if (!escape.isNull() && pc == escape && p + 1 < pattern.size()) {
                pc = pattern[++p];
                literal = true;
            }
            if ((!literal && pc == QLatin1Char('_')) || pc == text[t]) {
                ++p;
                ++t;
                continue;
            }
        }
        if (starP < 0) return false;
        p = starP + 1;
        t = ++starT;
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('%')) ++p;
    return p == pattern.size();
}

void likeFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    auto text = [](sqlite3_value* v) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v))
            .toCaseFolded();
    };
    QChar escape;
    if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        const QString e = text(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    // like(pattern, text [, escape])
    sqlite3_result_int(context, likeMatch(text(argv[0]), text(argv[1]), escape) ? 1 : 0);
}

// The program's rule: letters compare as their simple lowercase, one letter
// for one, as the server's citext compares. Qt keeps the capital I with dot
// (U+0130) as it is, since its full lowercase takes two letters; its simple
// lowercase is "i".
char32_t lowercase(char32_t c) { return c == 0x130 ? U'i' : QChar::toLower(c); }

int compareLowercase(void*, int sizeA, const void* a, int sizeB, const void* b) {
    const QList<uint> x = fromUtf8(a, sizeA).toUcs4();
    const QList<uint> y = fromUtf8(b, sizeB).toUcs4();
    for (qsizetype i = 0; i < x.size() && i < y.size(); ++i) {
        const char32_t lowerX = lowercase(x[i]);
        const char32_t lowerY = lowercase(y[i]);
        if (lowerX != lowerY) return lowerX < lowerY ? -1 : 1;
    }
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

// What NOCASE compares: A-Z as a-z, everything else as it is.
char32_t nocaseFolded(char32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// The letters NOCASE tells apart that the rule takes as one, in NOCASE's
// order, by their lowercase: "ñ" gives "Ñ" and "ñ", "k" gives "k" and the
// Kelvin sign. Letters not listed have one form.
const QHash<char32_t, QList<char32_t>>& nocaseForms() {
    static const QHash<char32_t, QList<char32_t>> forms = [] {
        QHash<char32_t, QList<char32_t>> byLowercase;
        for (char32_t c = 0; c <= QChar::LastValidCodePoint; ++c) {
            const char32_t lower = lowercase(c);
            if (lower == c || QChar::isSurrogate(c)) continue;
            QList<char32_t>& group = byLowercase[lower];
            if (group.isEmpty()) group << nocaseFolded(lower);
            if (!group.contains(nocaseFolded(c))) group << nocaseFolded(c);
        }
        erase_if(byLowercase, [](const auto& group) { return group.value().size() < 2; });
        for (QList<char32_t>& group : byLowercase) std::sort(group.begin(), group.end());
        return byLowercase;
    }();
    return forms;
}

QString spelled(const std::u32string& letters) { return QString::fromUcs4(letters.data(), qsizetype(letters.size())); }

}  // namespace

NocaseProbes nocaseProbes(const QString& text, qsizetype maxProbes) {
    // Each letter in its first form (the canonical spelling) and in its last.
    QList<QList<char32_t>> forms;
    std::u32string first, last;
    for (const char32_t c : text.toUcs4()) {
        const auto group = nocaseForms().constFind(lowercase(c));
        forms << (group == nocaseForms().cend() ? QList<char32_t>{nocaseFolded(c)} : *group);
        first += forms.last().first();
        last += forms.last().last();
    }
    // A match first differs from the canonical spelling at some letter, in one
    // of its other forms; the letters after it may take any form, so they lie
    // between the first and the last spelling of the rest. A match that does
    // not differ before letter `whole` lies in one last such range.
    NocaseProbes probes;
    const auto add = [&](const std::u32string& from, const std::u32string& to) {
        if (from == to) probes.exact << spelled(from);
        else probes.ranges.append({spelled(from), spelled(to)});
    };
    qsizetype whole = forms.size();
    qsizetype count = 1;
    for (qsizetype at = 0; at < forms.size(); ++at) {
        if (forms[at].size() < 2) continue;
        if (count + forms[at].size() - 1 > maxProbes) {
            whole = at;
            break;
        }
        count += forms[at].size() - 1;
        for (qsizetype other = 1; other < forms[at].size(); ++other) {
            std::u32string from = first;
            from[at] = forms[at][other];
            add(from, from.substr(0, at + 1) + last.substr(at + 1));
        }
    }
    add(first, first.substr(0, whole) + last.substr(whole));
    return probes;
}

bool installUnicodeCaseFolding(QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return false;
    sqlite3* sqlite = *static_cast<sqlite3* const*>(handle.constData());
    if (!sqlite) return false;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_collation(sqlite, kUnicodeCollation, SQLITE_UTF8, nullptr, compareFolded) == SQLITE_OK &&
           sqlite3_create_collation(sqlite, kLowercaseCollation, SQLITE_UTF8, nullptr, compareLowercase) == SQLITE_OK &&
           sqlite3_create_function(sqlite, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function(sqlite, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace morva::db
