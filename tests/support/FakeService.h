#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class SSLServer;
}

// HTTPS services on 127.0.0.1 for tests, with a test CA made for the test
// run, so the code under test keeps verifying its peers. No Qt, no database.
namespace morva::test {

// A test CA, a server certificate for 127.0.0.1 signed by it, and a second
// CA that signed nothing the fakes serve.
struct TestPki {
    std::filesystem::path caFile, serverCertificate, serverKey, otherCaFile;
    static const TestPki& get();
};

struct SeenRequest {
    std::string version;  // "HTTP/1.0"
    std::string path;
    std::map<std::string, std::string> query;  // decoded
    std::string soapAction, contentType, body;
};

using Handler = std::function<std::string(const SeenRequest&)>;

// One HTTPS service answering POSTs by path and recording them.
class FakeService {
public:
    FakeService();
    ~FakeService();
    void on(const std::string& path, Handler handler);
    std::string url() const;  // https://127.0.0.1:<port>
    std::vector<SeenRequest> seen() const;

private:
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Handler> handlers_;
    std::vector<SeenRequest> seen_;
};

}  // namespace morva::test
