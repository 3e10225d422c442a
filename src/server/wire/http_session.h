#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include "server/wire/either_stream.h"
#include "server/wire/web_listener.h"

namespace velmora::server {

/// A connection before it is upgraded, or one that only asks for files. Its address counts it among the visitors, and
/// an upgrade takes its place along. A trusted proxy's connection counts as the client that its request names, each
/// request anew, as a proxy may pass on the requests of several over one connection.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    using Steady = std::chrono::steady_clock;

    /// Known to `set`, on its thread: the requests' with no `thread`, else the thread of handshakes of `thread`. The
    /// handshake and the first request share one time, `firstRequestBy`, so that a connection that does each slowly
    /// still holds its place only so long.
    HttpSession(EitherStream stream, WebListener& listener, SessionSet<HttpSession>& set,
                WebListener::OnTlsThread* thread, Visitors::Place place, Steady::time_point firstRequestBy,
                bool proxied);

    /// A plain port's connection, or one whose opening is made.
    void start() { readRequest(); }

    /// On the thread of handshakes `index`, where `stream` is a stand-in: the first byte of `socket`, and the
    /// handshake if it begins one, by `deadline`; then the connection goes on where its opening says.
    void shake(Tcp::socket socket, Steady::time_point deadline, std::size_t index);

    /// The listener is going, or stops taking requests.
    void detach() {
        forget();
        end();
    }

private:
    using Request = boost::beast::http::request<boost::beast::http::empty_body>;
    template <class Body>
    using Response = boost::beast::http::response<Body>;
    template <class Body>
    using Serializer = boost::beast::http::response_serializer<Body>;

    /// Whether it is still served: not once the port has begun to stop, even if it reached this thread only after the
    /// port had cut off those that were here.
    bool served() const { return listener_ && !listener_->stopping_; }

    /// A plain connection goes on as on a port without certificates, an encrypted one here on its thread of
    /// handshakes; either keeps its place among its address's visitors, and the time for its first request.
    void opened(Opened opened, std::size_t index);

    /// A connection that waits for a request holds no buffer for it: the request's first byte is read alone, and only
    /// then is the buffer made for the rest of its head, all within the request's time.
    void readRequest();
    void readHead();

    /// Logs a request that could not be read because it is not HTTP, or not of the form that the port takes.
    void refuseMalformed(const boost::system::error_code& error);

    void answer(Request request);

    /// A trusted proxy's request: its client takes the place. False if it names none, or the client may have no more.
    bool takeClient(const Request& request);
    void respond(const Request& request, boost::beast::http::status status);

    /// The answer to a HEAD has the head of the answer to a GET, so it is written alone.
    template <class Body>
    void send(std::shared_ptr<Response<Body>> response, bool head);

    /// Writes the answer piece by piece, each in its own time: one time for the whole would cut off a large file on a
    /// slow network, and none would let a browser that takes nothing hold the connection for ever.
    template <class Body>
    void writeOn(std::shared_ptr<Response<Body>> response, std::shared_ptr<Serializer<Body>> serializer, bool head);

    void upgrade(Request request);
    void end();

    /// The listener counts it no more among its requests; its place stays with it.
    void forget();

    EitherStream stream_;
    boost::beast::flat_buffer buffer_;  ///< Only while a request's head is being read, or follows it.
    char firstByte_ = 0;                ///< Where a waiting connection reads.
    std::optional<boost::beast::http::request_parser<boost::beast::http::empty_body>> parser_;
    WebListener* listener_;
    SessionSet<HttpSession>* set_;
    WebListener::OnTlsThread* thread_;
    Visitors::Place place_;
    std::optional<Steady::time_point> firstRequestBy_;
    GiveUp giveUp_;    ///< While the handshake is being made.
    QString address_;  ///< Of one whose handshake is made, for the log.
    bool proxied_;     ///< From a trusted proxy.
};

}  // namespace velmora::server
