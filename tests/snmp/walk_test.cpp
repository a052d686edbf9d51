// The walk against snmpd on 127.0.0.1, and against a fake agent that answers what no real one should.
#include "snmp/local_agent.h"

#include "snmp/agent_walker.h"
#include "workspace/text_ids.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include <poll.h>

namespace {

namespace Setup = Local_Agent_Setup;

// The subtree that a walk starts from unless a test names another.
const QString System = QStringLiteral("1.3.6.1.2.1.1");

// Keeps the order and any repeats, so comparing two such lists also checks that the objects come
// in the same order and none comes twice.
QStringList Oids_Of(const std::vector<SNMP_Object>& objects)
{
    QStringList oids;
    for (const SNMP_Object& o : objects)
        oids << o.oid;
    return oids;
}

// A tiny SNMPv2c agent on 127.0.0.1 that answers every request with what `answer` builds from the
// request's number (from 0) and its max-repetitions: the varbinds and the error status.
class Fake_Agent {
public:
    // An error status other than 0 is sent along with whatever varbinds are given; the scripts
    // here leave them empty in that case.
    struct Answer {
        std::vector<std::pair<QString, QByteArray>> varbinds; // numeric OID, text of an OCTET STRING
        int error_status = 0;
    };
    using Script = std::function<Answer(int request, int max_repetitions)>;

    // The port is left at 0 in the address, so the system picks a free one and getsockname tells
    // which. If a step fails, port_ stays 0.
    explicit Fake_Agent(Script answer) : answer_(std::move(answer))
    {
        fd_ = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        if (fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0
            && getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length) == 0)
            port_ = ntohs(a.sin_port);
        // Started last, when the socket and the port are set and the thread can use them without a
        // lock.
        thread_ = std::thread([this] { Serve(); });
    }
    // The order matters: the thread is told to stop and waited for before the socket closes, as it
    // could otherwise poll a descriptor that is closed or already used for something else.
    ~Fake_Agent()
    {
        stop_ = true;
        thread_.join();
        if (fd_ >= 0)
            close(fd_);
    }
    int Port() const { return port_; }
    // Returns a copy made under the lock, since the agent's thread adds to the list with each
    // request.
    std::vector<int> Repetitions_Asked()
    {
        const std::lock_guard lock(mutex_);
        return repetitions_;
    }

private:
    // A BER length: one byte below 128, otherwise 0x82 and two bytes with the high one first. 300
    // becomes 82 01 2C. Two bytes reach to 65535.
    static QByteArray Length(qsizetype n)
    {
        if (n < 128)
            return QByteArray(1, static_cast<char>(n));
        return QByteArray("\x82", 1) + static_cast<char>(n >> 8) + static_cast<char>(n & 0xFF);
    }
    static QByteArray TLV(char tag, const QByteArray& content) { return tag + Length(content.size()) + content; }
    // Writes a single content byte, which is enough for the version and the small status numbers
    // used here; it holds at most 127 as a positive value.
    static QByteArray Integer(int n) { return TLV(0x02, QByteArray(1, static_cast<char>(n))); }
    static QByteArray Oid(const QString& text)
    {
        const QStringList parts = text.split(QLatin1Char('.'));
        // The first two numbers share one byte: 1.3 becomes 40 * 1 + 3 = 43. The text must
        // therefore have at least two parts.
        QByteArray bytes(1, static_cast<char>(40 * parts[0].toInt() + parts[1].toInt()));
        for (qsizetype k = 2; k < parts.size(); ++k) {
            uint32_t n = parts[k].toUInt();
            // Seven bits per byte, with the high bit set on all but the last. The loop works from
            // the low end and puts each group in front: 2021 = 15 * 128 + 101 becomes 8F 65.
            QByteArray base128(1, static_cast<char>(n & 0x7F));
            while (n >>= 7)
                base128.prepend(static_cast<char>(0x80 | (n & 0x7F)));
            bytes += base128;
        }
        return TLV(0x06, bytes);
    }
    // Reads one TLV at `at`: its tag, and where its content starts and ends.
    static bool Read(const QByteArray& m, qsizetype& at, char& tag, qsizetype& begin, qsizetype& end)
    {
        // A tag and the first length byte are the least there can be.
        if (at + 2 > m.size())
            return false;
        tag = m[at];
        qsizetype n = static_cast<unsigned char>(m[at + 1]);
        begin = at + 2;
        // In the long form the low seven bits say how many bytes of length follow, with the high
        // one first.
        if (n & 0x80) {
            const qsizetype count = n & 0x7F;
            n = 0;
            for (qsizetype k = 0; k < count && begin < m.size(); ++k)
                n = (n << 8) | static_cast<unsigned char>(m[begin++]);
        }
        end = begin + n;
        // Moves past the whole element. A caller that wants the elements inside it sets its
        // position back to `begin`.
        at = end;
        // False if the content would reach beyond the datagram.
        return end <= m.size();
    }

