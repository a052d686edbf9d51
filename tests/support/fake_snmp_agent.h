// A UDP agent on 127.0.0.1 that answers SNMPv1/v2c requests as its handler says, with BER of its own:
// for agents that misbehave in ways snmpd never does, and for a tree as large as a test needs.
// Header-only so that tests and benchmarks can use it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Fake_SNMP {

using OID = std::vector<uint32_t>;

// BER types of a value, as they go on the wire.
inline constexpr uint8_t Integer = 0x02;
inline constexpr uint8_t Octet_String = 0x04;
inline constexpr uint8_t Null = 0x05;
inline constexpr uint8_t Object_Id = 0x06;
// The three exception types below stand where a value's type would be and carry no content.
inline constexpr uint8_t No_Such_Object = 0x80;
inline constexpr uint8_t No_Such_Instance = 0x81;
inline constexpr uint8_t End_Of_Mib_View = 0x82;

// PDU types. Decode passes this byte through unchecked as Request::pdu, so a handler compares
// against these to tell what was asked.
inline constexpr uint8_t Get = 0xA0;
inline constexpr uint8_t Get_Next = 0xA1;
inline constexpr uint8_t Response = 0xA2;
inline constexpr uint8_t Get_Bulk = 0xA5;

struct Varbind {
    OID name;
    uint8_t type = Null;
    std::string content; // the value's encoded content, without its type and length
};

struct Request {
    int version = 0; // 0 for v1, 1 for v2c
    std::string community;
    uint8_t pdu = Get;
    int32_t request_id = 0;
    // Decode fills these two from the integers after the request id whatever the PDU type, so they
    // are repetition counts just when pdu is Get_Bulk.
    int32_t non_repeaters = 0;  // errstat of a GET
    int32_t max_repetitions = 0; // errindex of a GET
    std::vector<OID> names;
};

struct Answer {
    // Written to the wire as given here, not taken from the request, so a handler can answer with
    // an id that does not match.
    int32_t request_id = 0;
    int32_t error_status = 0;
    int32_t error_index = 0;
    std::vector<Varbind> varbinds;
};

// A BER length: one byte below 128, otherwise a byte holding 0x80 plus the number of length bytes,
// then those bytes, highest first. 300 is 0x012C and becomes 82 01 2C.
inline std::string Length(size_t n)
{
    if (n < 0x80)
        return std::string(1, static_cast<char>(n));
    std::string bytes;
    for (; n > 0; n >>= 8)
        bytes.insert(bytes.begin(), static_cast<char>(n & 0xFF));
    return std::string(1, static_cast<char>(0x80 | bytes.size())) + bytes;
}

// The content must be fully encoded already, since its final size goes in front of it; nested
// elements are therefore built from the inside out.
inline std::string TLV(uint8_t type, const std::string& content)
{
    return std::string(1, static_cast<char>(type)) + Length(content.size()) + content;
}

// The shortest two's complement form, built from the lowest byte up. 128 gives 00 80, -1 gives FF
// and -129 gives FF 7F.
inline std::string Integer_Content(int64_t v)
{
    std::string bytes;
    for (;;) {
        bytes.insert(bytes.begin(), static_cast<char>(v & 0xFF));
        const int64_t rest = v >> 8;
        const bool sign = (bytes.front() & 0x80) != 0;
        // Stops once the remaining bits merely repeat the sign bit of the top byte. With 128 the
        // first byte is 80 and the rest is 0, but the sign bit is set, so a 00 byte is added;
        // without it the value would read back as -128.
        if ((rest == 0 && !sign) || (rest == -1 && sign))
            return bytes;
        v = rest;
    }
}

