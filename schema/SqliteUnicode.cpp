#include "schema/SqliteUnicode.h"

#include <sqlite3.h>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QVariant>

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

// The code points that fold alike, by their folding, for the foldings that
// more than one code point shares ('k': K, k and the Kelvin sign).
const QHash<char32_t, QList<char32_t>>& foldingGroups() {
    static const QHash<char32_t, QList<char32_t>> groups = [] {
        QHash<char32_t, QList<char32_t>> byFolding;
        for (char32_t c = 0; c <= QChar::LastValidCodePoint; ++c) {
            const char32_t folded = QChar::toCaseFolded(c);
            if (folded == c || QChar::isSurrogate(c)) continue;
            QList<char32_t>& group = byFolding[folded];
            if (group.isEmpty()) group << folded;
            group << c;
        }
        return byFolding;
    }();
    return groups;
}

// What NOCASE compares: A-Z as a-z, everything else as it is.
char32_t nocaseFolded(char32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

}  // namespace

std::optional<QStringList> nocaseSpellings(const QString& text, qsizetype limit) {
    QStringList spellings{QString()};
    for (const char32_t c : text.toUcs4()) {
        const auto group = foldingGroups().constFind(QChar::toCaseFolded(c));
        QList<char32_t> forms;
        if (group != foldingGroups().cend())
            for (const char32_t member : *group)
                if (!forms.contains(nocaseFolded(member))) forms << nocaseFolded(member);
        if (forms.size() <= 1) {
            for (QString& spelling : spellings) spelling += QString::fromUcs4(&c, 1);
            continue;
        }
        if (spellings.size() * forms.size() > limit) return std::nullopt;
        QStringList longer;
        longer.reserve(spellings.size() * forms.size());
        for (const QString& spelling : spellings)
            for (const char32_t form : forms) longer << spelling + QString::fromUcs4(&form, 1);
        spellings = longer;
    }
    return spellings;
}

bool installUnicodeCaseFolding(QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return false;
    sqlite3* sqlite = *static_cast<sqlite3* const*>(handle.constData());
    if (!sqlite) return false;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_collation(sqlite, kUnicodeCollation, SQLITE_UTF8, nullptr, compareFolded) == SQLITE_OK &&
           sqlite3_create_function(sqlite, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function(sqlite, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace morva::db
