#pragma once
// What the tournament tests share: the users of their broker, someone on the broker who keeps
// what it hears, the board's settings, and the board page as headless Chromium renders it.

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTest>

#include "support/rendered_page.h"
#include "tournament/broker_client.h"

namespace fixture {

inline const QList<QPair<QString, QString>> kUsers = {
    {"A101", "pass-a"}, {"B202", "pass-b"},      {"C303", "pass-c"}, {"D404", "pass-d"},
    {"E505", "pass-e"}, {"board", "pass-board"}, {"c", "pass-c"},    {"b-c", "pass-bc"}};

inline BrokerSettings Login(quint16 port, const QString& user, const QString& password,
                            const QStringList& subscriptions = {}) {
    BrokerSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = port;
    settings.user = user;
    settings.password = password;
    settings.clientId = QStringLiteral("test-") + user;
    settings.subscriptions = subscriptions;
    return settings;
}

// Someone on the broker as `user`, keeping the last message of every topic it reads, and how
// often each topic said `"online": true`.
struct Listener {
    BrokerClient client;
    QMap<QString, QByteArray> last;
    QMap<QString, int> online;
    Listener(quint16 port, const QString& user, const QString& password,
             const QStringList& subscriptions = {}) {
        QObject::connect(&client, &BrokerClient::message,
                         [this](const QString& topic, const QByteArray& payload) {
                             last.insert(topic, payload);
                             online[topic] += json(topic).value("online").toBool() ? 1 : 0;
                         });
        BrokerSettings settings = Login(port, user, password, subscriptions);
        settings.keptPerTopic = 100;  // every message counted
        client.start(settings);
    }
    QJsonObject json(const QString& topic) const {
        return QJsonDocument::fromJson(last.value(topic)).object();
    }
};

using ::RenderedPage;

}  // namespace fixture