inline std::string OID_Content(const OID& name)
{
    std::string bytes;
    // Too short to form the joined pair: a lone arc is written as if 0 followed it, and an empty
    // name as 0.0.
    if (name.size() < 2)
        return std::string(1, static_cast<char>(name.empty() ? 0 : name[0] * 40));
    // The lowest group comes first without the high bit, and higher groups go in front with it set
    // to say more follows. 8072 is 63 * 128 + 8 and gives BF 08.
    const auto base128 = [&bytes](uint64_t n) {
        std::string part(1, static_cast<char>(n & 0x7F));
        for (n >>= 7; n > 0; n >>= 7)
            part.insert(part.begin(), static_cast<char>(0x80 | (n & 0x7F)));
        bytes += part;
    };
    // Computed in 64 bits because the sum can pass 32: 2.4294967295 gives 4294967375.
    base128(uint64_t{name[0]} * 40 + name[1]);
    for (size_t k = 2; k < name.size(); ++k)
        base128(name[k]);
    return bytes;
}

inline Varbind Text(const OID& name, const std::string& text)
{
    return {name, Octet_String, text};
}

inline Varbind Number(const OID& name, int64_t value)
{
    return {name, Integer, Integer_Content(value)};
}

inline Varbind Exception(const OID& name, uint8_t type)
{
    return {name, type, std::string()};
}

// Version and community are repeated from the request, while the id and both error fields come
// from the answer.
inline std::string Encode(const Request& asked, const Answer& a)
{
    std::string list;
    for (const Varbind& v : a.varbinds)
        list += TLV(0x30, TLV(Object_Id, OID_Content(v.name)) + TLV(v.type, v.content));
    const std::string pdu = TLV(Response, TLV(Integer, Integer_Content(a.request_id))
                                              + TLV(Integer, Integer_Content(a.error_status))
                                              + TLV(Integer, Integer_Content(a.error_index)) + TLV(0x30, list));
    return TLV(0x30, TLV(Integer, Integer_Content(asked.version)) + TLV(Octet_String, asked.community) + pdu);
}

// A reader of the little BER a manager sends; nullopt for anything else.
class Reader {
public:
    // Points into the caller's bytes without copying, so the buffer must outlive this reader and
    // those Next makes from it.
    Reader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}

    // Returns the element's type with a reader confined to its content, and moves this one past
    // the whole element. The end of the data and an element that does not fit both give nullopt.
    std::optional<std::pair<uint8_t, Reader>> Next()
    {
        if (end_ - p_ < 2)
            return std::nullopt;
        const uint8_t type = *p_++;
        size_t n = *p_++;
        if (n & 0x80) {
            const size_t count = n & 0x7F;
            if (count > 4 || static_cast<size_t>(end_ - p_) < count)
                return std::nullopt;
            n = 0;
            for (size_t k = 0; k < count; ++k)
                n = (n << 8) | *p_++;
        }
        // Compares with the bytes left before moving, so a claimed length never carries p_ past
        // end_.
        if (static_cast<size_t>(end_ - p_) < n)
            return std::nullopt;
        Reader inner(p_, n);
        p_ += n;
        return std::make_pair(type, inner);
    }
    bool At_End() const { return p_ == end_; }
    // Starts from -1 when the first byte is negative, which extends the sign: FF 7F gives -129.
    // Empty content gives 0.
    int64_t Integer_Value() const
    {
        int64_t v = (p_ < end_ && (*p_ & 0x80)) ? -1 : 0;
        for (const uint8_t* q = p_; q < end_; ++q)
            v = (v << 8) | *q;
        return v;
    }
    std::string Bytes() const { return std::string(reinterpret_cast<const char*>(p_), static_cast<size_t>(end_ - p_)); }
    OID OID_Value() const
    {
        OID name;
        uint64_t n = 0;
        for (const uint8_t* q = p_; q < end_; ++q) {
            n = (n << 7) | (*q & 0x7F);
            if (*q & 0x80)
                continue;
            if (name.empty()) {
                // Undoes the joined first pair: 43 gives 1 and 3. The cap at 2 is needed because
                // the second arc under 2 may exceed 39: 180 gives 2 and 100, not 4 and 20.
                const uint64_t first = std::min<uint64_t>(n / 40, 2);
                name.push_back(static_cast<uint32_t>(first));
                name.push_back(static_cast<uint32_t>(n - first * 40));
            } else {
                name.push_back(static_cast<uint32_t>(n));
            }
            n = 0;
        }
        return name;
    }

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

