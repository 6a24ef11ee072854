/* Loads libFiscora.so as an outside C program does and calls every export
 * under its calling contract, including the length-prefixed output buffers.
 * Usage: fiscora_harness <path of libFiscora.so> */
#define _POSIX_C_SOURCE 200809L
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* These signatures must match the exports exactly: dlsym returns an untyped pointer, so neither
   compiler nor linker can notice a wrong argument list. */
typedef unsigned char (*JobFn)(const char*);
typedef unsigned char (*GenerateFn)(const char*, const char*);
typedef unsigned char (*GenerateExtFn)(const char*, const char*, char*, char*, char*, char*);
typedef unsigned char (*StampExtFn)(const char*, char*, char*, char*, char*);
typedef unsigned char (*CancelExtFn)(const char*, char*, char*);
typedef const char* (*TextFn)(void);
typedef unsigned char (*KeyTestFn)(const char*, const char*);

static int failures = 0;

/* Counts a failure and carries on, so one run reports every broken check. The do-while makes the
   macro a single statement that takes a semicolon. */
#define CHECK(cond)                                                  \
    do {                                                             \
        if (!(cond)) {                                               \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #cond); \
            ++failures;                                              \
        }                                                            \
    } while (0)

/* A missing export ends the run at once, since calling through a null pointer would crash before
   any result was printed. */
static void* load(void* lib, const char* name) {
    void* fn = dlsym(lib, name);
    if (!fn) {
        fprintf(stderr, "missing export %s\n", name);
        exit(1);
    }
    return fn;
}

/* A caller buffer: int32 capacity, then capacity characters and a NUL. */
typedef struct {
    /* Holds the 4-byte prefix, up to 256 characters and the NUL, so a capacity given to prepare()
       must not exceed 256. */
    char storage[4 + 256 + 1];
} Buffer;

/* Fills the storage with X first, so that a NUL or character found later was put there by the
   call. The returned pointer skips the prefix: the library finds the capacity in the 4 bytes
   before the address it receives. */
static char* prepare(Buffer* b, int32_t capacity) {
    memset(b->storage, 'X', sizeof b->storage);
    memcpy(b->storage, &capacity, 4);
    return b->storage + 4;
}

/* The call replaces the capacity in the prefix with the number of characters written, without the
   NUL. It is valid after the call; before it, the same bytes still hold the capacity. memcpy
   avoids reading an int32 from a possibly unaligned char array. */
