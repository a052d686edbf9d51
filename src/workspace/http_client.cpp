/*
 * Delivers a ready body through a zero timer, so the callback runs from the event loop and not
 * inside the constructor. The timer shares a flag with the query, whose destructor clears it to
 * cancel delivery.
 */
#include "workspace/http_client.h"

#include <QTimer>

namespace {

class Answered_Query : public Http_Query {
public:
    Answered_Query(Http_Client::Answer done, QByteArray body)
    {
        QTimer::singleShot(0, [alive = alive_, done = std::move(done), body = std::move(body)] {
            if (*alive)
                done(body);
        });
    }
    ~Answered_Query() override { *alive_ = false; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace

std::unique_ptr<Http_Query> Answered_Http_Query(Http_Client::Answer done, QByteArray body)
{
    return std::make_unique<Answered_Query>(std::move(done), std::move(body));
}