    // Takes the request apart in the order of its fields and builds the answer around what the
    // script returns. The community and the request ID are sent back as they came, since the
    // manager matches an answer to its request by them. A message that does not parse gives an
    // empty array, and then nothing is sent.
    QByteArray Respond(const QByteArray& request)
    {
        char tag = 0;
        qsizetype at = 0, begin = 0, end = 0;
        if (!Read(request, at, tag, begin, end)) // the message
            return {};
        // Steps into the message; without this the next read would begin behind its end.
        at = begin;
        qsizetype b = 0, e = 0;
        if (!Read(request, at, tag, b, e)) // version
            return {};
        if (!Read(request, at, tag, b, e)) // community
            return {};
        const QByteArray community = request.mid(b, e - b);
        if (!Read(request, at, tag, begin, end)) // the PDU
            return {};
        at = begin;
        // Remembers where the element starts, so the request ID can be copied whole, with tag and
        // length.
        qsizetype id_at = at;
        if (!Read(request, at, tag, b, e)) // request ID
            return {};
        const QByteArray request_id = request.mid(id_at, at - id_at);
        // The value is not needed. If this element is cut short, the next read fails as well and
        // ends the parsing there.
        Read(request, at, tag, b, e); // non-repeaters
        if (!Read(request, at, tag, b, e)) // max-repetitions
            return {};
        int repetitions = 0;
        // Puts the number together from its bytes, the high one first.
        for (qsizetype k = b; k < e; ++k)
            repetitions = (repetitions << 8) | static_cast<unsigned char>(request[k]);
        int number = 0;
        {
            const std::lock_guard lock(mutex_);
            repetitions_.push_back(repetitions);
            // The new entry's index is the request's number, so the first request has 0.
            number = static_cast<int>(repetitions_.size()) - 1;
        }
        // The script runs on the agent's thread and outside the lock.
        const Answer answer = answer_(number, repetitions);
        QByteArray varbinds;
        for (const auto& [oid, text] : answer.varbinds)
            varbinds += TLV(0x30, Oid(oid) + TLV(0x04, text));
        // The fields of a response in their fixed order: request ID, error status, error index (0
        // here) and the list of varbinds.
        const QByteArray pdu = request_id + Integer(answer.error_status) + Integer(0) + TLV(0x30, varbinds);
        // On the wire version 1 means SNMPv2c, and 0xA2 is the tag of a response.
        return TLV(0x30, Integer(1) + TLV(0x04, community) + TLV(static_cast<char>(0xA2), pdu));
    }

    void Serve()
    {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The wait of 50 ms bounds how long the destructor has to wait for the thread. A
            // negative descriptor is ignored by poll, so without a socket the loop only waits for
            // the stop.
            if (poll(&p, 1, 50) <= 0)
                continue;
            // Large enough for any UDP datagram, so none is cut off.
            char buffer[65536];
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t n = recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (n <= 0)
                continue;
            const QByteArray answer = Respond(QByteArray(buffer, n));
            if (!answer.isEmpty())
                sendto(fd_, answer.constData(), static_cast<size_t>(answer.size()), 0,
                       reinterpret_cast<sockaddr*>(&from), length);
        }
    }

    Script answer_;
    int fd_ = -1;
    int port_ = 0;
    // Set by the destructor and read by the agent's thread, hence atomic.
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    std::vector<int> repetitions_;
    std::thread thread_;
};

