// The mass e-mail: one message to 1,000 customers through one mailbox on the
// aiosmtpd peer of tests/support (AUTH, no TLS, so the mailbox is saved as
// allowed to send without encryption), by MassMailing, against the
// floor: a bare libcurl loop sending the same messages on one reused handle.
// Target: within 3x.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QFile>
#include <QProcess>
#include <atomic>

#include "pos/aftersales/mail/MassMailing.h"

namespace {

using namespace morva;

constexpr int kCustomers = 1000;

// The peer, started once for all the runs.
struct Peer {
    // Port 0 means that the peer has not announced itself. If the wait in the constructor fails,
    // it stays 0 and the sends of both benchmarks end in their error checks.
    QProcess process;
    int port = 0;
    Peer() {
        process.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral(MORVA_SOURCE_DIR "/tests/support/smtp_peer.py"), QStringLiteral("--user"),
                       QStringLiteral("usuario"), QStringLiteral("--password"), QStringLiteral("secreta"),
                       QStringLiteral("--quiet")});
        process.waitForStarted();
        // Reads one line for each arrival of output, until a port is known. The loop also ends if
        // ten seconds pass without output or the process ends, so it cannot hang. "READY " has six
        // characters: "READY 2525" leaves "2525", and text that is not a number gives 0 and keeps
        // the loop going.
        while (port == 0 && process.waitForReadyRead(10000)) {
            const QByteArray line = process.readLine().trimmed();
            if (line.startsWith("READY ")) port = line.mid(6).toInt();
        }
    }
    ~Peer() {
        // Closes the peer's standard input first, then gives the process up to ten seconds to end.
        process.closeWriteChannel();
        process.waitForFinished(10000);
    }
};

Peer& peer() {
    // Built at the first call, so the process starts only if a benchmark that needs it runs, and
    // it is closed at program exit.
    static Peer p;
    return p;
}

QList<aftersales::MailRecipient> customers() {
    QList<aftersales::MailRecipient> list;
    for (int i = 1; i <= kCustomers; ++i)
        list.append({QStringLiteral("Cliente %1").arg(i), QStringLiteral("c%1@x.mx").arg(i)});
    return list;
}

void BM_MassMailing(benchmark::State& state) {
    // Asked for before the timed loop, so that starting Python is not part of the measure.
    const int port = peer().port;
    const QList<aftersales::MailRecipient> list = customers();
    for (auto _ : state) {
        // Built inside the loop: each iteration sends the whole list with a new object, and its
        // construction counts in the time.
        aftersales::MassMailing mailing(
            {{QStringLiteral("ventas@empresa.mx"), kCustomers + 1, QStringLiteral("127.0.0.1"),
              QStringLiteral("usuario"), QStringLiteral("secreta"), QString::number(port), true}},
            list, true, {QStringLiteral("Ofertas"), QStringLiteral("Hola"), false}, {});
        // Nothing sets this flag, so the run is not asked to end early.
        std::atomic<bool> stop{false};
        int sent = 0;
        mailing.run([&](const QString&, int) { ++sent; }, stop);
        if (sent != kCustomers) state.SkipWithError("not every message was handled");
    }
    // The library multiplies this by the iterations and divides by the measured time: 3 iterations
    // in 6 s give 500 messages/s.
    state.counters["messages/s"] = benchmark::Counter(kCustomers, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BareCurlLoop(benchmark::State& state) {
    const std::string url = "smtp://127.0.0.1:" + std::to_string(peer().port);
    for (auto _ : state) {
        // One handle for each iteration. libcurl keeps its connection open between transfers, so
        // the messages after the first can reuse the session already logged in.
        CURL* h = curl_easy_init();
        curl_easy_setopt(h, CURLOPT_URL, url.c_str());
        curl_easy_setopt(h, CURLOPT_USERNAME, "usuario");
        curl_easy_setopt(h, CURLOPT_PASSWORD, "secreta");
        curl_easy_setopt(h, CURLOPT_MAIL_FROM, "<ventas@empresa.mx>");
        for (int i = 1; i <= kCustomers; ++i) {
            const std::string to = "<c" + std::to_string(i) + "@x.mx>";
            curl_slist* rcpt = curl_slist_append(nullptr, to.c_str());
            curl_slist* head = curl_slist_append(nullptr, "Subject: Ofertas");
            curl_mime* mime = curl_mime_init(h);
            curl_mime_data(curl_mime_addpart(mime), "Hola", CURL_ZERO_TERMINATED);
            // libcurl keeps pointers to the two lists and the mime instead of copying them, so
            // they must live until curl_easy_perform returns. The next message sets all three
            // options again before sending, which replaces the freed pointers.
            curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt);
            curl_easy_setopt(h, CURLOPT_HTTPHEADER, head);
            curl_easy_setopt(h, CURLOPT_MIMEPOST, mime);
            // A failure marks the benchmark but does not leave the inner loop, so the frees below
            // are still reached.
            if (curl_easy_perform(h) != CURLE_OK) state.SkipWithError("send failed");
            curl_mime_free(mime);
            curl_slist_free_all(head);
            curl_slist_free_all(rcpt);
        }
        curl_easy_cleanup(h);
    }
    state.counters["messages/s"] = benchmark::Counter(kCustomers, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_MassMailing)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareCurlLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
