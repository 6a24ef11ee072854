#pragma once

#include <string>

#include "tests/support/FakeService.h"

// Fake stamping providers on 127.0.0.1 over TLS, with a test CA made for
// the test run, so the library's peer verification stays on.
namespace fiscora::test {

using morva::test::FakeService;
using morva::test::Handler;
using morva::test::SeenRequest;
using morva::test::TestPki;

inline const std::string TestNamespace = "https://ecodex.test/2011/CFDI";
inline const std::string TestIntegratorId = "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d";
inline const std::string ProviderToken = "tok-7781";
inline const std::string StampUuid = "6A1B2C3D-0000-4000-8000-00000000ABCD";
inline const std::string StampDate = "2026-12-16T10:00:00";
inline const std::string SatSeal = "U0FULXNlYWwtb2YtdGVzdA==";

std::string SoapFault(const std::string& spanishText);
// A stamp element for a document sealed with `selloCFD`.
std::string StampElement(const std::string& selloCFD);
// The document's text with a Complemento holding the stamp before its closing tag.
std::string StampedDocument(const std::string& cfdi);
// The text of the `name` element of a request envelope, decoded.
std::string RequestValue(const std::string& envelope, const std::string& name);

// The main provider, answering every operation as a healthy account would.
// `stampFault` set: TimbraXML answers that fault.
struct FakeEcodex {
    FakeEcodex();
    FakeService service;
    std::string stampFault;
};

// The backup provider: stamps, cancels with 201 and has 250 stamps left.
// `stampReply` set: the stamping reply instead of the stamp element.
struct FakeBackup {
    FakeBackup();
    FakeService service;
    std::string stampReply;
};

}  // namespace fiscora::test
