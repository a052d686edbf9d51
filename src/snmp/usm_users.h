// net-snmp's SNMPv3 user list holds one user, with one set of keys, per engine ID and name. Sessions
// of a probe that have other keys for the same user take turns: this says which session's keys
// the list holds. Owner thread only.
#pragma once

#include <QByteArray>

#include <map>
#include <utility>

struct Session;

using User_Id = std::pair<QByteArray, QByteArray>; // engine ID, name up to a NUL

class USM_Users {
public:
    // The session whose keys the list holds for `user`, or nullptr.
    Session* Holder(const User_Id& user) const;
    // Whether `user` is busy in a session other than `mine` (nullptr: not open yet): a row with
    // other keys waits until that session is idle.
    bool Busy_Elsewhere(const User_Id& user, const Session* mine) const;
    // Before a session with `user`'s keys opens and nobody holds it: takes out what the list holds
    // of it from elsewhere.
    static void Forget(const User_Id& user);
    // `session` opened with `user`'s keys.
    void Hold(const User_Id& user, Session& session);
    // `session` closes: its user leaves the list if the list holds its keys.
    void Release(const Session& session);

private:
    std::map<User_Id, Session*> holders_;
};