// One snmpd serves the whole suite. If it did not start, each test fails in SetUp with the agent's
// own reason, not with a row of timeouts.
class Walk_Against_Agent : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Suite_Agent::Start(); }
    static void TearDownTestSuite() { Suite_Agent::Stop(); }
    void SetUp() override { ASSERT_TRUE(Suite_Agent::Error().empty()) << Suite_Agent::Error(); }

    // A walk of the suite's agent that should succeed; the tests change a copy of it to get other
    // versions, starts or failures.
    static Walk_Request Request(const QString& start = System)
    {
        Walk_Request w;
        w.agent = Local_Agent::Request();
        w.start = start;
        w.port = Suite_Agent::Port();
        w.timeout_ms = 1000;
        return w;
    }

    // What snmpwalk of the same agent prints, OID by OID: the numeric OID and the rest of its line.
    static std::vector<std::pair<QString, QString>> Snmpwalk(const QString& start)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Changes the tool's environment for this process alone, so a MIBS setting of the user's
        // has no influence on what is printed.
        env.insert(QStringLiteral("MIBS"), QString());
        process.setProcessEnvironment(env);
        process.start(QStringLiteral("snmpwalk"),
                      {QStringLiteral("-On"), QStringLiteral("-v2c"), QStringLiteral("-c"),
                       QString::fromLatin1(Setup::Read_Community),
                       QStringLiteral("127.0.0.1:%1").arg(Suite_Agent::Port()), start});
        process.waitForFinished(30000);
        std::vector<std::pair<QString, QString>> lines;
        for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            // ".1.3.6.1.2.1.1.5.0 = STRING: x" is split into the OID without its leading dot and
            // "STRING: x". Lines that do not begin with a dot, such as the further lines of a long
            // text, are skipped.
            const qsizetype equals = line.indexOf(QLatin1String(" = "));
            if (line.startsWith(QLatin1Char('.')) && equals > 0)
                lines.emplace_back(line.mid(1, equals - 1), line.mid(equals + 3));
        }
        return lines;
    }
};

TEST_F(Walk_Against_Agent, the_system_subtree_is_what_snmpwalk_finds)
{
    const Walk_Result walk = Walk_And_Wait(Request());
    const auto expected = Snmpwalk(System);
    ASSERT_EQ(walk.end, Walk_End::Done) << walk.detail.Text().toStdString();
    // If snmpwalk failed, its list would be empty or short; this shows that there is something to
    // compare with.
    ASSERT_GE(expected.size(), 8u);
    // The loop indexes both lists with one counter, so they must be equally long.
    ASSERT_EQ(walk.objects.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        const SNMP_Object& o = walk.objects[k];
        const auto& [oid, rest] = expected[k];
        EXPECT_EQ(o.oid, oid);
        ASSERT_TRUE(o.value.has_value()) << oid.toStdString();
        EXPECT_EQ(o.syntax, o.value->type);
        // The text behind the type is compared for strings and OIDs; snmpwalk writes an OID with a
        // leading dot, which is added to ours. Of time ticks only the type is compared, since the
        // uptime goes on between the two walks.
        if (rest.startsWith(QLatin1String("STRING: ")))
            EXPECT_EQ(Value_Line(*o.value), rest.mid(8)) << oid.toStdString();
        else if (rest.startsWith(QLatin1String("OID: ")))
            EXPECT_EQ(QLatin1Char('.') + o.value->text, rest.mid(5)) << oid.toStdString();
        else if (rest.startsWith(QLatin1String("Timeticks: ")))
            EXPECT_EQ(o.value->type, QStringLiteral("TimeTicks")) << oid.toStdString();
        else
            ADD_FAILURE() << "a type the system group does not hold: " << rest.toStdString();
    }
}

