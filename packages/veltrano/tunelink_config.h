#pragma once

#include "packages/veltrano/netease/netease_scheme.h"

#include <QString>
#include <chrono>

namespace varnette::veltrano {

// Where the services are reached, and the NetEase scheme's settings. The defaults are the
// real services; tests point the hosts at fakes on the loopback.
struct TunelinkConfig {
    QString neteaseApiBase = QStringLiteral("https://interface.music.163.com");
    QString neteaseReferer = QStringLiteral("https://music.163.com/");
    QString kugouSongSearchBase = QStringLiteral("http://mobilecdn.kugou.com");
    QString kugouLyricBase = QStringLiteral("http://lyrics.kugou.com");
    NeteaseSchemeSettings neteaseScheme{};
    // How long one request may take in all: an answer trickling in within the pause time-outs
    // still ends.
    std::chrono::milliseconds requestDeadline{30'000};
    // Every request and redirect only to a loopback address: for services faked on this machine.
    bool loopbackOnly = false;

    bool operator==(const TunelinkConfig&) const = default;
};

} // namespace varnette::veltrano
