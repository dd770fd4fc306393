/*
 * Walks a class's message tables from its own table up through each base table. The first entry
 * that matches the kind, and the id for commands, runs and stops the search. The root table holds
 * only its End entry and has no base.
 */
#include "platform/mfc/message_map.h"

const mfc::MessageMap* CCmdTarget::GetThisMessageMap()
{
    static const mfc::MessageEntry entries[] = {{mfc::MessageKind::End, 0, nullptr}};
    static const mfc::MessageMap map{nullptr, entries};
    return &map;
}

const mfc::MessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

bool CCmdTarget::DispatchMessage(mfc::MessageKind kind, UINT id, LPARAM lParam)
{
    // Each table names its base through a function, and the root's null pointer ends the walk.
    for (const mfc::MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const mfc::MessageEntry* entry = map->entries; entry->kind != mfc::MessageKind::End; ++entry) {
            // A SysCommand entry matches every id, so the first one found gets all system commands
            // and decides for itself which to pass on.
            if (entry->kind == kind && (kind == mfc::MessageKind::SysCommand || entry->id == id)) {
                entry->call(*this, id, lParam);
                return true;
            }
        }
    }
    return false;
}
