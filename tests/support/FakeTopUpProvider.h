#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/support/FakeService.h"

namespace morva::test {

// The top-up aggregator on 127.0.0.1: its WSDL at /Service.asmx (the service
// "Service", port "ServiceSoap" posting back to itself) and scripted answers
// per operation.
class FakeTopUpProvider {
public:
    static constexpr const char* kNamespace = "http://rpm.test/ws/";
    static constexpr const char* kPath = "/Service.asmx";

    // `results` renames the result wrapper of some operations in the WSDL.
    explicit FakeTopUpProvider(std::map<std::string, std::string> results = {});

    std::string endpoint() const { return service.url() + kPath; }
    std::string wsdl() const { return endpoint() + "?WSDL"; }

    void answer(const std::string& operation, std::vector<Reply> replies);
    void refuse(const std::string& operation) { answer(operation, {{"", 503}}); }
    std::vector<SeenRequest> calls(const std::string& operation) const;

    // An answer of `operation` whose result element holds `inner` (XML).
    std::string result(const std::string& operation, const std::string& inner) const;
    std::string transaction(const std::string& operation, const std::string& code, const std::string& message,
                            int id = 0, const std::string& date = "") const;

    FakeService service;

private:
    std::map<std::string, std::string> results_;
};

// The element names of a recorded request's parameter `element`, in order,
// with their texts ("Name=value").
std::vector<std::string> fieldsOf(const std::string& body, const std::string& element);

}  // namespace morva::test
