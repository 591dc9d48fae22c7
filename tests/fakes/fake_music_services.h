#pragma once

#include "tests/fakes/fake_http_server.h"

#include "packages/veltrano/tunelink_config.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace varnette::veltrano::testing {

// One NetEase request as the service reads it: "params" decrypted and split.
struct DecodedEapiRequest {
    QByteArray sentPath; // the address path, "/eapi/…"
    QByteArray plainPath;
    // The compact JSON text between the separators.
    QByteArray body;
    QByteArray digest;
    bool digestMatches = false;
};

// NetEase and Kugou on one loopback fake server. NetEase's handlers decrypt "params" with the
// scheme's key and check its parts as the service would; a request that fails the check gets
// 400.
class FakeMusicServices {
public:
    FakeMusicServices();

    fakes::FakeHttpServer& server() { return m_server; }
    TunelinkConfig config() const;

    // NetEase answers by the "/eapi/…" path.
    void answerNetease(const QByteArray& eapiPath, fakes::FakeResponse response);
    const QList<DecodedEapiRequest>& neteaseRequests() const { return m_decoded; }

    // Kugou answers by path: "/api/v3/search/song", "/search", "/download".
    void answerKugou(const QByteArray& path, fakes::FakeResponse response);

    QList<fakes::RecordedRequest> requestsTo(const QByteArray& path) const;

    // An independent decoder of "params", as the service has it.
    static std::optional<DecodedEapiRequest> decodeParams(const QByteArray& hex);

private:
    fakes::FakeHttpServer m_server;
    QList<DecodedEapiRequest> m_decoded;
};

} // namespace varnette::veltrano::testing
