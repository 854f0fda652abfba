/*
 * Runs the hall's network on one io context: listen() binds a dual-stack acceptor (IPv4 alone as
 * fallback), and run() starts the accept loop and the once-a-second sweep before blocking in
 * io_.run(). Each accepted socket becomes an HttpSession kept in connections_ and checked against
 * room_. The sessions that open a WebSocket are added to clients_ through opened(), and forget()
 * removes an id from connections_, room_ and clients_ together. Loops over the maps go over a
 * Snapshot copy, so the maps may change during each call. shutdown() sets stopping_ first, so
 * every handler still queued returns without re-arming.
 */
#include "hall/hall_hub.h"

#include <atomic>

#include "hall/http_session.h"
#include "hall/remote_message.h"
#include "hall/websocket_session.h"

namespace hallnet {

namespace {

constexpr auto kSweep = std::chrono::seconds(1);
// When the system has no descriptor left for a newcomer, the next is taken after a pause.
constexpr auto kAcceptRetry = std::chrono::milliseconds(100);
// Refused connections waiting for their answer to be read; more are closed at once.
constexpr std::size_t kMostLingering = 64;
// A remote whose token was replaced; the page shows why and does not come back by itself.
constexpr std::uint16_t kReplacedToken = 4403;

#ifdef _WIN32
// Windows has no privileged ports: a refusal means another program holds the port for itself.
constexpr bool kRefusalMeansInUse = true;
#else
// Elsewhere access_denied is reported as a lack of permission, for example a port below 1024
// without the right to bind it.
constexpr bool kRefusalMeansInUse = false;
#endif

// Why listening failed, as the operator can act on it.
QString ListenProblem(const error_code& ec, quint16 port) {
    // "In use" is checked first so that on Windows access_denied gets the in-use message and never
    // the permission one. Any other error gets the port and the system's own message.
    if (ec == net::error::address_in_use ||
        (kRefusalMeansInUse && ec == net::error::access_denied)) {
        return QStringLiteral("端口 %1 已被其他程序占用").arg(port);
    }
    if (ec == net::error::access_denied) {
        return QStringLiteral("没有使用端口 %1 的权限").arg(port);
    }
    return QStringLiteral("端口 %1：%2").arg(port).arg(QString::fromLocal8Bit(ec.message()));
}

// An IPv4 peer of the dual-stack socket, as the IPv4 address it is.
std::string AddressText(net::ip::address address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        address = net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6());
    }
    return address.to_string();
}

// Copies the mapped values (the shared pointers), so the caller iterates over a list that stays
// fixed while the map itself is erased from or added to.
template <typename Map>
auto Snapshot(const Map& map) {
    std::vector<typename Map::mapped_type> values;
    values.reserve(map.size());
    for (const auto& [id, value] : map) {
        values.push_back(value);
    }
    return values;
}

}  // namespace

// Pre-increment makes the first id 1. The counter is one atomic shared by every caller.
ConnectionId NextConnectionId() {
    static std::atomic<ConnectionId> last{0};
    return ++last;
}

Hub::Hub(const HallNetwork::Setup& setup, HallNetwork::Events events)
    : setup_(setup),
      events_(std::move(events)),
      pages_(setup.pages),
      room_(setup.limits.connections) {
    gate_.setToken(setup.token);
}

Hub::~Hub() = default;

// Any failure to open the IPv6 socket or to clear v6_only falls back to an IPv4-only socket. The
// first error after that ends the chain and is turned into `problem`, with the port that was asked
// for. port_ is read back from the bound socket, so a request for port 0 yields the port the
// system chose.
bool Hub::listen(quint16 port, QString* problem) {
    error_code ec;
    // Both families on one socket where the system has IPv6, IPv4 alone where it has not.
    tcp::endpoint endpoint(net::ip::address_v6::any(), port);
    acceptor_.open(endpoint.protocol(), ec);
    if (!ec) {
        acceptor_.set_option(net::ip::v6_only(false), ec);
    }
    if (ec) {
        error_code ignored;
        acceptor_.close(ignored);
        endpoint = tcp::endpoint(net::ip::address_v4::any(), port);
        ec.clear();
        acceptor_.open(endpoint.protocol(), ec);
    }
#ifdef _WIN32
    // Nobody else may bind the port beside this server.
    using ExclusiveAddressUse =
        net::detail::socket_option::boolean<SOL_SOCKET, SO_EXCLUSIVEADDRUSE>;
    if (!ec) {
        acceptor_.set_option(ExclusiveAddressUse(true), ec);
    }
#else
    // A port the server used a moment ago is taken again at once.
    if (!ec) {
        acceptor_.set_option(tcp::acceptor::reuse_address(true), ec);
    }
#endif
    if (!ec) {
        acceptor_.bind(endpoint, ec);
    }
    if (!ec) {
        acceptor_.listen(net::socket_base::max_listen_connections, ec);
    }
    if (!ec) {
        port_ = acceptor_.local_endpoint(ec).port();
    }
    if (ec) {
        if (problem) {
            *problem = ListenProblem(ec, port);
        }
        return false;
    }
    return true;
}

