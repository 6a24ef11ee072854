// Writes the package's CatalogosSAT.db: the SAT units from their catalogue
// text, the product and service keys and their classification empty.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "updater/steps/SatCatalogues.h"

namespace {

// c_ClaveUnidad as tab-separated UTF-8 text, after its header line: key,
// name, description, note, valid from, valid to, symbol.
void writeUnits(morva::db::Database& file, const QString& unitsPath) {
    QFile units(unitsPath);
    // Text mode turns Windows line ends into plain newlines, so the last field of a line carries
    // no stray carriage return.
    if (!units.open(QIODevice::ReadOnly | QIODevice::Text))
        throw morva::db::DbError(QStringLiteral("No se puede leer %1").arg(unitsPath));
    const QStringList lines = QString::fromUtf8(units.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One transaction for the whole list: a malformed line leaves none of the units in the table.
    file.transaction([&] {
        // Starting at 1 passes over the header and also numbers the rows, so the first unit gets
        // Id 1.
        for (qsizetype n = 1; n < lines.size(); ++n) {
            const QStringList fields = lines[n].split(QLatin1Char('\t'));
            if (fields.size() != 7)
                throw morva::db::DbError(QStringLiteral("Renglón %1 de %2 sin sus 7 campos").arg(n + 1).arg(unitsPath));
            file.insert(QStringLiteral("Tbl_SAT_Unidades"), {{"Id", int(n)},
                                                             {"ClaveUnidad", fields[0]},
                                                             {"Nombre", fields[1]},
                                                             {"Descripcion", fields[2]},
                                                             {"Nota", fields[3]},
                                                             {"FechaDeInicioDeVigencia", fields[4]},
                                                             {"FechaDeFinDeVigencia", fields[5]},
                                                             {"Simbolo", fields[6]}});
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() != 2) {
        std::fprintf(stderr, "Uso: write_sat_catalogues c_claves_unidades.tsv CatalogosSAT.db\n");
        return 2;
    }
    try {
        // The database is created first, so an output path that already exists is refused before
        // the text file is opened. The temporary connection lives until writeUnits returns.
        writeUnits(*morva::updater::createSatCatalogueFile(arguments[1]), arguments[0]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