static int32_t lengthOf(const Buffer* b) {
    int32_t n;
    memcpy(&n, b->storage, 4);
    return n;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s libFiscora.so\n", argv[0]);
        return 2;
    }
    char dir[] = "/tmp/fiscora-harness-XXXXXX";
    if (!mkdtemp(dir)) return 2;
    /* Both variables are set before dlopen, so code that runs while the library loads sees them as
       well. */
    setenv("TMPDIR", dir, 1);
    setenv("FISCORA_SETTINGS", "/nonexistent/fiscora.ini", 1);

    /* RTLD_NOW makes unresolved symbols fail here, with a message, instead of at some later call. */
    void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        fprintf(stderr, "dlopen: %s\n", dlerror());
        return 1;
    }
    GenerateFn GeneraCFD = (GenerateFn)load(lib, "GeneraCFD");
    GenerateExtFn GeneraCFDExt = (GenerateExtFn)load(lib, "GeneraCFDExt");
    GenerateFn GeneraCFD2 = (GenerateFn)load(lib, "GeneraCFD2");
    JobFn TimbrarCFD = (JobFn)load(lib, "TimbrarCFD");
    StampExtFn TimbrarCFDExt = (StampExtFn)load(lib, "TimbrarCFDExt");
    JobFn CancelarCFD = (JobFn)load(lib, "CancelarCFD");
    CancelExtFn CancelarCFDExt = (CancelExtFn)load(lib, "CancelarCFDExt");
    JobFn RecuperaAcuseCancelacion = (JobFn)load(lib, "RecuperaAcuseCancelacion");
    JobFn ConsultaSaldo = (JobFn)load(lib, "ConsultaSaldo");
    JobFn RecuperarCFD = (JobFn)load(lib, "RecuperarCFD");
    TextFn FiscoraVersion = (TextFn)load(lib, "FiscoraVersion");
    KeyTestFn PruebaClaveDeLlavePrivada = (KeyTestFn)load(lib, "PruebaClaveDeLlavePrivada");
    TextFn GetError = (TextFn)load(lib, "GetError");
    TextFn GetErrorExt = (TextFn)load(lib, "GetErrorExt");
    TextFn CadenaOriginal = (TextFn)load(lib, "CadenaOriginal");
    TextFn SelloDigital = (TextFn)load(lib, "SelloDigital");

    /* Before any job: empty texts, never NULL; the version is one constant. */
    CHECK(GetError() != NULL && GetError()[0] == '\0');
    CHECK(GetErrorExt() != NULL && GetErrorExt()[0] == '\0');
    CHECK(CadenaOriginal() != NULL && SelloDigital() != NULL);
    CHECK(strcmp(FiscoraVersion(), "Fiscora V2.1 vig. 170201") == 0);
    /* Compares addresses, not text: repeated calls must return the same pointer. */
    CHECK(FiscoraVersion() == FiscoraVersion());

    char missing[512];
    snprintf(missing, sizeof missing, "%s/none.ini", dir);
    char missingTxt[512];
    snprintf(missingTxt, sizeof missingTxt, "%s/none.txt", dir);

    /* Every job on a missing file ends with code 1 and the path as detail. */
    CHECK(TimbrarCFD(missing) == 1);
    CHECK(strcmp(GetError(), "No se encontro el archivo") == 0);
    CHECK(strcmp(GetErrorExt(), missing) == 0);
    CHECK(GeneraCFD(missing, "secreto") == 1);
    CHECK(GeneraCFD2(missingTxt, "secreto") == 1);
    CHECK(strcmp(GetErrorExt(), missingTxt) == 0);
    CHECK(CancelarCFD(missing) == 1);
    CHECK(RecuperaAcuseCancelacion(missing) == 1);
    CHECK(ConsultaSaldo(missing) == 1);
    CHECK(RecuperarCFD(missing) == 1);
    /* A NULL path is handled as a file that is not found, but there is no path to report, so the
       detail is empty. */
    CHECK(TimbrarCFD(NULL) == 1);
    CHECK(strcmp(GetError(), "No se encontro el archivo") == 0);
    CHECK(GetErrorExt()[0] == '\0');

    /* Copy-out: capacity 10 for a longer text gives 10 characters and a NUL. */
    Buffer original, seal, text, detail;
    /* Each output has its own buffer, so the order in which C evaluates the prepare() calls does
       not matter. The job still returns 1 when its text is cut short. */
    CHECK(TimbrarCFDExt(missing, prepare(&original, 100), prepare(&seal, 100), prepare(&text, 10),
                        prepare(&detail, 256)) == 1);
    CHECK(lengthOf(&text) == 10);
    CHECK(memcmp(text.storage + 4, "No se enco", 10) == 0 && text.storage[4 + 10] == '\0');
    CHECK(lengthOf(&detail) == (int32_t)strlen(missing));
    CHECK(strcmp(detail.storage + 4, missing) == 0);
    /* Outputs without a value are still written: length 0 and a NUL over the X filling. */
    CHECK(lengthOf(&original) == 0 && original.storage[4] == '\0');
    CHECK(lengthOf(&seal) == 0 && seal.storage[4] == '\0');

    /* A negative capacity acts like zero: nothing but the NUL is stored. The message fits its 256
       places and reports its full length, 25. */
    CHECK(GeneraCFDExt(missing, "secreto", prepare(&original, 50), prepare(&seal, 50), prepare(&text, 256),
                       prepare(&detail, -3)) == 1);
    CHECK(strcmp(text.storage + 4, "No se encontro el archivo") == 0 && lengthOf(&text) == 25);
    CHECK(lengthOf(&detail) == 0 && detail.storage[4] == '\0');

    /* NULL output buffers are skipped. */
    CHECK(GeneraCFDExt(missing, NULL, NULL, NULL, NULL, NULL) == 1);
    CHECK(CancelarCFDExt(missing, prepare(&text, 3), NULL) == 1);
    CHECK(lengthOf(&text) == 3 && memcmp(text.storage + 4, "No ", 3) == 0 && text.storage[4 + 3] == '\0');

    /* Here 0 means that the key and password were not accepted, the reverse of the job functions,
       where 0 is success. */
    CHECK(PruebaClaveDeLlavePrivada("/nonexistent/key.key", "x") == 0);
    CHECK(PruebaClaveDeLlavePrivada(NULL, NULL) == 0);

    /* From here on the function pointers and any text they returned are invalid. */
    dlclose(lib);
    char log[600];
    snprintf(log, sizeof log, "rm -rf '%s'", dir);
    /* The folder is removed after the library is unloaded, and a failed removal counts as a
       failure of the run. */
    if (system(log) != 0) ++failures;
    if (failures) fprintf(stderr, "%d check(s) failed\n", failures);
    else printf("all exports behave\n");
    return failures ? 1 : 0;
}
