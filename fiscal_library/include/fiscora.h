/*
 * Fiscora: Mexican electronic invoices (CFD 2.0/2.2, CFDI 3.0/3.2).
 *
 * Calling contract
 * - Ten job functions take the path of a job file written by the caller (an
 *   INI file; a line text file for GeneraCFD2), run one job to its end on the
 *   calling thread and return its code, 0 to 7:
 *     0 success, 1 file not found, 2 required key missing in the INI file,
 *     3 certificate problem, 4 certificate out of date (reserved),
 *     5 private key does not open with the password, 6 invalid version,
 *     7 general error.
 *   A null path reads as the empty text.
 * - Text arguments and returned texts are NUL-terminated Windows-1252 text,
 *   or UTF-8 when the library settings say so ([General] Codificacion=UTF-8
 *   in $FISCORA_SETTINGS, else ~/.config/fiscora/fiscora.ini).
 * - GetError, GetErrorExt, CadenaOriginal and SelloDigital never return NULL;
 *   their pointers stay valid until the next job function is called: copy the
 *   text first. FiscoraVersion returns the same constant text every time.
 * - The library runs one job at a time: calls from several threads are
 *   serialised by a lock inside the library; a text pointer read by one
 *   thread is invalidated by a job that another thread starts.
 *
 * Output buffers of the ...Ext functions
 *   Each output argument points at the first character of a caller buffer
 *   preceded by a signed 32-bit length field (native byte order):
 *
 *       | int32 capacity | char[0] char[1] ... char[capacity-1] | NUL |
 *                         ^ pointer passed
 *
 *   On entry the field holds the capacity in bytes, not counting the NUL,
 *   for which the buffer holds one more byte; a negative capacity counts as
 *   0. After the job the buffer holds the first min(length, capacity) bytes
 *   of the text and a NUL, and the field holds that count. Under UTF-8 the
 *   copy is cut at a character boundary, so it may stop up to 3 bytes short
 *   of the capacity. A NULL output pointer is skipped. The copy runs whatever
 *   the outcome of the job.
 */
#ifndef FISCORA_H
#define FISCORA_H

#ifdef __cplusplus
extern "C" {
#endif

/* Builds, seals and saves a document from an INI job file. */
unsigned char GeneraCFD(const char* jobIni, const char* keyPassword);
unsigned char GeneraCFDExt(const char* jobIni, const char* keyPassword, char* originalString, char* seal,
                           char* errorText, char* errorDetail);
/* The same from a line text job file. */
unsigned char GeneraCFD2(const char* jobTxt, const char* keyPassword);
/* Has a saved CFDI stamped by a stamping provider. */
unsigned char TimbrarCFD(const char* jobIni);
unsigned char TimbrarCFDExt(const char* jobIni, char* stampOriginalString, char* satSeal, char* errorText,
                            char* errorDetail);
/* Cancels a stamped CFDI. */
unsigned char CancelarCFD(const char* jobIni);
unsigned char CancelarCFDExt(const char* jobIni, char* errorText, char* errorDetail);
/* Fetches a cancellation receipt. */
unsigned char RecuperaAcuseCancelacion(const char* jobIni);
/* Writes the providers' stamp balances into the [Saldo] section of the job file. */
unsigned char ConsultaSaldo(const char* jobIni);
/* Fetches a stamped CFDI. */
unsigned char RecuperarCFD(const char* jobIni);

/* "Fiscora V2.1 vig. 170201". */
const char* FiscoraVersion(void);
/* 1 when the encrypted PKCS#8 key file opens with the password, else 0. No job, no log. */
unsigned char PruebaClaveDeLlavePrivada(const char* keyFile, const char* password);

/* Texts of the last job: error text, error detail, original string, seal. */
const char* GetError(void);
const char* GetErrorExt(void);
const char* CadenaOriginal(void);
const char* SelloDigital(void);

#ifdef __cplusplus
}
#endif

#endif /* FISCORA_H */
