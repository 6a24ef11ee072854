/*
 * Writes each text as one UTF-8 line and answers a question at once, without reading any input,
 * showing the "No" beside it.
 */
#include "updater/app/ConsoleUi.h"

#include <cstdio>

namespace morva::updater {

void ConsoleUi::log(const QString& line) { std::fprintf(stdout, "%s\n", line.toUtf8().constData()); }

bool ConsoleUi::question(const QString& text) {
    std::fprintf(stderr, "%s No\n", text.toUtf8().constData());
    return false;
}

void ConsoleUi::message(const QString& text) { std::fprintf(stderr, "%s\n", text.toUtf8().constData()); }

}  // namespace morva::updater
