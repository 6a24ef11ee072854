#pragma once

#include <string>

#include "fiscal_library/frame/JobContext.h"

// The bodies of the job exports, run after the start of the job. A key
// password is the caller's bytes, in the library's boundary encoding.
namespace fiscora {

void GenerateFromIniJob(JobContext& job, const std::string& keyPassword);   // GeneraCFD, GeneraCFDExt
void GenerateFromTextJob(JobContext& job, const std::string& keyPassword);  // GeneraCFD2
void RunStampJob(JobContext& job);                                          // TimbrarCFD, TimbrarCFDExt
void RunCancelJob(JobContext& job);                                         // CancelarCFD, CancelarCFDExt
void RunReceiptJob(JobContext& job);                                        // RecuperaAcuseCancelacion
void RunBalanceJob(JobContext& job);                                        // ConsultaSaldo
void RunRetrieveJob(JobContext& job);                                       // RecuperarCFD

// PruebaClaveDeLlavePrivada: whether the key file opens with the password.
bool TestPrivateKeyPassword(const std::string& keyPath, const std::string& password,
                            morva::IniFile::Encoding callerEncoding);

}  // namespace fiscora