TEST_F(Walk_Against_Agent, every_version_walks_the_same_objects_to_the_end)
{
    // An authPriv request for one of the agent's users; both share the same two passwords and
    // differ in their protocols.
    const auto v3 = [](const char* user, Probe_Auth auth, Probe_Priv priv) {
        Walk_Request w = Request();
        w.agent.version = 3;
        w.agent.community_or_user = user;
        w.agent.security = Probe_Security::Auth_Priv;
        w.agent.auth = auth;
        w.agent.priv = priv;
        w.agent.auth_pass = Setup::Auth_Pass;
        w.agent.priv_pass = Setup::Priv_Pass;
        return w;
    };
    Walk_Request v1 = Request();
    v1.agent.version = 1;
    Walk_Request one_at_a_time = Request();
    one_at_a_time.max_repetitions = 1;
    struct Case {
        const char* name;
        Walk_Request request;
    };
    const Case cases[] = {
        {"v1 with GETNEXT", v1},
        {"v2c, one object per GETBULK", one_at_a_time},
        {"v3 authPriv SHA AES", v3("user_sha_aes", Probe_Auth::SHA, Probe_Priv::AES)},
        {"v3 authPriv MD5 DES", v3("user_md5_des", Probe_Auth::MD5, Probe_Priv::DES)},
    };
    // The plain v2c walk sets the measure, and it must not be empty or the comparisons would mean
    // nothing.
    const QStringList expected = Oids_Of(Walk_And_Wait(Request()).objects);
    ASSERT_FALSE(expected.isEmpty());
    for (const Case& c : cases) {
        const Walk_Result walk = Walk_And_Wait(c.request);
        EXPECT_EQ(walk.end, Walk_End::Done) << c.name << ": " << walk.detail.Text().toStdString();
        EXPECT_EQ(Oids_Of(walk.objects), expected) << c.name;
    }

    // Past the agent's last object: v1 hears noSuchName, v2c endOfMibView; both are the end.
    const QString last_subtree = QStringLiteral("1.3.6.1.6.3.16.1.5");
    Walk_Request v1_end = Request(last_subtree);
    v1_end.agent.version = 1;
    const Walk_Result v1_walk = Walk_And_Wait(v1_end);
    const Walk_Result v2_walk = Walk_And_Wait(Request(last_subtree));
    EXPECT_EQ(v1_walk.end, Walk_End::Done) << v1_walk.detail.Text().toStdString();
    EXPECT_EQ(v2_walk.end, Walk_End::Done) << v2_walk.detail.Text().toStdString();
    // Two empty lists would be equal too, so one of them has to hold something.
    EXPECT_FALSE(v2_walk.objects.empty());
    EXPECT_EQ(Oids_Of(v1_walk.objects), Oids_Of(v2_walk.objects));
}

TEST_F(Walk_Against_Agent, a_start_is_a_name_an_instance_or_refused)
{
    // A name of the test module's; with its enterprises node net-snmp's own modules name the objects too.
    Walk_Request named = Request(QStringLiteral("SW-TEST-SMI::enterprises.2021.10"));
    named.mib_folders << QStringLiteral(SW_SOURCE_DIR "/tests/snmp/mibs");
    const Walk_Result by_name = Walk_And_Wait(named);
    EXPECT_EQ(by_name.end, Walk_End::Done) << by_name.detail.Text().toStdString();
    ASSERT_FALSE(by_name.objects.empty());
    // The name and its number must lead to the same objects.
    EXPECT_EQ(Oids_Of(by_name.objects), Oids_Of(Walk_And_Wait(Request(QStringLiteral("1.3.6.1.4.1.2021.10"))).objects));
    for (const SNMP_Object& o : by_name.objects)
        EXPECT_TRUE(o.name.contains(QLatin1String("::"))) << o.oid.toStdString() << ": " << o.name.toStdString();

    // As snmpwalk does, an empty subtree is asked for the start itself.
    const Walk_Result instance = Walk_And_Wait(Request(QStringLiteral("1.3.6.1.2.1.1.1.0")));
    EXPECT_EQ(instance.end, Walk_End::Done);
    // Asserted first because the next line reads the first object.
    ASSERT_EQ(Oids_Of(instance.objects), QStringList{QStringLiteral("1.3.6.1.2.1.1.1.0")});
    EXPECT_EQ(instance.objects[0].value->text, QString::fromLatin1(Setup::System_Description));
    // Neither an object nor a subtree is here, so asking for the start itself finds nothing
    // either, and the list stays empty.
    EXPECT_TRUE(Walk_And_Wait(Request(QStringLiteral("1.3.6.1.2.1.1.77"))).objects.empty());

    // An unknown name, a number with a letter in it and an unknown node of a named module: each is
    // refused with a text that says why.
    for (const char* start : {"noSuchThing", "1.3.x", "SW-TEST-SMI::noSuchNode"}) {
        const Walk_Result refused = Walk_And_Wait(Request(QString::fromLatin1(start)));
        EXPECT_EQ(refused.end, Walk_End::Bad_Start) << start;
        EXPECT_FALSE(refused.detail.Text().isEmpty()) << start;
    }
}

