/*
 * One function-local instance, created on first use with do-nothing links, backs both setter and
 * getter.
 */
#include "ui/windows/quests/quest_links.h"

namespace {

QuestLinks& Links()
{
    static QuestLinks kLinks;
    return kLinks;
}

}  // namespace

void SetQuestLinks(const QuestLinks& links) { Links() = links; }

const QuestLinks& GetQuestLinks() { return Links(); }
