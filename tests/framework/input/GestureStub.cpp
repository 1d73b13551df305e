/*
 * Builds, once for the whole program, the tables that pair message names with the handlers of the
 * two logging behaviours declared in the header.
 */
#include "GestureStub.h"

namespace Vellora::test {

// The static is built on the first call, and later calls return a reference to that same table.
const engine::MessageTable& MessageLog::Messages() {
    static const auto table = engine::MessageTable::For<MessageLog>()
        .On("OnPress", &MessageLog::OnPress)
        .On("OnDragOver", &MessageLog::OnDragOver)
        .On("OnDragEnter", &MessageLog::OnDragEnter)
        .On("OnDragExit", &MessageLog::OnDragExit)
        .On("OnDragOutside", &MessageLog::OnDragOutside)
        .On("OnRelease", &MessageLog::OnRelease)
        .On("OnReleaseOutside", &MessageLog::OnReleaseOutside)
        .On("OnTouchConsumed", &MessageLog::OnTouchConsumed)
        .Build();
    return table;
}

// Has "OnDragOut" where the other table has "OnDragExit" and "OnDragOutside"; its handlers take no
// touch.
const engine::MessageTable& GameMessageLog::Messages() {
    static const auto table = engine::MessageTable::For<GameMessageLog>()
        .On("OnPress", &GameMessageLog::OnPress)
        .On("OnDragOut", &GameMessageLog::OnDragOut)
        .On("OnDragOver", &GameMessageLog::OnDragOver)
        .On("OnRelease", &GameMessageLog::OnRelease)
        .On("OnReleaseOutside", &GameMessageLog::OnReleaseOutside)
        .Build();
    return table;
}

} // namespace Vellora::test
