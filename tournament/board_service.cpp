/*
 * Runs the tournament board: it follows each room's state and status over the broker and serves
 * them to the board pages of a HallServer. Incoming messages update a per-room entry and its
 * cached JSON, mark the room changed and start a single-shot timer. When that timer fires, the
 * whole board is stored for pages that connect later, and only the changed rooms are sent to pages
 * already open. Notices from the pages go the other way, published to the broker, and their
 * replies wait in pending_ until the broker answers, the wait runs out or the connection drops.
 */
#include "tournament/board_service.h"

#include <QJsonDocument>

#include "foundation/tournament_profile.h"
#include "hall/remote_message.h"
#include "tournament/board_room.h"

namespace {

// Notices waiting for the broker's answer; more are refused at once.
constexpr int kMostPending = 200;

// Each page connection may hold at most kUnsentBytes not yet sent.
HallServer::Limits BoardLimits() {
    HallServer::Limits limits;
    limits.connections.unsentBytes = BoardService::kUnsentBytes;
    return limits;
}

QByteArray Compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QString UtcText(const QDateTime& at) {
    return at.toUTC().toString(Qt::ISODateWithMs);
}

// `head` (a JSON object) with `key` set to the array of `items`, each already JSON.
QByteArray WithArray(const QJsonObject& head, const char* key, const QList<QByteArray>& items) {
    // Splices the array into the compact object by dropping its closing brace. For example,
    // {"now":"T"} with items a and b becomes {"now":"T","changed":[a,b]}, and an empty head "{}"
    // becomes {"rooms":[a,b]} without a comma.
    QByteArray json = Compact(head);
    json.chop(1);
    json += (head.isEmpty() ? "\"" : ",\"") + QByteArray(key) + "\":[" + items.join(',') + "]}";
    return json;
}

}  // namespace

BoardService::BoardService(QObject* parent) : QObject(parent), server_(BoardLimits()) {
    // Single-shot, so a burst of messages within kChangesMs leads to one send.
    changes_.setSingleShot(true);
    changes_.setInterval(kChangesMs);
    connect(&changes_, &QTimer::timeout, this, &BoardService::sendChanges);
    // Once a second, notices older than kNoticeAnswerMs are answered as not sent.
    answers_.setInterval(1000);
    connect(&answers_, &QTimer::timeout, this, [this] { answerUnanswered(false); });
    connect(&broker_, &BrokerClient::message, this, &BoardService::onMessage);
    connect(&broker_, &BrokerClient::published, this, &BoardService::onPublished);
    connect(&broker_, &BrokerClient::disconnected, this, [this] { answerUnanswered(true); });
    connect(&server_, &HallServer::noticeRequested, this, &BoardService::sendNotice);
    server_.setPages(
        {QStringLiteral("board.html"),
         {},
         {},
         {QStringLiteral("hall.css"), QStringLiteral("board.css"), QStringLiteral("board.js")},
         {}});
    server_.acceptNotices(true);
}

bool BoardService::start(const QString& tournament, const BrokerSettings& broker, quint16 httpPort,
                         const QString& token, QString* problem) {
    // The name becomes one topic level, so it must be a valid single level.
    if (!IsTopicLevel(tournament)) {
        if (problem) {
            *problem = QStringLiteral("赛事名称不能为空，也不能有 / + #");
        }
        return false;
    }
    tournament_ = tournament;
    server_.setToken(token);
    if (!server_.start(httpPort, problem)) {
        return false;
    }
    BrokerSettings settings = broker;
    // The '+' matches exactly one level, which is the room name.
    settings.subscriptions = {QStringLiteral("debaclock/%1/+/state").arg(tournament),
                              QStringLiteral("debaclock/%1/+/status").arg(tournament)};
    settings.keptPerTopic = 1;  // of a state, the latest is all that counts
    if (!broker_.start(settings)) {
        if (problem) {
            *problem = broker_.problem();
        }
        return false;
    }
    // Stores an empty board, so a page that connects before any room is heard still gets the
    // tournament name.
    server_.keepState(
        QString::fromUtf8(wholeBoard(UtcText(QDateTime::currentDateTimeUtc()).toUtf8())));
    answers_.start();
    return true;
}