// accept() and sweep() queue work before io_.run(), which blocks until io_ is stopped or runs out
// of work.
void Hub::run() {
    accept();
    sweep();
    io_.run();
}

// Closing the acceptor and cancelling both timers makes their handlers run with operation_aborted,
// and stopping_ stops them either way. The maps are cleared only after every connection was told
// to go away.
void Hub::shutdown() {
    stopping_ = true;
    error_code ignored;
    acceptor_.close(ignored);
    sweeper_.cancel();
    retry_.cancel();
    for (const auto& connection : Snapshot(connections_)) {
        connection->goAway();
    }
    connections_.clear();
    clients_.clear();
    io_.stop();
}

// Steady-clock milliseconds since started_, unaffected by changes to the wall clock.
qint64 Hub::nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 started_)
        .count();
}

// Only one accept is outstanding at a time. An error other than an abort, such as running out of
// descriptors, pauses kAcceptRetry before the next accept instead of retrying at once.
void Hub::accept() {
    acceptor_.async_accept([this](error_code ec, tcp::socket socket) {
        if (stopping_ || ec == net::error::operation_aborted) {
            return;
        }
        if (ec) {
            retry_.expires_after(kAcceptRetry);
            retry_.async_wait([this](error_code waited) {
                if (!waited && !stopping_) {
                    accept();
                }
            });
            return;
        }
        admit(std::move(socket));
        accept();
    });
}

// The session is recorded before the room is asked, so a refused one stays tracked while its 503
// is sent. Such connections are what mayLinger() counts.
void Hub::admit(tcp::socket socket) {
    error_code ec;
    const tcp::endpoint peer = socket.remote_endpoint(ec);
    if (ec) {
        return;  // gone already
    }
    socket.set_option(tcp::no_delay(true), ec);
    const std::string address = AddressText(peer.address());
    const ConnectionId id = NextConnectionId();
    auto session = std::make_shared<HttpSession>(*this, id, std::move(socket),
                                                 QString::fromStdString(address));
    connections_[id] = session;
    const ConnectionRoom::Admission admission = room_.admit(id, address);
    if (!admission.admitted) {
        session->refuse("503 Service Unavailable");
        return;
    }
    // When admitting this peer pushed an older connection out, that one is dropped. The copied
    // pointer keeps it alive even if drop() removes it from connections_.
    if (const auto evicted = connections_.find(admission.evicted); evicted != connections_.end()) {
        const std::shared_ptr<Connection> leaving = evicted->second;  // outlives being forgotten
        leaving->drop();
    }
    session->start();
}

void Hub::track(ConnectionId id, std::shared_ptr<Connection> connection) {
    connections_[id] = std::move(connection);
}

void Hub::opened(ConnectionId id, const std::shared_ptr<WebSocketSession>& session) {
    clients_[id] = session;
    reportClients();
}

void Hub::forget(ConnectionId id) {
    connections_.erase(id);
    room_.leave(id);
    if (clients_.erase(id) > 0) {
        reportClients();
    }
}

// The connections beyond those the room holds are the refused ones still lingering. For example,
// with 70 tracked and 10 in the room, 60 linger, which is fewer than 64, so one more may.
bool Hub::mayLinger() const {
    return connections_.size() - std::size_t(room_.size()) < kMostLingering;
}

// The event fires only on a real change of count, and never during shutdown.
void Hub::reportClients() {
    const int count = int(clients_.size());
    if (count != reported_ && !stopping_) {
        reported_ = count;
        if (events_.clients) {
            events_.clients(count);
        }
    }
}

void Hub::sweep() {
    for (const auto& connection : Snapshot(connections_)) {
        connection->sweep();
    }
    sweeper_.expires_after(kSweep);
    sweeper_.async_wait([this](error_code ec) {
        if (!ec && !stopping_) {
            sweep();
        }
    });
}

// The refusal text is built once and shared. Only clients that are remotes are closed, with code
// 4403, so mirror pages stay open.
void Hub::setToken(const QString& token) {
    gate_.setToken(token);
    const SharedText forbidden = ShareText(RefusalText(Refusal::Forbidden).toUtf8());
    for (const auto& client : Snapshot(clients_)) {
        if (client->remote()) {
            client->closeWith(forbidden, kReplacedToken, "forbidden");
        }
    }
}

// The screen counter is updated even when `state` is null. A null state sends nothing and keeps
// the stored state.
void Hub::publish(SharedText state, std::uint64_t screen) {
    setup_.screen = screen;
    if (state) {
        setup_.state = state;
        sendToAll(state);
    }
}

void Hub::sendToAll(const SharedText& message) {
    for (const auto& client : Snapshot(clients_)) {
        client->send(message);
    }
}

void Hub::sendTo(ConnectionId client, const SharedText& message) {
    if (const auto found = clients_.find(client); found != clients_.end()) {
        // Holding a copy keeps the session alive through send() even if it leaves clients_
        // meanwhile. An unknown id is ignored.
        const std::shared_ptr<WebSocketSession> session = found->second;
        session->send(message);
    }
}

}  // namespace hallnet