// Takes the fields by position, so the order of the Next calls is the message's layout. Names and
// community are copied out, and the request does not depend on the buffer afterwards.
inline std::optional<Request> Decode(const uint8_t* data, size_t size)
{
    Reader top(data, size);
    auto message = top.Next();
    if (!message || message->first != 0x30)
        return std::nullopt;
    Reader& m = message->second;
    auto version = m.Next();
    auto community = m.Next();
    auto pdu = m.Next();
    if (!version || !community || !pdu)
        return std::nullopt;
    Request r;
    r.version = static_cast<int>(version->second.Integer_Value());
    r.community = community->second.Bytes();
    r.pdu = pdu->first;
    Reader& p = pdu->second;
    auto id = p.Next();
    auto status = p.Next();
    auto index = p.Next();
    auto list = p.Next();
    if (!id || !status || !index || !list)
        return std::nullopt;
    r.request_id = static_cast<int32_t>(id->second.Integer_Value());
    r.non_repeaters = static_cast<int32_t>(status->second.Integer_Value());
    r.max_repetitions = static_cast<int32_t>(index->second.Integer_Value());
    // The values beside the names are ignored, and an empty list gives a request without names.
    while (auto vb = list->second.Next()) {
        auto name = vb->second.Next();
        if (!name || name->first != Object_Id)
            return std::nullopt;
        r.names.push_back(name->second.OID_Value());
    }
    return r;
}

// Answers on its own thread from construction to destruction. The handler returns the answers to
// send, none to stay silent.
class Agent {
public:
    using Handler = std::function<std::vector<Answer>(const Request&)>;

    // Port 0 lets the system choose a free port, which getsockname reads back. The thread starts
    // last, when the socket and pipe are ready.
    explicit Agent(Handler handler) : handler_(std::move(handler))
    {
        socket_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        if (socket_ < 0 || bind(socket_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0
            || getsockname(socket_, reinterpret_cast<sockaddr*>(&a), &length) != 0 || pipe(stop_) != 0)
            return;
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~Agent()
    {
        // A byte in the pipe wakes the poll, which has no timeout. Joining comes before closing so
        // that Serve does not use closed descriptors; after a failed start there is no thread to
        // join.
        if (thread_.joinable()) {
            [[maybe_unused]] const ssize_t n = write(stop_[1], "x", 1);
            thread_.join();
        }
        for (int fd : {socket_, stop_[0], stop_[1]})
            if (fd >= 0)
                close(fd);
    }
    Agent(const Agent&) = delete;
    Agent& operator=(const Agent&) = delete;

    int Port() const { return port_; } // 0 when the agent could not start

private:
    // The handler runs on this thread, one request at a time, so state it shares with the test
    // needs its own synchronisation.
    void Serve()
    {
        std::vector<uint8_t> buffer(65536);
        for (;;) {
            pollfd fds[2] = {{socket_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            // The stop pipe is looked at before the socket, so a request arriving together with
            // the stop stays unanswered.
            if (poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN))
                return;
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t n = recvfrom(socket_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (n <= 0)
                continue;
            const std::optional<Request> request = Decode(buffer.data(), static_cast<size_t>(n));
            if (!request)
                continue;
            // Each answer goes out as its own datagram to the sender, so a handler can reply twice
            // to one request.
            for (const Answer& a : handler_(*request)) {
                const std::string bytes = Encode(*request, a);
                sendto(socket_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&from), length);
            }
        }
    }

    Handler handler_;
    int socket_ = -1;
    int stop_[2] = {-1, -1};
    int port_ = 0;
    std::thread thread_;
};

// The answer that hands the request's own names back with these values: what a sound agent does.
inline Answer Echo(const Request& r, std::vector<Varbind> varbinds)
{
    return Answer{r.request_id, 0, 0, std::move(varbinds)};
}

} // namespace Fake_SNMP
