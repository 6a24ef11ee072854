/*
 * Exercises the HTTP client against a local httplib server that runs on its own thread. The
 * handlers echo parts of the request, so the assertions on the reply show what the client really
 * sent. A reply with an error status still counts as received; only the lack of a reply sets
 * received to false and fills error.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <thread>

#include "common/HttpClient.h"
#include "tests/support/HttpServerThread.h"

namespace morva::http {
namespace {

// A plain HTTP peer on 127.0.0.1 that echoes what it was sent.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Get("/eco", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(
                request.version + "|" + request.get_header_value("X-Prueba") + "|" + request.get_param_value("q"),
                "text/plain");
        });
        server_.Post("/eco", [](const httplib::Request& request, httplib::Response& response) {
            response.status = 500;  // the body still counts as a reply
            response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
        });
        // The port is picked by the system and known before the thread starts, so url() can be
        // used as soon as SetUp returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = test::serveInBackground(server_);
    }
    void TearDown() override {
        server_.stop();
        // stop() ends the serving loop, which lets join return. Destroying a thread that is still
        // joinable would terminate the program.
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

TEST_F(HttpClientTest, SendsHeadersVersionQueryAndBody) {
    Options options;
    options.http10 = true;
    // Unencoded, the & would end the parameter q and the echo would show only a.
    const Response got = Client(options).get(url("/eco?q=" + percentEncode("a&b c/ñ")), {"X-Prueba: sí"});
    ASSERT_TRUE(got.received) << got.error;
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, "HTTP/1.0|sí|a&b c/ñ");

    // The explicit length of 9 keeps the NUL byte inside the body. The echo is 22 bytes of content
    // type, the bar and those 9 bytes, 32 in all.
    const Response posted = Client().post(url("/eco"), std::string("<a>\0b</a>", 9), "text/xml;charset=utf-8");
    ASSERT_TRUE(posted.received);
    EXPECT_EQ(posted.status, 500);
    EXPECT_EQ(posted.body, std::string("text/xml;charset=utf-8|<a>\0b</a>", 32));
}

TEST_F(HttpClientTest, NoReplyIsReportedWithTheTransportsText) {
    Options options;
    options.timeout = std::chrono::milliseconds(2000);
    server_.stop();
    const Response response = Client(options).post(url("/eco"), "x", "text/plain");
    EXPECT_FALSE(response.received);
    EXPECT_FALSE(response.error.empty());
    EXPECT_EQ(percentEncode("AZaz09-._~ &=%"), "AZaz09-._~%20%26%3D%25");
}

}  // namespace
}  // namespace morva::http
