#include "tests/support/FakeService.h"

#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace morva::test {
namespace fs = std::filesystem;
namespace {

void mustRun(const std::string& command) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) throw std::runtime_error("fallo: " + command);
}

}  // namespace

const TestPki& TestPki::get() {
    static const TestPki pki = [] {
        const fs::path dir = fs::temp_directory_path() / ("fiscora-pki-" + std::to_string(getpid()));
        fs::create_directories(dir);
        TestPki made{dir / "ca.pem", dir / "server.pem", dir / "server.key", dir / "other-ca.pem"};
        const std::string d = "'" + dir.string() + "/";
        for (const char* ca : {"ca", "other-ca"})
            mustRun("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=Fiscora Test " + std::string(ca) +
                    "' -keyout " + d + ca + ".key' -out " + d + ca + ".pem'");
        std::ofstream(dir / "ext.cnf") << "subjectAltName=IP:127.0.0.1\n";
        mustRun("openssl req -newkey rsa:2048 -nodes -subj '/CN=127.0.0.1' -keyout " + d + "server.key' -out " + d +
                "server.csr'");
        mustRun("openssl x509 -req -days 2 -in " + d + "server.csr' -CA " + d + "ca.pem' -CAkey " + d +
                "ca.key' -CAcreateserial -extfile " + d + "ext.cnf' -out " + d + "server.pem'");
        std::atexit([] { fs::remove_all(fs::temp_directory_path() / ("fiscora-pki-" + std::to_string(getpid()))); });
        return made;
    }();
    return pki;
}

FakeService::FakeService() {
    const TestPki& pki = TestPki::get();
    server_ = std::make_unique<httplib::SSLServer>(pki.serverCertificate.c_str(), pki.serverKey.c_str());
    server_->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        SeenRequest seen{request.version, request.path, {}, request.get_header_value("SOAPAction"),
                         request.get_header_value("Content-Type"), request.body};
        for (const auto& [key, value] : request.params) seen.query[key] = value;
        Handler handler;
        {
            std::lock_guard lock(mutex_);
            seen_.push_back(seen);
            if (auto found = handlers_.find(request.path); found != handlers_.end()) handler = found->second;
        }
        if (!handler) {
            response.status = 404;
            response.set_content("<html>No encontrado</html>", "text/html");
            return;
        }
        response.set_content(handler(seen), "text/xml; charset=utf-8");
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

FakeService::~FakeService() {
    server_->stop();
    thread_.join();
}

void FakeService::on(const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_[path] = std::move(handler);
}

std::string FakeService::url() const { return "https://127.0.0.1:" + std::to_string(port_); }

std::vector<SeenRequest> FakeService::seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
}

}  // namespace morva::test
