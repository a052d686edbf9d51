// The probe takes an answer only from the address and port it asked: a datagram from another port
// of the same host carries the right request ID, but it is not the agent's.
#include "snmp/net_snmp_engine.h"
#include "snmp/probe_request.h"

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

int Bound_Udp_Socket()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
        return -1;
    timeval wait {0, 100000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    return fd;
}

int Port_Of(int fd)
{
    sockaddr_in a {};
    socklen_t length = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    return ntohs(a.sin_port);
}

// A v1/v2c GET turned into its response, the variable left NULL: the PDU tag follows the
// message's sequence, its version and its community.
bool Make_Response(unsigned char* m, ssize_t n)
{
    ssize_t i = 1;
    if (n < 2 || m[0] != 0x30)
        return false;
    i += (m[i] & 0x80) ? 1 + (m[i] & 0x7F) : 1;
    if (i + 3 > n || m[i] != 0x02)
        return false;
    i += 2 + m[i + 1];
    if (i + 2 > n || m[i] != 0x04)
        return false;
    i += 2 + m[i + 1];
    if (i >= n || m[i] != 0xA0)
        return false;
    m[i] = 0xA2;
    return true;
}

// Answers every request it receives, from its own port or from another one.
class Echo_Agent {
public:
    explicit Echo_Agent(bool from_other_port)
        : listen_(Bound_Udp_Socket()), other_(Bound_Udp_Socket()), reply_(from_other_port ? other_ : listen_)
    {
        thread_ = std::thread([this] {
            unsigned char m[1500];
            while (!stop_) {
                sockaddr_in from {};
                socklen_t length = sizeof from;
                const ssize_t n = ::recvfrom(listen_, m, sizeof m, 0, reinterpret_cast<sockaddr*>(&from), &length);
                if (n > 0 && Make_Response(m, n))
                    ::sendto(reply_, m, static_cast<size_t>(n), 0, reinterpret_cast<sockaddr*>(&from), length);
            }
        });
    }
    ~Echo_Agent()
    {
        stop_ = true;
        thread_.join();
        ::close(listen_);
        ::close(other_);
    }
    bool Ready() const { return listen_ >= 0 && other_ >= 0; }
    int Port() const { return Port_Of(listen_); }

private:
    int listen_;
    int other_;
    int reply_;
    std::atomic<bool> stop_ {false};
    std::thread thread_;
};

} // namespace

TEST(Probe_Answers, only_the_asked_address_and_port_answer)
{
    const struct {
        const char* name;
        bool from_other_port;
        bool answered;
    } cases[] = {{"from the agent's port", false, true}, {"from another port of the same host", true, false}};
    for (const auto& c : cases) {
        Echo_Agent agent(c.from_other_port);
        ASSERT_TRUE(agent.Ready());
        Probe_Options options;
        options.port = agent.Port();
        options.timeout_ms = 300;
        options.retries = 0;
        Probe_Request request;
        request.agent = QStringLiteral("127.0.0.1");
        request.version = 2;
        request.community_or_user = "public";
        request.oid = "1.3.6.1.2.1.1.1.0";
        request.number_bytes = 64;
        const std::vector<Probe_Result> results = Probe_And_Wait({request}, options);
        ASSERT_EQ(results.size(), 1u) << c.name;
        EXPECT_EQ(results[0].outcome != Probe_Outcome::Time_Out, c.answered)
            << c.name << ": " << results[0].detail.Text().toStdString();
    }
}
