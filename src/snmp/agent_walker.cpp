// Placeholder until the walk is built: every walk ends at once as not reachable.
#include "snmp/agent_walker.h"

#include <QTimer>

namespace {

class Placeholder_Walker final : public Agent_Walker {
public:
    using Agent_Walker::Agent_Walker;
    void Start(const Walk_Request&) override
    {
        QTimer::singleShot(0, this, [this] { emit Finished(Walk_End::Not_Reachable, QString()); });
    }
    void Stop() override {}
    bool Running() const override { return false; }
};

} // namespace

std::unique_ptr<Agent_Walker> Make_Net_SNMP_Walker(QObject* parent)
{
    return std::make_unique<Placeholder_Walker>(parent);
}

Walk_Result Walk_And_Wait(const Walk_Request&)
{
    return {{}, Walk_End::Not_Reachable, QString()};
}
