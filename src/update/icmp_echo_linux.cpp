// ICMP echo on Linux: an unprivileged ping socket where net.ipv4.ping_group_range admits the user,
// a raw socket (cap_net_raw) otherwise.
#include "update/echo_client.h"

#if defined(__linux__)

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// The ones' complement checksum of ICMP over big-endian 16-bit words. The checksum field must be
// zero beforehand: bytes 08 00 00 00 00 01 00 01 add up to 0x0802 and give 0xF7FD.
uint16_t Internet_Checksum(const unsigned char* bytes, size_t size)
{
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < size; i += 2)
        sum += static_cast<uint32_t>(bytes[i] << 8 | bytes[i + 1]);
    // An odd last byte counts as the high half of a word, as if a zero followed.
    if (size % 2)
        sum += static_cast<uint32_t>(bytes[size - 1] << 8);
    // Folding can carry again: 0x1FFFF becomes 0x10000 and then 1.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

bool Is_Refusal(int error)
{
    return error == EACCES || error == EPERM;
}

QString System_Text(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

class Icmp_Echo_Linux final : public Echo_Client {
public:
    ~Icmp_Echo_Linux() override { Close(); }

    Echo_Send_Result Send(const QString& target, const QByteArray& data) override
    {
        // Closing the socket drops answers still waiting on it; clearing answer_ keeps Poll from
        // repeating the last one.
        Close();
        answer_.reset();

        // A literal address only: a name is never looked up, so a typing error cannot reach a host.
        in_addr address{};
        const QByteArray text = target.toLatin1();
        // Characters outside Latin-1 do not survive the round trip and are refused. inet_pton
        // wants four decimal parts, so "127.1" fails too.
        if (target != QString::fromLatin1(text) || inet_pton(AF_INET, text.constData(), &address) != 1)
            return {Echo_Send_Result::Bad_Address, {}};

        fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
        raw_ = false;
        if (fd_ < 0) {
            // Saved because the next socket call may overwrite errno.
            const int datagram_error = errno;
            fd_ = socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
            raw_ = true;
            if (fd_ < 0) {
                const int raw_error = errno;
                if (Is_Refusal(datagram_error) && Is_Refusal(raw_error))
                    return {Echo_Send_Result::Not_Permitted, System_Text(raw_error)};
                return {Echo_Send_Result::Failed, System_Text(raw_error)};
            }
        }

        // A raw socket sees every ICMP message of the host: the identifier tells ours apart.
        // A ping socket gets an identifier from the kernel and receives only its own answers.
        static std::atomic<uint16_t> next_identifier{static_cast<uint16_t>(getpid())};
        // The counter is shared by the clients of this process, so two raw sockets get different
        // identifiers until it wraps.
        identifier_ = next_identifier++;
        // A new number for each echo lets Poll tell its answer from an earlier one's; 65535 wraps
        // to 0.
        sequence_ = static_cast<uint16_t>(sequence_ + 1);
        peer_ = address;

        std::vector<unsigned char> packet(sizeof(icmphdr) + static_cast<size_t>(data.size()));
        icmphdr header{};
        header.type = ICMP_ECHO;
        header.code = 0;
        header.un.echo.id = htons(identifier_);
        header.un.echo.sequence = htons(sequence_);
        std::memcpy(packet.data(), &header, sizeof header);
        if (!data.isEmpty())
            std::memcpy(packet.data() + sizeof header, data.constData(), static_cast<size_t>(data.size()));
        const uint16_t sum = Internet_Checksum(packet.data(), packet.size());
        // High byte first, matching how the sum was read, whatever the host's byte order.
        packet[2] = static_cast<unsigned char>(sum >> 8);
        packet[3] = static_cast<unsigned char>(sum & 0xFF);

        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr = address;
        if (sendto(fd_, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0) {
            const int error = errno;
            Close();
            return {Echo_Send_Result::Failed, System_Text(error)};
        }
        return {};
    }

    std::optional<int> Poll() override
    {
        if (answer_ || fd_ < 0)
            return answer_;
        // Larger than the longest IPv4 packet, 65535 bytes, so no answer is cut short.
        buffer_.resize(65536);
        // Messages that do not fit are dropped one by one until the answer is found or the queue
        // is empty.
        for (;;) {
            sockaddr_in from{};
            socklen_t from_size = sizeof from;
            const ssize_t n = recvfrom(fd_, buffer_.data(), buffer_.size(), MSG_DONTWAIT,
                                       reinterpret_cast<sockaddr*>(&from), &from_size);
            if (n < 0)
                return std::nullopt; // nothing (more) waiting, or an error the time-out will settle
            if (from.sin_addr.s_addr != peer_.s_addr)
                continue;
            size_t offset = 0;
            if (raw_) {
                if (n < static_cast<ssize_t>(sizeof(iphdr)))
                    continue;
                // A raw socket delivers the IP header too. Its low four bits give the length in
                // 32-bit words: 0x45 means 5 * 4 = 20 bytes.
                offset = static_cast<size_t>(buffer_[0] & 0x0F) * 4;
            }
            // Checked before the copy below, which would otherwise read beyond the bytes received.
            if (static_cast<size_t>(n) < offset + sizeof(icmphdr))
                continue;
            icmphdr reply{};
            std::memcpy(&reply, buffer_.data() + offset, sizeof reply);
            if (reply.type != ICMP_ECHOREPLY || ntohs(reply.un.echo.sequence) != sequence_)
                continue;
            // On a ping socket the kernel puts in its own identifier, so comparing with ours would
            // reject the answer.
            if (raw_ && ntohs(reply.un.echo.id) != identifier_)
                continue;
            // Counts the ICMP header and the data but not the IP header: 60 raw bytes less 20 give
            // 40, for 32 bytes of data.
            answer_ = static_cast<int>(static_cast<size_t>(n) - offset);
            return answer_;
        }
    }

private:
    void Close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        // Marks the socket as closed for Poll and makes a second Close harmless.
        fd_ = -1;
    }

    int fd_ = -1;
    bool raw_ = false;
    uint16_t identifier_ = 0;
    uint16_t sequence_ = 0;
    in_addr peer_{};
    std::optional<int> answer_;
    std::vector<unsigned char> buffer_;
};

} // namespace

std::unique_ptr<Echo_Client> Make_System_Echo_Client()
{
    return std::make_unique<Icmp_Echo_Linux>();
}

#endif
