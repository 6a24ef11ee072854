/*
 * Asks the main and then the backup provider for the stamp balance, joins both answers into one
 * text and stores it, reshaped as INI lines, in the job file's [Saldo] section. The success code
 * is set last, after both queries and the write have returned.
 */
#include "fiscal_library/frame/TextUtils.h"
#include "fiscal_library/jobs/Jobs.h"
#include "fiscal_library/jobs/ProviderJobSteps.h"
#include "fiscal_library/providers/ComercioDigital.h"

namespace fiscora {
namespace {

// The balance texts as INI lines: "Vigencia del " opens the OK line, " : "
// becomes "=", blanks become "_", blank lines go; each one pass over the text.
std::string asIniLines(std::string text) {
    // The order of the rules matters: " : " has to go before single blanks, or it would turn into
    // "_:_". "Vigencia del 01/02 : 5 MB" ends as "OK", a line break and "Vigencia=01/02=5_MB".
    static constexpr std::pair<std::string_view, std::string_view> rules[] = {
        {"Vigencia del ", "OK\r\nVigencia="}, {" : ", "="}, {" ", "_"}, {"\r\n\r\n", "\r\n"}};
    for (const auto& [from, to] : rules)
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    return text;
}

}  // namespace

void RunBalanceJob(JobContext& job) {
    // The old section goes before the first query, so earlier balances are not taken for the
    // result of this job.
    if (job.jobFile().sectionExists("Saldo")) job.jobFile().eraseSection("Saldo");
    if (IsMainProviderJob(job)) {
        const ServiceChoice choice = ReadService(job);
        job.WriteProcessLog("Enviando instruccion de Consulta de Saldos");
        std::string balance = TEcodexEngine(job.settings().providers)
                                  .GetAccountStatus(choice.service, job.ReadJobKey("Ecodex", "RFC", true),
                                                    FixedTransactionId, choice.integratorId)
                                  .message;
        job.WriteProcessLog("Consulta de Saldo del PAC de Respaldo");
        const std::string taxId = job.ReadJobKey("Ecodex", "RFC", true);
        const Service service = ReadService(job).service;
        const std::string backup = BackupProvider(job.settings().providers).BackupBalance(service, taxId).message;
        // The blank line keeps the two answers apart; asIniLines later shrinks it to one line
        // break.
        balance += "\r\n\r\n" + backup;
        job.WriteProcessLog("Saldo PAC de Respaldo >>" + backup);
        job.WriteProcessLog("Exportando resultados al archivo ini");
        job.jobFile().writeString("Saldo", "Datos", asIniLines(balance));
        job.result().LastErrorCode = 0;
    }
    job.WriteProcessLog(BalanceJob.endLine);
}

}  // namespace fiscora
