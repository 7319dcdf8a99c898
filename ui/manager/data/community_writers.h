#pragma once

class InterfaceDataStore;

// The community window's member lists: guild, alliance, friends and the
// guild search.
enum class MemberList { Guild, Alliance, Friends, GuildSearch };

// One member row as the service sends it.
struct MemberRow {
    const char* name = nullptr;
    int level = 0;
    int classId = -1;
    int rank = 0;
    // 0 offline (the row is greyed), 1 solo, 2 grouped.
    int status = 0;
    const char* zone = nullptr;
    // The guild note, or the guild of an alliance member.
    const char* note = nullptr;
};

// Empties the list and sets its page numbers and member count (guild and
// alliance only).
void WriteMemberCount(InterfaceDataStore& kStore, MemberList eList, int iCount, int iPage, int iPages);
// Guild and alliance rows go to row (n - 1) mod 10 of the row number n (0
// below 1); friends and guild-search rows to row n (0 when negative).
void WriteMemberRow(InterfaceDataStore& kStore, MemberList eList, int iRow, const MemberRow& kMember);
// The header texts of the four lists.
void WriteMemberHeaders(InterfaceDataStore& kStore);
// The first four characters of the class's name, empty outside 0..99.
const char* ShortClassName(int iClassId, char (&acOut)[5]);
