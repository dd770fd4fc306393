// Message maps: each class binds control ids and messages to its handlers in one
// table, written between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP. A message goes
// to the first entry that takes it, the class's own table before its base's.
#pragma once

#include "platform/mfc/types.h"

class CCmdTarget;

namespace mfc {

enum class MessageKind { End, Command, SysCommand };

struct MessageEntry {
    MessageKind kind;
    UINT id;   // the command id; unused for SysCommand
    void (*call)(CCmdTarget& target, UINT id, LPARAM lParam);
};

struct MessageMap {
    const MessageMap* (*base)();   // null at the root
    const MessageEntry* entries;   // ended by a MessageKind::End entry
};

}  // namespace mfc

// Anything that takes messages through a message map.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // Runs the handler bound to the message; false when no entry takes it.
    bool DispatchMessage(mfc::MessageKind kind, UINT id, LPARAM lParam = 0);

protected:
    static const mfc::MessageMap* GetThisMessageMap();
    virtual const mfc::MessageMap* GetMessageMap() const;
};

#define DECLARE_MESSAGE_MAP()                                  \
protected:                                                     \
    static const mfc::MessageMap* GetThisMessageMap();         \
    const mfc::MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                         \
    const mfc::MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const mfc::MessageMap* theClass::GetThisMessageMap()                               \
    {                                                                                  \
        using ThisClass = theClass;                                                    \
        using TheBaseClass = baseClass;                                                \
        static const mfc::MessageEntry entries[] = {

#define END_MESSAGE_MAP()                                                              \
            {mfc::MessageKind::End, 0, nullptr}};                                      \
        static const mfc::MessageMap map{&TheBaseClass::GetThisMessageMap, entries};  \
        return &map;                                                                   \
    }

// A button's click, or a command of that id, to void handler().
#define ON_BN_CLICKED(id, memberFxn)                                                   \
    {mfc::MessageKind::Command, static_cast<UINT>(id),                                 \
     [](CCmdTarget& target, UINT, LPARAM) { (static_cast<ThisClass&>(target).*(memberFxn))(); }},
#define ON_COMMAND(id, memberFxn) ON_BN_CLICKED(id, memberFxn)

// WM_SYSCOMMAND to the class's OnSysCommand(UINT nID, LPARAM lParam).
#define ON_WM_SYSCOMMAND()                                                             \
    {mfc::MessageKind::SysCommand, 0,                                                  \
     [](CCmdTarget& target, UINT id, LPARAM lParam) { static_cast<ThisClass&>(target).OnSysCommand(id, lParam); }},
