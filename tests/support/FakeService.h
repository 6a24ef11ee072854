#pragma once

#include <chrono>
#include <deque>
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

// A scripted answer: its HTTP status and body, sent after `delay`.
struct Reply {
    std::string body;
    int status = 200;
    std::chrono::milliseconds delay{0};
};

// One HTTPS service answering POSTs by SOAPAction from scripted queues, else
// by path, and recording them; GETs get the documents it serves.
class FakeService {
public:
    FakeService();
    ~FakeService();
    void on(const std::string& path, Handler handler);
    // POSTs with this SOAPAction (without its quotes) take the replies in order; the last repeats.
    void script(const std::string& soapAction, std::vector<Reply> replies);
    // GET `path` answers `body` (a WSDL, say).
    void serve(const std::string& path, std::string body);
    // How many GETs of `path` were answered.
    int reads(const std::string& path) const;
    std::string url() const;  // https://127.0.0.1:<port>
    std::vector<SeenRequest> seen() const;
    // The POSTs seen with this SOAPAction.
    std::vector<SeenRequest> seen(const std::string& soapAction) const;

private:
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Handler> handlers_;
    std::map<std::string, std::deque<Reply>> scripts_;
    std::map<std::string, std::string> documents_;
    std::map<std::string, int> reads_;
    std::vector<SeenRequest> seen_;
};

}  // namespace morva::test