TEST_F(Walk_Against_Agent, an_agent_that_cannot_be_walked_ends_with_its_reason)
{
    Walk_Request closed = Request();
    // A port on which nothing listens: the system reports that at once, so this ends differently
    // from an agent that stays silent.
    closed.port = Setup::Free_UDP_Port();
    Walk_Request silent = Request();
    // An agent does not answer a wrong community, so only the timeout can end this walk. The short
    // wait without retries keeps the test quick.
    silent.agent.community_or_user = "wrong";
    silent.timeout_ms = 200;
    silent.retries = 0;
    Walk_Request wrong_password = Request();
    wrong_password.agent.version = 3;
    wrong_password.agent.community_or_user = "user_sha";
    wrong_password.agent.security = Probe_Security::Auth_No_Priv;
    wrong_password.agent.auth = Probe_Auth::SHA;
    wrong_password.agent.auth_pass = "not-the-password";
    struct Case {
        const char* name;
        Walk_Request request;
        Walk_End end;
    };
    Walk_Request host_name = Request();
    // The suite's agent does listen on this machine, so a lookup of the name would let the walk
    // succeed; the expected failure shows that none is made.
    host_name.agent.agent = QStringLiteral("localhost");
    const Case cases[] = {
        {"nothing listens", closed, Walk_End::Not_Reachable},
        {"a host name, never looked up", host_name, Walk_End::Not_Reachable},
        {"wrong community", silent, Walk_End::Time_Out},
        {"wrong password", wrong_password, Walk_End::Agent_Error},
    };
    for (const Case& c : cases) {
        const Walk_Result walk = Walk_And_Wait(c.request);
        EXPECT_EQ(walk.end, c.end) << c.name << ": " << walk.detail.Text().toStdString();
        EXPECT_TRUE(walk.objects.empty()) << c.name;
    }
    // An agent silent from the start says why it may be silent; a closed port names the place.
    EXPECT_EQ(Walk_And_Wait(silent).detail.Text_Index(), Text_Walk_No_Answer);
    EXPECT_TRUE(Walk_And_Wait(closed).detail.Text().startsWith(QStringLiteral("127.0.0.1 port %1: ").arg(closed.port)));
}

TEST_F(Walk_Against_Agent, a_loop_or_an_answer_too_big_ends_the_walk_and_keeps_what_was_found)
{
    // The second answer goes back to an OID before the first one's.
    Fake_Agent looping([](int request, int) {
        Fake_Agent::Answer a;
        // Request 0 gets 1.5.0 of the subtree's parent and each later one 1.3.0, which lies before
        // it. A walk that did not compare them would ask forever.
        a.varbinds = {{request == 0 ? QStringLiteral("1.3.6.1.2.1.1.5.0") : QStringLiteral("1.3.6.1.2.1.1.3.0"), "x"}};
        return a;
    });
    Walk_Request r = Request();
    r.port = looping.Port();
    const Walk_Result loop = Walk_And_Wait(r);
    EXPECT_EQ(loop.end, Walk_End::Loop);
    EXPECT_EQ(loop.detail.Text_Index(), Text_OID_Not_Increasing);
    // The text names the last good OID first and then the one that went back.
    EXPECT_EQ(loop.detail.Arguments(), (QStringList{QStringLiteral("1.3.6.1.2.1.1.5.0"), QStringLiteral("1.3.6.1.2.1.1.3.0")}));
    // The object that came out of order is not kept.
    EXPECT_EQ(Oids_Of(loop.objects), QStringList{QStringLiteral("1.3.6.1.2.1.1.5.0")});

    // tooBig until one object per answer fits; then the subtree goes on to its end.
    Fake_Agent picky([](int, int repetitions) {
        Fake_Agent::Answer a;
        // Error status 1 is tooBig. With 3 or fewer repetitions two objects come, the second of
        // them outside the system subtree, which is how the walk knows that it is done; that one
        // must not be kept.
        if (repetitions > 3)
            a.error_status = 1;
        else
            a.varbinds = {{QStringLiteral("1.3.6.1.2.1.1.1.0"), "x"}, {QStringLiteral("1.3.6.1.2.1.2.1.0"), "y"}};
        return a;
    });
    r.port = picky.Port();
    const Walk_Result halved = Walk_And_Wait(r);
    EXPECT_EQ(halved.end, Walk_End::Done) << halved.detail.Text().toStdString();
    EXPECT_EQ(Oids_Of(halved.objects), QStringList{QStringLiteral("1.3.6.1.2.1.1.1.0")});
    // Each tooBig halves the number, rounded down: 25, 12, 6, 3. The fourth request is answered
    // and no further one is needed.
    EXPECT_EQ(picky.Repetitions_Asked(), (std::vector<int>{25, 12, 6, 3}));

    Fake_Agent never([](int, int) {
        Fake_Agent::Answer a;
        a.error_status = 1;
        return a;
    });
    r.port = never.Port();
    const Walk_Result too_big = Walk_And_Wait(r);
    EXPECT_EQ(too_big.end, Walk_End::Too_Big);
    // From 3 the walk goes to 1, and as it cannot ask for less than one object, another tooBig
    // ends it.
    EXPECT_EQ(never.Repetitions_Asked(), (std::vector<int>{25, 12, 6, 3, 1}));
}

