/*
 * Parses two CREATE TABLE statements and checks the pieces cut out of them: names without quotes,
 * definitions as written, the constraints after a column's type, key columns, and the stretch of
 * text a foreign key takes. The pieces are joined into lines of text, so one comparison shows
 * every difference at once.
 */
#include <gtest/gtest.h>

#include "updater/steps/CreateTableText.h"

namespace morva::updater::test {
namespace {

// Names, strings and comments that hold commas and parentheses, as an
// installation's own statement may.
TEST(CreateTableText, CutsAStatementIntoItsDefinitionsAsWritten) {
    // A comma ends a definition only outside parentheses, quotes and comments. The comment after
    // Id's comma must not become part of Nombre, nor the one before Nivel's comma part of Nivel.
    const CreateTableText text = CreateTableText::parse(
        "CREATE TABLE \"tbl_app_clientes\" (Id INTEGER PRIMARY KEY, -- the key, (numbered)\n"
        "  Nombre TEXT COLLATE NOCASE, \"Nota, (interna)\" VARCHAR(20, 2) NOT NULL DEFAULT 'a, (b)',\n"
        "  [Nivel] INTEGER CHECK (Nivel IN (1, 2)) /* 1 o 2 */, Mayus TEXT AS (upper(\"Nota, (interna)\")),\n"
        "  `Sin tipo`, CONSTRAINT ux UNIQUE (\"Nota, (interna)\" COLLATE NOCASE, Nivel), PRIMARY KEY (Id),\n"
        "  CHECK (Nivel > 0))");
    // The name loses its quotes while the definition keeps them, and the constraints start only
    // after the type with its "(20, 2)".
    const QString note =
        "Nota, (interna) | \"Nota, (interna)\" VARCHAR(20, 2) NOT NULL DEFAULT 'a, (b)' | NOT NULL DEFAULT 'a, (b)'";
    QStringList columns;
    for (const CreateTableText::Column& column : text.columns)
        columns << column.name + " | " + column.definition + " | " + column.constraints;
    EXPECT_EQ(columns, (QStringList{
                           "Id | Id INTEGER PRIMARY KEY | PRIMARY KEY",
                           "Nombre | Nombre TEXT COLLATE NOCASE | COLLATE NOCASE",
                           note,
                           "Nivel | [Nivel] INTEGER CHECK (Nivel IN (1, 2)) | CHECK (Nivel IN (1, 2))",
                           "Mayus | Mayus TEXT AS (upper(\"Nota, (interna)\")) | AS (upper(\"Nota, (interna)\"))",
                           "Sin tipo | `Sin tipo` | ",
                       }));
    // Stops the test if the count is wrong, because the lines below index the list up to 2.
    ASSERT_EQ(text.constraints.size(), 3);
    EXPECT_EQ(text.constraints[0].definition, "CONSTRAINT ux UNIQUE (\"Nota, (interna)\" COLLATE NOCASE, Nivel)");
    // COLLATE NOCASE belongs to the key's entry but not to the column's name, so only the bare
    // names are expected.
    EXPECT_EQ(text.constraints[0].keyColumns, (QStringList{"Nota, (interna)", "Nivel"}));
    EXPECT_FALSE(text.constraints[0].primaryKey);
    EXPECT_TRUE(text.constraints[1].primaryKey);
    EXPECT_EQ(text.constraints[1].keyColumns, QStringList{"Id"});
    // A CHECK names Nivel too, but only a key has key columns.
    EXPECT_EQ(text.constraints[2].keyColumns, QStringList());
    // Case, spacing and comments make no difference outside a string; inside one the case counts,
    // as the next line shows with 'a' and 'A'.
    EXPECT_EQ(normalizedSql("not  null\n-- x\n default 'A b'"), normalizedSql("NOT NULL DEFAULT 'A b'"));
    EXPECT_NE(normalizedSql("DEFAULT 'a'"), normalizedSql("DEFAULT 'A'"));
}

// Each foreign key with what it refers to and the text it takes in its
// definition: a column's ends where the column's next constraint starts.
TEST(CreateTableText, FindsEachForeignKeyAndTheTextItTakes) {
    // Words that occur twice are the hard part: NOT DEFERRABLE belongs to the key but NOT NULL to
    // the column, and SET DEFAULT to the key but DEFAULT 0 to the column. The REFERENCES inside
    // C's string must not be found at all.
    const CreateTableText text = CreateTableText::parse(
        "CREATE TABLE t (A INTEGER CONSTRAINT fk_a REFERENCES \"Padre\" (Id) ON DELETE SET NULL NOT DEFERRABLE "
        "NOT NULL, B INTEGER NOT NULL REFERENCES padre ON UPDATE SET DEFAULT DEFAULT 0, C TEXT CHECK (C <> 'REFERENCES "
        "x'), CONSTRAINT fk_c FOREIGN KEY (C, \"B\") REFERENCES otra (X, Y) MATCH FULL)");
    QStringList found;
    const auto list = [&](const QString& definition, const QList<CreateTableText::ForeignKey>& keys) {
        // start and end count from the beginning of the definition, not of the statement, and end
        // lies one past the last character.
        for (const CreateTableText::ForeignKey& key : keys)
            found << key.columns.join(',') + " > " + key.parent + " (" + key.parentColumns.join(',') +
                         "): " + definition.mid(key.start, key.end - key.start);
    };
    for (const CreateTableText::Column& column : text.columns) list(column.definition, column.foreignKeys);
    for (const CreateTableText::Constraint& constraint : text.constraints)
        list(constraint.definition, constraint.foreignKeys);
    // The parent keeps the case it was written in, and a reference without a column list gives an
    // empty one, as for B.
    EXPECT_EQ(found, (QStringList{
                         "A > Padre (Id): CONSTRAINT fk_a REFERENCES \"Padre\" (Id) ON DELETE SET NULL NOT DEFERRABLE",
                         "B > padre (): REFERENCES padre ON UPDATE SET DEFAULT",
                         "C,B > otra (X,Y): CONSTRAINT fk_c FOREIGN KEY (C, \"B\") REFERENCES otra (X, Y) MATCH FULL",
                     }));
    // The columns of a foreign key are listed with the foreign key alone, not as key columns of
    // the constraint.
    EXPECT_TRUE(text.constraints[0].keyColumns.isEmpty());
}

}  // namespace
}  // namespace morva::updater::test