void BoardService::onMessage(const QString& topic, const QByteArray& payload, bool retained) {
    const QStringList levels = topic.split(QLatin1Char('/'));
    // Only topics of the form debaclock/<tournament>/<room>/<state|status> pass this check.
    if (levels.size() != 4 || levels[1] != tournament_ || !IsTopicLevel(levels[2])) {
        return;
    }
    const QString& name = levels[2];
    // Rooms already known keep updating; only new rooms beyond kMostRooms are ignored.
    if (!rooms_.contains(name) && rooms_.size() >= kMostRooms) {
        return;
    }
    // A payload that is not a JSON object yields an empty object, so such a status marks the room
    // offline.
    const QJsonObject object = QJsonDocument::fromJson(payload).object();
    Room& room = rooms_[name];
    if (levels[3] == QLatin1String("status")) {
        room.online = object.value(QStringLiteral("online")).toBool();
    } else if (levels[3] == QLatin1String("state")) {
        room.state = BoardRoomState(object);
        room.online = true;  // a state comes only from a room that is there
    } else {
        return;
    }
    const QDateTime heard = HeardIn(object, retained, QDateTime::currentDateTimeUtc());
    // The time heard only moves forward, so an older retained or late message never sets it back.
    if (heard.isValid() && (!room.heard.isValid() || heard > room.heard)) {
        room.heard = heard;
    }
    QJsonObject shown{{"room", name}, {"online", room.online}, {"state", room.state}};
    if (room.heard.isValid()) {
        shown.insert("heard", UtcText(room.heard));
    }
    // The JSON is cached here, so sendChanges and wholeBoard only join strings.
    room.json = Compact(shown);
    changed_.insert(name);
    // The timer is not restarted when it is already running, so a send follows kChangesMs after
    // the first change and later changes do not keep pushing it back.
    if (!changes_.isActive()) {
        changes_.start();
    }
}

void BoardService::sendChanges() {
    const QByteArray now = UtcText(QDateTime::currentDateTimeUtc()).toUtf8();
    QList<QByteArray> changed;
    // Every name in changed_ was added after rooms_[name] existed, so walking rooms_ covers all of
    // them.
    for (auto it = rooms_.cbegin(); it != rooms_.cend(); ++it) {
        if (changed_.contains(it.key())) {
            changed << it->json;
        }
    }
    changed_.clear();
    // The whole board first: a page that connects from now on gets it, and these changes are
    // already in it.
    server_.keepState(QString::fromUtf8(wholeBoard(now)));
    server_.sendToAll(
        QString::fromUtf8(WithArray({{"now", QString::fromUtf8(now)}}, "changed", changed)));
}

QByteArray BoardService::wholeBoard(const QByteArray& now) const {
    QList<QByteArray> rooms;
    rooms.reserve(rooms_.size());
    for (const Room& room : rooms_) {
        rooms << room.json;
    }
    return WithArray({{"tournament", tournament_}, {"now", QString::fromUtf8(now)}}, "rooms",
                     rooms);
}

void BoardService::sendNotice(const QString& text, const QString& room,
                              const HallServer::NoticeReply& reply) {
    if (!room.isEmpty() && !IsTopicLevel(room)) {
        reply(RefusalText(Refusal::Malformed));
        return;
    }
    const QString topic = room.isEmpty()
                              ? QStringLiteral("debaclock/%1/notice").arg(tournament_)
                              : QStringLiteral("debaclock/%1/%2/notice").arg(tournament_, room);
    // An id of 0 means the notice was refused, either because too many notices are pending or
    // because the client could not publish.
    const int id = pending_.size() < kMostPending
                       ? broker_.publish(topic, Compact({{"text", text}}), false)
                       : 0;
    if (id == 0) {
        reply(RefusalText(Refusal::Unavailable));
        return;
    }
    // The reply waits here until onPublished, the periodic sweep or a disconnect answers it.
    pending_.insert(id, {reply, {}});
    pending_[id].age.start();
}

void BoardService::onPublished(int id, int reason) {
    const auto it = pending_.constFind(id);
    // An id that was already answered by the sweep is ignored, so each reply is called once.
    if (it == pending_.cend()) {
        return;
    }
    // The reply is copied out before erase, which frees the entry it lives in.
    const HallServer::NoticeReply reply = it->reply;
    pending_.erase(it);
    reply(BrokerClient::Accepted(reason)
              ? QString::fromUtf8(Compact({{"sent", UtcText(QDateTime::currentDateTimeUtc())}}))
              : RefusalText(Refusal::Unavailable));
}

// A connection lost with notices on their way cannot say whether the broker took them: they
// are said not to be sent, as are those the broker leaves unanswered too long.
void BoardService::answerUnanswered(bool all) {
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (all || it->age.elapsed() >= kNoticeAnswerMs) {
            it->reply(RefusalText(Refusal::Unavailable));
            // erase returns the next entry, so the loop stays valid while it removes entries.
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
}
