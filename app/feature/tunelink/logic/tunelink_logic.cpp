/*
 * Turns video titles into search keywords, picks the service for a title and passes searches on to
 * the repository. The title functions are plain string work, while search and fetchLyrics answer
 * with tasks.
 */
#include "app/feature/tunelink/logic/tunelink_logic.h"

#include <QRegularExpression>

namespace varnette::app {

namespace {

const QRegularExpression& preferredTitleMarks() {
    // The lazy groups stop at the first closing mark: "《A》B《C》" captures "A". Each needs at least
    // one character, so "《》" alone does not match.
    static const QRegularExpression pattern(QStringLiteral("《(.+?)》|「(.+?)」"));
    return pattern;
}

const QRegularExpression& removableTitleMarks() {
    static const QRegularExpression pattern(QStringLiteral("【.*?】|“.*?”"));
    return pattern;
}

} // namespace

TunelinkLogic::TunelinkLogic(const TunelinkRepository& repository)
    : m_repository(repository) {}

// The keyword is taken by value, so the coroutine keeps its own copy while it is suspended.
QCoro::Task<TunelinkSearchResponse> TunelinkLogic::search(QString keyword,
                                                          TunelinkServer server) const {
    const QString trimmed = keyword.trimmed();
    if (trimmed.isEmpty()) {
        co_return TunelinkSearchResponse{};
    }
    TunelinkSearchResponse response;
    response.keyword = trimmed;
    response.items = co_await m_repository.search(trimmed, server);
    co_return response;
}

QCoro::Task<QString> TunelinkLogic::fetchLyrics(TunelinkSearchItem item) const {
    return m_repository.fetchLyrics(std::move(item));
}

QString TunelinkLogic::extractName(const QString& title) const {
    const QString trimmed = title.trimmed();
    const QRegularExpressionMatch preferred = preferredTitleMarks().match(trimmed);
    if (preferred.hasMatch()) {
        m_logger.d(QStringLiteral("匹配到优先提取的标记，直接返回这段字符串作为 keyword：") +
                   preferred.captured(1) + QStringLiteral(", ") + preferred.captured(2));
        // A group that took no part in the match starts at -1, which tells the two alternatives
        // apart.
        return preferred.capturedStart(1) >= 0 ? preferred.captured(1) : preferred.captured(2);
    }
    QString rest = trimmed;
    rest.remove(removableTitleMarks());
    rest = rest.trimmed();
    // A title such as "【MV】" has nothing left after the removal, so it is kept whole.
    const QString result = rest.isEmpty() ? trimmed : rest;
    m_logger.d(QStringLiteral("最终 keyword 清洗后：") + result);
    return result;
}

TunelinkServer TunelinkLogic::serverForTitle(const QString& title) {
    static const QString spellings[] = {QStringLiteral("周杰伦"), QStringLiteral("Jay Chou"),
                                        QStringLiteral("jay Chou")};
    for (const QString& spelling : spellings) {
        // The case must match one of the spellings, so an all-capitals "JAY CHOU" goes to netease.
        if (title.contains(spelling, Qt::CaseSensitive)) {
            return TunelinkServer::kugou;
        }
    }
    return TunelinkServer::netease;
}

} // namespace varnette::app
