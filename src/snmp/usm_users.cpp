/*
 * Keeps a map from a user to the open session whose keys net-snmp's list holds; the sessions are
 * not owned. Hold writes an entry, Release takes it out together with the library's user, and
 * Forget works on the library's list alone.
 */
#include "snmp/usm_users.h"

#include "snmp/engine_runs.h"

#include <cstring>

Session* USM_Users::Holder(const User_Id& user) const
{
    const auto holder = holders_.find(user);
    return holder == holders_.end() ? nullptr : holder->second;
}

bool USM_Users::Busy_Elsewhere(const User_Id& user, const Session* mine) const
{
    const Session* holder = Holder(user);
    return holder && holder->rows > 0 && holder != mine;
}

void USM_Users::Forget(const User_Id& user)
{
    // Only a listed one: never the library's own nameless user, which net-snmp hands out for an
    // empty name and frees itself.
    for (usmUser* u = usm_get_userList(); u; u = u->next) {
        if (u->name && user.second == u->name && u->engineIDLen == static_cast<size_t>(user.first.size())
            && std::memcmp(u->engineID, user.first.constData(), u->engineIDLen) == 0) {
            // Unlinked before it is freed, so that the list keeps no pointer to it.
            usm_remove_user(u);
            usm_free_user(u);
            return;
        }
    }
}

void USM_Users::Hold(const User_Id& user, Session& session)
{
    session.engine_id = user.first;
    session.user = user.second;
    holders_[user] = &session;
}

void USM_Users::Release(const Session& session)
{
    const User_Id user{session.engine_id, session.user};
    const auto holder = holders_.find(user);
    // If another session has held the user since, the entry and the keys are that one's and stay.
    if (holder == holders_.end() || holder->second != &session)
        return;
    holders_.erase(holder);
    Forget(user);
}