TEST_F(Walk_Against_Agent, stop_ends_the_walk_at_once_and_nothing_of_it_comes_after)
{
    const std::unique_ptr<Agent_Walker> walker = Make_Net_SNMP_Walker();
    std::vector<SNMP_Object> objects;
    std::vector<Walk_End> ends;
    QObject::connect(walker.get(), &Agent_Walker::Objects_Found, [&](const std::vector<SNMP_Object>& batch) {
        objects.insert(objects.end(), batch.begin(), batch.end());
    });
    QObject::connect(walker.get(), &Agent_Walker::Finished, [&](Walk_End end, const Error&) { ends.push_back(end); });
    // The whole tree, thousands of objects, one per request: far longer than the test waits.
    Walk_Request r = Request(QStringLiteral("1"));
    r.max_repetitions = 1;
    walker->Start(r);
    EXPECT_TRUE(walker->Running());
    QEventLoop first;
    // Connected after the collecting slot, and slots run in the order of their connection, so the
    // first batch is stored before the loop ends. The timer keeps a walk that finds nothing from
    // hanging the test.
    QObject::connect(walker.get(), &Agent_Walker::Objects_Found, &first, &QEventLoop::quit);
    QTimer::singleShot(10000, &first, &QEventLoop::quit);
    first.exec();
    ASSERT_FALSE(objects.empty());
    // The walk must still be under way, or stopping it would prove nothing.
    ASSERT_TRUE(ends.empty());
    walker->Stop();
    EXPECT_FALSE(walker->Running());
    // No event loop has run since Stop(), so the end was reported from within that call.
    ASSERT_EQ(ends, std::vector<Walk_End>{Walk_End::Stopped});
    const size_t kept = objects.size();
    QEventLoop quiet;
    QTimer::singleShot(500, &quiet, &QEventLoop::quit);
    // Events are handled for half a second, so a batch still on its way would arrive here and be
    // counted.
    quiet.exec();
    EXPECT_EQ(objects.size(), kept);
    EXPECT_EQ(ends.size(), 1u);

    // The next walk runs to its end, its objects in batches, each object once.
    objects.clear();
    // The same walker is used again, which shows that a stopped walk leaves nothing behind that
    // disturbs the next.
    QEventLoop done;
    QObject::connect(walker.get(), &Agent_Walker::Finished, &done, &QEventLoop::quit);
    QTimer::singleShot(10000, &done, &QEventLoop::quit);
    walker->Start(Request());
    done.exec();
    // If the timer had ended the wait, the second entry would be missing here.
    ASSERT_EQ(ends, (std::vector<Walk_End>{Walk_End::Stopped, Walk_End::Done}));
    EXPECT_EQ(Oids_Of(objects), Oids_Of(Walk_And_Wait(Request()).objects));
}

} // namespace
