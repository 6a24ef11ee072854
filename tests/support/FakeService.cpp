/*
 * Runs an HTTPS server on a background thread and makes the certificates it needs with the openssl
 * command. A POST is recorded first, then answered from the script for its SOAPAction, else by the
 * handler for its path, else with 404; a GET returns a stored document. Server threads and the
 * test share the maps and the request list, so both sides take the same mutex.
 */
#include "tests/support/FakeService.h"

#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "tests/support/HttpServerThread.h"

namespace morva::test {
namespace fs = std::filesystem;
namespace {

void mustRun(const std::string& command) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) throw std::runtime_error("fallo: " + command);
}

// A SOAPAction header's value without its quotes.
std::string unquoted(const std::string& action) {
    if (action.size() >= 2 && action.front() == '"' && action.back() == '"') return action.substr(1, action.size() - 2);
    return action;
}

}  // namespace

const TestPki& TestPki::get() {
    // A static local runs this once per process, however many services are made; the process id in
    // the folder name keeps parallel test programs apart.
    static const TestPki pki = [] {
        const fs::path dir = fs::temp_directory_path() / ("fiscora-pki-" + std::to_string(getpid()));
        fs::create_directories(dir);
        TestPki made{dir / "ca.pem", dir / "server.pem", dir / "server.key", dir / "other-ca.pem"};
        // Holds an opening quote with no closing one: each use appends a file name and the closing
        // quote, as in d + "server.key'".
        const std::string d = "'" + dir.string() + "/";
        const auto makeCa = [&d](const std::string& ca) {
            mustRun("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=Fiscora Test " + ca + "' -keyout " +
                    d + ca + ".key' -out " + d + ca + ".pem'");
        };
        makeCa("ca");
        makeCa("other-ca");
        // Clients that verify a peer reached by IP address look for it in the subjectAltName, so
        // the common name alone would not do.
        std::ofstream(dir / "ext.cnf") << "subjectAltName=IP:127.0.0.1\n";
        mustRun("openssl req -newkey rsa:2048 -nodes -subj '/CN=127.0.0.1' -keyout " + d + "server.key' -out " + d +
                "server.csr'");
        mustRun("openssl x509 -req -days 2 -in " + d + "server.csr' -CA " + d + "ca.pem' -CAkey " + d +
                "ca.key' -CAcreateserial -extfile " + d + "ext.cnf' -out " + d + "server.pem'");
        // atexit takes a plain function, so the lambda captures nothing and works out the folder
        // again.
        std::atexit([] { fs::remove_all(fs::temp_directory_path() / ("fiscora-pki-" + std::to_string(getpid()))); });
        return made;
    }();
    return pki;
}

FakeService::FakeService() {
    const TestPki& pki = TestPki::get();
    server_ = std::make_unique<httplib::SSLServer>(pki.serverCertificate.c_str(), pki.serverKey.c_str());
    server_->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        SeenRequest seen{request.version,
                         request.path,
                         {},
                         request.get_header_value("SOAPAction"),
                         request.get_header_value("Content-Type"),
                         request.body};
        // A parameter given more than once keeps its last value.
        for (const auto& [key, value] : request.params) seen.query[key] = value;
        Handler handler;
        std::optional<Reply> scripted;
        {
            // The lock covers recording and choosing only. The reply or handler is copied out, so
            // a slow reply does not hold up other requests and a handler may itself call this
            // object's locking methods.
            std::lock_guard lock(mutex_);
            seen_.push_back(seen);
            if (auto queue = scripts_.find(unquoted(seen.soapAction));
                queue != scripts_.end() && !queue->second.empty()) {
                scripted = queue->second.front();
                // The last reply stays in the queue: with A and B scripted, three calls get A, B,
                // B. An empty script leaves the choice to the path handlers.
                if (queue->second.size() > 1) queue->second.pop_front();
            } else if (auto found = handlers_.find(request.path); found != handlers_.end()) {
                handler = found->second;
            }
        }
        if (scripted) {
            std::this_thread::sleep_for(scripted->delay);
            response.status = scripted->status;
            response.set_content(scripted->body, "text/xml; charset=utf-8");
            return;
        }
        if (!handler) {
            response.status = 404;
            response.set_content("<html>No encontrado</html>", "text/html");
            return;
        }
        response.set_content(handler(seen), "text/xml; charset=utf-8");
    });
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex_);
        if (auto found = documents_.find(request.path); found != documents_.end()) {
            // Only documents found are counted; a GET answered with 404 leaves the count alone.
            ++reads_[request.path];
            response.set_content(found->second, "text/xml; charset=utf-8");
        } else {
            response.status = 404;
        }
    });
    // The port is bound before the thread starts, so url() is valid as soon as the constructor
    // returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = serveInBackground(*server_);
}

FakeService::~FakeService() {
    // Stopping ends the serving loop; without it the join would wait forever. Both happen before
    // the members used by the handlers are destroyed.
    server_->stop();
    thread_.join();
}

void FakeService::on(const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_[path] = std::move(handler);
}

void FakeService::script(const std::string& soapAction, std::vector<Reply> replies) {
    std::lock_guard lock(mutex_);
    // Replaces any earlier script for the action, including replies not yet taken.
    scripts_[soapAction] = std::deque<Reply>(replies.begin(), replies.end());
}

void FakeService::serve(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    documents_[path] = std::move(body);
}

int FakeService::reads(const std::string& path) const {
    std::lock_guard lock(mutex_);
    // Uses find because the method is const and a path never read must not gain an entry; it
    // counts as 0.
    auto found = reads_.find(path);
    return found == reads_.end() ? 0 : found->second;
}

std::vector<SeenRequest> FakeService::seen(const std::string& soapAction) const {
    std::lock_guard lock(mutex_);
    std::vector<SeenRequest> matching;
    for (const SeenRequest& request : seen_)
        if (unquoted(request.soapAction) == soapAction) matching.push_back(request);
    return matching;
}

std::string FakeService::url() const { return "https://127.0.0.1:" + std::to_string(port_); }

std::vector<SeenRequest> FakeService::seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
}

}  // namespace morva::test
